// Steps a test takes inside the wizard's own loop: TessalineCommand runs
// the frame until a page ends it, so the test acts from a timer once the
// frame shows, as the author would while the loop waits.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>

#include "addins/tslauthor/author_command.h"
#include "addins/tslauthor/author_state.h"

namespace authortest {

inline std::function<void()> g_during;
inline int g_ticks = 0;
inline UINT_PTR g_guard = 0;

// A wizard the step left running (a button that did not end it) is ended
// ten seconds later, so that a failing step fails its test, not the run.
inline void CALLBACK EndForgottenWizard(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  g_guard = 0;
  if (author::State().wizard && author::State().request == -1) {
    ADD_FAILURE() << "the wizard was still running on page " << author::State().currentPage;
    author::EndAuthorWizard(author::State(), author::AREQ_DONE);
  }
}

// Runs the step once the wizard's window shows, then lets the loop go on;
// a wizard that never shows is ended after ten seconds.
inline void CALLBACK DuringLoop(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND shown = author::State().wizard;
  if (!shown || !IsWindowVisible(shown)) {
    if (++g_ticks > 200) {
      KillTimer(nullptr, timer);
      if (author::State().wizard) author::EndAuthorWizard(author::State(), author::AREQ_DONE);
    }
    return;
  }
  KillTimer(nullptr, timer);
  auto step = std::move(g_during);
  g_during = nullptr;
  if (g_guard) KillTimer(nullptr, g_guard);
  g_guard = SetTimer(nullptr, 0, 10000, EndForgottenWizard);
  if (step) step();
}

// The command, with the step taken inside its loop; returns its answer.
inline int RunWithStep(UINT command, const char* input, std::function<void()> step, char* output = nullptr) {
  g_during = std::move(step);
  g_ticks = 0;
  SetTimer(nullptr, 0, 50, DuringLoop);
  char scratch[author::kOutputBytes];
  const int result = author::RunTessalineCommand(author::State(), command, input, output ? output : scratch);
  if (g_guard) KillTimer(nullptr, g_guard);
  g_guard = 0;
  return result;
}

}  // namespace authortest
