// The contents page: the project's contents tree, where documents are
// added, ordered, nested and opened in the properties dialog.
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include "common/dialogs/dialog_boxes.h"
#include "common/resource_ids.h"
#include "common/win/handles.h"
#include "winlib/project_folder.h"
#include "winlib/record_tree.h"
#include "apps/tessapress/tessapress.h"
#include "apps/tessapress/tessapress_ids.h"
#include "common/files/folder_entries.h"
#include "common/files/utf8_files.h"
#include "common/text/system_error_text.h"
#include "common/dialogs/file_dialogs.h"
#include "common/text/text_compare.h"

namespace press {

namespace {

// Cut, Copy and Paste start disabled, as nothing is selected yet; from then on Refresh sets the
// entry buttons. The file commands among these go to the main window, the entry commands stay on
// the page.
const ButtonTemplate kContentsToolbar[] = {
    {1, IDM_FILE_NEW, TBSTATE_ENABLED, 0, {}, 0, 0},
    {2, IDM_FILE_OPEN, TBSTATE_ENABLED, 0, {}, 0, 0},
    {3, IDM_FILE_SAVE, TBSTATE_ENABLED, 0, {}, 0, 0},
    {0, 0, 0, 0, {}, 0, 0},
    {13, IDM_EDIT_GLOBAL, TBSTATE_ENABLED, 0, {}, 0, 0},
    {0, 0, 0, 0, {}, 0, 0},
    {22, IDM_ENTRY_NEW, TBSTATE_ENABLED, 0, {}, 0, 0},
    {11, IDM_ENTRY_DELETE, TBSTATE_ENABLED, 0, {}, 0, 0},
    {12, IDM_ENTRY_PROPERTIES, TBSTATE_ENABLED, 0, {}, 0, 0},
    {0, 0, 0, 0, {}, 0, 0},
    {28, IDM_ENTRY_CUT, 0, 0, {}, 0, 0},
    {29, IDM_ENTRY_COPY, 0, 0, {}, 0, 0},
    {30, IDM_ENTRY_PASTE, 0, 0, {}, 0, 0},
    {0, 0, 0, 0, {}, 0, 0},
    {14, IDM_ENTRY_PROMOTE, TBSTATE_ENABLED, 0, {}, 0, 0},
    {15, IDM_ENTRY_DEMOTE, TBSTATE_ENABLED, 0, {}, 0, 0},
    {16, IDM_ENTRY_UP, TBSTATE_ENABLED, 0, {}, 0, 0},
    {17, IDM_ENTRY_DOWN, TBSTATE_ENABLED, 0, {}, 0, 0},
    {-1, 0, 0, 0, {}, 0, 0},
};

// The next window of the clipboard viewer chain, kept as a window property.
const char kNextViewer[] = "TessapressNextViewer";

HWND Page() { return State().pages[0]; }
HWND Tree() { return GetDlgItem(Page(), IDC_PRESS_TREE); }
// The address of the list head, for the calls that may have to change the head itself; Root reads
// the head anew each time, so it is right after such a call.
RecordNode** Contents() { return &Table().TocLayoutList; }
RecordNode* Root() { return Table().TocLayoutList; }

// True for an entry that an input proc was found for: AddTocFileEntry stores its module number,
// while AddUrlToToc sets none. A null record gives false, which lets callers pass prev unchecked.
bool IsTocItemWithInput(const RecordNode* record) {
  return record && record->type == REC_TOC_ITEM && RecordData<TocItemData>(record)->module != 0;
}

// Sets the entry buttons from the selected record and the clipboard. RunCommand refuses a command
// whose button is disabled, so these conditions hold for the menus too.
void Refresh() {
  HWND page = Page();
  RecordNode* record = GetSelectedRecord(Tree());
  const uint32_t flags = record ? record->flags : 0;
  EnableToolbarButton(page, IDM_ENTRY_NEW, record && (flags & RECORD_HASMENU));
  EnableToolbarButton(page, IDM_ENTRY_DELETE, record && !(flags & RECORD_FIXED));
  EnableToolbarButton(page, IDM_ENTRY_PROPERTIES, record && record->type != REC_TABLE_OF_CONTENTS);
  // An entry right below a fixed record is already as far out as it may go.
  EnableToolbarButton(page, IDM_ENTRY_PROMOTE, record && record->parent && !(record->parent->flags & RECORD_FIXED));
  // Demoting depends on the entry just before this one on the same level, which must have an input
  // module.
  EnableToolbarButton(page, IDM_ENTRY_DEMOTE, record && IsTocItemWithInput(record->prev));
  const Neighbours around = record ? FindNeighbours(Root(), record) : Neighbours{};
  // The neighbour above must have a parent itself: the first entry has the root above it and
  // cannot move past it.
  EnableToolbarButton(page, IDM_ENTRY_UP, record && around.previous && around.previous->parent);
  EnableToolbarButton(page, IDM_ENTRY_DOWN, record && around.next && record->parent);
  EnableToolbarButton(page, IDM_ENTRY_CUT, record && !(flags & RECORD_FIXED));
  EnableToolbarButton(page, IDM_ENTRY_COPY, record != nullptr);
  EnableToolbarButton(page, IDM_ENTRY_PASTE, ClipboardFitsRecord(page, record));
}

// Looks depth first through a level and what lies below each record, whatever its type, but
// compares only contents entries. Case is ignored, as in Windows paths, so C:\Docs\A.htm finds
// c:\docs\a.htm. An empty level gives null, which ends the recursion.
RecordNode* FindEntryByPath(RecordNode* first, const char* path) {
  for (RecordNode* record = first; record; record = record->next) {
    if (record->type == REC_TOC_ITEM && EqualNoCase(RecordData<TocItemData>(record)->src, path)) return record;
    if (RecordNode* found = FindEntryByPath(record->child, path)) return found;
  }
  return nullptr;
}

// The text of the "title" entry a scan of the source listed (a class
// record tagged "title"), or null when it found none or an empty one.
const char* ScannedTitle(const RecordNode* scanned) {
  for (const RecordNode* record = scanned; record; record = record->next) {
    if (record->type != REC_CLASS) continue;
    const auto* data = RecordData<ClassData>(record);
    if (EqualNoCase(data->tag, "title") && data->className[0]) return data->className;
  }
  return nullptr;
}

// The extension with its dot, taken from the file name so that a dot in a folder name does not
// count: C:\v1.2\readme gives an empty string, page.tar.gz gives .gz.
std::string ExtensionOf(const std::string& path) {
  const std::string name = FileNameOf(path);
  const size_t dot = name.find_last_of('.');
  return dot == std::string::npos ? std::string() : name.substr(dot);
}

// The first input proc (in module order) that reads this extension.
ModuleEntry* FindInputProc(const std::string& extension) {
  for (ModuleEntry* entry = Table().ModuleList; entry; entry = entry->next) {
    if (entry->kind == PROC_KIND_INPUT &&
        entry->proc(0, EXTM_ACCEPTSITEM, 0, reinterpret_cast<LPARAM>(extension.c_str())))
      return entry;
  }
  return nullptr;
}

// Asks for files and adds them one after the other behind the selected entry. The dialog's filter
// is gathered from the input procs, so a new input module shows up in it without a change here.
void AddFilesToToc(HWND page) {
  SetWizardStep(IDS_STEP_TESSAPRESS_ADD_FILES);
  std::string filter;
  for (ModuleEntry* entry = Table().ModuleList; entry; entry = entry->next) {
    if (entry->kind != PROC_KIND_INPUT) continue;
    char part[512] = "";
    entry->proc(0, EXTM_GETFILTER, sizeof(part), reinterpret_cast<LPARAM>(part));
    part[sizeof(part) - 1] = 0;
    // The parts are joined without a separator, so each must end with its own bar, as the All
    // Files part does.
    filter += part;
  }
  filter += "All Files|*.*|";
  std::vector<std::string> files =
      AskForFiles({FileDialogKind::OpenMany, page, LoadText(IDS_SELECT_FILE), filter, "", ""});
  RecordNode* target = GetSelectedRecord(Tree());
  RecordNode* last = nullptr;
  for (const std::string& file : files) {
    if (RecordNode* entry = AddTocFileEntry(page, Tree(), target, file.c_str())) {
      // Each added file becomes the target of the next, which keeps the order of the list; with a
      // fixed target, A, B, C would end up as C, B, A. A file that was refused leaves the target
      // where it was.
      target = entry;
      last = entry;
    }
  }
  if (last) SelectRecordInTree(Tree(), last);
  SetWizardStep(IDS_STEP_TESSAPRESS_SELECT_TAB);
}

// Whether a file of the folder (not below it) is of a type an input proc
// reads, into *known. ERROR_SUCCESS when one was found or the folder was
// listed to its end; else the system's reason why the listing stopped
// before one came.
[[nodiscard]] DWORD FolderHasKnownFile(const std::string& folder, bool* known) {
  *known = false;
  // The callback returns false to stop, so the listing ends at the first file that some input proc
  // accepts.
  return tsl::ListFolder((folder + "\\*.*").c_str(), [&](const WIN32_FIND_DATAA& found) {
    // Subfolders are passed over, which also covers the . and .. entries.
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return true;
    *known = FindInputProc(ExtensionOf(found.cFileName)) != nullptr;
    return !*known;
  });
}

// Adds a folder as one entry, provided that a file directly in it is of a readable type. The files
// themselves get no entries from this function.
void AddFolderToToc(HWND page) {
  SetWizardStep(IDS_STEP_TESSAPRESS_ADD_FILES);
  std::vector<std::string> chosen =
      AskForFiles({FileDialogKind::Folder, page, LoadText(IDS_SELECT_FOLDER), "", "", tsl::CurrentFolder()});
  if (!chosen.empty()) {
    const std::string& folder = chosen.front();
    bool known = false;
    const DWORD listing = FolderHasKnownFile(folder, &known);
    // A hit is tested before the listing's result, since one known file is enough whatever became
    // of the rest.
    if (known) {
      AddTocFileEntry(page, Tree(), GetSelectedRecord(Tree()), folder.c_str());
    } else if (listing != ERROR_SUCCESS) {
      // The system stopped listing the folder before a file of a known
      // type came: whether it holds one is not known, not "none".
      ShowBox(page, FormatText(IDS_FOLDER_NOT_LISTED, folder.c_str(), tsl::SystemErrorText(listing).c_str()), "",
              MB_OK | MB_ICONWARNING);
    } else {
      ShowBox(page, FormatText(IDS_NO_KNOWN_FILES, folder.c_str()), "", MB_OK | MB_ICONWARNING);
    }
  }
  SetWizardStep(IDS_STEP_TESSAPRESS_SELECT_TAB);
}

// Puts a new entry in the contents after the target, as the first entry of
// an open section, or last under the root; shows and selects it.
void InsertNewEntry(HWND tree, RecordNode* entry, RecordNode* target) {
  CallbackTable& table = Table();
  // CreateRecord has already put the entry under the root, so a missing target or the root itself
  // needs no move.
  if (target && target->type != REC_TABLE_OF_CONTENTS) {
    // Both flags are needed: a closed section takes the new entry after it, not inside, where it
    // would be out of sight.
    const bool into = (target->flags & RECORD_EXPANDED) && (target->flags & RECORD_CONTAINER);
    table.MoveInLinkedList(&table.TocLayoutList, entry, entry, target, 0, into ? 1 : 0, 1);
  }
  // The tree items are rebuilt from the records, so the entry can be selected only after this.
  RefillRecordTree(tree, Root());
  SetModified();
  SelectRecordInTree(tree, entry);
  SetFocus(tree);
}

// Adds an entry with a placeholder title and a URL record below it that holds the address. Returns
// null if the entry cannot be created; the contents are then unchanged.
RecordNode* AddUrlToToc(HWND tree, RecordNode* target) {
  RecordNode* entry = CreateRecord(REC_TOC_ITEM, 0, Root());
  if (!entry) return nullptr;
  entry->image = 14;
  // RECORD_HASMENU is what Refresh looks at to enable the New button for this entry.
  entry->flags = RECORD_HASMENU | RECORD_ACCEPTSDROP | RECORD_MOVABLE;
  entry->order = 2;
  lstrcpynA(RecordData<TocItemData>(entry)->title, LoadText(IDS_URL_TITLE).c_str(),
            sizeof(TocItemData::title));
  if (RecordNode* url = CreateRecord(REC_URL, 0, entry))
    lstrcpynA(RecordData<UrlData>(url)->url, LoadText(IDS_URL_ADDRESS).c_str(), sizeof(UrlData::url));
  InsertNewEntry(tree, entry, target ? target : Root());
  return entry;
}

// Moves the entry out of its section. The check repeats the one in Refresh, as the button may not
// yet reflect the last change; a refusal is a beep and leaves the project unmodified.
void Promote(RecordNode* entry) {
  RecordNode* parent = entry ? entry->parent : nullptr;
  if (!parent || (parent->flags & RECORD_FIXED)) {
    MessageBeep(MB_OK);
    return;
  }
  PromoteRecord(Contents(), entry);
  RefillRecordTree(Tree(), Root());
  SelectRecordInTree(Tree(), entry);
  SetModified();
}

// Moves the entry one level in, under the same condition as its button. As in Promote, the tree is
// refilled before the entry is selected, because the old tree items are gone by then.
void Demote(RecordNode* entry) {
  if (!entry || !IsTocItemWithInput(entry->prev)) {
    MessageBeep(MB_OK);
    return;
  }
  DemoteRecord(Contents(), entry);
  RefillRecordTree(Tree(), Root());
  SelectRecordInTree(Tree(), entry);
  SetModified();
}

// The root's menu or an entry's, trimmed for the record and the clipboard.
HMENU LoadEntryMenu(HWND page, RecordNode* record) {
  // With nothing selected the page acts as if the root were, so that documents can still be added.
  const bool root = !record || record->type == REC_TABLE_OF_CONTENTS;
  return LoadRecordMenu(root ? POPUP_DOCUMENTS : POPUP_DOCUMENT, record, ClipboardFitsRecord(page, record));
}

void ShowContextMenu(HWND page, RecordNode* record, POINT at) {
  // The handle destroys the menu at the end of the statement. The chosen item comes back to the
  // page as WM_COMMAND, which posts it on to RunCommand.
  if (const tsl::MenuHandle menu{LoadEntryMenu(page, record)})
    TrackPopupMenu(menu.get(), TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, 0, page, nullptr);
}

// RECM_CONTEXTMENU without a command asks for the menu at the point.
constexpr int kMenuAtPoint = 0;

// Runs an entry command on the selected record, wherever it came from: toolbar, context menu or
// Edit menu. The point is used just for showing the menu.
void RunCommand(HWND page, int command, POINT at) {
  HWND toolbar = GetDlgItem(page, IDC_PRESS_TOOLBAR);
  // A command without a button, such as adding a file, gives index -1 and goes through; one with a
  // disabled button ends here. The zero of kMenuAtPoint is let through first, because the
  // separators of the toolbar carry the id 0 as well.
  if (command && SendMessageA(toolbar, TB_COMMANDTOINDEX, command, 0) >= 0 &&
      !SendMessageA(toolbar, TB_ISBUTTONENABLED, command, 0))
    return;
  RecordNode* record = GetSelectedRecord(Tree());
  const bool root = !record || record->type == REC_TABLE_OF_CONTENTS;
  switch (command) {
    case kMenuAtPoint:
    case IDM_ENTRY_NEW:
      ShowContextMenu(page, record, at);
      break;
    case IDM_ENTRY_FILE:
      AddFilesToToc(page);
      break;
    case IDM_ENTRY_FOLDER:
      AddFolderToToc(page);
      break;
    case IDM_ENTRY_URL:
      AddUrlToToc(Tree(), record);
      break;
    case IDM_ENTRY_DELETE:
      if (!root) DeleteTocEntry(page, Tree(), Contents(), record, false);
      break;
    // The first copy has to succeed before the question is asked. DeleteTocEntry then copies
    // again, because its answer decides whether the entries below go along.
    case IDM_ENTRY_CUT:
      if (!root && !(record->flags & RECORD_FIXED) && CopyRecordsToClipboard(page, record, false))
        DeleteTocEntry(page, Tree(), Contents(), record, true);
      break;
    case IDM_ENTRY_COPY:
      (void)CopyRecordsToClipboard(page, record, false);  // a failure is said in its box
      break;
    case IDM_ENTRY_PASTE:
      PasteRecords(Tree(), Contents(), record ? record : Root());
      break;
    case IDM_ENTRY_PROMOTE:
      if (!root) Promote(record);
      break;
    case IDM_ENTRY_DEMOTE:
      if (!root) Demote(record);
      break;
    case IDM_ENTRY_UP:
    case IDM_ENTRY_DOWN:
      // The tree is refilled and the project marked as modified only if the record really moved.
      if (!root && (command == IDM_ENTRY_UP ? MoveTreeEntryUp(Contents(), record)
                                            : MoveTreeEntryDown(Contents(), record))) {
        RefillRecordTree(Tree(), Root());
        SelectRecordInTree(Tree(), record);
        SetModified();
      }
      break;
    case IDM_ENTRY_PROPERTIES:
      if (!root) ShowRecordProperties(State().main, record);
      break;
    default:
      break;
  }
  // Posted, so that the buttons are set after the current message has been dealt with.
  PostMessageA(page, RECORDTREEM_SELCHANGED, 0, 0);
}

void OnInitDialog(HWND page) {
  CreateToolbarControl(page, IDC_PRESS_TOOLBAR, kContentsToolbar);
  // The controls are fetched through the page handle, since Tree() depends on State().pages[0],
  // which need not be set while the dialog is still being created.
  TreeView_SetImageList(GetDlgItem(page, IDC_PRESS_TREE), State().recordImages.get(), TVSIL_NORMAL);
  SendMessageA(GetDlgItem(page, IDC_PRESS_TREE), WM_SETFONT, reinterpret_cast<WPARAM>(State().sansFont.get()), 0);
  DragAcceptFiles(page, TRUE);
  // Every clipboard change may enable or disable Paste.
  SetPropA(page, kNextViewer, SetClipboardViewer(page));
}

// The page must leave the viewer chain while its window still exists, or the viewers before it
// would go on sending to a dead handle. The property goes last, because the call needs the next
// viewer from it.
void OnDestroy(HWND page) {
  ChangeClipboardChain(page, static_cast<HWND>(GetPropA(page, kNextViewer)));
  RemovePropA(page, kNextViewer);
}

// Adds dropped files and folders at the end of the contents. The target is the root each time, so
// they follow in the order of the drop.
void OnDropFiles(HWND page, HDROP drop) {
  SetForegroundWindow(State().main);
  const UINT count = tsl::DroppedFileCount(drop);
  RecordNode* last = nullptr;
  for (UINT i = 0; i < count; ++i) {
    const std::string path = tsl::DroppedFile(drop, i);
    if (path.empty()) continue;
    if (RecordNode* entry = AddTocFileEntry(page, Tree(), Root(), path.c_str())) last = entry;
  }
  // This frees the drop data, so it must come after the last path has been read.
  DragFinish(drop);
  if (last) SelectRecordInTree(Tree(), last);
}

}  // namespace

// Shows the current list from the start, with the root selected; does nothing while the page has
// no tree.
void RefillContents() {
  HWND tree = Tree();
  if (!tree) return;
  RefillRecordTree(tree, Root());
  SelectRecordInTree(tree, Root());
}

// Adds a file or folder as a contents entry. Returns the new entry, the existing one if the path
// is already there, or null when no input proc reads the type or the record cannot be created.
// Callers use the result as the next target or selection, so an existing entry counts as a
// success.
RecordNode* AddTocFileEntry(HWND owner, HWND tree, RecordNode* target, const char* path) {
  CallbackTable& table = Table();
  if (!target) target = Root();
  // INVALID_FILE_ATTRIBUTES has every bit set, the directory bit too, so without the second test a
  // missing path would pass for a folder.
  const bool folder = (tsl::FileAttributesOf(path) & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
                      tsl::FileAttributesOf(path) != INVALID_FILE_ATTRIBUTES;
  // Folders go through the same question to the input procs as files, under the made-up extension
  // <dir>.
  const std::string extension = folder ? "<dir>" : ExtensionOf(path);
  ModuleEntry* input = FindInputProc(extension);
  if (!input) {
    ShowBox(owner, FormatText(IDS_UNKNOWN_TYPE, extension.c_str()), "", MB_OK | MB_ICONWARNING);
    return nullptr;
  }
  // Found again, the entry is just selected: nothing is inserted and the project is not marked as
  // modified.
  if (RecordNode* existing = FindEntryByPath(Root(), path)) {
    SelectRecordInTree(tree, existing);
    return existing;
  }
  RecordNode* root = Root();
  RecordNode* entry = CreateRecord(REC_TOC_ITEM, 0, root);
  if (!entry) return nullptr;
  entry->image = 10;
  entry->flags = RECORD_HASMENU | RECORD_ACCEPTSDROP | RECORD_MOVABLE;
  entry->order = 2;
  auto* data = RecordData<TocItemData>(entry);
  lstrcpynA(data->src, path, sizeof(data->src));
  data->module = input->moduleNumber;
  data->item = input->procId;
  RecordNode* scratch = nullptr;
  // The scan reads the path from the record, so src is filled in before. The headings it finds
  // stay with the entry and supply the title below; the scratch list is freed right after the
  // call.
  ScanInputRequest scan{data->src, &data->headings, &scratch};
  input->proc(0, EXTM_SCANINPUT, 0, reinterpret_cast<LPARAM>(&scan));
  table.DeleteAllFromLinkedList(&scratch);
  CreateTocItemDefaults(entry);
  // A page's own title (its scanned "title" entry) names it; a folder, or
  // a file without a title, goes by its path or file name.
  const char* scanned = folder ? nullptr : ScannedTitle(data->headings);
  const std::string title = folder ? std::string(path) : scanned ? std::string(scanned)
                                                                 : FileNameOf(path);
  lstrcpynA(data->title, title.c_str(), sizeof(data->title));
  InsertNewEntry(tree, entry, target);
  return entry;
}

// Asks, then deletes the entry with or without what lies below it. Returns 1 if it was deleted and
// 0 if it is fixed, the question was cancelled or the copy failed. The list comes in by its head,
// which the deletion may change.
int DeleteTocEntry(HWND owner, HWND tree, RecordNode** head, RecordNode* entry, bool copyFirst) {
  if (!entry || (entry->flags & RECORD_FIXED)) {
    MessageBeep(MB_OK);
    SetFocus(tree);
    return 0;
  }
  // The question about the entries below is put only if there are some and the record is not
  // marked RECORD_SIBLINGSONLY.
  const bool asksChildren = entry->child && !(entry->flags & RECORD_SIBLINGSONLY);
  const INT_PTR answer = RunModalDialog(
      Instance(), MAKEINTRESOURCEA(asksChildren ? IDD_PRESS_DELETE_CHILDREN : IDD_PRESS_DELETE), owner,
      DoQuestionMsgs, 0);
  // A dialog that could not be opened returns 0 or -1, which counts as a cancel, so nothing is
  // deleted without an answer.
  if (answer == IDCANCEL || answer <= 0) return 0;
  // A cut section whose entries stay behind goes to the clipboard alone.
  // What was cut is only deleted once the clipboard holds it.
  if (copyFirst && !CopyRecordsToClipboard(owner, entry, answer == IDNO)) return 0;
  // The item above is looked up now, as the entry's tree item, kept in user, is gone after the
  // refill. Its record is remembered and not the item, since the refill makes new items.
  HTREEITEM before = TreeView_GetPrevVisible(tree, reinterpret_cast<HTREEITEM>(entry->user));
  RecordNode* reselect = GetTreeItemRecord(tree, before);
  // With no selection left, the tree does not point at the record while it is being deleted.
  TreeView_SelectItem(tree, nullptr);
  // The answer No keeps the entries below and removes just this one.
  Table().DeleteFromLinkedList(head, entry, entry, answer == IDNO ? 1 : 0);
  ClearEmptyContainers(*head);
  RefillRecordTree(tree, *head);
  // Without an item above, the selection falls back to the head of the list.
  SelectRecordInTree(tree, reselect ? reselect : *head);
  SetModified();
  return 1;
}

INT_PTR CALLBACK ContentsPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  // The tree handler works on Tree(), which hangs on State().pages[0]; until that is this page,
  // messages go straight to the switch. What the handler takes does not reach the cases below.
  if (page == State().pages[0] &&
      HandleRecordTreeMsgs(page, message, wParam, lParam, Tree(), Contents(), &result)) {
    if (message == WM_NOTIFY) SetWindowLongPtrA(page, DWLP_MSGRESULT, result);
    // A command or notification may have changed the selection or the records, so the buttons are
    // set again.
    if (message == WM_COMMAND || (message == WM_NOTIFY)) PostMessageA(page, RECORDTREEM_SELCHANGED, 0, 0);
    return TRUE;
  }
  switch (message) {
    case WM_INITDIALOG:
      OnInitDialog(page);
      return TRUE;
    case WM_SIZE:
      SetWindowPos(GetDlgItem(page, IDC_PRESS_TOOLBAR), nullptr, 0, 0, LOWORD(lParam), 25, SWP_NOZORDER);
      SetWindowPos(GetDlgItem(page, IDC_PRESS_TREE), nullptr, 0, 25, LOWORD(lParam), HIWORD(lParam) - 25, SWP_NOZORDER);
      return TRUE;
    case RECORDTREEM_SELCHANGED:
      Refresh();
      return TRUE;
    case PAGEM_ACTIVATE:
      PostMessageA(page, RECORDTREEM_SELCHANGED, 0, 0);
      SetFocus(Tree());
      return TRUE;
    case RECM_CONTEXTMENU:
      // The casts keep the sign: on a monitor left of the main one, x = -200 arrives as the word
      // 65336 and would put the menu far off to the right.
      RunCommand(page, static_cast<int>(wParam), POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
      return TRUE;
    case WM_DROPFILES:
      OnDropFiles(page, reinterpret_cast<HDROP>(wParam));
      return TRUE;
    case WM_DRAWCLIPBOARD:
      PostMessageA(page, RECORDTREEM_SELCHANGED, 0, 0);
      // Each viewer has to pass the message on, or those after it would miss clipboard changes.
      // The last one in the chain has a null next window.
      if (HWND next = static_cast<HWND>(GetPropA(page, kNextViewer))) SendMessageA(next, message, wParam, lParam);
      return TRUE;
    case WM_CHANGECBCHAIN:
      // If the window leaving is the next viewer, its successor in lParam takes its place;
      // otherwise the news goes down the chain to the viewer it concerns.
      if (reinterpret_cast<HWND>(wParam) == GetPropA(page, kNextViewer)) {
        SetPropA(page, kNextViewer, reinterpret_cast<HANDLE>(lParam));
      } else if (HWND next = static_cast<HWND>(GetPropA(page, kNextViewer))) {
        SendMessageA(next, message, wParam, lParam);
      }
      return TRUE;
    case WM_DESTROY:
      OnDestroy(page);
      return FALSE;
    case WM_COMMAND: {
      const int command = LOWORD(wParam);
      // The ranges rely on the order of the ids in the header: an id added between the ends is
      // taken as an entry command, one outside them is not.
      if ((command >= IDM_ENTRY_NEW && command <= IDM_ENTRY_DELETE) ||
          (command >= IDM_ENTRY_PROMOTE && command <= IDM_ENTRY_PROPERTIES) ||
          (command >= IDM_ENTRY_CUT && command <= IDM_ENTRY_PASTE) || command == IDM_ENTRY_URL) {
        POINT at;
        GetCursorPos(&at);
        // Entry commands take the same way as a right click, through RECM_CONTEXTMENU to
        // RunCommand, with the cursor as the place for a menu.
        PostMessageA(page, RECM_CONTEXTMENU, command, MAKELPARAM(at.x, at.y));
        return TRUE;
      }
      // What is left from the toolbar, such as New, Open and Save, belongs to the main window.
      if (reinterpret_cast<HWND>(lParam) == GetDlgItem(page, IDC_PRESS_TOOLBAR)) {
        PostMessageA(State().main, WM_COMMAND, command, 0);
        return TRUE;
      }
      return FALSE;
    }
    case WM_INITMENUPOPUP:
      // The Edit menu starts with the selected entry's commands (the
      // page's own context menus arrive here too and are left alone).
      if (reinterpret_cast<HMENU>(wParam) != GetSubMenu(GetMenu(State().main), 1)) return TRUE;
      if (const tsl::MenuHandle entryMenu{LoadEntryMenu(page, GetSelectedRecord(Tree()))}) {
        const int count = CopyMenuItems(entryMenu.get(), reinterpret_cast<HMENU>(wParam), 0);
        // The copied items take the positions from 0, so their count is the place of the
        // separator: after 5 items it goes in at 5, ahead of the menu's own items.
        InsertMenuW(reinterpret_cast<HMENU>(wParam), count, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
      }
      return TRUE;
    case WM_NOTIFY:
      // Reached for notifications that the tree handler did not take, such as those of the
      // toolbar.
      SetWindowLongPtrA(page, DWLP_MSGRESULT, HandleToolbarNotify(page, reinterpret_cast<NMHDR*>(lParam)));
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace press
