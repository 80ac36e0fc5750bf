// The Build page: the log of report messages with its counters, the
// progress stack in the status bar, the build through modbase and the
// chosen engine, and Test.
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <cstdarg>
#include <cstdio>

#include "apps/tessapress/tessapress.h"
#include "apps/tessapress/tessapress_ids.h"
#include "common/controls/log_field.h"
#include "common/controls/log_scroll.h"
#include "common/win/handles.h"
#include "winlib/engine_commands.h"
#include "common/resource_ids.h"
#include "common/text/report_line.h"
#include "common/text/text_format.h"
#include "common/files/utf8_files.h"
#include "common/text/text_encoding.h"
#include "common/dialogs/menu_text.h"
#include "common/dialogs/window_text.h"
#include "common/controls/drawn_text.h"
#include "common/dialogs/item_text.h"

namespace press {

// One step of work shown in the status bar. The entries form a stack through previous, with the
// innermost step at State().progress: ShowProgress pushes, advances and pops them, and
// DrawProgress paints the top one. The bar window is made when the entry is first painted and
// destroyed when another entry covers it or the step ends, while percent stays here so that a new
// bar can pick it up. A nonzero total is what creates an entry, so it can serve as a divisor.
struct ProgressEntry {
  ProgressEntry* previous;
  HWND bar;
  int total;
  int percent;
  char text[260];
};

namespace {

// The command ids here are the ones BuildPageProc passes on to the main window; a button added
// here needs a case there as well.
const ButtonTemplate kBuildToolbar[] = {
    {1, IDM_FILE_NEW, TBSTATE_ENABLED, 0, {}, 0, 0},
    {2, IDM_FILE_OPEN, TBSTATE_ENABLED, 0, {}, 0, 0},
    {3, IDM_FILE_SAVE, TBSTATE_ENABLED, 0, {}, 0, 0},
    {0, 0, 0, 0, {}, 0, 0},
    {13, IDM_EDIT_GLOBAL, TBSTATE_ENABLED, 0, {}, 0, 0},
    {0, 0, 0, 0, {}, 0, 0},
    {18, IDM_BUILD_COMPILE, TBSTATE_ENABLED, BTNS_DROPDOWN, {}, 0, 0},
    {19, IDM_BUILD_TEST, TBSTATE_ENABLED, 0, {}, 0, 0},
    {-1, 0, 0, 0, {}, 0, 0},
};

// Background of the log, handed to Windows by WM_CTLCOLORSTATIC. It must outlive that message, so
// it is kept here, remade when the system colours change and released in WM_DESTROY.
tsl::BrushHandle g_logBrush;

HWND BuildPage() { return State().pages[2]; }
HWND StatusBar() { return GetDlgItem(BuildPage(), IDC_PRESS_STATUS); }

// Lines are UTF-8 (page names and compiler messages in any letters); the
// edit takes them as wide text so that no code page stands between.
void AppendLogLine(const char* line) {
  HWND log = GetDlgItem(BuildPage(), IDC_PRESS_LOG);
  // Without a log control the line is dropped, but AppendBuildLog has counted it by then.
  if (!log) return;
  AppendLogText(log, tsl::Utf8ToWide(line).c_str());
}

void PumpPending() { PumpMessages(State().main); }

void SetStatusText(const std::string& text) {
  if (HWND status = StatusBar()) tsl::SetStatusText(status, 0, text);
}

// Owner-drawn status text makes the status bar send WM_DRAWITEM to the page, which ends in
// DrawProgress. No item data goes along, since the drawing reads the top entry from the shared
// state.
void RedrawTopEntry() {
  if (HWND status = StatusBar()) SendMessageW(status, SB_SETTEXTW, SBT_OWNERDRAW, 0);
}

void DrawProgress(const DRAWITEMSTRUCT* draw) {
  ProgressEntry* entry = State().progress;
  if (!entry) return;
  RECT part = draw->rcItem;
  SIZE extent{};
  tsl::TextExtentUtf8(draw->hDC, entry->text, &extent);
  int barLeft = part.left + extent.cx + 20;
  RECT textArea = part;
  // The bar is 200 wide and normally starts 20 past the text; when that does not fit, it sticks to
  // the right edge and the text area shrinks. In a part from 0 to 500, a text of 100 puts the bar
  // at 120, but one of 350 would need 370 to 570, so the bar goes to 300 and the text area ends at
  // 280. The lower limit keeps the text area from ending left of its start.
  if (barLeft + 200 > part.right) {
    barLeft = part.right - 200;
    textArea.right = barLeft - 20 < part.left ? part.left : barLeft - 20;
  }
  // A pushed entry has no bar yet, and an entry that was covered has lost its own, so both get one
  // here.
  if (!entry->bar) {
    entry->bar = CreateWindowExW(0, PROGRESS_CLASSW, nullptr, WS_CHILD | WS_VISIBLE, barLeft, part.top, 200, part.bottom - part.top, draw->hwndItem, nullptr, State().instance, nullptr);
    SendMessageA(entry->bar, PBM_SETRANGE, 0, MAKELPARAM(0, 100));
  }
  FillRect(draw->hDC, &textArea, GetSysColorBrush(COLOR_BTNFACE));
  SetBkMode(draw->hDC, TRANSPARENT);
  tsl::DrawTextUtf8(draw->hDC, entry->text, &textArea, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOCLIP);
  // A bar made just now stands at 0; this puts back the percentage reached before the entry was
  // covered.
  SendMessageA(entry->bar, PBM_SETPOS, entry->percent, 0);
}

std::string CountText(int count) { return std::to_string(count); }

void OnCompile(HWND page) {
  PressState& state = State();
  // The build is given a path and not the records in memory, so the project has to be on disk
  // first. If saving does not go through, the old log and counters stay as they were.
  if (!SavePublishingProject(state.main)) return;
  SetWizardStep(IDS_STEP_TESSAPRESS_COMPILE);
  ClearBuildLog();
  const std::string path = ProjectPath();
  const std::string name = FileNameOf(path);
  AppendBuildLog(REPORT_PLAIN, state.instance, MAKEINTRESOURCEA(IDS_LOG_BUILDING), name.c_str());
  state.building = true;
  // The flag stays set once an error has been counted and BuildProject returns its result from it,
  // so an error of the previous build would fail this one if it were not cleared here.
  state.errorFlag = 0;
  state.errors = state.warnings = state.notes = 0;
  if (BuildProject(path.c_str(), name.c_str())) {
    const std::string warnings = CountText(state.warnings), notes = CountText(state.notes);
    AppendBuildLog(REPORT_PLAIN, state.instance, MAKEINTRESOURCEA(IDS_LOG_COUNTS), warnings.c_str(), notes.c_str());
    AppendBuildLog(REPORT_PLAIN, state.instance, MAKEINTRESOURCEA(IDS_LOG_COMPLETED), name.c_str());
  } else {
    AppendBuildLog(REPORT_PLAIN, state.instance, MAKEINTRESOURCEA(IDS_LOG_FAILED));
  }
  // The trees show the state that was saved and built; a file that cannot
  // be read back leaves them as they were, which the log says.
  if (!ReadPublishingProject(state.main, path.c_str()))
    AppendBuildLog(REPORT_WARNING, state.instance, MAKEINTRESOURCEA(IDS_CANT_READ), path.c_str());
  state.building = false;
  MessageBeep(MB_OK);
  SetWizardStep(IDS_STEP_TESSAPRESS_SELECT_TAB);
  (void)page;
}

void OnInitDialog(HWND page) {
  PressState& state = State();
  CreateToolbarControl(page, IDC_PRESS_TOOLBAR, kBuildToolbar);
  HWND log = GetDlgItem(page, IDC_PRESS_LOG);
  SendMessageA(log, WM_SETFONT, reinterpret_cast<WPARAM>(state.courierFont.get()), 0);
  // With CCS_NOPARENTALIGN the bar does not place itself, so OnSize does it. WS_CLIPCHILDREN keeps
  // the status bar from painting over the progress bar that DrawProgress puts inside it.
  CreateWindowExW(0, STATUSCLASSNAMEW, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | CCS_BOTTOM | CCS_NODIVIDER | CCS_NOPARENTALIGN, 0, 0, 0, 0, page, reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_PRESS_STATUS)), state.instance, nullptr);
  g_logBrush.reset(CreateSolidBrush(GetSysColor(COLOR_WINDOW)));
  FitLogScrollBar(log);
}

void OnSize(HWND page, int width, int height) {
  HWND status = StatusBar();
  RECT statusPlace{};
  if (status) {
    SetWindowPos(status, nullptr, 0, height - 20, width, 20, SWP_NOZORDER);
    GetWindowRect(status, &statusPlace);
  }
  // The height is measured after the move, and is 0 without a status bar. On a page 400 high with
  // a bar of 20, the log starts at 25 below the toolbar and gets 355. The rectangle is in screen
  // coordinates, so just its difference is used.
  const int statusHeight = statusPlace.bottom - statusPlace.top;
  if (HWND toolbar = GetDlgItem(page, IDC_PRESS_TOOLBAR)) SetWindowPos(toolbar, nullptr, 0, 0, width, 25, SWP_NOZORDER);
  SetWindowPos(GetDlgItem(page, IDC_PRESS_LOG), nullptr, 0, 25, width, height - 25 - statusHeight, SWP_NOZORDER);
  FitLogScrollBar(GetDlgItem(page, IDC_PRESS_LOG));
}

}  // namespace

// Empties the text alone; the counters and the error flag are reset by OnCompile.
void ClearBuildLog() {
  tsl::SetItemTextUtf8(BuildPage(), IDC_PRESS_LOG, "");
  FitLogScrollBar(GetDlgItem(BuildPage(), IDC_PRESS_LOG));
}

// Formats one report line, adds it to the log and returns the error flag. The text may be a string
// or, as the callers here pass it, a resource id made with MAKEINTRESOURCEA.
int __cdecl AppendBuildLog(int level, HINSTANCE module, LPCSTR text, ...) {
  PressState& state = State();
  // A call with neither module nor text logs nothing and just asks whether an error has come up.
  if (!module && !text) return state.errorFlag;
  // The formatter works on a copy of the counters, which is written back below; its infos are the
  // notes of the page.
  ReportTally tally{state.errors, state.warnings, state.notes};
  va_list args;
  va_start(args, text);
  const std::string line = FormatReportLine(tally, state.instance, level, module, text, args);
  va_end(args);
  state.errors = tally.errors;
  state.warnings = tally.warnings;
  state.notes = tally.infos;
  AppendLogLine(line.c_str());
  // The build runs inside the handler of BUILDM_COMPILE, so the normal message loop is held up
  // until it ends; pending messages get their turn here.
  PumpPending();
  state.errorFlag = state.errorFlag || state.errors > 0;
  return state.errorFlag;
}

// Runs modbase on the project with the chosen engine's layout lent to the global record. Returns 1
// or 0 by the error flag and not by what the build call returns, so the caller must clear the flag
// first, as OnCompile does.
int BuildProject(const char* path, const char* name) {
  CallbackTable& table = Table();
  ModuleEntry* internal = table.GetModulePntr(MODULE_MODBASE, 1);
  RecordNode* global = GlobalPropertiesRecord();
  if (!global) {
    AppendBuildLog(REPORT_ERROR, Instance(), MAKEINTRESOURCEA(IDS_LOG_NO_ENGINE), name);
    return 0;
  }
  auto* data = RecordData<GlobalPropertiesData>(global);
  ModuleEntry* engine = table.GetModulePntr(data->module, data->item);
  // Both modules are checked before either is called; the error line also sets the flag, so the
  // log and the return value agree.
  if (!engine || !internal) {
    AppendBuildLog(REPORT_ERROR, Instance(), MAKEINTRESOURCEA(IDS_LOG_ENGINE_MISSING), name);
    return 0;
  }
  char engineName[64] = "";
  engine->proc(0, EXTM_GETNAME, sizeof(engineName), reinterpret_cast<LPARAM>(engineName));
  // The terminator is forced, so a name that fills the buffer is cut to 63 characters.
  engineName[sizeof(engineName) - 1] = 0;
  AppendBuildLog(REPORT_PLAIN, Instance(), MAKEINTRESOURCEA(IDS_LOG_TARGET), engineName);
  // The engine hands out a copy of its layout, the build's to free.
  RecordNode* layout = reinterpret_cast<RecordNode*>(engine->proc(0, EXTM_GETLAYOUT, 0, 0));
  // The layout hangs on the global record just for the length of the build. The pointer is cleared
  // before the list is freed, so the record does not keep an address of deleted records.
  data->engineSettings = layout;
  internal->proc(0, EXTM_BUILD, 0, reinterpret_cast<LPARAM>(path));
  data->engineSettings = nullptr;
  table.DeleteAllFromLinkedList(&layout);
  return State().errorFlag ? 0 : 1;
}

// Asks the chosen engine where the output for this project lies and opens it if it is there. It
// does not build. Without a global record or an engine, just the wizard step changes and comes
// back.
void TestBuiltSystem(HWND main) {
  SetWizardStep(IDS_STEP_TESSAPRESS_TEST);
  RecordNode* global = GlobalPropertiesRecord();
  ModuleEntry* engine = nullptr;
  if (global) {
    auto* data = RecordData<GlobalPropertiesData>(global);
    engine = Table().GetModulePntr(data->module, data->item);
  }
  if (engine) {
    char output[MAX_PATH] = "";
    // The temporary path string lives until the call returns, which is as long as the engine may
    // read it through this pointer.
    engine->proc(0, EXTM_GETOUTPUTFILE, reinterpret_cast<WPARAM>(ProjectPath().c_str()),
                 reinterpret_cast<LPARAM>(output));
    output[MAX_PATH - 1] = 0;
    // An untitled project, an engine that names no file and a file that does not exist get the
    // same message.
    if (State().untitled || !output[0] || tsl::FileAttributesOf(output) == INVALID_FILE_ATTRIBUTES) {
      ShowBox(main, LoadText(IDS_NO_OUTPUT), "", MB_OK | MB_ICONINFORMATION);
    } else {
      OpenBuiltOutput(main, output);
    }
  }
  SetWizardStep(IDS_STEP_TESSAPRESS_SELECT_TAB);
}

// One entry point for several requests, told apart by which arguments are zero. A total starts a
// step; a position without text advances it; all zero ends it; a module without text shows a
// resource string; text alone shows in the status bar when no step is open. The order of the tests
// matters, as a position wins over a module. Each start needs its own end call, or the outer step
// does not come back.
void TSL_API ShowProgress(LPCSTR text, int total, int position, HINSTANCE module, UINT id) {
  PressState& state = State();
  if (total) {
    auto* entry = new ProgressEntry{state.progress, nullptr, total, 0, {}};
    // The covered step gives up its bar, because the new one is drawn in the same place; its text
    // and percentage stay in the entry.
    if (state.progress && state.progress->bar) {
      DestroyWindow(state.progress->bar);
      state.progress->bar = nullptr;
    }
    const std::string prefix = module && id ? LoadModuleText(module, id, 128) : std::string();
    // Only the file name of the text is shown, after the optional prefix, and the whole is cut to
    // 259 bytes.
    snprintf(entry->text, sizeof(entry->text), "%s%s", prefix.c_str(), text ? FileNameOf(text).c_str() : "");
    state.progress = entry;
    RedrawTopEntry();
  } else if (!text && position) {
    if (ProgressEntry* entry = state.progress) {
      // Position -1 means done. Otherwise 3 of 8 gives 300 / 8 = 37. The product is taken in 64
      // bits, since a position of 30,000,000 times 100 would overflow an int.
      const int percent = position == -1 ? 100 : static_cast<int>(static_cast<long long>(position) * 100 / entry->total);
      if (percent != entry->percent) {
        entry->percent = percent;
        if (entry->bar) SendMessageA(entry->bar, PBM_SETPOS, percent, 0);
      }
    }
  } else if (!text && !position && !module && !id) {
    if (ProgressEntry* entry = state.progress) {
      // The entry leaves the stack before its window is destroyed, so drawing during that call
      // cannot reach it.
      state.progress = entry->previous;
      if (entry->bar) DestroyWindow(entry->bar);
      delete entry;
    }
    if (state.progress) RedrawTopEntry();
    else SetStatusText(LoadText(IDS_READY));
  } else if (!text && module) {
    SetStatusText(LoadModuleText(module, id, 256));
  } else if (text && !state.progress) {
    SetStatusText(text);
  }
  // Pumping comes last, because a handler may push or pop entries and nothing here uses the stack
  // afterwards.
  PumpPending();
}

// Replaces the engine items of a menu with one per engine. Here keep is the number of other items:
// with keep 3, position 1 and 5 items, the item at 1 is deleted twice, the later ones moving up,
// and the new ones go in at the same place.
void AddEngineMenuItems(HMENU menu, int firstCommand, int selector, int position, int keep) {
  while (GetMenuItemCount(menu) > keep) DeleteMenu(menu, position, MF_BYPOSITION);
  int n = 0;
  for (ModuleEntry* engine : Engines()) {
    char text[256] = "";
    engine->proc(0, EXTM_GETPAGEINFO, selector, reinterpret_cast<LPARAM>(text));
    text[255] = 0;
    ++n;
    // Counting from 1 leaves firstCommand itself to the plain command. The second engine gets
    // firstCommand + 2 * kEngineCommandStep and stands at position + 1.
    tsl::InsertMenuText(menu, position + n - 1, MF_BYPOSITION | MF_STRING, firstCommand + kEngineCommandStep * n, text);
  }
}

INT_PTR CALLBACK BuildPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      OnInitDialog(page);
      return TRUE;
    case WM_SIZE:
      OnSize(page, LOWORD(lParam), HIWORD(lParam));
      return TRUE;
    case BUILDM_COMPILE:
      OnCompile(page);
      return TRUE;
    case PAGEM_ACTIVATE:
      RefreshToolbar(GetDlgItem(page, IDC_PRESS_TOOLBAR), kBuildToolbar);
      SetFocus(GetDlgItem(page, IDC_PRESS_LOG));
      return TRUE;
    case WM_COMMAND:
      switch (PlainCommandOf(LOWORD(wParam))) {
        case IDM_FILE_NEW:
        case IDM_FILE_OPEN:
        case IDM_FILE_SAVE:
        case IDM_EDIT_GLOBAL:
        case IDM_BUILD_COMPILE:
        case IDM_BUILD_TEST:
          // The command is matched in its plain form but sent on unchanged, so an engine chosen
          // through the id is not lost.
          PostMessageA(State().main, WM_COMMAND, wParam, 0);
          return TRUE;
      }
      return FALSE;
    case WM_CTLCOLORSTATIC:
      // A read-only edit asks for its colours with this message; the text background and the brush
      // must match, or the lines would stand on strips of another colour.
      if (reinterpret_cast<HWND>(lParam) == GetDlgItem(page, IDC_PRESS_LOG)) {
        SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_WINDOW));
        return reinterpret_cast<INT_PTR>(g_logBrush.get());
      }
      return FALSE;
    case WM_SYSCOLORCHANGE:
      g_logBrush.reset(CreateSolidBrush(GetSysColor(COLOR_WINDOW)));
      return FALSE;
    case WM_DRAWITEM: {
      auto* draw = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
      if (draw->CtlID == IDC_PRESS_STATUS) DrawProgress(draw);
      return TRUE;
    }
    case WM_NOTIFY:
      // A dialog procedure returns whether it handled the message, so the answer to the
      // notification goes through DWLP_MSGRESULT.
      SetWindowLongPtrA(page, DWLP_MSGRESULT, HandleToolbarNotify(page, reinterpret_cast<NMHDR*>(lParam)));
      return TRUE;
    case WM_DESTROY:
      g_logBrush.reset();
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace press
