// A top-level window that hosts a control under test and records, in
// order, the WM_COMMAND and WM_PARENTNOTIFY messages it receives. Other
// messages (WM_NOTIFY, fill requests) go to an optional handler first.
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <string_view>
#include <ostream>
#include <vector>

namespace tsltest {

struct HostMessage {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  bool operator==(const HostMessage&) const = default;
};
void PrintTo(const HostMessage& m, std::ostream* os);

class ControlHost {
 public:
  // Answers a message; set *handled to keep the default handling away.
  using Handler = std::function<LRESULT(UINT message, WPARAM wParam, LPARAM lParam, bool* handled)>;

  explicit ControlHost(int width = 420, int height = 320);
  ~ControlHost();
  ControlHost(const ControlHost&) = delete;
  ControlHost& operator=(const ControlHost&) = delete;

  HWND window() const { return window_; }
  HWND Create(const char* className, const char* text, DWORD style, int x, int y, int width,
              int height, int id, DWORD exStyle = 0);

  // WM_COMMAND and WM_PARENTNOTIFY received so far (after pumping).
  std::vector<HostMessage> received;
  Handler handler;

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  HWND window_ = nullptr;
};

// Saves a screenshot of the window (SaveWindowScreenshot) once it and its
// children have painted.
std::string SaveScreenshotAfterPaint(HWND window, std::string_view name);

// The colour of a client pixel as the window shows it on the screen.
COLORREF ClientPixel(HWND window, int x, int y);

// Client point to lParam of a mouse message.
inline LPARAM MousePoint(int x, int y) { return MAKELPARAM(x, y); }

// Left click at a client point: button down and up, then pumping.
void ClickAt(HWND window, int x, int y);

// A key press as the dialog manager would deliver it: WM_GETDLGCODE with
// the message first (returned), then WM_KEYDOWN when the code claims it.
LRESULT DialogKey(HWND window, WPARAM key);

}  // namespace tsltest
