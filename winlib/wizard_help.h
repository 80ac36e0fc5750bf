// The help a wizard frame of the add-ins offers: its Help menu, which the
// caption's "?" button opens, and the menu's commands (also on F1): the
// current page's topic, the contents, the index and the About box.
#pragma once

#include <windows.h>

struct WizardHelp {
  int pageCommand;
  int contentsCommand;
  int indexCommand;
  int aboutCommand;
  const char* file;           // the help file; empty when none was found
  const char* noFileWhy;      // then why, which Help says in a box
  HINSTANCE module;           // whose common strings the box takes
  DWORD_PTR context;          // the topic of the current page
  void (*about)(HWND frame);  // shows the About box
};

// Carries out one of the four commands; false for any other command.
bool RunWizardHelpCommand(HWND frame, int command, const WizardHelp& help);
// The first submenu of `menu` (a menu resource of `module`) at the screen
// point the caption button names (x in the low, y in the high word).
void ShowWizardHelpMenu(HWND frame, HINSTANCE module, int menu, LPARAM point);
