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

namespace qrtoc {

class ControlWindow {
 public:
  ControlWindow();
  ~ControlWindow();
  ControlWindow(const ControlWindow&) = delete;
  ControlWindow& operator=(const ControlWindow&) = delete;

  tsl::ControlCaptions& Captions() { return captions_; }
  tsl::HelpData& Help() { return help_; }
  void SetTargetFrame(const std::string& name);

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
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

  tsl::ControlCaptions captions_;
  tsl::UrlFetcher fetcher_;
  tsl::HelpWindows view_;
  tsl::HelpData help_;
  std::string targetFrame_ = "SCR";
  HWND window_ = nullptr;
};

}  // namespace qrtoc
