// Help asked for in a host that may have found no help file when it
// started (no program folder known whole, or a path too long to be held).
#pragma once

#include <windows.h>

// Opens the help viewer on file with the command and its data. With no
// file (empty) the viewer is not asked for a file of no name: a box over
// owner says why there is none, in the words IDS_NO_HELP_FILE of module (a
// string every module carrying the common library holds). why is what the
// host was told when it looked (tsl::StoreHelpFileOrTrace's answer).
void OpenHelpOrSayWhy(HWND owner, HINSTANCE module, const char* file, const char* why, UINT command,
                      DWORD_PTR data);
