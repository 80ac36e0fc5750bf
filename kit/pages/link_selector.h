// The link selector inside the kit: a host record's link block keeps only
// the id of a zeplink of the open project, and the selector's controls
// edit that zeplink. Controls, from the page's base id: base the kind
// combo, base + 1 the destination label, base + 2 the topic field, base + 3
// the file field, base + 4 the URL field, base + 6 the target combo.
#pragma once

#include <windows.h>

#include "interfaces/modbase.h"

namespace kit {

struct KitContext;

void TSL_API InitZepLinkControls(HWND dialog, int base);
void TSL_API ShowZepLinkControls(HWND dialog, int base, LinkFields* link);
void TSL_API ReadZepLinkControls(HWND dialog, int base, LinkFields* link);
int TSL_API HandleZepLinkCommand(HWND dialog, WPARAM command, HWND control, int base, LinkFields* link,
                                 int store);
// The href and target window the build makes of the block's zeplink
// (text is the link's text, or null); 1 when it gives an href.
int TSL_API ResolveZepLinkTarget(BuildContext* context, LinkFields* link, LPARAM text, char* href, char* target);
// Selects the last target entry named name (case ignored); the entry
// "no target" when there is none.
void SelectTargetInCombo(HWND dialog, int base, const char* name);
// The zeplink a link block names; null when there is none.
RecordNode* ZepLinkOf(const KitContext& kit, const LinkFields* link);
// Puts the selector into the kit's table.
void FillKitLinkSelectorSlots();

}  // namespace kit
