// Page 221 "Link - Expand/Collapse text block".
#include <string>

#include "addins/tslauthor/author_command.h"
#include "addins/tslauthor/project/content_collection.h"
#include "addins/tslauthor/links/link_page.h"
#include "addins/tslauthor/links/link_resource.h"
#include "addins/tslauthor/links/link_texts.h"
#include "addins/tslauthor/wizard/page_helpers.h"
#include "addins/tslauthor/wizard/page_procedure.h"
#include "addins/tslauthor/project/project_model.h"
#include "addins/tslauthor/project/project_paths.h"
#include "common/dialogs/message_box.h"
#include "common/resource_ids.h"
#include "common/settings/program_folder.h"
#include "common/settings/runtime_files.h"

namespace author {

namespace {

// The edit's former window procedure is kept under this name on the window itself, so
// BookmarkEditProc needs no shared variable to find it.
constexpr char kBookmarkFilterProp[] = "TslBookmarkEdit";

// The bookmark field takes letters, digits and "_" only.
LRESULT CALLBACK BookmarkEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
  auto previous = reinterpret_cast<WNDPROC>(GetPropA(edit, kBookmarkFilterProp));
  // The edit is subclassed wide: a character beyond ASCII is never a
  // bookmark's.
  if (message == WM_CHAR && (wParam >= 0x80 || !IsBookmarkCharacter(static_cast<char>(wParam)))) {
    // Returning without calling the former procedure swallows the character. The range test comes
    // before the cast to char on purpose: U+0141 cut to its low byte would be 0x41, the letter A,
    // and would pass.
    MessageBeep(MB_ICONEXCLAMATION);
    return 0;
  }
  // This is the last message a window gets, so the filter undoes itself here. The former procedure
  // was read into a local at the top and can still be called below after its property is gone.
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
    RemovePropA(edit, kBookmarkFilterProp);
  }
  // A value read with GetWindowLongPtr may be a handle rather than a plain address, so it has to
  // go through CallWindowProc and not be called directly.
  return CallWindowProcW(previous, edit, message, wParam, lParam);
}

// Finish needs both fields. Only the lengths are looked at, so a text of nothing but spaces counts
// as filled.
void UpdateFinish(HWND frame) {
  const bool filled = GetWindowTextLengthW(GetDlgItem(frame, IDC_BLOCK_TEXT)) > 0 &&
                      GetWindowTextLengthW(GetDlgItem(frame, IDC_BLOCK_BOOKMARK)) > 0;
  EnableWindow(GetDlgItem(frame, IDC_AUTHOR_FINISH), filled);
}

void OnOpen(HWND frame, AuthorState& state) {
  state.helpContext = 3011;
  // One less than the buffer size leaves room for the terminator. The limit counts characters, not
  // bytes.
  for (int id : {IDC_BLOCK_TEXT, IDC_BLOCK_BOOKMARK}) SendDlgItemMessageA(frame, id, EM_LIMITTEXT, kTextBytes - 1, 0);
  HWND bookmark = GetDlgItem(frame, IDC_BLOCK_BOOKMARK);
  // The property must be set before the procedure is replaced: BookmarkEditProc reads it on each
  // message and would otherwise forward to a null procedure.
  SetPropA(bookmark, kBookmarkFilterProp, reinterpret_cast<HANDLE>(GetWindowLongPtrW(bookmark, GWLP_WNDPROC)));
  SetWindowLongPtrW(bookmark, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(BookmarkEditProc));
  SetStep(frame, IDS_STEP_BLOCK_START);
  CheckRadioButton(frame, IDC_BLOCK_EXPANDED, IDC_BLOCK_COLLAPSED, IDC_BLOCK_COLLAPSED);
  UpdateFinish(frame);
}

// The arrow the block's link shows, copied into the project's pictures.
std::string ArrowPath(AuthorState& state, const char* arrow) {
  const tsl::ProgramFolderAnswer program = tsl::ProgramFolder();
  if (!program.found()) {
    // The block goes without its arrow rather than one of another folder.
    (void)DisplayMessageBox(nullptr, program.Problem(arrow).c_str(), nullptr, MB_OK | MB_ICONERROR);
    // An empty path reaches OnFinish as an empty state.filePath, and the block is still inserted.
    return "";
  }
  const std::string source = program.File(arrow);
  RecordNode* project = state.selectedProject;
  // Without a project, or with one that has no path yet, there is no pictures folder to copy to,
  // so the field names the arrow in the program's own folder.
  if (!project || !EntryOf(project)->path[0]) return FieldCodePath(source);
  const std::string copy = CopyPictureToProject(project, source);
  // When the copy gives back no name, the field still names the place the arrow has in the
  // project's images folder.
  return copy.empty() ? FieldCodePath(ProjectImagesFolder(project) + "\\" + arrow) : ImagesFieldPath(copy);
}

void OnFinish(HWND frame, AuthorState& state) {
  // The typed texts go to the macro whether or not a project is known.
  lstrcpynA(state.givenText, ControlText(frame, IDC_BLOCK_TEXT).c_str(), sizeof(state.givenText));
  // The general link fields carry the block's values: givenText the link text, address the name
  // made from the bookmark, filePath the arrow.
  lstrcpynA(state.address, BlockName(ControlText(frame, IDC_BLOCK_BOOKMARK)).c_str(), sizeof(state.address));
  const bool expanded = IsDlgButtonChecked(frame, IDC_BLOCK_EXPANDED) == BST_CHECKED;
  const std::string arrow = ArrowPath(state, expanded ? tsl::runtime::kBlockExpanded : tsl::runtime::kBlockCollapsed);
  // A path that does not fit is dropped whole, since lstrcpynA would cut it and leave the name of
  // some other file.
  lstrcpynA(state.filePath, arrow.size() < sizeof(state.filePath) ? arrow.c_str() : "", sizeof(state.filePath));
  EndAuthorWizard(state, AREQ_INSERTBLOCK);
}

BOOL OnCommand(HWND frame, AuthorState&, int id, int code) {
  switch (id) {
    case IDC_BLOCK_TEXT:
    case IDC_BLOCK_BOOKMARK:
      // The notifications are tested apart because they do different work: a change can alter
      // Finish, while gaining the focus only changes the step shown.
      if (code == EN_CHANGE) UpdateFinish(frame);
      if (code == EN_SETFOCUS) SetStep(frame, id == IDC_BLOCK_TEXT ? IDS_STEP_BLOCK_TEXT : IDS_STEP_BLOCK_BOOKMARK);
      return TRUE;
    case IDC_BLOCK_EXPANDED:
    case IDC_BLOCK_COLLAPSED:
      // A button sends BN_SETFOCUS only if it has the BS_NOTIFY style; BN_CLICKED brings up the
      // step in either case.
      if (code == BN_SETFOCUS || code == BN_CLICKED) SetStep(frame, IDS_STEP_BLOCK_STATE);
      return TRUE;
    default:
      return FALSE;
  }
}

// The step follows the focus; the field the focus goes to names its own.
void OnFinishFocus(HWND frame, AuthorState&, bool gained) {
  if (gained) SetStep(frame, IDS_STEP_BLOCK_DONE);
}

}  // namespace

INT_PTR CALLBACK BlockPageProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam) {
  static const PageHandlers page = {
      .open = OnOpen, .finish = OnFinish, .finishFocus = OnFinishFocus, .command = OnCommand};
  return RunAuthorPage(page, frame, message, wParam, lParam);
}

}  // namespace author
