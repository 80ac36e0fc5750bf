// The menu bar's colour page: font face and size, bold and italic, the
// bar's alignment, the 3-D look and the six colours.
#include "plugins/navigation/modtoc/look_page.h"
#include "plugins/navigation/modtoc/menu_bar.h"
#include "plugins/navigation/modtoc/menu_color_page_ids.h"

namespace modtoc {

namespace {

const int kColorControls[] = {IDC_MENU_TEXT_COLOR, IDC_MENU_BACK_COLOR, IDC_MENU_SELECTED_TEXT_COLOR,
                              IDC_MENU_SELECTED_BACK_COLOR, IDC_MENU_HIGHLIGHT_COLOR, IDC_MENU_SHADOW_COLOR};

const LookBit kBits[] = {
    {IDC_MENU_BOLD, MENU_BOLD},
    {IDC_MENU_ITALIC, MENU_ITALIC},
    {IDC_MENU_3D, MENU_3D},
    {IDC_MENU_ALIGN_CENTRE, MENU_CENTRED},
    {IDC_MENU_ALIGN_EVEN, MENU_EVENLY_SPACED},
};

const LookPage kMenuLook = {IDC_MENU_FONT, IDC_MENU_SIZE, kBits, 5, kColorControls,
                            IDC_MENU_ALIGN_LEFT, MENU_CENTRED | MENU_EVENLY_SPACED};

}  // namespace

bool MenuColorPageMessage(HWND page, UINT message, LPARAM lParam, INT_PTR* result) {
  return LookPageMessage(kMenuLook, page, message, lParam, result);
}

}  // namespace modtoc
