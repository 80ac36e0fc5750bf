// The preview window (dialog 212) of the gallery and content pages: the
// picture of the chosen item, in a window of its own beside the wizard
// that keeps its place between uses.
#include "addins/tslauthor/wizard/preview_window.h"

#include "addins/tslauthor/wizard/author_page_ids.h"
#include "addins/tslauthor/author_state.h"
#include "common/controls/bitmap_view.h"
#include "common/dialogs/dialog_boxes.h"
#include "common/settings/settings.h"
#include "common/text/text_format.h"

namespace author {

namespace {

HWND g_preview = nullptr;

// With no place of its own stored, the window opens beside the wizard, top
// edges level: right of it, else left of it where the work area has no
// room on the right, else centred over it.
void PlaceBesideOwner(HWND window) {
  HWND owner = GetWindow(window, GW_OWNER);
  RECT wizard, own, area;
  if (!owner || !GetWindowRect(owner, &wizard) || !GetWindowRect(window, &own) ||
      !SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0)) {
    CenterWindow(window);
    return;
  }
  const LONG width = own.right - own.left;
  if (wizard.right + width <= area.right) {
    PlaceWindowAt(window, {wizard.right, wizard.top});
  } else if (wizard.left - width >= area.left) {
    PlaceWindowAt(window, {wizard.left - width, wizard.top});
  } else {
    CenterWindow(window);
  }
}

INT_PTR CALLBACK DoPreviewMsgs(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      if (RestoreWindowPlacement(window, "Preview") < 0) PlaceBesideOwner(window);
      return TRUE;
    case WM_SIZE:
      MoveWindow(GetDlgItem(window, IDC_AUTHOR_PREVIEW_PICTURE), 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDCANCEL) ClosePreview();
      return TRUE;
    case WM_CLOSE:
      ClosePreview();
      return TRUE;
    case WM_DESTROY:
      // A place not stored only opens the preview at its default place.
      (void)SaveWindowPlacement(window, "Preview", 0);
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace

bool IsPreviewOpen() { return g_preview && IsWindow(g_preview); }

void TogglePreview(HWND owner, const char* picture) {
  if (IsPreviewOpen()) {
    ClosePreview();
    return;
  }
  g_preview = CreateModelessDialog(Instance(), MAKEINTRESOURCEA(IDD_AUTHOR_PREVIEW), owner, DoPreviewMsgs, 0);
  if (!g_preview) return;
  ShowPreviewPicture(picture);
  ShowWindow(g_preview, SW_SHOWNA);
}

void ShowPreviewPicture(const char* picture) {
  if (!IsPreviewOpen()) return;
  SendDlgItemMessageA(g_preview, IDC_AUTHOR_PREVIEW_PICTURE, BITMAPM_SETIMAGE, 0,
                      reinterpret_cast<LPARAM>(picture ? picture : ""));
}

void ClosePreview() {
  if (IsPreviewOpen()) DestroyWindow(g_preview);
  g_preview = nullptr;
}

}  // namespace author
