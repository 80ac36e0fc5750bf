#include "common/tests/support/thread_starts.h"

#include <tlhelp32.h>

#include <algorithm>
#include <iterator>

#include "common/win/handles.h"

namespace {

// The threads that have begun to run and not yet ended. Fixed storage: the
// loader calls in here before the program's own initialisation has run.
SRWLOCK g_lock = SRWLOCK_INIT;
DWORD g_started[1024];
size_t g_count = 0;
// Set by each start and end while the program waits for them.
HANDLE g_changed = nullptr;

void NTAPI NoteThread(PVOID, DWORD reason, PVOID) {
  if (reason != DLL_THREAD_ATTACH && reason != DLL_THREAD_DETACH) return;
  const DWORD id = GetCurrentThreadId();
  AcquireSRWLockExclusive(&g_lock);
  if (reason == DLL_THREAD_ATTACH) {
    // A program with more threads than this waits for its end in vain, to
    // its bound, and then ends as it would have.
    if (g_count < std::size(g_started)) g_started[g_count++] = id;
  } else {
    DWORD* const end = g_started + g_count;
    DWORD* const found = std::find(g_started, end, id);
    if (found != end) {
      *found = end[-1];
      --g_count;
    }
  }
  HANDLE changed = g_changed;
  ReleaseSRWLockExclusive(&g_lock);
  if (changed) SetEvent(changed);
}

bool HasStarted(DWORD id) {
  AcquireSRWLockShared(&g_lock);
  const bool started = std::find(g_started, g_started + g_count, id) != g_started + g_count;
  ReleaseSRWLockShared(&g_lock);
  return started;
}

// False while a thread of this program exists that has not begun to run;
// true also when the threads cannot be listed (there is nothing to wait for
// then).
bool OthersHaveStarted() {
  const tsl::KernelHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
  if (!snapshot) return true;
  const DWORD process = GetCurrentProcessId(), self = GetCurrentThreadId();
  THREADENTRY32 entry{};
  entry.dwSize = sizeof(entry);
  for (BOOL more = Thread32First(snapshot.get(), &entry); more; more = Thread32Next(snapshot.get(), &entry)) {
    if (entry.th32OwnerProcessID == process && entry.th32ThreadID != self && !HasStarted(entry.th32ThreadID))
      return false;
  }
  return true;
}

}  // namespace

// The loader calls every callback of the program's thread-local storage
// in each new thread before the thread's own code, once the system has set
// the thread up, and again as the thread ends.
extern "C" __attribute__((section(".CRT$XLT"), used)) const PIMAGE_TLS_CALLBACK tsl_note_thread = NoteThread;

namespace tsltest {

bool WaitForThreadsToStart(DWORD timeoutMs) {
  const tsl::KernelHandle changed(CreateEventA(nullptr, FALSE, FALSE, nullptr));
  AcquireSRWLockExclusive(&g_lock);
  g_changed = changed.get();
  ReleaseSRWLockExclusive(&g_lock);
  const ULONGLONG deadline = GetTickCount64() + timeoutMs;
  bool started = false;
  for (;;) {
    started = OthersHaveStarted();
    const ULONGLONG now = GetTickCount64();
    if (started || now >= deadline || !changed) break;
    // A thread that starts sets the event, after the list above was taken
    // or before: either way the next look sees it.
    WaitForSingleObject(changed.get(), static_cast<DWORD>(deadline - now));
  }
  AcquireSRWLockExclusive(&g_lock);
  g_changed = nullptr;
  ReleaseSRWLockExclusive(&g_lock);
  return started;
}

}  // namespace tsltest
