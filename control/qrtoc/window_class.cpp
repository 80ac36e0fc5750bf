#include "control/qrtoc/window_class.h"

#include "control/qrtoc/qrtoc_module.h"

namespace qrtoc {

// No whole-window redraw on resize: the windows are covered by their
// children, which repaint themselves.
bool RegisterObjectClass(const char* name, WNDPROC procedure) {
  WNDCLASSEXA windowClass{};
  windowClass.cbSize = sizeof windowClass;
  if (GetClassInfoExA(ModuleInstance(), name, &windowClass)) return true;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = ModuleInstance();
  windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = name;
  return RegisterClassExA(&windowClass) != 0;
}

}  // namespace qrtoc
