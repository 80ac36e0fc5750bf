#include "common/dialogs/browse_folder.h"

#include <shlobj.h>

int CALLBACK BrowseFolderCallbackProc(HWND browser, UINT message, LPARAM parameter, LPARAM) {
  char path[MAX_PATH] = "";
  switch (message) {
    case BFFM_INITIALIZED: {
      DWORD n = GetCurrentDirectoryA(sizeof path, path);
      if (n > 0 && n < sizeof path) SendMessageA(browser, BFFM_SETSELECTIONA, TRUE, reinterpret_cast<LPARAM>(path));
      break;
    }
    case BFFM_SELCHANGED:
      // Folders without a file-system path (Computer, Network) show no path.
      if (!parameter || !SHGetPathFromIDListA(reinterpret_cast<PCIDLIST_ABSOLUTE>(parameter), path)) path[0] = '\0';
      SendMessageA(browser, BFFM_SETSTATUSTEXTA, 0, reinterpret_cast<LPARAM>(path));
      break;
  }
  return 0;
}
