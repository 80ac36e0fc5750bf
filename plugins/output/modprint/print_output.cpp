// The output document's path (EXTM_GETOUTPUTFILE): the options' output
// folder (a kit project's own or its master's, else the host's global
// settings), a folder named after the project inside a master's output,
// then the options' primary name ("print output" without one) with ".doc"
// when the options name a page extension, else ".htm".
#include "plugins/output/modprint/modprint.h"
#include "plugins/output/modprint/print_ids.h"
#include "plugins/shared/plugin_output_path.h"

namespace modprint {

std::string PrintOutputName(RecordNode* kitProject, const char* projectPath) {
  const tslplugin::OutputOptions options = tslplugin::ReadOutputOptions(
      Table(), kitProject, projectPath, LoadModuleString(IDS_OUTPUT_FILES));
  // No folder, no document: the build says why it made none.
  if (options.folder.empty()) return {};
  std::string path = options.folder;
  if (options.fromMaster) path += tslplugin::ProjectNameOf(projectPath) + "\\";
  path += options.primaryName.empty() ? "print output" : options.primaryName;
  path += options.pageExtension ? ".doc" : ".htm";
  return path;
}

}  // namespace modprint
