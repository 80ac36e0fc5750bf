/*
 * Creates an output folder, or makes one the current folder for as long as a WorkInFolder object
 * lives. Failures are reported with the system's reason through the plug-in's ReportText, so the
 * callback table must be set for them to be seen.
 */
#include "plugins/shared/plugin_output_folder.h"

#include "common/files/utf8_files.h"
#include "common/paths/path_parts.h"
#include "common/settings/settings.h"
#include "common/text/system_error_text.h"
#include "plugins/shared/plugin_module.h"

namespace tslplugin {

bool MakeOutputFolder(const std::string& folder) {
  if (CreatePath(folder.c_str())) return true;
  const std::string text = "Can't create the folder \"" + folder + "\": " + tsl::SystemErrorText(GetLastError());
  ReportText(REPORT_ERROR, text.c_str());
  return false;
}

// The old folder is read before the change, for the destructor to return to. Trailing separators
// go while more than three characters remain: "C:\Out\" becomes "C:\Out", "C:\" stays.
WorkInFolder::WorkInFolder(std::string folder) : previous_(tsl::CurrentFolder()) {
  // A root keeps its separator: "C:" alone names the drive's current folder.
  while (folder.size() > 3 && tsl::IsPathSeparator(folder.back())) folder.pop_back();
  entered_ = tsl::SetCurrentFolder(folder.c_str()) != 0;
  if (entered_) return;
  const std::string text = "Can't work in the folder \"" + folder + "\": " + tsl::SystemErrorText(GetLastError());
  ReportText(REPORT_ERROR, text.c_str());
}

WorkInFolder::~WorkInFolder() {
  // Nothing is undone when the folder was never entered or the old one is unknown.
  if (!entered_ || previous_.empty() || tsl::SetCurrentFolder(previous_.c_str())) return;
  const std::string text =
      "Can't go back to the folder \"" + previous_ + "\": " + tsl::SystemErrorText(GetLastError());
  ReportText(REPORT_WARNING, text.c_str());
}

}  // namespace tslplugin
