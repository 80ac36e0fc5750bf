/*
 * Resolves the viewer's entry point on the first call that needs it and passes the four arguments
 * through. A substitute is looked at before the loader, so while one is set the control is never
 * loaded.
 */
#include "common/dialogs/html_help.h"

namespace {

constexpr char kControlKey[] = "CLSID\\{ADB880A6-D8FF-11CF-9377-00AA003B7A11}\\InprocServer32";
constexpr WORD kHtmlHelpAOrdinal = 14;

HtmlHelpFunction g_viewer = nullptr;
HtmlHelpFunction g_substitute = nullptr;
bool g_failed = false;

HtmlHelpFunction LoadViewer() {
  // Success and failure are both remembered, so a failed load is not tried again.
  if (g_viewer || g_failed) return g_viewer;
  char path[MAX_PATH] = "";
  HMODULE control = nullptr;
  // A registered file that will not load still leaves the search by name.
  if (FindHtmlHelpControl(path)) control = LoadLibraryA(path);
  if (!control) control = LoadLibraryA("hhctrl.ocx");
  if (control)
    g_viewer = reinterpret_cast<HtmlHelpFunction>(
        reinterpret_cast<void*>(GetProcAddress(control, MAKEINTRESOURCEA(kHtmlHelpAOrdinal))));
  // The library stays loaded for the life of the process: the viewer's
  // windows and the initialisation cookie belong to it.
  g_failed = g_viewer == nullptr;
  return g_viewer;
}

}  // namespace

int TSL_API FindHtmlHelpControl(char* path) {
  path[0] = '\0';
  LONG size = MAX_PATH;
  if (RegQueryValueA(HKEY_CLASSES_ROOT, kControlKey, path, &size) != ERROR_SUCCESS) {
    path[0] = '\0';
    return 0;
  }
  // Registry data need not end in a zero, so one is forced.
  path[MAX_PATH - 1] = '\0';
  return path[0] != '\0';
}

HWND TSL_API CallHtmlHelp(HWND window, const char* file, UINT command, DWORD_PTR data) {
  HtmlHelpFunction viewer = g_substitute ? g_substitute : LoadViewer();
  return viewer ? viewer(window, file, command, data) : nullptr;
}

void SetHtmlHelpFunction(HtmlHelpFunction function) { g_substitute = function; }
