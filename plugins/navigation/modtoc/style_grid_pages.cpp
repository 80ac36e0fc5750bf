// The link and heading style pages of the toolbar contents: the CSS rule
// grid, its rows read from this module's strings. Link rules carry their
// pseudo-class ("hover:color"); the grid shows the name after it under the
// group's heading.
#include "common/dialogs/record_pages.h"
#include "plugins/navigation/modtoc/modtoc.h"
#include "plugins/navigation/modtoc/modtoc_pages.h"
#include "plugins/navigation/modtoc/modtoc_string_ids.h"
#include "plugins/navigation/modtoc/style_grid_page_ids.h"

namespace modtoc {

namespace {

const RuleGridSpec kLinkGrid = {IDC_STYLE_GRID, IDS_MODTOC_LINK_GRID, true, false};
const RuleGridSpec kHeadGrid = {IDC_STYLE_GRID, IDS_MODTOC_HEAD_GRID, false, false};

}  // namespace

bool StyleGridPageMessage(int16_t type, HWND page, UINT message, WPARAM wParam, LPARAM lParam, INT_PTR* result) {
  const RuleGridSpec* layout = type == REC_TSL_TOC_LINK ? &kLinkGrid : type == REC_TSL_TOC_HEAD ? &kHeadGrid
                                                                                                : nullptr;
  if (!layout) return false;
  *result = RunRuleGridPage(*layout, page, message, wParam, lParam);
  return true;
}

}  // namespace modtoc
