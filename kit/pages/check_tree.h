// Check-box trees of the kit's pages and dialogs (a topic chooser, the
// topics of an index term or a context string, the terms of a topic): the
// check images they draw and the kit's table their labels and edits use.
#pragma once

#include <windows.h>

#include "interfaces/modbase.h"
#include "kit/pages/kit_pages.h"

namespace kit {

// Makes the tree a check-box page tree: its state images (blank,
// unchecked, checked, greyed), the record pictures, the check-page style
// and the kit's table for the record tree code.
void AttachCheckImages(HWND tree);
// Frees the state images and record pictures (the tree does not own them);
// call on WM_DESTROY.
void ReleaseCheckImages(HWND tree);

// The top-level list of the project's topic folders (contents, not in the
// contents, definitions, rich-text and text-only popups); null without a
// project.
RecordNode** TopicFolderList(const KitContext& kit);

// A property page around one check-box tree of records.
struct CheckTreePage {
  int treeId;
  RecordNode** (*list)(const KitContext& kit);  // the tree's top-level list
  void (*init)(KitContext& kit, HWND page, LPARAM lParam);
  KitPageStore store;
  // Optional: the tree's WM_COMMAND codes (101 a check changed).
  void (*command)(KitContext& kit, HWND page, int code);
  // Optional: a tree notification after the shared handler answered it.
  void (*notified)(HWND page, const NMHDR* header, LRESULT* result);
};
// Initialisation, the apply, the tree's notifications and drags (through
// the shared record tree handler), colour changes and the check images.
INT_PTR RunCheckTreePage(KitContext& kit, const CheckTreePage& layout, HWND page, UINT message, WPARAM wParam,
                         LPARAM lParam);

}  // namespace kit
