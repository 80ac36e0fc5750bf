// The css-rules page of the style records: a rule grid over modbase's CSS
// vocabulary (the grid itself is the common library's).
#include <windows.h>

#include "host/records/builtin_records.h"
#include "host/pages/prop_page.h"
#include "host/pages/prop_resource.h"

namespace modbase {

bool CssPageMessage(int16_t type, HWND page, UINT message, WPARAM wParam, LPARAM lParam, INT_PTR* result) {
  if (type != REC_CSS_RULES) return false;
  static const RuleGridSpec kCssRules = {IDC_CSS_GRID, IDS_CSS_CATALOGUE, false, false};
  *result = RunRuleGridPage(kCssRules, page, message, wParam, lParam);
  return true;
}

}  // namespace modbase
