/*
 * Sends a help request on to the viewer when a file name is given; a null or empty name leads
 * instead to a warning box that carries the reason.
 */
#include "common/dialogs/help_or_reason.h"

#include <string>

#include "common/dialogs/html_help.h"
#include "common/dialogs/message_box.h"
#include "common/resource_ids.h"
#include "common/text/text_format.h"

void OpenHelpOrSayWhy(HWND owner, HINSTANCE module, const char* file, const char* why, UINT command,
                      DWORD_PTR data) {
  if (file && file[0]) {
    CallHtmlHelp(owner, file, command, data);
    return;
  }
  const std::string text = WholeResourceText(module, MAKEINTRESOURCEA(IDS_NO_HELP_FILE), why ? why : "");
  (void)DisplayMessageBox(owner, text.c_str(), nullptr, MB_OK | MB_ICONWARNING);
}
