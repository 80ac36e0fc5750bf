// The messages of DD_HELP, the help page of every property sheet. Record
// pages of any module (modbase, the kit, the plug-ins) send them to the
// sheet's help page, so their numbers are part of the module interface.
#pragma once

#include <windows.h>

enum : UINT {
  // lParam a help context id; the same context twice in a row, or 0 once
  // the window exists, shows nothing new.
  HELPM_SHOWCONTEXT = 2039,
  // lParam the help target "file>window type" (">main" when no type is
  // given). The window stays; the next context comes from the new file.
  HELPM_SETFILE = 2057,
};
