// The compiled file's default path and the bridge to the kit's reader.
#include "plugins/output/modchm/output_path.h"

#include <string>

#include "plugins/output/modchm/help_files.h"
#include "plugins/output/modchm/modchm_string_ids.h"

namespace modchm {

namespace {

std::string PersonalFolder() {
  HKEY key = nullptr;
  char folder[MAX_PATH] = "";
  DWORD size = sizeof folder;
  DWORD type = 0;
  if (RegOpenKeyExA(HKEY_CURRENT_USER,
                    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders", 0,
                    KEY_READ, &key) == ERROR_SUCCESS) {
    if (RegQueryValueExA(key, "Personal", nullptr, &type, reinterpret_cast<BYTE*>(folder),
                         &size) != ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ))
      folder[0] = 0;
    folder[sizeof folder - 1] = 0;
    RegCloseKey(key);
  }
  return folder[0] ? folder : "c:";
}

}  // namespace

bool KitReaderAvailable(const char* exportName, bool report) {
  HMODULE kit = LoadLibraryA("TslZep.dll");
  const bool found = kit && GetProcAddress(kit, exportName);
  if (kit) FreeLibrary(kit);
  if (!found && report) Report(REPORT_WARNING, IDS_NO_TSLZEP, exportName);
  return found;
}

void DefaultOutputPath(RecordNode* kitProject, const char* projectPath, char* out) {
  if (!out) return;
  const char* project = projectPath ? projectPath : "";
  std::string folder;
  // A kit project's own compiler options and master project are read by
  // the kit; without it the host's global settings decide.
  if (kitProject) KitReaderAvailable("ZepReadCompilerOptions", false);
  RecordNode* global = nullptr;
  if (Table()) {
    for (RecordNode* r = Table()->GlobalSettingsList; r; r = r->next) {
      if (r->type == REC_GLOBAL_PROPERTIES) {
        global = r;
        break;
      }
    }
  }
  if (global) folder = RecordData<GlobalPropertiesData>(global)->src;
  if (folder.empty() && project[0]) {
    const std::string path = project;
    const size_t slash = path.find_last_of("\\/");
    folder = (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) +
             LoadModuleString(IDS_OUTPUT_FILES);
  }
  if (folder.empty()) folder = PersonalFolder() + "\\untitled";
  if (folder.back() != '\\') folder += '\\';
  folder += project[0] ? ProjectNameOf(project) : "untitled";
  folder += ".chm";
  lstrcpynA(out, folder.c_str(), MAX_PATH);
}

}  // namespace modchm
