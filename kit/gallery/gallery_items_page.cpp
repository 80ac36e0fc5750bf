// The replace dialog's items page (1361): the gallery's items with the
// preview of the one selected; OK pastes the item's Rich Text with its
// fields merged into the open project, Delete removes the item's files.
#include <windows.h>

#include <string>
#include <vector>

#include "common/dialogs/list_text.h"
#include "common/controls/bitmap_view.h"
#include "common/dialogs/dialog_boxes.h"
#include "common/dialogs/message_box.h"
#include "common/files/file_checks.h"
#include "common/text/system_error_text.h"
#include "kit/records/field_records.h"
#include "kit/gallery/gallery_clipboard.h"
#include "kit/gallery/gallery_items.h"
#include "kit/gallery/gallery_paste.h"
#include "common/dialogs/record_pages.h"
#include "kit/gallery/gallery_pages.h"
#include "kit/gallery/gallery_resource.h"
#include "kit/kit_resource.h"
#include "kit/pages/tree_pages.h"
#include "kit/project/kit_options.h"
#include "kit/records/command_records.h"
#include "winlib/project_folder.h"

namespace kit {

namespace {

HWND ListOf(HWND page) { return GetDlgItem(page, IDC_GALLERY_ITEMS); }

std::string SelectedItem(HWND page) {
  HWND list = ListOf(page);
  const LRESULT index = SendMessageA(list, LB_GETCURSEL, 0, 0);
  if (index == LB_ERR) return {};
  return tsl::ListItemText(list, static_cast<int>(index));
}

void ReportOk(HWND page) { SendMessageA(GetParent(page), GALLERYM_ENABLEOK, !SelectedItem(page).empty(), 0); }

// The item's .bmp, else its .emf; the control's text when neither shows.
void ShowPreview(KitContext& context, HWND page) {
  HWND preview = GetDlgItem(page, IDC_GALLERY_ITEM_PREVIEW);
  SendMessageA(preview, BITMAPM_SETIMAGE, static_cast<WPARAM>(-1), 0);
  const std::string name = SelectedItem(page);
  if (!name.empty()) {
    std::string picture = GalleryItemFile(context.options.gallery, name, ".bmp");
    if (!tsl::IsExistingFile(picture)) picture = GalleryItemFile(context.options.gallery, name, ".emf");
    SendMessageA(preview, BITMAPM_SETIMAGE, 0, reinterpret_cast<LPARAM>(picture.c_str()));
  }
  ReportOk(page);
}

void SelectAt(KitContext& context, HWND page, LRESULT index) {
  HWND list = ListOf(page);
  const LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
  if (count > 0) SendMessageA(list, LB_SETCURSEL, index < count ? index : count - 1, 0);
  ShowPreview(context, page);
}

void OnInit(KitContext& context, HWND page) {
  DWORD notListed = ERROR_SUCCESS;
  for (const std::string& name : ListGalleryItems(context.options.gallery, &notListed))
    tsl::AddListText(ListOf(page), name.c_str());
  SelectAt(context, page, 0);
  if (notListed != ERROR_SUCCESS) ShowGalleryFolderNotListed(GetParent(page), context.options.gallery, notListed);
}

void OnDelete(KitContext& context, HWND page) {
  const std::string name = SelectedItem(page);
  if (name.empty()) return;
  if (RunModalDialog(g_instance, MAKEINTRESOURCEA(IDD_KIT_CONFIRM_DELETE), GetParent(page), DoQuestionMsgs, 0) !=
      IDYES)
    return;
  std::string failed;
  if (!DeleteGalleryItem(context.options.gallery, name, &failed)) {
    // What is left of the item stays listed, so that it can be tried again.
    const std::string what = "\"" + failed + "\" (" + tsl::SystemErrorText(GetLastError()) + ")";
    ShowGalleryError(GetParent(page), IDS_GALLERY_CANT_DELETE, what);
    if (GalleryItemExists(context.options.gallery, name)) return;
  }
  const LRESULT index = SendMessageA(ListOf(page), LB_GETCURSEL, 0, 0);
  SendMessageA(ListOf(page), LB_DELETESTRING, index, 0);
  SelectAt(context, page, index);
}

// Prepares the item and puts it on the clipboard; 0 or the string id of
// what failed, with the path the message names (and, for an item's
// project the reader refused, the reader's own words in *refusal).
UINT PasteItem(KitContext& context, HWND page, const std::string& name, int* result, std::string* path, std::string* refusal) {
  GalleryMergeTarget target{context.project, context.commandRecords.currentDocument, GalleryProjectFolder(context)};
  GalleryPaste paste;
  if (const UINT failed = PasteGalleryItem(context, context.options.gallery, name, target, &paste, path, refusal)) return failed;
  *result = paste.result;
  // Records may have moved even when the clipboard fails.
  context.modified = 1;
  RefreshKitProjectTree(context);
  *path = GalleryItemFile(context.options.gallery, name, ".rtf");
  return PutRtfOnClipboard(page, paste.rtf);
}

LRESULT OnOk(KitContext& context, HWND page) {
  const std::string name = SelectedItem(page);
  if (name.empty() || !context.project) return 0;
  HWND wait = ShowGalleryWait(GetParent(page), IDD_GALLERY_PREPARING);
  int result = 0;
  std::string path, refusal;
  const UINT failed = PasteItem(context, page, name, &result, &path, &refusal);
  if (wait) DestroyWindow(wait);
  if (!failed) return result;
  // The reader's words name the item's file whole and what is wrong with
  // it (damaged, cut short, newer), which the gallery's own line cannot.
  if (failed == IDS_GALLERY_CANT_READ_PROJECT && !refusal.empty())
    (void)DisplayMessageBox(GetParent(page), refusal.c_str(), nullptr, MB_OK | MB_ICONERROR);
  else
    ShowGalleryError(GetParent(page), failed, path);
  return 0;
}

}  // namespace

INT_PTR CALLBACK DoGalleryItemsPageMsgs(HWND page, UINT message, WPARAM wParam, LPARAM) {
  KitContext& context = Kit();
  switch (message) {
    case WM_INITDIALOG:
      OnInit(context, page);
      return FALSE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDC_GALLERY_ITEMS && HIWORD(wParam) == LBN_SELCHANGE) ShowPreview(context, page);
      if (LOWORD(wParam) == IDC_GALLERY_ITEMS && HIWORD(wParam) == LBN_DBLCLK)
        PostMessageA(GetParent(page), WM_COMMAND, IDOK, 0);
      return TRUE;
    case GALLERYM_SHOWN:
      ReportOk(page);
      return TRUE;
    case GALLERYM_DELETE:
      OnDelete(context, page);
      return TRUE;
    case GALLERYM_OK:
      return AnswerGridRequest(page, OnOk(context, page));
  }
  return FALSE;
}

}  // namespace kit
