// The replace dialog's images page (1362): the gallery's image folders,
// each listing its pictures when first opened, and the preview of the
// picture selected; OK copies the picture beside the project, makes a
// picture record of it and puts its field on the clipboard.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/dialogs/item_text.h"
#include "common/text/text_compare.h"
#include "common/controls/bitmap_view.h"
#include "common/files/folder_entries.h"
#include "common/files/utf8_files.h"
#include "kit/records/field_records.h"
#include "kit/gallery/gallery_images.h"
#include "kit/records/picture_copy_report.h"
#include "common/dialogs/record_pages.h"
#include "kit/gallery/gallery_pages.h"
#include "kit/gallery/gallery_resource.h"
#include "kit/project/kit_options.h"

namespace kit {

namespace {

bool IsImageFile(const std::string& name) {
  const size_t dot = name.find_last_of('.');
  if (dot == std::string::npos) return false;
  const char* extension = name.c_str() + dot;
  for (const char* known : {".gif", ".png", ".jpg", ".jpeg"})
    if (EqualNoCase(extension, known)) return true;
  return false;
}

// The names in the folder: its subfolders (other than "Images" and
// hidden ones) or its picture files, sorted without regard to case. A
// folder not listed to its end is said, over the page's dialog, and gives
// the names found before that.
std::vector<std::string> ListNames(HWND page, const std::string& folder, bool folders) {
  std::vector<std::string> names;
  const DWORD listing = tsl::ListFolder((folder + "\\*").c_str(), [&](const WIN32_FIND_DATAA& found) {
    const std::string name = found.cFileName;
    const bool isFolder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    if (folders ? isFolder && name[0] != '.' && !EqualNoCase(name.c_str(), "Images")
                : !isFolder && IsImageFile(name))
      names.push_back(name);
    return true;
  });
  // A folder that is not there holds no pictures.
  if (listing != ERROR_SUCCESS && listing != ERROR_PATH_NOT_FOUND)
    ShowGalleryFolderNotListed(GetParent(page), folder, listing);
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return CompareNoCase(a, b) < 0; });
  return names;
}

HWND TreeOf(HWND page) { return GetDlgItem(page, IDC_GALLERY_IMAGE_TREE); }

HTREEITEM AddItem(HWND tree, HTREEITEM parent, const std::string& name, bool folder) {
  TVINSERTSTRUCTW insert{};
  insert.hParent = parent;
  insert.hInsertAfter = TVI_LAST;
  insert.item.mask = TVIF_CHILDREN | TVIF_PARAM;
  insert.item.cChildren = folder ? 1 : 0;
  insert.item.lParam = folder ? 1 : 0;  // folders not yet listed
  return tsl::InsertTreeText(tree, insert, name);
}

std::string ItemText(HWND tree, HTREEITEM item) { return tsl::TreeItemText(tree, item); }

// The picture's path: the gallery, its folder and its name; empty for a
// folder.
std::string SelectedPicture(const KitContext& kit, HWND page) {
  HWND tree = TreeOf(page);
  HTREEITEM item = TreeView_GetSelection(tree);
  HTREEITEM folder = item ? TreeView_GetParent(tree, item) : nullptr;
  if (!folder) return {};
  return std::string(kit.options.gallery) + "\\" + ItemText(tree, folder) + "\\" + ItemText(tree, item);
}

// The gallery's folders are listed when the page is first shown, not when
// the dialog makes it: a gallery folder that cannot be listed whole is
// said once, by the page the author is looking at.
void ListFoldersOnce(const KitContext& kit, HWND page) {
  if (GetWindowLongPtrA(page, GWLP_USERDATA)) return;
  SetWindowLongPtrA(page, GWLP_USERDATA, 1);
  HWND tree = TreeOf(page);
  for (const std::string& name : ListNames(page, kit.options.gallery, true)) AddItem(tree, TVI_ROOT, name, true);
}

void OnExpanding(const KitContext& kit, HWND page, const NMTREEVIEWW* change) {
  if (change->action != TVE_EXPAND || change->itemNew.lParam != 1) return;
  HWND tree = TreeOf(page);
  TVITEMW listed{};
  listed.mask = TVIF_PARAM | TVIF_CHILDREN;
  listed.hItem = change->itemNew.hItem;
  const std::vector<std::string> names =
      ListNames(page, std::string(kit.options.gallery) + "\\" + ItemText(tree, change->itemNew.hItem), false);
  listed.cChildren = names.empty() ? 0 : 1;
  SendMessageW(tree, TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&listed));
  for (const std::string& name : names) AddItem(tree, change->itemNew.hItem, name, false);
}

void OnSelected(const KitContext& kit, HWND page) {
  const std::string picture = SelectedPicture(kit, page);
  HWND preview = GetDlgItem(page, IDC_GALLERY_IMAGE_PREVIEW);
  SendMessageA(preview, BITMAPM_SETIMAGE, static_cast<WPARAM>(-1), 0);
  if (!picture.empty()) SendMessageA(preview, BITMAPM_SETIMAGE, 0, reinterpret_cast<LPARAM>(picture.c_str()));
  SendMessageA(GetParent(page), GALLERYM_ENABLEOK, !picture.empty(), 0);
}

LRESULT OnOk(KitContext& kit, HWND page) {
  const std::string picture = SelectedPicture(kit, page);
  ZepProjectData* project = OpenProjectData(kit);
  if (picture.empty() || !project || !project->pictures) return 0;
  // The copy never overwrites another picture of the project.
  std::string file = CopyGalleryImage(picture, GalleryProjectFolder(kit) + "Images", nullptr, nullptr);
  if (file.empty()) {
    ReportPictureNotCopied(picture, GetLastError());
    file = picture;
  }
  RecordNode* record = NewFieldRecord(kit, REC_ZEP_PICTURE, project->pictures);
  if (!record) return 0;
  ZepPictureData* data = RecordData<ZepPictureData>(record);
  lstrcpynA(data->file, file.c_str(), sizeof(data->file));
  data->target = NoneTarget(kit.project);
  return PasteNewField(kit, page, data->file, "PIC", data->id);
}

}  // namespace

INT_PTR CALLBACK DoGalleryImagesPageMsgs(HWND page, UINT message, WPARAM, LPARAM lParam) {
  KitContext& kit = Kit();
  switch (message) {
    case WM_INITDIALOG:
      return FALSE;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header->idFrom != IDC_GALLERY_IMAGE_TREE) return FALSE;
      if (header->code == TVN_ITEMEXPANDINGW) OnExpanding(kit, page, reinterpret_cast<const NMTREEVIEWW*>(lParam));
      if (header->code == TVN_SELCHANGEDW) OnSelected(kit, page);
      return AnswerGridRequest(page, 0);
    }
    case GALLERYM_SHOWN:
      ListFoldersOnce(kit, page);
      SendMessageA(GetParent(page), GALLERYM_ENABLEOK, !SelectedPicture(kit, page).empty(), 0);
      return TRUE;
    case GALLERYM_OK:
      return AnswerGridRequest(page, OnOk(kit, page));
  }
  return FALSE;
}

}  // namespace kit
