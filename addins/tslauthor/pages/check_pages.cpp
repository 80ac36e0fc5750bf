// Pages 213 and 214 of the author wizard: a document checked out to a
// folder under the author's name, and checked back in from there.
#include "common/dialogs/window_text.h"
#include "addins/tslauthor/wizard/author_page_ids.h"
#include "addins/tslauthor/wizard/author_pages.h"
#include "addins/tslauthor/author_resource.h"
#include "addins/tslauthor/wizard/page_procedure.h"
#include "addins/tslauthor/project/project_markers.h"
#include "addins/tslauthor/wizard/wizard_frame.h"
#include "common/controls/edit_fields.h"
#include "common/resource_ids.h"

namespace author {

namespace {

// Two wizard pages run on one set of functions, and a constant record supplies the help context,
// control ids and step text in which they differ. The thin per-page handlers pass that record to
// Open, Finish or FieldChanged, and RunAuthorPage gets them through the PageHandlers tables.
// Opening fills in the user name and a folder, edits re-evaluate the Finish button, and finishing
// hands both fields and state.selectedRecord to the check-out or check-in call. Success leads to
// the start page; failure leaves the page as it is.
struct CheckPage {
  int helpContext;
  int nameId;
  int folderId;
  UINT step;
};
constexpr CheckPage kCheckOut = {3001, IDC_AUTHOR_CHECKOUT_NAME, IDC_AUTHOR_CHECKOUT_FOLDER, IDS_STEP_AUTHOR_CHECKOUT};
constexpr CheckPage kCheckIn = {3000, IDC_AUTHOR_CHECKIN_NAME, IDC_AUTHOR_CHECKIN_FOLDER, IDS_STEP_AUTHOR_CHECKIN};

// The buffer takes the longest Windows user name, 256 characters, and its terminator. A failed
// call gives an empty name, which keeps Finish disabled until the author types one.
std::string WindowsUser() {
  char name[257] = "";
  DWORD size = sizeof(name);
  if (!GetUserNameA(name, &size)) name[0] = 0;
  return name;
}

void Refresh(HWND frame, const CheckPage& page) {
  EnableFrameButton(frame, IDC_AUTHOR_FINISH,
                    GetWindowTextLengthW(GetDlgItem(frame, page.nameId)) > 0 && !ItemText(frame, page.folderId).empty());
}

void Open(HWND frame, AuthorState& state, const CheckPage& page, const std::string& folder) {
  state.helpContext = page.helpContext;
  SendDlgItemMessageA(frame, page.folderId, FILEM_SETTIPS, IDS_AUTHOR_CLEAR_FOLDER_TIP,
                      reinterpret_cast<LPARAM>(Instance()));
  SendDlgItemMessageA(frame, page.nameId, EM_LIMITTEXT, 260, 0);
  tsl::SetItemTextUtf8(frame, page.nameId, WindowsUser().c_str());
  tsl::SetItemTextUtf8(frame, page.folderId, folder.c_str());
  SetStep(frame, page.step);
  // Comes after both fields are filled, because the button's state is read back from their text.
  Refresh(frame, page);
}

// The folder as typed, without a closing backslash.
std::string ChosenFolder(HWND frame, const CheckPage& page) {
  std::string folder = ItemText(frame, page.folderId);
  if (folder.size() > 260) folder.resize(260);
  while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
  return folder;
}

void Finish(HWND frame, AuthorState& state, const CheckPage& page, bool checkOut) {
  RecordNode* document = state.selectedRecord;
  if (!document) return;
  const std::string user = ItemText(frame, page.nameId);
  const std::string folder = ChosenFolder(frame, page);
  if (checkOut) {
    // On false the page stays with the fields as typed, so the author can correct them and press
    // Finish again.
    if (!CheckOutDocument(frame, state, document, folder.c_str(), user.c_str())) return;
  } else {
    if (!CheckInDocument(frame, state, document, folder.c_str(), user.c_str())) return;
    state.option = 1;  // open the document next
  }
  ShowAuthorPage(frame, IDD_AUTHOR_START);
}

void Back(HWND frame, AuthorState&) { ShowAuthorPage(frame, IDD_AUTHOR_START); }

// A check-out starts in the root of the first floppy drive, a check-in
// where its check-out went.
void OpenCheckOut(HWND frame, AuthorState& state) { Open(frame, state, kCheckOut, "A:\\"); }

void OpenCheckIn(HWND frame, AuthorState& state) {
  std::string folder = "A:\\";
  std::string user, recorded;
  // The folder comes from the marker of the selected document; without a record, a readable marker
  // or a recorded folder, the floppy root stands. The recorded user is read but not shown: Open
  // fills in the current Windows user.
  if (state.selectedRecord &&
      ReadMarker(MarkerPathOf(DocumentPathOf(state.selectedRecord)), 520, &user, &recorded) && !recorded.empty())
    folder = recorded;
  Open(frame, state, kCheckIn, folder);
}

void FinishCheckOut(HWND frame, AuthorState& state) { Finish(frame, state, kCheckOut, true); }
void FinishCheckIn(HWND frame, AuthorState& state) { Finish(frame, state, kCheckIn, false); }

// The notification code is not looked at, so whatever either field reports refreshes the button.
// FALSE marks a control that is not one of the two.
BOOL FieldChanged(HWND frame, const CheckPage& page, int id) {
  if (id != page.nameId && id != page.folderId) return FALSE;
  Refresh(frame, page);
  return TRUE;
}
BOOL CheckOutCommand(HWND frame, AuthorState&, int id, int) { return FieldChanged(frame, kCheckOut, id); }
BOOL CheckInCommand(HWND frame, AuthorState&, int id, int) { return FieldChanged(frame, kCheckIn, id); }

}  // namespace

INT_PTR CALLBACK CheckOutPageProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam) {
  static const PageHandlers page = {
      .open = OpenCheckOut, .back = Back, .finish = FinishCheckOut, .command = CheckOutCommand};
  return RunAuthorPage(page, frame, message, wParam, lParam);
}

INT_PTR CALLBACK CheckInPageProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam) {
  static const PageHandlers page = {
      .open = OpenCheckIn, .back = Back, .finish = FinishCheckIn, .command = CheckInCommand};
  return RunAuthorPage(page, frame, message, wParam, lParam);
}

}  // namespace author
