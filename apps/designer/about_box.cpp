// The About box: the mode's name and icon, the version, the user and
// company of the Options and the memory the designer's records hold.
#include <windows.h>

#include "apps/designer/designer.h"
#include "apps/designer/designer_ids.h"
#include "common/dialogs/dialog_boxes.h"
#include "common/settings/version.h"
#include "common/text/memory_amount.h"
#include "common/text/text_format.h"
#include "common/dialogs/window_text.h"
#include "common/text/string_resource.h"

namespace designer {

namespace {

// Fills the box once, when it opens; the figures don't follow later changes. It reads the
// designer's shared state directly, so the dialog needs no parameter.
INT_PTR CALLBACK AboutProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: {
      DesignerState& state = State();
      // Developer's name and icon also while it previews Editor.
      const bool editor = state.editing && !state.preview;
      // Starts empty, and serves both the caption and the product line, so the two can't disagree.
      char name[128] = "";
      LoadStringUtf8(state.instance, editor ? IDS_NAME_EDITOR : IDS_NAME_DEVELOPER, name, sizeof name);
      tsl::SetWindowTextUtf8(dialog, (std::string("About ") + name).c_str());
      SendDlgItemMessageA(dialog, IDC_ABOUT_ICON, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconA(state.instance, MAKEINTRESOURCEA(editor ? IDI_EDITOR : IDI_DESIGNER))), 0);
      tsl::SetItemTextUtf8(dialog, IDC_ABOUT_PRODUCT, (std::string(name) + " " + TSL_VERSION_TEXT).c_str());
      tsl::SetItemTextUtf8(dialog, IDC_ABOUT_USER, state.user);
      tsl::SetItemTextUtf8(dialog, IDC_ABOUT_COMPANY, state.company);
      // Bytes held by the node pool and the number of its items in use, both taken at this moment.
      tsl::SetItemTextUtf8(dialog, IDC_ABOUT_MEMORY, MemoryLine(GetModuleNodePool()->bytes, CountPoolItemsInUse()).c_str());
      return TRUE;
    }
    case WM_COMMAND:
      // Esc and the close box arrive as IDCANCEL, so they end the dialog just as OK does.
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) EndDialog(dialog, 0);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

// The amount is split into a value and a unit before formatting. The arguments go in as value,
// unit, handles, and the placeholders of IDS_MEMORY_LINE must keep that order and those types.
std::string MemoryLine(uint32_t bytes, uint32_t handles) {
  const MemoryAmount amount = DescribeMemoryAmount(bytes);
  return WholeResourceText(State().instance, MAKEINTRESOURCEA(IDS_MEMORY_LINE), amount.value, amount.unit, handles);
}

// Returns only when the box has been closed; its result carries no information and is dropped.
void ShowAboutBox(HWND window) {
  RunModalDialog(State().instance, MAKEINTRESOURCEA(IDD_ABOUT), window, AboutProc, 0);
}

}  // namespace designer
