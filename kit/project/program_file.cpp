/*
 * Both lookups ask for the program folder anew on each call and return an empty string on failure,
 * differing only in how they tell it.
 */
#include "kit/project/program_file.h"

#include "common/dialogs/message_box.h"
#include "common/settings/program_folder.h"
#include "kit/kit_internal.h"
#include "kit/project/kit_options.h"

namespace kit {

std::string KitProgramFile(const char* name) {
  const tsl::ProgramFolderAnswer program = tsl::ProgramFolder();
  if (program.found()) return program.File(name);
  // Without a ReportMessage handler the empty answer is the only sign. The text goes in through
  // "%s", so a percent sign in it stays literal.
  if (g_table.ReportMessage) g_table.ReportMessage(REPORT_WARNING, nullptr, "%s", program.Problem(name).c_str());
  return {};
}

std::string KitProgramFileOrTell(HWND owner, const char* name) {
  const tsl::ProgramFolderAnswer program = tsl::ProgramFolder();
  if (program.found()) return program.File(name);
  if (!program.tooLong.empty())
    ShowFolderTooLong(owner, program.tooLong);
  else
    (void)DisplayMessageBox(owner, program.Problem(name).c_str(), nullptr, MB_OK | MB_ICONERROR);
  return {};
}

}  // namespace kit
