// The message boxes a program's own open and save show, kept for a fuzzer
// or a test that runs them without a window: they say in a box what they
// refused, and the keeper answers each box and keeps its text.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "common/dialogs/message_box.h"

namespace tsltest {

// The texts of the boxes shown since the last Clear(), while one lives.
class ShownBoxes {
 public:
  ShownBoxes() { SetMessageBoxHook(Keep); }
  ~ShownBoxes() { SetMessageBoxHook(nullptr); }
  ShownBoxes(const ShownBoxes&) = delete;
  ShownBoxes& operator=(const ShownBoxes&) = delete;

  static void Clear() { Texts().clear(); }
  static const std::vector<std::string>& Shown() { return Texts(); }
  // Empty when exactly one box was shown and it named the file.
  static std::string NamedOnce(const std::string& path) {
    if (Texts().size() != 1 || Texts()[0].find(path) == std::string::npos) return "not named in one box";
    return {};
  }
  static std::string Last() { return Texts().empty() ? std::string() : Texts().back(); }

 private:
  static std::vector<std::string>& Texts() {
    static std::vector<std::string> texts;
    return texts;
  }
  static int CALLBACK Keep(HWND, const char* text, const char*, UINT) {
    Texts().emplace_back(text ? text : "");
    return IDOK;
  }
};

}  // namespace tsltest
