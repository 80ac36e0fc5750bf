// Page 204: the catalogue's gallery content, the content the authoring
// add-in offers authors to insert into their documents, in fixed sections
// and the administrator's own. Developer builds the tree from RTF files,
// pictures and Word's clipboard; Editor checks the content authors get.
#include <windows.h>
#include <commctrl.h>
#include <windowsx.h>

#include "common/text/text_compare.h"
#include "apps/designer/designer.h"
#include "apps/designer/designer_ids.h"
#include "common/controls/bitmap_view.h"
#include "common/controls/wizard_diagrams.h"
#include "common/dialogs/dialog_boxes.h"
#include "common/records/record_move.h"
#include "common/resource_ids.h"
#include "common/settings/settings.h"
#include "common/win/handles.h"
#include "winlib/catalogue/catalogue_file.h"
#include "winlib/record_tree.h"

namespace designer {

namespace {

// Runs the gallery page around two pieces of shared state: the record list behind Content() and
// the floating preview in g_preview. Showing the page calls Start, which fills the tree from the
// list, and hiding it closes the preview. Commands act on the selected record: they open a dialog
// through EditGalleryItem, change the list, then call Fill, because the tree is a picture of the
// list and must be rebuilt after a change. While State().editing is set, the commands that add,
// delete or edit records are ignored. Messages the page does not finish itself go on to
// HandleRecordTreeMsgs.
HWND g_preview = nullptr;  // the floating preview window, while open

HWND Tree(HWND window) { return GetDlgItem(window, IDC_GALLERY_TREE); }
// A reference to the list's head, not a copy, so that adding or deleting the first record can
// change the head itself.
RecordNode*& Content() { return State().tree->lists[CATALOGUE_CONTENT]; }
CatalogueItemData* Item(RecordNode* record) { return RecordData<CatalogueItemData>(record); }
bool IsFixedSection(const RecordNode* record) { return record && (record->flags & RECORD_FIXED); }
// With IsFixedSection this sorts records three ways: fixed, the user's own container, or, when
// both are false, a plain item. Both are also false for null, so test for that first.
bool IsUserSection(const RecordNode* record) {
  return record && !IsFixedSection(record) && (record->flags & RECORD_CONTAINER);
}

// ---- The preview window ----

void ShowPreviewOf(RecordNode* record) {
  // Callers need not know whether the preview is open.
  if (!g_preview) return;
  SendDlgItemMessageA(g_preview, IDC_PREVIEW_PICTURE, BITMAPM_SETIMAGE, 0, reinterpret_cast<LPARAM>(record ? Item(record)->image : ""));
}

void FitPicture(HWND preview) {
  RECT client;
  GetClientRect(preview, &client);
  // A client rectangle starts at (0, 0), so right and bottom are its width and height.
  MoveWindow(GetDlgItem(preview, IDC_PREVIEW_PICTURE), 0, 0, client.right, client.bottom, TRUE);
}

INT_PTR CALLBACK PreviewProc(HWND preview, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      // Not stored, or stored for another screen: the preview stays where it opened.
      (void)RestoreWindowPlacement(preview, "Preview");
      // Called here as well as on WM_SIZE, for the case where no stored placement changes the
      // window's size.
      FitPicture(preview);
      return TRUE;
    case WM_SIZE:
      FitPicture(preview);
      return TRUE;
    case WM_COMMAND:
      // The preview is modeless, so it is closed with DestroyWindow; EndDialog is for modal
      // dialogs.
      if (LOWORD(wParam) == IDCANCEL) DestroyWindow(preview);
      return TRUE;
    case WM_CLOSE:
      DestroyWindow(preview);
      return TRUE;
    case WM_DESTROY:
      // A place not stored only opens the preview at its default place.
      (void)SaveWindowPlacement(preview, "Preview", 0);
      // Closing the preview by its own button does not pass through ClosePreview, so the handle is
      // cleared here too. Otherwise later calls would use a dead window.
      if (g_preview == preview) g_preview = nullptr;
      return FALSE;
    default:
      return FALSE;
  }
}

void OpenPreview(HWND window) {
  if (g_preview) return;
  g_preview = CreateModelessDialog(State().instance, MAKEINTRESOURCEA(IDD_GALLERY_PREVIEW), window, PreviewProc, 0);
  if (!g_preview) return;
  // Has to wait until g_preview is set, since ShowPreviewOf does nothing without it.
  ShowPreviewOf(GetSelectedRecord(Tree(window)));
  // Shown without activation, so the focus stays in the tree and its keys go on moving the
  // selection.
  ShowWindow(g_preview, SW_SHOWNOACTIVATE);
}

void ClosePreview() {
  // DestroyWindow sends WM_DESTROY before it returns, so PreviewProc has stored the placement by
  // the next line.
  if (g_preview) DestroyWindow(g_preview);
  g_preview = nullptr;
}

// ---- The tree ----

void Fill(HWND window, RecordNode* select) {
  HWND tree = Tree(window);
  RefillRecordTree(tree, Content());
  // After the refill, because a new record has no entry in the tree before it.
  if (select) SelectRecordInTree(tree, select);
}

// Runs each time the page is shown, so every step must bear repeating.
void Start(HWND window) {
  DesignerState& state = State();
  SetPageHelp(1003, 2003);
  HWND tree = Tree(window);
  TreeView_SetImageList(tree, state.records.get(), TVSIL_NORMAL);
  TreeView_SetImageList(tree, state.checks.get(), TVSIL_STATE);
  SetWizardDiagram(window, kWizardDiagramDeveloper, kWizardDiagramEditor);
  SetWizardStep(window, IDS_STEP_DEVELOPER_GALLERY, IDS_STEP_EDITOR_CONTENT);
  ShowPrompt(window, IDC_PROMPT_GALLERY, nullptr);
  ShowPrompt(window, IDC_PROMPT_GALLERY_NEXT, nullptr);
  // Editor checks content and never sees the automatic sections.
  LONG style = GetWindowLongA(tree, GWL_STYLE);
  LONG extended = GetWindowLongA(tree, GWL_EXSTYLE);
  // Each bit is set or cleared outright, so showing the page in the other mode leaves nothing
  // behind from the last one.
  style = state.editing ? (style | WS_GROUP) : (style & ~WS_GROUP);
  extended = state.editing ? (extended | WS_EX_CONTEXTHELP) : (extended & ~WS_EX_CONTEXTHELP);
  SetWindowLongA(tree, GWL_STYLE, style);
  SetWindowLongA(tree, GWL_EXSTYLE, extended);
  MarkLockedRecords(Content(), 0, 0);
  Fill(window, nullptr);
  EnableWindow(GetDlgItem(window, IDC_NEXT), TRUE);
}

// The list holding the record: a section's children or the content list.
RecordNode** ListOf(RecordNode* record) { return record->parent ? &record->parent->child : &Content(); }

// Takes a record that is in no list yet. It goes behind the selected one, at the same level and
// under the same parent, or to the top-level list when nothing is selected.
void PlaceAfter(RecordNode* made, RecordNode* selected) {
  if (selected) MoveRecordsInList(ListOf(selected), made, made, selected, 0, 0, 0);
  else AppendToLinkedList(&Content(), nullptr, made, nullptr);
}

// An empty section has no child list to move within, so its first record is appended with the
// section as parent. Otherwise the section itself is the target, and the 1 sets this call apart
// from the one in PlaceAfter.
void PlaceInto(RecordNode* made, RecordNode* section) {
  if (!section->child) AppendToLinkedList(&section->child, section, made, nullptr);
  else MoveRecordsInList(ListOf(section), made, made, section, 0, 1, 0);
  // Expanded so that the new record is in view once the tree is refilled.
  section->flags |= RECORD_EXPANDED;
}

// The selection decides both the dialog and the kind bits of the new item, so an item added beside
// or inside a record keeps that record's kind. Asking for a subitem of something that is no
// container places the item after it instead.
void NewItem(HWND window, bool inside) {
  RecordNode* selected = GetSelectedRecord(Tree(window));
  if (!selected) return;
  const uint32_t kind = selected->flags & ITEM_GALLERY_KIND_BITS;
  RecordNode* made = EditGalleryItem(window, GalleryDialogFor(selected, false), nullptr, kind);
  if (!made) return;
  if (inside && (selected->flags & RECORD_CONTAINER)) PlaceInto(made, selected);
  else PlaceAfter(made, selected);
  Fill(window, made);
}

// Works without a selection: the section then ends the top-level list. A fixed section takes it in
// as a child, while a user section or an item gets it as the next neighbour.
void NewSection(HWND window) {
  RecordNode* selected = GetSelectedRecord(Tree(window));
  RecordNode* made = EditGalleryItem(window, IDD_GALLERY_SECTION, nullptr, 0);
  if (!made) return;
  if (IsFixedSection(selected)) PlaceInto(made, selected);
  else PlaceAfter(made, selected);
  Fill(window, made);
}

// An item's files lie under GlobalCatalogs when they came with a global
// catalogue: those stay, as does a file another record names.
bool UnderGlobalCatalogs(const char* path, const char* global) {
  return global[0] && StartsWithNoCase(path, global);
}

// A user section is deleted after a yes or no. An item has three answers: Yes also offers its
// files for deletion, No drops just the record, Cancel changes nothing. The least destructive
// button is the default in both questions.
void DeleteSelected(HWND window) {
  RecordNode* selected = GetSelectedRecord(Tree(window));
  if (!selected || IsFixedSection(selected)) return;
  if (IsUserSection(selected)) {
    if (AskUser(window, IDS_REMOVE_SECTION, Item(selected)->name, IDS_PLEASE_CONFIRM,
                MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
      return;
  } else {
    const int answer = AskUser(window, IDS_REMOVE_FILES_TOO, nullptr, IDS_PLEASE_CONFIRM,
                               MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON3);
    if (answer == IDCANCEL) return;
    char global[MAX_PATH] = "";
    if (answer == IDYES && ReadOptionPath(global, sizeof global, "GlobalCatalogs") && global[0]) {
      ShowPreviewOf(nullptr);  // let go of the picture first
      // Must precede DeleteFromLinkedList, as the paths lie in the record. DeleteItemFiles gets
      // the record as the one leaving, so its own mention of a file does not count as another use.
      for (const char* path : {Item(selected)->href, Item(selected)->image})
        if (!UnderGlobalCatalogs(path, global)) DeleteItemFiles(window, selected, {path});
    }
  }
  DeleteFromLinkedList(ListOf(selected), selected, selected, 0);
  MarkModified();
  Fill(window, nullptr);
}

void EditSelected(HWND window) {
  RecordNode* selected = GetSelectedRecord(Tree(window));
  if (!selected || IsFixedSection(selected)) return;
  if (!EditGalleryItem(window, GalleryDialogFor(selected, IsUserSection(selected)), selected, 0)) return;
  Fill(window, selected);
  // The selection has not changed but the picture's path may have, so the preview is told
  // directly.
  ShowPreviewOf(selected);
}

// Developer's menu: a fixed section offers a subitem and (without a kind)
// a section; an item offers a new item and (without a kind) a section; a
// user section all of it.
void ShowContentMenu(HWND window, RecordNode* record, POINT at) {
  if (State().editing || !record) return;
  // Loaded afresh each time, so the entries deleted below are back for the next record.
  const tsl::MenuHandle menus(LoadMenuA(State().instance, MAKEINTRESOURCEA(IDM_DESIGNER_CONTEXT)));
  HMENU menu = GetSubMenu(menus.get(), DESIGNER_MENU_CONTENT);
  const bool kind = (record->flags & ITEM_GALLERY_KIND_BITS) != 0;
  if (IsFixedSection(record)) {
    for (int id : {IDM_CONTENT_NEW, IDM_CONTENT_DELETE, IDM_CONTENT_PROPERTIES}) DeleteMenu(menu, id, MF_BYCOMMAND);
  } else if (!IsUserSection(record)) {
    DeleteMenu(menu, IDM_CONTENT_NEW_SUBITEM, MF_BYCOMMAND);
  }
  if (kind && !IsUserSection(record)) DeleteMenu(menu, IDM_CONTENT_NEW_SECTION, MF_BYCOMMAND);
  // (0, 0) stands for no position given, and the menu then opens at the cursor.
  if (at.x == 0 && at.y == 0) GetCursorPos(&at);
  TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, 0, window, nullptr);
}

bool OnRightClick(HWND window, NMHDR* header) {
  // NM_RCLICK is a negative number while the header's code is unsigned, hence the cast.
  if (header->idFrom != IDC_GALLERY_TREE || header->code != static_cast<UINT>(NM_RCLICK)) return false;
  POINT at;
  // The record is selected first because the menu's commands act on the tree's selection, not on
  // the record the menu was built for.
  if (RecordNode* record = SelectRecordUnderCursor(Tree(window), &at)) ShowContentMenu(window, record, at);
  return true;
}

void OnTreeCommand(HWND window, int code) {
  HWND tree = Tree(window);
  RecordNode* selected = GetSelectedRecord(tree);
  switch (code) {
    case RECORDTREEN_SELCHANGED:
      ShowPreviewOf(selected);
      break;
    case RECORDTREEN_DBLCLK:
      OpenPreview(window);
      break;
    case RECORDTREEN_CHECKCHANGED:
      if (IsUserSection(selected)) {
        // Passes 0 for a checked section and 1 for an unchecked one. The marks are set before the
        // refill so that the rebuilt tree shows them.
        MarkLockedRecords(selected->child, (selected->flags & RECORD_CHECKED) ? 0 : 1, 0);
        RefillRecordTree(tree, Content());
      }
      MarkModified();
      break;
    case RECORDTREEN_DROPPED:
      MarkModified();
      break;
    default:
      break;
  }
}

}  // namespace

INT_PTR CALLBACK GalleryPageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SHOWWINDOW:
      if (wParam) Start(window);
      else ClosePreview();
      return 0;
    case WM_DESTROY:
      ClosePreview();
      return 0;
    case PAGEM_SKIP:
      return IsPromptHidden(IDC_PROMPT_GALLERY);
    case PAGEM_PROMPTFORCONTROL:
      return wParam == IDC_PROMPT_GALLERY || wParam == IDC_PROMPT_GALLERY_NEXT ? wParam : 0;
    case CATM_REFRESHGALLERY:
      Fill(window, nullptr);
      return 0;
    case RECORDTREEM_QUERYDROP: {
      auto* dragged = reinterpret_cast<RecordNode*>(wParam);
      auto* target = reinterpret_cast<RecordNode*>(lParam);
      if (!target) return 0;
      // Editor only checks; and content goes only where its kind does.
      return State().editing || !dragged || ((dragged->flags ^ target->flags) & ITEM_GALLERY_KIND_BITS) != 0;
    }
    case RECM_CONTEXTMENU:
      // wParam 0 asks for the menu of the selected entry; a command comes
      // from the tree's keys (Delete, Shift with an arrow), and the
      // content has none of those.
      if (wParam == 0)
        ShowContentMenu(window, GetSelectedRecord(Tree(window)), POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 1;
    case WM_NOTIFY:
      if (OnRightClick(window, reinterpret_cast<NMHDR*>(lParam))) return 1;
      break;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDC_GALLERY_TREE:
          OnTreeCommand(window, HIWORD(wParam));
          return 1;
        case IDC_GALLERY_PREVIEW:
          if (g_preview) ClosePreview();
          else OpenPreview(window);
          return 1;
        case IDOK:
        case IDC_NEXT:
          NextWizardPage(window);
          return 1;
        case IDM_CONTENT_NEW:
          // Editor gets no context menu, but a command can reach the page by other ways, so each
          // changing command tests the mode itself.
          if (!State().editing) NewItem(window, false);
          return 1;
        case IDM_CONTENT_NEW_SUBITEM:
          if (!State().editing) NewItem(window, true);
          return 1;
        case IDM_CONTENT_NEW_SECTION:
          if (!State().editing) NewSection(window);
          return 1;
        case IDM_CONTENT_DELETE:
          if (!State().editing) DeleteSelected(window);
          return 1;
        case IDM_CONTENT_PROPERTIES:
          if (!State().editing) EditSelected(window);
          return 1;
        default:
          return 0;
      }
    default:
      break;
  }
  LRESULT result = 0;
  // Takes the address of the list's head so that the handler can replace the first record. Its
  // return value says whether the message was handled; the answer to give comes in result.
  if (HandleRecordTreeMsgs(window, message, wParam, lParam, Tree(window), &Content(), &result)) return result;
  return 0;
}

}  // namespace designer
