// The Documentation page (dialog 1315): a task pane of the manuals, the
// tutorials, the product's web site, the support request and the About
// box. A tutorial runs on a fresh copy in the author's projects folder;
// an earlier copy the author changed stays as it is.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "common/dialogs/menu_text.h"
#include "common/controls/task_pane.h"
#include "common/controls/task_pane_page.h"
#include "common/dialogs/message_box.h"
#include "common/dialogs/html_help.h"
#include "common/settings/settings.h"
#include "common/text/text_compare.h"
#include "kit/records/field_records.h"
#include "kit/kit_internal.h"
#include "kit/kit_resource.h"
#include "kit/panel/panel.h"
#include "kit/panel/panel_resource.h"
#include "kit/pages/tree_pages.h"
#include "kit/project/tutorial_copy.h"
#include "kit/word/zep_command.h"
#include "kit/project/kit_options.h"
#include "kit/project/program_file.h"
#include "kit/panel/panel_windows.h"
#include "common/win/handles.h"

namespace kit {

namespace {

// Shows a task pane of manuals, tutorials and service links and carries out what is clicked in it.
// The page procedure offers each message to the shared task-pane handler first, which gets
// ShowMenu, OnInitMenuPopup and NotifyPage through kDocumentationPane; left clicks then reach
// OnClick. The popups are filled from the option lists as they open, and a command id is a base
// plus the entry's place in its list, so RefillGroup and OnClick must count alike. The group
// numbers are the popups' positions in the menu resource.
constexpr int kManualGroup = 0;
constexpr int kTutorialGroup = 1;
constexpr int kHelpdeskGroup = 2;

// The n-th text of a zero-ended list (from 0); null past its end.
const char* Entry(const char* list, int n) {
  // The texts stand back to back and an empty one ends the list. In "A\0B\0\0", n = 1 steps over
  // strlen("A") + 1 = 2 bytes and returns "B"; n = 2 meets the empty text and gives null.
  for (const char* entry = list ? list : ""; *entry; entry += strlen(entry) + 1) {
    if (n-- == 0) return entry;
  }
  return nullptr;
}

// The task pane's callbacks carry no context: each fetches it once.
void ShowMenu(HWND page) {
  KitContext& context = Kit();
  // The handle keeps the menu until release() below passes it on, which happens only if the page
  // has a pane control.
  tsl::MenuHandle loaded(LoadMenuA(g_instance, MAKEINTRESOURCEA(IDM_DOCUMENTATION_PANE)));
  if (!loaded) return;
  HMENU menu = loaded.get();
  if (!context.options.tutorials || !*context.options.tutorials) EnableMenuItem(menu, kTutorialGroup, MF_BYPOSITION | MF_GRAYED);
  // The pane owns the menu it is given.
  if (HWND pane = GetDlgItem(page, IDC_DOCUMENTATION_PANE))
    SendMessageA(pane, TASKPANEM_SETMENU, reinterpret_cast<WPARAM>(PanelRecordImages(context)),
                 reinterpret_cast<LPARAM>(loaded.release()));
}

// Deletes from the front until one item is left, then inserts the entries before it, so the
// popup's own last item stays last. Three entries take positions 0 to 2 and push it to 3; the next
// refill removes those three first, so nothing doubles.
void RefillGroup(KitContext& context, HMENU popup, int group) {
  while (GetMenuItemCount(popup) > 1) DeleteMenu(popup, 0, MF_BYPOSITION);
  if (group == kManualGroup) {
    // Manuals are pairs: a title, then its file.
    for (int k = 0; const char* title = Entry(context.options.manuals, 2 * k); ++k)
      tsl::InsertMenuText(popup, static_cast<UINT>(k), MF_BYPOSITION, CMD_MANUAL_FIRST + k, title);
  } else {
    for (int k = 0; const char* name = Entry(context.options.tutorials, k); ++k) {
      const std::string text = std::string("26|") + name;
      tsl::InsertMenuText(popup, static_cast<UINT>(k), MF_BYPOSITION, CMD_TUTORIAL_FIRST + k, text.c_str());
    }
  }
}

void OnInitMenuPopup(HMENU popup, LPARAM lParam) {
  KitContext& context = Kit();
  if (HIWORD(lParam) == TASKPANE_TOOLTIPQUERY) {
    // In a tooltip query the first argument is a text buffer, not a menu, so this branch must
    // return before any menu call. Other commands leave the buffer as it came.
    char* text = reinterpret_cast<char*>(popup);
    if (LOWORD(lParam) == CMD_WEB_SITE) lstrcpynA(text, PanelText(IDS_WEB_SITE).c_str(), kTaskPaneTextBytes);
    if (LOWORD(lParam) == CMD_SUPPORT_REQUEST) lstrcpynA(text, PanelText(IDS_SUPPORT_MAILBOX).c_str(), kTaskPaneTextBytes);
    return;
  }
  const int group = LOWORD(lParam);
  if (group == kManualGroup || group == kTutorialGroup) RefillGroup(context, popup, group);
  if (group == kHelpdeskGroup) {
    char text[200];
    // The resource text is the format string, so it may ask for no more than one string, the
    // product name.
    snprintf(text, sizeof(text), PanelText(IDS_ABOUT_ITEM).c_str(), context.productName);
    tsl::SetMenuItemText(popup, CMD_ABOUT, false, text);
  }
}

void OpenManual(KitContext& context, HWND page, int k) {
  // Manual k has its title at 2k and its file right after it: manual 2 uses entries 4 and 5.
  const char* file = Entry(context.options.manuals, 2 * k + 1);
  if (!file) return;
  const std::string path = KitProgramFileOrTell(page, file);
  if (path.empty()) return;
  const char* dot = strrchr(path.c_str(), '.');
  if (dot && EqualNoCase(dot, ".chm")) {
    CallHtmlHelp(page, path.c_str(), kHtmlHelpContents, 0);
  } else {
    OpenDocumentFile(context, page, path.c_str());
  }
}

void OnClick(KitContext& context, HWND page, int command) {
  // Taking off the base gives back the index RefillGroup added. An index past the end of the list
  // makes Entry return null, and the click does nothing.
  if (command >= CMD_TUTORIAL_FIRST && command < CMD_TUTORIAL_FIRST + 10) {
    if (const char* name = Entry(context.options.tutorials, command - CMD_TUTORIAL_FIRST)) RunTutorial(context, page, name);
  } else if (command >= CMD_MANUAL_FIRST && command < CMD_TUTORIAL_FIRST) {
    // Manual ids run up to the first tutorial id, so CMD_MANUAL_FIRST must stay below
    // CMD_TUTORIAL_FIRST.
    OpenManual(context, page, command - CMD_MANUAL_FIRST);
  } else if (command == CMD_WEB_SITE) {
    OpenDocumentFile(context, page, PanelText(IDS_WEB_SITE).c_str());
  } else if (command == CMD_SUPPORT_REQUEST) {
    StartSupportRequest(context, page);
  } else if (command == CMD_ABOUT) {
    if (context.panelServices.about) context.panelServices.about(page);
  } else if (context.panelWindows.panel) {
    PostMessageA(context.panelWindows.panel, WM_COMMAND, command, 0);
  }
}

}  // namespace

// Returns false when the name is refused, the source is not found or the copy fails. True means
// the copy was made, even if there is no Tasks page to open it.
bool RunTutorial(const KitContext& context, HWND page, const char* name) {
  // A tutorial's name is one folder's name: anything else could make the
  // copy reach outside the author's projects folder.
  if (!name || !*name || strpbrk(name, "\\/:") || strcmp(name, ".") == 0 || strcmp(name, "..") == 0) {
    KitMessageBox(page, IDS_TUTORIAL_REFUSED, name ? name : "", MB_OK | MB_ICONWARNING);
    return false;
  }
  const std::string source = KitProgramFileOrTell(page, (std::string("ZEP Tutorials\\") + name).c_str());
  if (source.empty()) return false;
  TutorialCopy copy;
  if (!CopyTutorial(source, UserProjectsFolder() + "\\" + name, &copy)) {
    char text[2048];
    snprintf(text, sizeof(text), PanelText(IDS_TUTORIAL_NOT_COPIED).c_str(), name, copy.folder.c_str(),
             copy.failedPath.c_str(), copy.reason.c_str());
    DisplayMessageBox(page, text, nullptr, MB_OK | MB_ICONWARNING);
    return false;
  }
  // Not a failure: the copy went to another folder than the one asked for. The user is told both
  // paths and the new copy is opened.
  if (copy.besideEarlier) {
    char text[2048];
    snprintf(text, sizeof(text), PanelText(IDS_TUTORIAL_BESIDE_EARLIER).c_str(),
             (UserProjectsFolder() + "\\" + name).c_str(), copy.folder.c_str());
    DisplayMessageBox(page, text, nullptr, MB_OK | MB_ICONINFORMATION);
  }
  // The Tasks page takes its copy of the path at once.
  const std::string project = copy.folder + "\\" + name + ".zep";
  // Sent, not posted: the pointer is into a local string that is gone when this function returns.
  if (HWND tasks = PanelPage(context, IDD_TASKS_PAGE))
    SendMessageA(tasks, TASKM_OPENPROJECT, 1, reinterpret_cast<LPARAM>(project.c_str()));
  return true;
}

namespace {

LRESULT NotifyPage(HWND page, const NMHDR* header) { return HandleToolbarNotify(Kit(), page, nullptr, header); }

const TaskPanePage kDocumentationPane = {IDC_DOCUMENTATION_PANE, ShowMenu, OnInitMenuPopup, NotifyPage};

}  // namespace

INT_PTR CALLBACK DoDocumentationPageMsgs(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  KitContext& context = Kit();
  if (INT_PTR handled = 0; HandleTaskPanePageMessage(page, kDocumentationPane, message, wParam, lParam, &handled))
    return handled;
  switch (message) {
    case WM_COMMAND:
      // A menu command carries 0 in the high word, so it counts as a left click. Other
      // notifications are answered TRUE but start nothing.
      if (HIWORD(wParam) == TASKPANE_LEFTCLICK || HIWORD(wParam) == 0) OnClick(context, page, LOWORD(wParam));
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace kit
