// Page 220 of the project wizard: the build's output folder, primary file
// name and extension, stored in the project.
#include "common/dialogs/window_text.h"
#include "addins/tslauthor/wizard/author_page_ids.h"
#include "addins/tslauthor/wizard/author_pages.h"
#include "addins/tslauthor/author_resource.h"
#include "addins/tslauthor/wizard/page_procedure.h"
#include "addins/tslauthor/project/project_model.h"
#include "addins/tslauthor/wizard/wizard_frame.h"
#include "common/resource_ids.h"
#include "winlib/catalogue/catalogue_file.h"

namespace author {

namespace {

CatalogueTree* TreeOf(AuthorState& state) {
  return state.selectedProject ? EntryOf(state.selectedProject)->catalogue : nullptr;
}

void Open(HWND frame, AuthorState& state) {
  state.helpContext = 3101;
  SetStep(frame, IDS_STEP_PROJECT_OPTIONS);
  CatalogueTree* tree = TreeOf(state);
  if (!tree) return;
  const std::string folder = tree->htmldir[0] ? tree->htmldir : std::string(tree->directory) + "\\Output files";
  const int needsBuild = state.needsBuild;
  tsl::SetItemTextUtf8(frame, IDC_PROJECT_OUTPUT_FOLDER, folder.c_str());
  tsl::SetItemTextUtf8(frame, IDC_PROJECT_PRIMARY_FILE, tree->htmlname[0] ? tree->htmlname : "default");
  tsl::SetItemTextUtf8(frame, IDC_PROJECT_EXTENSION, tree->htmlext[0] ? tree->htmlext : ".htm");
  // Filling the fields is no change of the author's.
  state.needsBuild = needsBuild;
  for (int id : {IDC_PROJECT_PRIMARY_FILE, IDC_PROJECT_EXTENSION})
    SendDlgItemMessageA(frame, id, EM_LIMITTEXT, 260, 0);
}

void GoOn(HWND frame, AuthorState& state) {
  CatalogueTree* tree = TreeOf(state);
  if (!tree) return;
  struct Field {
    int id;
    char* stored;
    size_t size;
  };
  for (const Field& field : {Field{IDC_PROJECT_OUTPUT_FOLDER, tree->htmldir, sizeof(tree->htmldir)},
                             Field{IDC_PROJECT_PRIMARY_FILE, tree->htmlname, sizeof(tree->htmlname)},
                             Field{IDC_PROJECT_EXTENSION, tree->htmlext, sizeof(tree->htmlext)}}) {
    std::string text = ItemText(frame, field.id);
    if (text.size() >= field.size) text.resize(field.size - 1);
    // Whatever changed what the build writes makes it build again.
    if (text != field.stored) state.needsBuild = 1;
    lstrcpynA(field.stored, text.c_str(), static_cast<int>(field.size));
  }
  // The build options start afresh; the author's choice not to be told of
  // copied pictures is no build option and stays.
  tree->flags &= CATALOGUE_NO_COPY_NOTICE;
  // The build reads its options from the file: one not saved (said so)
  // keeps the author on this page.
  if (!SaveCatalogueProject(frame, state.selectedProject)) return;
  ShowAuthorPage(frame, IDD_PROJECT_BUILD);
}

void Back(HWND frame, AuthorState&) { ShowAuthorPage(frame, IDD_PROJECT_COLLATE); }

// Any change of the three fields asks for a build.
BOOL Command(HWND, AuthorState& state, int id, int code) {
  if (id != IDC_PROJECT_OUTPUT_FOLDER && id != IDC_PROJECT_PRIMARY_FILE && id != IDC_PROJECT_EXTENSION) return FALSE;
  if (code == EN_CHANGE) state.needsBuild = 1;
  return TRUE;
}

}  // namespace

INT_PTR CALLBACK BuildOptionsPageProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam) {
  static const PageHandlers page = {.open = Open, .next = GoOn, .back = Back, .command = Command};
  return RunAuthorPage(page, frame, message, wParam, lParam);
}

}  // namespace author
