// Page 204 of the author wizard: the new document's title and the gallery
// items it starts with.
#include <windows.h>
#include <commctrl.h>

#include "common/dialogs/window_text.h"
#include "addins/tslauthor/author_messages.h"
#include "addins/tslauthor/wizard/author_page_ids.h"
#include "addins/tslauthor/wizard/author_pages.h"
#include "addins/tslauthor/author_resource.h"
#include "addins/tslauthor/wizard/page_procedure.h"
#include "addins/tslauthor/project/project_model.h"
#include "addins/tslauthor/project/project_paths.h"
#include "addins/tslauthor/wizard/preview_window.h"
#include "addins/tslauthor/wizard/wizard_frame.h"
#include "common/resource_ids.h"
#include "common/text/text_compare.h"
#include "winlib/record_tree.h"

namespace author {

namespace {

// Takes the title of a new document and the gallery items it starts with, then leads to the finish
// page. RunAuthorPage is given the handlers listed in DocumentTitlePageProc, and they share the
// frame's AuthorState: newRecord is the document being made, section the list shown in the
// gallery. Open fills the controls from that state and Command follows typing, focus and checks.
// GoOn tests the title and only then writes name and path into newRecord, while Back drops the
// record.
HWND Tree(HWND frame) { return GetDlgItem(frame, IDC_AUTHOR_GALLERY); }

// With nothing selected this gives an empty string, not null, so Command can pass the result
// straight to the preview.
const char* ChosenPicture(HWND frame) {
  RecordNode* item = GetSelectedRecord(Tree(frame));
  return item ? ItemOf(item)->image : "";
}

void Refresh(HWND frame) { NextWhileFilled(frame, IDC_AUTHOR_DOC_TITLE_EDIT); }

void FillGallery(HWND frame, AuthorState& state) {
  // A group left unchecked locks its items.
  MarkLockedRecords(state.section, 0, 0);
  // The refill comes after the marking so that the tree is filled from the new locks. Command runs
  // both again when a check changes.
  RefillRecordTree(Tree(frame), state.section);
}

void Open(HWND frame, AuthorState& state) {
  state.helpContext = 3004;
  SetStep(frame, IDS_STEP_AUTHOR_TITLE);
  // Next stays off while the controls are filled; Refresh at the end sets it by the title field.
  EnableFrameButton(frame, IDC_AUTHOR_NEXT, false);
  HWND title = GetDlgItem(frame, IDC_AUTHOR_DOC_TITLE_EDIT);
  SendMessageA(title, EM_LIMITTEXT, 260, 0);
  // A title that GoOn stored earlier shows again when the author comes back to this page.
  if (state.newRecord) tsl::SetWindowTextUtf8(title, ItemOf(state.newRecord)->name);
  PrepareRecordTree(Tree(frame), state, true);
  FillGallery(frame, state);
  Refresh(frame);
  SetFocus(title);
}

// Case is ignored, so "Report" is taken when the project has "REPORT". A null project or one
// without children takes no title.
bool TitleTaken(RecordNode* project, const std::string& title) {
  for (RecordNode* document = project ? project->child : nullptr; document; document = document->next) {
    if (EqualNoCase(FieldText(ItemOf(document)->name), title)) return true;
  }
  return false;
}

void GoOn(HWND frame, AuthorState& state) {
  RecordNode* project = state.selectedProject;
  const CatalogueTree* tree = project ? EntryOf(project)->catalogue : nullptr;
  if (!state.newRecord || !tree) return;
  std::string title = ItemText(frame, IDC_AUTHOR_DOC_TITLE_EDIT);
  // The cut comes before the path is built, so a title of 260 bytes is tested, compared and stored
  // as the same 256 bytes.
  if (title.size() > 256) title.resize(256);
  const std::string path = std::string(tree->directory) + "\\" + title + ".doc";
  // The field also holds the terminating null, so a path as long as the field is already one byte
  // too long. Title "Intro" in C:\Work\Alpha is measured as C:\Work\Alpha\Intro.doc.
  if (!IsUsableTitle(title) || path.size() >= sizeof(CatalogueItemData::href)) {
    ShowAuthorMessage(frame, IDS_AUTHOR_BAD_TITLE, 0, MB_OK | MB_ICONERROR);
    return;
  }
  if (!DocumentTitleFitsOrSay(frame, title)) return;
  // A file of that name in the project's folder would be saved over by
  // Word: it counts as a document of the project.
  if (TitleTaken(project, title) || FileExists(path)) {
    ShowAuthorMessage(frame, IDS_AUTHOR_DOC_EXISTS, 0, MB_OK | MB_ICONERROR, title.c_str());
    return;
  }
  // CreateProject names the folder after the project, so in C:\Work\Alpha the title "alpha" is
  // refused.
  if (EqualNoCase(FileNameOf(tree->directory), title)) {
    ShowAuthorMessage(frame, IDS_AUTHOR_SAME_AS_PROJECT, 0, MB_OK | MB_ICONERROR);
    return;
  }
  lstrcpynA(ItemOf(state.newRecord)->name, title.c_str(), sizeof(CatalogueItemData::name));
  lstrcpynA(ItemOf(state.newRecord)->href, path.c_str(), sizeof(CatalogueItemData::href));
  LeadToFinish(frame, state, 3009, IDS_AUTHOR_FINISH_ADD, title, IDD_AUTHOR_DOC_TITLE, IDS_STEP_AUTHOR_DONE);
}

void Back(HWND frame, AuthorState& state) { DropNewRecord(frame, state, IDD_AUTHOR_START); }

void Close(HWND, AuthorState&) { ClosePreview(); }

// The title field moves the step: typing the title, then choosing content.
BOOL Command(HWND frame, AuthorState& state, int id, int code) {
  switch (id) {
    case IDC_AUTHOR_DOC_TITLE_EDIT:
      if (code == EN_CHANGE) Refresh(frame);
      if (code == EN_SETFOCUS) SetStep(frame, IDS_STEP_AUTHOR_TITLE);
      if (code == EN_KILLFOCUS) SetStep(frame, IDS_STEP_AUTHOR_CONTENT);
      return TRUE;
    case IDC_AUTHOR_GALLERY:
      if (code == RECORDTREEN_SELCHANGED) ShowPreviewPicture(ChosenPicture(frame));
      if (code == RECORDTREEN_CHECKCHANGED) FillGallery(frame, state);
      return TRUE;
    case IDC_AUTHOR_GALLERY_PREVIEW:
      TogglePreview(frame, ChosenPicture(frame));
      return TRUE;
    default:
      return FALSE;
  }
}

// Gives the address of the list head, not a copy, or null while there is no section.
RecordNode** Gallery(AuthorState& state) { return state.section ? &state.section : nullptr; }

}  // namespace

INT_PTR CALLBACK DocumentTitlePageProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam) {
  static const PageHandlers page = {.open = Open,
                                    .close = Close,
                                    .next = GoOn,
                                    .back = Back,
                                    .command = Command,
                                    .tree = IDC_AUTHOR_GALLERY,
                                    .records = Gallery};
  return RunAuthorPage(page, frame, message, wParam, lParam);
}

}  // namespace author
