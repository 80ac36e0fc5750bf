// The kit's status window over Word's status bar while it reports
// progress, and its nested steps (word_status.cpp); kept in the kit's
// context.
#pragma once

#include <windows.h>

#include <vector>

namespace kit {

struct ProgressEntry {
  int total = 0;
  int percent = 0;
  HWND bar = nullptr;
  int textRight = 0;
  char text[MAX_PATH * 2] = "";
};

struct StatusBarState {
  HWND window = nullptr;
  HWND wordStatus = nullptr;
  HWND main = nullptr;
  bool subclassedHere = false;
  std::vector<ProgressEntry> entries;
};

}  // namespace kit
