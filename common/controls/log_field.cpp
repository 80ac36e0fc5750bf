/*
 * Both overloads share one template and differ in the SendMessage variant handed to it, so narrow
 * and wide text each reach the edit in their own encoding.
 */
#include "common/controls/log_field.h"

#include "common/controls/log_scroll.h"

namespace {

template <typename Send, typename Text>
void Append(HWND edit, Text text, Send send) {
  if (!edit || !text) return;
  // 0 is the most the field can hold.
  send(edit, EM_SETLIMITTEXT, 0, 0);
  const LRESULT end = send(edit, WM_GETTEXTLENGTH, 0, 0);
  // An empty selection at the end turns the replacement into an append.
  send(edit, EM_SETSEL, static_cast<WPARAM>(end), end);
  send(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text));
  FitLogScrollBar(edit);
}

}  // namespace

void AppendLogText(HWND edit, const char* text) { Append(edit, text, SendMessageA); }

void AppendLogText(HWND edit, const wchar_t* text) { Append(edit, text, SendMessageW); }
