// The check images every check-box tree of the kit draws for itself, and its
// own list of the record pictures: the project tree's image lists belong to
// the panel, which may not be up.
#include "kit/pages/check_tree.h"

#include <commctrl.h>

#include <prsht.h>

#include "winlib/record_tree.h"
#include "common/dialogs/record_pages.h"
#include "common/win/handles.h"
#include "kit/records/field_records.h"
#include "kit/kit_internal.h"
#include "kit/pages/record_pictures.h"

namespace kit {

namespace {

enum CheckImage { kBlank,
                  kUnchecked,
                  kChecked,
                  kGreyed,
                  kImageCount };

tsl::BitmapHandle DrawCheckImage(HDC screen, int size, int state) {
  tsl::BitmapHandle picture(CreateCompatibleBitmap(screen, size, size));
  const tsl::MemoryDc memory(CreateCompatibleDC(screen));
  HDC dc = memory.get();
  const tsl::SelectedObject drawn(dc, picture.get());
  RECT box = {0, 0, size, size};
  FillRect(dc, &box, GetSysColorBrush(COLOR_WINDOW));
  if (state != kBlank) {
    InflateRect(&box, -2, -2);
    UINT look = DFCS_BUTTONCHECK | DFCS_FLAT;
    if (state == kChecked || state == kGreyed) look |= DFCS_CHECKED;
    if (state == kGreyed) look |= DFCS_INACTIVE;
    DrawFrameControl(dc, &box, DFC_BUTTON, look);
  }
  return picture;
}

HIMAGELIST MakeCheckImages() {
  const int size = GetSystemMetrics(SM_CXSMICON);
  HIMAGELIST images = ImageList_Create(size, size, ILC_COLOR24, kImageCount, 0);
  const tsl::WindowDc screen(nullptr);
  for (int state = 0; state < kImageCount; ++state) {
    // The list copies the picture.
    ImageList_Add(images, DrawCheckImage(screen.get(), size, state).get(), nullptr);
  }
  return images;
}

}  // namespace

void AttachCheckImages(HWND tree) {
  SetRecordTreeTable(&g_table);
  // The check-page bit shares its value with WS_MAXIMIZE: set in a dialog
  // template it would blow the tree up over the whole page.
  SetWindowLongA(tree, GWL_STYLE, GetWindowLongA(tree, GWL_STYLE) | TREE_CHECKPAGE);
  tsl::ImageListHandle old(reinterpret_cast<HIMAGELIST>(
      SendMessageA(tree, TVM_SETIMAGELIST, TVSIL_STATE, reinterpret_cast<LPARAM>(MakeCheckImages()))));
  // Each record with its picture, as the project tree shows it.
  old.reset(reinterpret_cast<HIMAGELIST>(
      SendMessageA(tree, TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(LoadRecordPictures()))));
}

void ReleaseCheckImages(HWND tree) {
  for (const WPARAM which : {TVSIL_STATE, TVSIL_NORMAL}) {
    const tsl::ImageListHandle images(reinterpret_cast<HIMAGELIST>(SendMessageA(tree, TVM_SETIMAGELIST, which, 0)));
  }
}

RecordNode** TopicFolderList(const KitContext& kit) {
  ZepProjectData* project = OpenProjectData(kit);
  return project && project->topics ? &project->topics->child : nullptr;
}

namespace {

INT_PTR OnCheckTreeNotify(KitContext& kit, const CheckTreePage& layout, HWND page, UINT message, WPARAM wParam,
                          LPARAM lParam) {
  if (NotifyCode(message, lParam) == static_cast<UINT>(PSN_APPLY)) return ApplyKitPage(kit, page, layout.store);
  RecordNode** list = layout.list(kit);
  LRESULT result = 0;
  if (!list || !HandleRecordTreeMsgs(page, message, wParam, lParam, GetDlgItem(page, layout.treeId), list, &result))
    return FALSE;
  if (message == WM_NOTIFY && layout.notified) layout.notified(page, reinterpret_cast<NMHDR*>(lParam), &result);
  SetWindowLongPtrA(page, DWLP_MSGRESULT, result);
  return TRUE;
}

}  // namespace

INT_PTR RunCheckTreePage(KitContext& kit, const CheckTreePage& layout, HWND page, UINT message, WPARAM wParam,
                         LPARAM lParam) {
  HWND tree = GetDlgItem(page, layout.treeId);
  switch (message) {
    case WM_INITDIALOG:
      layout.init(kit, page, lParam);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == layout.treeId && layout.command) layout.command(kit, page, HIWORD(wParam));
      return FALSE;
    case WM_NOTIFY:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
      return OnCheckTreeNotify(kit, layout, page, message, wParam, lParam);
    case WM_SYSCOLORCHANGE:
      SendMessageA(tree, WM_SYSCOLORCHANGE, wParam, lParam);
      return FALSE;
    case WM_DESTROY:
      ReleaseCheckImages(tree);
      return FALSE;
  }
  return FALSE;
}

}  // namespace kit
