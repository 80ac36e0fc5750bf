// The path of a browser build's start page, asked before a build (to
// name the output) and after it (to open it).
#include <cstring>

#include "common/files/file_checks.h"
#include "common/paths/path_parts.h"
#include "interfaces/record_types.h"
#include "common/settings/settings.h"
#include "common/text/text_compare.h"
#include "common/settings/shell_folders.h"
#include "common/win/handles.h"
#include "host/build_driver/build_resource.h"
#include "host/engine/engine_browser.h"
#include "host/engine/engine_ids.h"
#include "host/build_driver/build_driver.h"
#include "host/engine/engine_internal.h"
#include "host/kit/kit_project_build.h"
#include "host/modbase_internal.h"
#include "interfaces/tslzep.h"

namespace modbase {

namespace {

struct StartPageSettings {
  std::string folder;
  std::string name;
  std::string ext;
};

std::string DocumentsFolder() {
  return tsl::DocumentsFolderOrDriveC();
}

bool TakeSettings(RecordNode* kitProject, StartPageSettings& settings) {
  if (kitProject) {
    if (kitProject->type != REC_ZEP_PROJECT) return false;
    RecordNode* compilers = RecordData<ZepProjectData>(kitProject)->compilers;
    if (!compilers || compilers->type != REC_ZEP_COMPILERS) return false;
    const ZepCompilersData* data = RecordData<ZepCompilersData>(compilers);
    settings = {std::string(FieldText(data->src)), std::string(FieldText(data->name)),
                std::string(FieldText(data->ext))};
    return true;
  }
  RecordNode* global = g_table ? FindInLinkedList(g_table->GlobalSettingsList, FindRecordType, 0,
                                                  REC_GLOBAL_PROPERTIES)
                               : nullptr;
  if (!global) return false;
  const GlobalPropertiesData* data = RecordData<GlobalPropertiesData>(global);
  settings = {std::string(FieldText(data->src)), std::string(FieldText(data->name)),
              std::string(FieldText(data->ext))};
  return true;
}

// A slave kit project builds into its master's output: the master's output
// settings, read through the kit's reader, take the place of its own.
bool TakeMasterSettings(const RecordNode* kitProject, StartPageSettings& settings) {
  RecordNode* options = ReadMasterOutputSettings(kitProject);
  if (!options) return false;
  const ZepCompilersData* data = RecordData<ZepCompilersData>(options);
  settings = {std::string(FieldText(data->src)), std::string(FieldText(data->name)),
              std::string(FieldText(data->ext))};
  DeleteAllFromLinkedList(&options);
  return true;
}

}  // namespace

void WriteStartPagePath(RecordNode* kitProject, const char* projectPath, char* out) {
  if (!out) return;
  StartPageSettings settings;
  TakeSettings(kitProject, settings);
  // The folder of a project without an output folder of its own is the
  // master's folder when the project is a slave.
  std::string basePath = projectPath ? projectPath : "";
  bool masterRead = false;
  if (kitProject && kitProject->type == REC_ZEP_PROJECT) {
    masterRead = TakeMasterSettings(kitProject, settings);
    if (masterRead) basePath = MasterProjectPath(kitProject);
  }
  // Where the build puts it: a relative folder lies beside its project.
  std::string path = settings.folder;
  if (!basePath.empty())
    path = OutputFolderFor(path.c_str(), basePath.c_str());
  else if (path.empty())
    path = DocumentsFolder() + "\\untitled";
  if (path.back() != '\\' && path.back() != '/') path += '\\';
  if (masterRead && projectPath && *projectPath) path += FileBaseName(projectPath) + "\\";
  path += HomePageName(settings.name.c_str(), settings.ext.c_str());
  lstrcpynA(out, path.c_str(), MAX_PATH);
}

}  // namespace modbase
