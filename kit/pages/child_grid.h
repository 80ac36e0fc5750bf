// Pages whose record is a list head and whose grid shows one row per child
// (a topic's meta tags, a tabbed topic's tabs): the rows' texts and edits,
// new and deleted rows from the grid's menu, and the apply.
#pragma once

#include <string>

#include <windows.h>

#include "interfaces/modbase.h"

namespace kit {

struct KitContext;

struct ChildGrid {
  int gridId;
  int16_t childType;
  int submenu;     // of menu 1204
  int newCommand;  // the menu's "New ..." command
  // The text a column shows for a child.
  std::string (*display)(RecordNode* child, int column);
  // An edited column's text goes into the child.
  void (*edited)(RecordNode* child, int column, const char* text);
  // Optional: more WM_COMMAND handling (an editor's button).
  void (*command)(HWND page, RecordNode* head, int id, int code, HWND control);
};

INT_PTR RunChildGridPage(KitContext& kit, const ChildGrid& layout, HWND page, UINT message, WPARAM wParam,
                         LPARAM lParam);
// The grid's menu at a screen position: "New ..." always, "Delete ..."
// only with a row selected that may go.
void ShowChildGridMenu(const ChildGrid& layout, HWND page, POINT screen);

}  // namespace kit
