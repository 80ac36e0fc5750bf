/*
 * Keeps the personality's help path and the reason for a missing one together in the context, so
 * finding must run before opening.
 */
#include "kit/project/kit_help.h"

#include <string>

#include "common/dialogs/help_or_reason.h"
#include "common/dialogs/html_help.h"
#include "common/settings/program_folder.h"
#include "common/settings/runtime_files.h"
#include "kit/kit_internal.h"

namespace kit {
// The size limit relies on helpFile being an array; sizeof a pointer would give the pointer's
// size.
void FindKitHelpFile(KitContext& kit) {
  const char* name = kit.personality == PERSONALITY_AUTHOR ? tsl::runtime::kKitAuthorHelp : tsl::runtime::kKitHelp;
  kit.noHelpFile = tsl::StoreHelpFileOrTrace(name, kit.helpFile, sizeof(kit.helpFile));
}

// Passes path and reason together, leaving the choice between viewer and box to OpenHelpOrSayWhy.
void OpenKitHelp(const KitContext& kit, HWND owner, DWORD_PTR context) {
  OpenHelpOrSayWhy(owner, g_instance, kit.helpFile, kit.noHelpFile.c_str(), kHtmlHelpContext, context);
}

}  // namespace kit
