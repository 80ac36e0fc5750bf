// The panel the kit docks beside Word's document while the authoring
// panel's pages are not part of the kit: dialog 1328 with its tab control
// and the open project's name. It opens the project the settings name for
// the start, and saves the open project when a command asks the panel to.
#include <windows.h>
#include <commctrl.h>

#include <cstring>

#include "kit/kit_internal.h"
#include "kit/kit_resource.h"
#include "kit/zep_command.h"

namespace kit {

namespace {

// The first entry of the personality's recent projects: the project to
// open at start.
const char* FirstRecentProject() {
  const char* list = rZP.personality == PERSONALITY_AUTHOR ? rZP.recentAuthor : rZP.recent;
  return list && *list ? list : nullptr;
}

// Reads the project; the open one stays when the file cannot be read.
void OpenProjectAtStart(HWND panel) {
  if (!rZP.openAtStart) return;
  rZP.openAtStart = 0;
  const char* path = FirstRecentProject();
  if (!path) return;
  RecordNode* read = nullptr;
  if (ReadZepProjectFile(panel, path, &read, 0) != 1 || !read) {
    FreeProject(&read);
    return;
  }
  FreeProject(&rZP.pPrj);
  rZP.pPrj = read;
  lstrcpynA(rZP.projectPath, path, sizeof(rZP.projectPath));
  SetCurrentZepPath(path);
  rZP.untitled = 0;
  rZP.modified = 0;
}

void ShowProjectName(HWND panel) {
  const char* name = strrchr(rZP.projectPath, '\\');
  char untitled[64];
  if (rZP.untitled || !rZP.projectPath[0]) {
    LoadKitString(IDS_UNTITLED, untitled, sizeof(untitled));
    name = untitled;
  } else {
    name = name ? name + 1 : rZP.projectPath;
  }
  SetDlgItemTextA(panel, IDC_PANEL_PROJECT, name);
}

void FillTabs(HWND panel) {
  char labels[128];
  LoadKitString(IDS_PANEL_TABS, labels, sizeof(labels));
  HWND tabs = GetDlgItem(panel, IDC_PANEL_TABS);
  int index = 0;
  for (char* label = labels; label && *label; ++index) {
    char* next = strchr(label, '|');
    if (next) *next++ = 0;
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = label;
    SendMessageA(tabs, TCM_INSERTITEMA, index, reinterpret_cast<LPARAM>(&item));
    label = next;
  }
}

void Layout(HWND panel) {
  RECT client;
  GetClientRect(panel, &client);
  MoveWindow(GetDlgItem(panel, IDC_PANEL_TABS), 0, 0, client.right, client.bottom, TRUE);
  RECT inside = client;
  SendDlgItemMessageA(panel, IDC_PANEL_TABS, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&inside));
  MoveWindow(GetDlgItem(panel, IDC_PANEL_PROJECT), inside.left + 6, inside.top + 6,
             inside.right - inside.left - 12, 20, TRUE);
}

INT_PTR CALLBACK PanelShellProc(HWND panel, UINT message, WPARAM, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      SetWindowTextA(panel, rZP.productName);
      FillTabs(panel);
      OpenProjectAtStart(panel);
      ShowProjectName(panel);
      Layout(panel);
      return FALSE;
    case WM_SIZE:
      Layout(panel);
      return TRUE;
  }
  return FALSE;
}

HWND CreateShellPanel(HWND frame) {
  return CreateDialogParamA(g_instance, MAKEINTRESOURCEA(IDD_PANEL), frame, PanelShellProc, 0);
}

int SaveOpenProject(HWND owner) {
  if (!rZP.pPrj || rZP.untitled || !rZP.projectPath[0]) return 0;
  if (WriteZepProjectFile(owner, rZP.projectPath, rZP.pPrj) != 1) return 0;
  rZP.modified = 0;
  return 1;
}

}  // namespace

void InstallPanelShell() {
  static KitPanelServices services{};
  services.createPanel = CreateShellPanel;
  services.saveProject = SaveOpenProject;
  SetKitPanelServices(&services);
}

}  // namespace kit
