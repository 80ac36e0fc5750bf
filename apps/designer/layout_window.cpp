// DD_LAYOUT: the window-layout preview of the designer. A window layout is
// a small publishing project whose global properties name an output
// engine; the control loads modbase, binds a callback table of its own,
// reads and writes layout projects through the base module and shows the
// engine's own layout window inside itself.
#include <windows.h>
#include <commctrl.h>

#include <new>

#include "apps/designer/designer.h"
#include "apps/designer/designer_ids.h"
#include "common/dialogs/message_box.h"
#include "common/settings/module_version.h"
#include "common/settings/settings.h"
#include "interfaces/modbase.h"
#include "interfaces/record_types.h"

namespace designer {

namespace {

const char kLayoutClass[] = "DD_LAYOUT";

struct LayoutPreviewState {
  CallbackTable table{};
  char path[MAX_PATH] = "";
  ModuleEntry* engine = nullptr;
  RecordNode* global = nullptr;  // the open project's global properties (type 37)
  HMODULE modbase = nullptr;
  bool shown = false;
  bool modified = false;
  UINT message = 0;  // string id drawn in red while no layout is shown
  HWND layout = nullptr;  // the engine's layout window
};

HWND g_lastLayout = nullptr;  // the host services reach the state through the last control made

LayoutPreviewState* StateOf(HWND window) {
  return reinterpret_cast<LayoutPreviewState*>(GetWindowLongPtrA(window, 0));
}

LayoutPreviewState* LastState() { return g_lastLayout && IsWindow(g_lastLayout) ? StateOf(g_lastLayout) : nullptr; }

ModuleEntry* BaseModule(LayoutPreviewState* state) { return state->table.GetModulePntr(MODULE_MODBASE, 1); }

LRESULT CallBase(LayoutPreviewState* state, UINT message, const char* path) {
  ModuleEntry* base = BaseModule(state);
  return base ? base->proc(0, message, 0, reinterpret_cast<LPARAM>(path)) : 0;
}

void ErrorBox(const char* text) { DisplayMessageBox(nullptr, text, nullptr, MB_OK | MB_ICONERROR); }

// The host services modbase and the engines call through the control's table.
// A title given as a string id is not shown.
INT_PTR TSL_API ShowGenericProperties(RecordNode* record, LPCSTR title) {
  LayoutPreviewState* state = LastState();
  if (!state || IS_INTRESOURCE(title)) return 1;
  ShowDesignerProperties(&state->table, record, title);
  return 1;
}
void TSL_API SwitchProperties(HWND, RecordNode*, ModuleEntry*) {}
void TSL_API GetDefaultOutputDirectory(char* path) {
  if (path) path[0] = 0;
  ErrorBox("GetDefaultOutputDirectory called in builder");
}
LRESULT TSL_API UpdateFrameWindow(HWND page) {
  NMHDR apply{page, 0, static_cast<UINT>(PSN_APPLY)};
  if (page) SendMessageA(page, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&apply));
  return g_lastLayout ? SendMessageA(g_lastLayout, LAYOUTM_REDRAW, 0, 0) : 0;
}
void TSL_API UpdateTocWindow() {}
void TSL_API SetDirtyFlag() {
  if (LayoutPreviewState* state = LastState()) state->modified = true;
}
void TSL_API SetHelpId(int) {}
void TSL_API ShowProgress(LPCSTR, int, int, HINSTANCE, UINT) {}
int TSL_API IsTocEditorHost() { return 0; }
int __cdecl ReportMessage(int, HINSTANCE, LPCSTR, ...) { return 0; }
int TSL_API GetVersionText(char* text) {
  ReadGeneratorText(State().instance, text, 128);
  return lstrlenA(text);
}

void FillHostSlots(CallbackTable& table) {
  table.ShowGenericProperties = ShowGenericProperties;
  table.SwitchProperties = SwitchProperties;
  table.GetDefaultOutputDirectory = GetDefaultOutputDirectory;
  table.UpdateFrameWindow = UpdateFrameWindow;
  table.UpdateTocWindow = UpdateTocWindow;
  table.SetDirtyFlag = SetDirtyFlag;
  table.SetHelpId = SetHelpId;
  table.ShowProgress = ShowProgress;
  table.IsTocEditorHost = IsTocEditorHost;
  table.ReportMessage = ReportMessage;
  table.GetVersionText = GetVersionText;
}

// modbase from the ProgramDir folder, else from the designer's own.
HMODULE LoadModbase() {
  char path[MAX_PATH + 16] = "";
  if (ReadOptionPath(path, MAX_PATH, "ProgramDir")) {
    lstrcatA(path, "\\");
  } else {
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    if (char* slash = strrchr(path, '\\')) slash[1] = 0;
  }
  lstrcatA(path, "modbase.dll");
  return LoadLibraryA(path);
}

void OnCreate(HWND window) {
  auto* state = new (std::nothrow) LayoutPreviewState;
  SetWindowLongPtrA(window, 0, reinterpret_cast<LONG_PTR>(state));
  if (!state) return;
  g_lastLayout = window;
  state->modbase = LoadModbase();
  if (!state->modbase) return;
  using BindProc = int(TSL_API*)(CallbackTable*, HINSTANCE);
  auto bind = reinterpret_cast<BindProc>(reinterpret_cast<void*>(GetProcAddress(state->modbase, "ExtCallBacks")));
  if (bind && bind(&state->table, State().instance)) {
    FillHostSlots(state->table);
    state->table.TocLayoutList = nullptr;
    state->table.GlobalSettingsList = nullptr;
    state->table.LoadExternalModules();
    state->message = IDS_LAYOUT_NONE_SELECTED;
    return;
  }
  FreeLibrary(state->modbase);
  state->modbase = nullptr;
  state->table = CallbackTable{};
  state->message = bind ? IDS_WRONG_MODBASE : IDS_NO_MODBASE;
}

void DestroyLayout(LayoutPreviewState* state) {
  if (state->layout && IsWindow(state->layout)) DestroyWindow(state->layout);
  state->layout = nullptr;
}

void FreeProject(LayoutPreviewState* state) {
  state->table.DeleteAllFromLinkedList(&state->table.TocLayoutList);
  state->table.DeleteAllFromLinkedList(&state->table.GlobalSettingsList);
  state->global = nullptr;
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
  state->table.DeleteAllFromLinkedList(&global->engineSettings);
  if (written) {
    state->modified = false;
    return true;
  }
  AskUser(GetParent(window), IDS_LAYOUT_CANNOT_SAVE, state->path, 0, MB_OK | MB_ICONWARNING);
  return false;
}

int TSL_API IsGlobalProperties(RecordNode* record, LPARAM, LPARAM) { return record->type == REC_GLOBAL_PROPERTIES; }

LRESULT OpenProject(HWND window, LayoutPreviewState* state, const char* path) {
  if (!state->modbase) return 0;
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
      state->global = state->table.FindInLinkedList(state->table.GlobalSettingsList, IsGlobalProperties, 0, 0);
      state->message = IDS_LAYOUT_NO_ENGINE;
    }
    if (state->global) {
      auto* global = RecordData<GlobalPropertiesData>(state->global);
      ModuleEntry* engine = state->table.GetModulePntr(global->module, global->item);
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
          state->table.DeleteAllFromLinkedList(&global->engineSettings);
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
  if (!state->modbase || !path) return 0;
  if (!OpenProject(window, state, nullptr) && state->shown) return 0;
  RecordHandler* globalHandler = state->table.GetRecordHandlerPntr(REC_GLOBAL_PROPERTIES);
  RecordHandler* contentsHandler = state->table.GetRecordHandlerPntr(REC_TABLE_OF_CONTENTS);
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
  if (!state->modbase || !combo) return;
  for (ModuleEntry* entry = state->table.ModuleList; entry; entry = entry->next) {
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
    if (state->modbase) {
      SaveShownLayout(window, state);
      DestroyLayout(state);
      FreeProject(state);
      state->table.UnregisterAllRecordHandlers();
      state->table.UnloadExternalModules();
      FreeLibrary(state->modbase);
    }
    delete state;
  }
  SetWindowLongPtrA(window, 0, 0);
  if (g_lastLayout == window) g_lastLayout = nullptr;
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
      return state && state->shown && state->layout ? SendMessageA(state->layout, message, wParam, lParam) : 0;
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
  return state && state->modbase ? &state->table : nullptr;
}

}  // namespace designer
