/*
 * Runs the document's build inside the wizard page and shows its log and progress. OnInit lays out
 * the log and a status bar, then posts the build command or, when nothing changed, restores the
 * saved log. RunBuild works synchronously: while BuildTrovixDocument runs, log lines arrive as
 * kBuildLogMessage and progress through ShowBuildProgress, and both pump the queue so the page
 * keeps painting. Progress steps nest as a stack in the shared state, whose top entry is the one
 * drawn. WM_DESTROY unwinds that stack before the status bar goes.
 */
#include "addins/tsltrovix/build_page.h"

#include <commctrl.h>

#include <cstdarg>
#include <cstdio>
#include <string>

#include "common/text/text_encoding.h"
#include "common/dialogs/item_text.h"
#include "common/dialogs/window_text.h"
#include "addins/tsltrovix/build_document.h"
#include "addins/tsltrovix/document_paths.h"
#include "addins/tsltrovix/trovix_resource.h"
#include "addins/tsltrovix/trovix_state.h"
#include "addins/tsltrovix/wizard_frame.h"
#include "common/resource_ids.h"
#include "common/text/string_resource.h"
#include "common/text/text_format.h"
#include "winlib/report_line.h"
#include "winlib/catalogue/catalogue_file.h"

namespace trovix {

namespace {

// Pixels: the width of the progress bar and the space between it and the step's text.
constexpr int kBarWidth = 150;
constexpr int kBarGap = 15;

// Next follows exefile, which RunBuild empties when a build fails, so the author can't go on to an
// output that was not built.
void RefreshNext(HWND page) {
  const CatalogueTree* settings = State().settings;
  EnableWindow(GetDlgItem(page, IDC_TROVIX_NEXT), settings && settings->exefile[0]);
}

std::string LogText(HWND page) {
  HWND log = GetDlgItem(page, IDC_TROVIX_LOG);
  return tsl::WindowTextUtf8(log);
}

void Log(UINT id, const char* a = nullptr, const char* b = nullptr) {
  BuildLogMessage(1, Instance(), MAKEINTRESOURCEA(id), a ? a : "", b ? b : "");
}

// Back and Next were disabled by OnInit before this command was posted; both are settled again at
// the end, whether the build worked or not.
void RunBuild(HWND page) {
  TrovixState& state = State();
  PumpMessages(nullptr);
  const std::string page_name = FileNameOf(state.htmlPath);
  Log(IDS_TROVIX_BUILDING, page_name.c_str());
  // Comes before the save, so the settings file and the build use the same filled-in options.
  FillMissingBuildOptions(state.settings, state.documentPath);
  // The build works from the settings in memory; a save that failed was
  // shown, and they stay to be saved at the end.
  state.modified = true;
  if (!SaveTrovixSettings(page)) Log(IDS_TROVIX_SETTINGS_NOT_SAVED, state.settingsPath);
  state.building = true;
  BuildLog& log = TheBuildLog();
  // The log object outlives one build; without the reset, the counts and the test for errors below
  // would include an earlier run.
  log.information = log.warnings = log.errors = log.failed = 0;
  const int built = BuildTrovixDocument(state.projectPath, state.settings);
  if (built) {
    const std::string warnings = std::to_string(log.warnings), information = std::to_string(log.information);
    Log(IDS_TROVIX_COUNTS, warnings.c_str(), information.c_str());
    Log(IDS_TROVIX_COMPLETED, page_name.c_str());
    // OnInit builds again while this flag is set, so it is cleared only after a build that worked.
    state.rebuild = false;
    state.modified = true;
    if (!SaveTrovixSettings(page)) Log(IDS_TROVIX_SETTINGS_NOT_SAVED, state.settingsPath);
  } else {
    Log(IDS_TROVIX_BUILD_FAILED);
    state.settings->exefile[0] = 0;
  }
  state.building = false;
  EnableWindow(GetDlgItem(page, IDCANCEL), TRUE);
  MessageBeep(MB_OK);
  // Taken after the last log line, so that a later visit to the page without changes shows the
  // whole log.
  state.savedLog = LogText(page);
  state.hasSavedLog = true;
  EnableWindow(GetDlgItem(page, IDC_TROVIX_BACK), TRUE);
  RefreshNext(page);
  // The wizard moves on by itself only without errors; otherwise the author stays with the log.
  // Posted, so the page changes after this function has returned.
  if (log.errors == 0 && built) PostMessageA(page, WM_COMMAND, IDC_TROVIX_NEXT, 0);
}

void AppendLine(HWND page, const char* text) {
  HWND log = GetDlgItem(page, IDC_TROVIX_LOG);
  // An empty selection at the end of the text makes EM_REPLACESEL insert there instead of
  // overwriting.
  const int end = GetWindowTextLengthW(log);
  SendMessageW(log, EM_SETSEL, end, end);
  SendMessageW(log, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(tsl::Utf8ToWide(text).c_str()));
  PumpMessages(nullptr);
}

void OnInit(HWND page) {
  TrovixState& state = State();
  SetPageStep(page, 5005, IDS_STEP_TROVIX_BUILD);
  // Set before the build is posted, so its first lines already find this page.
  TheBuildLog().window = page;
  state.statusBar = CreateWindowExW(0, STATUSCLASSNAMEW, L"",
                                    WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | CCS_NODIVIDER | CCS_NOPARENTALIGN |
                                        CCS_NORESIZE,
                                    0, 0, 10, 20, page, reinterpret_cast<HMENU>(IDC_TROVIX_STATUS), Instance(), nullptr);
  // The page is made in one step: nothing of the queue (a click of the
  // author's, another program's message) is handled while it is half made,
  // its log still empty. The build's progress calls pump the queue; the
  // status bar starts empty without them.
  ClearBuildProgress();
  HWND log = GetDlgItem(page, IDC_TROVIX_LOG);
  RECT area;
  GetWindowRect(log, &area);
  // Treats the rectangle as two points and turns screen coordinates into the page's own, which
  // MoveWindow expects for child windows.
  MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&area), 2);
  RECT bar;
  GetWindowRect(state.statusBar, &bar);
  // The bar takes its height from the bottom of the log's area: with 200 pixels and a bar of 20,
  // the log keeps 180. An unmeasured bar counts as 20.
  const int height = bar.bottom - bar.top > 0 ? bar.bottom - bar.top : 20;
  MoveWindow(state.statusBar, area.left, area.bottom - height, area.right - area.left, height, TRUE);
  MoveWindow(log, area.left, area.top, area.right - area.left, area.bottom - area.top - height, TRUE);
  RefreshNext(page);
  if (state.modified || state.rebuild) {
    state.savedLog.clear();
    state.hasSavedLog = false;
    tsl::SetItemTextUtf8(page, IDC_TROVIX_LOG, "");
    EnableWindow(GetDlgItem(page, IDC_TROVIX_NEXT), FALSE);
    EnableWindow(GetDlgItem(page, IDC_TROVIX_BACK), FALSE);
    PostMessageA(page, WM_COMMAND, IDC_TROVIX_BUILD, 0);
  } else if (state.hasSavedLog) {
    tsl::SetItemTextUtf8(page, IDC_TROVIX_LOG, state.savedLog.c_str());
  }
}

// Draws the top step. Its bar is made at the first draw, because its place depends on the text's
// width in this device context.
void DrawProgressStatus(const DRAWITEMSTRUCT* item) {
  TrovixState& state = State();
  ProgressEntry* entry = state.progress;
  if (!entry) return;
  RECT text = item->rcItem;
  if (!entry->bar) {
    SIZE size = {};
    const std::wstring shown = tsl::Utf8ToWide(entry->text);
    GetTextExtentPoint32W(item->hDC, shown.c_str(), static_cast<int>(shown.size()), &size);
    RECT part = item->rcItem;
    // In a field from 0 to 400, a text 100 wide puts the bar at 115 to 265. In a field only 200
    // wide that would overrun, so the bar moves to 50 and the text is clipped at 35.
    int left = part.left + size.cx + kBarGap;
    if (left + kBarWidth > part.right) {
      left = part.right - kBarWidth;
      if (left < part.left) left = part.left;
      text.right = part.right - kBarWidth - kBarGap;
      if (text.right < text.left) text.right = text.left;
    }
    entry->bar = CreateWindowExW(0, PROGRESS_CLASSW, L"", WS_CHILD | WS_VISIBLE, left, part.top, kBarWidth,
                                 part.bottom - part.top, state.statusBar, nullptr, Instance(), nullptr);
    SendMessageA(entry->bar, PBM_SETRANGE, 0, MAKELPARAM(0, 100));
    SendMessageA(entry->bar, PBM_SETPOS, 0, 0);
  }
  if (text.right > text.left) {
    SetBkColor(item->hDC, GetSysColor(COLOR_BTNFACE));
    const std::wstring shown = tsl::Utf8ToWide(entry->text);
    ExtTextOutW(item->hDC, text.left, text.top, ETO_CLIPPED | ETO_OPAQUE, &text, shown.c_str(),
                static_cast<UINT>(shown.size()), nullptr);
  }
  entry->percent = static_cast<int>(item->itemData);
  SendMessageA(entry->bar, PBM_SETPOS, entry->percent, 0);
}

// The percent travels as the item's data and comes back as itemData in WM_DRAWITEM, where
// DrawProgressStatus reads it.
void ShowOwnerDrawn(int percent) {
  SendMessageW(State().statusBar, SB_SETTEXTW, SBT_OWNERDRAW, percent);
}

// Ends the innermost step. The enclosing one is redrawn from its stored percent and gets a new
// bar, as its own was destroyed when the inner step began.
void PopProgress() {
  TrovixState& state = State();
  ProgressEntry* top = state.progress;
  if (top) {
    if (top->bar) DestroyWindow(top->bar);
    state.progress = top->previous;
    delete top;
  }
  if (state.progress) {
    ShowOwnerDrawn(state.progress->percent);
  } else {
    tsl::SetStatusText(state.statusBar, 0, "", SBT_NOBORDERS);
  }
}

}  // namespace

void ClearBuildProgress() {
  while (State().progress) PopProgress();
}

// The arguments' combination picks the action, in this order: a module without text shows a plain
// string, all empty ends a step, a total starts one, a position moves the top one, and text alone
// shows only when no step is running. A total given with a module but no text therefore starts
// nothing.
void TSL_API ShowBuildProgress(LPCSTR text, int total, int position, HINSTANCE module, UINT stringId) {
  TrovixState& state = State();
  if (!state.statusBar || !IsWindow(state.statusBar)) return;
  if (!text && module) {
    char status[260] = "";
    LoadStringUtf8(module, stringId, status, sizeof(status));
    tsl::SetStatusText(state.statusBar, 0, status, SBT_NOBORDERS);
  } else if (!text && !module && total == 0 && position == 0) {
    PopProgress();
  } else if (total != 0) {
    // Only the top step has a bar; the outer step keeps its percent for PopProgress.
    if (state.progress && state.progress->bar) {
      DestroyWindow(state.progress->bar);
      state.progress->bar = nullptr;
    }
    auto* entry = new ProgressEntry{};
    entry->previous = state.progress;
    entry->total = total;
    char label[260] = "";
    if (module) LoadStringUtf8(module, stringId, label, sizeof(label));
    const std::string shown = std::string(label) + (text ? FileNameOf(text) : std::string());
    lstrcpynA(entry->text, shown.c_str(), sizeof(entry->text));
    state.progress = entry;
    ShowOwnerDrawn(0);
  } else if (position != 0 && state.progress) {
    ProgressEntry* entry = state.progress;
    // Position -1 means complete. Otherwise 3 of 8 gives 37. The product is 64-bit because a
    // position of 30,000,000 times 100 overflows an int, and total can't be zero, since entries
    // are pushed only with a nonzero one.
    const int percent = position == -1 ? 100 : static_cast<int>(static_cast<long long>(position) * 100 / entry->total);
    if (percent != entry->percent) {
      entry->percent = percent;
      if (entry->bar) SendMessageA(entry->bar, PBM_SETPOS, percent, 0);
    }
  } else if (text && !state.progress) {
    tsl::SetStatusText(state.statusBar, 0, text, SBT_NOBORDERS);
  }
  PumpMessages(nullptr);
}

INT_PTR CALLBACK BuildPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      OnInit(page);
      return TRUE;
    case kBuildLogMessage:
      AppendLine(page, reinterpret_cast<const char*>(lParam));
      return TRUE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item->CtlID != IDC_TROVIX_STATUS) return FALSE;
      DrawProgressStatus(item);
      return TRUE;
    }
    case WM_DESTROY:
      // Must precede the destruction of the status bar: the progress bars are its children and
      // PopProgress still writes to it. The null handle then makes late ShowBuildProgress calls
      // return at once.
      ClearBuildProgress();
      if (State().statusBar) DestroyWindow(State().statusBar);
      State().statusBar = nullptr;
      TheBuildLog().window = nullptr;
      return FALSE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDC_TROVIX_BUILD:
          RunBuild(page);
          return TRUE;
        case IDC_TROVIX_NEXT:
          ShowTrovixPage(page, IDD_TROVIX_FINISH);
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}

}  // namespace trovix
