// The buttons every toolbar and tab control of the panel is made from:
// one definition per button key (tooltip, image, tab label), the tables
// that name keys and commands, the shared image lists and fonts, and the
// notifications a page with a toolbar answers alike.
#include <windows.h>
#include <commctrl.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/dialogs/item_text.h"
#include "common/win/handles.h"
#include "kit/panel/engine_menu.h"
#include "kit/kit_internal.h"
#include "kit/kit_resource.h"
#include "kit/panel/panel.h"
#include "kit/panel/panel_resource.h"
#include "kit/panel/panel_windows.h"
#include "kit/pages/record_pictures.h"

namespace kit {

namespace {

// Turns short tables of keys and commands into the panel's toolbars and tabs, and answers what
// those controls report back. InitPanelImages has to fill context.panelImages first, because the
// controls are handed its image lists as plain handles and the tips are read from its texts. A key
// leads to its definition through ButtonByKey, while the command beside it travels as a toolbar
// button's id or a tab item's lParam. HandleToolbarNotify later reads that command back to post
// WM_COMMAND, or uses the button's stored index to answer a tip.
constexpr int kToolImageWidth = 19;
constexpr int kToolImageHeight = 17;
constexpr int kStateImageSize = 15;

// Keys may share a tip: 9, 10 and 22 use the text of key 8, and 13 that of key 12.
#define TIP(key) (IDS_BUTTON_TIP_BASE + (key))
// ButtonByKey goes by position and does not compare the key field, so row n must hold key n + 1: a
// row inserted or moved shifts the look and tip of those after it. The image number is independent
// of the key; key 25, for instance, shows picture 20.
const ButtonDefinition kButtons[kButtonCount] = {
    {1, TIP(1), 0, 0},
    {2, TIP(2), 1, 0},
    {3, TIP(3), 2, 0},
    {4, TIP(4), 3, IDS_TAB_TASKS},
    {5, TIP(5), 4, IDS_TAB_PROJECT},
    {6, TIP(6), 4, IDS_TAB_BUILD},
    {7, TIP(7), 4, IDS_TAB_HELP},
    {8, TIP(8), 5, 0},
    {9, TIP(8), 5, 0},
    {10, TIP(8), 5, 0},
    {11, TIP(11), 9, 0},
    {12, TIP(12), 10, 0},
    {13, TIP(12), 10, 0},
    {14, TIP(14), 12, 0},
    {15, TIP(15), 13, 0},
    {16, TIP(16), 14, 0},
    {17, TIP(17), 15, 0},
    {18, TIP(18), 16, 0},
    {19, TIP(19), 17, 0},
    {20, TIP(20), 18, 0},
    {21, TIP(21), 19, 0},
    {22, TIP(8), 5, 0},
    {23, TIP(23), 22, 0},
    {24, TIP(24), 23, 0},
    {25, TIP(25), 20, 0},
    {26, TIP(26), 21, 0},
    {27, TIP(27), 24, 0},
    {28, TIP(28), 25, 0},
    {29, TIP(29), 26, 0},
    {30, TIP(30), 27, 0},
    {31, TIP(31), 27, IDS_TAB_CLIPBOARD},
    {32, TIP(32), 27, IDS_TAB_IMAGES},
    {33, TIP(33), 27, IDS_TAB_BUTTON},
    {34, TIP(34), 28, 0},
};
#undef TIP

// The closing key of -1 is what stops TableLength and BuildButtonArray; without it they read past
// the array. State and style are 0 here because CreateTabControl takes just the key and the
// command.
const PanelButton kKitTabs[] = {{4, CMD_SHOW_TASKS, 0, 0}, {5, CMD_SHOW_PROJECT, 0, 0}, {6, CMD_SHOW_BUILD, 0, 0}, {7, CMD_SHOW_DOCUMENTATION, 0, 0}, {-1, 0, 0, 0}};
const PanelButton kAuthorTabs[] = {{4, CMD_SHOW_TASKS, 0, 0}, {7, CMD_SHOW_DOCUMENTATION, 0, 0}, {-1, 0, 0, 0}};
const PanelButton kAuthorCompanyTabs[] = {{4, CMD_SHOW_TASKS, 0, 0}, {5, CMD_SHOW_PROJECT, 0, 0}, {7, CMD_SHOW_DOCUMENTATION, 0, 0}, {-1, 0, 0, 0}};

// The tree's check states: blank, unchecked, checked, greyed.
HIMAGELIST DrawStateImages() {
  // The list has no mask, so each picture is opaque and must bring its own background.
  HIMAGELIST list = ImageList_Create(kStateImageSize, kStateImageSize, ILC_COLOR24, 4, 0);
  const tsl::WindowDc screen(nullptr);
  // The loop order is the image index: 2 draws a ticked box, and 3 passes both tests below and
  // draws a ticked box that is also inactive, the greyed look.
  for (int state = 0; state < 4; ++state) {
    // Made compatible with the screen, not with the memory DC: a new memory DC holds a monochrome
    // bitmap, and the picture would come out in two colours.
    const tsl::BitmapHandle picture(CreateCompatibleBitmap(screen.get(), kStateImageSize, kStateImageSize));
    {
      // The inner block ends the bitmap's selection before ImageList_Add, which needs a bitmap
      // that is not selected into a DC.
      const tsl::MemoryDc dc(CreateCompatibleDC(screen.get()));
      const tsl::SelectedObject drawn(dc.get(), picture.get());
      RECT box = {0, 0, kStateImageSize, kStateImageSize};
      FillRect(dc.get(), &box, GetSysColorBrush(COLOR_WINDOW));
      if (state) {
        // One pixel of background stays on each side, which leaves a 13 by 13 box.
        InflateRect(&box, -1, -1);
        UINT look = DFCS_BUTTONCHECK | DFCS_FLAT;
        if (state >= 2) look |= DFCS_CHECKED;
        if (state == 3) look |= DFCS_INACTIVE;
        DrawFrameControl(dc.get(), &box, DFC_BUTTON, look);
      }
    }
    // The list copies the picture.
    ImageList_Add(list, picture.get(), nullptr);
  }
  return list;
}

// The caller owns the font; InitPanelImages puts it in a handle that deletes it.
HFONT MakeFont(const char* face, int weight) {
  return CreateFontA(14, 0, 0, 0, weight, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face);
}

// Counts separators too, and takes a null table as empty.
int TableLength(const PanelButton* table) {
  int count = 0;
  while (table && table[count].key != -1) ++count;
  return count;
}

// The command a toolbar button stands for, and its string index.
bool ToolbarButtonOf(HWND toolbar, UINT_PTR command, TBBUTTON* button) {
  // The index is -1 when the toolbar has no button with this command; button is then left as it
  // was.
  const LRESULT index = SendMessageA(toolbar, TB_COMMANDTOINDEX, command, 0);
  return index >= 0 && SendMessageA(toolbar, TB_GETBUTTON, index, reinterpret_cast<LPARAM>(button));
}

// Drops the list of engine modules under the pressed button and passes the choice on to the page
// as a command.
void ShowEngineMenu(HWND page, HWND toolbar, const NMTOOLBARA* drop) {
  tsl::MenuHandle menu(CreatePopupMenu());
  if (!menu) return;
  FillEngineModuleMenu(menu.get(), CMD_BUILD, kEngineNameRequest, 0, 0, nullptr);
  RECT button{};
  // TB_GETRECT looks the button up by command id, which is what iItem carries, not by position.
  SendMessageA(toolbar, TB_GETRECT, drop->iItem, reinterpret_cast<LPARAM>(&button));
  // TrackPopupMenu wants screen coordinates; the rectangle is converted as its two corner points.
  MapWindowPoints(toolbar, nullptr, reinterpret_cast<POINT*>(&button), 2);
  // The choice comes back as the return value instead of a message to the page; 0 means the menu
  // was dismissed.
  const UINT chosen = TrackPopupMenu(menu.get(), TPM_RETURNCMD | TPM_NONOTIFY | TPM_LEFTALIGN | TPM_TOPALIGN,
                                     button.left, button.bottom, 0, page, nullptr);
  menu.reset();
  // Posted, not sent, so the command runs after the toolbar's notification has returned.
  if (chosen) PostMessageA(page, WM_COMMAND, chosen, 0);
}

}  // namespace

// A key outside 1 to 34 gets the first definition, so the reference is valid for any key,
// including a separator's 0.
const ButtonDefinition& ButtonByKey(int key) {
  return kButtons[key >= 1 && key <= kButtonCount ? key - 1 : 0];
}

// The company project matters in the Author personality alone; any other personality gets all four
// tabs.
const PanelButton* PanelTabTable(int personality, bool companyProject) {
  if (personality != PERSONALITY_AUTHOR) return kKitTabs;
  return companyProject ? kAuthorCompanyTabs : kAuthorTabs;
}

void InitPanelImages(KitContext& context) {
  // The record pictures stand for the whole set: once they are loaded, further calls do nothing
  // until FreePanelImages has run.
  if (context.panelImages.records) return;
  context.panelImages.records.reset(LoadRecordPictures());
  context.panelImages.states.reset(DrawStateImages());
  // Just the enabled pictures depend on the personality; the mask and the disabled strip are
  // shared, so both enabled strips must keep the same picture order.
  const UINT tools = context.personality == PERSONALITY_AUTHOR ? IDB_PANEL_TOOLBAR_AUTHOR : IDB_PANEL_TOOLBAR;
  context.panelImages.tools.reset(
      LoadKitImageStrip(tools, IDB_PANEL_TOOLBAR_MASK, kToolImageWidth, kToolImageHeight, ILC_COLOR24));
  context.panelImages.toolsDisabled.reset(LoadKitImageStrip(
      IDB_PANEL_TOOLBAR_DISABLED, IDB_PANEL_TOOLBAR_DISABLED_MASK, kToolImageWidth, kToolImageHeight, ILC_COLOR24));
  // One text is added per definition, in table order, so key k's tip lands at index k - 1.
  // Skipping an entry would shift the tips after it.
  context.panelImages.tooltips.clear();
  for (const ButtonDefinition& button : kButtons) {
    char text[kTooltipChars + 1] = "";
    LoadKitString(button.tooltip, text, sizeof(text));
    context.panelImages.tooltips.emplace_back(text);
  }
  context.panelImages.fonts[0].reset(MakeFont("MS Sans Serif", 100));
  context.panelImages.fonts[1].reset(MakeFont("MS Sans Serif", 700));
  context.panelImages.fonts[2].reset(MakeFont("Courier New", 100));
}

// Toolbars and tab controls do not own the image lists they were given, so controls still using
// them must not outlive this call.
void FreePanelImages(KitContext& context) {
  PanelImages& images = context.panelImages;
  for (tsl::ImageListHandle* list : {&images.records, &images.states, &images.tools, &images.toolsDisabled})
    list->reset();
  for (tsl::FontHandle& font : images.fonts) font.reset();
  images.tooltips.clear();
}

HIMAGELIST PanelRecordImages(const KitContext& context) { return context.panelImages.records.get(); }
HIMAGELIST PanelStateImages(const KitContext& context) { return context.panelImages.states.get(); }
HFONT PanelFont(const KitContext& context, int which) {
  return which >= 0 && which < 3 ? context.panelImages.fonts[which].get() : nullptr;
}

// For a text such as "Show|Hide" the bar is at 4: a checked button gets "Hide", an unchecked one
// "Show". Without a bar both states share the whole text, and an index outside the list gives an
// empty one.
std::string ButtonTooltip(const KitContext& context, int stringIndex, bool checked) {
  if (stringIndex < 0 || stringIndex >= static_cast<int>(context.panelImages.tooltips.size())) return "";
  const std::string& text = context.panelImages.tooltips[stringIndex];
  const size_t bar = text.find('|');
  if (bar == std::string::npos) return text;
  return checked ? text.substr(bar + 1) : text.substr(0, bar);
}

std::vector<TBBUTTON> BuildButtonArray(const PanelButton* table, bool tabs) {
  std::vector<TBBUTTON> buttons;
  for (int i = 0; table && table[i].key != -1; ++i) {
    TBBUTTON button{};
    button.idCommand = table[i].command;
    button.fsState = table[i].state;
    button.fsStyle = table[i].style;
    // Key 0 has no definition; the separator style replaces whatever style the table names.
    if (table[i].key == 0) {
      button.fsStyle = BTNS_SEP;
    } else {
      const ButtonDefinition& definition = ButtonByKey(table[i].key);
      button.iBitmap = definition.image;
      // For a toolbar this is the tip's index, not the picture's: key 14 gives string index 13 but
      // image 12.
      button.iString = tabs ? definition.tabLabel : table[i].key - 1;
    }
    buttons.push_back(button);
  }
  return buttons;
}

HWND CreateToolbarControl(const KitContext& context, HWND parent, DWORD style, int controlId, const PanelButton* table) {
  HWND toolbar = CreateWindowExW(0, TOOLBARCLASSNAMEW, L"", style | WS_CHILD | TBSTYLE_TOOLTIPS, 0, 0, 0, 0,
                                 parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(controlId)), g_instance,
                                 nullptr);
  if (!toolbar) return nullptr;
  SendMessageA(toolbar, TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_DRAWDDARROWS);
  // The toolbar must know the structure's size before any button is added, since it was created
  // with CreateWindowExW.
  SendMessageA(toolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  SendMessageA(toolbar, TB_SETBITMAPSIZE, 0, MAKELPARAM(kToolImageWidth, kToolImageHeight));
  SendMessageA(toolbar, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(context.panelImages.tools.get()));
  SendMessageA(toolbar, TB_SETDISABLEDIMAGELIST, 0, reinterpret_cast<LPARAM>(context.panelImages.toolsDisabled.get()));
  std::vector<TBBUTTON> buttons = BuildButtonArray(table, false);
  // The tooltips come from the panel's list through TTN_NEEDTEXT: no
  // button text is drawn; each button keeps its place in the list.
  for (TBBUTTON& button : buttons) {
    // dwData carries the tip index to HandleToolbarNotify, which reads it back with TB_GETBUTTON.
    button.dwData = button.iString;
    button.iString = -1;
  }
  if (!buttons.empty())
    SendMessageW(toolbar, TB_ADDBUTTONSW, buttons.size(), reinterpret_cast<LPARAM>(buttons.data()));
  // Leaves room for the button's edges around the picture: 26 by 23 pixels for one of 19 by 17.
  SendMessageA(toolbar, TB_SETBUTTONSIZE, 0, MAKELPARAM(kToolImageWidth + 7, kToolImageHeight + 6));
  SendMessageA(toolbar, TB_AUTOSIZE, 0, 0);
  ShowWindow(toolbar, SW_SHOW);
  return toolbar;
}

// Fills a tab control the dialog already has. The old items go first, so it can be called again
// with another table when the set of tabs changes.
void CreateTabControl(const KitContext& context, HWND dialog, int controlId, const PanelButton* table) {
  HWND tabs = GetDlgItem(dialog, controlId);
  if (!tabs) return;
  SendMessageA(tabs, WM_SETFONT, reinterpret_cast<WPARAM>(context.panelImages.fonts[0].get()), FALSE);
  SendMessageA(tabs, TCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(context.panelImages.tools.get()));
  SendMessageA(tabs, TCM_DELETEALLITEMS, 0, 0);
  const int count = TableLength(table);
  for (int i = 0; i < count; ++i) {
    const ButtonDefinition& definition = ButtonByKey(table[i].key);
    char text[64] = "";
    LoadKitString(definition.tabLabel, text, sizeof(text));
    TCITEMW item{};
    item.mask = TCIF_IMAGE | TCIF_PARAM;
    item.iImage = definition.image;
    // The command identifies the tab from here on; positions differ between tables, as
    // Documentation is fourth in one and second in another.
    item.lParam = table[i].command;
    tsl::InsertTabText(tabs, i, item, text);
  }
}

// TCM_SETCURSEL sends no TCN_SELCHANGE, so selecting a tab here does not post its command again.
// When no tab has the command the selection stays as it is.
void SelectTabByParam(HWND tabs, int command) {
  const int count = static_cast<int>(SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    TCITEMW item{};
    item.mask = TCIF_PARAM;
    if (SendMessageW(tabs, TCM_GETITEMW, i, reinterpret_cast<LPARAM>(&item)) && item.lParam == command) {
      SendMessageA(tabs, TCM_SETCURSEL, i, 0);
      return;
    }
  }
}

LRESULT HandleToolbarNotify(KitContext& context, HWND page, HWND toolbar, const NMHDR* header) {
  if (!header) return 0;
  switch (header->code) {
    case TBN_DROPDOWN:
      // The engine menu opens for any drop-down button of this toolbar; the button's command is
      // not looked at.
      if (toolbar && header->hwndFrom == toolbar) {
        ShowEngineMenu(page, toolbar, reinterpret_cast<const NMTOOLBARA*>(header));
        return TBDDRET_DEFAULT;
      }
      return 0;
    case TCN_SELCHANGE:
      // Only the panel's own tab control is answered; a change in another one is ignored.
      if (context.panelWindows.panel && header->hwndFrom == GetDlgItem(context.panelWindows.panel, IDC_PANEL_TABS)) {
        // The notification arrives after the change, so the current selection is already the new
        // tab.
        const int selected = static_cast<int>(SendMessageA(header->hwndFrom, TCM_GETCURSEL, 0, 0));
        TCITEMW item{};
        item.mask = TCIF_PARAM;
        if (selected >= 0 && SendMessageW(header->hwndFrom, TCM_GETITEMW, selected, reinterpret_cast<LPARAM>(&item)))
          PostMessageA(context.panelWindows.panel, WM_COMMAND, item.lParam, 0);
      }
      return 0;
    case TTN_GETDISPINFOW: {
      // The answer is written into the notification's own structure, hence the cast.
      auto* info = const_cast<NMTTDISPINFOW*>(reinterpret_cast<const NMTTDISPINFOW*>(header));
      TBBUTTON button{};
      // For a toolbar's tips idFrom is the button's command; an id that this toolbar does not know
      // is left unanswered.
      if (!toolbar || !ToolbarButtonOf(toolbar, header->idFrom, &button)) return 0;
      const bool checked = SendMessageA(toolbar, TB_ISBUTTONCHECKED, header->idFrom, 0) != 0;
      tsl::AnswerTipText(info, ButtonTooltip(context, static_cast<int>(button.dwData), checked), context.panelImages.tooltip);
      return 0;
    }
    default:
      return 0;
  }
}

}  // namespace kit
