// Dialog 123: a new title for a document of the project. The file is
// renamed in its folder under the new title, and the project follows.
#include <cstring>

#include "common/dialogs/window_text.h"
#include "addins/tslauthor/author_messages.h"
#include "addins/tslauthor/wizard/author_page_ids.h"
#include "addins/tslauthor/wizard/author_pages.h"
#include "addins/tslauthor/author_resource.h"
#include "addins/tslauthor/project/project_model.h"
#include "addins/tslauthor/project/project_paths.h"
#include "common/dialogs/dialog_boxes.h"
#include "common/text/text_format.h"
#include "common/files/utf8_files.h"
#include "common/text/text_compare.h"

namespace author {

namespace {

struct Rename {
  AuthorState* state;
  RecordNode* document;
};

bool NameTaken(RecordNode* document, const std::string& name) {
  for (RecordNode* other = document->parent ? document->parent->child : nullptr; other; other = other->next) {
    if (other != document && EqualNoCase(BaseNameOf(DocumentPathOf(other)), name)) return true;
  }
  return false;
}

void Apply(HWND dialog, Rename& rename) {
  RecordNode* document = rename.document;
  std::string name = ItemText(dialog, IDC_AUTHOR_RENAME_EDIT);
  if (name.size() > 256) name.resize(256);
  const std::string path = DocumentPathOf(document);
  if (name == BaseNameOf(path)) {
    EndDialog(dialog, IDCANCEL);
    return;
  }
  // The title names the file: it may not reach another folder.
  if (!IsUsableTitle(name)) {
    ShowAuthorMessage(dialog, IDS_AUTHOR_BAD_TITLE, 0, MB_OK | MB_ICONERROR);
    return;
  }
  if (!DocumentTitleFitsOrSay(dialog, name)) return;
  if (NameTaken(document, name)) {
    ShowAuthorMessage(dialog, IDS_AUTHOR_RENAME_EXISTS, 0, MB_OK | MB_ICONERROR, name.c_str());
    return;
  }
  const std::string name_ = FileNameOf(path);
  const size_t dot = name_.rfind('.');
  const std::string renamed = FolderOf(path) + "\\" + name + (dot == std::string::npos ? "" : name_.substr(dot));
  if (renamed.size() >= sizeof(CatalogueItemData::href) ||
      // A file of the new name that is no document of the project is
      // someone's work: it is not replaced, the rename fails.
      !tsl::MoveFileTo(path.c_str(), renamed.c_str(), 0)) {
    ShowAuthorMessage(dialog, IDS_AUTHOR_RENAME_FAILED, IDS_AUTHOR_TITLE, MB_OK | MB_ICONERROR, renamed.c_str());
    return;
  }
  const std::string oldTitle = ItemOf(document)->name;
  lstrcpynA(ItemOf(document)->href, renamed.c_str(), sizeof(CatalogueItemData::href));
  lstrcpynA(ItemOf(document)->name, name.c_str(), sizeof(CatalogueItemData::name));
  if (!SaveCatalogueProject(dialog, document->parent)) {
    // The project file still names the document as it was (the save said
    // why): so do the document and its file again.
    lstrcpynA(ItemOf(document)->href, path.c_str(), sizeof(CatalogueItemData::href));
    lstrcpynA(ItemOf(document)->name, oldTitle.c_str(), sizeof(CatalogueItemData::name));
    if (!tsl::MoveFileTo(renamed.c_str(), path.c_str(), 0))
      ShowAuthorMessage(dialog, IDS_AUTHOR_RENAME_FAILED, IDS_AUTHOR_TITLE, MB_OK | MB_ICONERROR, path.c_str());
    return;
  }
  EndDialog(dialog, IDOK);
}

INT_PTR CALLBACK RenameProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* rename = reinterpret_cast<Rename*>(GetWindowLongPtrA(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG: {
      SetWindowLongPtrA(dialog, DWLP_USER, lParam);
      rename = reinterpret_cast<Rename*>(lParam);
      CenterWindow(dialog);
      HWND edit = GetDlgItem(dialog, IDC_AUTHOR_RENAME_EDIT);
      SendMessageA(edit, EM_LIMITTEXT, 256, 0);
      tsl::SetWindowTextUtf8(edit, BaseNameOf(DocumentPathOf(rename->document)).c_str());
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK && rename) Apply(dialog, *rename);
      if (LOWORD(wParam) == IDCANCEL) EndDialog(dialog, IDCANCEL);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

int RenameDocumentDialog(HWND owner, AuthorState& state, RecordNode* document) {
  if (!document) return 0;
  Rename rename{&state, document};
  return RunModalDialog(Instance(), MAKEINTRESOURCEA(IDD_AUTHOR_RENAME), owner, RenameProc,
                        reinterpret_cast<LPARAM>(&rename)) == IDOK;
}

}  // namespace author
