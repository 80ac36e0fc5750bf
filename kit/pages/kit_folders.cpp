/*
 * Creates a folder and turns a failure into an error box and a false result, so a caller only has
 * to stop on false.
 */
#include "kit/pages/kit_folders.h"

#include "common/settings/settings.h"
#include "common/text/system_error_text.h"
#include "kit/kit_resource.h"
#include "kit/pages/tree_pages.h"

namespace kit {

bool MakeKitFolder(HWND owner, const std::string& folder) {
  if (CreatePath(folder.c_str())) return true;
  const std::string what = "\"" + folder + "\" (" + tsl::SystemErrorText(GetLastError()) + ")";
  KitMessageBox(owner, IDS_CANT_CREATE, what.c_str(), MB_OK | MB_ICONERROR);
  return false;
}

}  // namespace kit
