#include "kit/project/kit_help.h"

#include <string>

#include "common/dialogs/help_or_reason.h"
#include "common/dialogs/html_help.h"
#include "common/settings/program_folder.h"
#include "common/settings/runtime_files.h"
#include "kit/kit_internal.h"

namespace kit {
void FindKitHelpFile() {
  const char* name = Kit().personality == PERSONALITY_AUTHOR ? tsl::runtime::kKitAuthorHelp : tsl::runtime::kKitHelp;
  Kit().noHelpFile = tsl::StoreHelpFileOrTrace(name, Kit().helpFile, sizeof(Kit().helpFile));
}

void OpenKitHelp(HWND owner, DWORD_PTR context) {
  OpenHelpOrSayWhy(owner, g_instance, Kit().helpFile, Kit().noHelpFile.c_str(), kHtmlHelpContext, context);
}

}  // namespace kit
