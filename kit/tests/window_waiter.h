// Acting on a dialog that code under test runs in a modal loop of its own
// (a question, a chooser, a sheet): a timer of the test's thread looks for
// the top-level window of the class (a dialog's by default) with the
// caption and hands it to the action once.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace kittest {

class WindowWaiter {
 public:
  static void When(const char* caption, std::function<void(HWND)> act, const char* className = "#32770") {
    awaited_ = caption;
    class_ = className;
    onAppear_ = std::move(act);
    SetTimer(nullptr, 0, 50, ActWhenUp);
  }

 private:
  static void CALLBACK ActWhenUp(HWND, UINT, UINT_PTR timer, DWORD) {
    // A modal dialog shows itself once its loop first finds nothing to do.
    HWND window = FindWindowA(class_.c_str(), awaited_.c_str());
    if (!window || !IsWindowVisible(window)) return;
    KillTimer(nullptr, timer);
    auto act = std::move(onAppear_);
    onAppear_ = nullptr;
    if (act) act(window);
  }

  static inline std::string awaited_;
  static inline std::string class_;
  static inline std::function<void(HWND)> onAppear_;
};

// Runs `act` on the top-level dialog with the caption once it is up.
inline void WhenWindowAppears(const char* caption, std::function<void(HWND)> act) {
  WindowWaiter::When(caption, std::move(act));
}

}  // namespace kittest
