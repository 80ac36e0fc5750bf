#include "common/dialogs/browse_folder.h"

#include <shlobj.h>

#include <string>

#include "common/dialogs/file_dialogs.h"
#include "common/files/utf8_files.h"
#include "common/text/text_encoding.h"

// Paths go to the browser wide: a folder "Обзор" in the ANSI messages
// would be a row of '?'.
int CALLBACK BrowseFolderCallbackProc(HWND browser, UINT message, LPARAM parameter, LPARAM) {
  switch (message) {
    case BFFM_INITIALIZED: {
      const std::string current = tsl::CurrentFolder();
      if (!current.empty())
        SendMessageW(browser, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(tsl::Utf8ToWide(current).c_str()));
      break;
    }
    case BFFM_SELCHANGED: {
      // Folders without a file-system path (Computer, Network) show no path.
      const std::string path = tsl::PathOfItemList(reinterpret_cast<PCIDLIST_ABSOLUTE>(parameter));
      SendMessageW(browser, BFFM_SETSTATUSTEXTW, 0, reinterpret_cast<LPARAM>(tsl::Utf8ToWide(path).c_str()));
      break;
    }
  }
  return 0;
}
