// What the two tree pages (the style map and the project's properties)
// share: the record tree's messages (labels, keys, expand state, right
// clicks, drag and drop) with the tree keys turned into the pages'
// commands.
#pragma once

#include <windows.h>

#include "interfaces/modbase.h"

namespace trovix {

// The page's command for a command of the record tree's keys (Delete,
// Shift+Up, Shift+Down); other commands unchanged.
WPARAM TrovixTreeCommand(WPARAM command);
// For the messages a tree page does not handle itself: 1 when the message
// was the tree's (result in *result). A drop marks the settings modified.
int TrovixTreeHandler(HWND page, UINT message, WPARAM wParam, LPARAM lParam, HWND tree, RecordNode** head,
                      LRESULT* result);
// Prepares a tree of a page: both image lists, hidden records left out.
void PrepareRecordTree(HWND tree);

}  // namespace trovix
