// Master and slave projects of kit builds, and the move of a slave's
// compiled file beside its master's.
#include "plugins/output/modchm/kit_system.h"

#include <shlobj.h>

#include "plugins/output/modchm/help_files.h"
#include "plugins/shared/plugin_output_path.h"
#include "common/files/utf8_files.h"

namespace modchm {

namespace {

std::string ParentFolder(std::string folder) {
  while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
  const size_t slash = folder.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : folder.substr(0, slash + 1);
}

bool IsFile(const std::string& path) {
  const DWORD attributes = tsl::FileAttributesOf(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

KitSystem KitSystemOf(const BuildContext* context) {
  KitSystem system;
  RecordNode* project = context ? context->kitProject : nullptr;
  if (!project || project->type != REC_ZEP_PROJECT) return system;
  system.kit = true;
  const std::string master = tslplugin::MasterProjectOf(project, context->projectPath);
  const RecordNode* links = RecordData<ZepProjectData>(project)->masterSlave;
  const bool namesMaster = links && RecordData<ZepMasterSlaveData>(links)->href[0];
  system.slave = !master.empty();
  system.master = !namesMaster;
  if (system.slave) system.masterName = ProjectNameOf(master.c_str());
  for (const RecordNode* s = links ? links->child : nullptr; s; s = s->next)
    if (s->type == REC_ZEP_SLAVEFILE && RecordData<ZepSlaveFileData>(s)->href[0])
      system.slaveNames.push_back(ProjectNameOf(RecordData<ZepSlaveFileData>(s)->href));
  return system;
}

void MoveSlaveOutput(const BuildContext* context, const std::string& compiledFile) {
  if (!KitSystemOf(context).slave) return;
  const std::string output = OutputFolderOf(context);
  const std::string target = ParentFolder(output);
  if (target.empty()) return;
  if (!tsl::CopyFileTo(compiledFile.c_str(), (target + FileNameOf(compiledFile)).c_str(), FALSE)) return;
  // The copy is in place: a file of the move that cannot go from the
  // output is a second copy there, never a loss.
  (void)tsl::DeleteFileAt(compiledFile.c_str());
  const std::string from = output + "Execute\\";
  const std::string to = target + "Execute\\";
  SHCreateDirectoryExA(nullptr, to.c_str(), nullptr);
  WIN32_FIND_DATAA found;
  HANDLE find = tsl::FindFirstEntry((from + "*").c_str(), &found);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      const std::string source = from + found.cFileName;
      if (!IsFile(source)) continue;
      if (tsl::CopyFileTo(source.c_str(), (to + found.cFileName).c_str(), FALSE)) (void)tsl::DeleteFileAt(source.c_str());
    } while (tsl::FindNextEntry(find, &found));
    FindClose(find);
  }
  (void)tsl::RemoveFolder(from.c_str());  // refused while a file stays in it, as meant
}

}  // namespace modchm
