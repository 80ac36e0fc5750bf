// The replace dialog (1351): three pages below tabs (gallery items, gallery
// images, the button designer); OK asks the page shown to put its content
// on the clipboard, Delete removes the selected item of the items page.
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "common/dialogs/item_text.h"
#include "common/dialogs/dialog_boxes.h"
#include "common/text/text_format.h"
#include "kit/gallery/gallery_dialogs.h"
#include "kit/gallery/gallery_fields.h"
#include "kit/gallery/gallery_pages.h"
#include "kit/gallery/gallery_resource.h"
#include "kit/kit_internal.h"

namespace kit {

namespace {

// One tab and its page. The index in kPages is the tab's position and the page's slot in
// ReplaceDialog, and index 0 must stay the items page, because Delete is tied to it.
struct PageKind {
  int dialogId;
  UINT title;
  DLGPROC proc;
};
constexpr PageKind kPages[] = {
    {IDD_GALLERY_CLIPBOARD, IDS_GALLERY_PAGE_CLIPBOARD, DoGalleryItemsPageMsgs},
    {IDD_GALLERY_IMAGES, IDS_GALLERY_PAGE_IMAGES, DoGalleryImagesPageMsgs},
    {IDD_GALLERY_BUTTON, IDS_GALLERY_PAGE_BUTTON, DoGalleryButtonPageMsgs},
};
constexpr int kPageCount = 3;

struct ReplaceDialog {
  HWND pages[kPageCount] = {};
  int current = -1;
};

// Null until OnInit has stored the state and again after WM_DESTROY, so callers check it.
ReplaceDialog* StateOf(HWND dialog) {
  return reinterpret_cast<ReplaceDialog*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

void ShowPage(HWND dialog, int index) {
  ReplaceDialog* state = StateOf(dialog);
  if (!state || index < 0 || index >= kPageCount) return;
  HWND tabs = GetDlgItem(dialog, IDC_GALLERY_TABS);
  // TabCtrl_SetCurSel sends no TCN_SELCHANGE, so choosing a page by command does not come back
  // here through WM_NOTIFY.
  if (TabCtrl_GetCurSel(tabs) != index) TabCtrl_SetCurSel(tabs, index);
  for (int i = 0; i < kPageCount; ++i)
    if (state->pages[i]) ShowWindow(state->pages[i], i == index ? SW_SHOW : SW_HIDE);
  state->current = index;
  // Only items can be deleted.
  ShowWindow(GetDlgItem(dialog, IDC_GALLERY_DELETE), index == 0 ? SW_SHOW : SW_HIDE);
  // Sent last, when current already names this page; the page answers with GALLERYM_ENABLEOK,
  // which sets OK to suit its own content.
  if (state->pages[index]) SendMessageA(state->pages[index], GALLERYM_SHOWN, 0, 0);
}

void OnInit(HWND dialog) {
  auto* state = new ReplaceDialog;
  SetWindowLongPtrA(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(state));
  CenterWindowInWorkArea(dialog);
  HWND tabs = GetDlgItem(dialog, IDC_GALLERY_TABS);
  RECT area;
  GetWindowRect(tabs, &area);
  // The two corners go from screen to dialog coordinates, which placing the child pages needs.
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&area), 2);
  for (int i = 0; i < kPageCount; ++i) {
    char title[64] = "";
    LoadKitString(kPages[i].title, title, sizeof(title));
    tsl::InsertTabText(tabs, i, TCITEMW{}, title);
  }
  // Only after the tabs are inserted, since the room left for a page depends on the height of the
  // tab row.
  TabCtrl_AdjustRect(tabs, FALSE, &area);
  for (int i = 0; i < kPageCount; ++i) {
    HWND page = CreateModelessDialog(g_instance, MAKEINTRESOURCEA(kPages[i].dialogId), dialog, kPages[i].proc, 0);
    state->pages[i] = page;
    // A page that could not be made leaves its slot null; its tab remains, but OK and Delete do
    // nothing there.
    if (!page) continue;
    SetWindowPos(page, tabs, area.left, area.top, area.right - area.left, area.bottom - area.top,
                 SWP_NOACTIVATE);
  }
  ShowPage(dialog, 0);
}

void OnOk(HWND dialog) {
  ReplaceDialog* state = StateOf(dialog);
  if (!state || state->current < 0 || !state->pages[state->current]) return;
  // The page does the work and shows its own errors; 0 keeps the dialog open, and anything else
  // becomes its result.
  const LRESULT result = SendMessageA(state->pages[state->current], GALLERYM_OK, 0, 0);
  if (result) EndDialog(dialog, result);
}

INT_PTR CALLBACK DoGalleryReplaceMsgs(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      OnInit(dialog);
      return TRUE;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header->idFrom == IDC_GALLERY_TABS && header->code == TCN_SELCHANGE)
        ShowPage(dialog, TabCtrl_GetCurSel(header->hwndFrom));
      return TRUE;
    }
    case GALLERYM_ENABLEOK:
      EnableWindow(GetDlgItem(dialog, IDOK), wParam ? TRUE : FALSE);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDM_GALLERY_CLIPBOARD:
        case IDM_GALLERY_IMAGES:
        case IDM_GALLERY_BUTTON:
          // The three command ids must be consecutive and in the order of kPages: the first gives
          // index 0, the third index 2. ShowPage ignores an index outside that range.
          ShowPage(dialog, LOWORD(wParam) - IDM_GALLERY_CLIPBOARD);
          return TRUE;
        case IDC_GALLERY_DELETE:
          // The page is checked here too, because hiding the button does not by itself keep the
          // command from arriving.
          if (ReplaceDialog* state = StateOf(dialog); state && state->current == 0 && state->pages[0])
            SendMessageA(state->pages[0], GALLERYM_DELETE, 0, 0);
          return TRUE;
        case IDOK:
          OnOk(dialog);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, 0);
          return TRUE;
      }
      return FALSE;
    case WM_DESTROY:
      delete StateOf(dialog);
      // Cleared because child windows are destroyed after their parent gets WM_DESTROY, and a late
      // message must find null rather than the freed state.
      SetWindowLongPtrA(dialog, DWLP_USER, 0);
      return FALSE;
  }
  return FALSE;
}

}  // namespace

int ShowGalleryReplaceDialog(const KitContext& kit, HWND owner) {
  if (!GalleryFolderUsable(kit, owner)) return 0;
  const INT_PTR result =
      RunModalDialog(g_instance, MAKEINTRESOURCEA(IDD_GALLERY_REPLACE), owner, DoGalleryReplaceMsgs, 0);
  // Only the two paste results reach the caller; cancelling or a dialog that could not be run
  // gives 0.
  return result == kGalleryPasted || result == kGalleryPastedTopic ? static_cast<int>(result) : 0;
}

}  // namespace kit
