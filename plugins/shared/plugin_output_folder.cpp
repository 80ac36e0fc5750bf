#include "plugins/shared/plugin_output_folder.h"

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

}  // namespace tslplugin
