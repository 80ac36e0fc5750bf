#include "addins/tsltrovix/finish_page.h"

#include <shellapi.h>

#include <cstring>
#include <string>

#include "addins/tsltrovix/trovix_resource.h"
#include "addins/tsltrovix/trovix_state.h"
#include "addins/tsltrovix/wizard_frame.h"
#include "common/resource_ids.h"
#include "common/settings/program_folder.h"
#include "common/controls/bitmap_view.h"
#include "common/controls/wizard_chart.h"
#include "common/files/file_checks.h"
#include "common/paths/path_parts.h"
#include "common/settings/runtime_files.h"
#include "common/settings/settings.h"
#include "common/text/text_format.h"

namespace trovix {

namespace {

void ViewOutput(HWND frame) {
  // The page shows before the viewer starts; what is waiting may have
  // closed the wizard meanwhile (the author pressed Finish or Cancel at
  // once), its settings gone with it: there is nothing left to open, and
  // no output to call missing.
  const HWND wizard = State().wizard;
  PumpMessages(nullptr);
  if (State().wizard != wizard || !State().settings) return;
  const char* exefile = State().settings->exefile;
  if (!tsl::IsExistingFile(exefile)) {
    TrovixBox(frame, IDS_TROVIX_OUTPUT_GONE, MB_OK | MB_ICONERROR, exefile);
    return;
  }
  const std::string folder = tsl::DocumentFolder(exefile);
  const INT_PTR code =
      reinterpret_cast<INT_PTR>(ShellOpen()(frame, "open", exefile, nullptr, folder.c_str(), SW_SHOWNORMAL));
  if (code == SE_ERR_NOASSOC || code == SE_ERR_ASSOCINCOMPLETE) {
    // No browser for the output's pages (a bare Wine prefix): say what is
    // missing and how to see the output anyway, not a bare number.
    const char* dot = strrchr(exefile, '.');
    TrovixBox(frame, IDS_TROVIX_NO_VIEWER, MB_OK | MB_ICONERROR, exefile, dot ? dot : exefile);
    return;
  }
  if (code <= 32) {
    TrovixBox(frame, IDS_TROVIX_CANT_VIEW, MB_OK | MB_ICONERROR, exefile, std::to_string(code).c_str());
    return;
  }
  SendDlgItemMessageA(frame, IDC_TROVIX_CHART, WIZARDM_SETSTEP, IDS_STEP_TROVIX_DONE, 0);
}

}  // namespace

INT_PTR CALLBACK FinishPageProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      SetPageStep(frame, 5006, IDS_STEP_TROVIX_VIEW);
      // Without the program folder the page shows no picture, rather than
      // one of another folder, and the trace says why.
      const std::string picture = tsl::ProgramFileOrTrace(tsl::runtime::kTrovixFinishPicture);
      if (!picture.empty())
        SendDlgItemMessageA(frame, IDC_TROVIX_FINISHPICTURE, BITMAPM_SETIMAGE, 0,
                            reinterpret_cast<LPARAM>(picture.c_str()));
      if (State().look.titleFont.get()) {
        SendDlgItemMessageA(frame, IDC_TROVIX_FINISHTEXT, WM_SETFONT, reinterpret_cast<WPARAM>(State().look.titleFont.get()), TRUE);
      }
      HWND finish = GetDlgItem(frame, IDC_TROVIX_FINISH);
      EnableWindow(finish, TRUE);
      SetFocus(finish);
      PostMessageA(frame, WM_COMMAND, IDC_TROVIX_VIEW, 0);
      return TRUE;
    }
    case WM_CTLCOLORSTATIC:
      if (reinterpret_cast<HWND>(lParam) == GetDlgItem(frame, IDC_TROVIX_FINISHTEXT) && State().look.faceBrush.get()) {
        SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_BTNFACE));
        return reinterpret_cast<INT_PTR>(State().look.faceBrush.get());
      }
      return FALSE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDC_TROVIX_VIEW:
          ViewOutput(frame);
          return TRUE;
        case IDC_TROVIX_FINISH:
          PostMessageA(frame, WM_COMMAND, IDCANCEL, 0);
          return TRUE;
        case IDOK: {
          HWND finish = GetDlgItem(frame, IDC_TROVIX_FINISH);
          if (IsWindowEnabled(finish)) PostMessageA(frame, WM_COMMAND, IDC_TROVIX_FINISH, 0);
          return TRUE;
        }
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}

}  // namespace trovix
