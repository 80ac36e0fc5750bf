// Counts the heap allocations a benchmark makes through operator new, and
// its calls of the C library's strlen, memcpy, memmove, memset, memcmp and
// memchr (with the bytes measured, copied, set, compared or searched in the
// place of the size) and of HeapAlloc and HeapReAlloc ("heap"), by the place
// that asked (the first frames of the stack past the counted call).
// Linked only into convert_alloc_bench: each counted call costs a look-up,
// so the timed benchmarks never carry it. At exit the busiest sites of
// each kind are printed (allocations and heap calls by their number, the
// others by their bytes and 16 a call), each frame's address relative to the program's
// image base, for `x86_64-w64-mingw32-nm` or addr2line (with 0x140000000
// added on the 64-bit tree, 0x400000 on the 32-bit one).
// TSL_BENCH_ALLOCS=0 stops the counting (to see that it changes nothing).
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <new>

namespace {

constexpr int kFrames = 6;       // frames kept per site
constexpr int kSites = 1 << 14;  // open-addressed table of sites

// The counter's own loops must not become calls of what it counts.
#pragma GCC optimize("no-tree-loop-distribute-patterns")

enum Kind { kAllocation,
            kLength,
            kCopy,
            kMove,
            kFill,
            kCompare,
            kSearch,
            kHeap,
            kKinds };
const char* const kKindNames[kKinds] = {"site", "strlen", "memcpy", "memmove", "memset", "memcmp", "memchr", "heap"};

struct Site {
  int kind;
  void* frames[kFrames];
  unsigned long long count;
  unsigned long long bytes;
};

// Plain storage: the counter may not allocate, and it must outlive every
// other static object's allocations.
Site g_sites[kSites];
unsigned long long g_total = 0, g_totalBytes = 0, g_dropped = 0;
SRWLOCK g_lock = SRWLOCK_INIT;
volatile LONG g_off = -1;  // -1 not yet asked, 0 counting, 1 off

bool Counting() {
  if (g_off < 0) {
    char value[4] = {};
    const DWORD got = GetEnvironmentVariableA("TSL_BENCH_ALLOCS", value, sizeof(value));
    InterlockedExchange(&g_off, got == 1 && value[0] == '0' ? 1 : 0);
  }
  return g_off == 0;
}

void Note(Kind kind, std::size_t size) {
  if (!Counting()) return;
  void* frames[kFrames];
  // Two frames skipped: this function and the counted call.
  const USHORT got = RtlCaptureStackBackTrace(2, kFrames, frames, nullptr);
  for (int i = got; i < kFrames; ++i) frames[i] = nullptr;
  std::size_t hash = (1469598103934665603ull & ~std::size_t(0)) + kind;
  for (USHORT i = 0; i < got; ++i) hash = (hash ^ reinterpret_cast<std::size_t>(frames[i])) * 1099511628211ull;
  AcquireSRWLockExclusive(&g_lock);
  if (kind == kAllocation) {
    ++g_total;
    g_totalBytes += size;
  }
  for (int probe = 0; probe < kSites; ++probe) {
    Site& site = g_sites[(hash + probe) & (kSites - 1)];
    bool same = site.count != 0 && site.kind == kind;
    for (int i = 0; same && i < kFrames; ++i) same = site.frames[i] == frames[i];
    if (site.count == 0) {
      site.kind = kind;
      for (int i = 0; i < kFrames; ++i) site.frames[i] = frames[i];
      same = true;
    }
    if (same) {
      ++site.count;
      site.bytes += size;
      ReleaseSRWLockExclusive(&g_lock);
      return;
    }
  }
  ++g_dropped;
  ReleaseSRWLockExclusive(&g_lock);
}

void* Allocate(std::size_t size) {
  Note(kAllocation, size);
  void* memory = std::malloc(size ? size : 1);
  if (!memory) std::abort();  // the benchmark has no use for a failed allocation
  return memory;
}

unsigned long long Weight(const Site& site) {
  return site.kind == kAllocation || site.kind == kHeap ? site.count : site.bytes + 16 * site.count;
}

// The C library's own function of that name.
template <typename Function>
Function Library(const char* name) {
  static HMODULE library = LoadLibraryW(L"msvcrt.dll");
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

// Prints the busiest sites when the program ends.
struct Report {
  ~Report() {
    if (g_total == 0) return;
    const auto base = reinterpret_cast<std::size_t>(GetModuleHandleW(nullptr));
    std::printf("allocations %llu, bytes %llu, sites not kept %llu\n", g_total, g_totalBytes, g_dropped);
    for (int kind = 0; kind < kKinds; ++kind) {
      for (int shown = 0; shown < 60; ++shown) {
        Site* best = nullptr;
        for (Site& site : g_sites)
          if (site.count && site.kind == kind && (!best || Weight(site) > Weight(*best))) best = &site;
        if (!best) break;
        std::printf("%s %llu %llu", kKindNames[kind], best->count, best->bytes);
        for (void* frame : best->frames)
          std::printf(" %zx", frame ? reinterpret_cast<std::size_t>(frame) - base : std::size_t(0));
        std::printf("\n");
        best->count = 0;
      }
    }
  }
} g_report;

// The program's own calls of the process heap (the module heap's blocks,
// which operator new does not see) go through its import table: their
// entries are pointed at counters that hand each call on.
decltype(&HeapAlloc) g_heapAlloc = nullptr;
decltype(&HeapReAlloc) g_heapReAlloc = nullptr;

LPVOID WINAPI CountedHeapAlloc(HANDLE heap, DWORD flags, SIZE_T size) {
  Note(kHeap, size);
  return g_heapAlloc(heap, flags, size);
}

LPVOID WINAPI CountedHeapReAlloc(HANDLE heap, DWORD flags, LPVOID block, SIZE_T size) {
  Note(kHeap, size);
  return g_heapReAlloc(heap, flags, block, size);
}

// Points the import of that name at replacement; the import it had goes
// to *original.
template <typename Function>
void Redirect(const char* name, Function replacement, Function* original) {
  auto* base = reinterpret_cast<BYTE*>(GetModuleHandleW(nullptr));
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + reinterpret_cast<const IMAGE_DOS_HEADER*>(base)->e_lfanew);
  const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  for (auto* module = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); module->Name; ++module) {
    auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + module->OriginalFirstThunk);
    auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + module->FirstThunk);
    for (; names->u1.AddressOfData; ++names, ++slots) {
      if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
      const auto* byName = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
      if (std::strcmp(reinterpret_cast<const char*>(byName->Name), name) != 0) continue;
      DWORD was = 0;
      if (!VirtualProtect(&slots->u1.Function, sizeof(slots->u1.Function), PAGE_READWRITE, &was)) return;
      *original = reinterpret_cast<Function>(slots->u1.Function);
      slots->u1.Function = reinterpret_cast<ULONG_PTR>(replacement);
      VirtualProtect(&slots->u1.Function, sizeof(slots->u1.Function), was, &was);
    }
  }
}

// Set up before main, with the other static objects.
struct HeapCounters {
  HeapCounters() {
    Redirect("HeapAlloc", &CountedHeapAlloc, &g_heapAlloc);
    Redirect("HeapReAlloc", &CountedHeapReAlloc, &g_heapReAlloc);
  }
} g_heapCounters;

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }

// Every call of these from the program's own code comes here before the C
// library's (an object file's definition is taken before the import
// library's), and is handed on to it.
extern "C" std::size_t strlen(const char* text) {
  static const auto real = Library<std::size_t (*)(const char*)>("strlen");
  const std::size_t length = real(text);
  Note(kLength, length);
  return length;
}

extern "C" void* memcpy(void* to, const void* from, std::size_t size) {
  static const auto real = Library<void* (*)(void*, const void*, std::size_t)>("memcpy");
  Note(kCopy, size);
  return real(to, from, size);
}

extern "C" void* memmove(void* to, const void* from, std::size_t size) {
  static const auto real = Library<void* (*)(void*, const void*, std::size_t)>("memmove");
  Note(kMove, size);
  return real(to, from, size);
}

extern "C" void* memset(void* to, int value, std::size_t size) {
  static const auto real = Library<void* (*)(void*, int, std::size_t)>("memset");
  Note(kFill, size);
  return real(to, value, size);
}

extern "C" int memcmp(const void* a, const void* b, std::size_t size) {
  static const auto real = Library<int (*)(const void*, const void*, std::size_t)>("memcmp");
  Note(kCompare, size);
  return real(a, b, size);
}

extern "C" void* memchr(const void* text, int value, std::size_t size) {
  static const auto real = Library<void* (*)(const void*, int, std::size_t)>("memchr");
  Note(kSearch, size);
  return real(text, value, size);
}
