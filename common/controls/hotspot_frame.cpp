// DD_SHEDIMAGE: the hotspot editor's frame: toolbar, commands, loading and
// saving, and the Options values of the editor.
#include <algorithm>

#include <shlwapi.h>

#include "common/helpdata/color_text.h"
#include "common/controls/control_class.h"
#include "common/imaging/hotspot.h"
#include "common/controls/hotspot_editor_internal.h"
#include "common/imaging/image_files.h"
#include "common/helpdata/image_map_page.h"
#include "common/resource_ids.h"
#include "common/settings/settings.h"
#include "common/text/text_format.h"
#include "common/win/handles.h"
#include "common/files/utf8_files.h"
#include "common/text/text_compare.h"
#include "common/controls/drawn_text.h"
#include "common/text/text_encoding.h"

namespace {

// Creates and owns the ShedEditor that frame and canvas share, and runs the toolbar, the files and
// the stored options around it. Toolbar commands and canvas notifications both arrive as
// WM_COMMAND; OnCommand tells them apart by control id, changes the shared state or messages the
// canvas, and passes the canvas's notifications on to the host. LoadFile pairs a picture with its
// ".htm" page, and ReadImageMapFile decides whether Save may later replace that page. OnDestroy
// has to destroy both child windows before it deletes the editor, since they use what it holds.
constexpr int kToolbarHeight = 25;
constexpr int kButtonWidth = 19, kButtonHeight = 17;
// One more than the highest image index in kButtons.
constexpr int kToolbarImageCount = 11;
// The height also sets the width of the swatch column in DrawColorItem.
constexpr int kColorItemHeight = 15, kColorItemWidth = 100;

// A state of 0 leaves the button disabled at first: saving and deleting have nothing to work on
// until a file is loaded.
struct ToolButton {
  int image;  // -1 for a separator
  UINT command;
  BYTE style;
  BYTE state;
};

// Toolbar position i shows tooltip IDS_SHED_TOOLTIP_FIRST + i.
constexpr ToolButton kButtons[] = {
    {0, SHED_CMD_SAVE, BTNS_BUTTON, 0},
    {-1, 0, BTNS_SEP, 0},
    {1, SHED_CMD_GRID, BTNS_CHECK, TBSTATE_ENABLED},
    {2, SHED_CMD_HANDLES, BTNS_CHECK, TBSTATE_ENABLED},
    {3, SHED_CMD_ZOOM, BTNS_BUTTON, TBSTATE_ENABLED},
    {4, SHED_CMD_HOT_COLOR, BTNS_BUTTON, TBSTATE_ENABLED},
    {4, SHED_CMD_SEL_COLOR, BTNS_BUTTON, TBSTATE_ENABLED},
    {-1, 0, BTNS_SEP, 0},
    {5, SHED_CMD_SELECT, BTNS_CHECKGROUP, TBSTATE_ENABLED | TBSTATE_CHECKED},
    {6, SHED_CMD_RECT, BTNS_CHECKGROUP, TBSTATE_ENABLED},
    {7, SHED_CMD_CIRCLE, BTNS_CHECKGROUP, TBSTATE_ENABLED},
    {8, SHED_CMD_POLYGON, BTNS_CHECKGROUP, TBSTATE_ENABLED},
    {9, SHED_CMD_DELETE, BTNS_BUTTON, 0},
    {-1, 0, BTNS_SEP, 0},
    {10, SHED_CMD_HELP, BTNS_BUTTON, TBSTATE_ENABLED},
};

// Null until OnCreate has stored the editor and again after OnDestroy.
ShedEditor* EditorOf(HWND frame) {
  return reinterpret_cast<ShedEditor*>(GetWindowLongPtrA(frame, 0));
}

bool WriteOptionValue(HKEY key, const char* name, DWORD value) {
  return RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value) == ERROR_SUCCESS;
}

// Each value falls back to what the editor already holds, so the defaults have to be set before
// this call. A missing key leaves them as they are.
void ReadOptions(ShedEditor* e) {
  tsl::RegKey key;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, TSL_OPTIONS_KEY, 0, KEY_READ, key.out()) != ERROR_SUCCESS)
    return;
  e->otherColor = ReadOptionDword(key.get(), kShedHotColorValue, e->otherColor);
  e->selectedColor = ReadOptionDword(key.get(), kShedSelColorValue, e->selectedColor);
  e->flags = ReadOptionDword(key.get(), kShedFlagsValue, e->flags);
  // The zoom is used as a divisor when painting, so a stored 0 must not get through.
  e->zoom = ValidShedZoom(ReadOptionDword(key.get(), kShedZoomValue, static_cast<DWORD>(e->zoom)));
}

// Whether all four options were stored.
[[nodiscard]] bool WriteOptions(const ShedEditor* e) {
  tsl::RegKey key;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, TSL_OPTIONS_KEY, 0, nullptr, 0, KEY_WRITE, nullptr, key.out(),
                      nullptr) != ERROR_SUCCESS)
    return false;
  bool stored = WriteOptionValue(key.get(), kShedHotColorValue, e->otherColor);
  // The write stands left of `&& stored`, so a failed value does not keep the following ones from
  // being written.
  stored = WriteOptionValue(key.get(), kShedSelColorValue, e->selectedColor) && stored;
  // The scroll bar bits are stored along with the options; the canvas clears them whenever it lays
  // itself out.
  stored = WriteOptionValue(key.get(), kShedFlagsValue, e->flags) && stored;
  return WriteOptionValue(key.get(), kShedZoomValue, static_cast<DWORD>(e->zoom)) && stored;
}

// Each bitmap is one strip that ImageList_Add cuts into pictures of the button width. The caller
// owns the list, which is null if it could not be created and empty if the bitmap did not load.
HIMAGELIST LoadToolbarImages(HINSTANCE module, int bitmapId, int maskId) {
  HIMAGELIST list = ImageList_Create(kButtonWidth, kButtonHeight, ILC_COLOR8 | ILC_MASK,
                                     kToolbarImageCount, 0);
  // The list keeps copies of the pictures.
  const tsl::BitmapHandle bitmap(LoadBitmapA(module, MAKEINTRESOURCEA(bitmapId)));
  const tsl::BitmapHandle mask(LoadBitmapA(module, MAKEINTRESOURCEA(maskId)));
  if (list && bitmap) ImageList_Add(list, bitmap.get(), mask.get());
  return list;
}

void CreateToolbar(HWND frame, ShedEditor* e) {
  // The toolbar does not take ownership of the lists it is given, so the editor keeps them for as
  // long as the toolbar lives.
  e->toolbarImages.reset(LoadToolbarImages(e->module, IDB_SHED_TOOLBAR, IDB_SHED_TOOLBAR_MASK));
  e->disabledImages.reset(LoadToolbarImages(e->module, IDB_SHED_TOOLBAR_DISABLED,
                                            IDB_SHED_TOOLBAR_DISABLED_MASK));
  // The styles stop the toolbar from sizing and placing itself; OnSize does that, so a width of 0
  // is enough here.
  e->toolbar = CreateWindowExW(0, TOOLBARCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | CCS_NODIVIDER | CCS_NORESIZE | CCS_NOPARENTALIGN, 0, 0, 0, kToolbarHeight, frame, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kShedToolbarId)), e->module, nullptr);
  if (!e->toolbar) return;
  // Has to come before buttons are added: it tells the toolbar which version of TBBUTTON it is
  // handed.
  SendMessageA(e->toolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  SendMessageA(e->toolbar, TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_DRAWDDARROWS);
  SendMessageA(e->toolbar, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(e->toolbarImages.get()));
  SendMessageA(e->toolbar, TB_SETDISABLEDIMAGELIST, 0, reinterpret_cast<LPARAM>(e->disabledImages.get()));
  SendMessageA(e->toolbar, TB_SETBITMAPSIZE, 0, MAKELPARAM(kButtonWidth, kButtonHeight));
  TBBUTTON buttons[std::size(kButtons)] = {};
  for (size_t i = 0; i < std::size(kButtons); ++i) {
    const ToolButton& b = kButtons[i];
    buttons[i].iBitmap = b.image < 0 ? 0 : b.image;
    buttons[i].idCommand = static_cast<int>(b.command);
    buttons[i].fsStyle = b.style;
    buttons[i].fsState = b.state;
    // The two check buttons start out showing the options read from the registry.
    if (b.command == SHED_CMD_GRID && (e->flags & SHED_FLAG_HATCH))
      buttons[i].fsState |= TBSTATE_CHECKED;
    if (b.command == SHED_CMD_HANDLES && (e->flags & SHED_FLAG_HANDLES))
      buttons[i].fsState |= TBSTATE_CHECKED;
  }
  SendMessageW(e->toolbar, TB_ADDBUTTONSW, std::size(kButtons), reinterpret_cast<LPARAM>(buttons));
  SendMessageA(e->toolbar, TB_AUTOSIZE, 0, 0);
}

void EnableButton(const ShedEditor* e, UINT command, bool enable) {
  if (e->toolbar) SendMessageA(e->toolbar, TB_ENABLEBUTTON, command, enable);
}

void NotifyHost(HWND frame, WORD code) { NotifyShedParent(frame, code); }

// ---- loading and saving ----------------------------------------------------

bool HasExtension(const char* path, const char* extension) {
  return EqualNoCase(PathFindExtensionA(path), extension);
}

// Accepts a picture or a page. A page supplies its picture's path; for a picture the page of the
// same name beside it is looked up, so "plan.bmp" leads to "plan.htm". A null or empty path simply
// closes what was open.
LRESULT LoadFile(HWND frame, ShedEditor* e, const char* path) {
  ClearShedEditor(e);
  e->pictureLoaded = 0;
  e->mapPath[0] = 0;
  e->mapUnreadable = 0;
  if (path && *path) {
    lstrcpynA(e->picturePath, path, MAX_PATH);
    if (HasExtension(path, ".htm")) {
      lstrcpynA(e->mapPath, path, MAX_PATH);
      // Cleared so that the page alone decides the picture; if it names none, no picture is
      // loaded.
      e->picturePath[0] = 0;
      ReadImageMapFile(frame, e);
    }
    if (e->picturePath[0]) e->pictureLoaded = LoadImageByExtension(e->picturePath, &e->image);
    // When a page was opened, mapPath is already set and the page is not read a second time.
    if (e->pictureLoaded && !e->mapPath[0]) {
      lstrcpynA(e->mapPath, e->picturePath, MAX_PATH);
      PathRenameExtensionA(e->mapPath, ".htm");
      // No page yet is normal for a new map: the list stays empty and Save will use mapPath.
      if (tsl::PathExists(e->mapPath)) ReadImageMapFile(frame, e);
    }
  }
  for (UINT command : {SHED_CMD_SAVE, SHED_CMD_RECT, SHED_CMD_CIRCLE, SHED_CMD_POLYGON,
                       SHED_CMD_DELETE})
    EnableButton(e, command, e->pictureLoaded != 0);
  if (e->toolbar) SendMessageA(e->toolbar, TB_CHECKBUTTON, SHED_CMD_SELECT, TRUE);
  // The mode goes first, so that a drag or drawing in progress is ended before the canvas measures
  // the new picture.
  SendMessageA(e->canvas, SHEDCHILDM_SETMODE, SHED_MODE_SELECT, 0);
  return SendMessageA(e->canvas, SHEDCHILDM_REFRESH, 0, 0);
}

// Returns 1 when nothing is left to save, 0 when the changes could not be stored. MayClose hands
// this on as its own answer.
LRESULT Save(HWND frame, ShedEditor* e) {
  if (!e->modified || !e->pictureLoaded) return 1;
  // The flag is tested first, so a page that must be kept is not even opened for writing; the user
  // gets the same message as for a failed write.
  if (!e->mapUnreadable && WriteImageMapFile(e->mapPath, e->picturePath, e->hotspots)) {
    e->modified = 0;
    return 1;
  }
  ShowMessageBox(frame, e->module, MAKEINTRESOURCEA(IDS_SHED_CANT_WRITE), e->mapPath, nullptr,
                 MB_OK | MB_ICONERROR);
  return 0;
}

// 1 lets the host close, 0 keeps it open. Answering No gives 1 and gives up the changes, while Yes
// depends on the save, so a failed write keeps the editor open.
LRESULT MayClose(HWND frame, ShedEditor* e) {
  if (!e->modified || !e->pictureLoaded) return 1;
  switch (ShowMessageBox(frame, e->module, MAKEINTRESOURCEA(IDS_SHED_CONFIRM_SAVE), nullptr,
                         MAKEINTRESOURCEA(IDS_SHED_CONFIRM_CAPTION),
                         MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDCANCEL: return 0;
    case IDYES: return Save(frame, e);
    default: return 1;
  }
}

void DeleteSelection(HWND frame, ShedEditor* e) {
  if (e->mode != SHED_MODE_SELECT || !e->selection) return;
  if (ShowMessageBox(frame, e->module, MAKEINTRESOURCEA(IDS_SHED_CONFIRM_REMOVE), nullptr,
                     MAKEINTRESOURCEA(IDS_SHED_CONFIRM_CAPTION),
                     MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  // Sent before the record is unlinked, so the host can still ask for the selection and read it.
  NotifyHost(frame, SHEDN_DELETING);
  RecordNode* old = e->selection;
  // The selection is the last of the list, so its predecessor normally takes over: deleting C from
  // A B C selects B. With a single hotspot both links are null and nothing is selected.
  RecordNode* next = old->next ? old->next : old->prev;
  UnlinkFromLinkedList(&e->hotspots, old, old, 0);
  // Cleared before the record is freed, so that the selection does not point at freed memory.
  e->selection = nullptr;
  DeleteAllFromLinkedList(&old);
  SelectShedHotspot(e, next);
  InvalidateRect(e->canvas, nullptr, FALSE);
  NotifyHost(frame, SHEDN_SELCHANGE);
  e->modified = 1;
}

// ---- zoom and colour menus -------------------------------------------------

RECT ButtonRect(const ShedEditor* e, UINT command) {
  RECT r = {};
  SendMessageA(e->toolbar, TB_GETRECT, command, reinterpret_cast<LPARAM>(&r));
  // TrackPopupMenu wants screen coordinates; the two points are the rectangle's corners.
  MapWindowPoints(e->toolbar, nullptr, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// Shows the button pressed while its menu is open and returns the chosen command, or 0 if the menu
// was dismissed. TPM_RETURNCMD keeps the choice from arriving as WM_COMMAND as well. The frame is
// the menu's owner and so receives the measure and draw messages of the colour items.
UINT ShowButtonMenu(HWND frame, ShedEditor* e, UINT command, HMENU menu) {
  if (!e->toolbar) return 0;
  SendMessageA(e->toolbar, TB_PRESSBUTTON, command, TRUE);
  const RECT r = ButtonRect(e, command);
  const UINT chosen = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN, r.left,
                                     r.bottom - 2, 0, frame, nullptr);
  SendMessageA(e->toolbar, TB_PRESSBUTTON, command, FALSE);
  return chosen;
}

void ChooseZoom(HWND frame, ShedEditor* e) {
  const tsl::MenuHandle resource(LoadMenuA(e->module, MAKEINTRESOURCEA(IDM_SHED_ZOOM)));
  if (!resource) return;
  // The submenu belongs to the loaded menu and is destroyed with it.
  HMENU menu = GetSubMenu(resource.get(), 0);
  constexpr struct {
    UINT command;
    int zoom;
  } kZooms[] = {
      {IDM_SHED_ZOOM_1, 1}, {IDM_SHED_ZOOM_2, 2}, {IDM_SHED_ZOOM_4, 4}};
  for (const auto& z : kZooms)
    CheckMenuItem(menu, z.command, z.zoom == e->zoom ? MF_CHECKED : MF_UNCHECKED);
  const UINT chosen = ShowButtonMenu(frame, e, SHED_CMD_ZOOM, menu);
  // A dismissed menu gives 0, which matches no entry and leaves the zoom alone.
  for (const auto& z : kZooms)
    if (z.command == chosen) {
      e->zoom = z.zoom;
      // A repaint would not do: the scroll ranges depend on the zoom and have to be worked out
      // again.
      SendMessageA(e->canvas, SHEDCHILDM_REFRESH, 0, 0);
    }
}

void ChooseColor(HWND frame, ShedEditor* e, UINT command) {
  const tsl::MenuHandle menu(CreatePopupMenu());
  // Starts at 1 because the item's number is also its command, and 0 means that nothing was
  // chosen. The same number indexes StandardColors and StandardColorNames.
  for (UINT i = 1; i < kStandardColorCount; ++i)
    AppendMenuW(menu.get(), MF_OWNERDRAW, i, reinterpret_cast<LPCWSTR>(static_cast<UINT_PTR>(i)));
  const UINT chosen = ShowButtonMenu(frame, e, command, menu.get());
  if (chosen < 1 || chosen >= kStandardColorCount) return;
  (command == SHED_CMD_HOT_COLOR ? e->otherColor : e->selectedColor) = StandardColors[chosen];
  InvalidateRect(e->canvas, nullptr, FALSE);
}

void MeasureColorItem(MEASUREITEMSTRUCT* item) {
  item->itemWidth = kColorItemWidth;
  item->itemHeight = kColorItemHeight;
}

void DrawColorItem(const DRAWITEMSTRUCT* item) {
  const UINT index = item->itemID;
  // Keeps an unexpected item id from reading outside the colour tables.
  if (index < 1 || index >= kStandardColorCount) return;
  const bool selected = (item->itemState & ODS_SELECTED) != 0;
  HDC dc = item->hDC;
  RECT r = item->rcItem;
  FillRect(dc, &r, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_MENU));
  // The swatch: a frame in the item's colour, a black frame, the colour.
  RECT swatch = {r.left + 1, r.top + 1, r.left + kColorItemHeight - 1, r.bottom - 1};
  // For an item at 0, 0 with height 15 the outer frame is 13 pixels wide, the black one 11 and the
  // colour inside 9, as each step shrinks the rectangle by one pixel on every side.
  FrameRect(dc, &swatch, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_MENU));
  InflateRect(&swatch, -1, -1);
  FrameRect(dc, &swatch, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  InflateRect(&swatch, -1, -1);
  const tsl::BrushHandle brush(CreateSolidBrush(StandardColors[index]));
  FillRect(dc, &swatch, brush.get());
  const tsl::FontHandle font(CreateFontA(14, 0, 0, 0, FW_THIN, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                         CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "MS Sans Serif"));
  const tsl::SelectedObject named(dc, font.get());
  // Otherwise the text would paint its own background over the highlight.
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
  RECT text = {r.left + kColorItemHeight + 3, r.top, r.right, r.bottom};
  tsl::DrawTextUtf8(dc, StandardColorNames[index], &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

// ---- messages --------------------------------------------------------------

LRESULT OnCreate(HWND frame, const CREATESTRUCTA* create) {
  // The braces zero the fields, so the lists, handles and flags start out empty.
  auto* e = new ShedEditor{};
  // Stored before the children are created, since they can send messages to the frame while being
  // created.
  SetWindowLongPtrA(frame, 0, reinterpret_cast<LONG_PTR>(e));
  e->module = create->hInstance;
  e->otherColor = kShedDefaultOtherColor;
  e->selectedColor = kShedDefaultSelectedColor;
  e->flags = kShedDefaultFlags;
  e->zoom = 1;
  // Comes after the defaults, which serve as fallbacks, and before the toolbar, which shows the
  // flags as checked buttons.
  ReadOptions(e);
  // Loaded as the editor's own copies: destroyed with the editor.
  e->dragCursor.reset(static_cast<HCURSOR>(
      LoadImageA(e->module, MAKEINTRESOURCEA(IDC_SHED_DRAG), IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE)));
  e->bodyCursor.reset(static_cast<HCURSOR>(
      LoadImageA(e->module, MAKEINTRESOURCEA(IDC_SHED_BODY), IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE)));
  CreateToolbar(frame, e);
  // The editor travels as the creation parameter; the canvas stores it in WM_NCCREATE.
  e->canvas = CreateWindowExW(WS_EX_CLIENTEDGE, tsl::WideText(SHED_CHILD_CLASS).c_str(), L"", WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL, 0, kToolbarHeight, create->cx, std::max(create->cy - kToolbarHeight, 0), frame, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kShedCanvasId)), e->module, e);
  // -1 makes the creation fail and Windows destroys the frame, so OnDestroy still frees the
  // editor. That is why it tests the canvas for null.
  return e->canvas ? 0 : -1;
}

void OnDestroy(HWND frame, ShedEditor* e) {
  // A parent gets WM_DESTROY before its children do. Left to Windows, the canvas would clean up
  // through an editor already deleted, and the toolbar would outlive its image lists.
  if (e->canvas) DestroyWindow(e->canvas);
  if (e->toolbar) DestroyWindow(e->toolbar);
  // The editor's colours and zoom for its next start: ones not stored are
  // the defaults again then, and the map itself is not touched.
  (void)WriteOptions(e);
  delete e;
  // Messages that still follow, such as WM_NCDESTROY, then get default handling.
  SetWindowLongPtrA(frame, 0, 0);
}

// A frame lower than the toolbar gives the canvas a height of 0 instead of a negative one.
void OnSize(ShedEditor* e, int width, int height) {
  if (e->toolbar) MoveWindow(e->toolbar, 0, 0, width, kToolbarHeight, TRUE);
  if (e->canvas)
    MoveWindow(e->canvas, 0, kToolbarHeight, width, std::max(height - kToolbarHeight, 0), TRUE);
}

// A flat toolbar is transparent: it has its parent erase what lies under
// it. The frame paints that band as a toolbar's face and leaves the rest to
// the canvas, which paints all of its own.
LRESULT OnEraseBackground(HWND frame, HDC dc) {
  RECT band;
  GetClientRect(frame, &band);
  band.bottom = std::min<LONG>(band.bottom, kToolbarHeight);
  FillRect(dc, &band, GetSysColorBrush(COLOR_BTNFACE));
  return 1;
}

// Goes through the canvas, which also discards an unfinished shape and creates the next one.
void SetMode(ShedEditor* e, int mode) { SendMessageA(e->canvas, SHEDCHILDM_SETMODE, mode, 0); }

// The toolbar has already switched the button when its command arrives, so the state is read from
// it and not toggled here. With flags 0x30, unchecking SHED_CMD_GRID leaves 0x20.
void FollowCheck(ShedEditor* e, UINT command, uint32_t flag) {
  const bool checked = SendMessageA(e->toolbar, TB_ISBUTTONCHECKED, command, 0) != 0;
  const uint32_t flags = checked ? e->flags | flag : e->flags & ~flag;
  if (flags == e->flags) return;
  e->flags = flags;
  InvalidateRect(e->canvas, nullptr, FALSE);
}

LRESULT OnCommand(HWND frame, ShedEditor* e, WPARAM wParam) {
  const UINT id = LOWORD(wParam);
  const WORD code = HIWORD(wParam);
  if (id == kShedCanvasId) {
    // The canvas updates the selection before it notifies, so the field is current here.
    if (code == SHEDN_SELCHANGE) EnableButton(e, SHED_CMD_DELETE, e->selection != nullptr);
    NotifyHost(frame, code);
    return 0;
  }
  switch (id) {
    // The host is told first and synchronously: if it answers with SHEDIMAGEM_SETMODIFIED, the
    // test of `modified` that follows already sees it. Saving keeps the same order.
    case SHED_CMD_CAN_CLOSE: NotifyHost(frame, SHEDN_SELCHANGE); return MayClose(frame, e);
    case SHED_CMD_SAVE: NotifyHost(frame, SHEDN_SELCHANGE); return Save(frame, e);
    case SHED_CMD_GRID: FollowCheck(e, SHED_CMD_GRID, SHED_FLAG_HATCH); return 0;
    case SHED_CMD_HANDLES: FollowCheck(e, SHED_CMD_HANDLES, SHED_FLAG_HANDLES); return 0;
    case SHED_CMD_ZOOM: ChooseZoom(frame, e); return 0;
    case SHED_CMD_HOT_COLOR:
    case SHED_CMD_SEL_COLOR: ChooseColor(frame, e, id); return 0;
    case SHED_CMD_SELECT: SetMode(e, SHED_MODE_SELECT); return 0;
    case SHED_CMD_RECT: SetMode(e, SHED_MODE_RECT); return 0;
    case SHED_CMD_CIRCLE: SetMode(e, SHED_MODE_CIRCLE); return 0;
    case SHED_CMD_POLYGON: SetMode(e, SHED_MODE_POLYGON); return 0;
    case SHED_CMD_DELETE: DeleteSelection(frame, e); return 0;
    case SHED_CMD_HELP:
      // Posted, unlike the other notifications, so the toolbar's click is finished before the host
      // reacts.
      PostMessageA(GetParent(frame), WM_COMMAND,
                   MAKEWPARAM(GetDlgCtrlID(frame), SHEDN_HELP), reinterpret_cast<LPARAM>(frame));
      return 0;
    default: return 0;
  }
}

LRESULT OnNotify(ShedEditor* e, NMHDR* header) {
  // The toolbar is made wide, so its tooltips ask in the wide form.
  if (header->code != TTN_GETDISPINFOW) return 0;
  for (size_t i = 0; i < std::size(kButtons); ++i) {
    // Separators have command 0 and no tooltip, but they do count as positions: SHED_CMD_GRID at
    // position 2 shows IDS_SHED_TOOLTIP_FIRST + 2.
    if (kButtons[i].command != header->idFrom || kButtons[i].image < 0) continue;
    auto* info = reinterpret_cast<NMTTDISPINFOW*>(header);
    // With a module given, lpszText may be a string id, and the tooltip loads the text itself.
    info->hinst = e->module;
    info->lpszText = MAKEINTRESOURCEW(static_cast<UINT>(IDS_SHED_TOOLTIP_FIRST + i));
  }
  return 0;
}

LRESULT CALLBACK ShedImageWindowProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam) {
  // Handled before the lookup, because this message is what creates the editor.
  if (message == WM_CREATE)
    return OnCreate(frame, reinterpret_cast<const CREATESTRUCTA*>(lParam));
  ShedEditor* e = EditorOf(frame);
  if (!e) return DefWindowProcA(frame, message, wParam, lParam);
  switch (message) {
    case WM_DESTROY: OnDestroy(frame, e); return 0;
    case WM_SIZE: OnSize(e, LOWORD(lParam), HIWORD(lParam)); return 0;
    // The frame has no use for the focus; keys are handled by the canvas.
    case WM_SETFOCUS: SetFocus(e->canvas); return 0;
    case WM_ERASEBKGND: return OnEraseBackground(frame, reinterpret_cast<HDC>(wParam));
    case WM_COMMAND: return OnCommand(frame, e, wParam);
    case WM_NOTIFY: return OnNotify(e, reinterpret_cast<NMHDR*>(lParam));
    case WM_MEASUREITEM:
      // Just the colour menu is drawn here; requests from other owner-drawn controls go to the
      // default handling.
      if (reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->CtlType != ODT_MENU) break;
      MeasureColorItem(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_DRAWITEM:
      if (reinterpret_cast<DRAWITEMSTRUCT*>(lParam)->CtlType != ODT_MENU) break;
      DrawColorItem(reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_QUERYNEWPALETTE: return SendMessageA(e->canvas, message, wParam, lParam);
    case SHEDIMAGEM_LOADFILE: return LoadFile(frame, e, reinterpret_cast<const char*>(lParam));
    case SHEDIMAGEM_GETSELECTION:
      return SendMessageA(e->canvas, SHEDCHILDM_GETSELECTION, wParam, lParam);
    case SHEDIMAGEM_SETMODIFIED: e->modified = 1; return 0;
    default: break;
  }
  return DefWindowProcA(frame, message, wParam, lParam);
}

}  // namespace

void NotifyShedParent(HWND window, WORD code) {
  // Sent and not posted, so the receiver has dealt with it before the caller goes on. The callers
  // rely on this when they notify before deleting or saving.
  SendMessageA(GetParent(window), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(window), code), reinterpret_cast<LPARAM>(window));
}

void SelectShedHotspot(ShedEditor* e, RecordNode* record) {
  e->selection = record;
  // A record without a successor is already last, so the list can stay as it is.
  if (!record || !record->next) return;
  UnlinkFromLinkedList(&e->hotspots, record, record, 0);
  AppendToLinkedList(&e->hotspots, nullptr, record, nullptr);
}

void ClearShedEditor(ShedEditor* e) {
  // Testing and then clearing the flag keeps the image from being released twice, as both LoadFile
  // and the canvas's WM_DESTROY come through here.
  if (e->pictureLoaded) ReleaseImage(&e->image);
  e->pictureLoaded = 0;
  e->palette.reset();
  // The selection points into the list and has to go with it. Paths, options and zoom are left
  // alone.
  e->selection = nullptr;
  DeleteAllFromLinkedList(&e->hotspots);
  if (e->drawing) DeleteAllFromLinkedList(&e->drawing);
}

void ReadImageMapFile(HWND frame, ShedEditor* e) {
  // The picture a page of the author's own shows is not this map's.
  char picture[MAX_PATH];
  // The page is read into a copy, so a page that is turned down does not change the editor's
  // picture path.
  lstrcpynA(picture, e->picturePath, MAX_PATH);
  ImageMapPageContent content = ImageMapPageContent::kOnlyTheMap;
  UINT refusal = 0;
  // Success alone is not enough: `content` tells whether the page holds just the map, holds more,
  // or ends early. Only the first case leaves the page open to being replaced.
  if (ReadImageMapPage(e->mapPath, &e->hotspots, picture, &content)) {
    if (content == ImageMapPageContent::kOnlyTheMap) {
      lstrcpynA(e->picturePath, picture, MAX_PATH);
      return;
    }
    // A save writes the whole page anew: a page that holds more than the
    // map (an author's page named like it) would lose it, and a page cut
    // short would pass for the whole map.
    if (content == ImageMapPageContent::kCutShort) lstrcpynA(e->picturePath, picture, MAX_PATH);
    refusal = content == ImageMapPageContent::kMore ? IDS_SHED_NOT_A_MAP_PAGE : IDS_SHED_CANT_READ;
  } else if (tsl::PathExists(e->mapPath)) {
    // A page that is there but could not be read whole must not be
    // replaced by the few hotspots a save would know of.
    refusal = IDS_SHED_CANT_READ;
  } else {
    // There is no page, hence nothing to lose, and a save may create it.
    return;
  }
  ShowMessageBox(frame, e->module, MAKEINTRESOURCEA(refusal), e->mapPath, nullptr, MB_OK | MB_ICONERROR);
  // Stays set until the next LoadFile and makes Save refuse, though the hotspots can still be
  // edited on screen.
  e->mapUnreadable = 1;
}

int ValidShedZoom(DWORD zoom) { return zoom == 2 || zoom == 4 ? static_cast<int>(zoom) : 1; }

bool RegisterShedClasses(HINSTANCE instance) {
  // The canvas class is registered only once the frame's class has succeeded.
  return RegisterControlClass(instance, SHED_IMAGE_CLASS, ShedImageWindowProc,
                              CS_PARENTDC | CS_HREDRAW | CS_VREDRAW,
                              LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW)), nullptr) &&
         RegisterShedChildClass(instance);
}

void UnregisterShedClasses(HINSTANCE instance) {
  UnregisterClassA(SHED_IMAGE_CLASS, instance);
  UnregisterClassA(SHED_CHILD_CLASS, instance);
}
