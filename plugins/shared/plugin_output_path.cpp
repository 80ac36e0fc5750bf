// The default output file of an engine's build and the bridge to the
// kit's reader of compiler options.
#include "plugins/shared/plugin_output_path.h"

#include "common/paths/url_path.h"
#include "common/settings/settings.h"
#include "interfaces/tslzep.h"
#include "common/files/utf8_files.h"
#include "common/settings/shell_folders.h"
#include "common/win/handles.h"

namespace tslplugin {

namespace {

std::string PersonalFolder() {
  return tsl::DocumentsFolderOrDriveC();
}

}  // namespace

RecordNode* FindOfType(RecordNode* first, int16_t type) {
  for (RecordNode* r = first; r; r = r->next) {
    if (r->type == type) return r;
    if (RecordNode* found = FindOfType(r->child, type)) return found;
  }
  return nullptr;
}

std::string MasterProjectOf(RecordNode* kitProject, const char* projectPath) {
  RecordNode* master = FindOfType(kitProject, REC_ZEP_MASTERSLAVE);
  if (!master || !RecordData<ZepMasterSlaveData>(master)->href[0]) return {};
  char path[MAX_PATH + 1];
  lstrcpynA(path, RecordData<ZepMasterSlaveData>(master)->href, sizeof path);
  // A master whose folder cannot be filled in is no file: it counts as
  // missing, as one that is not there does.
  if (!ExpandPathMacros(projectPath, path, sizeof path) || !tsl::HeldPathMacro(path).empty()) return {};
  const DWORD attributes = tsl::FileAttributesOf(path);
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return {};
  return path;
}

std::string FileNameOf(std::string_view path) {
  const size_t slash = path.find_last_of("\\/");
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string ProjectNameOf(const char* projectPath) {
  std::string name = FileNameOf(projectPath ? projectPath : "");
  const size_t dot = name.find_last_of('.');
  if (dot != std::string::npos) name.resize(dot);
  return name.empty() ? "untitled" : name;
}

OutputOptions ReadOutputOptions(CallbackTable* table, RecordNode* kitProject,
                                const char* projectPath, const std::string& outputFilesName) {
  OutputOptions result;
  const char* project = projectPath ? projectPath : "";
  std::string pathForFolder = project;
  // A kit project's compiler options decide, or those of its master
  // project, read through the kit; without a kit project the host's
  // global settings do. The options' fields lie where a global-properties
  // record keeps them.
  RecordNode* masterOptions = nullptr;
  const RecordNode* options = nullptr;
  if (kitProject) {
    options = FindOfType(kitProject, REC_ZEP_COMPILERS);
    const std::string master = MasterProjectOf(kitProject, project);
    const tsl::LibraryHandle kit(master.empty() || !table ? nullptr : LoadLibraryA(kTslZepFileName));
    const auto read = kit ? reinterpret_cast<ZepReadCompilerOptionsProc>(reinterpret_cast<void*>(
                                GetProcAddress(kit.get(), "ZepReadCompilerOptions")))
                          : nullptr;
    if (read && read(table, &masterOptions, master.c_str()) && masterOptions) {
      options = masterOptions;
      pathForFolder = master;
      result.fromMaster = true;
    }
    if (options) {
      const auto* data = RecordData<ZepCompilersData>(options);
      char src[MAX_PATH + 1];
      lstrcpynA(src, data->src, sizeof src);
      // "%base%" is the folder of the project the options belong to. A
      // folder that keeps a macro names none of the author's: the build
      // refuses it, and nothing is said to lie there.
      if (!ExpandPathMacros(pathForFolder.c_str(), src, sizeof src)) {
        result.unexpandedTooLong = true;
        result.unexpanded = data->src;
      } else if (!tsl::HeldPathMacro(src).empty()) {
        result.unexpanded = data->src;
      }
      result.folder = src;
      result.primaryName = data->name;
      result.pageExtension = data->ext[0] != 0;
    }
    // The records are freed while the kit that read them is still loaded
    // (it goes at the end of this scope).
    if (masterOptions) table->DeleteAllFromLinkedList(&masterOptions);
  } else if (table) {
    for (RecordNode* r = table->GlobalSettingsList; r; r = r->next) {
      if (r->type == REC_GLOBAL_PROPERTIES) {
        const auto* data = RecordData<GlobalPropertiesData>(r);
        // The host filled in what it could when it read the project: a
        // macro kept is one it could not, and trying again tells why.
        if (!tsl::HeldPathMacro(data->src).empty()) {
          result.unexpanded = data->src;
          char again[MAX_PATH + 1];
          lstrcpynA(again, data->src, sizeof again);
          result.unexpandedTooLong = !ExpandPathMacros(pathForFolder.c_str(), again, sizeof again);
        }
        result.folder = data->src;
        result.primaryName = data->name;
        result.pageExtension = data->ext[0] != 0;
        break;
      }
    }
  }
  // A relative folder lies beside the project the options belong to, as
  // the build puts it.
  if (!result.folder.empty() && !pathForFolder.empty())
    result.folder = tsl::AbsolutePathFrom(pathForFolder.c_str(), result.folder);
  if (result.folder.empty() && !pathForFolder.empty()) {
    const size_t slash = pathForFolder.find_last_of("\\/");
    result.folder =
        (slash == std::string::npos ? std::string() : pathForFolder.substr(0, slash + 1)) +
        outputFilesName;
  }
  if (result.folder.empty()) result.folder = PersonalFolder() + "\\untitled";
  if (result.folder.back() != '\\') result.folder += '\\';
  if (!result.unexpanded.empty()) {
    result.folder.clear();
    result.heldMacro = tsl::HeldPathMacro(result.unexpanded.c_str());
  }
  return result;
}

std::string DefaultOutputFile(CallbackTable* table, RecordNode* kitProject,
                              const char* projectPath, const std::string& outputFilesName,
                              const char* extension) {
  const char* project = projectPath ? projectPath : "";
  std::string file = ReadOutputOptions(table, kitProject, projectPath, outputFilesName).folder;
  if (file.empty()) return file;
  file += project[0] ? ProjectNameOf(project) : "untitled";
  file += extension;
  return file;
}

}  // namespace tslplugin
