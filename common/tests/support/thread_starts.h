// Which threads of this test program have begun to run. A thread that is
// still starting when the program ends can take the whole 32-bit Wine
// process down with it: Wine ends the other threads of an ending process
// by a signal, and a thread caught before Wine has set it up fully dies of
// that signal with a segmentation fault, which fails a program whose tests
// all passed. GoogleTest starts such a thread for the main thread's
// thread-local values during the first test, so a test program that ends
// within milliseconds ends while it may still be starting, on a busy
// machine.
#pragma once
#include <windows.h>

namespace tsltest {

// Waits until every other thread of this program has begun to run (the
// loader has attached it), at most `timeoutMs`; whether all had. A thread
// that a test created suspended and never resumed is waited for to the end.
[[nodiscard]] bool WaitForThreadsToStart(DWORD timeoutMs);

}  // namespace tsltest
