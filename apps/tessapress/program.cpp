// Start and end of the program: classes, binding modbase, the fonts and
// image lists, the recent list, the default project, the main window and
// what is written back at exit.
#include <windows.h>
#include <commctrl.h>
#include <objbase.h>
#include <shlobj.h>

#include <cstring>

#include "winlib/record_tree.h"
#include "apps/tessapress/tessapress.h"
#include "apps/tessapress/tessapress_ids.h"
#include "common/dialogs/message_box.h"
#include "common/settings/modbase_binding.h"
#include "common/settings/program_association.h"
#include "common/settings/program_folder.h"
#include "common/settings/registry_text.h"
#include "common/text/text_encoding.h"
#include "common/settings/settings.h"
#include "common/controls/control_class.h"
#include "common/controls/wizard_chart.h"
#include "common/dialogs/dialog_boxes.h"
#include "common/files/utf8_files.h"
#include "common/text/system_error_text.h"
#include "common/win/handles.h"

namespace press {

namespace {

const char kMainClass[] = "TESSALINE_TESSAPRESS";
const char kRecentKey[] = "Software\\Hollenbrake\\Tessaline\\Recent";
const char kOptionsKey[] = "Software\\Hollenbrake\\Tessaline\\Options";

HMODULE g_modbase = nullptr;
using WriteListProc = void(TSL_API*)(RecordNode*, TagWriter*, int);
WriteListProc g_writeRecordList = nullptr;

// Tessapress also writes project parts through modbase's own list writer.
int BindPressModbase(CallbackTable* table, HINSTANCE instance) {
  if (tsl::BindModbase(instance, table, &g_modbase) != tsl::ModbaseBinding::kBound) return 0;
  g_writeRecordList =
      reinterpret_cast<WriteListProc>(reinterpret_cast<void*>(GetProcAddress(g_modbase, "WriteRecordList")));
  return g_writeRecordList ? 1 : 0;
}

}  // namespace

HMODULE Modbase() { return g_modbase; }

namespace {

// False when the main window's class could not be registered.
[[nodiscard]] bool RegisterMainClass(HINSTANCE instance) {
  return RegisterDialogClassCopy(instance, kMainClass, LoadIconA(instance, MAKEINTRESOURCEA(IDI_PRESS)),
                                 MAKEINTRESOURCEA(IDM_PRESS_MAIN)) != 0;
}

void UnregisterClasses(HINSTANCE instance) {
  UnregisterFrameClass(instance);
  UnregisterWizardClass(instance);
  UnregisterClassA(kMainClass, instance);
}

HFONT MakeFont(const char* face, BYTE pitchAndFamily) {
  return CreateFontA(14, 0, 0, 0, FW_THIN, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, pitchAndFamily, face);
}

HIMAGELIST MakeImageList(int width, int height, UINT flags, UINT bitmap, UINT mask, int room) {
  HIMAGELIST list = ImageList_Create(width, height, flags | ILC_MASK, room, 8);
  const tsl::BitmapHandle pictures(static_cast<HBITMAP>(
      LoadImageA(State().instance, MAKEINTRESOURCEA(bitmap), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
  const tsl::BitmapHandle masks(
      static_cast<HBITMAP>(LoadImageA(State().instance, MAKEINTRESOURCEA(mask), IMAGE_BITMAP, 0, 0, LR_MONOCHROME)));
  // The list copies the pictures; the bitmaps stay ours.
  if (list && pictures) ImageList_Add(list, pictures.get(), masks.get());
  return list;
}

void ReadRecentList() {
  State().recent.clear();
  tsl::RegKey key;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kRecentKey, 0, KEY_READ, key.out()) != ERROR_SUCCESS) return;
  for (int n = 1; n <= kRecentEntries; ++n) {
    std::string path;
    if (!tsl::ReadRegistryText(key.get(), std::to_string(n).c_str(), &path)) break;
    if (tsl::FileAttributesOf(path) != INVALID_FILE_ATTRIBUTES) State().recent.push_back(path);
  }
}

// Whether the whole list was stored.
[[nodiscard]] bool WriteRecentList() {
  tsl::RegKey key;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, kRecentKey, 0, nullptr, 0, KEY_WRITE, nullptr, key.out(),
                      nullptr) != ERROR_SUCCESS)
    return false;
  bool stored = true;
  for (int n = 1; n <= kRecentEntries; ++n) {
    char name[4];
    wsprintfA(name, "%d", n);
    if (n <= static_cast<int>(State().recent.size())) {
      const std::string& path = State().recent[n - 1];
      stored = tsl::WriteRegistryText(key.get(), name, path) == ERROR_SUCCESS && stored;
    } else {
      const LONG removed = RegDeleteValueA(key.get(), name);
      stored = (removed == ERROR_SUCCESS || removed == ERROR_FILE_NOT_FOUND) && stored;
    }
  }
  return stored;
}

std::string ReadOptionText(const char* name) {
  char text[256] = "";
  return ReadUserString(kOptionsKey, name, text, sizeof(text)) ? text : std::string();
}

// Tessapress works without the registration (a project is opened from its
// menu), so what could not be written goes to the debug output with the key
// and the reason rather than into a box at every start.
void RegisterDocumentType() {
  const std::string program = tsl::RunningProgramPath();
  if (program.empty()) {
    DebugTraceLine("Tessaline: .tsl projects not registered: ", "the program's own path is not known whole", nullptr);
    return;
  }
  const tsl::AssociationWrite written =
      tsl::RegisterDocumentAssociation(".tsl", "Tessaline.Document", LoadText(IDS_DOCUMENT_TYPE), program);
  if (written.status != ERROR_SUCCESS)
    DebugTraceLine("Tessaline: can't register .tsl projects at ", written.key.c_str(),
                   (": " + tsl::SystemErrorText(static_cast<DWORD>(written.status))).c_str());
}

// Each engine adds its picture and its tooltip.
void AddEngineImagesAndTips() {
  for (ModuleEntry* engine : Engines()) {
    engine->proc(0, EXTM_ADDIMAGES, reinterpret_cast<WPARAM>(State().toolbarImages.get()),
                 reinterpret_cast<LPARAM>(State().disabledImages.get()));
    struct PageInfo {
      HINSTANCE module;
      UINT tip;
      char reserved[64];
    } info{};
    engine->proc(0, EXTM_GETPAGEINFO, 0, reinterpret_cast<LPARAM>(&info));
    State().tooltips.push_back(info.module && info.tip ? LoadModuleText(info.module, info.tip, 128)
                                                       : std::string());
  }
}

}  // namespace

void WriteRecords(RecordNode* first, TagWriter* writer) {
  if (g_writeRecordList) g_writeRecordList(first, writer, 0);
}

HWND StartTessapress(HINSTANCE instance, const char* commandLine) {
  PressState& state = State();
  state.instance = instance;
  // The main window is of the first class, shows the wizard chart and
  // frames the engines' layouts: without one the program cannot start.
  if (!AllClassesRegistered(RegisterMainClass(instance), RegisterFrameClass(instance), RegisterWizardClass(instance))) {
    ReportUnregisteredControlClass(nullptr, instance);
    UnregisterClasses(instance);
    return nullptr;
  }

  if (!BindPressModbase(&state.table, instance)) {
    DisplayMessageBox(nullptr, LoadText(IDS_WRONG_MODBASE).c_str(), nullptr, MB_OK | MB_ICONERROR);
    return nullptr;
  }
  FillHostSlots(state.table);
  SetRecordTreeTable(&state.table);
  state.sansFont.reset(MakeFont("MS Sans Serif", DEFAULT_PITCH | FF_DONTCARE));
  // The log's columns line up only in letters of one width: where Courier
  // New is missing, another fixed-pitch face stands in for it.
  state.courierFont.reset(MakeFont("Courier New", FIXED_PITCH | FF_MODERN));
  CoInitialize(nullptr);
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_BAR_CLASSES | ICC_TREEVIEW_CLASSES |
                                                      ICC_LISTVIEW_CLASSES | ICC_TAB_CLASSES};
  InitCommonControlsEx(&controls);
  state.table.LoadExternalModules();

  ReadRecentList();
  state.user = ReadOptionText("User");
  state.company = ReadOptionText("Company");

  CreateDefaultProject();
  state.helpPage = static_cast<RecordNode*>(state.table.AllocateMemory(sizeof(RecordNode) + 16));
  if (state.helpPage) state.helpPage->type = REC_HELP_PAGE;

  state.recordImages.reset(MakeImageList(16, 16, ILC_COLOR4, IDB_PRESS_RECORDS, IDB_PRESS_RECORDS_MASK, 48));
  state.toolbarImages.reset(MakeImageList(19, 17, ILC_COLOR8, IDB_PRESS_TOOLBAR, IDB_PRESS_TOOLBAR_MASK, 32));
  state.disabledImages.reset(
      MakeImageList(19, 17, ILC_COLOR8, IDB_PRESS_TOOLBAR_DISABLED, IDB_PRESS_TOOLBAR_DISABLED_MASK, 32));
  state.baseToolbarImages = ImageList_GetImageCount(state.toolbarImages.get());
  state.tooltips.clear();
  for (int key = 1; key <= 30; ++key) state.tooltips.push_back(LoadText(IDS_TIP_FIRST + key - 1));
  AddEngineImagesAndTips();

  state.helpFile = tsl::RunningProgramPath();
  const size_t dot = state.helpFile.find_last_of('.');
  if (dot != std::string::npos) state.helpFile.resize(dot);
  state.helpFile += ".chm";

  // A control of the main window whose class is missing is said, not a
  // program that ends without a word.
  return CreateModelessDialog(instance, MAKEINTRESOURCEA(IDD_PRESS_MAIN), nullptr, MainWindowProc,
                              reinterpret_cast<LPARAM>(commandLine));
}

int RunMessageLoop() {
  HACCEL keys = LoadAcceleratorsA(State().instance, MAKEINTRESOURCEA(IDA_PRESS_MAIN));
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    // The keys belong to the main window and its pages; a dialog of its own
    // (a file dialog, the properties) runs its own loop and keeps its keys.
    if (State().main && keys && TranslateAcceleratorW(State().main, keys, &message)) continue;
    if (State().main && IsDialogMessageW(State().main, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}

void EndTessapress() {
  PressState& state = State();
  state.tooltips.clear();
  for (tsl::ImageListHandle* list : {&state.recordImages, &state.toolbarImages, &state.disabledImages}) list->reset();
  if (state.helpPage) state.table.FreeMemory(state.helpPage);
  state.helpPage = nullptr;
  state.table.DeleteAllFromLinkedList(&state.table.TocLayoutList);
  state.table.DeleteAllFromLinkedList(&state.table.GlobalSettingsList);
  state.table.UnregisterAllRecordHandlers();
  if (!state.untitled && !state.recent.empty()) SHAddToRecentDocs(SHARD_PATHW, tsl::WidePath(state.recent.front().c_str()).c_str());
  // At the program's end only the File menu's list for the next start is
  // at stake: a list not stored is the older one then, and no project is.
  (void)WriteRecentList();
  RegisterDocumentType();
  state.table.UnloadExternalModules();
  state.sansFont.reset();
  state.courierFont.reset();
  CoUninitialize();
  UnregisterClasses(state.instance);
  state.main = nullptr;
}

}  // namespace press
