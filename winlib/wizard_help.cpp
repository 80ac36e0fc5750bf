#include "winlib/wizard_help.h"

#include "common/dialogs/html_help.h"
#include "common/win/handles.h"

namespace {

constexpr UINT kHelpContext = 15;  // HH_HELP_CONTEXT
constexpr UINT kHelpContents = 1;  // HH_DISPLAY_TOC
constexpr UINT kHelpIndex = 2;     // HH_DISPLAY_INDEX

}  // namespace

bool RunWizardHelpCommand(HWND frame, int command, const WizardHelp& help) {
  if (command == help.pageCommand) {
    CallHtmlHelp(frame, help.file, kHelpContext, help.context);
  } else if (command == help.contentsCommand) {
    CallHtmlHelp(frame, help.file, kHelpContents, 0);
  } else if (command == help.indexCommand) {
    CallHtmlHelp(frame, help.file, kHelpIndex, 0);
  } else if (command == help.aboutCommand) {
    if (help.about) help.about(frame);
  } else {
    return false;
  }
  return true;
}

void ShowWizardHelpMenu(HWND frame, HINSTANCE module, int menu, LPARAM point) {
  const tsl::MenuHandle menus(LoadMenuA(module, MAKEINTRESOURCEA(menu)));
  if (!menus) return;
  TrackPopupMenu(GetSubMenu(menus.get(), 0), TPM_LEFTBUTTON, static_cast<short>(LOWORD(point)),
                 static_cast<short>(HIWORD(point)), 0, frame, nullptr);
}
