// What an action says when a folder of the options it needs is too long
// to be held whole: the folder and the limit, never a cut path.
#include <string>

#include "common/dialogs/message_box.h"
#include "common/text/text_format.h"
#include "kit/kit_internal.h"
#include "kit/kit_resource.h"
#include "kit/project/kit_options.h"

namespace kit {

std::string FolderTooLongText(const std::string& folder) {
  return WholeResourceText(g_instance, MAKEINTRESOURCEA(IDS_FOLDER_TOO_LONG), folder.c_str(),
                           std::to_string(MAX_PATH - 1).c_str());
}

void ShowFolderTooLong(HWND owner, const std::string& folder) {
  (void)DisplayMessageBox(owner, FolderTooLongText(folder).c_str(), nullptr, MB_OK | MB_ICONERROR);
}

}  // namespace kit
