// modbase's link selector: the controls with which a page points one of
// its items at a URL or a local file, with an optional frame target. A page
// places seven controls with consecutive ids from `firstId` and calls these
// through the callback table, whose slots the kit may fill with its own.
#pragma once

#include "interfaces/modbase.h"

namespace modbase {

// Control ids relative to the page's first id.
enum LinkControl : int {
  LINK_KIND = 0,         // combo box: not linked, URL, file
  LINK_TEXT_LABEL = 1,   // "&Url:" or "&File:"
  LINK_HIDDEN_EDIT = 2,  // stays hidden
  LINK_FILE = 3,         // DD_FILE
  LINK_URL = 4,          // edit
  LINK_TARGET_LABEL = 5,
  LINK_TARGET = 6,  // combo box: "<<none>>" and the four frame names
};

void TSL_API InitLinkControls(HWND dialog, int firstId);
void TSL_API ShowLinkControls(HWND dialog, int firstId, LinkFields* link);
void TSL_API ReadLinkControls(HWND dialog, int firstId, LinkFields* link);
int TSL_API HandleLinkCommand(HWND dialog, WPARAM command, HWND control, int firstId,
                              LinkFields* link, int store);
// Selects the kind and shows the controls that kind uses.
void SetLinkKind(HWND dialog, int firstId, int kind);

}  // namespace modbase
