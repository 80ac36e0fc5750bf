// Developer.exe and Editor.exe: the program is the designer library; this
// is only its entry. Its own file name chooses the mode.
#include <windows.h>

#include "apps/designer/designer.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  char path[MAX_PATH] = "";
  GetModuleFileNameA(nullptr, path, sizeof path);
  if (!designer::StartDesigner(instance, path, show)) return 1;
  const int code = designer::RunMessageLoop();
  designer::EndDesigner();
  return code;
}
