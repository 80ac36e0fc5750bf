/*
 * Shows the contents in either of two views over the same area: a tree, or a filter edit above a
 * sorted title list, with treeMode_ telling which. OnCreate makes the windows, SwitchMode swaps
 * the views, and OnCommand and OnNotify turn clicks, typing and selections into actions on them.
 * Bits in hold_ mark changes the pane makes itself, so that the messages they cause do not
 * navigate or search again. This works because the windows notify their parent before the call
 * that changed them returns.
 */
#include "common/text/text_encoding.h"
#include "common/dialogs/list_text.h"
#include "control/qrtoc/contents_pane.h"

#include "common/dialogs/dialog_boxes.h"
#include "control/qrtoc/qrtoc_module.h"
#include "control/qrtoc/qrtoc_resource.h"
#include "common/dialogs/window_text.h"

namespace qrtoc {

namespace {

constexpr size_t kLongestText = 4096;
constexpr int kTreeImages = 15;

INT_PTR CALLBACK AboutProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: {
      // Centred on its owner.
      HWND owner = GetWindow(dialog, GW_OWNER);
      RECT outer{};
      RECT own{};
      if (owner && GetWindowRect(owner, &outer) && GetWindowRect(dialog, &own)) {
        const int width = own.right - own.left;
        const int height = own.bottom - own.top;
        // An owner 400 wide at x = 100 and a box 200 wide give 100 + (400 - 200) / 2 = 200 for the
        // left edge.
        SetWindowPos(dialog, nullptr, outer.left + (outer.right - outer.left - width) / 2,
                     outer.top + (outer.bottom - outer.top - height) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
      }
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
      }
      break;
  }
  return FALSE;
}

}  // namespace

ContentsPane::~ContentsPane() = default;

void ContentsPane::OnCreate() {
  openClose_.Create(window_, kOpenCloseButtonId, captions_.buttons[tsl::kOpenCaption], IDB_QRTOC_OPEN,
                    Place(0, 0, 70, 20));
  sortTree_.Create(window_, kSortTreeButtonId, captions_.buttons[tsl::kSortCaption], IDB_QRTOC_SORT,
                   Place(70, 0, 70, 20));
  buttons_ = {&openClose_, &sortTree_};
  RECT client{};
  GetClientRect(window_, &client);
  about_ = AddChild("BUTTON", 0, WS_VISIBLE | BS_PUSHBUTTON | BS_BITMAP, kAboutButtonId,
                    Place(client.right - 20, 0, 20, 20), "i");
  // The button does not own its bitmap, so aboutImage_ keeps it for as long as the button shows
  // it.
  aboutImage_.reset(static_cast<HBITMAP>(
      LoadImageA(ModuleInstance(), MAKEINTRESOURCEA(IDB_QRTOC_ABOUT), IMAGE_BITMAP, 16, 16, LR_LOADMAP3DCOLORS)));
  SendMessageA(about_, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(aboutImage_.get()));
  tree_ = AddChild(WC_TREEVIEWA, WS_EX_CLIENTEDGE,
                   WS_VISIBLE | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS,
                   kTreeId, Place(0, 30, client.right, client.bottom - 30));
  // The pane is a window of an ANSI class: the tree is told to notify in
  // the wide form all the same.
  SendMessageW(tree_, TVM_SETUNICODEFORMAT, TRUE, 0);
  // Neither the edit nor the title list is given WS_VISIBLE here, which fits the start in tree
  // mode.
  filter_ = AddChild("EDIT", WS_EX_CLIENTEDGE, ES_AUTOHSCROLL | WS_TABSTOP, kFilterEditId,
                     Place(0, 30, client.right, 20));
  titles_.Create(window_, kTitleListId, LBS_SORT | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP,
                 Place(0, 60, client.right, client.bottom - 60));
  lists_ = {&titles_};
  // Fonts come after all windows exist, since both window lists are built from their handles.
  ApplyCaptionFont(CaptionWindows());
  for (HWND window : ListWindows()) SetWindowFont(window, captionFont_.Get());

  images_.reset(ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, kTreeImages, 0));
  {
    // The list keeps copies of the pictures.
    const tsl::BitmapHandle strip(static_cast<HBITMAP>(
        LoadImageA(ModuleInstance(), MAKEINTRESOURCEA(IDB_QRTOC_TREE_IMAGES), IMAGE_BITMAP, 0, 0, 0)));
    const tsl::BitmapHandle mask(static_cast<HBITMAP>(
        LoadImageA(ModuleInstance(), MAKEINTRESOURCEA(IDB_QRTOC_TREE_MASK), IMAGE_BITMAP, 0, 0, LR_MONOCHROME)));
    ImageList_Add(images_.get(), strip.get(), mask.get());
  }
  // The tree does not destroy an image list set this way; images_ owns it.
  SendMessageA(tree_, TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(images_.get()));
  treeMode_ = true;
  SetFocus(tree_);
}

// Repeats the layout of OnCreate, so the two have to change together. With a height of 400 the
// tree gets 370 and the title list 340, and both end at the bottom edge.
void ContentsPane::OnSize(int width, int height) {
  MoveWindow(openClose_.Handle(), 0, 0, 70, 20, TRUE);
  MoveWindow(sortTree_.Handle(), 70, 0, 70, 20, TRUE);
  MoveWindow(about_, width - 20, 0, 20, 20, TRUE);
  MoveWindow(tree_, 0, 30, width, height - 30, TRUE);
  MoveWindow(filter_, 0, 30, width, 20, TRUE);
  MoveWindow(titles_.Handle(), 0, 60, width, height - 60, TRUE);
}

std::vector<HWND> ContentsPane::ListWindows() const { return {tree_, titles_.Handle()}; }

std::vector<HWND> ContentsPane::CaptionWindows() const {
  return {openClose_.Handle(), sortTree_.Handle(), about_, filter_};
}

void ContentsPane::ShowButtons(bool openClose, bool sortTree) {
  ShowWindow(openClose_.Handle(), openClose ? SW_SHOW : SW_HIDE);
  ShowWindow(sortTree_.Handle(), sortTree ? SW_SHOW : SW_HIDE);
}

void ContentsPane::SetTreeColours(COLORREF text, COLORREF background) {
  // A colour with a kNoColor bit leaves the present one. The image list takes the background too,
  // so that the masked parts of the pictures match the tree.
  if (!(background & kNoColor)) {
    SendMessageA(tree_, TVM_SETBKCOLOR, 0, static_cast<LPARAM>(background));
    ImageList_SetBkColor(images_.get(), background);
  }
  if (!(text & kNoColor)) SendMessageA(tree_, TVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(text));
}

// TVM_SELECTITEM sends TVN_SELCHANGED before it returns, so OnTreeSelection runs with the hold set
// and passes false to OpenEntry.
void ContentsPane::SelectQuietly(HTREEITEM item) {
  hold_ |= kHoldNavigation;
  SendMessageA(tree_, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
  hold_ &= ~kHoldNavigation;
}

void ContentsPane::OnCommand(int id, int code, HWND) {
  switch (id) {
    case kOpenCloseButtonId:
      if (IsPress(code)) OpenOrClose();
      break;
    case kSortTreeButtonId:
      if (IsPress(code)) SwitchMode();
      break;
    case kAboutButtonId:
      if (IsPress(code)) ShowAbout();
      break;
    case kFilterEditId:
      if (code == EN_CHANGE && !(hold_ & kHoldEdit)) SelectPrefix(titles_.Handle(), WindowText(filter_, kLongestText));
      break;
    case kTitleListId:
      if (code == LBN_SELCHANGE) {
        const LRESULT selected = SendMessageA(titles_.Handle(), LB_GETCURSEL, 0, 0);
        if (selected < 0) break;
        OpenSelected(titles_);
        std::string text = tsl::ListItemText(titles_.Handle(), static_cast<int>(selected));
        text.resize(tsl::Utf8PrefixLength(text, kLongestText));
        // Setting the text raises EN_CHANGE, which without the hold would start a prefix search
        // and could move the selection just made.
        hold_ |= kHoldEdit;
        tsl::SetWindowTextUtf8(filter_, text.c_str());
        hold_ &= ~kHoldEdit;
      }
      break;
  }
}

LRESULT ContentsPane::OnNotify(const NMHDR& header) {
  if (header.hwndFrom != tree_) return 0;
  if (header.code == TVN_SELCHANGEDW) {
    OnTreeSelection(reinterpret_cast<const NMTREEVIEWW&>(header).itemNew.hItem);
  } else if (header.code == TVN_ITEMEXPANDEDW) {
    const auto& change = reinterpret_cast<const NMTREEVIEWW&>(header);
    OnItemExpanded(change.itemNew.hItem, change.action == TVE_EXPAND);
  }
  return 0;
}

void ContentsPane::OnTreeSelection(HTREEITEM item) {
  if (!item) return;
  TVITEMW data{};
  data.mask = TVIF_CHILDREN | TVIF_STATE | TVIF_PARAM;
  data.hItem = item;
  data.stateMask = TVIS_EXPANDED;
  SendMessageW(tree_, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&data));
  const bool hasChildren = TreeView_GetChild(tree_, item) != nullptr;
  if (hasChildren) {
    // The button stays as it is while the tree is hidden, since the title list has nothing to open
    // or close.
    if (IsWindowVisible(tree_)) EnableWindow(openClose_.Handle(), TRUE);
    if (data.state & TVIS_EXPANDED) {
      openClose_.SetFace(captions_.buttons[tsl::kCloseCaption], IDB_QRTOC_CLOSE);
    } else {
      openClose_.SetFace(captions_.buttons[tsl::kOpenCaption], IDB_QRTOC_OPEN);
    }
  } else {
    EnableWindow(openClose_.Handle(), FALSE);
  }
  // The item's data is an index into the entries; one out of range, or a pane without help data,
  // opens nothing.
  if (!help_ || data.lParam < 0 || static_cast<size_t>(data.lParam) >= help_->Entries().size()) return;
  OpenEntry(static_cast<size_t>(data.lParam), !(hold_ & kHoldNavigation));
}

void ContentsPane::OnItemExpanded(HTREEITEM item, bool expanded) {
  TVITEMW data{};
  data.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
  data.hItem = item;
  SendMessageW(tree_, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&data));
  // Pictures come in pairs, closed at n and open at n + 1: expanding an item with picture 2 shows
  // 3, collapsing it brings 2 back.
  data.iImage += expanded ? 1 : -1;
  data.iSelectedImage = data.iImage;
  SendMessageW(tree_, TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&data));
  // The selection is handled again to refresh the button, so navigation is held. The old bits are
  // restored rather than cleared, because a hold may already be in force.
  const unsigned held = hold_;
  hold_ |= kHoldNavigation;
  OnTreeSelection(TreeView_GetSelection(tree_));
  hold_ = held;
}

void ContentsPane::OpenOrClose() {
  HTREEITEM selected = TreeView_GetSelection(tree_);
  if (selected) {
    RECT rect{};
    if (TreeView_GetItemRect(tree_, selected, &rect, TRUE)) {
      // A double click on the label makes the tree toggle the item as if by hand; the
      // TVN_ITEMEXPANDED that follows lets OnItemExpanded set the picture and the button.
      SendMessageA(tree_, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(rect.left, rect.top));
    }
  }
  SetFocus(tree_);
}

void ContentsPane::SwitchMode() {
  ShowWindow(tree_, SW_HIDE);
  ShowWindow(filter_, SW_HIDE);
  ShowWindow(titles_.Handle(), SW_HIDE);
  if (treeMode_) {
    ShowWindow(filter_, SW_SHOW);
    ShowWindow(titles_.Handle(), SW_SHOW);
    // The button names the view it would switch to, not the one on show.
    sortTree_.SetFace(captions_.buttons[tsl::kTreeCaption], IDB_QRTOC_TREE);
    EnableWindow(openClose_.Handle(), FALSE);
    treeMode_ = false;
  } else {
    ShowWindow(tree_, SW_SHOW);
    sortTree_.SetFace(captions_.buttons[tsl::kSortCaption], IDB_QRTOC_SORT);
    HTREEITEM selected = TreeView_GetSelection(tree_);
    // The list view had disabled the button, so its state is worked out again from the selected
    // item's children.
    EnableWindow(openClose_.Handle(), selected && TreeView_GetChild(tree_, selected) ? TRUE : FALSE);
    treeMode_ = true;
  }
  FocusAfterSwitch();
}

void ContentsPane::FocusAfterSwitch() {
  if (treeMode_) {
    SetFocus(tree_);
  } else {
    SetFocus(filter_);
    // Selects the whole text, so that typing replaces it.
    SendMessageA(filter_, EM_SETSEL, 0, -1);
  }
}

void ContentsPane::ShowAbout() {
  // A box that cannot be made says why (the class it lacks, or the
  // system's reason), in this module's texts.
  RunModalDialog(ModuleInstance(), MAKEINTRESOURCEA(IDD_QRTOC_ABOUT), GetActiveWindow(), &AboutProcedure, 0);
  FocusAfterSwitch();
}

bool ContentsPane::PreTranslate(const MSG& message) {
  // Loaded at the first call and shared by every pane after that. A matched key reaches window_ as
  // a command and must not be dispatched again, hence the true result.
  static HACCEL accelerators = LoadAcceleratorsA(ModuleInstance(), MAKEINTRESOURCEA(IDA_QRTOC_CONTENTS));
  MSG copy = message;
  return accelerators && TranslateAcceleratorW(window_, accelerators, &copy);
}

}  // namespace qrtoc
