#include "kit/project/program_file.h"

#include "common/settings/program_folder.h"
#include "kit/kit_internal.h"

namespace kit {

std::string KitProgramFile(const char* name) {
  const tsl::ProgramFolderAnswer program = tsl::ProgramFolder();
  if (program.found()) return program.File(name);
  if (g_table.ReportMessage) g_table.ReportMessage(REPORT_WARNING, nullptr, "%s", program.Problem(name).c_str());
  return {};
}

}  // namespace kit
