// A test program ends only once each of its threads has begun to run: a
// thread still starting at the end takes the 32-bit Wine process with it.
#include "common/tests/support/thread_starts.h"

#include <gtest/gtest.h>

#include "common/win/handles.h"

namespace {

DWORD WINAPI WaitForTheEnd(LPVOID end) { return WaitForSingleObject(static_cast<HANDLE>(end), 60000); }

// A new thread begins to run only once it has the loader's lock, so a test
// that holds the lock keeps a thread it starts from beginning.
class LoaderLock {
 public:
  LoaderLock() {
    HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    lock_ = reinterpret_cast<Lock>(reinterpret_cast<void*>(GetProcAddress(ntdll, "LdrLockLoaderLock")));
    unlock_ = reinterpret_cast<Unlock>(reinterpret_cast<void*>(GetProcAddress(ntdll, "LdrUnlockLoaderLock")));
    held_ = lock_ && unlock_ && lock_(0, nullptr, &cookie_) == 0;
  }
  ~LoaderLock() { Release(); }
  LoaderLock(const LoaderLock&) = delete;
  LoaderLock& operator=(const LoaderLock&) = delete;
  bool held() const { return held_; }
  void Release() {
    if (held_) unlock_(0, cookie_);
    held_ = false;
  }

 private:
  using Lock = LONG(NTAPI*)(ULONG, ULONG*, ULONG_PTR*);
  using Unlock = LONG(NTAPI*)(ULONG, ULONG_PTR);
  Lock lock_ = nullptr;
  Unlock unlock_ = nullptr;
  ULONG_PTR cookie_ = 0;
  bool held_ = false;
};

TEST(ThreadStarts, AThreadNotYetRunningIsWaitedFor) {
  const tsl::KernelHandle end(CreateEventA(nullptr, TRUE, FALSE, nullptr));
  ASSERT_TRUE(end);
  LoaderLock loader;
  ASSERT_TRUE(loader.held());
  const tsl::KernelHandle thread(CreateThread(nullptr, 0, WaitForTheEnd, end.get(), 0, nullptr));
  ASSERT_TRUE(thread);
  // However long the wait, the thread cannot begin while the lock is held.
  EXPECT_FALSE(tsltest::WaitForThreadsToStart(300));
  loader.Release();
  EXPECT_TRUE(tsltest::WaitForThreadsToStart(30000));
  SetEvent(end.get());
  EXPECT_EQ(WaitForSingleObject(thread.get(), 30000), WAIT_OBJECT_0);
}

TEST(ThreadStarts, AThreadThatRunsOnIsNotWaitedForToEnd) {
  const tsl::KernelHandle end(CreateEventA(nullptr, TRUE, FALSE, nullptr));
  ASSERT_TRUE(end);
  const tsl::KernelHandle thread(CreateThread(nullptr, 0, WaitForTheEnd, end.get(), 0, nullptr));
  ASSERT_TRUE(thread);
  EXPECT_TRUE(tsltest::WaitForThreadsToStart(30000));
  EXPECT_EQ(WaitForSingleObject(thread.get(), 0), static_cast<DWORD>(WAIT_TIMEOUT)) << "the thread still runs";
  SetEvent(end.get());
  EXPECT_EQ(WaitForSingleObject(thread.get(), 30000), WAIT_OBJECT_0);
}

}  // namespace
