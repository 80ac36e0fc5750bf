// The insert dialog (1350): the author names the Word selection, which the
// macros have copied to the clipboard, and it becomes a gallery item with
// the open project its fields come from.
#include <windows.h>

#include <string>
#include <vector>

#include "common/dialogs/window_text.h"
#include "common/dialogs/dialog_boxes.h"
#include "common/text/text_format.h"
#include "common/win/handles.h"
#include "kit/gallery/gallery_clipboard.h"
#include "kit/gallery/gallery_dialogs.h"
#include "kit/gallery/gallery_items.h"
#include "kit/gallery/gallery_pages.h"
#include "kit/gallery/gallery_resource.h"
#include "kit/kit_internal.h"
#include "kit/pages/tree_pages.h"
#include "kit/word/zep_command.h"
#include "kit/project/kit_options.h"

namespace kit {

namespace {

constexpr int kNameCharacters = 256;

bool WriteOpenProject(const char* path, void* context) {
  KitContext& kit = *static_cast<KitContext*>(context);
  const int written = WriteZepProjectFile(kit, nullptr, path, kit.project);
  // Paths of the open project stay relative to its own file.
  SetCurrentZepPath(kit, kit.projectPath);
  return written != 0;
}

void OnInit(HWND dialog) {
  CenterWindowInWorkArea(dialog);
  SendDlgItemMessageA(dialog, IDC_GALLERY_NAME, EM_LIMITTEXT, kNameCharacters, 0);
  EnableWindow(GetDlgItem(dialog, IDOK), FALSE);
}

// A modified project is saved first, so that the item holds it as it is
// on disk; false when it is still unsaved.
bool SaveModifiedProject(KitContext& kit, HWND dialog) {
  if (!kit.modified) return true;
  const KitPanelServices& panel = PanelServices(kit);
  if (!panel.saveProject) return false;
  panel.saveProject(kit, dialog);
  return !kit.modified;
}

void OnOk(KitContext& kit, HWND dialog) {
  char typed[kNameCharacters + 1] = "";
  tsl::ItemTextInto(dialog, IDC_GALLERY_NAME, typed, sizeof(typed));
  const std::string name = GalleryItemName(typed);
  if (name.empty()) {
    ShowGalleryError(dialog, IDS_GALLERY_NAME_UNUSABLE, typed);
    return;
  }
  const std::string gallery = kit.options.gallery;
  if (gallery.empty()) {
    ShowGalleryError(dialog, IDS_GALLERY_CANT_WRITE, GalleryItemFile(gallery, name, ".rtf"));
    return;
  }
  // An item of that name is replaced only when the author says so.
  if (GalleryItemExists(gallery, name) &&
      KitMessageBox(dialog, IDS_GALLERY_NAME_TAKEN, name.c_str(), MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  if (!SaveModifiedProject(kit, dialog)) return;
  HWND wait = ShowGalleryWait(dialog, IDD_GALLERY_SAVING);
  GalleryItemContent content;
  content.rtf = ReadClipboardRtf(dialog);
  const tsl::EnhMetaFileHandle picture(ReadClipboardPicture(dialog));
  content.picture = picture.get();
  content.writeProject = WriteOpenProject;
  content.projectContext = &kit;
  std::string failed;
  std::vector<std::string> leftBeside;
  const bool saved = SaveGalleryItem(gallery, name, content, &failed, &leftBeside);
  if (wait) DestroyWindow(wait);
  if (!leftBeside.empty()) {
    std::string files;
    for (const std::string& file : leftBeside) files += "\r\n" + file;
    ShowGalleryError(dialog, IDS_GALLERY_LEFT_BESIDE, files);
  }
  if (saved) {
    EndDialog(dialog, IDOK);
  } else {
    ShowGalleryError(dialog, IDS_GALLERY_CANT_WRITE, failed);
  }
}

INT_PTR CALLBACK DoGalleryInsertMsgs(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  KitContext& kit = Kit();
  switch (message) {
    case WM_INITDIALOG:
      OnInit(dialog);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDC_GALLERY_NAME:
          if (HIWORD(wParam) == EN_CHANGE)
            EnableWindow(GetDlgItem(dialog, IDOK), GetWindowTextLengthW(GetDlgItem(dialog, IDC_GALLERY_NAME)) > 0);
          return TRUE;
        case IDOK:
          OnOk(kit, dialog);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, IDCANCEL);
          return TRUE;
      }
      return FALSE;
  }
  return FALSE;
}

}  // namespace

int ShowGalleryInsertDialog(const KitContext& kit, HWND owner) {
  if (!GalleryFolderUsable(kit, owner)) return IDCANCEL;
  const INT_PTR result =
      RunModalDialog(g_instance, MAKEINTRESOURCEA(IDD_GALLERY_INSERT), owner, DoGalleryInsertMsgs, 0);
  return result == IDOK ? IDOK : IDCANCEL;
}

}  // namespace kit
