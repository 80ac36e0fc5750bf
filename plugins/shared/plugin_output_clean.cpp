#include "plugins/shared/plugin_output_clean.h"

#include <shlwapi.h>

#include "common/helpdata/build_context_text.h"
#include "common/files/utf8_files.h"
#include "common/paths/path_parts.h"
#include "common/text/text_compare.h"

namespace tslplugin {

namespace {

std::string Backslashed(std::string path) {
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  if (path.rfind(".\\", 0) == 0) path.erase(0, 2);
  return path;
}

}  // namespace

void CleanBuildOutput(const BuildContext* context, const std::vector<std::string>& extraFiles,
                      const std::vector<std::string>& keptExtensions) {
  const std::string folder = OutputFolderOf(context);
  if (folder.empty()) return;
  std::vector<std::string> files;
  for (const RecordNode* entry = context->outputFiles; entry; entry = entry->next)
    files.push_back(Backslashed(RecordData<OutputFileEntry>(entry)->path));
  for (const std::string& file : extraFiles) files.push_back(Backslashed(file));

  std::vector<std::string> folders;
  for (const std::string& file : files) {
    // Only a relative path that names something below the output folder.
    if (file.empty() || !tsl::StaysInside(file)) continue;
    const char* extension = PathFindExtensionA(file.c_str());
    bool kept = false;
    for (const std::string& compiled : keptExtensions)
      kept = kept || EqualNoCase(extension, compiled.c_str());
    if (kept) continue;
    // The build's own intermediate file: one that stays is litter in the
    // output, which the help does not use.
    (void)tsl::DeleteFileAt((folder + file).c_str());
    const size_t slash = file.find_last_of('\\');
    if (slash != std::string::npos) folders.push_back(file.substr(0, slash));
  }
  // Folders the build filled go when they are empty now; "Execute" holds
  // what the compiled help runs and stays.
  for (const std::string& sub : folders) {
    std::string path = sub;
    while (!path.empty()) {
      if (!EqualNoCase(path.c_str(), "Execute") && path[0] != '.')
        (void)tsl::RemoveFolder((folder + path).c_str());  // refused while anything is in it, as meant
      const size_t slash = path.find_last_of('\\');
      path = slash == std::string::npos ? "" : path.substr(0, slash);
    }
  }
}

}  // namespace tslplugin
