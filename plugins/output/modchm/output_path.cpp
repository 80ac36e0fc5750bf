// The compiled file's default path and the bridge to the kit's reader.
#include "plugins/output/modchm/output_path.h"

#include <string>

#include "plugins/output/modchm/modchm.h"
#include "plugins/output/modchm/modchm_string_ids.h"
#include "plugins/shared/plugin_output_path.h"
#include "common/win/handles.h"

namespace modchm {

// Answers whether TslZep.dll loads and has a given export, and fills a caller's buffer with the
// .chm path the shared plug-in code proposes by default.
bool KitReaderAvailable(const char* exportName, bool report) {
  const tsl::LibraryHandle kit(LoadLibraryA("TslZep.dll"));
  const bool found = kit && GetProcAddress(kit.get(), exportName);
  if (!found && report) Report(REPORT_WARNING, IDS_NO_TSLZEP, exportName);
  return found;
}

void DefaultOutputPath(RecordNode* kitProject, const char* projectPath, char* out) {
  if (!out) return;
  const std::string path = tslplugin::DefaultOutputFile(Table(), kitProject, projectPath,
                                                        LoadModuleString(IDS_OUTPUT_FILES), ".chm");
  // A longer path is cut to 259 characters plus the ending null, so out must hold MAX_PATH bytes.
  lstrcpynA(out, path.c_str(), MAX_PATH);
}

}  // namespace modchm
