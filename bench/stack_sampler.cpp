#include "bench/stack_sampler.h"

namespace {

constexpr int kMaxFrames = 48;

#ifdef _WIN64
// "name+offset" of an address, or its bare value outside any module (the
// sampler walks stacks of the 64-bit build only).
void WriteFrame(FILE* out, DWORD64 address) {
  HMODULE module = nullptr;
  char name[MAX_PATH] = {};
  if (GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         reinterpret_cast<LPCSTR>(address), &module) &&
      GetModuleFileNameA(module, name, sizeof name)) {
    const char* base = strrchr(name, '\\');
    fprintf(out, " %s+%llx", base ? base + 1 : name,
            static_cast<unsigned long long>(address - reinterpret_cast<DWORD64>(module)));
  } else {
    fprintf(out, " ?+%llx", static_cast<unsigned long long>(address));
  }
}
#endif

}  // namespace

StackSampler::StackSampler(const std::string& path, bool append) {
#ifdef _WIN64
  out_ = fopen(path.c_str(), append ? "a" : "w");
  if (!out_) return;
  DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &target_, 0, FALSE,
                  DUPLICATE_SAME_ACCESS);
  // The walk stays inside this thread's stack: a frame it cannot unwind
  // ends the sample instead of reading anywhere.
  MEMORY_BASIC_INFORMATION stack{};
  VirtualQuery(&stack, &stack, sizeof stack);
  stackLow_ = reinterpret_cast<DWORD64>(stack.AllocationBase);
  stackHigh_ = reinterpret_cast<DWORD64>(stack.BaseAddress) + stack.RegionSize;
  thread_ = CreateThread(nullptr, 0, Run, this, 0, nullptr);
#else
  (void)path;
  (void)append;
#endif
}

StackSampler::~StackSampler() {
  if (thread_) {
    InterlockedExchange(&stop_, 1);
    WaitForSingleObject(thread_, INFINITE);
    CloseHandle(thread_);
  }
  if (target_) CloseHandle(target_);
  if (out_) fclose(out_);
}

DWORD WINAPI StackSampler::Run(void* self) {
  auto* sampler = static_cast<StackSampler*>(self);
  SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_TIME_CRITICAL);
  while (!sampler->stop_) {
    Sleep(1);
    sampler->Sample();
  }
  return 0;
}

void StackSampler::Sample() {
#ifdef _WIN64
  if (SuspendThread(target_) == static_cast<DWORD>(-1)) return;
  CONTEXT context{};
  context.ContextFlags = CONTEXT_FULL;
  DWORD64 frames[kMaxFrames];
  int count = 0;
  if (GetThreadContext(target_, &context)) {
    // Only the walk runs while the thread is stopped: printing takes the
    // C library's lock, which the stopped thread may hold.
    while (count < kMaxFrames && context.Rip && context.Rsp >= stackLow_ &&
           context.Rsp + 8 <= stackHigh_) {
      frames[count++] = context.Rip;
      DWORD64 imageBase = 0;
      PRUNTIME_FUNCTION function = RtlLookupFunctionEntry(context.Rip, &imageBase, nullptr);
      if (!function) {
        // A leaf function: the return address is on top of the stack.
        context.Rip = *reinterpret_cast<DWORD64*>(context.Rsp);
        context.Rsp += 8;
        continue;
      }
      void* handlerData = nullptr;
      DWORD64 establisher = 0;
      RtlVirtualUnwind(UNW_FLAG_NHANDLER, imageBase, context.Rip, function, &context, &handlerData,
                       &establisher, nullptr);
    }
  }
  ResumeThread(target_);
  for (int i = 0; i < count; ++i) WriteFrame(out_, frames[i]);
  fputc('\n', out_);
#endif
}
