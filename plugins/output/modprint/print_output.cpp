// The output document's path (EXTM_GETOUTPUTFILE): the options' output
// folder (a kit project's own or its master's, else the host's global
// settings), a folder named after the project inside a master's output,
// then the options' primary name ("print output" without one) with ".doc"
// when the options name a page extension, else ".htm".
#include "plugins/output/modprint/modprint.h"
#include "plugins/output/modprint/print_ids.h"
#include "plugins/shared/plugin_output_path.h"

namespace modprint {

namespace {

tslplugin::OutputOptions PrintOptions(RecordNode* kitProject, const char* projectPath) {
  return tslplugin::ReadOutputOptions(Table(), kitProject, projectPath, LoadModuleString(IDS_OUTPUT_FILES));
}

std::string DocumentIn(const tslplugin::OutputOptions& options, const char* projectPath) {
  // No folder, no document: the build says why it made none.
  if (options.folder.empty()) return {};
  std::string path = options.folder;
  if (options.fromMaster) path += tslplugin::ProjectNameOf(projectPath) + "\\";
  path += options.primaryName.empty() ? "print output" : options.primaryName;
  path += options.pageExtension ? ".doc" : ".htm";
  return path;
}

}  // namespace

std::string PrintOutputName(RecordNode* kitProject, const char* projectPath) {
  return DocumentIn(PrintOptions(kitProject, projectPath), projectPath);
}

void ReportNoPrintDocument(UINT id, RecordNode* kitProject, const char* projectPath) {
  const tslplugin::OutputOptions options = PrintOptions(kitProject, projectPath);
  if (options.unexpanded.empty()) {
    tslplugin::Report(REPORT_ERROR, id, DocumentIn(options, projectPath).c_str());
    return;
  }
  // The document has no path to name: the folder is named as the author
  // wrote it, with what kept it from being filled in.
  tslplugin::Report(REPORT_ERROR, options.unexpandedTooLong ? IDS_PRINT_FOLDER_TOO_LONG : IDS_PRINT_FOLDER_NOT_SET,
                    options.unexpanded.c_str(), options.heldMacro.c_str());
}

}  // namespace modprint
