#include "addins/tslauthor/project/publishing_project_file.h"

#include "addins/tslauthor/author_state.h"
#include "addins/tslauthor/project/modbase_host.h"
#include "common/files/utf8_files.h"
#include "common/settings/modbase_binding.h"
#include "common/win/handles.h"
#include "interfaces/modbase.h"

namespace author {

namespace {

// The reader's words about a file that is no project are not the
// author's concern here: the deletion says what stays.
int __cdecl Quiet(int, HINSTANCE, LPCSTR, ...) { return 0; }

}  // namespace

PublishingProjectFile ReadPublishingProjectFile(const std::string& path, DWORD* error) {
  *error = ERROR_SUCCESS;
  if (!tsl::PathExists(path)) return PublishingProjectFile::kAbsent;
  {
    // One held by another program cannot be read, and so cannot be told
    // from an author's: the caller names it with the system's reason.
    const tsl::FileHandle file(
        tsl::OpenFileHandle(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file) {
      *error = GetLastError();
      return PublishingProjectFile::kUnopened;
    }
  }
  // Bound as for a build (author_build.cpp): modbase goes back to a host
  // bound before once the file is read.
  CallbackTable& table = AuthorTable();
  table = {};
  HMODULE bound = nullptr;
  if (tsl::BindModbase(Instance(), &table, &bound) != tsl::ModbaseBinding::kBound)
    return PublishingProjectFile::kNoReader;
  const tsl::LibraryHandle modbase(bound);
  FillHostSlots(table);
  table.ReportMessage = Quiet;
  table.TocLayoutList = nullptr;
  table.GlobalSettingsList = nullptr;
  table.LoadExternalModules();
  table.DeleteAllFromLinkedList(&table.TocLayoutList);
  table.DeleteAllFromLinkedList(&table.GlobalSettingsList);
  ModuleEntry* base = table.GetModulePntr(MODULE_MODBASE, 1);
  const bool read = base && base->proc(0, EXTM_READPROJECT, 0, reinterpret_cast<LPARAM>(path.c_str())) != 0;
  tsl::TakeModbaseBack(bound, &table, Instance());
  table.DeleteAllFromLinkedList(&table.TocLayoutList);
  table.DeleteAllFromLinkedList(&table.GlobalSettingsList);
  table.UnregisterAllRecordHandlers();
  table.UnloadExternalModules();
  tsl::LeaveModbase(bound, &table);
  return read ? PublishingProjectFile::kProject : PublishingProjectFile::kNotProject;
}

}  // namespace author
