#include "kit/project/kit_help.h"

#include <string>

#include "common/dialogs/help_or_reason.h"
#include "common/dialogs/html_help.h"
#include "common/settings/program_folder.h"
#include "common/settings/runtime_files.h"
#include "kit/kit_internal.h"

namespace kit {
namespace {

// Why Kit().helpFile is empty, as the trace said when the kit started: the
// program folder may be mended since, and Help names what the kit found.
std::string g_noHelpFile;

}  // namespace

void FindKitHelpFile() {
  const char* name = Kit().personality == PERSONALITY_AUTHOR ? tsl::runtime::kKitAuthorHelp : tsl::runtime::kKitHelp;
  g_noHelpFile = tsl::StoreHelpFileOrTrace(name, Kit().helpFile, sizeof(Kit().helpFile));
}

void OpenKitHelp(HWND owner, DWORD_PTR context) {
  OpenHelpOrSayWhy(owner, g_instance, Kit().helpFile, g_noHelpFile.c_str(), kHtmlHelpContext, context);
}

}  // namespace kit
