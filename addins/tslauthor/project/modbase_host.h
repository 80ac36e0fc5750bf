// The host services TslAuthor gives modbase when it binds it inside Word:
// Word is no editor of publishing projects, so the editor's services only
// say they were called; progress goes nowhere and reports go to the
// build's log.
#pragma once

#include "interfaces/modbase.h"

namespace author {

void FillHostSlots(CallbackTable& table);

// The one table TslAuthor binds modbase with, for a build or a read. It
// lives as long as the process: modbase and the plug-ins are one library
// each in Word and keep the table they were last given, also after
// TslAuthor hands them back to a host bound before it (TslZep, TslTrovix).
CallbackTable& AuthorTable();

}  // namespace author
