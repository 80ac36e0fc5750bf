// A window's text as the suite holds text inside, in UTF-8: set and read
// through the wide calls, so that a name in any script (a project file
// named Обзор.tsl in a caption) shows as itself. The ANSI calls would read
// UTF-8 bytes as letters of the system's code page. Every text a window
// shows or gives back passes through these helpers and their neighbours
// (list_text.h for list and combo items, item_text.h for trees, list
// views, tabs, status bars and tooltips, menu_text.h for menus); message
// boxes go through DisplayMessageBox (message_box.h).
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace tsl {

// False where the system refused the text (the window is gone). A window
// of one of the suite's own ANSI classes gets the text through its char*
// messages, in UTF-8, and shows it through the wide calls itself (the DD_
// fields); a frame or dialog of an ANSI class gets it as the system keeps
// it, past its procedure, so that its caption holds every letter.
bool SetWindowTextUtf8(HWND window, std::string_view text);

// Empty for a window with no text, or none at all. A child of one of the
// suite's own ANSI classes answers in UTF-8 through its char* messages.
std::string WindowTextUtf8(HWND window);

// For a control of the suite's own ANSI classes that keeps its text in a
// wide child (its inner edit): answers WM_SETTEXT, WM_GETTEXT and
// WM_GETTEXTLENGTH, whose texts are UTF-8, with the inner window's text.
LRESULT InnerTextMessage(HWND inner, UINT message, WPARAM wParam, LPARAM lParam);

// The same for the control `id` of a dialog (edit boxes, static texts,
// buttons, a combo box's edit). False also where there is no such control.
bool SetItemTextUtf8(HWND dialog, int id, std::string_view text);
std::string ItemTextUtf8(HWND dialog, int id);

// A control's text into a record's fixed field of `size` bytes, cut as
// CopyUtf8Into (text_encoding.h) cuts it (a field holds bytes, a control counts characters).
size_t ItemTextInto(HWND dialog, int id, char* out, size_t size);
template <size_t N>
size_t ItemTextInto(HWND dialog, int id, char (&out)[N]) {
  return ItemTextInto(dialog, id, out, N);
}

}  // namespace tsl
