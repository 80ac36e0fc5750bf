// Start and end of the designer: its mode from its own file name, the
// window classes, fonts, brushes and image lists, the main window and the
// message loop.
#include <windows.h>
#include <commctrl.h>
#include <objbase.h>

#include <cstring>

#include "apps/designer/designer.h"
#include "apps/designer/designer_ids.h"
#include "common/controls/bitmap_view.h"
#include "common/controls/control_class.h"
#include "common/controls/window_classes.h"
#include "common/dialogs/dialog_boxes.h"
#include "common/records/record_move.h"
#include "common/controls/wizard_chart.h"
#include "common/settings/settings.h"
#include "common/win/handles.h"
#include "winlib/catalogue/catalogue_file.h"
#include "winlib/record_tree.h"

namespace designer {

// Builds and takes down the single DesignerState that State() and MainWindow() hand to the rest of
// the designer. StartDesigner fixes the mode, registers the window classes, installs the record
// tree's list services and loads the shared drawing resources before it creates the main window,
// since pages read all of these from the state. RunMessageLoop then feeds that window until
// WM_QUIT. EndDesigner undoes the start in an order that matters: windows first, then the
// resources they use, then their classes.
INT_PTR CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

namespace {

const char kDialogClass[] = "DD_DIALOG";

DesignerState g_state;

// The catalogue's records are the designer's own, so its record trees move
// them with its own list services, not modbase's.
RecordHandler* TSL_API NoRecordHandler(int) { return nullptr; }
void TSL_API KeepDirtyFlag() {}

// The table is static because SetRecordTreeTable is given its address, which has to stay valid
// after this function returns. Slots not assigned here are null from the value initialisation, so
// a service the trees come to need must be added to this list.
void UseOwnTreeServices() {
  static CallbackTable table{};
  table.AppendToLinkedList = AppendToLinkedList;
  table.UnlinkFromLinkedList = UnlinkFromLinkedList;
  table.DeleteFromLinkedList = DeleteFromLinkedList;
  table.DeleteAllFromLinkedList = DeleteAllFromLinkedList;
  table.MoveInLinkedList = MoveRecordsInList;
  table.GetRecordHandlerPntr = NoRecordHandler;
  table.SetDirtyFlag = KeepDirtyFlag;
  SetRecordTreeTable(&table);
}

// The caller owns the returned list, which is null if it could not be created. ImageList_Add works
// out the number of pictures from the bitmap's width: a strip 64 pixels wide with size 16 gives
// four. The room is only the initial capacity, and the list grows by 4 when it is full.
HIMAGELIST MakeImageList(HINSTANCE instance, int size, UINT bitmap, UINT mask, int room) {
  HIMAGELIST list = ImageList_Create(size, size, ILC_COLOR4 | ILC_MASK, room, 4);
  const tsl::BitmapHandle pictures(
      static_cast<HBITMAP>(LoadImageA(instance, MAKEINTRESOURCEA(bitmap), IMAGE_BITMAP, 0, 0, 0)));
  const tsl::BitmapHandle masks(
      static_cast<HBITMAP>(LoadImageA(instance, MAKEINTRESOURCEA(mask), IMAGE_BITMAP, 0, 0, LR_MONOCHROME)));
  // The list copies the pictures; the bitmaps stay ours.
  if (list && pictures) ImageList_Add(list, pictures.get(), masks.get());
  return list;
}

// A positive height asks for the height of the character cell, so 19 includes the internal leading
// and the letters themselves are smaller.
HFONT MakeFont(int height, const char* face) {
  return CreateFontA(height, 0, 0, 0, 100, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face);
}

}  // namespace

DesignerState& State() { return g_state; }
HWND MainWindow() { return g_state.main; }

// Compares only the bare file name, without regard to case. For C:\apps\Developer.exe the name
// starts after the last backslash and the last dot gives length 9, so the result is false and the
// mode is Developer. Developer2.exe has length 10 and gives Editor, as does every other name.
bool IsEditingModeName(const char* programPath) {
  const char* name = programPath;
  for (const char* p = programPath; *p; ++p)
    if (*p == '\\' || *p == '/' || *p == ':') name = p + 1;
  const char* dot = strrchr(name, '.');
  const size_t length = dot ? static_cast<size_t>(dot - name) : strlen(name);
  return !(length == 9 && _strnicmp(name, "developer", 9) == 0);
}

HWND StartDesigner(HINSTANCE instance, const char* programPath, int show) {
  DesignerState& state = g_state;
  state = DesignerState{};
  state.instance = instance;
  state.editing = IsEditingModeName(programPath);
  state.started = state.editing;

  // Every window of the designer is made of these: without one it cannot start.
  if (!AllClassesRegistered(
          RegisterDialogClassCopy(instance, kDialogClass, LoadIconA(instance, MAKEINTRESOURCEA(IDI_DESIGNER)), nullptr),
          RegisterCommonWindowClasses(instance), RegisterWizardClass(instance), RegisterBitmapClass(instance),
          RegisterLayoutClass(instance))) {
    ReportUnregisteredControlClass(nullptr, instance);
    return nullptr;
  }
  UseOwnTreeServices();

  // These are loaded before the main window exists because pages take the brushes, fonts and image
  // lists from the state as they start.
  state.keys.reset(LoadAcceleratorsA(instance, MAKEINTRESOURCEA(IDA_DESIGNER)));
  state.faceBrush.reset(CreateSolidBrush(GetSysColor(COLOR_BTNFACE)));
  state.windowBrush.reset(CreateSolidBrush(GetSysColor(COLOR_WINDOW)));
  state.bigFont.reset(MakeFont(19, "Arial"));
  state.smallFont.reset(MakeFont(14, "MS Sans Serif"));
  state.records.reset(MakeImageList(instance, 16, IDB_DESIGNER_RECORDS, IDB_DESIGNER_RECORDS_MASK, 55));
  state.checks.reset(MakeImageList(instance, 15, IDB_DESIGNER_CHECKS, IDB_DESIGNER_CHECKS_MASK, 4));
  // Names for display: one not set stays empty, a long one is cut to its field.
  (void)ReadUserString(TSL_OPTIONS_KEY, "User", state.user, sizeof state.user);
  (void)ReadUserString(TSL_OPTIONS_KEY, "Company", state.company, sizeof state.company);
  CoInitialize(nullptr);
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES | ICC_TREEVIEW_CLASSES | ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&controls);

  if (state.editing && !HasEditableCatalogs()) {
    AskUser(nullptr, IDS_NO_EDITABLE_CATALOGS, nullptr, IDS_NAME_EDITOR, MB_OK | MB_ICONSTOP);
    // From CoInitialize on, a failed start cleans up through EndDesigner itself, so the caller
    // must not call it again: CoUninitialize would then run once too often.
    EndDesigner();
    return nullptr;
  }
  // Messages handled during creation, WM_INITDIALOG among them, still find MainWindow() null,
  // because the handle is stored only when this call returns.
  state.main = CreateModelessDialog(instance, MAKEINTRESOURCEA(IDD_DESIGNER_MAIN), nullptr, MainWindowProc, 0);
  if (!state.main) {
    EndDesigner();
    return nullptr;
  }
  ShowWindow(state.main, show);
  UpdateWindow(state.main);
  return state.main;
}

int RunMessageLoop() {
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    HWND main = g_state.main;
    if (message.message == WM_KEYDOWN) g_state.lastKey = static_cast<UINT>(message.wParam);
    // Accelerators come before dialog navigation, since IsDialogMessageW would otherwise use up
    // keys such as Enter, Tab and the arrows. The key was noted above, so lastKey is right even
    // for a message that is consumed here.
    if (main && g_state.keys && TranslateAcceleratorW(main, g_state.keys.get(), &message)) continue;
    if (main && IsDialogMessageW(main, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}

void EndDesigner() {
  DesignerState& state = g_state;
  // The window goes first because its pages still use the image lists, fonts and brushes, and
  // because Windows refuses to unregister a class that still has a window.
  if (state.main && IsWindow(state.main)) DestroyWindow(state.main);
  state.main = nullptr;
  state.records.reset();
  state.checks.reset();
  state.keys.reset();
  state.bigFont.reset();
  state.smallFont.reset();
  state.faceBrush.reset();
  state.windowBrush.reset();
  CoUninitialize();
  UnregisterLayoutClass(state.instance);
  UnregisterBitmapClass(state.instance);
  UnregisterWizardClass(state.instance);
  UnregisterCommonWindowClasses(state.instance);
  UnregisterClassA(kDialogClass, state.instance);
}

}  // namespace designer
