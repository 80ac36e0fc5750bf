// DD_LAYOUT: opening, closing and saving layout projects through the base
// module, switching the engine's layout window, painting the notes, and
// passing the layout's own messages to the engine's window.
#include "winlib/layout_preview.h"

#include <algorithm>
#include <new>
#include <string>
#include <vector>

#include "common/controls/control_class.h"
#include "common/files/file_as_read.h"
#include "common/files/utf8_files.h"
#include "common/paths/path_parts.h"
#include "common/text/string_resource.h"
#include "common/win/handles.h"
#include "interfaces/record_types.h"
#include "interfaces/layout_messages.h"
#include "winlib/first_error_report.h"
#include "common/text/text_compare.h"
#include "common/controls/drawn_text.h"
#include "common/text/text_encoding.h"
#include "common/dialogs/list_text.h"
#include "common/dialogs/window_text.h"

namespace {

const char kLayoutClass[] = "DD_LAYOUT";

const LayoutPreviewHost* g_host = nullptr;

struct LayoutPreviewState {
  CallbackTable* table = nullptr;  // null without modbase
  void* hostData = nullptr;
  char path[MAX_PATH] = "";
  tsl::FileAsRead asRead;  // what path held when the project was read
  ModuleEntry* engine = nullptr;
  RecordNode* global = nullptr;  // the open project's global properties (type 37)
  bool shown = false;
  bool modified = false;
  // Why the shown layout's edits could not be written, as the author was
  // told; empty until then, and again after new edits.
  std::string toldFailure;
  UINT note = 0;  // string id drawn in red while no layout is shown
  // The words of the note bind gave, when they say more than its string;
  // without a table the note stays that one.
  std::string noteWords;
  HWND layout = nullptr;  // the engine's layout window
};

// Every preview alive, the last made last; and the one passing a message
// to its engine now, which the engines' calls to the host are about.
std::vector<HWND> g_previews;
HWND g_forwarding = nullptr;

LayoutPreviewState* StateOf(HWND window) {
  return window && IsWindow(window) ? reinterpret_cast<LayoutPreviewState*>(GetWindowLongPtrA(window, 0)) : nullptr;
}

// The table's project slots hold this preview's project from here on.
CallbackTable& Table(LayoutPreviewState* state) {
  if (g_host->useProject) g_host->useProject(state->hostData);
  return *state->table;
}

LRESULT CallBase(LayoutPreviewState* state, UINT message, const char* path) {
  ModuleEntry* base = Table(state).GetModulePntr(MODULE_MODBASE, 1);
  return base ? base->proc(0, message, 0, reinterpret_cast<LPARAM>(path)) : 0;
}

HWND PreviewHolding(HWND window) {
  for (HWND preview : g_previews)
    if (window && (window == preview || IsChild(preview, window))) return preview;
  return nullptr;
}

void OnCreate(HWND window) {
  auto* state = new (std::nothrow) LayoutPreviewState;
  SetWindowLongPtrA(window, 0, reinterpret_cast<LONG_PTR>(state));
  if (!state) return;
  g_previews.push_back(window);
  UINT failure = 0;
  state->table = g_host->bind(window, &state->hostData, &failure, &state->noteWords);
  state->note = state->table ? g_host->noProject : failure;
  if (state->table) state->noteWords.clear();
}

std::string NoteText(const LayoutPreviewState* state) {
  if (!state->table && !state->noteWords.empty()) return state->noteWords;
  return state->note ? LoadStringResource(g_host->strings, state->note) : std::string();
}

void DestroyLayout(LayoutPreviewState* state) {
  if (state->layout && IsWindow(state->layout)) DestroyWindow(state->layout);
  state->layout = nullptr;
}

void FreeProject(LayoutPreviewState* state) {
  CallbackTable& table = Table(state);
  table.DeleteAllFromLinkedList(&table.TocLayoutList);
  table.DeleteAllFromLinkedList(&table.GlobalSettingsList);
  state->global = nullptr;
}

// Passes a message to the engine's layout window; the engine's calls to
// the host meanwhile are about this preview.
LRESULT ToEngine(HWND window, LayoutPreviewState* state, UINT message, WPARAM wParam, LPARAM lParam) {
  Table(state);
  HWND previous = g_forwarding;
  g_forwarding = window;
  const LRESULT answer = SendMessageA(state->layout, message, wParam, lParam);
  g_forwarding = previous;
  return answer;
}

// Writes the shown layout's edits into the open project; false with the
// reason when they are not written. A file changed or replaced since the
// project was read is not the project shown: writing would throw away what
// another program put there, so it is kept as it is.
bool WriteShownLayout(LayoutPreviewState* state, std::string* reason) {
  if (state->asRead.OtherFileAt(state->path)) {
    char text[512] = "";
    LoadStringUtf8(g_host->strings, g_host->notAsRead, text, sizeof text);
    *reason = text;
    return false;
  }
  auto* global = RecordData<GlobalPropertiesData>(state->global);
  global->engineSettings = reinterpret_cast<RecordNode*>(state->engine->proc(0, EXTM_GETLAYOUT, 0, 0));
  const bool written = WriteProjectTellingWhy(Table(state), state->path, reason);
  state->engine->proc(0, EXTM_SETLAYOUT, reinterpret_cast<WPARAM>(global->engineSettings), 0);
  state->table->DeleteAllFromLinkedList(&global->engineSettings);
  return written;
}

// Writes a modified layout into the open project before the preview moves
// on; false when it may not move on. The first failed write keeps the
// layout, its modified flag and the project open, so that the edits are
// not lost by switching away while the author can still put the file
// right. Moving on again with the same failure and no new edits is the
// author's answer to the box, which said the edits are not saved: they
// go, without the box again.
bool SaveShownLayout(HWND window, LayoutPreviewState* state) {
  if (!state->shown || !state->modified || !state->global || !state->engine) return true;
  std::string reason;
  if (WriteShownLayout(state, &reason)) {
    state->modified = false;
    return true;
  }
  if (reason == state->toldFailure) return true;
  state->toldFailure = reason;
  g_host->saveFailed(window, state->path, reason.c_str());
  return false;
}

int TSL_API IsGlobalProperties(RecordNode* record, LPARAM, LPARAM) { return record->type == REC_GLOBAL_PROPERTIES; }

// Shows the engine's layout window of the project read (a new one when
// the engine changed or the project carries no layout of its own).
void ShowEngineLayout(HWND window, LayoutPreviewState* state) {
  auto* global = RecordData<GlobalPropertiesData>(state->global);
  ModuleEntry* engine = state->table->GetModulePntr(global->module, global->item);
  state->note = g_host->engineMissing;
  if (!engine || engine->kind != PROC_KIND_ENGINE) return;
  const bool ownLayout = global->engineSettings != nullptr;
  if (engine != state->engine || !ownLayout || !state->layout) {
    DestroyLayout(state);
    state->engine = engine;
    state->layout = reinterpret_cast<HWND>(engine->proc(reinterpret_cast<LPARAM>(window), EXTM_CREATELAYOUTWINDOW, 0,
                                                        static_cast<LPARAM>(reinterpret_cast<intptr_t>(engine))));
  }
  if (global->engineSettings) {
    engine->proc(0, EXTM_SETLAYOUT, reinterpret_cast<WPARAM>(global->engineSettings), 0);
    state->table->DeleteAllFromLinkedList(&global->engineSettings);
  }
  if (!state->layout) return;
  RECT client;
  GetClientRect(window, &client);
  SetWindowPos(state->layout, nullptr, 0, 0, client.right, client.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(state->layout, SW_SHOW);
  SendMessageA(state->layout, LAYOUTWM_REDRAW, 0, 0);
  state->shown = true;
  state->modified = !ownLayout && g_host->keepsShownLayout;
  state->note = 0;
}

LRESULT OpenProject(HWND window, LayoutPreviewState* state, const char* path) {
  if (!state->table) return 0;
  if (path && state->shown && EqualNoCase(path, state->path)) return 1;
  if (!SaveShownLayout(window, state)) return 0;
  state->toldFailure.clear();
  state->shown = false;
  state->modified = false;
  state->path[0] = 0;
  if (path) {
    state->note = g_host->unreadable;
    state->global = nullptr;
    // A path cut to fit would name another file, whose project would be
    // shown and, once edited, written over: one too long is not opened.
    // Taken before the read, so that a change while modbase reads shows.
    const bool fits = tsl::StoreIfFits(path, state->path, sizeof state->path);
    if (fits) state->asRead = tsl::FileAsRead::Of(state->path);
    if (fits && CallBase(state, EXTM_READPROJECT, state->path)) {
      state->global = state->table->FindInLinkedList(state->table->GlobalSettingsList, IsGlobalProperties, 0, 0);
      state->note = g_host->noEngine;
    }
    if (state->global) ShowEngineLayout(window, state);
  } else {
    state->note = g_host->noProject;
  }
  if (!state->shown) {
    DestroyLayout(state);
    state->engine = nullptr;
    FreeProject(state);
    state->path[0] = 0;
  }
  InvalidateRect(window, nullptr, TRUE);
  return state->shown ? 1 : 0;
}

// A new layout is a new file: whatever has the name already (another
// layout, an author's file) was not read here, and stays as it is. The
// open project stays open then too.
LRESULT SelectEngine(HWND window, LayoutPreviewState* state, WPARAM engineId, const char* path) {
  if (!state->table || !path || tsl::PathExists(path)) return 0;
  if (!OpenProject(window, state, nullptr) && state->shown) return 0;
  Table(state);
  RecordHandler* globalHandler = state->table->GetRecordHandlerPntr(REC_GLOBAL_PROPERTIES);
  RecordHandler* contentsHandler = state->table->GetRecordHandlerPntr(REC_TABLE_OF_CONTENTS);
  if (!globalHandler || !contentsHandler) return 0;
  auto* global = reinterpret_cast<RecordNode*>(SendRecordMessage(globalHandler, nullptr, RECM_CREATE, 1, 0));
  if (global) {
    RecordData<GlobalPropertiesData>(global)->module = static_cast<int32_t>(LOWORD(engineId));
    RecordData<GlobalPropertiesData>(global)->item = static_cast<int32_t>(HIWORD(engineId));
  }
  SendRecordMessage(contentsHandler, nullptr, RECM_CREATE, 0, 0);
  const LRESULT written = global ? CallBase(state, EXTM_WRITEPROJECT, path) : 0;
  FreeProject(state);
  return written;
}

void FillEngines(LayoutPreviewState* state, HWND combo) {
  if (!state->table || !combo) return;
  std::vector<char> name(static_cast<size_t>(g_host->engineNameChars) + 1);
  for (ModuleEntry* entry = state->table->ModuleList; entry; entry = entry->next) {
    if (entry->kind != PROC_KIND_ENGINE) continue;
    name[0] = 0;
    entry->proc(0, EXTM_GETNAME, static_cast<WPARAM>(g_host->engineNameChars), reinterpret_cast<LPARAM>(name.data()));
    name.back() = 0;
    const LRESULT index = tsl::AddComboText(combo, name.data());
    if (index >= 0)
      SendMessageA(combo, CB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>((static_cast<uint32_t>(entry->procId) << 16) | static_cast<uint32_t>(entry->moduleNumber)));
  }
}

HFONT MakePaintFont(int height, const char* face) {
  return CreateFontA(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face);
}

// While no layout window covers it: the window text centred on the button
// face, and the note in red along the bottom edge. A note too long for one
// line (one that names a folder) goes on upwards over as many lines as it
// needs, broken inside a name where it must, so that it is read whole.
void Paint(HWND window, LayoutPreviewState* state) {
  const tsl::PaintDc paint(window);
  const HDC dc = paint.get();
  if (!state || !state->shown) {
    RECT client;
    GetClientRect(window, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    SetBkMode(dc, TRANSPARENT);
    char text[256] = "";
    tsl::CopyUtf8Into(tsl::WindowTextUtf8(window), text, sizeof text);
    const tsl::FontHandle font(MakePaintFont(14, "MS Sans Serif"));
    tsl::SelectedObject selected(dc, font.get());
    tsl::DrawTextUtf8(dc, text, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    const std::string note = state ? NoteText(state) : std::string();
    if (!note.empty()) {
      const tsl::FontHandle red(MakePaintFont(12, "Arial"));
      selected.select(red.get());
      SetTextColor(dc, RGB(255, 0, 0));
      const UINT format = DT_CENTER | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX;
      RECT lines = client;
      lines.bottom -= 1;
      RECT needed = lines;
      tsl::DrawTextUtf8(dc, note.c_str(), &needed, format | DT_CALCRECT);
      lines.top = std::max(client.top, lines.bottom - (needed.bottom - needed.top));
      tsl::DrawTextUtf8(dc, note.c_str(), &lines, format);
      selected.select(font.get());  // before the red font goes
    }
  }
}

void OnDestroy(HWND window, LayoutPreviewState* state) {
  if (state) {
    if (state->table) {
      SaveShownLayout(window, state);
      DestroyLayout(state);
      FreeProject(state);
    }
    g_host->unbind(window, state->hostData, state->table);
    delete state;
  }
  SetWindowLongPtrA(window, 0, 0);
  std::erase(g_previews, window);
}

LRESULT CALLBACK LayoutPreviewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  LayoutPreviewState* state = StateOf(window);
  switch (message) {
    case WM_CREATE:
      OnCreate(window);
      return 0;
    case WM_DESTROY:
      OnDestroy(window, state);
      return 0;
    case WM_PAINT:
      Paint(window, state);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_SIZE:
      if (state && state->layout) MoveWindow(state->layout, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
      return 0;
    case LAYOUTM_FILLENGINES:
      if (state) FillEngines(state, reinterpret_cast<HWND>(wParam));
      return 0;
    case LAYOUTM_SELECTENGINE:
      return state ? SelectEngine(window, state, wParam, reinterpret_cast<const char*>(lParam)) : 0;
    case LAYOUTM_OPENPROJECT:
      return state ? OpenProject(window, state, reinterpret_cast<const char*>(lParam)) : 0;
    case LAYOUTWM_REDRAW:
    case LAYOUTWM_PREVIOUSPANE:
    case LAYOUTWM_NEXTPANE:
    case LAYOUTWM_CLEAR:
    case LAYOUTWM_RESET:
    case WM_COMMAND:
    case WM_INITMENUPOPUP:
      return state && state->shown && state->layout ? ToEngine(window, state, message, wParam, lParam) : 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

}  // namespace

bool RegisterLayoutPreviewClass(HINSTANCE instance, const LayoutPreviewHost* host) {
  g_host = host;
  WNDCLASSEXA layoutClass{};
  layoutClass.cbSize = sizeof(layoutClass);
  layoutClass.style = CS_PARENTDC | CS_HREDRAW | CS_VREDRAW;
  layoutClass.lpfnWndProc = LayoutPreviewProc;
  layoutClass.cbWndExtra = sizeof(LONG_PTR);
  layoutClass.hInstance = instance;
  layoutClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  layoutClass.lpszClassName = kLayoutClass;
  return RegisterWindowClass(layoutClass) != 0;
}

void UnregisterLayoutPreviewClass(HINSTANCE instance) { UnregisterClassA(kLayoutClass, instance); }

bool IsLayoutPreviewModified(HWND preview) {
  LayoutPreviewState* state = StateOf(preview);
  return state && state->modified;
}

void MarkLayoutPreviewModified(HWND preview) {
  if (LayoutPreviewState* state = StateOf(preview)) {
    state->modified = true;
    // Edits made after a failed write was told are told again when they
    // cannot be written either.
    state->toldFailure.clear();
  }
}

HWND ShownEngineLayout(HWND preview) {
  LayoutPreviewState* state = StateOf(preview);
  return state && state->shown ? state->layout : nullptr;
}

CallbackTable* LayoutPreviewTable(HWND preview) {
  LayoutPreviewState* state = StateOf(preview);
  return state ? state->table : nullptr;
}

UINT LayoutPreviewNote(HWND preview) {
  LayoutPreviewState* state = StateOf(preview);
  return state ? state->note : 0;
}

std::string LayoutPreviewNoteText(HWND preview) {
  LayoutPreviewState* state = StateOf(preview);
  return state ? NoteText(state) : std::string();
}

HWND ActiveLayoutPreview() {
  if (g_forwarding && IsWindow(g_forwarding)) return g_forwarding;
  if (HWND preview = PreviewHolding(GetFocus())) return preview;
  if (HWND preview = PreviewHolding(GetCapture())) return preview;
  return g_previews.empty() ? nullptr : g_previews.back();
}
