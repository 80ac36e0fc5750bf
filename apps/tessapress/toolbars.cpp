// Toolbars and tabs from button templates: every page's toolbar and the
// main tab control name their buttons by key in one table, and one
// notification handler serves them all.
#include <windows.h>
#include <commctrl.h>

#include "apps/tessapress/tessapress.h"
#include "apps/tessapress/tessapress_ids.h"
#include "common/dialogs/item_text.h"
#include "common/win/handles.h"
#include "winlib/engine_commands.h"

namespace press {

namespace {

// Image of each key 1-30 in the toolbar pictures.
constexpr int kKeyImages[30] = {0, 1, 2, 3, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13,
                                14, 15, 16, 17, 18, 19, 5, 22, 23, 20, 21, 24, 25, 26, 27};
// Lies outside 1-30, so it never indexes kKeyImages; one row with this key stands for as many
// buttons as there are engines at the moment.
constexpr int kEngineKey = 99;

// A template row resolved into what both users of the table need: AddButtons takes the image,
// state, style and tip, CreateTabs the command and tabText. A separator carries tip -1.
struct Expanded {
  int image;
  int command;
  int tip;  // index in State().tooltips
  INT_PTR data;
  BYTE state, style;
  bool separator;
  std::string tabText;
};

// Reads rows until key -1, so a table must end with one; a null table gives an empty result. A key
// that is neither 0, 99 nor 1-30 adds nothing.
std::vector<Expanded> Expand(const ButtonTemplate* buttons) {
  std::vector<Expanded> rows;
  for (const ButtonTemplate* row = buttons; row && row->key != -1; ++row) {
    if (row->key == 0) {
      rows.push_back({0, 0, -1, 0, 0, BTNS_SEP, true, {}});
    } else if (row->key == kEngineKey) {
      std::vector<ModuleEntry*> engines = Engines();
      for (size_t n = 0; n < engines.size(); ++n) {
        // Starts empty, so an engine that writes nothing gives an empty text, and the last byte is
        // set to zero afterwards to end a text that fills the buffer.
        char text[65] = "";
        engines[n]->proc(0, EXTM_GETPAGEINFO, 3, reinterpret_cast<LPARAM>(text));
        text[64] = 0;
        // Engine pictures follow the fixed ones in the image list, and engine tips start at 30,
        // after the tips 0-29 of keys 1-30. Commands start one step above the row's own: the first
        // engine gets row->command + kEngineCommandStep, the second twice the step. The data field
        // holds the ModuleEntry pointer.
        rows.push_back({State().baseToolbarImages + static_cast<int>(n),
                        row->command + static_cast<int>(kEngineCommandStep * (n + 1)),
                        30 + static_cast<int>(n), reinterpret_cast<INT_PTR>(engines[n]),
                        row->state, row->style, false, text});
      }
    } else if (row->key >= 1 && row->key <= 30) {
      std::string tab;
      // Only keys 4, 5 and 6 get a tab text here; the other fixed keys leave it empty.
      if (row->key == 4 || row->key == 5) tab = LoadText(IDS_TAB_CONTENTS);
      if (row->key == 6) tab = LoadText(IDS_TAB_BUILD);
      // Image and tip are both found from key - 1, but the image goes through the table because
      // keys may share one: key 22 has tip 21 and image 5, the same image as key 7.
      rows.push_back({kKeyImages[row->key - 1], row->command, row->key - 1, row->data, row->state,
                      row->style, false, tab});
    }
  }
  return rows;
}

void AddButtons(HWND toolbar, const ButtonTemplate* buttons) {
  std::vector<TBBUTTON> added;
  for (const Expanded& row : Expand(buttons)) {
    TBBUTTON button{};
    button.iBitmap = row.separator ? 0 : row.image;
    button.idCommand = row.command;
    button.fsState = row.separator ? 0 : static_cast<BYTE>(row.state ? row.state : 0);
    button.fsStyle = row.separator ? BTNS_SEP : row.style;
    button.dwData = static_cast<DWORD_PTR>(row.data);
    // An index into State().tooltips, not a string given to the toolbar; HandleToolbarNotify reads
    // it back from the button when a tip is asked for.
    button.iString = row.tip;
    added.push_back(button);
  }
  SendMessageW(toolbar, TB_ADDBUTTONSW, added.size(), reinterpret_cast<LPARAM>(added.data()));
}

}  // namespace

HWND CreateToolbarControl(HWND parent, int id, const ButtonTemplate* buttons) {
  RECT client;
  GetClientRect(parent, &client);
  HWND toolbar = CreateWindowExW(0, TOOLBARCLASSNAMEW, nullptr, WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | CCS_NODIVIDER | CCS_NORESIZE | CCS_NOPARENTALIGN, 0, 0, client.right, 25, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), State().instance, nullptr);
  // The toolbar must know the structure size before any button is added, so this comes ahead of
  // AddButtons.
  SendMessageA(toolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  // Gives drop-down buttons an arrow of their own; clicking it sends the TBN_DROPDOWN that
  // HandleToolbarNotify answers with the engine menu.
  SendMessageA(toolbar, TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_DRAWDDARROWS);
  // The toolbar only borrows both image lists; State() keeps ownership, so they must outlive it.
  SendMessageA(toolbar, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(State().toolbarImages.get()));
  SendMessageA(toolbar, TB_SETDISABLEDIMAGELIST, 0, reinterpret_cast<LPARAM>(State().disabledImages.get()));
  SendMessageA(toolbar, TB_SETBITMAPSIZE, 0, MAKELPARAM(19, 17));
  AddButtons(toolbar, buttons);
  return toolbar;
}

// Empties the toolbar from the front, then expands the template afresh, so engine buttons follow
// the present result of Engines(). States changed since, such as by EnableToolbarButton, fall back
// to the template's.
void RefreshToolbar(HWND toolbar, const ButtonTemplate* buttons) {
  while (SendMessageA(toolbar, TB_BUTTONCOUNT, 0, 0) > 0) SendMessageA(toolbar, TB_DELETEBUTTON, 0, 0);
  AddButtons(toolbar, buttons);
}

void CreateTabs(HWND tabs, const ButtonTemplate* buttons) {
  int index = 0;
  for (const Expanded& row : Expand(buttons)) {
    // Skipped before index is raised, so tab positions stay without gaps.
    if (row.separator) continue;
    TCITEMW item{};
    item.mask = TCIF_PARAM;
    item.iImage = -1;
    // The tab carries its command, which TCN_SELCHANGE posts to the main window when the tab is
    // chosen.
    item.lParam = row.command;
    tsl::InsertTabText(tabs, index++, item, row.tabText);
  }
}

// Does nothing on a page without a toolbar, and sends no change when the button already has the
// wanted state.
void EnableToolbarButton(HWND page, int command, bool enable) {
  HWND toolbar = GetDlgItem(page, IDC_PRESS_TOOLBAR);
  if (!toolbar) return;
  const bool enabled = SendMessageA(toolbar, TB_ISBUTTONENABLED, command, 0) != 0;
  if (enabled != enable) SendMessageA(toolbar, TB_ENABLEBUTTON, command, MAKELPARAM(enable ? 1 : 0, 0));
}

LRESULT HandleToolbarNotify(HWND window, NMHDR* header) {
  PressState& state = State();
  switch (header->code) {
    case TBN_DROPDOWN: {
      auto* drop = reinterpret_cast<NMTOOLBARA*>(header);
      RECT place;
      SendMessageA(header->hwndFrom, TB_GETRECT, drop->iItem, reinterpret_cast<LPARAM>(&place));
      // TB_GETRECT answers in the toolbar's client coordinates, while TrackPopupMenu wants screen
      // ones; the rectangle is mapped as two points.
      MapWindowPoints(header->hwndFrom, nullptr, reinterpret_cast<POINT*>(&place), 2);
      const tsl::MenuHandle menu(CreatePopupMenu());
      AddEngineMenuItems(menu.get(), IDM_BUILD_COMPILE, 1, 0, 0);
      const int chosen = TrackPopupMenu(menu.get(), TPM_LEFTALIGN | TPM_RETURNCMD, place.left, place.bottom,
                                        0, window, nullptr);
      // With TPM_RETURNCMD the menu returns the choice instead of sending it, so it is posted
      // here; 0 means nothing was chosen.
      if (chosen) PostMessageA(window, WM_COMMAND, chosen, 0);
      return TBDDRET_DEFAULT;
    }
    case TCN_SELCHANGE: {
      TCITEMW item{};
      item.mask = TCIF_PARAM;
      SendMessageW(header->hwndFrom, TCM_GETITEMW, TabCtrl_GetCurSel(header->hwndFrom), reinterpret_cast<LPARAM>(&item));
      PostMessageA(state.main, WM_COMMAND, item.lParam, 0);
      return 0;
    }
    case TTN_GETDISPINFOW: {
      // The toolbars are made wide, so their tooltips ask in the wide form.
      auto* tip = reinterpret_cast<NMTTDISPINFOW*>(header);
      // The tool's id is the button's command; find its string index.
      HWND owner = GetParent(header->hwndFrom);
      HWND bar = GetDlgItem(owner, IDC_PRESS_TOOLBAR);
      // Without a toolbar of the usual id beside the tip, the first toolbar child of the notified
      // window is taken.
      if (!bar) bar = FindWindowExA(window, nullptr, TOOLBARCLASSNAMEA, nullptr);
      TBBUTTONINFOA info{};
      info.cbSize = sizeof(info);
      info.dwMask = TBIF_LPARAM | TBIF_STATE;
      const int command = static_cast<int>(header->idFrom);
      TBBUTTON button{};
      const int index = bar ? static_cast<int>(SendMessageA(bar, TB_COMMANDTOINDEX, command, 0)) : -1;
      if (index < 0 || !SendMessageA(bar, TB_GETBUTTON, index, reinterpret_cast<LPARAM>(&button))) return 0;
      const INT_PTR text = button.iString;
      static std::string shown;
      // An index outside the tooltips, such as a separator's -1, gives an empty text.
      shown = text >= 0 && text < static_cast<INT_PTR>(state.tooltips.size()) ? state.tooltips[text] : "";
      // A tip may hold two texts parted by a bar: "Show|Hide" reads "Hide" while the button is
      // checked and "Show" otherwise.
      const size_t bar2 = shown.find('|');
      if (bar2 != std::string::npos)
        shown = (button.fsState & TBSTATE_CHECKED) ? shown.substr(bar2 + 1) : shown.substr(0, bar2);
      // Static so that the storage outlives this call, as a tooltip can use a text's address after
      // the notification returns. Each tip overwrites the last.
      static std::wstring kept;
      tsl::AnswerTipText(tip, shown, kept);
      return 0;
    }
    default:
      return 0;
  }
}

}  // namespace press
