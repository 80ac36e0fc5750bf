// zep.exe: the program is the zep loader library; this is only its entry.
#include <windows.h>

#include <string>

#include "common/settings/program_command_line.h"
#include "apps/zeploader/zep_loader.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  // The command line read wide and held as UTF-8, as every path of the
  // suite is: the ANSI one WinMain gets holds a name in another script as
  // a row of '?'.
  const std::string commandLine = tsl::ProgramCommandLineTail();
  zep::RunZepLoader(instance, commandLine.c_str(), zep::SystemEnvironment());
  PostQuitMessage(0);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
  return 0;
}
