// The host services TslAuthor gives modbase when it binds it inside Word:
// Word is no editor of publishing projects, so the editor's services only
// say they were called; progress goes nowhere and reports go to the
// build's log.
#pragma once

#include "interfaces/modbase.h"

namespace author {

void FillHostSlots(CallbackTable& table);

}  // namespace author
