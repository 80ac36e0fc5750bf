// The box that shows the system's text for an error code.
#include "common/dialogs/message_box.h"
#include "common/settings/settings.h"

void TSL_API ShowSystemError(DWORD code) {
  char text[256] = "";
  FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
                 MAKELANGID(LANG_NEUTRAL, SUBLANG_SYS_DEFAULT), text, sizeof text, nullptr);
  DisplayMessageBox(GetActiveWindow(), text, "", MB_OK | MB_ICONERROR);
}
