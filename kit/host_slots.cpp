// The host services the kit puts into its callback table after binding
// modbase. The link selector edits the project's zeplinks (resolving a
// link at build time stays modbase's); records are edited in the kit's own
// property sheet.
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "common/settings/module_version.h"
#include "kit/pages/frame_control.h"
#include "kit/kit_internal.h"
#include "kit/kit_resource.h"
#include "kit/pages/link_selector.h"
#include "kit/panel/panel.h"
#include "kit/pages/property_sheet.h"
#include "kit/word/word_bridge.h"
#include "kit/panel/panel_windows.h"
#include "kit/pages/engine_pages.h"
#include "interfaces/layout_messages.h"
#include "common/settings/shell_folders.h"
#include "common/win/handles.h"

namespace kit {

namespace {

LRESULT TSL_API UpdateFrameWindow(HWND page) {
  if (page) {
    NMHDR header{};
    header.code = static_cast<UINT>(PSN_APPLY);
    SendMessageA(page, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header));
  }
  // The engine's designer on an open window-layout page shows the change.
  HWND layoutPage = Kit().enginePages.layoutPage;
  HWND frame = layoutPage && IsWindow(layoutPage) ? GetDlgItem(layoutPage, IDC_LAYOUT_FRAME) : nullptr;
  return frame ? SendMessageA(frame, LAYOUTWM_REDRAW, 0, 0) : 0;
}

void TSL_API UpdateTocWindow() {
  if (HWND panel = Kit().panelWindows.panel) PostMessageA(panel, RECM_CHANGED, 0, 0);
}

void TSL_API SetDirtyFlag() { Kit().modified = 1; }
void TSL_API SetHelpId(int) {}
void TSL_API ShowProgress(LPCSTR file, int total, int position, HINSTANCE module, UINT id) {
  ShowStatusProgress(Kit(), file, total, position, module, id);
}
int TSL_API IsTocEditorHost() { return 0; }

int TSL_API GetVersionText(char* text) {
  if (!text) return 0;
  ReadGeneratorText(g_instance, text, 128);
  return lstrlenA(text);
}

}  // namespace

void TSL_API GetDefaultOutputDirectory(char* path) {
  if (!path) return;
  const KitContext& context = Kit();
  if (context.untitled || !context.projectPath[0]) {
    snprintf(path, MAX_PATH, "%s\\untitled", tsl::DocumentsFolderOrDriveC().c_str());
    return;
  }
  lstrcpynA(path, context.projectPath, MAX_PATH);
  char* name = strrchr(path, '\\');
  char* dot = strrchr(path, '.');
  if (dot && (!name || dot > name)) *dot = 0;
}

void FillKitHostSlots() {
  g_table.ShowGenericProperties = ShowGenericProperties;
  g_table.SwitchProperties = SwitchProperties;
  g_table.GetDefaultOutputDirectory = GetDefaultOutputDirectory;
  g_table.UpdateFrameWindow = UpdateFrameWindow;
  g_table.UpdateTocWindow = UpdateTocWindow;
  g_table.SetDirtyFlag = SetDirtyFlag;
  g_table.SetHelpId = SetHelpId;
  g_table.ShowProgress = ShowProgress;
  g_table.IsTocEditorHost = IsTocEditorHost;
  g_table.ReportMessage = ReportMessage;
  g_table.GetVersionText = GetVersionText;
  FillKitLinkSelectorSlots();
}

}  // namespace kit
