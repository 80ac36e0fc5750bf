// Page 202 greets before editing starts; page 209 saves the catalogue and
// offers the Editor preview (Developer) or another catalogue (Editor).
#include <windows.h>

#include "apps/designer/designer.h"
#include "apps/designer/designer_ids.h"
#include "common/controls/bitmap_view.h"
#include "common/controls/wizard_diagrams.h"
#include "common/resource_ids.h"
#include "common/settings/runtime_files.h"
#include "common/settings/settings.h"
#include "winlib/catalogue/catalogue_file.h"

namespace designer {

// Drives the designer's first and last wizard pages, which share one display routine fed by two
// constant EndPage tables. Each time a page is shown, ShowEndPage sets its help, step text,
// picture, prompt and button for the mode held in State(). The start button only moves on, while
// the finish button runs Finish, which leaves a preview or saves first and then asks where to go.
// Finish changes the mode before it changes the page, so the page shown next finds the new mode in
// State().
void ShowContentPicture(HWND picture, const char* name) {
  char folder[MAX_PATH] = "";
  // A missing control, an unreadable option or an empty folder name leaves the picture as it is;
  // the pages work without one.
  if (!picture || !ReadOptionPath(folder, sizeof folder, tsl::runtime::kCompanyContent) || !folder[0]) return;
  const std::string path = std::string(folder) + "\\" + name;
  SendMessageA(picture, BITMAPM_SETIMAGE, 0, reinterpret_cast<LPARAM>(path.c_str()));
}

namespace {

void ShowBigText(HWND window, int id) {
  HWND text = GetDlgItem(window, id);
  // The font still belongs to State(), since WM_SETFONT hands over no ownership, so it must
  // outlive the control's use of it.
  SendMessageA(text, WM_SETFONT, reinterpret_cast<WPARAM>(State().bigFont.get()), TRUE);
  ShowPrompt(window, id, nullptr);
}

// What the start and finish pages show: a big text, a picture of the
// CompanyContent folder for each mode and the one button that goes on.
struct EndPage {
  // In each pair the "full" value serves when State().editing is false and the "editing" value
  // when it is true. Both are passed on, and only the picture is chosen in this file.
  DWORD helpFull, helpEditing;
  UINT stepFull, stepEditing;
  int picture;
  const char* pictureFull;
  const char* pictureEditing;
  int text;
  int button;
};
const EndPage kStartPage = {1001, 2001, IDS_STEP_DEVELOPER_MODIFY, IDS_STEP_EDITOR_MODIFY, IDC_START_PICTURE, tsl::runtime::kDeveloperStart,
                            tsl::runtime::kEditorStart, IDC_PROMPT_START, IDC_START};
const EndPage kFinishPage = {1008, 2008, IDS_STEP_DEVELOPER_DONE, IDS_STEP_EDITOR_DONE, IDC_FINISH_PICTURE, tsl::runtime::kDeveloperFinish,
                             tsl::runtime::kEditorFinish, IDC_PROMPT_FINISH, IDC_FINISH};

// Runs on every showing and not just once, because Finish can switch the mode between two visits
// to the same page.
void ShowEndPage(HWND window, const EndPage& page) {
  SetPageHelp(page.helpFull, page.helpEditing);
  SetWizardDiagram(window, kWizardDiagramDeveloper, kWizardDiagramEditor);
  SetWizardStep(window, page.stepFull, page.stepEditing);
  HWND picture = GetDlgItem(window, page.picture);
  SendMessageA(picture, BITMAPM_SETATTRIBUTE, BITMAP_ATTR_BACKGROUND, GetSysColor(COLOR_BTNFACE));
  ShowContentPicture(picture, State().editing ? page.pictureEditing : page.pictureFull);
  ShowBigText(window, page.text);
  HWND button = GetDlgItem(window, page.button);
  EnableWindow(button, TRUE);
  SetFocus(button);
}

void BackToSelection(HWND window) {
  GoToWizardPage(window, IDD_PAGE_SELECT);
}

// Each early return before a page change leaves the user on the finish page. A preview takes the
// first branch and never reaches SaveCatalog.
void Finish(HWND window) {
  DesignerState& state = State();
  if (state.preview) {
    AskUser(window, IDS_PREVIEW_COMPLETE, nullptr, IDS_WIZARD_COMPLETED, MB_OK | MB_ICONEXCLAMATION);
    // Clears the modified mark, as a preview ends without saving.
    state.modified = false;
    SetDesignerMode(window, false, false);
    BackToSelection(window);
    return;
  }
  if (!SaveCatalog(window, true)) return;
  const std::string name = state.open ? RecordData<CatalogueEntryData>(state.open)->name : "";
  // No is the default button, so a plain Enter closes the window in editing mode and returns to
  // the selection page otherwise.
  const int answer = AskUser(window, state.editing ? IDS_UPDATED_ANOTHER : IDS_UPDATED_PREVIEW, name.c_str(),
                             IDS_WIZARD_COMPLETED, MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2);
  // The catalogue is already saved here; Cancel only gives up the move to another page.
  if (answer == IDCANCEL) return;
  if (state.editing) {
    if (answer == IDYES) BackToSelection(window);
    else DestroyWindow(window);
    return;
  }
  if (answer == IDNO) {
    BackToSelection(window);
    return;
  }
  // Reached only by Yes outside editing mode. The mode is set first, then the wizard goes to the
  // page after the selection page, since the catalogue is already chosen.
  SetDesignerMode(window, true, true);
  GoToWizardPage(window, NextPageFrom(IDD_PAGE_SELECT));
}

}  // namespace

INT_PTR CALLBACK StartPageProc(HWND window, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_SHOWWINDOW:
      if (wParam) ShowEndPage(window, kStartPage);
      return 0;
    case PAGEM_SKIP:
      return IsPromptHidden(IDC_PROMPT_START);
    case PAGEM_PROMPTFORCONTROL:
      return wParam == IDC_PROMPT_START ? IDC_PROMPT_START : 0;
    case WM_COMMAND:
      // The dialog manager sends IDOK when Enter is pressed and no push button takes it, so Enter
      // goes on as the button does.
      if (LOWORD(wParam) == IDC_START || LOWORD(wParam) == IDOK) {
        NextWizardPage(window);
        return 1;
      }
      return 0;
    default:
      return 0;
  }
}

INT_PTR CALLBACK FinishPageProc(HWND window, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_SHOWWINDOW:
      if (wParam) ShowEndPage(window, kFinishPage);
      return 0;
    case PAGEM_SKIP:
      // Unlike the start page, this one is not skipped for a hidden prompt, because saving starts
      // from its button.
      return 0;
    case PAGEM_PROMPTFORCONTROL:
      return wParam == IDC_PROMPT_FINISH ? (IDC_PROMPT_FINISH | kPromptLabelDialog) : 0;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDC_FINISH || LOWORD(wParam) == IDOK) {
        Finish(window);
        return 1;
      }
      return 0;
    default:
      return 0;
  }
}

}  // namespace designer
