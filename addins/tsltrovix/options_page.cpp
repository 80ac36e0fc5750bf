/*
 * Shows the build options held in the settings and writes them back when the user goes on. While
 * the page is open an edit only marks the document modified; the settings take the new values in
 * OnNext, all at once, before the build page is shown. The pageInit flag keeps the page's own
 * filling of the controls from counting as an edit.
 */
#include "addins/tsltrovix/options_page.h"

#include <cstdlib>

#include "common/dialogs/window_text.h"
#include "addins/tsltrovix/build_document.h"
#include "addins/tsltrovix/trovix_resource.h"
#include "addins/tsltrovix/trovix_state.h"
#include "addins/tsltrovix/wizard_frame.h"
#include "common/controls/edit_fields.h"
#include "common/dialogs/dialog_pages.h"
#include "common/resource_ids.h"
#include "interfaces/record_flags.h"

namespace trovix {

namespace {

constexpr int kFieldIds[] = {IDC_TROVIX_HTMLDIR, IDC_TROVIX_INCFILE, IDC_TROVIX_HTMLNAME, IDC_TROVIX_HTMLEXT};

struct BoxRow {
  int id;
  uint32_t bit;
};
// OnInit and IsOptionControl walk this table, but OnNext hands the boxes to OptionFlags one by
// one, so a further box needs a change there too.
constexpr BoxRow kBoxes[] = {
    {IDC_TROVIX_NOSPACES, GLOBAL_NO_BLANKS_IN_NAMES},
    {IDC_TROVIX_CLEAROUTPUT, GLOBAL_CLEAR_OUTPUT},
    {IDC_TROVIX_KEEPTEMP, GLOBAL_KEEP_TEMPORARY_FILES},
};

void OnInit(HWND frame) {
  TrovixState& state = State();
  CatalogueTree* settings = state.settings;
  SetPageStep(frame, 5004, IDS_STEP_TROVIX_OPTIONS);
  // Has to run before the controls are filled, since they are set from the same settings.
  FillMissingBuildOptions(settings, state.documentPath);
  for (int id : kFieldIds) SendDlgItemMessageA(frame, id, EM_LIMITTEXT, 260, 0);
  for (int id : {IDC_TROVIX_HTMLDIR, IDC_TROVIX_INCFILE}) {
    SendDlgItemMessageA(frame, id, FILEM_SETTIPS, IDS_TROVIX_FOLDER_TIPS, reinterpret_cast<LPARAM>(Instance()));
  }
  SendDlgItemMessageA(frame, IDC_TROVIX_MAXNAME, EM_LIMITTEXT, 3, 0);
  // Setting the text of an edit field raises EN_CHANGE, which would otherwise mark the document
  // modified as soon as the page opens.
  state.pageInit = true;
  FillComboFromStrings(frame, IDC_TROVIX_CODING, Instance(), IDS_TROVIX_CODING_FIRST, 3);
  tsl::SetItemTextUtf8(frame, IDC_TROVIX_HTMLDIR, settings->htmldir);
  tsl::SetItemTextUtf8(frame, IDC_TROVIX_INCFILE, settings->inc);
  tsl::SetItemTextUtf8(frame, IDC_TROVIX_HTMLNAME, settings->htmlname);
  tsl::SetItemTextUtf8(frame, IDC_TROVIX_HTMLEXT, settings->htmlext);
  // Settings that never set a limit show the field's own default.
  if (settings->max > 0) SendDlgItemMessageA(frame, IDC_TROVIX_MAXNAME, EDITSPINM_SETVALUE, settings->max, 0);
  // The combo index is itself the stored coding. An index outside the list leaves nothing
  // selected, and OnNext then stores 0.
  SendDlgItemMessageA(frame, IDC_TROVIX_CODING, CB_SETCURSEL, static_cast<WPARAM>(settings->coding), 0);
  for (const BoxRow& box : kBoxes) CheckDlgButton(frame, box.id, (settings->flags & box.bit) ? BST_CHECKED : BST_UNCHECKED);
  state.pageInit = false;
  EnableWindow(GetDlgItem(frame, IDC_TROVIX_NEXT), TRUE);
  HWND first = GetDlgItem(frame, IDC_TROVIX_HTMLDIR);
  SetFocus(first);
  SendMessageA(first, EM_SETSEL, 0, -1);
}

void OnNext(HWND frame) {
  CatalogueTree* settings = State().settings;
  tsl::ItemTextInto(frame, IDC_TROVIX_HTMLDIR, settings->htmldir, sizeof(settings->htmldir));
  tsl::ItemTextInto(frame, IDC_TROVIX_HTMLNAME, settings->htmlname, sizeof(settings->htmlname));
  tsl::ItemTextInto(frame, IDC_TROVIX_HTMLEXT, settings->htmlext, sizeof(settings->htmlext));
  tsl::ItemTextInto(frame, IDC_TROVIX_INCFILE, settings->inc, sizeof(settings->inc));
  const LRESULT coding = SendDlgItemMessageA(frame, IDC_TROVIX_CODING, CB_GETCURSEL, 0, 0);
  settings->coding = coding == CB_ERR ? 0 : static_cast<int32_t>(coding);
  // An empty or non-numeric field gives 0, which OnInit takes as no limit set: on the next visit
  // the field shows its own default instead of 0.
  settings->max = static_cast<int32_t>(GetDlgItemInt(frame, IDC_TROVIX_MAXNAME, nullptr, FALSE));
  settings->flags = OptionFlags(settings->flags, IsDlgButtonChecked(frame, IDC_TROVIX_NOSPACES) == BST_CHECKED,
                                IsDlgButtonChecked(frame, IDC_TROVIX_CLEAROUTPUT) == BST_CHECKED,
                                IsDlgButtonChecked(frame, IDC_TROVIX_KEEPTEMP) == BST_CHECKED);
  ShowTrovixPage(frame, IDD_TROVIX_BUILD);
}

// Tells the option controls from the page's other controls, whose notifications must not mark the
// document modified.
bool IsOptionControl(int id) {
  for (int field : kFieldIds) {
    if (field == id) return true;
  }
  for (const BoxRow& box : kBoxes) {
    if (box.id == id) return true;
  }
  return id == IDC_TROVIX_MAXNAME || id == IDC_TROVIX_CODING;
}

}  // namespace

uint32_t OptionFlags(uint32_t flags, bool noSpaces, bool clearOutput, bool keepTemporary) {
  // Clearing the bits first is what lets an unchecked box turn its option off. If
  // GLOBAL_CLEAR_OUTPUT was set and clearOutput is false, the bit goes here and is not put back.
  flags &= ~TROVIX_BUILD_OPTIONS;
  if (noSpaces) flags |= GLOBAL_NO_BLANKS_IN_NAMES;
  if (clearOutput) flags |= GLOBAL_CLEAR_OUTPUT;
  if (keepTemporary) flags |= GLOBAL_KEEP_TEMPORARY_FILES;
  return flags;
}

INT_PTR CALLBACK BuildOptionsPageProc(HWND frame, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      OnInit(frame);
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      if (id == IDOK) {
        PostNextWhenEnabled(frame);
        return TRUE;
      }
      if (id == IDC_TROVIX_NEXT) {
        OnNext(frame);
        return TRUE;
      }
      const int code = HIWORD(wParam);
      // One test serves all the controls: EN_CHANGE comes from the edit fields, BN_CLICKED from
      // the boxes and CBN_SELCHANGE from the coding list. Other notifications, such as a change of
      // focus, are no edit.
      if (IsOptionControl(id) && !State().pageInit &&
          (code == EN_CHANGE || code == BN_CLICKED || code == CBN_SELCHANGE)) {
        State().modified = true;
      }
      return FALSE;
    }
    default:
      return FALSE;
  }
}

}  // namespace trovix
