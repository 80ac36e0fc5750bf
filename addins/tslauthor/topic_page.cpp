// Page 216 "Link - Topic".
#include <string>

#include "addins/tslauthor/author_command.h"
#include "addins/tslauthor/content_collection.h"
#include "addins/tslauthor/link_page.h"
#include "addins/tslauthor/link_resource.h"
#include "addins/tslauthor/page_helpers.h"
#include "addins/tslauthor/project_model.h"
#include "addins/tslauthor/project_paths.h"
#include "addins/tslauthor/topic_update.h"
#include "addins/tslauthor/wizard_frame.h"
#include "common/text/text_compare.h"
#include "winlib/record_tree.h"

namespace author {

namespace {

HWND Tree(HWND frame) { return GetDlgItem(frame, IDC_TOPIC_TREE); }

// Update follows the tree's selection, while Finish follows state.selectedTopic, so the two can
// differ. With allDocuments set, Update needs no selection. A selected group leaves Finish
// disabled, because only a topic can be linked.
void UpdateButtons(HWND frame, const AuthorState& state) {
  const bool any = GetSelectedRecord(Tree(frame)) != nullptr;
  EnableWindow(GetDlgItem(frame, IDC_TOPIC_UPDATE), any || state.allDocuments);
  EnableWindow(GetDlgItem(frame, IDC_AUTHOR_FINISH), IsTopic(state.selectedTopic));
}

// The remembered topic is checked against the current groups before the refill, since a rebuilt
// list may no longer hold it. One that is missing is forgotten; one still there is selected again.
void FillTree(HWND frame, AuthorState& state) {
  RecordNode* groups = ProjectTopicGroups(state);
  if (state.selectedTopic && !TopicListHolds(groups, state.selectedTopic)) state.selectedTopic = nullptr;
  RefillRecordTree(Tree(frame), groups);
  if (state.selectedTopic) SelectRecordInTree(Tree(frame), state.selectedTopic);
  UpdateButtons(frame, state);
}

void OnOpen(HWND frame, AuthorState& state) {
  state.helpContext = 3006;
  SetChartStep(frame, IDS_LINK_STEP_PRESENT);
  CheckDlgButton(frame, IDC_TOPIC_ALL, state.allDocuments ? BST_CHECKED : BST_UNCHECKED);
  TreeView_SetImageList(Tree(frame), state.treeImages, TVSIL_NORMAL);
  // The groups are rebuilt before FillTree asks for them, so the tree opens on the loaded
  // project's present topics.
  if (state.selectedProject && IsLoaded(state.selectedProject)) RebuildTopicGroups(state.selectedProject);
  FillTree(frame, state);
}

void OnSelect(HWND frame, AuthorState& state) {
  RecordNode* item = GetSelectedRecord(Tree(frame));
  if (!item) return;
  // A group is remembered too, but the title, bookmark and document of the last topic stay as they
  // were. Finish is disabled for a group, so they do not become a link.
  state.selectedTopic = item;
  if (IsTopic(item)) {
    lstrcpynA(state.topicTitle, ItemOf(item)->name, sizeof(state.topicTitle));
    lstrcpynA(state.topicBookmark, ItemOf(item)->style, sizeof(state.topicBookmark));
    RecordNode* group = GroupOfTopic(item);
    lstrcpynA(state.topicDocument, group ? ItemOf(group)->href : "", sizeof(state.topicDocument));
    SetChartStep(frame, IDS_LINK_STEP_TOPIC);
  } else {
    SetChartStep(frame, IDS_LINK_STEP_PRESENT);
  }
  UpdateButtons(frame, state);
}

void OnFinish(HWND frame, AuthorState& state) {
  // Enter arrives as IDOK and leads here as well, whatever the state of the button, so that state
  // is tested again.
  if (!IsWindowEnabled(GetDlgItem(frame, IDC_AUTHOR_FINISH))) return;
  // A topic of the document being edited is linked by its bookmark alone.
  std::string output;
  if (!EqualNoCase(state.topicDocument, state.documentPath)) output = BaseNameOf(state.topicDocument) + ".doc";
  // The result is stored before the wizard is ended, because ending it lets the waiting command
  // return.
  PutText(state.output, kOutputBytes, output);
  EndAuthorWizard(state, AREQ_INSERTLINK);
}

void OnUpdate(HWND frame, AuthorState& state) {
  if (!IsWindowEnabled(GetDlgItem(frame, IDC_TOPIC_UPDATE))) return;
  SetChartStep(frame, IDS_LINK_STEP_UPDATE);
  // The record is null when allDocuments enabled the button and nothing is selected.
  StartTopicUpdate(frame, state, GetSelectedRecord(Tree(frame)));
}

void OnContentsCopied(HWND frame, AuthorState& state) {
  // Runs on an ACONT_TOCCOPIED wake. The tree is refilled after each round, and the chart stays on
  // the update step until ContinueTopicUpdate reports that no more is to come.
  const bool more = ContinueTopicUpdate(frame, state);
  FillTree(frame, state);
  if (!more) SetChartStep(frame, IDS_LINK_STEP_PRESENT);
}

BOOL OnCommand(HWND frame, AuthorState& state, int id, int code) {
  switch (id) {
    case IDC_TOPIC_TREE:
      if (code == 1) OnSelect(frame, state);
      return TRUE;
    case IDC_TOPIC_ALL:
      state.allDocuments = IsDlgButtonChecked(frame, IDC_TOPIC_ALL) == BST_CHECKED;
      UpdateButtons(frame, state);
      return TRUE;
    case IDC_TOPIC_UPDATE:
      OnUpdate(frame, state);
      return TRUE;
    case IDC_AUTHOR_BACK:
      ShowAuthorPage(frame, IDD_LINK_INTRO);
      return TRUE;
    case IDOK:
    case IDC_AUTHOR_FINISH:
      OnFinish(frame, state);
      return TRUE;
    case kWakeCommand:
      if (code == ACONT_TOCCOPIED) OnContentsCopied(frame, state);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

INT_PTR CALLBACK LinkTopicPageProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam) {
  AuthorState* state = PageState(frame);
  if (!state) return FALSE;
  switch (message) {
    case WM_INITDIALOG:
      OnOpen(frame, *state);
      return TRUE;
    case WM_COMMAND:
      return OnCommand(frame, *state, LOWORD(wParam), HIWORD(wParam));
    case WM_NOTIFY:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case RECORDTREEM_REDRAWSEL: {
      // The frame answers with what the page returns: 0 leaves the tree's
      // default.
      LRESULT result = 0;
      // The list is asked for at each message, so after an update the tree works on the rebuilt
      // groups.
      RecordNode* groups = ProjectTopicGroups(*state);
      if (HandleRecordTreeMsgs(frame, message, wParam, lParam, Tree(frame), &groups, &result)) return result;
      return FALSE;
    }
    default:
      return FALSE;
  }
}

}  // namespace author
