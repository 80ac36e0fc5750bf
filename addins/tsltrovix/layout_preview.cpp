#include "addins/tsltrovix/layout_preview.h"

#include <new>

#include "addins/tsltrovix/trovix_resource.h"
#include "addins/tsltrovix/trovix_session.h"
#include "addins/tsltrovix/trovix_state.h"
#include "interfaces/modbase.h"
#include "interfaces/record_types.h"

namespace trovix {

namespace {

const char kLayoutClass[] = "DD_LAYOUT";

struct TrovixPreviewState {
  char path[MAX_PATH] = "";
  ModuleEntry* engine = nullptr;
  RecordNode* global = nullptr;
  bool shown = false;
  bool modified = false;
  UINT note = IDS_TROVIX_NOTE_NO_FILE;
  HWND layout = nullptr;  // the engine's layout window
};

TrovixPreviewState* StateOf(HWND window) {
  return reinterpret_cast<TrovixPreviewState*>(GetWindowLongPtrA(window, 0));
}

CallbackTable& Table() { return State().table; }

LRESULT CallBase(UINT message, const char* path) {
  ModuleEntry* base = BaseModule();
  return base ? base->proc(0, message, 0, reinterpret_cast<LPARAM>(path)) : 0;
}

void DestroyLayout(TrovixPreviewState* state) {
  if (state->layout && IsWindow(state->layout)) DestroyWindow(state->layout);
  state->layout = nullptr;
}

void FreeProject(TrovixPreviewState* state) {
  if (Table().DeleteAllFromLinkedList) {
    Table().DeleteAllFromLinkedList(&Table().TocLayoutList);
    Table().DeleteAllFromLinkedList(&Table().GlobalSettingsList);
  }
  state->global = nullptr;
}

// Writes a modified layout into its project; a failure warns and keeps
// the engine's layout.
void SaveShownLayout(HWND window, TrovixPreviewState* state) {
  if (!state->shown || !state->modified || !state->global || !state->engine) return;
  auto* global = RecordData<GlobalPropertiesData>(state->global);
  global->engineSettings = reinterpret_cast<RecordNode*>(state->engine->proc(0, EXTM_GETLAYOUT, 0, 0));
  const bool written = CallBase(EXTM_WRITEPROJECT, state->path) != 0;
  state->engine->proc(0, EXTM_SETLAYOUT, reinterpret_cast<WPARAM>(global->engineSettings), 0);
  Table().DeleteAllFromLinkedList(&global->engineSettings);
  if (written) state->modified = false;
  else TrovixBox(GetParent(window), IDS_TROVIX_LAYOUT_NOT_SAVED, MB_OK | MB_ICONWARNING, state->path);
}

LRESULT OpenProject(HWND window, TrovixPreviewState* state, const char* path) {
  if (!Table().GetModulePntr) return 0;
  if (path && state->shown && lstrcmpiA(path, state->path) == 0) return 1;
  SaveShownLayout(window, state);
  state->shown = false;
  state->modified = false;
  state->path[0] = 0;
  FreeProject(state);
  state->note = IDS_TROVIX_NOTE_NO_FILE;
  if (path) {
    lstrcpynA(state->path, path, sizeof(state->path));
    state->note = IDS_TROVIX_NOTE_INVALID;
    if (CallBase(EXTM_READPROJECT, state->path)) {
      state->global = FirstOfType(Table().GlobalSettingsList, REC_GLOBAL_PROPERTIES);
      state->note = IDS_TROVIX_NOTE_NO_ENGINE;
    }
    if (state->global) {
      auto* global = RecordData<GlobalPropertiesData>(state->global);
      ModuleEntry* engine = Table().GetModulePntr(global->module, global->item);
      state->note = IDS_TROVIX_NOTE_ENGINE_MISSING;
      if (engine && engine->kind == PROC_KIND_ENGINE) {
        if (engine != state->engine || !state->layout) {
          DestroyLayout(state);
          state->engine = engine;
          state->layout = reinterpret_cast<HWND>(engine->proc(reinterpret_cast<LPARAM>(window), EXTM_CREATELAYOUTWINDOW,
                                                              0, static_cast<LPARAM>(reinterpret_cast<intptr_t>(engine))));
        }
        if (global->engineSettings) {
          engine->proc(0, EXTM_SETLAYOUT, reinterpret_cast<WPARAM>(global->engineSettings), 0);
          Table().DeleteAllFromLinkedList(&global->engineSettings);
        }
        if (state->layout) {
          RECT client;
          GetClientRect(window, &client);
          SetWindowPos(state->layout, nullptr, 0, 0, client.right, client.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
          ShowWindow(state->layout, SW_SHOW);
          SendMessageA(state->layout, LAYOUTM_REDRAW, 0, 0);
          state->shown = true;
          state->note = 0;
        }
      }
    }
  }
  if (!state->shown) {
    DestroyLayout(state);
    state->engine = nullptr;
    FreeProject(state);
  }
  InvalidateRect(window, nullptr, TRUE);
  return state->shown ? 1 : 0;
}

LRESULT SelectEngine(HWND window, TrovixPreviewState* state, WPARAM engineId, const char* path) {
  if (!Table().GetRecordHandlerPntr || !path) return 0;
  OpenProject(window, state, nullptr);
  RecordNode* global = CreateProjectRecord(Table(), REC_GLOBAL_PROPERTIES, 1, nullptr);
  if (global) {
    RecordData<GlobalPropertiesData>(global)->module = static_cast<int32_t>(LOWORD(engineId));
    RecordData<GlobalPropertiesData>(global)->item = static_cast<int32_t>(HIWORD(engineId));
  }
  CreateProjectRecord(Table(), REC_TABLE_OF_CONTENTS, 0, nullptr);
  const LRESULT written = global ? CallBase(EXTM_WRITEPROJECT, path) : 0;
  FreeProject(state);
  return written;
}

void FillEngines(HWND combo) {
  if (!combo || !Table().GetModulePntr) return;
  for (ModuleEntry* entry = Table().ModuleList; entry; entry = entry->next) {
    if (entry->kind != PROC_KIND_ENGINE) continue;
    char name[260] = "";
    entry->proc(0, EXTM_GETNAME, sizeof(name), reinterpret_cast<LPARAM>(name));
    const LRESULT index = SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    if (index >= 0) {
      SendMessageA(combo, CB_SETITEMDATA, static_cast<WPARAM>(index),
                   static_cast<LPARAM>((static_cast<uint32_t>(entry->procId) << 16) |
                                       static_cast<uint32_t>(entry->moduleNumber)));
    }
  }
}

HFONT MakePaintFont(int height, const char* face) {
  return CreateFontA(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face);
}

void Paint(HWND window, TrovixPreviewState* state) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  if (!state || !state->shown) {
    RECT client;
    GetClientRect(window, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    SetBkMode(dc, TRANSPARENT);
    char text[256] = "";
    GetWindowTextA(window, text, sizeof(text));
    HFONT font = MakePaintFont(14, "MS Sans Serif");
    HGDIOBJ old = SelectObject(dc, font);
    DrawTextA(dc, text, -1, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (state && state->note) {
      char note[256] = "";
      LoadStringA(reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(window, GWLP_HINSTANCE)), state->note, note,
                  sizeof(note));
      HFONT red = MakePaintFont(12, "Arial");
      SelectObject(dc, red);
      SetTextColor(dc, RGB(255, 0, 0));
      RECT line = client;
      line.bottom -= 1;
      DrawTextA(dc, note, -1, &line, DT_CENTER | DT_BOTTOM | DT_SINGLELINE | DT_NOPREFIX);
      SelectObject(dc, font);
      DeleteObject(red);
    }
    SelectObject(dc, old);
    DeleteObject(font);
  }
  EndPaint(window, &paint);
}

void OnDestroy(HWND window, TrovixPreviewState* state) {
  if (state) {
    SaveShownLayout(window, state);
    DestroyLayout(state);
    FreeProject(state);
    delete state;
  }
  SetWindowLongPtrA(window, 0, 0);
  if (State().preview == window) State().preview = nullptr;
}

LRESULT CALLBACK TrovixLayoutPreviewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  TrovixPreviewState* state = StateOf(window);
  switch (message) {
    case WM_CREATE:
      SetWindowLongPtrA(window, 0, reinterpret_cast<LONG_PTR>(new (std::nothrow) TrovixPreviewState));
      State().preview = window;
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
      FillEngines(reinterpret_cast<HWND>(wParam));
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
  layoutClass.lpfnWndProc = TrovixLayoutPreviewProc;
  layoutClass.cbWndExtra = sizeof(LONG_PTR);
  layoutClass.hInstance = instance;
  layoutClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  layoutClass.lpszClassName = kLayoutClass;
  RegisterClassA(&layoutClass);
}

void UnregisterLayoutClass(HINSTANCE instance) { UnregisterClassA(kLayoutClass, instance); }

void MarkPreviewModified(HWND preview) {
  TrovixPreviewState* state = preview && IsWindow(preview) ? StateOf(preview) : nullptr;
  if (state) state->modified = true;
}

UINT PreviewNote(HWND preview) {
  TrovixPreviewState* state = preview && IsWindow(preview) ? StateOf(preview) : nullptr;
  return state ? state->note : 0;
}

}  // namespace trovix
