// The build of one document: its publishing project (read, or made from
// the layout template on the first build), the engine and window layout
// of the current layout template, the style map merged, the build options
// copied, then written and built through modbase.
#pragma once

#include "addins/tsltrovix/trovix_state.h"

namespace trovix {

// 1 when the build ran and reported no error, else 0. The log lines go
// through the table's ReportMessage.
[[nodiscard]] int BuildTrovixDocument(const char* projectPath, CatalogueTree* settings);

// With a project in the table's lists: when it and the layout template
// both have global properties, the project takes the template's engine
// settings, module and proc id (its own settings are freed).
void TakeTemplateEngine(const char* layoutTemplate);

// Fills the build options the settings lack as "accept the defaults"
// does: a folder named after the document beside it, "default", ".htm".
void FillMissingBuildOptions(CatalogueTree* settings, const char* documentPath);

// The project's flags after the build options are copied in: the three
// the options page sets (no spaces in file names, clear the output
// folder, keep temporary files) come from the settings, every other one
// stays the project's own (its layout template's Word lists as HTML
// lists, for one); the settings' force-styles bit is Word's business.
uint32_t ProjectFlagsWithOptions(uint32_t projectFlags, uint32_t settingsFlags);

// The layout template the settings name ("" without one).
const char* LayoutTemplateOf(const CatalogueTree* settings);

}  // namespace trovix
