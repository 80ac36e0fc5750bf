#include "common/settings/program_folder.h"
#include "common/controls/help_pane.h"

#include <htmlhelp.h>

#include <new>
#include <string>

#include "common/controls/control_class.h"
#include "common/dialogs/html_help.h"
#include "common/settings/settings.h"

namespace {

struct HelpPaneState {
  DWORD_PTR cookie;  // HTML Help initialisation
  bool initialised;
  LPARAM lastContext;
  HWND helpWindow;
  std::string file;    // help file path
  std::string type;    // window type name
  std::string target;  // file ">" type
  bool noFileTraced;   // the trace said once that there is no file to show
};

HelpPaneState* GetState(HWND pane) {
  return reinterpret_cast<HelpPaneState*>(GetWindowLongPtrA(pane, GWLP_USERDATA));
}

void SetFile(HelpPaneState& s, const char* text) {
  std::string target = text ? text : "";
  if (target.find('>') == std::string::npos) target += ">main";
  size_t split = target.rfind('>');
  s.file = target.substr(0, split);
  s.type = target.substr(split + 1);
  s.target = target;
  s.noFileTraced = false;
}

void CreateHelpWindow(HWND pane, HelpPaneState& s) {
  if (!s.initialised)
    s.initialised = CallHtmlHelp(nullptr, nullptr, HH_INITIALIZE, reinterpret_cast<DWORD_PTR>(&s.cookie)) != nullptr;
  RECT client;
  GetClientRect(pane, &client);
  HH_WINTYPE type{};
  type.cbStruct = sizeof type;
  type.pszType = s.type.c_str();
  type.fsValidMembers = HHWIN_PARAM_PROPERTIES | HHWIN_PARAM_STYLES | HHWIN_PARAM_RECT;
  type.fsWinProperties =
      HHWIN_PROP_NOTITLEBAR | HHWIN_PROP_NO_TOOLBAR | HHWIN_PROP_NODEF_STYLES | HHWIN_PROP_NODEF_EXSTYLES;
  type.dwStyles = WS_CHILD | WS_VISIBLE;
  type.rcWindowPos = {0, 0, client.right, client.bottom};
  type.hwndCaller = pane;
  type.idNotify = GetDlgCtrlID(pane);
  CallHtmlHelp(pane, nullptr, HH_SET_WIN_TYPE, reinterpret_cast<DWORD_PTR>(&type));
  CallHtmlHelp(pane, s.target.c_str(), HH_DISPLAY_TOPIC, 0);
  s.helpWindow = CallHtmlHelp(pane, s.file.c_str(), HH_GET_WIN_HANDLE, reinterpret_cast<DWORD_PTR>(s.type.c_str()));
  s.lastContext = 0;
}

void ShowContext(HWND pane, HelpPaneState& s, LPARAM context) {
  // No file given, or none found (no program folder): the viewer is not
  // asked for a file of no name. The pane stays empty; the trace says why,
  // once for each file given.
  if (s.file.empty()) {
    if (!s.noFileTraced) DebugTraceLine("Tessaline: the help pane shows no help: it has no help file", nullptr, nullptr);
    s.noFileTraced = true;
    return;
  }
  // Without a viewer no window appears, and each request tries again.
  if (!s.helpWindow) CreateHelpWindow(pane, s);
  if (s.helpWindow && context && context != s.lastContext) {
    s.lastContext = context;
    CallHtmlHelp(pane, s.target.c_str(), HH_HELP_CONTEXT, static_cast<DWORD_PTR>(context));
  }
}

LRESULT OnCreate(HWND pane, const CREATESTRUCTA& cs) {
  auto* s = new (std::nothrow) HelpPaneState{};
  if (!s) return -1;
  SetWindowLongPtrA(pane, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(s));
  if (cs.lpszName && cs.lpszName[0]) {
    // The window text names the help target relative to the program folder.
    // Without the program folder the pane shows no help rather than a
    // file of another folder, and the trace says why.
    const std::string file = tsl::ProgramFileOrTrace(cs.lpszName);
    if (!file.empty()) SendMessageA(pane, HELPM_SETFILE, 0, reinterpret_cast<LPARAM>(file.c_str()));
  }
  return 0;
}

void OnDestroy(HWND pane, HelpPaneState* s) {
  SetWindowLongPtrA(pane, GWLP_USERDATA, 0);
  if (s->helpWindow && IsWindow(s->helpWindow)) DestroyWindow(s->helpWindow);
  if (s->initialised) CallHtmlHelp(nullptr, nullptr, HH_UNINITIALIZE, s->cookie);
  delete s;
}

LRESULT CALLBACK HelpPaneProc(HWND pane, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_CREATE) return OnCreate(pane, *reinterpret_cast<CREATESTRUCTA*>(lParam));
  HelpPaneState* s = GetState(pane);
  if (!s) return DefWindowProcA(pane, msg, wParam, lParam);
  switch (msg) {
    case HELPM_SETFILE:
      SetFile(*s, reinterpret_cast<const char*>(lParam));
      return 0;
    case HELPM_SHOWCONTEXT:
      ShowContext(pane, *s, lParam);
      return 0;
    case WM_SIZE:
      if (HWND hosted = GetWindow(pane, GW_CHILD))
        SetWindowPos(hosted, nullptr, 0, 0, LOWORD(lParam), HIWORD(lParam), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    case WM_SETFOCUS:
      if (HWND hosted = GetWindow(pane, GW_CHILD)) SetFocus(hosted);
      return 0;
    case WM_GETDLGCODE:
      return 0;
    case WM_DESTROY:
      OnDestroy(pane, s);
      return 0;
  }
  return DefWindowProcA(pane, msg, wParam, lParam);
}

}  // namespace

bool RegisterHelpClass(HINSTANCE instance, BOOL global) {
  return RegisterControlClass(instance, DD_HELP_CLASS, HelpPaneProc, CS_HREDRAW | CS_VREDRAW | (global ? CS_GLOBALCLASS : 0),
                              LoadCursorA(nullptr, IDC_ARROW), nullptr);
}

void UnregisterHelpClass(HINSTANCE instance) { UnregisterClassA(DD_HELP_CLASS, instance); }
