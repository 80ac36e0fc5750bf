// The property pages of the HTML Help records: each shows its record when
// it opens and stores the controls into it on apply. Pages whose boxes
// change the designer's picture apply at once when a box is clicked, so
// the layout follows; the target page keeps its edits and the size window
// in step.
#include <windows.h>
#include <commctrl.h>
#include <prsht.h>
#include <shlobj.h>

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>

#include "common/controls/edit_fields.h"
#include "interfaces/page_messages.h"
#include "plugins/output/modchm/hh_page_ids.h"
#include "plugins/output/modchm/hh_records.h"
#include "plugins/shared/font_combos.h"
#include "plugins/shared/layout_designer/size_window.h"
#include "plugins/shared/layout_designer/size_window_fields.h"
#include "common/files/utf8_files.h"
#include "common/settings/shell_folders.h"
#include "common/win/handles.h"
#include "common/dialogs/window_text.h"

namespace modchm {

namespace {

// Moves settings between the HTML Help records and the controls of their property pages.
// HhPageMessage serves all the page types: WM_INITDIALOG keeps the record in the page's DWLP_USER
// and fills the controls, and PSN_APPLY writes them back and marks the project as changed. In
// between, Command reacts to clicks and edits, and PAGEM_UPDATECONTROLS sets which fields are
// enabled. Check boxes go through BitBox tables that pair a control with an attribute bit, and the
// same tables serve showing, reading and recognising a box.
struct BitBox {
  int id;
  uint32_t bit;
};

const BitBox kButtonBoxes[] = {
    {IDC_BUTTONS_SHOW_TEXT, HHBUTTONS_TEXT},
    {IDC_BUTTONS_HIDE, HHBUTTONS_HIDE},
    {IDC_BUTTONS_BACK, HHBUTTONS_BACK},
    {IDC_BUTTONS_FORWARD, HHBUTTONS_FORWARD},
    {IDC_BUTTONS_STOP, HHBUTTONS_STOP},
    {IDC_BUTTONS_REFRESH, HHBUTTONS_REFRESH},
    {IDC_BUTTONS_HOME, HHBUTTONS_HOME},
    {IDC_BUTTONS_LOCATE, HHBUTTONS_LOCATE},
    {IDC_BUTTONS_OPTIONS, HHBUTTONS_OPTIONS},
    {IDC_BUTTONS_PRINT, HHBUTTONS_PRINT},
    {IDC_BUTTONS_USER1, HHBUTTONS_JUMP1},
    {IDC_BUTTONS_USER2, HHBUTTONS_JUMP2},
    {IDC_BUTTONS_NEXT, HHBUTTONS_NEXT},
    {IDC_BUTTONS_PREVIOUS, HHBUTTONS_PREVIOUS},
};
// The contents tab has no box here, nor do the two bits of kTreeTabBoxes, so ReadBits cannot
// return them and ApplyPage has to carry them over from the old attribute.
const BitBox kTabBoxes[] = {
    {IDC_TABS_INDEX, HHTABS_INDEX},
    {IDC_TABS_SEARCH, HHTABS_SEARCH},
    {IDC_TABS_FAVORITES, HHTABS_FAVORITES},
    {IDC_TABS_ADVANCED, HHTABS_ADVANCED_SEARCH},
};
const BitBox kTreeBoxes[] = {
    {IDC_TREE_PLUSMINUS, HHFORMAT_PLUS_MINUS},
    {IDC_TREE_LINES, HHFORMAT_LINES},
    {IDC_TREE_ROOT_LINES, HHFORMAT_ROOT_LINES},
    {IDC_TREE_SHOW_SELECTION, HHFORMAT_SHOW_SELECTION},
    {IDC_TREE_RAISED, HHFORMAT_RAISED_EDGE},
    {IDC_TREE_TRACK, HHFORMAT_TRACK_SELECTION},
    {IDC_TREE_SINGLE, HHFORMAT_SINGLE_EXPAND},
    {IDC_TREE_FULL_ROW, HHFORMAT_FULL_ROW_SELECT},
};
// These two boxes stand on the tree page, but their bits belong to the HHTABS record of the same
// pane.
const BitBox kTreeTabBoxes[] = {
    {IDC_TREE_BINARY, HHTABS_BINARY_TOC},
    {IDC_TREE_HIDE_PANE, HHTABS_HIDE_TOC},
};
const BitBox kXTreeBoxes[] = {
    {IDC_XTREE_PLUSMINUS, HHXFORMAT_PLUS_MINUS},
    {IDC_XTREE_LINES, HHXFORMAT_LINES},
    {IDC_XTREE_ROOT_LINES, HHXFORMAT_ROOT_LINES},
    {IDC_XTREE_SHOW_SELECTION, HHXFORMAT_SHOW_SELECTION},
    {IDC_XTREE_DIALOG_FRAME, HHXFORMAT_DIALOG_FRAME},
    {IDC_XTREE_BORDER, HHXFORMAT_BORDER},
    {IDC_XTREE_RAISED, HHXFORMAT_RAISED_EDGE},
    {IDC_XTREE_SUNKEN, HHXFORMAT_SUNKEN_EDGE},
    {IDC_XTREE_RTL, HHXFORMAT_RIGHT_TO_LEFT},
    {IDC_XTREE_SCROLL_LEFT, HHXFORMAT_SCROLL_BAR_LEFT},
};
const BitBox kPagesBoxes[] = {{IDC_PAGES_TOOLBAR, HHPAGES_TOOLBAR}, {IDC_PAGES_BOLD, HHPAGES_BOLD}};
const BitBox kSizeBoxes[] = {{IDC_SIZE_DEFAULT, HHSIZE_DEFAULT}, {IDC_SIZE_TOPMOST, HHSIZE_TOPMOST}};
// The maximize box is also named in kTargetPlace, so it is both a bit of the record and a part of
// the size window's state.
const BitBox kTargetBoxes[] = {
    {IDC_TARGET_INCLUDE, HHTARGET_INCLUDE},
    {IDC_TARGET_MAXIMIZE, HHTARGET_MAXIMIZED},
    {IDC_TARGET_TOPMOST, HHTARGET_TOPMOST},
};

template <size_t N>
void ShowBits(HWND page, const BitBox (&boxes)[N], uint32_t attrib) {
  for (const BitBox& box : boxes)
    CheckDlgButton(page, box.id, (attrib & box.bit) ? BST_CHECKED : BST_UNCHECKED);
}

// Builds the attribute from nothing: a bit that has no box in the table comes back as 0. A caller
// whose record holds further bits must merge them in itself, as the tabs and tree pages do.
template <size_t N>
uint32_t ReadBits(HWND page, const BitBox (&boxes)[N]) {
  uint32_t attrib = 0;
  for (const BitBox& box : boxes) {
    if (IsDlgButtonChecked(page, box.id) == BST_CHECKED) attrib |= box.bit;
  }
  return attrib;
}

template <size_t N>
bool IsBox(const BitBox (&boxes)[N], int id) {
  for (const BitBox& box : boxes) {
    if (box.id == id) return true;
  }
  return false;
}

// Null until WM_INITDIALOG has stored the record, and also when the page was opened without one,
// so callers check it.
RecordNode* PageRecord(HWND page) {
  return reinterpret_cast<RecordNode*>(GetWindowLongPtrA(page, DWLP_USER));
}

template <size_t N>
void ShowText(HWND page, int id, const char (&text)[N]) {
  // The limit leaves room for the closing zero: a char[64] field accepts 63 typed characters. The
  // array's size is taken from the record's field, so it follows when the field changes.
  SendDlgItemMessageA(page, id, EM_LIMITTEXT, N - 1, 0);
  tsl::SetItemTextUtf8(page, id, text);
}

template <size_t N>
void ReadText(HWND page, int id, char (&text)[N]) {
  tsl::ItemTextInto(page, id, text, N);
}

// An empty field, or one that does not start with a number, gives 0; "12x" gives 12.
int ReadNumber(HWND page, int id) {
  char text[16] = "";
  tsl::ItemTextInto(page, id, text, sizeof text);
  return atoi(text);
}

void ApplyNow(HWND page) {
  // Does not write the record itself but hands the page to the host, and does nothing when the
  // host offers no such callback.
  if (Table() && Table()->UpdateFrameWindow) Table()->UpdateFrameWindow(page);
}

// The pane window of the pane record that owns `record`, and its frame.
HWND OwnerPane(const RecordNode* record) {
  return record ? tsldesigner::PaneWindow(record->parent) : nullptr;
}

void RepaintPaneFrame(const RecordNode* record) {
  // The tabs are painted as part of the pane's frame, so invalidating the client area alone would
  // leave the old ones standing. RDW_FRAME takes effect only together with RDW_INVALIDATE, and
  // RDW_UPDATENOW paints before the call returns.
  if (HWND pane = OwnerPane(record))
    RedrawWindow(pane, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
}

void RefreshDesigner(const RecordNode* record) {
  // The message goes to the pane's parent, because the toolbar belongs to the frame window. The
  // text bit also changes the frame's top inset between 28 and 32.
  HWND pane = OwnerPane(record);
  if (HWND frame = pane ? GetParent(pane) : nullptr) SendMessageA(frame, LAYOUTWM_REDRAW, 0, 0);
}

// The HTML Help viewer remembers its window, buttons included, in hh.dat:
// after the buttons' look changed it must forget it.
void ForgetViewerWindowState() {
  char path[MAX_PATH] = "";
  // Two places are tried, the Windows folder and the user's application data. Failing to get the
  // first path does not keep the second from being tried.
  if (GetWindowsDirectoryA(path, sizeof path)) {
    lstrcatA(path, "\\hh.dat");
    // Only the viewer's memory of its window: one that stays shows the
    // old buttons until the viewer forgets it.
    (void)tsl::DeleteFileAt(path);
  }
  const std::string folder = tsl::UserShellFolder("AppData");
  if (folder.empty()) return;
  std::string file = folder + "\\Microsoft\\HTML Help\\hh.dat";
  (void)tsl::DeleteFileAt(file.c_str());  // as above: only the viewer's memory
}

// --- the pages ----------------------------------------------------------

void InitPage(int16_t type, HWND page, RecordNode* record) {
  // The caller has checked that the record is of this type, and the RecordData casts below depend
  // on it. HHTARGET is missing because InitTargetPage fills that page.
  switch (type) {
    case REC_HHALINK:
      ShowText(page, IDC_ALINK_TEXT, RecordData<HhAlinkData>(record)->text);
      break;
    case REC_HHPAGES: {
      const auto* d = RecordData<HhPagesData>(record);
      ShowBits(page, kPagesBoxes, d->attrib);
      ShowText(page, IDC_PAGES_CONTENTS, d->contents);
      ShowText(page, IDC_PAGES_INDEX, d->index);
      ShowText(page, IDC_PAGES_BASE, d->base);
      tslplugin::FillFaceCombo(GetDlgItem(page, IDC_PAGES_FACE));
      tslplugin::SelectFace(GetDlgItem(page, IDC_PAGES_FACE), d->face);
      tslplugin::FillSizeCombo(GetDlgItem(page, IDC_PAGES_SIZE), 6, 20, d->size);
      break;
    }
    case REC_HHBUTTONS: {
      const auto* d = RecordData<HhButtonsData>(record);
      ShowBits(page, kButtonBoxes, d->attrib);
      ShowText(page, IDC_BUTTONS_TEXT1, d->text1);
      ShowText(page, IDC_BUTTONS_URL1, d->url1);
      ShowText(page, IDC_BUTTONS_TEXT2, d->text2);
      ShowText(page, IDC_BUTTONS_URL2, d->url2);
      // The toolbar is on the frame, so the pane's parent is repainted. Without RDW_UPDATENOW this
      // waits for the next paint message.
      if (HWND pane = OwnerPane(record))
        RedrawWindow(GetParent(pane), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
      break;
    }
    case REC_HHTABS: {
      const auto* d = RecordData<HhTabsData>(record);
      ShowBits(page, kTabBoxes, d->attrib);
      tslplugin::FillFaceCombo(GetDlgItem(page, IDC_TABS_FACE));
      tslplugin::SelectFace(GetDlgItem(page, IDC_TABS_FACE), d->face);
      tslplugin::FillSizeCombo(GetDlgItem(page, IDC_TABS_SIZE), 6, 40, d->size);
      break;
    }
    case REC_HHFORMAT: {
      ShowBits(page, kTreeBoxes, RecordData<HhFormatData>(record)->attrib);
      // The tree page shows bits of two records. If the pane has no tabs record, both extra boxes
      // appear unchecked.
      const RecordNode* tabs = FindPropertyOf(record->parent, REC_HHTABS);
      ShowBits(page, kTreeTabBoxes, tabs ? RecordData<HhTabsData>(tabs)->attrib : 0);
      break;
    }
    case REC_HHFONT: {
      const auto* d = RecordData<HhFontData>(record);
      tslplugin::FillFaceCombo(GetDlgItem(page, IDC_FONT_FACE));
      tslplugin::SelectFace(GetDlgItem(page, IDC_FONT_FACE), d->face);
      tslplugin::FillSizeCombo(GetDlgItem(page, IDC_FONT_SIZE), 6, 40, d->size);
      break;
    }
    case REC_HHSIZE: {
      const auto* d = RecordData<HhSizeData>(record);
      ShowText(page, IDC_SIZE_CAPTION, d->caption);
      ShowBits(page, kSizeBoxes, d->attrib);
      // The two arrays are matched by index, so they must keep the same order.
      const int values[] = {d->x, d->y, d->width, d->height};
      const int ids[] = {IDC_SIZE_X, IDC_SIZE_Y, IDC_SIZE_W, IDC_SIZE_H};
      for (size_t i = 0; i < std::size(ids); ++i)
        SendDlgItemMessageA(page, ids[i], EDITSPINM_SETVALUE, static_cast<WPARAM>(values[i]), MAKELONG(2048, 0));
      // Posted, not sent, so the enabling runs after the page has been filled and sees the final
      // state of the default box.
      PostMessageA(page, PAGEM_UPDATECONTROLS, 0, 0);
      break;
    }
    case REC_HHXFORMAT:
      ShowBits(page, kXTreeBoxes, RecordData<HhXFormatData>(record)->attrib);
      break;
    default:
      break;
  }
}

// The one list of controls that ties the fields to the size window; filling the page, dragging and
// typing all go through it, so both directions use the same fields.
const tsldesigner::SizeWindowFields kTargetPlace = {
    IDC_TARGET_SIZE, IDC_TARGET_X, IDC_TARGET_Y, IDC_TARGET_W, IDC_TARGET_H, IDC_TARGET_MAXIMIZE};

// The designer's rectangle shown in the fields; the enable rules follow
// the maximize box.
void ShowTargetRect(HWND page) {
  tsldesigner::ShowSizeWindowRect(page, kTargetPlace);
  PostMessageA(page, PAGEM_UPDATECONTROLS, 0, 0);
}

// The four edits and the maximize box given to the size window.
void TargetEditsToSizeWindow(HWND page) {
  tsldesigner::FieldsToSizeWindow(page, kTargetPlace);
  PostMessageA(page, PAGEM_UPDATECONTROLS, 0, 0);
}

void InitTargetPage(HWND page, RecordNode* record) {
  const auto* d = RecordData<HhTargetData>(record);
  ShowBits(page, kTargetBoxes, d->attr);
  ShowText(page, IDC_TARGET_CAPTION, d->caption);
  // Three characters at most, so 999 is the largest place or size that can be typed.
  for (int id : {IDC_TARGET_X, IDC_TARGET_Y, IDC_TARGET_W, IDC_TARGET_H})
    SendDlgItemMessageA(page, id, EM_LIMITTEXT, 3, 0);
  // The size window carries the caption as its own window text; Command keeps it up to date while
  // the user types.
  tsl::SetItemTextUtf8(page, IDC_TARGET_SIZE, d->caption);
  const int values[4] = {d->x, d->y, d->width, d->height};
  // The rectangle and the maximized state come straight from the record, in the order x, y, width,
  // height.
  tsldesigner::SetSizeWindowRect(page, kTargetPlace, values, (d->attr & HHTARGET_MAXIMIZED) != 0);
  PostMessageA(page, PAGEM_UPDATECONTROLS, 0, 0);
}

void EnableTargetPage(HWND page) {
  // Two rules are layered here. Without the include box everything else is disabled; with it, the
  // maximize box still disables the four place fields and their labels. With both checked, for
  // example, the caption and the topmost box can be used, but x, y, width and height cannot.
  // Disabled fields keep their text, and ApplyPage still stores it.
  const bool include = IsDlgButtonChecked(page, IDC_TARGET_INCLUDE) == BST_CHECKED;
  const bool maximized = IsDlgButtonChecked(page, IDC_TARGET_MAXIMIZE) == BST_CHECKED;
  for (int id : {IDC_TARGET_SIZE, IDC_TARGET_CAPTION_LABEL, IDC_TARGET_CAPTION, IDC_TARGET_MAXIMIZE,
                 IDC_TARGET_TOPMOST})
    EnableWindow(GetDlgItem(page, id), include);
  for (int id : {IDC_TARGET_X_LABEL, IDC_TARGET_X, IDC_TARGET_Y_LABEL, IDC_TARGET_Y, IDC_TARGET_W_LABEL,
                 IDC_TARGET_W, IDC_TARGET_H_LABEL, IDC_TARGET_H})
    EnableWindow(GetDlgItem(page, id), include && !maximized);
}

void EnableSizePage(HWND page) {
  // Only the enabling changes with the default box. The numbers stay in the fields and are stored
  // on apply, so they are there again when the box is cleared.
  const bool custom = IsDlgButtonChecked(page, IDC_SIZE_DEFAULT) != BST_CHECKED;
  for (int id : {IDC_SIZE_X_LABEL, IDC_SIZE_X, IDC_SIZE_Y_LABEL, IDC_SIZE_Y, IDC_SIZE_W_LABEL,
                 IDC_SIZE_W, IDC_SIZE_H_LABEL, IDC_SIZE_H})
    EnableWindow(GetDlgItem(page, id), custom);
}

void ApplyPage(int16_t type, HWND page, RecordNode* record) {
  switch (type) {
    case REC_HHALINK:
      ReadText(page, IDC_ALINK_TEXT, RecordData<HhAlinkData>(record)->text);
      break;
    case REC_HHPAGES: {
      auto* d = RecordData<HhPagesData>(record);
      d->attrib = ReadBits(page, kPagesBoxes);
      ReadText(page, IDC_PAGES_CONTENTS, d->contents);
      ReadText(page, IDC_PAGES_INDEX, d->index);
      ReadText(page, IDC_PAGES_BASE, d->base);
      tslplugin::ReadFace(GetDlgItem(page, IDC_PAGES_FACE), d->face, sizeof d->face);
      d->size = tslplugin::ReadSize(GetDlgItem(page, IDC_PAGES_SIZE), d->size);
      break;
    }
    case REC_HHBUTTONS: {
      auto* d = RecordData<HhButtonsData>(record);
      const uint32_t attrib = ReadBits(page, kButtonBoxes);
      // Must be worked out before the new attribute is stored, as it compares the two. The XOR
      // leaves the bits that differ: turning texts on sets HHBUTTONS_TEXT in it, while switching
      // only the Home button does not, and then the viewer's remembered window is left alone.
      const bool textChanged = ((attrib ^ d->attrib) & HHBUTTONS_TEXT) != 0;
      d->attrib = attrib;
      ReadText(page, IDC_BUTTONS_TEXT1, d->text1);
      ReadText(page, IDC_BUTTONS_URL1, d->url1);
      ReadText(page, IDC_BUTTONS_TEXT2, d->text2);
      ReadText(page, IDC_BUTTONS_URL2, d->url2);
      if (textChanged) ForgetViewerWindowState();
      // Comes after the record is filled, because the painters read the buttons from the record
      // and not from the page.
      RefreshDesigner(record);
      break;
    }
    case REC_HHTABS: {
      // For example, an old attribute of contents, index and binary contents with only the search
      // box checked becomes contents, search and binary contents: the index bit goes because its
      // box is clear, the other two are kept by the mask.
      auto* d = RecordData<HhTabsData>(record);
      // The contents tab and the tree page's two bits stay as they were.
      d->attrib = (d->attrib & (HHTABS_CONTENTS | HHTABS_BINARY_TOC | HHTABS_HIDE_TOC)) | ReadBits(page, kTabBoxes);
      tslplugin::ReadFace(GetDlgItem(page, IDC_TABS_FACE), d->face, sizeof d->face);
      d->size = tslplugin::ReadSize(GetDlgItem(page, IDC_TABS_SIZE), d->size);
      RepaintPaneFrame(record);
      break;
    }
    case REC_HHFORMAT: {
      RecordData<HhFormatData>(record)->attrib = ReadBits(page, kTreeBoxes);
      // The counterpart of the merge on the tabs page: here only the two tree bits are replaced
      // and the tab bits stay. If the pane has no tabs record, the state of these two boxes is not
      // stored.
      if (RecordNode* tabs = FindPropertyOf(record->parent, REC_HHTABS)) {
        auto* t = RecordData<HhTabsData>(tabs);
        t->attrib = (t->attrib & ~(HHTABS_BINARY_TOC | HHTABS_HIDE_TOC)) | ReadBits(page, kTreeTabBoxes);
      }
      // The sample contents fill the client area, so the frame with its tabs needs no repaint
      // here.
      if (HWND pane = OwnerPane(record)) InvalidateRect(pane, nullptr, FALSE);
      break;
    }
    case REC_HHFONT: {
      auto* d = RecordData<HhFontData>(record);
      tslplugin::ReadFace(GetDlgItem(page, IDC_FONT_FACE), d->face, sizeof d->face);
      d->size = tslplugin::ReadSize(GetDlgItem(page, IDC_FONT_SIZE), d->size);
      break;
    }
    case REC_HHSIZE: {
      auto* d = RecordData<HhSizeData>(record);
      ReadText(page, IDC_SIZE_CAPTION, d->caption);
      d->x = ReadNumber(page, IDC_SIZE_X);
      d->y = ReadNumber(page, IDC_SIZE_Y);
      d->width = ReadNumber(page, IDC_SIZE_W);
      d->height = ReadNumber(page, IDC_SIZE_H);
      d->attrib = ReadBits(page, kSizeBoxes);
      break;
    }
    case REC_HHXFORMAT:
      RecordData<HhXFormatData>(record)->attrib = ReadBits(page, kXTreeBoxes);
      break;
    // Reads only the fields, never the size window. That works because ShowTargetRect copies a
    // changed rectangle into the fields as soon as the size window reports it.
    case REC_HHTARGET: {
      auto* d = RecordData<HhTargetData>(record);
      d->attr = ReadBits(page, kTargetBoxes);
      ReadText(page, IDC_TARGET_CAPTION, d->caption);
      d->x = ReadNumber(page, IDC_TARGET_X);
      d->y = ReadNumber(page, IDC_TARGET_Y);
      d->width = ReadNumber(page, IDC_TARGET_W);
      d->height = ReadNumber(page, IDC_TARGET_H);
      break;
    }
    default:
      break;
  }
}

// The result tells whether the command was handled. On the pages from buttons to size a click
// counts as handled even when its control is in no table, while edit notifications do not; texts
// on those pages reach the record only on apply. Pages without a case here, such as the font page,
// leave everything to the default handling.
bool Command(int16_t type, HWND page, RecordNode* record, int id, int code) {
  const bool clicked = code == BN_CLICKED;
  switch (type) {
    case REC_HHBUTTONS:
      if (clicked && IsBox(kButtonBoxes, id)) ApplyNow(page);
      return clicked;
    case REC_HHTABS:
      if (clicked && IsBox(kTabBoxes, id)) ApplyNow(page);
      return clicked;
    case REC_HHFORMAT:
      if (clicked && (IsBox(kTreeBoxes, id) || IsBox(kTreeTabBoxes, id))) ApplyNow(page);
      return clicked;
    case REC_HHXFORMAT:
      if (clicked && IsBox(kXTreeBoxes, id)) ApplyNow(page);
      return clicked;
    case REC_HHPAGES:
      // The toolbar box is the only one on this page that the contents preview draws, so the bold
      // box waits for the normal apply.
      if (clicked && id == IDC_PAGES_TOOLBAR) ApplyNow(page);
      return clicked;
    case REC_HHSIZE:
      // Nothing is stored here; the click only causes the place fields to be enabled or disabled.
      if (clicked && id == IDC_SIZE_DEFAULT) PostMessageA(page, PAGEM_UPDATECONTROLS, 0, 0);
      return clicked;
    case REC_HHTARGET:
      // The rectangle was changed in the size window, so it is copied into the fields. The cases
      // for the edits and the maximize box below go the other way.
      if (id == IDC_TARGET_SIZE && code == SIZEWN_CHANGED) {
        ShowTargetRect(page);
        return true;
      }
      // Waits until the field loses the focus, so typing 120 does not send the size window through
      // 1 and 12 first.
      if (code == EN_KILLFOCUS &&
          (id == IDC_TARGET_X || id == IDC_TARGET_Y || id == IDC_TARGET_W || id == IDC_TARGET_H)) {
        TargetEditsToSizeWindow(page);
        return true;
      }
      if (clicked && id == IDC_TARGET_MAXIMIZE) {
        TargetEditsToSizeWindow(page);
        return true;
      }
      if (clicked && id == IDC_TARGET_INCLUDE) {
        PostMessageA(page, PAGEM_UPDATECONTROLS, 0, 0);
        return true;
      }
      // The caption goes into the record at every change, without waiting for apply. The size
      // window then gets the text from the record, so it shows what the field there could hold.
      if (code == EN_CHANGE && id == IDC_TARGET_CAPTION && record) {
        ReadText(page, IDC_TARGET_CAPTION, RecordData<HhTargetData>(record)->caption);
        tsl::SetItemTextUtf8(page, IDC_TARGET_SIZE, RecordData<HhTargetData>(record)->caption);
        return true;
      }
      return false;
    default:
      return false;
  }
}

}  // namespace

// The dialog procedure for all these pages: the caller names the record type its page is for, and
// the result follows the rules for dialog procedures, TRUE for a handled message.
INT_PTR HhPageMessage(int16_t type, HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      const auto* sheet = reinterpret_cast<const PROPSHEETPAGEA*>(lParam);
      auto* record = sheet ? reinterpret_cast<RecordNode*>(sheet->lParam) : nullptr;
      // Stored before the controls are filled, because setting an edit's text already sends
      // EN_CHANGE, and Command looks the record up here.
      SetWindowLongPtrA(page, DWLP_USER, reinterpret_cast<LONG_PTR>(record));
      // A missing record or one of another type leaves the controls unfilled, and the same test on
      // apply keeps such a page from writing into it.
      if (record && record->type == type) {
        if (type == REC_HHTARGET) {
          InitTargetPage(page, record);
        } else {
          InitPage(type, page, record);
        }
      }
      return TRUE;
    }
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (!header || header->code != static_cast<UINT>(PSN_APPLY)) return FALSE;
      RecordNode* record = PageRecord(page);
      if (record && record->type == type) {
        ApplyPage(type, page, record);
        // Set at every successful apply, whether or not a value differs from before.
        if (Table() && Table()->SetDirtyFlag) Table()->SetDirtyFlag();
      }
      // A dialog procedure hands its answer to the property sheet through DWLP_MSGRESULT;
      // returning TRUE only says that the answer is there. It is given even without a matching
      // record, so such a page does not hold up the sheet.
      SetWindowLongPtrA(page, DWLP_MSGRESULT, PSNRET_NOERROR);
      return TRUE;
    }
    case WM_COMMAND:
      return Command(type, page, PageRecord(page), LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    case PAGEM_UPDATECONTROLS:
      // Only the target and size pages have fields that depend on a box; for the other types the
      // message does nothing.
      if (type == REC_HHTARGET) EnableTargetPage(page);
      if (type == REC_HHSIZE) EnableSizePage(page);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace modchm
