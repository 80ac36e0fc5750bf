// modchmpreview: the preview program of compiled help. A hidden window of
// the class modchm looks for takes its commands (HHPM_COMMAND, with a
// record in the shared memory block) and shows popups, topics and keyword
// look-ups of a compiled file through the system's HTML Help viewer. Its
// title tells the last command it handled, for whoever drives it.
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "common/text/text_encoding.h"
#include "common/dialogs/html_help.h"
#include "common/win/handles.h"
#include "plugins/output/modchm/preview_protocol.h"
#include "common/dialogs/window_text.h"

namespace {

struct HhPopup {
  int cbStruct;
  HINSTANCE hinst;
  UINT idString;
  LPCSTR pszText;
  POINT pt;
  COLORREF clrForeground;
  COLORREF clrBackground;
  RECT rcMargins;
  LPCSTR pszFont;
};

struct HhAklink {
  int cbStruct;
  BOOL fReserved;
  LPCSTR pszKeywords;
  LPCSTR pszUrl;
  LPCSTR pszMsgText;
  LPCSTR pszMsgTitle;
  LPCSTR pszWindow;
  BOOL fIndexOnFail;
};

tsl::LibraryHandle g_viewer;
HtmlHelpFunction g_htmlHelp = nullptr;

HtmlHelpFunction Viewer() {
  if (!g_viewer) {
    g_viewer.reset(LoadLibraryA("hhctrl.ocx"));
    if (g_viewer)
      g_htmlHelp = reinterpret_cast<HtmlHelpFunction>(
          reinterpret_cast<void*>(GetProcAddress(g_viewer.get(), "HtmlHelpA")));
  }
  return g_htmlHelp;
}

// The request must be copied before the message returns: modchm closes
// the block right after.
bool ReadRecord(PreviewRecord* record) {
  const tsl::KernelHandle mapping(OpenFileMappingA(FILE_MAP_READ, FALSE, kPreviewMappingName));
  if (!mapping) return false;
  const tsl::MappedView<const void> view(MapViewOfFile(mapping.get(), FILE_MAP_READ, 0, 0, sizeof *record));
  if (view) memcpy(record, view.get(), sizeof *record);
  record->path[sizeof record->path - 1] = 0;
  record->keyword[sizeof record->keyword - 1] = 0;
  return view.valid();
}

void Show(HWND window, int command, const PreviewRecord& record) {
  char title[700];
  snprintf(title, sizeof title, "%d|%s|%d|%d|%s", command, record.path, record.context,
           record.popupContext, record.keyword);
  tsl::SetWindowTextUtf8(window, title);
  HtmlHelpFunction viewer = Viewer();
  if (!viewer) return;
  HWND owner = reinterpret_cast<HWND>(static_cast<uintptr_t>(record.owner));
  if (!IsWindow(owner)) owner = nullptr;
  switch (command) {
    case kPreviewTextPopup: {
      HhPopup popup{};
      popup.cbStruct = sizeof popup;
      popup.idString = static_cast<UINT>(record.popupContext);
      popup.clrForeground = popup.clrBackground = static_cast<COLORREF>(-1);
      popup.rcMargins = {-1, -1, -1, -1};
      RECT rect{};
      if (owner && GetWindowRect(owner, &rect)) popup.pt = {rect.left, rect.bottom};
      viewer(owner, record.path, kHtmlHelpDisplayTextPopup, reinterpret_cast<DWORD_PTR>(&popup));
      break;
    }
    case kPreviewTopic:
      viewer(owner, record.path, kHtmlHelpContext, static_cast<DWORD_PTR>(record.context));
      break;
    case kPreviewKeyword: {
      HhAklink link{};
      link.cbStruct = sizeof link;
      link.pszKeywords = record.keyword;
      link.fIndexOnFail = TRUE;
      viewer(owner, record.path, kHtmlHelpKeywordLookup, reinterpret_cast<DWORD_PTR>(&link));
      break;
    }
    default:
      break;
  }
}

LRESULT CALLBACK PreviewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case HHPM_COMMAND: {
      const int command = static_cast<int>(wParam);
      if (command == kPreviewClose) {
        // Let go of the compiled file so the next build can replace it.
        if (g_htmlHelp) g_htmlHelp(nullptr, nullptr, kHtmlHelpCloseAll, 0);
        tsl::SetWindowTextUtf8(window, "103");
        PostMessageA(window, WM_CLOSE, 0, 0);
        return 0;
      }
      PreviewRecord record{};
      if (lParam == sizeof(PreviewRecord) && ReadRecord(&record)) Show(window, command, record);
      return 0;
    }
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = PreviewProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = kPreviewWindowClass;
  if (!RegisterClassA(&windowClass)) return 1;
  HWND window = CreateWindowExW(0, tsl::WideText(kPreviewWindowClass).c_str(), L"", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                CW_USEDEFAULT, 200, 100, nullptr, nullptr, instance, nullptr);
  if (!window) return 1;
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  // The viewer goes while the program still runs, not among the statics.
  g_viewer.reset();
  return 0;
}
