// Copies of a program folder (an engine's runtime files) into the output.
#include <string>

#include "common/files/buffered_file.h"
#include "common/paths/path_parts.h"

#include "host/engine/engine_ids.h"
#include "host/engine/engine_internal.h"
#include "host/modbase_internal.h"
#include "host/build_driver/page_services.h"
#include "common/files/folder_entries.h"
#include "common/files/utf8_files.h"
#include "common/files/whole_file_writer.h"
#include "common/text/system_error_text.h"

using namespace modbase;

extern "C" int TSL_API CopyDirectoryToOutput(BuildContext* context, const char* folder,
                                             const char* subfolder) {
  if (!context || !folder || !*folder) return 1;
  std::string source(folder);
  if (source.back() != '\\' && source.back() != '/') source += '\\';
  std::string target = OutputFolderOf(context);
  const std::string sub = subfolder ? subfolder : "";
  if (!tsl::StaysInside(sub)) {
    ReportText(REPORT_WARNING, IDS_CANT_COPY, source.c_str(), (target + sub).c_str());
    return 0;
  }
  if (!sub.empty()) {
    target += sub;
    if (sub[0] != '.' && !tsl::CreateFolder(target.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
      ReportText(REPORT_WARNING, IDS_CANT_CREATE_FOLDER, target.c_str(), tsl::SystemErrorText(GetLastError()).c_str());
      return 0;
    }
    target += '\\';
  }
  int result = 1;
  const DWORD listing = tsl::ListFolder((source + "*.*").c_str(), [&](const WIN32_FIND_DATAA& found) {
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return true;
    const std::string from = source + found.cFileName;
    const std::string to = target + found.cFileName;
    if (!IsFileOutOfDate(from.c_str(), to.c_str())) return true;
    // Replaced whole or not at all; a file of the output marked read-only
    // is not saved over, and the warning says why.
    if (!tsl::CopyWholeFile(from, to, tsl::TemporaryPlace::kStaging)) {
      ReportText(REPORT_WARNING, IDS_CANT_COPY_BECAUSE, from.c_str(), to.c_str(),
                 tsl::SystemErrorText(GetLastError()).c_str());
      result = 0;
      return false;
    }
    return true;
  });
  // A folder that is not there has nothing to copy. One the system stopped
  // listing midway leaves the output without the files beyond, which the
  // pages need: the build fails, naming the folder.
  if (listing != ERROR_SUCCESS && listing != ERROR_PATH_NOT_FOUND) {
    ReportText(REPORT_ERROR, IDS_FOLDER_NOT_LISTED, folder, tsl::SystemErrorText(listing).c_str());
    return 0;
  }
  return result;
}
