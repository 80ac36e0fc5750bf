// Page 205: the catalogue's style layouts, Word templates with the number
// of heading levels the contents take from them and the mapping of their
// styles to the contents. The chosen layout's preview picture shows beside
// the list, and its heading levels bound the number the catalogue asks for.
#include <windows.h>

#include "apps/designer/designer.h"
#include "apps/designer/designer_ids.h"
#include "common/controls/bitmap_view.h"
#include "common/controls/edit_fields.h"
#include "common/controls/record_combo.h"
#include "common/resource_ids.h"
#include "winlib/catalogue/catalogue_file.h"

namespace designer {

namespace {

CatalogueItemData* Item(RecordNode* record) { return RecordData<CatalogueItemData>(record); }
HWND Levels(HWND window) { return GetDlgItem(window, IDC_HEADING_LEVELS); }
HWND Combo(HWND window) { return GetDlgItem(window, IDC_STYLE_LAYOUTS); }

// The heading levels the catalogue asks for cannot pass the chosen layout's.
void ShowStyleLayout(HWND window, RecordNode* selected) {
  SendDlgItemMessageA(window, IDC_STYLE_PREVIEW, BITMAPM_SETIMAGE, 0, reinterpret_cast<LPARAM>(selected ? Item(selected)->image : ""));
  if (!selected) return;
  const int levels = Item(selected)->level > 0 ? Item(selected)->level : 1;
  SendMessageA(Levels(window), EDITSPINM_SETVALUE, static_cast<WPARAM>(-1), MAKELONG(levels, 1));
  StorePromptValue(window, IDC_PROMPT_LEVELS, Levels(window));
}

char* ChosenStyle(CatalogueTree* tree) { return tree->styleLayout; }

const LayoutListPage kPage = {CATALOGUE_STYLES, IDC_STYLE_LAYOUTS, IDS_NO_STYLES, IDC_PROMPT_STYLES, 1004,
                              IDS_STEP_DEVELOPER_STYLE_LAYOUT, IDS_STEP_EDITOR_STYLE_LAYOUT, ChosenStyle, sizeof CatalogueTree::styleLayout, ShowStyleLayout,
                              EditStyleLayout};

int LevelsAsked(HWND window) {
  BOOL number = FALSE;
  const UINT value = GetDlgItemInt(window, IDC_HEADING_LEVELS, &number, FALSE);
  return number ? static_cast<int>(value) : 0;
}

bool CanGoOn(HWND window) { return GetSelectedComboRecord(Combo(window)) && LevelsAsked(window) != 0; }

void RefreshNext(HWND window) { EnableWindow(GetDlgItem(window, IDC_NEXT), CanGoOn(window)); }

// A hidden heading-level prompt takes its field along. The list spans the
// page above them, so its empty hint shows whole either way.
void ArrangeLevels(HWND window) {
  const bool hidden = IsPromptHidden(IDC_PROMPT_LEVELS);
  ShowControl(window, IDC_PROMPT_LEVELS, !hidden);
  ShowControl(window, IDC_HEADING_LEVELS, !hidden);
}

}  // namespace

INT_PTR CALLBACK StylesPageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SHOWWINDOW:
      if (!wParam) break;
      ShowPrompt(window, IDC_PROMPT_LEVELS, Levels(window));
      ShowPrompt(window, IDC_PROMPT_STYLES_PREVIEW, nullptr);
      ArrangeLevels(window);
      RunLayoutListPage(kPage, window, message, wParam, lParam);
      RefreshNext(window);
      return 0;
    case PAGEM_SKIP:
      return IsPromptHidden(IDC_PROMPT_STYLES) ||
             IsPageTrivial(State().tree->lists[CATALOGUE_STYLES], State().tree->styleLayout, IDC_PROMPT_LEVELS);
    case PAGEM_PROMPTFORCONTROL:
      return static_cast<int>(wParam) >= IDC_PROMPT_STYLES && static_cast<int>(wParam) <= IDC_PROMPT_STYLES_PREVIEW
                 ? wParam
                 : 0;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDC_HEADING_LEVELS:
          if (HIWORD(wParam) == EN_CHANGE) {
            StorePromptValue(window, IDC_PROMPT_LEVELS, Levels(window));
            RefreshNext(window);
          }
          return 1;
        case IDOK:
        case IDC_NEXT:
          if (CanGoOn(window)) NextWizardPage(window);
          return 1;
        default: {
          const INT_PTR handled = RunLayoutListPage(kPage, window, message, wParam, lParam);
          RefreshNext(window);
          return handled;
        }
      }
    default:
      break;
  }
  return RunLayoutListPage(kPage, window, message, wParam, lParam);
}

}  // namespace designer
