/*
 * Compares a command with the four ids in the caller's WizardHelp to open the help file or call
 * the About function, and pops up the menu those commands are chosen from. Nothing is kept between
 * calls.
 */
#include "winlib/wizard_help.h"

#include "common/dialogs/help_or_reason.h"
#include "common/dialogs/html_help.h"
#include "common/win/handles.h"

bool RunWizardHelpCommand(HWND frame, int command, const WizardHelp& help) {
  if (command == help.pageCommand) {
    OpenHelpOrSayWhy(frame, help.module, help.file, help.noFileWhy, kHtmlHelpContext, help.context);
  } else if (command == help.contentsCommand) {
    OpenHelpOrSayWhy(frame, help.module, help.file, help.noFileWhy, kHtmlHelpContents, 0);
  } else if (command == help.indexCommand) {
    OpenHelpOrSayWhy(frame, help.module, help.file, help.noFileWhy, kHtmlHelpIndex, 0);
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
  // The casts to short keep the sign: on a monitor left of the primary one x may arrive as 0xFFF6,
  // which must become -10 and not 65526.
  TrackPopupMenu(GetSubMenu(menus.get(), 0), TPM_LEFTBUTTON, static_cast<short>(LOWORD(point)),
                 static_cast<short>(HIWORD(point)), 0, frame, nullptr);
}
