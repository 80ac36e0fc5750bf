#include "winlib/wizard_frame.h"

#include "common/controls/wizard_chart.h"
#include "common/text/text_format.h"
#include "winlib/caption_help.h"
#include "winlib/wizard_pages.h"

namespace {

// The places of Size and Maximize in a dialog's system menu (Restore,
// Move, Size, Minimize, Maximize, a line, Close); the later one goes
// first so that the earlier one keeps its place.
constexpr UINT kSystemMenuMaximize = 4;
constexpr UINT kSystemMenuSize = 2;

HFONT MakeWizardFont(const char* face, int height) {
  return CreateFontA(height, 0, 0, 0, FW_THIN, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, face);
}

}  // namespace

void MakeWizardLook(WizardLook& look) {
  look.faceBrush.reset(CreateSolidBrush(GetSysColor(COLOR_BTNFACE)));
  look.windowBrush.reset(CreateSolidBrush(GetSysColor(COLOR_WINDOW)));
  look.titleFont.reset(MakeWizardFont("Arial", 19));
  look.smallFont.reset(MakeWizardFont("MS Sans Serif", 14));
}

void RemoveSizeAndMaximize(HWND window) {
  if (HMENU system = GetSystemMenu(window, FALSE)) {
    DeleteMenu(system, kSystemMenuMaximize, MF_BYPOSITION);
    DeleteMenu(system, kSystemMenuSize, MF_BYPOSITION);
  }
}

void PrepareWizardFrame(HWND frame) {
  AddCaptionHelpButton(frame);
  CenterWindowInWorkArea(frame);
  RemoveSizeAndMaximize(frame);
}

void SetWizardChartLook(HWND chart, COLORREF background, COLORREF currentFill, HINSTANCE module, int tile) {
  SendMessageA(chart, WIZARDM_SETATTRIBUTE, WIZARD_ATTR_BACKGROUND, background);
  SendMessageA(chart, WIZARDM_SETATTRIBUTE, WIZARD_ATTR_CURRENT_FILL, currentFill);
  tsl::BitmapHandle picture(LoadBitmapA(module, MAKEINTRESOURCEA(tile)));
  // The chart owns its tile from here on and deletes the one it replaces
  // (a picture that did not load leaves the chart without a tile).
  SendMessageA(chart, WIZARDM_SETATTRIBUTE, WIZARD_ATTR_BITMAP, reinterpret_cast<LPARAM>(picture.release()));
}

HIMAGELIST LoadWizardImageList(HINSTANCE module, int bitmap, int mask, int size, int count, UINT colours) {
  HIMAGELIST list = ImageList_Create(size, size, colours | ILC_MASK, count, 0);
  const tsl::BitmapHandle picture(LoadBitmapA(module, MAKEINTRESOURCEA(bitmap)));
  const tsl::BitmapHandle pictureMask(LoadBitmapA(module, MAKEINTRESOURCEA(mask)));
  // The list copies the pictures; the bitmaps stay ours.
  ImageList_Add(list, picture.get(), pictureMask.get());
  return list;
}

void ShowWizardButton(HWND frame, int id, bool shown) { ShowWindow(GetDlgItem(frame, id), shown ? SW_SHOW : SW_HIDE); }

INT_PTR ForwardToWizardPage(HWND frame, int group, int page, UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT answer = SendWizardPageMessage(frame, group, page, message, wParam, lParam);
  if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) return answer;
  if (answer && message != WM_COMMAND) SetWindowLongPtrA(frame, DWLP_MSGRESULT, answer);
  return answer != 0;
}
