// DD_LAYOUT: the window-layout preview of the designer. A window layout is
// a small publishing project whose global properties name an output
// engine; the control reaches modbase through the designer's one binding,
// reads and writes layout projects through the base module (its project
// held in the table's project slots while it uses them) and shows the
// engine's own layout window inside itself.
#include <windows.h>
#include <commctrl.h>

#include <new>
#include <vector>

#include "apps/designer/designer.h"
#include "apps/designer/designer_ids.h"
#include "apps/designer/modbase_binding.h"
#include "interfaces/modbase.h"
#include "interfaces/record_types.h"

namespace designer {

namespace {

const char kLayoutClass[] = "DD_LAYOUT";

struct LayoutPreviewState {
  CallbackTable* table = nullptr;  // the designer's binding; null without modbase
  ProjectLists project;            // the open project while another user holds the slots
  char path[MAX_PATH] = "";
  ModuleEntry* engine = nullptr;
  RecordNode* global = nullptr;  // the open project's global properties (type 37)
  bool shown = false;
  bool modified = false;
  UINT message = 0;  // string id drawn in red while no layout is shown
  HWND layout = nullptr;  // the engine's layout window
};

// Every preview alive, the last made last; and the one passing a message
// to its engine now, which the engines' calls to the host are about.
std::vector<HWND> g_layouts;
HWND g_forwarding = nullptr;

LayoutPreviewState* StateOf(HWND window) {
  return reinterpret_cast<LayoutPreviewState*>(GetWindowLongPtrA(window, 0));
}

ModuleEntry* BaseModule(LayoutPreviewState* state) { return state->table->GetModulePntr(MODULE_MODBASE, 1); }

// The table's project slots hold this preview's project from here on.
CallbackTable& Table(LayoutPreviewState* state) {
  UseProjectLists(&state->project);
  return *state->table;
}

LRESULT CallBase(LayoutPreviewState* state, UINT message, const char* path) {
  Table(state);
  ModuleEntry* base = BaseModule(state);
  return base ? base->proc(0, message, 0, reinterpret_cast<LPARAM>(path)) : 0;
}

HWND LayoutHolding(HWND window) {
  for (HWND layout : g_layouts)
    if (window && (window == layout || IsChild(layout, window))) return layout;
  return nullptr;
}

void OnCreate(HWND window) {
  auto* state = new (std::nothrow) LayoutPreviewState;
  SetWindowLongPtrA(window, 0, reinterpret_cast<LONG_PTR>(state));
  if (!state) return;
  g_layouts.push_back(window);
  UINT failure = 0;
  state->table = AcquireModbase(&failure);
  state->message = state->table ? IDS_LAYOUT_NONE_SELECTED : failure;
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

// Writes a modified layout into the open project. A failed write keeps the
// layout, its modified flag and the project open: the edits are not lost
// by switching away.
bool SaveShownLayout(HWND window, LayoutPreviewState* state) {
  if (!state->shown || !state->modified || !state->global || !state->engine) return true;
  auto* global = RecordData<GlobalPropertiesData>(state->global);
  global->engineSettings = reinterpret_cast<RecordNode*>(state->engine->proc(0, EXTM_GETLAYOUT, 0, 0));
  const bool written = CallBase(state, EXTM_WRITEPROJECT, state->path) != 0;
  state->engine->proc(0, EXTM_SETLAYOUT, reinterpret_cast<WPARAM>(global->engineSettings), 0);
  state->table->DeleteAllFromLinkedList(&global->engineSettings);
  if (written) {
    state->modified = false;
    return true;
  }
  AskUser(GetParent(window), IDS_LAYOUT_CANNOT_SAVE, state->path, 0, MB_OK | MB_ICONWARNING);
  return false;
}

int TSL_API IsGlobalProperties(RecordNode* record, LPARAM, LPARAM) { return record->type == REC_GLOBAL_PROPERTIES; }

LRESULT OpenProject(HWND window, LayoutPreviewState* state, const char* path) {
  if (!state->table) return 0;
  if (path && state->shown && lstrcmpiA(path, state->path) == 0) return 1;
  if (!SaveShownLayout(window, state)) return 0;
  state->shown = false;
  state->modified = false;
  state->path[0] = 0;
  if (path) {
    lstrcpynA(state->path, path, sizeof state->path);
    state->message = IDS_LAYOUT_NOT_FOUND;
    state->global = nullptr;
    if (CallBase(state, EXTM_READPROJECT, state->path)) {
      state->global = state->table->FindInLinkedList(state->table->GlobalSettingsList, IsGlobalProperties, 0, 0);
      state->message = IDS_LAYOUT_NO_ENGINE;
    }
    if (state->global) {
      auto* global = RecordData<GlobalPropertiesData>(state->global);
      ModuleEntry* engine = state->table->GetModulePntr(global->module, global->item);
      state->message = IDS_LAYOUT_ENGINE_MISSING;
      if (engine && engine->kind == PROC_KIND_ENGINE) {
        if (engine != state->engine || !global->engineSettings || !state->layout) {
          DestroyLayout(state);
          state->engine = engine;
          state->layout = reinterpret_cast<HWND>(engine->proc(reinterpret_cast<LPARAM>(window), EXTM_CREATELAYOUTWINDOW,
                                                              0, static_cast<LPARAM>(reinterpret_cast<intptr_t>(engine))));
        }
        if (global->engineSettings) {
          engine->proc(0, EXTM_SETLAYOUT, reinterpret_cast<WPARAM>(global->engineSettings), 0);
          state->table->DeleteAllFromLinkedList(&global->engineSettings);
        }
        if (state->layout) {
          RECT client;
          GetClientRect(window, &client);
          SetWindowPos(state->layout, nullptr, 0, 0, client.right, client.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
          ShowWindow(state->layout, SW_SHOW);
          SendMessageA(state->layout, LAYOUTM_REDRAW, 0, 0);
          state->shown = true;
          state->message = 0;
        }
      }
    }
  } else {
    state->message = IDS_LAYOUT_NONE_SELECTED;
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

LRESULT SelectEngine(HWND window, LayoutPreviewState* state, WPARAM engineId, const char* path) {
  if (!state->table || !path) return 0;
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
  for (ModuleEntry* entry = state->table->ModuleList; entry; entry = entry->next) {
    if (entry->kind != PROC_KIND_ENGINE) continue;
    char name[80] = "";
    entry->proc(0, EXTM_GETNAME, sizeof name, reinterpret_cast<LPARAM>(name));
    const LRESULT index = SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    if (index >= 0)
      SendMessageA(combo, CB_SETITEMDATA, static_cast<WPARAM>(index),
                   static_cast<LPARAM>((static_cast<uint32_t>(entry->procId) << 16) | static_cast<uint32_t>(entry->moduleNumber)));
  }
}

HFONT MakePaintFont(int height, const char* face) {
  return CreateFontA(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face);
}

void Paint(HWND window, LayoutPreviewState* state) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  if (!state || !state->shown) {
    RECT client;
    GetClientRect(window, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    SetBkMode(dc, TRANSPARENT);
    char text[256] = "";
    GetWindowTextA(window, text, sizeof text);
    HFONT font = MakePaintFont(14, "MS Sans Serif");
    HGDIOBJ old = SelectObject(dc, font);
    DrawTextA(dc, text, -1, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (state && state->message) {
      char message[256] = "";
      LoadStringA(State().instance, state->message, message, sizeof message);
      HFONT red = MakePaintFont(12, "Arial");
      SelectObject(dc, red);
      SetTextColor(dc, RGB(255, 0, 0));
      RECT line = client;
      line.bottom -= 1;
      DrawTextA(dc, message, -1, &line, DT_CENTER | DT_BOTTOM | DT_SINGLELINE | DT_NOPREFIX);
      SelectObject(dc, font);
      DeleteObject(red);
    }
    SelectObject(dc, old);
    DeleteObject(font);
  }
  EndPaint(window, &paint);
}

void OnDestroy(HWND window, LayoutPreviewState* state) {
  if (state) {
    if (state->table) {
      SaveShownLayout(window, state);
      DestroyLayout(state);
      FreeProject(state);
      ReturnProjectLists(&state->project);
      ReleaseModbase();
    }
    delete state;
  }
  SetWindowLongPtrA(window, 0, 0);
  std::erase(g_layouts, window);
}

LRESULT CALLBACK LayoutWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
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
    case LAYOUTM_REDRAW:
    case 2043:
    case 2044:
    case 2045:
    case 2046:
    case WM_COMMAND:
    case WM_INITMENUPOPUP:
      return state && state->shown && state->layout ? ToEngine(window, state, message, wParam, lParam) : 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

}  // namespace

void RegisterLayoutClass(HINSTANCE instance) {
  WNDCLASSA layoutClass{};
  layoutClass.style = CS_PARENTDC | CS_HREDRAW | CS_VREDRAW;
  layoutClass.lpfnWndProc = LayoutWindowProc;
  layoutClass.cbWndExtra = sizeof(LONG_PTR);
  layoutClass.hInstance = instance;
  layoutClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  layoutClass.lpszClassName = kLayoutClass;
  RegisterClassA(&layoutClass);
}

void UnregisterLayoutClass(HINSTANCE instance) { UnregisterClassA(kLayoutClass, instance); }

bool IsLayoutModified(HWND layout) {
  LayoutPreviewState* state = layout ? StateOf(layout) : nullptr;
  return state && state->modified;
}

HWND ShownEngineLayout(HWND layout) {
  LayoutPreviewState* state = layout ? StateOf(layout) : nullptr;
  return state && state->shown ? state->layout : nullptr;
}

CallbackTable* LayoutCallbackTable(HWND layout) {
  LayoutPreviewState* state = layout ? StateOf(layout) : nullptr;
  return state ? state->table : nullptr;
}

HWND ActiveLayoutWindow() {
  if (g_forwarding && IsWindow(g_forwarding)) return g_forwarding;
  if (HWND layout = LayoutHolding(GetFocus())) return layout;
  if (HWND layout = LayoutHolding(GetCapture())) return layout;
  return g_layouts.empty() ? nullptr : g_layouts.back();
}

void MarkLayoutModified(HWND layout) {
  if (LayoutPreviewState* state = layout ? StateOf(layout) : nullptr) state->modified = true;
}

}  // namespace designer
