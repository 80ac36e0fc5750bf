// The messages between a record tree (or a record combo) and the dialog
// that holds it. The combos of the common library post the context-menu
// message as the trees of the window library do, so both take them from
// here. The context-menu request and the redraw of the selected item are
// the record messages RECM_CONTEXTMENU and RECM_CHANGED (interfaces/
// modbase.h): the modules' pages post the same messages to the windows
// that hold their trees.
#pragma once

#include <windows.h>

#include "interfaces/modbase.h"
#include "interfaces/page_messages.h"

enum : UINT {
  // Posted to the tree's parent after SelectRecordInTree. The parent is a
  // page that must now enable its controls for the new selection: what
  // PAGEM_UPDATECONTROLS asks of a page, so the tree posts that message.
  RECORDTREEM_SELCHANGED = PAGEM_UPDATECONTROLS,
  // wParam dragged, lParam target: non-zero refuses the drop. Sent again
  // with lParam 0 once a drop has moved the record (before the refill).
  RECORDTREEM_QUERYDROP = 2064,
};
