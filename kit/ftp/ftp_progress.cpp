/*
 * Drives a modeless dialog through one window handle, which is null whenever no window exists.
 * Create builds the dialog and sets its range; the setters then write to its controls, and those
 * for position, step and line also pump messages so that it repaints while the run is busy. Each
 * setter does nothing without a window, so a run goes on even if the dialog could not be made.
 */
#include "kit/ftp/ftp_progress.h"

#include <commctrl.h>

#include "common/dialogs/window_text.h"
#include "common/dialogs/dialog_boxes.h"
#include "common/text/text_format.h"
#include "kit/ftp/ftp_resource.h"
#include "kit/kit_internal.h"
#include "kit/panel/progress_animation.h"

namespace kit {

namespace {

INT_PTR CALLBACK DoPublishProgressMsgs(HWND dialog, UINT message, WPARAM, LPARAM) {
  AnimateProgress(dialog, message, IDC_FTP_PROGRESS_ANIMATION, IDR_FTP_PROGRESS_AVI);
  if (message != WM_INITDIALOG) return FALSE;
  CenterWindow(dialog);
  return TRUE;
}

}  // namespace

void PublishProgress::Create(HWND parent, int total) {
  // A second Create replaces the earlier window instead of losing its handle.
  Destroy();
  window_ = CreateModelessDialog(g_instance, MAKEINTRESOURCEA(IDD_FTP_PROGRESS), parent, DoPublishProgressMsgs, 0);
  if (!window_) return;
  SetRange(total);
  ShowWindow(window_, SW_SHOW);
  UpdateWindow(window_);
}

void PublishProgress::Destroy() {
  if (window_) DestroyWindow(window_);
  window_ = nullptr;
}

void PublishProgress::SetRange(int total) {
  if (!window_) return;
  // A total of 0 gives the range 0 to 1, so the bar never has an empty range. The position returns
  // to 0 too, which is why ScanRemoteTree sets it again after widening the range.
  SendDlgItemMessageA(window_, IDC_FTP_PROGRESS_BAR, PBM_SETRANGE32, 0, total > 0 ? total : 1);
  SendDlgItemMessageA(window_, IDC_FTP_PROGRESS_BAR, PBM_SETPOS, 0, 0);
}

void PublishProgress::SetPosition(int position) {
  if (!window_) return;
  SendDlgItemMessageA(window_, IDC_FTP_PROGRESS_BAR, PBM_SETPOS, position, 0);
  PumpMessages(window_);
}

void PublishProgress::SetStep(UINT stringId) {
  if (!window_) return;
  char text[128];
  LoadKitString(stringId, text, sizeof(text));
  tsl::SetItemTextUtf8(window_, IDC_FTP_PROGRESS_LABEL, text);
  PumpMessages(window_);
}

void PublishProgress::SetLine(const char* text) {
  if (!window_) return;
  tsl::SetItemTextUtf8(window_, IDC_FTP_PROGRESS_LINE, text);
  PumpMessages(window_);
}

}  // namespace kit
