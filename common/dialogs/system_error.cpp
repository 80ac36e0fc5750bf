// The box that shows the system's text for an error code.
#include "common/dialogs/message_box.h"
#include "common/settings/settings.h"
#include "common/text/system_error_text.h"

void TSL_API ShowSystemError(DWORD code) {
  // The system's text ends in a line break, which the box would show as
  // an empty line: it comes through the one helper that trims it.
  DisplayMessageBox(GetActiveWindow(), tsl::SystemErrorText(code).c_str(), "", MB_OK | MB_ICONERROR);
}
