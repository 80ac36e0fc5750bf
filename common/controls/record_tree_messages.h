// The messages between a record tree (or a record combo) and the dialog
// that holds it. The combos of the common library post the context-menu
// message as the trees of the window library do, so both take them from
// here.
#pragma once

#include <windows.h>

enum : UINT {
  RECORDTREEM_SELCHANGED = 2030,   // posted to the tree's parent after SelectRecordInTree
  RECORDTREEM_CONTEXTMENU = 2055,  // wParam command or 0, lParam screen x | y << 16
  RECORDTREEM_REDRAWSEL = 2056,    // repaint the selected item
  // wParam dragged, lParam target: non-zero refuses the drop. Sent again
  // with lParam 0 once a drop has moved the record (before the refill).
  RECORDTREEM_QUERYDROP = 2064,
};
