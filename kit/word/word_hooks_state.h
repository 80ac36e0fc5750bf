// What the kit keeps of Word's windows and its hooks into them while it
// runs: the docking's subclassed windows, the wake keys' journal, and the
// block shared with the session's other kit instances. Kept in the kit's
// context; the hook and window procedures fetch it once.
#pragma once

#include <windows.h>

#include "common/win/handles.h"
#include "kit/word/word_bridge.h"

namespace kit {

// The Word windows the panel is docked between, subclassed
// (word_docking.cpp).
struct WordDocking {
  HWND frame = nullptr;
  HWND document = nullptr;
  WNDPROC framePrevious = nullptr;
  WNDPROC documentPrevious = nullptr;
};

// The wake keys played to Word through a journal hook (word_wakeup.cpp).
struct WakeKeyJournal {
  int step = 0;
  tsl::HookHandle hook;
  WakeKeyPlayer player = nullptr;
};

// This kit's view of the block every kit instance of the session shares
// for the one window hook (word_tracking.cpp).
struct HookSharedView {
  tsl::KernelHandle mapping;
  tsl::MappedView<HookSharedBlock> block;
};

}  // namespace kit
