#include "common/tests/support/screen_review.h"

#include <commctrl.h>
#include <psapi.h>

#include <cstring>
#include <map>
#include <memory>

#include "common/dialogs/dialog_pages.h"
#include "common/text/text_encoding.h"
#include "common/win/handles.h"

namespace tsltest {

namespace {

// A control's text may be cut by a pixel of rounding before a reader
// notices.
constexpr int kSlack = 1;

const wchar_t* const kAtomClasses[] = {L"button", L"edit", L"static", L"listbox", L"scrollbar", L"combobox"};

std::wstring Lower(std::wstring text) {
  if (!text.empty()) CharLowerBuffW(text.data(), static_cast<DWORD>(text.size()));
  return text;
}

bool OwnWindow(HWND window) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  return process == GetCurrentProcessId();
}

std::wstring ClassOf(HWND window) {
  wchar_t name[128] = L"";
  GetClassNameW(window, name, 128);
  return Lower(name);
}

std::wstring TextOf(HWND window) {
  wchar_t text[1024] = L"";
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 2000,
                           &length))
    return L"";
  text[1023] = 0;
  return text;
}

struct TemplateItem {
  DWORD id;
  std::wstring className;  // lower case
  DWORD style;
};

struct DialogTemplateInfo {
  std::string name;
  bool page = false;  // a child template: a page its host shows and hides
  std::vector<TemplateItem> items;
  bool hasFont = false;
  LOGFONTW font{};
  int points = 0;
};

bool CollectItem(const DialogTemplateControl& control, void* context) {
  auto* items = static_cast<std::vector<TemplateItem>*>(context);
  std::wstring name;
  if (!control.className && control.classOrdinal >= 0x80 && control.classOrdinal <= 0x85)
    name = kAtomClasses[control.classOrdinal - 0x80];
  else if (control.className)
    name = Lower(control.className);
  items->push_back({control.id & 0xFFFF, name, control.style});
  return true;
}

BOOL CALLBACK CollectTemplate(HMODULE module, LPCWSTR, LPWSTR name, LONG_PTR context) {
  auto* templates = reinterpret_cast<std::vector<DialogTemplateInfo>*>(context);
  HRSRC found = FindResourceW(module, name, reinterpret_cast<LPCWSTR>(RT_DIALOG));
  HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
  const void* data = loaded ? LockResource(loaded) : nullptr;
  if (!data) return TRUE;
  const size_t size = SizeofResource(module, found);
  DialogTemplateInfo info;
  // The style: the first double word, or the fourth of an extended template.
  const auto* words = static_cast<const WORD*>(data);
  DWORD style = 0;
  if (size >= 16 && words[0] == 1 && words[1] == 0xFFFF) memcpy(&style, static_cast<const char*>(data) + 12, 4);
  else if (size >= 4) memcpy(&style, data, 4);
  info.page = (style & WS_CHILD) != 0;
  info.name = IS_INTRESOURCE(name) ? std::to_string(reinterpret_cast<UINT_PTR>(name)) : tsl::WideToUtf8(name);
  if (WalkDialogTemplateControls(data, size, CollectItem, &info.items) < 0) return TRUE;
  info.hasFont = ReadDialogTemplateFont(data, size, &info.font, &info.points);
  templates->push_back(std::move(info));
  return TRUE;
}

// The dialog templates of the module a control was made from, in this
// process or another one (read from the module's file then).
const std::vector<DialogTemplateInfo>& TemplatesOf(HWND control) {
  static std::map<std::pair<DWORD, LONG_PTR>, std::vector<DialogTemplateInfo>> cache;
  DWORD process = 0;
  GetWindowThreadProcessId(control, &process);
  const LONG_PTR instance = GetWindowLongPtrW(control, GWLP_HINSTANCE);
  const auto key = std::make_pair(process, instance);
  auto known = cache.find(key);
  if (known != cache.end()) return known->second;
  std::vector<DialogTemplateInfo>& templates = cache[key];
  if (!instance) return templates;
  if (process == GetCurrentProcessId()) {
    EnumResourceNamesW(reinterpret_cast<HMODULE>(instance), reinterpret_cast<LPCWSTR>(RT_DIALOG), CollectTemplate,
                       reinterpret_cast<LONG_PTR>(&templates));
    return templates;
  }
  wchar_t path[MAX_PATH] = L"";
  DWORD length = 0;
  {
    const tsl::KernelHandle other(OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, process));
    if (!other) return templates;
    length = GetModuleFileNameExW(other.get(), reinterpret_cast<HMODULE>(instance), path, MAX_PATH);
  }
  if (!length) return templates;
  const tsl::LibraryHandle file(LoadLibraryExW(path, nullptr, LOAD_LIBRARY_AS_DATAFILE));
  if (!file) return templates;
  EnumResourceNamesW(file.get(), reinterpret_cast<LPCWSTR>(RT_DIALOG), CollectTemplate, reinterpret_cast<LONG_PTR>(&templates));
  return templates;
}

bool SharedId(DWORD id) { return id == 0 || id == 0xFFFF; }

// What the templates a parent's controls were made from say of each of
// them: whether one hides it, and the template's font.
struct TemplateVerdict {
  bool shown = false;   // a matching template shows it
  bool hidden = false;  // a matching template hides it
  std::string templateName;
  const DialogTemplateInfo* info = nullptr;
};

// The templates whose every control of its own id is a child of the parent
// with that id and class: those the parent's controls were made from.
std::map<HWND, TemplateVerdict> JudgeByTemplates(HWND parent) {
  std::map<DWORD, HWND> byId;
  std::map<DWORD, int> seen;
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    const DWORD id = static_cast<DWORD>(GetWindowLongPtrW(child, GWLP_ID)) & 0xFFFF;
    byId[id] = child;
    ++seen[id];
  }
  std::map<HWND, TemplateVerdict> verdicts;
  std::map<LONG_PTR, bool> modulesDone;
  for (const auto& [id, child] : byId) {
    const LONG_PTR instance = GetWindowLongPtrW(child, GWLP_HINSTANCE);
    if (modulesDone[instance]) continue;
    modulesDone[instance] = true;
    for (const DialogTemplateInfo& info : TemplatesOf(child)) {
      int matched = 0;
      bool whole = true;
      for (const TemplateItem& item : info.items) {
        if (SharedId(item.id)) continue;
        auto at = byId.find(item.id);
        if (at == byId.end() || seen[item.id] != 1 || ClassOf(at->second) != item.className) {
          whole = false;
          break;
        }
        ++matched;
      }
      if (!whole || matched < 2) continue;
      for (const TemplateItem& item : info.items) {
        if (SharedId(item.id)) continue;
        TemplateVerdict& verdict = verdicts[byId[item.id]];
        // A window's own buttons that take turns in one place (Next and
        // Finish) are its code's to show; what a page's template hides
        // stays hidden unless the page shows it.
        if ((item.style & WS_VISIBLE) || !info.page) verdict.shown = true;
        else verdict.hidden = true;
        if (!verdict.info) {
          verdict.info = &info;
          verdict.templateName = info.name;
        }
      }
    }
  }
  return verdicts;
}

// The font the control draws with: its own in this process, else the font
// of its template; null when neither can be known. *made tells the caller
// to delete it.
HFONT FontOf(HWND control, const TemplateVerdict* verdict, bool* made) {
  *made = false;
  if (OwnWindow(control)) {
    auto font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
    LOGFONTW described{};
    if (font && GetObjectW(font, sizeof described, &described)) return font;
    if (!font) return static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
  }
  if (!verdict || !verdict->info || !verdict->info->hasFont) return nullptr;
  LOGFONTW font = verdict->info->font;
  {
    const tsl::WindowDc screen(nullptr);
    font.lfHeight = -MulDiv(verdict->info->points, GetDeviceCaps(screen.get(), LOGPIXELSY), 72);
  }
  *made = true;
  return CreateFontIndirectW(&font);
}

RECT Measure(HFONT font, const std::wstring& text, UINT format, int width) {
  const tsl::WindowDc dc(nullptr);
  const tsl::SelectedObject selected(dc.get(), font);
  RECT place = {0, 0, width, 0};
  DrawTextW(dc.get(), text.c_str(), -1, &place, format | DT_CALCRECT);
  return place;
}

std::string Describe(HWND control, const std::wstring& className, const std::wstring& text) {
  return tsl::WideToUtf8(className) + " " + std::to_string(GetWindowLongPtrW(control, GWLP_ID) & 0xFFFF) + " \"" +
         tsl::WideToUtf8(text) + "\"";
}

std::string Cut(HWND control, const std::wstring& className, const std::wstring& text, const RECT& needs,
                int width, int height) {
  return Describe(control, className, text) + ": the text needs " + std::to_string(needs.right) + "x" +
         std::to_string(needs.bottom) + " pixels, the control shows " + std::to_string(width) + "x" +
         std::to_string(height);
}

// Where a static's or a button's text does not fit its control; "" when it
// fits or cannot be measured.
std::string TextFault(HWND control, const std::wstring& className, const TemplateVerdict* verdict) {
  const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(control, GWL_STYLE));
  UINT format = 0;
  int slackWidth = 0;  // what the control's own drawing takes from its width
  bool checkHeight = true;
  if (className == L"static") {
    const DWORD type = style & SS_TYPEMASK;
    if (style & SS_ELLIPSISMASK) return "";
    if (type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT) format = DT_WORDBREAK | DT_EXPANDTABS;
    else if (type == SS_SIMPLE) format = DT_SINGLELINE;
    else if (type == SS_LEFTNOWORDWRAP) format = DT_EXPANDTABS;
    else return "";
    if (style & SS_NOPREFIX) format |= DT_NOPREFIX;
    if (style & SS_EDITCONTROL) format |= DT_EDITCONTROL;
  } else {
    const DWORD type = style & BS_TYPEMASK;
    if (style & (BS_BITMAP | BS_ICON)) return "";
    format = (style & BS_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE;
    if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || (style & BS_PUSHLIKE)) {
      slackWidth = 4;
    } else if (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE ||
               type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON) {
      slackWidth = 17;  // the box and the gap before the text
    } else if (type == BS_GROUPBOX) {
      slackWidth = 10;
      checkHeight = false;
    } else {
      return "";
    }
  }
  const std::wstring text = TextOf(control);
  if (text.empty()) return "";
  RECT client{};
  GetClientRect(control, &client);
  if (client.right <= 0 || client.bottom <= 0) return "";
  bool made = false;
  HFONT font = FontOf(control, verdict, &made);
  const tsl::FontHandle madeFont(made ? font : nullptr);
  if (!font) return "";
  const int width = client.right - slackWidth;
  const RECT needs = Measure(font, text, format, width > 0 ? width : 1);
  if (needs.right > width + kSlack || (checkHeight && needs.bottom > client.bottom + kSlack))
    return Cut(control, className, text, needs, width, client.bottom);
  return "";
}

// The longest combo box item measured, as for every control's text.
constexpr int kLongestText = 1024;

std::wstring ItemText(HWND combo, int index) {
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(combo, CB_GETLBTEXTLEN, index, 0, SMTO_ABORTIFHUNG, 2000, &length) ||
      static_cast<LONG_PTR>(length) < 0 || length >= kLongestText)
    return L"";
  wchar_t text[kLongestText] = L"";
  DWORD_PTR copied = 0;
  if (!SendMessageTimeoutW(combo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 2000,
                           &copied) ||
      static_cast<LONG_PTR>(copied) < 0)
    return L"";
  text[kLongestText - 1] = 0;
  return text;
}

// The rectangle an edit control writes its text in: the formatting
// rectangle it reports, or its client area less the usual margins.
RECT EditTextArea(HWND edit) {
  RECT area{};
  DWORD_PTR ignored = 0;
  if (SendMessageTimeoutW(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&area), SMTO_ABORTIFHUNG, 2000, &ignored) &&
      area.right > area.left)
    return area;
  GetClientRect(edit, &area);
  InflateRect(&area, -2, 0);
  return area;
}

// Where an edit control that shows the program's words (one the reader
// cannot type into) cuts them. What a reader types or chooses (a path, a
// title) may run past the field; the field scrolls it into view as it is
// edited.
std::string EditFault(HWND edit, const TemplateVerdict* verdict) {
  const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(edit, GWL_STYLE));
  if (!(style & ES_READONLY)) return "";
  const bool multiline = (style & ES_MULTILINE) != 0;
  // A field that scrolls down shows every line its bar reaches.
  if (multiline && (style & WS_VSCROLL)) return "";
  const std::wstring text = TextOf(edit);
  if (text.empty()) return "";
  const RECT area = EditTextArea(edit);
  const int width = area.right - area.left, height = area.bottom - area.top;
  if (width <= 0 || height <= 0) return "";
  bool made = false;
  HFONT font = FontOf(edit, verdict, &made);
  const tsl::FontHandle madeFont(made ? font : nullptr);
  if (!font) return "";
  const UINT format = DT_NOPREFIX | DT_EXPANDTABS | (multiline ? DT_WORDBREAK | DT_EDITCONTROL : DT_SINGLELINE);
  const RECT needs = Measure(font, text, format, width);
  if (needs.right > width + kSlack || (multiline && needs.bottom > height + kSlack))
    return Cut(edit, L"edit", text, needs, width, height);
  return "";
}

// The rectangle a combo box writes its chosen item in, in its client
// area.
RECT ComboTextArea(HWND combo) {
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  if (OwnWindow(combo) && GetComboBoxInfo(combo, &info) && info.rcItem.right > info.rcItem.left) {
    if (info.hwndItem && info.hwndItem != combo) {
      // A combo box with a field writes in the field's text area.
      RECT area = EditTextArea(info.hwndItem);
      MapWindowPoints(info.hwndItem, combo, reinterpret_cast<POINT*>(&area), 2);
      return area;
    }
    return info.rcItem;
  }
  // Another process's combo box: its client area less the border and the
  // drop-down button.
  RECT area{};
  GetClientRect(combo, &area);
  area.left += 3;
  area.right -= 3 + GetSystemMetrics(SM_CXVSCROLL);
  return area;
}

// Where a combo box cuts its chosen item in its own box, or its widest item
// in the list it drops down.
void ReviewCombo(HWND combo, const TemplateVerdict* verdict, std::vector<std::string>& faults) {
  const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(combo, GWL_STYLE));
  const DWORD type = style & 3;
  // Items an owner draws without strings have no text to measure.
  if ((style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) && !(style & CBS_HASSTRINGS)) return;
  DWORD_PTR count = 0, chosen = 0;
  if (!SendMessageTimeoutW(combo, CB_GETCOUNT, 0, 0, SMTO_ABORTIFHUNG, 2000, &count) ||
      static_cast<LONG_PTR>(count) <= 0)
    return;
  SendMessageTimeoutW(combo, CB_GETCURSEL, 0, 0, SMTO_ABORTIFHUNG, 2000, &chosen);
  bool made = false;
  HFONT font = FontOf(combo, verdict, &made);
  const tsl::FontHandle madeFont(made ? font : nullptr);
  if (!font) return;
  // The chosen item in the box: what the reader reads without opening it.
  const int selected = static_cast<int>(static_cast<LONG_PTR>(chosen));
  if (selected >= 0 && type != CBS_SIMPLE) {
    const std::wstring text = ItemText(combo, selected);
    const RECT area = ComboTextArea(combo);
    // A chosen item is drawn a pixel in from its highlight.
    const int width = area.right - area.left - 2;
    const RECT needs = Measure(font, text, DT_NOPREFIX | DT_SINGLELINE, 1);
    if (!text.empty() && width > 0 && needs.right > width + kSlack)
      faults.push_back(Cut(combo, L"combobox", text, needs, width, area.bottom - area.top));
  }
  // The list it drops down: each item whole, beside the scroll bar where
  // the items do not all fit the list's height.
  if (type != CBS_SIMPLE) {
    DWORD_PTR dropped = 0, itemHeight = 0, ignored = 0;
    RECT list{};
    if (SendMessageTimeoutW(combo, CB_GETDROPPEDWIDTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &dropped) &&
        static_cast<LONG_PTR>(dropped) > 0 &&
        SendMessageTimeoutW(combo, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&list), SMTO_ABORTIFHUNG,
                            2000, &ignored) &&
        SendMessageTimeoutW(combo, CB_GETITEMHEIGHT, 0, 0, SMTO_ABORTIFHUNG, 2000, &itemHeight) &&
        static_cast<LONG_PTR>(itemHeight) > 0) {
      RECT client{};
      GetClientRect(combo, &client);
      const int border = 2 * GetSystemMetrics(SM_CXBORDER);
      // The list drops below the box: its height is what the dropped
      // rectangle holds below it.
      const int listHeight = static_cast<int>(list.bottom - list.top) - client.bottom - border;
      const bool scrolls = static_cast<int>(count) * static_cast<int>(itemHeight) > listHeight;
      // An item is drawn a pixel in from the list's left edge.
      const int width = static_cast<int>(dropped) - border - (scrolls ? GetSystemMetrics(SM_CXVSCROLL) : 0) - 2;
      std::wstring widest;
      RECT widestNeeds{};
      for (int index = 0; index < static_cast<int>(count); ++index) {
        const std::wstring text = ItemText(combo, index);
        if (text.empty()) continue;
        const RECT needs = Measure(font, text, DT_NOPREFIX | DT_SINGLELINE, 1);
        if (needs.right > widestNeeds.right) {
          widest = text;
          widestNeeds = needs;
        }
      }
      if (widestNeeds.right > width + kSlack)
        faults.push_back(Describe(combo, L"combobox", widest) + ": the dropped list needs " +
                         std::to_string(widestNeeds.right) + " pixels for this item, it shows " +
                         std::to_string(width));
    }
  }
}

// Labels of a tree of this process that run past its right edge. A tree
// that shows its horizontal scroll bar lets the reader scroll to them.
void ReviewTreeLabels(HWND tree, std::vector<std::string>& faults) {
  if (!OwnWindow(tree) || (GetWindowLongPtrW(tree, GWL_STYLE) & WS_HSCROLL)) return;
  RECT client{};
  GetClientRect(tree, &client);
  for (auto item = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_FIRSTVISIBLE, 0)); item;
       item = reinterpret_cast<HTREEITEM>(
           SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXTVISIBLE, reinterpret_cast<LPARAM>(item)))) {
    // TVM_GETITEMRECT takes the item in the rectangle's first bytes.
    RECT label{};
    memcpy(&label, &item, sizeof item);
    if (!SendMessageW(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&label))) break;
    if (label.top >= client.bottom) break;
    if (label.right <= client.right + kSlack) continue;
    wchar_t text[512] = L"";
    TVITEMW asked{};
    asked.mask = TVIF_TEXT;
    asked.hItem = item;
    asked.pszText = text;
    asked.cchTextMax = 512;
    SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&asked));
    faults.push_back(Describe(tree, L"systreeview32", L"") + ": the label \"" + tsl::WideToUtf8(text) + "\" ends at " +
                     std::to_string(label.right) + ", the tree at " + std::to_string(client.right));
  }
}

// A single row of tabs longer than its tab control hides the last tabs
// behind the control's scroll arrows: the reader finds a label cut at the
// arrows and has to scroll to the rest.
void ReviewTabs(HWND tabs, std::vector<std::string>& faults) {
  for (HWND child = GetWindow(tabs, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (ClassOf(child) != L"msctls_updown32" || !IsWindowVisible(child)) continue;
    faults.push_back(Describe(tabs, L"systabcontrol32", L"") +
                     ": its tabs run past its width, the last ones behind its scroll arrows");
    return;
  }
}

void ReviewChildrenOf(HWND parent, std::vector<std::string>& faults) {
  const std::map<HWND, TemplateVerdict> verdicts = JudgeByTemplates(parent);
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!IsWindowVisible(child)) continue;
    const std::wstring className = ClassOf(child);
    auto judged = verdicts.find(child);
    const TemplateVerdict* verdict = judged == verdicts.end() ? nullptr : &judged->second;
    if (verdict && verdict->hidden && !verdict->shown)
      faults.push_back(Describe(child, className, TextOf(child)) + ": shown, though template " +
                       verdict->templateName + " hides it");
    if (className == L"static" || className == L"button") {
      const std::string cut = TextFault(child, className, verdict);
      if (!cut.empty()) faults.push_back(cut);
    } else if (className == L"edit") {
      // A combo box's field is judged with its combo box.
      if (ClassOf(GetParent(child)) != L"combobox") {
        const std::string cut = EditFault(child, verdict);
        if (!cut.empty()) faults.push_back(cut);
      }
    } else if (className == L"combobox") {
      ReviewCombo(child, verdict, faults);
      continue;
    } else if (className == L"systreeview32") {
      ReviewTreeLabels(child, faults);
    } else if (className == L"systabcontrol32") {
      ReviewTabs(child, faults);
    }
    ReviewChildrenOf(child, faults);
  }
}

}  // namespace

std::vector<std::string> ReviewShownControls(HWND window) {
  std::vector<std::string> faults;
  if (window && IsWindow(window)) ReviewChildrenOf(window, faults);
  return faults;
}

}  // namespace tsltest
