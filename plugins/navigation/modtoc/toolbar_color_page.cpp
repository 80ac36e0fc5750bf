// The toolbar's colour page (toolbar contents and navigation toolbar):
// font face and size, bold and italic, the 3-D look and the six colours.
#include "plugins/navigation/modtoc/look_page.h"
#include "plugins/navigation/modtoc/modtoc.h"
#include "plugins/navigation/modtoc/modtoc_pages.h"
#include "plugins/navigation/modtoc/toolbar_color_page_ids.h"

namespace modtoc {

namespace {

const int kColorControls[] = {IDC_TOOLBAR_TEXT_COLOR, IDC_TOOLBAR_BUTTON_COLOR, IDC_TOOLBAR_BORDER_COLOR,
                              IDC_TOOLBAR_BAR_COLOR, IDC_TOOLBAR_HIGHLIGHT_COLOR, IDC_TOOLBAR_SHADOW_COLOR};

const LookBit kBits[] = {
    {IDC_TOOLBAR_BOLD, TBAR_BOLD},
    {IDC_TOOLBAR_ITALIC, TBAR_ITALIC},
    {IDC_TOOLBAR_3D, TBAR_3D},
};

const LookPage kToolbarLook = {IDC_TOOLBAR_FONT, IDC_TOOLBAR_SIZE, kBits, 3, kColorControls, 0, 0};

}  // namespace

bool ToolbarColorPageMessage(HWND page, UINT message, LPARAM lParam, INT_PTR* result) {
  return LookPageMessage(kToolbarLook, page, message, lParam, result);
}

}  // namespace modtoc
