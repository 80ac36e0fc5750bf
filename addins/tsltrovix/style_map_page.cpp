/*
 * Shows the style map as a tree and lets the author add, delete and reorder styles in it. The
 * record lists in the shared wizard state are the data and the tree is a view of them: an edit
 * changes the linked list first, sets the modified flag, then refills the tree from the list.
 * StyleMapPageProc routes commands and tree messages to the helpers. Adding a style runs a modal
 * chooser that hands its result back through a StyleChoice on the caller's stack. The page's
 * initialisation must come first, since it makes sure the map exists before the tree is filled.
 */
#include "addins/tsltrovix/style_map_page.h"

#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/text/text_encoding.h"
#include "common/dialogs/list_text.h"
#include "addins/tsltrovix/small_dialogs.h"
#include "addins/tsltrovix/style_map.h"
#include "addins/tsltrovix/tree_handler.h"
#include "addins/tsltrovix/trovix_resource.h"
#include "addins/tsltrovix/trovix_state.h"
#include "addins/tsltrovix/wizard_frame.h"
#include "common/dialogs/dialog_boxes.h"
#include "common/resource_ids.h"
#include "common/text/text_format.h"
#include "common/win/handles.h"
#include "winlib/catalogue/catalogue_file.h"
#include "winlib/record_tree.h"

namespace trovix {

namespace {

// Shared by SelectDocumentStyle and its dialog procedure. The candidates are borrowed and must
// outlive the dialog; chosen is an index into them, or -1 for none; button keeps the OK button's
// initial pixel size for later layouts.
struct StyleChoice {
  const std::vector<std::string>* candidates;
  int chosen;
  SIZE button;
};

// Answers the address of the link to the first level item, not the item itself, so that list
// operations can replace the head. Null when there are no settings or the styles list is empty.
RecordNode** MapHead() {
  RecordNode* layout = State().settings ? State().settings->lists[CATALOGUE_STYLES] : nullptr;
  return layout ? &layout->child : nullptr;
}

HWND Tree(HWND frame) { return GetDlgItem(frame, IDC_TROVIX_STYLETREE); }

// Spaces the two buttons with equal gaps and gives the list the rest. With a client width of 300
// and buttons 75 wide, x is (300 - 150) / 3 = 50: OK covers 50 to 125, Cancel 175 to 250. The list
// ends 10 pixels above the buttons.
void LayOutChoice(HWND dialog, const StyleChoice* choice) {
  RECT client;
  GetClientRect(dialog, &client);
  const int width = choice->button.cx, height = choice->button.cy;
  const int x = (client.right - 2 * width) / 3;
  const int top = client.bottom - 5 - height;
  MoveWindow(GetDlgItem(dialog, IDOK), x, top, width, height, TRUE);
  MoveWindow(GetDlgItem(dialog, IDCANCEL), client.right - x - width, top, width, height, TRUE);
  MoveWindow(GetDlgItem(dialog, IDC_TROVIX_STYLELIST), 5, 5, client.right - 10, top - 10 - 5, TRUE);
}

INT_PTR CALLBACK SelectStyleDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // Null until WM_INITDIALOG stores the pointer. Size messages can arrive before that, hence their
  // checks.
  auto* choice = reinterpret_cast<StyleChoice*>(GetWindowLongPtrA(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG: {
      choice = reinterpret_cast<StyleChoice*>(lParam);
      SetWindowLongPtrA(dialog, DWLP_USER, lParam);
      RECT button;
      GetWindowRect(GetDlgItem(dialog, IDOK), &button);
      choice->button = {button.right - button.left, button.bottom - button.top};
      POINT cursor;
      GetCursorPos(&cursor);
      PlaceWindowAt(dialog, {cursor.x - 5, cursor.y - 5});
      HWND list = GetDlgItem(dialog, IDC_TROVIX_STYLELIST);
      const tsl::WindowDc dc(list);
      // Text is measured in the font selected into the device context, so one must be selected
      // before the loop for the widths to mean anything.
      const tsl::SelectedObject font(
          dc.get(), State().look.smallFont ? State().look.smallFont.get() : GetStockObject(DEFAULT_GUI_FONT));
      int widest = 0;
      for (size_t i = 0; i < choice->candidates->size(); ++i) {
        const std::string& name = (*choice->candidates)[i];
        const LRESULT at = tsl::AddListText(list, name.c_str());
        // The row a name lands in need not be its candidate index, for instance in a sorted list,
        // so the index travels with the row.
        SendMessageA(list, LB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(i));
        SIZE size = {};
        const std::wstring shown = tsl::Utf8ToWide(name);
        GetTextExtentPoint32W(dc.get(), shown.c_str(), static_cast<int>(shown.size()), &size);
        widest = std::max(widest, static_cast<int>(size.cx));
      }
      RECT listRect, rect;
      GetWindowRect(list, &listRect);
      GetWindowRect(dialog, &rect);
      // The dialog is widened here but never narrowed: a widest name of 300 pixels in a list under
      // 310 makes it 330 wide. The height stays.
      if (listRect.right - listRect.left < widest + 10) {
        SetWindowPos(dialog, nullptr, 0, 0, widest + 30, rect.bottom - rect.top, SWP_NOMOVE | SWP_NOZORDER);
      }
      SendMessageA(list, LB_SETCURSEL, 0, 0);
      // Needed even without the widening above, as then no size message has to come to place the
      // controls.
      LayOutChoice(dialog, choice);
      return TRUE;
    }
    case WM_SIZE:
      if (choice) LayOutChoice(dialog, choice);
      return TRUE;
    case WM_GETMINMAXINFO:
      if (choice) {
        auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
        info->ptMinTrackSize = {2 * choice->button.cx + 15, 5 * choice->button.cy + 15};
      }
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: {
          const LRESULT at = SendDlgItemMessageA(dialog, IDC_TROVIX_STYLELIST, LB_GETCURSEL, 0, 0);
          // OK without a selection yields -1, which SelectDocumentStyle treats like a cancel.
          choice->chosen = at == LB_ERR ? -1
                                        : static_cast<int>(SendDlgItemMessageA(dialog, IDC_TROVIX_STYLELIST,
                                                                               LB_GETITEMDATA, at, 0));
          EndDialog(dialog, IDOK);
          return TRUE;
        }
        case IDCANCEL:
          EndDialog(dialog, IDCANCEL);
          return TRUE;
        case IDC_TROVIX_STYLELIST:
          // Posted rather than sent, so the list box finishes its own double-click handling before
          // the dialog ends.
          if (HIWORD(wParam) == LBN_DBLCLK) PostMessageA(dialog, WM_COMMAND, IDOK, 0);
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}

// Rebuilds the whole tree from the records, so the selection has to be set again afterwards; a
// null select skips that.
void Refill(HWND frame, RecordNode* select) {
  RecordNode** head = MapHead();
  RefillRecordTree(Tree(frame), head ? *head : nullptr);
  if (select) SelectRecordInTree(Tree(frame), select);
}

void OnInit(HWND frame) {
  TrovixState& state = State();
  SetPageStep(frame, 5001, IDS_STEP_TROVIX_PAGE_STYLES);
  // The map must exist before it is pruned, and pruning comes before the fill so that the tree
  // starts without styles the document does not use.
  EnsureStyleLayout(state.settings, true);
  PruneStyleMap(state.settings, state.scannedStyles);
  HWND tree = Tree(frame);
  PrepareRecordTree(tree);
  Refill(frame, nullptr);
  EnableWindow(GetDlgItem(frame, IDC_TROVIX_NEXT), TRUE);
  SetFocus(tree);
}

void NewStyle(HWND frame) {
  RecordNode* selected = GetSelectedRecord(Tree(frame));
  if (!selected) return;
  // With a style selected, the new one joins the same level; otherwise the selected item is itself
  // the level.
  RecordNode* level = selected->type == REC_CATALOGUE_STYLE ? selected->parent : selected;
  if (!level) return;
  RecordNode* style = SelectDocumentStyle(frame);
  if (!style) return;
  AppendToLinkedList(&level->child, level, style, nullptr);
  level->flags |= RECORD_CONTAINER | RECORD_EXPANDED;
  State().modified = true;
  Refill(frame, style);
}

void DeleteStyle(HWND frame) {
  RecordNode* selected = GetSelectedRecord(Tree(frame));
  if (!selected || (selected->flags & RECORD_FIXED)) {
    MessageBeep(MB_OK);
    return;
  }
  // Picked before the deletion, while the links still hold. In A, B, C, deleting B selects C and
  // deleting C selects B; deleting a level's last style selects the level.
  RecordNode* after = selected->next ? selected->next : selected->prev ? selected->prev
                                                                       : selected->parent;
  RecordNode** list = selected->parent ? &selected->parent->child : MapHead();
  DeleteFromLinkedList(list, selected, selected, 0);
  State().modified = true;
  Refill(frame, after);
}

void ContextMenu(HWND frame, LPARAM point) {
  RecordNode* selected = GetSelectedRecord(Tree(frame));
  if (!selected) return;
  const tsl::MenuHandle menu(LoadMenuA(Instance(), MAKEINTRESOURCEA(IDM_TROVIX)));
  if (!menu) return;
  // The popup belongs to the loaded menu, whose handle must live until tracking ends. Levels get
  // submenu 1, plain styles submenu 2. The choice comes back to the page as WM_COMMAND.
  HMENU popup = GetSubMenu(menu.get(), (selected->flags & RECORD_CONTAINER) || (selected->flags & RECORD_FIXED) ? 1 : 2);
  // The casts to short keep the sign: on a monitor left of the primary one, 0xFFF6 must read as
  // -10, not 65526.
  TrackPopupMenu(popup, TPM_RIGHTBUTTON, static_cast<short>(LOWORD(point)), static_cast<short>(HIWORD(point)), 0, frame,
                 nullptr);
}

}  // namespace

// The record returned is not yet in the map; the caller links it, as NewStyle does. Cancelling is
// silent, while the other ways to get null show a box.
RecordNode* SelectDocumentStyle(HWND page) {
  TrovixState& state = State();
  if (!state.scannedStyles) {
    TrovixBox(page, IDS_TROVIX_NO_STYLES, MB_OK | MB_ICONWARNING);
    return nullptr;
  }
  const std::vector<std::string> candidates = CollectUnmappedStyles(state.settings, state.scannedStyles, false);
  if (candidates.empty()) {
    TrovixBox(page, IDS_TROVIX_ALL_DEFINED, MB_OK | MB_ICONWARNING);
    return nullptr;
  }
  StyleChoice choice = {&candidates, -1, {}};
  if (RunModalDialog(Instance(), MAKEINTRESOURCEA(IDD_TROVIX_SELECTSTYLE), page, SelectStyleDialogProc,
                     reinterpret_cast<LPARAM>(&choice)) != IDOK ||
      choice.chosen < 0) {
    return nullptr;
  }
  const std::string& chosen = candidates[static_cast<size_t>(choice.chosen)];
  // The map finds a style by its whole name: cut, it would name no style
  // of the document, and the map would lose it at its next pruning.
  if (chosen.size() > kCatalogueStyleNameBytes) {
    TrovixBox(page, IDS_TROVIX_STYLE_NAME_TOO_LONG, MB_OK | MB_ICONWARNING, chosen.c_str(),
              std::to_string(kCatalogueStyleNameBytes).c_str());
    return nullptr;
  }
  return NewStyleRecord(chosen.c_str());
}

INT_PTR CALLBACK StyleMapPageProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      OnInit(frame);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          // Enter during a label edit belongs to the edit, so the page moves on only when no edit
          // control is open.
          if (!TreeView_GetEditControl(Tree(frame))) PostNextWhenEnabled(frame);
          return TRUE;
        case IDM_TROVIX_NEW:
          NewStyle(frame);
          return TRUE;
        case IDM_TROVIX_DELETE:
          DeleteStyle(frame);
          return TRUE;
        case IDC_TROVIX_NEXT:
          ShowTrovixPage(frame, IDD_TROVIX_LAYOUT);
          return TRUE;
        default:
          return FALSE;
      }
    case RECM_CONTEXTMENU: {
      // Zero means the menu is wanted at the point in lParam; other values are commands carried
      // out at once.
      const WPARAM command = TrovixTreeCommand(wParam);
      if (command == 0) ContextMenu(frame, lParam);
      else if (command == IDM_TROVIX_DELETE) DeleteStyle(frame);
      else if (command == IDM_TROVIX_UP || command == IDM_TROVIX_DOWN) {
        RecordNode* selected = GetSelectedRecord(Tree(frame));
        RecordNode** list = selected && selected->parent ? &selected->parent->child : MapHead();
        // The move runs inside the condition, so the map is marked modified and refilled only if
        // the move reports success.
        if (selected && !(selected->flags & RECORD_FIXED) &&
            (command == IDM_TROVIX_UP ? MoveTreeEntryUp(list, selected) : MoveTreeEntryDown(list, selected))) {
          State().modified = true;
          Refill(frame, selected);
        }
      }
      return TRUE;
    }
    default: {
      RecordNode** head = MapHead();
      LRESULT result = 0;
      // The handler receives the head's address, as its work on the list may change which item
      // comes first.
      if (head && TrovixTreeHandler(frame, message, wParam, lParam, Tree(frame), head, &result)) {
        if (message == WM_COMMAND || message == RECORDTREEM_QUERYDROP) {
          if (message == RECORDTREEM_QUERYDROP && lParam == 0) State().modified = true;
        }
        return result;
      }
      if (message == RECORDTREEM_QUERYDROP && lParam == 0) State().modified = true;
      return FALSE;
    }
  }
}

}  // namespace trovix
