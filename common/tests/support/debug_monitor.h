// Stands in for the outside debug monitor the trace is written to: a
// "DBWin" window whose first child is an edit control, there for as long as
// this lives.
#pragma once

#include <windows.h>

#include <string>

namespace tsltest {

class DebugMonitor {
 public:
  DebugMonitor() {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "DBWin";
    RegisterClassA(&wc);
    monitor_ = CreateWindowExA(0, "DBWin", "monitor", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr, nullptr,
                               wc.hInstance, nullptr);
    edit_ = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOHSCROLL | ES_AUTOVSCROLL, 0, 0, 400, 300, monitor_, nullptr,
                            wc.hInstance, nullptr);
    SendMessageA(edit_, EM_SETLIMITTEXT, 0, 0);
  }
  ~DebugMonitor() {
    DestroyWindow(monitor_);
    UnregisterClassA("DBWin", GetModuleHandleA(nullptr));
  }
  DebugMonitor(const DebugMonitor&) = delete;
  DebugMonitor& operator=(const DebugMonitor&) = delete;
  std::string text() const {
    std::string text(GetWindowTextLengthA(edit_) + 1, '\0');
    text.resize(GetWindowTextA(edit_, text.data(), static_cast<int>(text.size())));
    return text;
  }
  void Clear() { SetWindowTextA(edit_, ""); }

 private:
  HWND monitor_ = nullptr;
  HWND edit_ = nullptr;
};

}  // namespace tsltest
