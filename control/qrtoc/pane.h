// What the four panes of the contents control share: a child window of
// the tab window with its own window procedure, the model and the browser
// link the control hands over, its captions, its two fonts, its bitmap
// buttons and colour lists, and opening an entry's page.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "control/control_captions.h"
#include "control/help_data.h"
#include "control/qrtoc/browser_link.h"
#include "control/qrtoc/pane_widgets.h"

namespace qrtoc {

class Pane {
 public:
  Pane() = default;
  virtual ~Pane() = default;
  Pane(const Pane&) = delete;
  Pane& operator=(const Pane&) = delete;

  // The captions in force when the window is created are the pane's.
  bool Create(HWND parent, int id, const RECT& place, bool visible, const tsl::ControlCaptions& captions);
  HWND Handle() const { return window_; }
  void SetModel(tsl::HelpData* help) { help_ = help; }
  void SetLink(BrowserLink* link) { link_ = link; }

  // The list font (face cut at 31 characters, size in points) for the
  // pane's tree and lists; the caption font stays on its other windows.
  void SetFont(std::string_view face, int points);
  void SetListColours(COLORREF text, COLORREF background);
  virtual bool PreTranslate(const MSG& message);

 protected:
  virtual void OnCreate() = 0;
  virtual void OnSize(int width, int height) = 0;
  virtual void OnCommand(int id, int code, HWND control) = 0;
  virtual LRESULT OnNotify(const NMHDR&) { return 0; }
  // The pane's windows that take the list font: its tree and lists.
  virtual std::vector<HWND> ListWindows() const;
  // The windows that keep the caption font.
  virtual std::vector<HWND> CaptionWindows() const { return {}; }

  // The page of an entry: a link's target as it is, else its file name
  // with the page extension.
  std::string PageOf(size_t entry) const;
  void OpenEntry(size_t entry, bool open);
  // Opens the entry of the list's selected item.
  void OpenSelected(const ColourList& list);
  // The topics of a keyword or list into the result list: each entry of
  // each topic once per page and title.
  void ListTopics(const tsl::TopicList& topics, ColourList& results);
  void ShowEmptyList() const;
  // Selects the first item beginning with the text (the first item for an
  // empty text); an empty list says so.
  void SelectPrefix(HWND list, const std::string& text) const;
  HWND AddChild(const char* windowClass, DWORD exStyle, DWORD style, int id, const RECT& place,
                const char* text = "");
  void ApplyCaptionFont(const std::vector<HWND>& windows);

  HWND window_ = nullptr;
  tsl::ControlCaptions captions_;
  tsl::HelpData* help_ = nullptr;
  BrowserLink* link_ = nullptr;
  std::vector<BitmapButton*> buttons_;
  std::vector<ColourList*> lists_;
  FontHolder captionFont_;
  FontHolder listFont_;

 private:
  template <typename T>
  friend LRESULT CALLBACK ObjectProcedure(HWND, UINT, WPARAM, LPARAM);
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
};

// A button's click, or its command from the keyboard table.
inline bool IsPress(int code) { return code == BN_CLICKED || code == 1; }

inline RECT Place(int x, int y, int width, int height) { return RECT{x, y, x + width, y + height}; }

}  // namespace qrtoc
