/*
 * Looks up the program folder for a build step and, if it is not found, reports a warning that
 * carries the reason.
 */
#include "host/build_driver/program_folder_report.h"

#include "common/settings/program_folder.h"
#include "host/build_driver/build_resource.h"
#include "host/modbase_internal.h"

namespace modbase {

std::string ProgramFolderOrReport(const char* lookingFor) {
  const tsl::ProgramFolderAnswer program = tsl::ProgramFolder();
  if (!program.found()) {
    const std::string problem = program.Problem(lookingFor);
    Report(REPORT_WARNING, IDS_BUILD_NO_PROGRAM_FILE, problem);
  }
  return program.folder;
}

}  // namespace modbase
