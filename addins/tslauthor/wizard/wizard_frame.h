// The frame every wizard of the add-in runs in (dialog 200): the flow
// chart, Back, Next, Finish and Cancel, and one page at a time.
#pragma once

#include <windows.h>

#include "addins/tslauthor/author_state.h"
#include "winlib/report_line.h"

namespace author {

constexpr int kAuthorPageGroup = 200;

// The submenus of the add-in's menu (IDR_AUTHOR_HELP_MENU), by position:
// the frame's Help, a project's, a document's (its title) and a
// catalog property's.
enum : int {
  AUTHOR_MENU_HELP = 0,
  AUTHOR_MENU_PROJECT = 1,
  AUTHOR_MENU_DOCUMENT = 2,
  AUTHOR_MENU_PROPERTY = 3,
};

INT_PTR CALLBACK AuthorFrameProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam);
// The hotspot link editor (dialog 224), which runs in the frame's place.
INT_PTR CALLBACK HotspotDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The image lists, brushes and fonts of the frame and the hotspot editor.
void MakeWizardResources(AuthorState& state);
void FreeWizardResources(AuthorState& state);

// First and last page of a mode; false for a mode without pages here.
bool ModePages(int mode, int* first, int* last);
// Which of Back, Next and Finish a page shows in a mode.
struct FrameButtons {
  bool back;
  bool next;
  bool finish;
};
FrameButtons ButtonsFor(int mode, int page);
// Icon, flow chart, title and first page of the state's mode (also when a
// wizard turns into another one).
void ApplyFrameMode(HWND frame, AuthorState& state);
// Switches to a page and sets the buttons.
void ShowAuthorPage(HWND frame, int page);

}  // namespace author
