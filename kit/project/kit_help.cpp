#include "kit/project/kit_help.h"

#include <string>

#include "common/dialogs/html_help.h"
#include "common/dialogs/message_box.h"
#include "common/settings/program_folder.h"
#include "common/settings/runtime_files.h"
#include "common/text/text_format.h"
#include "kit/kit_internal.h"
#include "kit/kit_resource.h"

namespace kit {
namespace {

// Why rZP.helpFile is empty, as the trace said when the kit started: the
// program folder may be mended since, and Help names what the kit found.
std::string g_noHelpFile;

}  // namespace

void FindKitHelpFile() {
  const char* name = rZP.personality == PERSONALITY_AUTHOR ? tsl::runtime::kKitAuthorHelp : tsl::runtime::kKitHelp;
  g_noHelpFile = tsl::StoreHelpFileOrTrace(name, rZP.helpFile, sizeof(rZP.helpFile));
}

void OpenKitHelp(HWND owner, DWORD_PTR context) {
  if (rZP.helpFile[0]) {
    CallHtmlHelp(owner, rZP.helpFile, kHtmlHelpContext, context);
    return;
  }
  const std::string text =
      WholeResourceText(g_instance, MAKEINTRESOURCEA(IDS_NO_HELP_FILE), g_noHelpFile.c_str());
  (void)DisplayMessageBox(owner, text.c_str(), nullptr, MB_OK | MB_ICONWARNING);
}

}  // namespace kit
