/*
 * Carries the window handling that the panes have in common and the way from a list item to a
 * page. Create stores the captions and makes the window; WM_CREATE then builds the caption font
 * and calls the derived OnCreate, which fills buttons_ and lists_. From then on OnMessage uses
 * these two to find the object behind a control's handle and hands other commands to OnCommand. A
 * selected item leads through its item data to OpenEntry, which needs both the model and the link
 * to be set.
 */
#include "common/text/text_compare.h"
#include "common/dialogs/list_text.h"
#include "control/qrtoc/pane.h"

#include <commctrl.h>

#include "control/qrtoc/qrtoc_module.h"
#include "control/qrtoc/window_class.h"
#include "common/dialogs/message_box.h"
#include "common/text/text_encoding.h"

namespace qrtoc {

namespace {

constexpr char kPaneClass[] = "TessalineContentsPane";
constexpr size_t kLongestFace = 31;

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return EqualNoCase(a, b);
}

}  // namespace

bool Pane::Create(HWND parent, int id, const RECT& place, bool visible, const tsl::ControlCaptions& captions) {
  // Must precede the window's creation: WM_CREATE is sent inside CreateWindowExW, and OnCreate
  // already reads the captions.
  captions_ = captions;
  if (!RegisterObjectClass(kPaneClass, &ObjectProcedure<Pane>)) return false;
  CreateWindowExW(WS_EX_CONTROLPARENT, tsl::WideText(kPaneClass).c_str(), L"", WS_CHILD | WS_CLIPCHILDREN | (visible ? WS_VISIBLE : 0), place.left, place.top, place.right - place.left, place.bottom - place.top, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ModuleInstance(), this);
  // OnCreate needs window_ while the creation call is still running, so the handle is not taken
  // from that call's return value.
  return window_ != nullptr;
}

LRESULT Pane::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      // Comes before OnCreate, which gives this font to the new controls.
      captionFont_.Reset(MakeCaptionFont());
      OnCreate();
      return 0;
    case WM_SIZE:
      OnSize(LOWORD(lParam), HIWORD(lParam));
      return 0;
    case WM_COMMAND: {
      HWND control = reinterpret_cast<HWND>(lParam);
      // BN_DOUBLECLICKED and LBN_KILLFOCUS are both 5, so the code alone does not prove a button.
      // A list losing the focus matches no handle here and goes on to OnCommand.
      if (HIWORD(wParam) == BN_DOUBLECLICKED) {
        for (BitmapButton* button : buttons_) {
          if (button->Handle() == control) {
            button->OnDoubleClick();
            return 0;
          }
        }
      }
      OnCommand(LOWORD(wParam), HIWORD(wParam), control);
      return 0;
    }
    case WM_NOTIFY:
      return OnNotify(*reinterpret_cast<NMHDR*>(lParam));
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
      for (BitmapButton* button : buttons_) {
        if (button->Handle() == item->hwndItem) {
          button->Draw(*item);
          return TRUE;
        }
      }
      break;
    }
    case WM_CTLCOLORLISTBOX:
      for (ColourList* list : lists_) {
        if (list->Handle() == reinterpret_cast<HWND>(lParam)) {
          // The returned brush paints the list's background. It stays the property of the list or
          // the system, so nobody deletes it here.
          return reinterpret_cast<LRESULT>(list->OnColour(reinterpret_cast<HDC>(wParam)));
        }
      }
      break;
  }
  return DefWindowProcA(window_, message, wParam, lParam);
}

std::vector<HWND> Pane::ListWindows() const {
  std::vector<HWND> windows;
  for (const ColourList* list : lists_) windows.push_back(list->Handle());
  return windows;
}

void Pane::SetFont(std::string_view face, int points) {
  // MakeFont takes tenths of a point: 10 points go in as 100. WM_SETFONT does not hand over
  // ownership, so the holder keeps the font while the windows use it.
  listFont_.Reset(MakeFont(face.substr(0, kLongestFace), points * 10));
  SetWindowFont(window_, listFont_.Get());
  for (HWND window : ListWindows()) SetWindowFont(window, listFont_.Get());
  captionFont_.Reset(MakeCaptionFont());
  // The holder now has a new font, so the caption windows need the new handle.
  ApplyCaptionFont(CaptionWindows());
}

void Pane::ApplyCaptionFont(const std::vector<HWND>& windows) {
  for (HWND window : windows) SetWindowFont(window, captionFont_.Get());
}

void Pane::SetListColours(COLORREF text, COLORREF background) {
  for (ColourList* list : lists_) list->SetColours(text, background);
}

bool Pane::PreTranslate(const MSG&) { return false; }

std::string Pane::PageOf(size_t entry) const {
  const tsl::TocEntry& item = help_->Entries()[entry];
  // This name marks an entry without a page file of its own. Otherwise the extension is appended
  // as it stands, with no dot added. The caller has checked the model and the index.
  if (EqualsIgnoringCase(item.file, "ffffffff")) return item.target;
  return item.file + captions_.extension;
}

void Pane::OpenEntry(size_t entry, bool open) {
  if (!help_ || !link_ || entry >= help_->Entries().size()) return;
  link_->OpenPage(PageOf(entry), open);
}

void Pane::OpenSelected(const ColourList& list) {
  const LRESULT selected = SendMessageA(list.Handle(), LB_GETCURSEL, 0, 0);
  if (selected < 0) return;
  const LRESULT entry = SendMessageA(list.Handle(), LB_GETITEMDATA, static_cast<WPARAM>(selected), 0);
  if (entry >= 0) OpenEntry(static_cast<size_t>(entry), true);
}

void Pane::ListTopics(const tsl::TopicList& topics, ColourList& results) {
  // Comes before the model check, so without a model the list ends up empty.
  results.Reset();
  if (!help_) return;
  const auto& entries = help_->Entries();
  std::vector<size_t> listed;
  for (const tsl::TopicReference& topic : topics.topics) {
    for (size_t entry : help_->EntriesOf(topic)) {
      bool seen = false;
      // Compares with every entry listed so far: file "12" titled "Setup" appears once however
      // many topics lead to it, but again under another title. The cost grows with the square of
      // the list; 1000 different results take 499,500 comparisons.
      for (size_t other : listed) {
        if (entries[other].file == entries[entry].file && entries[other].title == entries[entry].title) {
          seen = true;
          break;
        }
      }
      if (seen) continue;
      results.AddString(entries[entry].title, static_cast<LPARAM>(entry));
      listed.push_back(entry);
    }
  }
}

void Pane::ShowEmptyList() const { DisplayMessageBox(window_, "Empty list", "Empty list", MB_OK); }

void Pane::SelectPrefix(HWND list, const std::string& text) const {
  if (text.empty()) {
    SendMessageA(list, LB_SETCURSEL, 0, 0);
    // Clearing the edit over an empty list therefore brings up a message box.
    if (SendMessageA(list, LB_GETCOUNT, 0, 0) == 0) ShowEmptyList();
    return;
  }
  // From the top: the search starts after the item given, so -1 looks at
  // the first item first (after 0 it would come last).
  tsl::SelectListText(list, text);
}

HWND Pane::AddChild(const char* windowClass, DWORD exStyle, DWORD style, int id, const RECT& place,
                    const char* text) {
  // For a child window the menu argument is the control's id, which comes back in the low word of
  // WM_COMMAND.
  return CreateWindowExW(exStyle, tsl::WideText(windowClass).c_str(), tsl::WideText(text).c_str(), WS_CHILD | style, place.left, place.top, place.right - place.left, place.bottom - place.top, window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ModuleInstance(), nullptr);
}

}  // namespace qrtoc
