/*
 * Collects build messages in one growing memory block and shows them through an owner-drawn list
 * box that fills the control. Each list entry holds just the offset of its text in the block, so
 * its line is cut out and parsed anew whenever it is drawn, hit-tested or read as a link. The
 * mouse handling of the subclassed list sets the hot entry, and that entry decides the underline,
 * the cursor, the click notification and the answer to WM_GETTEXT. The state hangs on the outer
 * window's user data and has to be there before the list is created and until the list is
 * destroyed.
 */
#include "common/dialogs/list_text.h"
#include "common/dialogs/item_text.h"
#include "common/controls/error_list.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <cstring>
#include <new>

#include "common/controls/control_class.h"
#include "common/controls/control_font.h"
#include "common/resource_ids.h"
#include "common/text/text_format.h"
#include "common/win/handles.h"
#include "common/controls/drawn_text.h"
#include "common/text/string_resource.h"

namespace {

// Hit testing and scrolling reckon rows with this height instead of asking the list, so it has to
// match the height the list is given.
constexpr int kItemHeight = 14;
constexpr int kIconWidth = 16;
constexpr int kIconHeight = 12;
constexpr int kTextIndent = 2;
// The icon is drawn at x 2 and is 16 wide, so it ends at 18.
constexpr int kIconIndent = 18;  // the text area of a line with an icon starts here
constexpr COLORREF kBannerText = RGB(255, 239, 198);
constexpr COLORREF kBannerBack = RGB(51, 51, 153);
constexpr COLORREF kLinkText = RGB(0, 0, 255);
constexpr UINT kTooltipDelay = 500;

struct ErrorListState {
  HINSTANCE module;
  tsl::FontHandle bold, thin, underlined;
  tsl::ImageListHandle icons;
  // The module's cursor (LoadCursor): shared, so the system's to destroy.
  HCURSOR hand;
  HWND list;
  // The list's procedure from before the subclassing; ListSubclassProc passes messages on to it.
  WNDPROC listProc;
  HWND tooltip;
  // The block is moveable and may change its address when it grows, which is why entries keep
  // offsets and not pointers.
  HGLOBAL text;     // all appended text, zero-ended
  // Starts at 1 for the lone final zero, so textSize - 1 is the place where the next text goes.
  SIZE_T textSize;  // bytes used including the final zero
  int hot;          // entry whose link is under the mouse, -1 for none
  ErrorListPrefixes prefixes;
};

ErrorListState* GetState(HWND control) {
  return reinterpret_cast<ErrorListState*>(GetWindowLongPtrA(control, GWLP_USERDATA));
}

// With cutAtPercent just the fixed text ahead of the first placeholder stays; a string without "%"
// is kept whole, since find then returns npos. The limit counts bytes.
std::string LoadPrefix(HINSTANCE module, UINT id, int limit, bool cutAtPercent) {
  char buffer[256] = "";
  LoadStringUtf8(module, id, buffer, sizeof buffer);
  std::string text = buffer;
  if (cutAtPercent) text = text.substr(0, text.find('%'));
  if (text.size() > static_cast<size_t>(limit)) text.resize(limit);
  return text;
}

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// A reference is "(" + three letters + eight hex digits + ")".
bool IsReference(std::string_view s) {
  // 1 + 3 + 8 + 1 = 13 characters; the size test comes first because it guards the fixed indexes.
  // Text behind the closing parenthesis is allowed.
  if (s.size() < 13 || s[0] != '(' || s[12] != ')') return false;
  for (int i = 1; i <= 3; ++i)
    if (!IsLetter(s[i])) return false;
  for (int i = 4; i <= 11; ++i)
    if (!IsHexDigit(s[i])) return false;
  return true;
}

// The line of entry `index`: from its offset to the line end, never past
// the next entry's text.
std::string EntryLine(const ErrorListState& s, int index) {
  LRESULT count = SendMessageA(s.list, LB_GETCOUNT, 0, 0);
  if (index < 0 || index >= count) return {};
  auto begin = static_cast<SIZE_T>(SendMessageA(s.list, LB_GETITEMDATA, index, 0));
  // The last entry has no successor, so it ends before the final zero of the block.
  SIZE_T end = s.textSize - 1;
  if (index + 1 < count) end = static_cast<SIZE_T>(SendMessageA(s.list, LB_GETITEMDATA, index + 1, 0));
  // Also catches a failed item query, whose -1 becomes a huge unsigned offset.
  if (begin > end) return {};
  const char* block = static_cast<const char*>(GlobalLock(s.text));
  if (!block) return {};
  std::string_view all(block + begin, end - begin);
  // One append makes one entry even if it holds several lines; the entry stands for the first of
  // them.
  size_t lineEnd = all.find_first_of("\n");
  // The copy is made while the block is locked, because the view points into it and must not be
  // used after the unlock.
  std::string line(all.substr(0, lineEnd));
  GlobalUnlock(s.text);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

// The file name and extension of a path.
std::string_view FileNamePart(std::string_view path) {
  // The colon counts as a separator too, so "C:a.txt" gives "a.txt" just as "C:\kit\a.txt" does.
  size_t slash = path.find_last_of("\\/:");
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// ---- drawing ----

void DrawEntry(const ErrorListState& s, const DRAWITEMSTRUCT& di) {
  // Selection and focus changes are skipped, since an entry looks the same with and without them.
  // The item number is -1 when an empty list asks for its focus to be drawn.
  if (!(di.itemAction & ODA_DRAWENTIRE) || di.itemID == static_cast<UINT>(-1)) return;
  int width = di.rcItem.right - di.rcItem.left;
  int height = di.rcItem.bottom - di.rcItem.top;
  if (width <= 0 || height <= 0) return;
  std::string line = EntryLine(s, static_cast<int>(di.itemID));
  ErrorListEntry entry = ParseErrorListEntry(line, s.prefixes);

  // The entry is composed in memory and copied in one go, so the white fill never shows as
  // flicker.
  MemoryPicture picture(di.hDC, width, height);
  HDC mem = picture.dc();
  RECT all{0, 0, width, height};
  FillRect(mem, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  RECT area = all;
  if (entry.kind != ERRORLIST_PLAIN) {
    // The kinds 0 to 2 double as picture numbers in the icon list.
    ImageList_Draw(s.icons.get(), entry.kind, mem, 2, 1, ILD_TRANSPARENT);
    area.left += kIconIndent;
  }

  std::string text(entry.text);
  HFONT font = s.thin.get();
  COLORREF fore = RGB(0, 0, 0), back = RGB(255, 255, 255);
  int x = area.left + kTextIndent;
  // Section lines become banners. When the line names a project, it is built again from the
  // resource with the bare file name in place of the path.
  if (!text.empty() && text[0] == '[') {
    std::string project;
    if (ReadNamedLine(text, s.prefixes.section, &project)) {
      const std::string name(FileNamePart(project));
      text = WholeResourceText(s.module, MAKEINTRESOURCEA(IDS_SECTION_LINE), name.c_str());
    }
    // Drops two characters at each end: "[ Kit ]" has 7, so 3 are taken from position 2 and "Kit"
    // remains. Lines of four characters or fewer leave nothing.
    text = text.size() > 4 ? text.substr(2, text.size() - 4) : std::string();
    font = s.bold.get();
    fore = kBannerText;
    back = kBannerBack;
    int textWidth = MeasureTextWidth(font, text);
    int areaWidth = area.right - area.left;
    // A text of 80 in an area of 200 starts 60 in from the left; one that does not fit starts at
    // the left so that its beginning stays readable.
    x = textWidth < areaWidth ? area.left + (areaWidth - textWidth) / 2 : area.left + kTextIndent;
  } else if (!entry.reference.empty()) {
    font = static_cast<int>(di.itemID) == s.hot ? s.underlined.get() : s.thin.get();
    fore = kLinkText;
  }
  {
    const tsl::SelectedObject selected(mem, font);
    SetTextColor(mem, fore);
    SetBkColor(mem, back);
    // ETO_OPAQUE fills the whole area with the back colour, which makes a banner span the line and
    // not just its text.
    tsl::ExtTextOutUtf8(mem, x, 1, ETO_CLIPPED | ETO_OPAQUE, &area, text);
  }
  picture.CopyTo(di.hDC, di.rcItem.left, di.rcItem.top);
}

// ---- the list box subclass: hot tracking and tooltips ----

void RepaintEntry(const ErrorListState& s, int index) {
  // Callers pass -1 when no entry is hot.
  if (index < 0) return;
  RECT r;
  if (SendMessageA(s.list, LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&r)) != LB_ERR)
    InvalidateRect(s.list, &r, FALSE);
}

// Made on first need as a tracking tooltip, which appears and moves only on request. The list
// window serves both as owner and as tool id, and the other tooltip functions must name the same
// pair to reach the tool.
void EnsureTooltip(ErrorListState& s) {
  if (s.tooltip) return;
  s.tooltip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, 0, 0, 0, 0, s.list, nullptr, s.module, nullptr);
  TTTOOLINFOW ti{};
  ti.uFlags = TTF_IDISHWND | TTF_TRACK | TTF_ABSOLUTE;
  ti.hwnd = s.list;
  ti.uId = reinterpret_cast<UINT_PTR>(s.list);
  tsl::AddToolText(s.tooltip, ti, "");
}

void HideTooltip(const ErrorListState& s) {
  if (!s.tooltip) return;
  TTTOOLINFOW ti{};
  ti.cbSize = sizeof ti;
  ti.hwnd = s.list;
  ti.uId = reinterpret_cast<UINT_PTR>(s.list);
  SendMessageW(s.tooltip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&ti));
}

void ShowTooltip(ErrorListState& s, const std::string& text, POINT screen) {
  EnsureTooltip(s);
  TTTOOLINFOW ti{};
  ti.cbSize = sizeof ti;
  ti.hwnd = s.list;
  ti.uId = reinterpret_cast<UINT_PTR>(s.list);
  tsl::UpdateToolText(s.tooltip, ti, text);
  SendMessageW(s.tooltip, TTM_TRACKPOSITION, 0, MAKELPARAM(screen.x, screen.y));
  SendMessageW(s.tooltip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&ti));
  // Setting the timer again under the same id restarts it. It is needed because the list gets no
  // mouse move once the pointer has left it, so the tooltip would stay up.
  SetTimer(s.list, ERRORLIST_TOOLTIP_TIMER, kTooltipDelay, nullptr);
}

// Finds the entry whose text, not merely its row, is under the mouse, then updates the tooltip and
// the hot entry from it.
void OnListMouseMove(ErrorListState& s, POINT mouse) {
  RECT client;
  GetClientRect(s.list, &client);
  int count = static_cast<int>(SendMessageA(s.list, LB_GETCOUNT, 0, 0));
  int index = static_cast<int>(SendMessageA(s.list, LB_GETTOPINDEX, 0, 0));
  int under = -1;
  RECT textRect{};
  ErrorListEntry entry;
  // The entry's views point into this string, so it is declared outside the loop to be still alive
  // when they are used below.
  std::string line;
  // The walk starts at the top visible entry and stops at the lower edge, so rows out of sight
  // cost nothing.
  for (int y = 0; index < count && y < client.bottom; ++index, y += kItemHeight) {
    line = EntryLine(s, index);
    entry = ParseErrorListEntry(line, s.prefixes);
    // The text starts at 2 on a plain line and at 18 + 2 = 20 behind an icon, the same places
    // DrawEntry uses for lines that are not banners.
    int x = entry.kind == ERRORLIST_PLAIN ? kTextIndent : kIconIndent + kTextIndent;
    textRect = {x, y, x + MeasureTextWidth(s.thin.get(), entry.text), y + kItemHeight};
    if (PtInRect(&textRect, mouse)) {
      under = index;
      break;
    }
  }
  // The tooltip appears just for text cut off at the right edge, and is placed over the start of
  // that text.
  if (under != -1 && textRect.right > client.right) {
    POINT corner{textRect.left, textRect.top};
    ClientToScreen(s.list, &corner);
    ShowTooltip(s, std::string(entry.text), corner);
  } else {
    HideTooltip(s);
  }
  int hot = under != -1 && !entry.reference.empty() ? under : -1;
  // Repainting only on a change keeps the list still while the mouse moves along one link. The new
  // value is stored first, since drawing compares against it.
  if (hot != s.hot) {
    int old = s.hot;
    s.hot = hot;
    RepaintEntry(s, old);
    RepaintEntry(s, hot);
  }
  SetCursor(s.hot != -1 ? s.hand : LoadCursorA(nullptr, IDC_ARROW));
}

void OnListTimer(ErrorListState& s) {
  POINT p;
  GetCursorPos(&p);
  ScreenToClient(s.list, &p);
  RECT client;
  GetClientRect(s.list, &client);
  // While the pointer is still over the list the timer keeps running and asks again at the next
  // tick.
  if (!PtInRect(&client, p)) {
    KillTimer(s.list, ERRORLIST_TOOLTIP_TIMER);
    HideTooltip(s);
  }
}

LRESULT CALLBACK ListSubclassProc(HWND list, UINT msg, WPARAM wParam, LPARAM lParam) {
  HWND control = GetParent(list);
  ErrorListState* s = GetState(control);
  if (!s) return DefWindowProcA(list, msg, wParam, lParam);
  WNDPROC original = s->listProc;
  switch (msg) {
    case WM_MOUSEMOVE:
      OnListMouseMove(*s, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      break;
    case WM_TIMER:
      if (wParam == ERRORLIST_TOOLTIP_TIMER) {
        OnListTimer(*s);
        return 0;
      }
      break;
    case WM_LBUTTONUP:
      // Posted, not sent, so the list finishes handling the click before the owner acts on it.
      if (s->hot != -1)
        PostMessageA(GetParent(control), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), ERRORLIST_LINKCLICKED),
                     reinterpret_cast<LPARAM>(control));
      break;
    case WM_DESTROY:
      KillTimer(list, ERRORLIST_TOOLTIP_TIMER);
      if (s->tooltip) DestroyWindow(s->tooltip);
      s->tooltip = nullptr;
      break;
  }
  if (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST && msg != WM_MOUSEMOVE && s->tooltip) {
    MSG relay{list, msg, wParam, lParam, 0, {}};
    SendMessageA(s->tooltip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relay));
  }
  // The list was created and subclassed through the wide functions, so its former procedure is
  // called through the wide one as well.
  return CallWindowProcW(original, list, msg, wParam, lParam);
}

// ---- the control ----

HGLOBAL NewTextBlock() { return GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 1); }

void ScrollToEnd(const ErrorListState& s) {
  int count = static_cast<int>(SendMessageA(s.list, LB_GETCOUNT, 0, 0));
  RECT client;
  GetClientRect(s.list, &client);
  // Rounds up, so a partly visible row counts: a height of 100 gives (100 + 13) / 14 = 8, and with
  // 20 entries number 12 becomes the top one. Selecting the last entry afterwards scrolls it into
  // view if it is still cut off.
  int fitting = (client.bottom + kItemHeight - 1) / kItemHeight;
  SendMessageA(s.list, LB_SETTOPINDEX, std::max(0, count - fitting), 0);
  SendMessageA(s.list, LB_SETCURSEL, count - 1, 0);
}

void Append(ErrorListState& s, const char* text) {
  if (!text) return;
  SIZE_T length = std::strlen(text);
  // textSize already includes the final zero, so adding the length is enough. If growing fails,
  // the old block remains valid and the text is dropped.
  HGLOBAL grown = GlobalReAlloc(s.text, s.textSize + length, GMEM_MOVEABLE | GMEM_ZEROINIT);
  if (!grown) return;
  s.text = grown;
  char* block = static_cast<char*>(GlobalLock(s.text));
  // The new text overwrites the old final zero. A first append of 4 bytes goes to offset 0 and
  // raises textSize from 1 to 5; the next one starts at 4.
  SIZE_T offset = s.textSize - 1;
  std::memcpy(block + offset, text, length);
  block[offset + length] = '\0';
  GlobalUnlock(s.text);
  s.textSize += length;
  // The entry is added after its text and textSize are in place, because drawing it looks both up.
  tsl::AddListData(s.list, static_cast<LPARAM>(offset));
  ScrollToEnd(s);
  InvalidateRect(s.list, nullptr, FALSE);
}

void Clear(ErrorListState& s) {
  SendMessageA(s.list, LB_RESETCONTENT, 0, 0);
  // If no new block can be had, the old one stays in use and later entries simply start further
  // into it.
  if (HGLOBAL fresh = NewTextBlock()) {
    GlobalFree(s.text);
    s.text = fresh;
    s.textSize = 1;
  }
  // The old index would point at an unrelated entry once the list fills again.
  s.hot = -1;
}

// Reference of the hot entry, then the current file and project as named
// by the lines up to it.
LRESULT GetLinkText(const ErrorListState& s, size_t size, char* buffer) {
  if (!buffer || size == 0) return 0;
  buffer[0] = '\0';
  // A buffer under 16 bytes gets an empty string, as does a request while no link is hot.
  if (size < 16 || s.hot < 0) return 0;
  std::string file, project, line;
  // Later names replace earlier ones, so the nearest file and project lines at or above the hot
  // entry win. After the loop `line` holds the hot entry itself, which is parsed next.
  for (int i = 0; i <= s.hot; ++i) {
    line = EntryLine(s, i);
    if (!ReadNamedLine(line, s.prefixes.currentFile, &file)) ReadNamedLine(line, s.prefixes.section, &project);
  }
  ErrorListEntry entry = ParseErrorListEntry(line, s.prefixes);
  if (entry.reference.empty()) return 0;
  std::string text = std::string(entry.reference) + file + "|" + project;
  size_t n = std::min(text.size(), size - 1);
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return static_cast<LRESULT>(n);
}

LRESULT OnCreate(HWND control, const CREATESTRUCTA& cs) {
  auto* s = new (std::nothrow) ErrorListState{};
  if (!s) return -1;
  s->module = cs.hInstance;
  s->hot = -1;
  s->bold.reset(CreateControlFont("MS Sans Serif", 10, FW_BOLD));
  s->thin.reset(CreateControlFont("MS Sans Serif", 10, FW_NORMAL));
  s->underlined.reset(CreateControlFont("MS Sans Serif", 10, FW_NORMAL, true));
  s->hand = LoadCursorA(cs.hInstance, MAKEINTRESOURCEA(IDC_LINK_HAND));
  s->text = NewTextBlock();
  s->textSize = 1;
  s->prefixes = LoadErrorListPrefixes(cs.hInstance);
  s->icons.reset(ImageList_Create(kIconWidth, kIconHeight, ILC_COLOR24 | ILC_MASK, 3, 0));
  {
    // The list keeps copies of the pictures.
    const tsl::BitmapHandle images(LoadBitmapA(cs.hInstance, MAKEINTRESOURCEA(IDB_LEVEL_ICONS)));
    const tsl::BitmapHandle mask(LoadBitmapA(cs.hInstance, MAKEINTRESOURCEA(IDB_LEVEL_ICONS_MASK)));
    if (s->icons && images && mask) ImageList_Add(s->icons.get(), images.get(), mask.get());
  }
  // Stored before the list exists, because creating an owner-drawn list already sends
  // WM_MEASUREITEM here, and that is answered only with the state in place.
  SetWindowLongPtrA(control, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(s));
  // Returning -1 makes the system destroy the window, and the WM_DESTROY that follows frees the
  // state. This works only because the state is already stored.
  if (!s->text) return -1;

  RECT client;
  GetClientRect(control, &client);
  s->list = CreateWindowExW(0, L"LISTBOX", nullptr, WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | LBS_NOINTEGRALHEIGHT | LBS_OWNERDRAWFIXED, 0, 0, client.right, client.bottom, control, nullptr, cs.hInstance, nullptr);
  if (!s->list) return -1;
  SendMessageA(s->list, LB_SETITEMHEIGHT, 0, kItemHeight);
  s->listProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(s->list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ListSubclassProc)));
  return 0;
}

void OnDestroy(HWND control, ErrorListState* s) {
  // The list goes first, while the state is still reachable, so that its subclass procedure can
  // stop the timer and destroy the tooltip. Only then is the state detached and freed.
  if (s->list) DestroyWindow(s->list);
  SetWindowLongPtrA(control, GWLP_USERDATA, 0);
  if (s->text) GlobalFree(s->text);
  delete s;
}

LRESULT CALLBACK ErrorListProc(HWND control, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Messages that arrive before WM_CREATE find no state and take the default path below.
  if (msg == WM_CREATE) return OnCreate(control, *reinterpret_cast<CREATESTRUCTA*>(lParam));
  ErrorListState* s = GetState(control);
  if (!s) return DefWindowProcA(control, msg, wParam, lParam);
  switch (msg) {
    case EM_REPLACESEL:
      Append(*s, reinterpret_cast<const char*>(lParam));
      return 0;
    case WM_SETTEXT:
      if (!lParam) Clear(*s);
      return 0;
    case EM_SETSEL:
      // Owners used to an edit control move the caret to the end before appending; text is added
      // at the end anyway, so this is ignored.
      return 0;
    case WM_GETTEXT:
      return GetLinkText(*s, static_cast<size_t>(wParam), reinterpret_cast<char*>(lParam));
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(s->textSize);
    case WM_SIZE:
      MoveWindow(s->list, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
      return 0;
    case WM_SETFOCUS:
      SetFocus(s->list);
      return 0;
    case WM_KILLFOCUS:
    case WM_ENABLE:
    case WM_GETDLGCODE:
      return SendMessageA(s->list, msg, wParam, lParam);
    case WM_MEASUREITEM:
      reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = kItemHeight;
      return TRUE;
    case WM_DRAWITEM:
      DrawEntry(*s, *reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_DESTROY:
      OnDestroy(control, s);
      return 0;
  }
  return DefWindowProcA(control, msg, wParam, lParam);
}

}  // namespace

ErrorListPrefixes LoadErrorListPrefixes(HINSTANCE module) {
  ErrorListPrefixes p;
  p.level[ERRORLIST_ERROR] = LoadPrefix(module, IDS_REPORT_ERROR, 15, false);
  p.level[ERRORLIST_WARNING] = LoadPrefix(module, IDS_REPORT_WARNING, 15, false);
  p.level[ERRORLIST_INFO] = LoadPrefix(module, IDS_REPORT_INFO, 15, false);
  p.currentFile = LoadPrefix(module, IDS_CURRENT_FILE_LINE, 31, true);
  p.section = LoadPrefix(module, IDS_SECTION_LINE, 31, true);
  return p;
}

// The entry's text and reference are views into `line`, so the caller has to keep that string
// alive as long as the entry.
ErrorListEntry ParseErrorListEntry(std::string_view line, const ErrorListPrefixes& prefixes) {
  ErrorListEntry entry;
  entry.text = line;
  for (int kind = ERRORLIST_ERROR; kind <= ERRORLIST_INFO; ++kind) {
    const std::string& prefix = prefixes.level[kind];
    // An empty prefix, as from a string that failed to load, would match every line and is
    // therefore skipped.
    if (!prefix.empty() && line.substr(0, prefix.size()) == prefix) {
      entry.kind = kind;
      entry.text = line.substr(prefix.size());
      break;
    }
  }
  // A reference directly behind the level prefix: "(TOP0000000C) - text".
  // Anything else in parentheses is ordinary text.
  if (entry.kind != ERRORLIST_PLAIN && IsReference(entry.text)) {
    // For "(TOP0000000C) - text" this takes the 11 characters between the parentheses; the 13 of
    // the whole reference and then " - " are removed, leaving "text".
    entry.reference = entry.text.substr(1, 11);
    std::string_view rest = entry.text.substr(13);
    if (rest.substr(0, 3) == " - ")
      rest.remove_prefix(3);
    else
      while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    entry.text = rest;
  }
  return entry;
}

bool ReadNamedLine(std::string_view line, std::string_view prefix, std::string* name) {
  // On false `name` stays untouched, which GetLinkText relies on to carry the last name found
  // across other lines.
  if (prefix.empty() || line.substr(0, prefix.size()) != prefix) return false;
  std::string_view rest = line.substr(prefix.size());
  *name = std::string(rest.substr(0, rest.find('"')));
  return true;
}

bool RegisterErrorListClass(HINSTANCE instance) {
  return RegisterControlClass(instance, DD_ERRORLIST_CLASS, ErrorListProc, CS_PARENTDC | CS_HREDRAW | CS_VREDRAW,
                              LoadCursorA(nullptr, IDC_ARROW), reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
}

void UnregisterErrorListClass(HINSTANCE instance) { UnregisterClassA(DD_ERRORLIST_CLASS, instance); }
