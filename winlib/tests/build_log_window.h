// An add-in's build log as a window of the test's own: the lines a build
// sends it, as "level:text", and what another program does meanwhile.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "winlib/report_line.h"

namespace winlibtest {

class BuildLogWindow {
 public:
  BuildLogWindow() {
    WNDCLASSA logClass = {};
    logClass.lpfnWndProc = Proc;
    logClass.hInstance = GetModuleHandleA(nullptr);
    logClass.lpszClassName = "TslTestBuildLog";
    RegisterClassA(&logClass);
    window_ = CreateWindowA("TslTestBuildLog", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    lines().clear();
    onLine() = nullptr;
  }
  ~BuildLogWindow() {
    DestroyWindow(window_);
    onLine() = nullptr;
  }
  BuildLogWindow(const BuildLogWindow&) = delete;
  BuildLogWindow& operator=(const BuildLogWindow&) = delete;
  HWND window() const { return window_; }
  static std::vector<std::string>& lines() {
    static std::vector<std::string> received;
    return received;
  }
  // Run as each line arrives, while the build waits for the log to take
  // it: what another program does at that moment of the build.
  static std::function<void(const std::string& line)>& onLine() {
    static std::function<void(const std::string&)> action;
    return action;
  }

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kBuildLogMessage) {
      const std::string line = reinterpret_cast<const char*>(lParam);
      lines().push_back(std::to_string(wParam) + ":" + line);
      if (onLine()) onLine()(line);
      return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
  }
  HWND window_ = nullptr;
};

}  // namespace winlibtest
