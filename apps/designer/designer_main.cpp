// Developer.exe and Editor.exe: the program is the designer library; this
// is only its entry. Its own file name chooses the mode.
#include <windows.h>

#include <string>

#include "apps/designer/designer.h"
#include "common/settings/program_folder.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  // Its own file name chooses the mode; a path not known whole starts the
  // editor, the mode with less to change.
  const std::string path = tsl::RunningProgramPath();
  if (!designer::StartDesigner(instance, path.c_str(), show)) return 1;
  const int code = designer::RunMessageLoop();
  designer::EndDesigner();
  return code;
}
