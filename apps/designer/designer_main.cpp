// Developer.exe and Editor.exe: the program is the designer library; this
// is only its entry. Its own file name chooses the mode.
#include <windows.h>

#include "apps/designer/designer.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  char path[MAX_PATH] = "";
  GetModuleFileNameA(nullptr, path, sizeof path);
  HWND main = designer::StartDesigner(instance, path);
  if (!main) return 1;
  ShowWindow(main, show);
  UpdateWindow(main);
  const int code = designer::RunMessageLoop();
  designer::EndDesigner();
  return code;
}
