// What the wizard's pages share: the state record the frame keeps, the
// flow chart's step, a string of the add-in and the frame's buttons.
#pragma once

#include <windows.h>

#include <string>

#include "addins/tslauthor/author_resource.h"
#include "addins/tslauthor/author_state.h"
#include "common/controls/wizard_chart.h"

namespace author {

inline AuthorState* PageState(HWND frame) {
  return reinterpret_cast<AuthorState*>(GetWindowLongPtrA(frame, DWLP_USER));
}

inline void SetChartStep(HWND frame, UINT step) {
  SendDlgItemMessageA(frame, IDC_AUTHOR_WIZARD_CHART, WIZARDM_SETSTEP, step, 0);
}

inline std::string AuthorString(UINT id) {
  char text[512] = "";
  LoadStringA(Instance(), id, text, sizeof(text));
  return text;
}

inline std::string ControlText(HWND window, int id) {
  char text[kTextBytes] = "";
  GetDlgItemTextA(window, id, text, sizeof(text));
  return text;
}

inline void ShowControl(HWND window, int id, bool shown) {
  ShowWindow(GetDlgItem(window, id), shown ? SW_SHOW : SW_HIDE);
}

inline bool Shown(HWND window, int id) { return IsWindowVisible(GetDlgItem(window, id)) != FALSE; }
inline bool Usable(HWND window, int id) { return Shown(window, id) && IsWindowEnabled(GetDlgItem(window, id)); }

}  // namespace author
