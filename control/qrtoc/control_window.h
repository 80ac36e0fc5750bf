// What the contents control shows and works with: the model of the help
// system, the link to the hosting browser and the tab window with its panes.
// They exist from the control's construction, so that the page's
// properties reach them; the window is created at in-place activation,
// which runs the start-up once.
#pragma once

#include <windows.h>
#include <oleidl.h>

#include <memory>
#include <string>
#include <string_view>

#include "control/control_captions.h"
#include "control/help_data.h"
#include "control/help_fetch.h"
#include "control/help_windows.h"
#include "control/qrtoc/browser_link.h"
#include "control/qrtoc/tab_window.h"

namespace qrtoc {

class ControlWindow {
 public:
  ControlWindow();
  ~ControlWindow();
  ControlWindow(const ControlWindow&) = delete;
  ControlWindow& operator=(const ControlWindow&) = delete;

  tsl::ControlCaptions& Captions() { return captions_; }
  tsl::HelpData& Help() { return help_; }
  BrowserLink& Link() { return link_; }
  TabWindow& Tabs() { return tabs_; }
  void SetTargetFrame(const std::string& name) { link_.SetTargetFrame(name); }

  // Creates the window in parent and runs the start-up; false when the
  // window could not be created.
  bool Create(HWND parent, const RECT& rect, IOleClientSite* site);
  void Destroy();
  HWND Handle() const { return window_; }
  void Move(const RECT& rect);
  // A keyboard message the panes take; true when one of them did.
  bool PreTranslate(const MSG& message);
  // Selects the first entry of the page at location in the tree, without
  // opening the page again.
  void ShowLocation(std::string_view location);

 private:
  template <typename T>
  friend LRESULT CALLBACK ObjectProcedure(HWND, UINT, WPARAM, LPARAM);
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
  bool StartUp();
  void ApplyHeader();

  tsl::ControlCaptions captions_;
  tsl::UrlFetcher fetcher_;
  tsl::HelpWindows view_;
  tsl::HelpData help_;
  BrowserLink link_;
  TabWindow tabs_;
  IOleClientSite* site_ = nullptr;  // during creation only
  HWND window_ = nullptr;
};

}  // namespace qrtoc
