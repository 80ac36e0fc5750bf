// Word's windows as the loaders look for them: the main window "OpusApp",
// its frame "_WwF" and, once the kit has docked, the kit's splitter in it.
#include <windows.h>

#include <cstring>

#include "apps/word_locator/word_locator.h"
#include "common/controls/splitter_bar.h"

namespace loader {

namespace {

// The comparison is exact and case-sensitive. If GetClassNameA fails, for instance because the
// window has just gone, the buffer stays empty and no class matches.
bool HasClass(HWND window, const char* name) {
  char found[64] = "";
  GetClassNameA(window, found, sizeof(found));
  return strcmp(found, name) == 0;
}

// Looks at direct children only, in Z order, so callers step down one level at a time.
HWND FirstVisibleChild(HWND parent, const char* name) {
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (IsWindowVisible(child) && HasClass(child, name)) return child;
  return nullptr;
}

// Returning FALSE ends EnumWindows, so the first visible match in Z order is kept.
BOOL CALLBACK FindVisibleWord(HWND window, LPARAM found) {
  if (!IsWindowVisible(window) || !HasClass(window, "OpusApp")) return TRUE;
  *reinterpret_cast<HWND*>(found) = window;
  return FALSE;
}

HWND VisibleWord() {
  HWND word = nullptr;
  EnumWindows(FindVisibleWord, reinterpret_cast<LPARAM>(&word));
  return word;
}

BOOL CALLBACK FindDockedPanel(HWND window, LPARAM found) {
  if (!IsWindowVisible(window) || !HasClass(window, "OpusApp")) return TRUE;
  HWND frame = FirstVisibleChild(window, "_WwF");
  // A Word without a visible frame is passed over; the first one with a frame settles the answer,
  // whether or not it holds the splitter.
  if (!frame) return TRUE;
  *reinterpret_cast<bool*>(found) = FindWindowExA(frame, nullptr, DD_VERTBAR_CLASS, nullptr) != nullptr;
  return FALSE;
}

}  // namespace

bool FindWordWindow() {
  HWND word = VisibleWord();
  if (word) SetForegroundWindow(word);
  return word != nullptr;
}

bool FindKitPanel() {
  bool found = false;
  EnumWindows(FindDockedPanel, reinterpret_cast<LPARAM>(&found));
  return found;
}

// Each step needs the window found before it, so a missing or hidden level gives null.
HWND FindWordPane() {
  HWND word = VisibleWord();
  HWND frame = word ? FirstVisibleChild(word, "_WwF") : nullptr;
  HWND document = frame ? FirstVisibleChild(frame, "_WwB") : nullptr;
  return document ? FirstVisibleChild(document, "_WwG") : nullptr;
}

}  // namespace loader
