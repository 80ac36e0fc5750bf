// Pages 213 and 214 of the author wizard: a document checked out to a
// folder under the author's name, and checked back in from there.
#include "addins/tslauthor/author_page_ids.h"
#include "addins/tslauthor/author_pages.h"
#include "addins/tslauthor/author_resource.h"
#include "addins/tslauthor/project_markers.h"
#include "addins/tslauthor/wizard_frame.h"
#include "common/controls/edit_fields.h"

namespace author {

namespace {

// What tells the two pages apart. Both run the same code below, so a step added there must hold
// for checking out and checking in alike; the other differences hang on the checkOut flag.
struct CheckPage {
  int helpContext;
  int nameId;
  int folderId;
  UINT step;
};
constexpr CheckPage kCheckOut = {3001, IDC_AUTHOR_CHECKOUT_NAME, IDC_AUTHOR_CHECKOUT_FOLDER, STEP_AUTHOR_CHECKOUT};
constexpr CheckPage kCheckIn = {3000, IDC_AUTHOR_CHECKIN_NAME, IDC_AUTHOR_CHECKIN_FOLDER, STEP_AUTHOR_CHECKIN};

// Gives the suggested author name. A failed lookup yields an empty string, which leaves the name
// field blank and so keeps Finish disabled until a name is typed.
std::string WindowsUser() {
  char name[257] = "";
  DWORD size = sizeof(name);
  if (!GetUserNameA(name, &size)) name[0] = 0;
  return name;
}

void Refresh(HWND frame, const CheckPage& page) {
  EnableFrameButton(frame, IDC_AUTHOR_FINISH,
                    GetWindowTextLengthA(GetDlgItem(frame, page.nameId)) > 0 && !ItemText(frame, page.folderId).empty());
}

void Open(HWND frame, AuthorState& state, const CheckPage& page, const std::string& folder) {
  state.helpContext = page.helpContext;
  SendDlgItemMessageA(frame, page.folderId, FILEM_SETTIPS, IDS_AUTHOR_CLEAR_FOLDER_TIP,
                      reinterpret_cast<LPARAM>(Instance()));
  SendDlgItemMessageA(frame, page.nameId, EM_LIMITTEXT, 260, 0);
  SetDlgItemTextA(frame, page.nameId, WindowsUser().c_str());
  SetDlgItemTextA(frame, page.folderId, folder.c_str());
  SetStep(frame, page.step);
  // Settled last, when both fields hold their text: if Windows gave no name, the page starts with
  // Finish disabled although the folder is filled.
  Refresh(frame, page);
}

// The folder as typed, without a closing backslash.
std::string ChosenFolder(HWND frame, const CheckPage& page) {
  std::string folder = ItemText(frame, page.folderId);
  // Cut before the trim, so that a separator left at the end by the cut goes too.
  if (folder.size() > 260) folder.resize(260);
  while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
  return folder;
}

void Finish(HWND frame, AuthorState& state, const CheckPage& page, bool checkOut) {
  RecordNode* document = state.selectedRecord;
  // Enter arrives as IDOK even while the button is grey, so its state is tested here; it stands
  // for both fields being filled, as Refresh last found them.
  if (!document || !IsWindowEnabled(GetDlgItem(frame, IDC_AUTHOR_FINISH))) return;
  const std::string user = ItemText(frame, page.nameId);
  const std::string folder = ChosenFolder(frame, page);
  if (checkOut) {
    // A failure in either branch leaves the page open with its fields as typed; option changes
    // only after a successful check-in.
    if (!CheckOutDocument(frame, state, document, folder.c_str(), user.c_str())) return;
  } else {
    if (!CheckInDocument(frame, state, document, folder.c_str(), user.c_str())) return;
    state.option = 1;  // open the document next
  }
  ShowAuthorPage(frame, IDD_AUTHOR_START);
}

INT_PTR CheckPageProc(HWND frame, UINT message, WPARAM wParam, const CheckPage& page, bool checkOut) {
  AuthorState* state = PageState(frame);
  if (!state) return FALSE;
  switch (message) {
    case WM_INITDIALOG: {
      std::string folder = "A:\\";
      // A check-in suggests the folder recorded as the second text of the document's marker.
      // Without a selected document, a readable marker or a recorded folder, the drive above
      // stands.
      if (!checkOut && state->selectedRecord) {
        std::string user, recorded;
        if (ReadMarker(MarkerPathOf(DocumentPathOf(state->selectedRecord)), 520, &user, &recorded) &&
            !recorded.empty())
          folder = recorded;
      }
      Open(frame, *state, page, folder);
      return TRUE;
    }
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      // The ids come from the page record at run time, so they cannot be case labels below.
      if (id == page.nameId || id == page.folderId) {
        Refresh(frame, page);
        return TRUE;
      }
      switch (id) {
        case IDOK:
        case IDC_AUTHOR_FINISH:
          Finish(frame, *state, page, checkOut);
          return TRUE;
        case IDC_AUTHOR_BACK:
          ShowAuthorPage(frame, IDD_AUTHOR_START);
          return TRUE;
        default:
          return FALSE;
      }
    }
    default:
      return FALSE;
  }
}

}  // namespace

INT_PTR CALLBACK CheckOutPageProc(HWND frame, UINT message, WPARAM wParam, LPARAM) {
  return CheckPageProc(frame, message, wParam, kCheckOut, true);
}

INT_PTR CALLBACK CheckInPageProc(HWND frame, UINT message, WPARAM wParam, LPARAM) {
  return CheckPageProc(frame, message, wParam, kCheckIn, false);
}

}  // namespace author
