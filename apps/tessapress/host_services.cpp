// The eleven host slots Tessapress fills into the callback table after
// binding: what modbase and the plug-ins ask of the program. The designer
// fills the same slots (apps/designer/host_services.cpp) with other
// answers: Tessapress holds a project, so it names an output folder beside
// it, refreshes its contents tree, marks the project changed, shows
// progress and keeps the build's log; the designer edits catalog layouts
// and answers only for its layout preview and properties.
#include <windows.h>
#include <cstdio>

#include "winlib/record_tree.h"
#include "apps/tessapress/tessapress.h"
#include "apps/tessapress/tessapress_ids.h"
#include "common/settings/shell_folders.h"
#include "common/win/handles.h"
#include "host/build_driver/build_resource.h"
#include "host/modbase_internal.h"
#include "interfaces/layout_messages.h"

namespace press {

namespace {

void TSL_API SwitchProperties(HWND, RecordNode*, ModuleEntry*) {}

// The folder a build writes to when the project names none, which the
// global properties' folder box shows: the engines write into modbase's
// folder name for it (its string, "Output files") beside the project, and for a project never saved into the
// documents folder's "untitled". (A folder named after the project, as
// "myhelp\myhelp\Output files", would show a folder the build never
// writes, and storing it would move the output there.)
void TSL_API GetDefaultOutputDirectory(char* path) {
  std::string folder;
  if (!State().untitled && !ProjectPath().empty()) {
    folder = ProjectPath();
    const size_t slash = folder.find_last_of('\\');
    folder.resize(slash == std::string::npos ? 0 : slash + 1);
    folder += LoadModuleText(Modbase(), IDS_BUILD_OUTPUT_FILES, 64);
  } else {
    folder = tsl::DocumentsFolderOrDriveC() + "\\untitled";
  }
  lstrcpynA(path, folder.c_str(), MAX_PATH);
}

LRESULT TSL_API UpdateFrameWindow(HWND page) {
  NMHDR apply{page, 0, static_cast<UINT>(PSN_APPLY)};
  if (page) SendMessageA(page, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&apply));
  HWND frame = GetDlgItem(State().pages[1], IDC_PRESS_FRAME);
  return frame ? SendMessageA(frame, LAYOUTWM_REDRAW, 0, 0) : 0;
}

void TSL_API UpdateTocWindow() { PostMessageA(State().pages[0], RECM_CHANGED, 0, 0); }
void TSL_API SetDirtyFlag() { SetModified(); }
void TSL_API SetHelpId(int) {}
int TSL_API IsTocEditorHost() { return 1; }

int TSL_API GetVersionText(char* text) {
  ReadGeneratorText(State().instance, text, 128);
  return lstrlenA(text);
}

}  // namespace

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
  table.ReportMessage = AppendBuildLog;
  table.GetVersionText = GetVersionText;
}

}  // namespace press
