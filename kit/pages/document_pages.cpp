// A new document of the project, made in Word from a template, and moving
// a project file (a document, say) to another folder or name. The new
// document's page refuses what Word could not make: no name, a document
// the project has, a path that cannot be written, a missing template.
#include <windows.h>
#include <prsht.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "common/dialogs/list_text.h"
#include "common/dialogs/window_text.h"
#include "common/dialogs/dialog_boxes.h"
#include "common/dialogs/message_box.h"
#include "common/paths/path_parts.h"
#include "common/settings/settings.h"
#include "common/text/system_error_text.h"
#include "common/text/text_compare.h"
#include "common/text/text_format.h"
#include "kit/pages/kit_folders.h"
#include "kit/records/field_records.h"
#include "kit/pages/kit_pages.h"
#include "kit/kit_resource.h"
#include "kit/pages/tree_pages.h"
#include "kit/project/kit_options.h"
#include "kit/records/command_records.h"
#include "winlib/record_tree.h"
#include "common/files/folder_entries.h"
#include "common/files/utf8_files.h"

namespace kit {

namespace {

constexpr int kNameChars = 256;

// ---- The new document's page ----

// Every entry is listed and the extension checked here: a pattern would
// also match longer extensions under their short names.
bool IsTemplateEntry(const WIN32_FIND_DATAA& entry) {
  const char* dot = strrchr(entry.cFileName, '.');
  return !(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && entry.cFileName[0] != '~' && dot &&
         EqualNoCase(dot, ".dot");
}

void FillTemplates(const KitContext& kit, HWND page) {
  HWND list = GetDlgItem(page, IDC_DOCUMENT_TEMPLATE);
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  // Without a folder held whole nothing is listed (OK then says why); a
  // folder the system stops listing midway offers what was found, and the
  // author is told.
  std::string tooLong;
  const std::string folder = KitTemplatesFolder(kit, &tooLong);
  const DWORD listing = folder.empty() ? ERROR_SUCCESS
                                       : tsl::ListFolder((folder + "\\*").c_str(), [&](const WIN32_FIND_DATAA& entry) {
                                           if (IsTemplateEntry(entry))
                                             tsl::AddListText(list, entry.cFileName);
                                           return true;
                                         });
  ZepProjectData* project = OpenProjectData(kit);
  if (project && project->templatePath[0]) {
    const int found = tsl::FindListText(list, project->templatePath, false);
    if (found != LB_ERR) SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(found), 0);
  }
  if (listing != ERROR_SUCCESS && listing != ERROR_PATH_NOT_FOUND) {
    const std::string named = "\"" + folder + "\" (" + tsl::SystemErrorText(listing) + ")";
    KitMessageBox(SheetOfPage(page), IDS_TEMPLATES_NOT_LISTED, named.c_str(), MB_OK | MB_ICONWARNING);
  }
}

void OnInitNewDocument(const KitContext& kit, HWND page, LPARAM lParam) {
  if (!InitPageRecord(page, lParam)) return;
  SendDlgItemMessageA(page, IDC_DOCUMENT_NAME, EM_LIMITTEXT, kNameChars, 0);
  FillTemplates(kit, page);
}

// The template chosen, as a path; false (with the path it would be) when
// none is chosen, it is gone or its path cannot be held whole, and false
// with no path after saying so when the templates folder cannot be held
// whole.
bool ChosenTemplate(const KitContext& context, HWND page, std::string* path) {
  path->clear();
  std::string tooLong;
  const std::string folder = KitTemplatesFolder(context, &tooLong);
  if (!tooLong.empty()) {
    ShowFolderTooLong(SheetOfPage(page), tooLong);
    return false;
  }
  HWND list = GetDlgItem(page, IDC_DOCUMENT_TEMPLATE);
  const LRESULT chosen = SendMessageA(list, LB_GETCURSEL, 0, 0);
  const std::string entry = chosen != LB_ERR ? tsl::ListItemText(list, static_cast<int>(chosen)) : std::string();
  *path = folder + "\\" + entry;
  return !entry.empty() && path->size() < MAX_PATH && tsl::FileAttributesOf(path->c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The checks in order; the first that fails keeps the sheet open.
void OnNewDocumentOk(KitContext& context, HWND page) {
  HWND sheet = SheetOfPage(page);
  char name[kNameChars + 1];
  GetControlText(page, IDC_DOCUMENT_NAME, name, sizeof(name));
  if (!name[0]) {
    KitMessageBox(sheet, IDS_NEED_DOCUMENT_NAME, nullptr, MB_OK | MB_ICONERROR);
    return;
  }
  char path[MAX_PATH];
  NewDocumentPath(context.projectPath, name, path, sizeof(path));
  char folder[MAX_PATH];
  lstrcpynA(folder, path, sizeof(folder));
  *const_cast<char*>(NameAndExtension(folder)) = 0;
  if (!MakeKitFolder(sheet, folder)) return;
  if (const UINT refused = CheckNewDocumentPath(context.project, path)) {
    KitMessageBox(sheet, refused, refused == IDS_DOCUMENT_IN_PROJECT ? NameAndExtension(path) : path,
                  MB_OK | MB_ICONERROR);
    return;
  }
  std::string templatePath;
  if (!ChosenTemplate(context, page, &templatePath)) {
    if (!templatePath.empty()) KitMessageBox(sheet, IDS_NO_TEMPLATE, templatePath.c_str(), MB_OK | MB_ICONERROR);
    return;
  }
  // Held whole: ChosenTemplate takes no longer path.
  (void)tsl::StoreIfFits(templatePath, context.commandRecords.newDocumentTemplate, sizeof(context.commandRecords.newDocumentTemplate));
  ZepProjectData* project = OpenProjectData(context);
  if (!project) return;
  SetField(project->templatePath, sizeof(project->templatePath), NameAndExtension(templatePath.c_str()));
  context.commandRecords.currentDocument =
      CreateRecord(REC_ZEP_DOCUMENT, reinterpret_cast<WPARAM>(path), reinterpret_cast<LPARAM>(project->documents));
  EndFieldSheet(page, IDOK);
}

// ---- The move dialog ----

void OnInitMove(HWND dialog, RecordNode* file) {
  SetWindowLongPtrA(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(file));
  CenterWindow(dialog);
  const char* path = RecordData<ZepDocumentData>(file)->href;
  char format[64], caption[MAX_PATH + 64];
  LoadKitString(IDS_MOVE_TO, format, sizeof(format));
  snprintf(caption, sizeof(caption), format, NameAndExtension(path));
  tsl::SetWindowTextUtf8(dialog, caption);
  SendDlgItemMessageA(dialog, IDC_MOVE_PATH, EM_LIMITTEXT, MAX_PATH, 0);
  tsl::SetItemTextUtf8(dialog, IDC_MOVE_PATH, path);
  SendDlgItemMessageA(dialog, IDC_MOVE_PATH, EM_SETSEL, 0, -1);
}

// A folder takes the file's name; a name without extension keeps the
// file's extension.
void CompleteTarget(const char* old, char* target, int size) {
  const DWORD attributes = tsl::FileAttributesOf(target);
  const int length = lstrlenA(target);
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    if (length > 0 && target[length - 1] != '\\' && target[length - 1] != '/') lstrcatA(target, "\\");
    if (lstrlenA(target) + lstrlenA(NameAndExtension(old)) < size) lstrcatA(target, NameAndExtension(old));
    return;
  }
  if (!strchr(NameAndExtension(target), '.')) {
    const char* extension = strrchr(NameAndExtension(old), '.');
    if (extension && lstrlenA(target) + lstrlenA(extension) < size) lstrcatA(target, extension);
  }
}

void OnMoveOk(HWND dialog) {
  auto* file = reinterpret_cast<RecordNode*>(GetWindowLongPtrA(dialog, DWLP_USER));
  char* path = RecordData<ZepDocumentData>(file)->href;
  char target[MAX_PATH + 1] = "";
  tsl::ItemTextInto(dialog, IDC_MOVE_PATH, target, MAX_PATH);
  CompleteTarget(path, target, sizeof(target) - 1);
  if (strcmp(target, path) == 0) {
    EndDialog(dialog, IDCANCEL);
    return;
  }
  if (!tsl::MoveFileTo(path, target) &&
      KitMessageBox(dialog, IDS_CANT_MOVE, target, MB_YESNO | MB_ICONQUESTION) != IDYES) {
    return;
  }
  SetField(path, sizeof(ZepDocumentData::href), target);
  EndDialog(dialog, IDOK);
}

INT_PTR CALLBACK DoMoveFileMsgs(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      OnInitMove(dialog, reinterpret_cast<RecordNode*>(lParam));
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) OnMoveOk(dialog);
      if (LOWORD(wParam) == IDCANCEL) EndDialog(dialog, IDCANCEL);
      return TRUE;
  }
  return FALSE;
}

RecordNode* TemporaryDocument(const char* path) {
  return CreateRecord(REC_ZEP_DOCUMENT, reinterpret_cast<WPARAM>(path), 0);
}

void FreeTemporary(RecordNode* record) {
  RecordNode* head = record;
  if (head) g_table.DeleteAllFromLinkedList(&head);
}

}  // namespace

INT_PTR NewDocumentPage(KitContext& kit, HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      OnInitNewDocument(kit, page, lParam);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) OnNewDocumentOk(kit, page);
      return FALSE;
  }
  return FALSE;
}

RecordNode* AddNewDocument(KitContext& kit, HWND page, HWND tree) {
  (void)page;
  if (kit.untitled) {
    KitMessageBox(page, IDS_UNTITLED_PROJECT_DOCUMENTS, nullptr, MB_OK | MB_ICONERROR);
    return nullptr;
  }
  RecordNode* draft = TemporaryDocument("");
  if (!draft) return nullptr;
  char format[64], what[64], title[160];
  LoadKitString(IDS_PROPERTIES_FOR, format, sizeof(format));
  LoadKitString(IDS_THE_NEW_DOCUMENT, what, sizeof(what));
  snprintf(title, sizeof(title), format, what);
  RecordNode* made = nullptr;
  kit.commandRecords.currentDocument = nullptr;
  if (g_table.ShowGenericProperties && g_table.ShowGenericProperties(draft, title) == IDOK) {
    made = kit.commandRecords.currentDocument;
  }
  FreeTemporary(draft);
  if (!made) return nullptr;
  HWND shown = tree ? tree : KitProjectTree(kit);
  if (shown) {
    RefillRecordTree(shown, kit.project);
    SelectRecordInTree(shown, made);
  }
  if (g_table.SetDirtyFlag) g_table.SetDirtyFlag();
  kit.commandRecords.currentField = nullptr;
  // Word makes the document from the template.
  AskWord(kit, 300, 1, RecordData<ZepDocumentData>(made)->href);
  return made;
}

void MoveDocumentFile(const KitContext& kit, HWND page, HWND tree, RecordNode* record) {
  if (!record) return;
  // Every file record keeps its path first.
  char* path = RecordData<ZepDocumentData>(record)->href;
  RecordNode* moving = TemporaryDocument(path);
  if (!moving) return;
  if (RunModalDialog(g_instance, MAKEINTRESOURCEA(IDD_KIT_MOVE_FILE), page, DoMoveFileMsgs,
                     reinterpret_cast<LPARAM>(moving)) == IDOK) {
    SetField(path, MAX_PATH, RecordData<ZepDocumentData>(moving)->href);
    if (record->parent) SortChildrenByLabel(record->parent);
    HWND shown = tree ? tree : KitProjectTree(kit);
    if (shown) RefillRecordTree(shown, kit.project);
    if (g_table.SetDirtyFlag) g_table.SetDirtyFlag();
  }
  FreeTemporary(moving);
}

}  // namespace kit
