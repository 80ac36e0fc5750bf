// The topic chooser ("Check topic to link to") answered as an author
// would: the topic to check (none leaves the choice as it is), then OK.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include "winlib/record_tree.h"
#include "kit/kit_resource.h"

namespace kittest {

// Returns the record the chooser opened on.
inline RecordNode* AnswerTopicChooser(HWND chooser, RecordNode* check) {
  HWND tree = GetDlgItem(chooser, IDC_CHECK_TOPIC_TREE);
  RecordNode* openedOn = GetSelectedRecord(tree);
  if (check) {
    SelectRecordInTree(tree, check);
    NMTVKEYDOWN space{{tree, IDC_CHECK_TOPIC_TREE, static_cast<UINT>(TVN_KEYDOWN)}, VK_SPACE, 0};
    SendMessageA(chooser, WM_NOTIFY, IDC_CHECK_TOPIC_TREE, reinterpret_cast<LPARAM>(&space));
  }
  PostMessageA(chooser, WM_COMMAND, IDOK, 0);
  return openedOn;
}

}  // namespace kittest
