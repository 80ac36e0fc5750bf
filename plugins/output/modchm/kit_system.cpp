// Master and slave projects of kit builds, and the move of a slave's
// compiled file beside its master's.
#include "plugins/output/modchm/kit_system.h"

#include "common/files/folder_entries.h"
#include "common/files/utf8_files.h"
#include "common/files/whole_file_writer.h"
#include "common/settings/settings.h"
#include "common/text/system_error_text.h"
#include "plugins/output/modchm/help_files.h"
#include "plugins/output/modchm/modchm.h"
#include "plugins/output/modchm/modchm_string_ids.h"
#include "plugins/shared/plugin_output_path.h"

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

namespace {

// A copy that failed: an error naming the file and the system's reason.
bool CopyOrReport(const std::string& from, const std::string& to) {
  // Whole or not at all; a file there marked read-only is not saved over.
  // Made in the staging folder of the master's output, which the master's
  // build clears: a build stopped while it copies leaves no unfinished file
  // among the master's.
  if (tsl::CopyWholeFile(from, to, tsl::TemporaryPlace::kStaging)) return true;
  Report(REPORT_ERROR, IDS_CANT_COPY_BESIDE_MASTER, to.c_str(), tsl::SystemErrorText(GetLastError()).c_str());
  return false;
}

}  // namespace

bool MoveSlaveOutput(const BuildContext* context, const std::string& compiledFile) {
  if (!KitSystemOf(context).slave) return true;
  const std::string output = OutputFolderOf(context);
  const std::string target = ParentFolder(output);
  if (target.empty()) return true;
  if (!CopyOrReport(compiledFile, target + FileNameOf(compiledFile))) return false;
  // The copy is in place: a file of the move that cannot go from the
  // output is a second copy there, never a loss.
  (void)tsl::DeleteFileAt(compiledFile.c_str());
  const std::string from = output + "Execute\\";
  const std::string to = target + "Execute\\";
  const DWORD there = tsl::FileAttributesOf(from.c_str());
  if (there == INVALID_FILE_ATTRIBUTES || !(there & FILE_ATTRIBUTE_DIRECTORY)) return true;
  if (!CreatePath(to.c_str())) {
    Report(REPORT_ERROR, IDS_CANT_CREATE_FOLDER, to.c_str(), tsl::SystemErrorText(GetLastError()).c_str());
    return false;
  }
  bool whole = true;
  const DWORD listing = tsl::ListFolder((from + "*").c_str(), [&](const WIN32_FIND_DATAA& found) {
    const std::string source = from + found.cFileName;
    if (!IsFile(source)) return true;
    if (CopyOrReport(source, to + found.cFileName)) {
      (void)tsl::DeleteFileAt(source.c_str());
    } else {
      whole = false;
    }
    return true;
  });
  // What the listing did not reach stays in the output, and the master's
  // help would go without it: the build fails, naming the folder.
  if (listing != ERROR_SUCCESS) {
    Report(REPORT_ERROR, IDS_FOLDER_NOT_LISTED, from.c_str(), tsl::SystemErrorText(listing).c_str());
    whole = false;
  }
  (void)tsl::RemoveFolder(from.c_str());  // refused while a file stays in it, as meant
  return whole;
}

}  // namespace modchm
