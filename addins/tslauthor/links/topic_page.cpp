// Page 216 "Link - Topic".
#include <string>

#include "addins/tslauthor/author_command.h"
#include "addins/tslauthor/project/content_collection.h"
#include "addins/tslauthor/links/link_page.h"
#include "addins/tslauthor/links/link_resource.h"
#include "addins/tslauthor/wizard/page_helpers.h"
#include "addins/tslauthor/wizard/page_procedure.h"
#include "addins/tslauthor/project/project_model.h"
#include "addins/tslauthor/project/project_paths.h"
#include "addins/tslauthor/word/topic_update.h"
#include "addins/tslauthor/wizard/wizard_frame.h"
#include "common/resource_ids.h"
#include "common/text/text_compare.h"
#include "winlib/record_tree.h"

namespace author {

namespace {

HWND Tree(HWND frame) { return GetDlgItem(frame, IDC_TOPIC_TREE); }

// Update needs a selected record unless all documents are to be updated; Finish needs a topic, so
// a selected group is not enough. Called after each change of the selection, the check box or the
// tree's content.
void UpdateButtons(HWND frame, const AuthorState& state) {
  const bool any = GetSelectedRecord(Tree(frame)) != nullptr;
  EnableWindow(GetDlgItem(frame, IDC_TOPIC_UPDATE), any || state.allDocuments);
  EnableWindow(GetDlgItem(frame, IDC_AUTHOR_FINISH), IsTopic(state.selectedTopic));
}

void FillTree(HWND frame, AuthorState& state) {
  RecordNode* groups = ProjectTopicGroups(state);
  // The remembered topic is looked up in the current groups before the tree or the buttons use it;
  // one that the list no longer holds is forgotten, which also disables Finish.
  if (state.selectedTopic && !TopicListHolds(groups, state.selectedTopic)) state.selectedTopic = nullptr;
  RefillRecordTree(Tree(frame), groups);
  if (state.selectedTopic) SelectRecordInTree(Tree(frame), state.selectedTopic);
  UpdateButtons(frame, state);
}

void OnOpen(HWND frame, AuthorState& state) {
  state.helpContext = 3006;
  SetStep(frame, IDS_STEP_LINK_PRESENT);
  CheckDlgButton(frame, IDC_TOPIC_ALL, state.allDocuments ? BST_CHECKED : BST_UNCHECKED);
  TreeView_SetImageList(Tree(frame), state.treeImages.get(), TVSIL_NORMAL);
  // The groups of a loaded project are rebuilt before FillTree, so that the remembered topic is
  // tested against the same lists that the tree is about to show.
  if (state.selectedProject && IsLoaded(state.selectedProject)) RebuildTopicGroups(state.selectedProject);
  FillTree(frame, state);
}

void OnSelect(HWND frame, AuthorState& state) {
  RecordNode* item = GetSelectedRecord(Tree(frame));
  if (!item) return;
  // A group is remembered too. Title, bookmark and document then keep the values of the last
  // topic, but UpdateButtons disables Finish until a topic is selected again.
  state.selectedTopic = item;
  if (IsTopic(item)) {
    lstrcpynA(state.topicTitle, ItemOf(item)->name, sizeof(state.topicTitle));
    lstrcpynA(state.topicBookmark, ItemOf(item)->style, sizeof(state.topicBookmark));
    RecordNode* group = GroupOfTopic(item);
    lstrcpynA(state.topicDocument, group ? ItemOf(group)->href : "", sizeof(state.topicDocument));
    SetStep(frame, IDS_STEP_LINK_TOPIC);
  } else {
    SetStep(frame, IDS_STEP_LINK_PRESENT);
  }
  UpdateButtons(frame, state);
}

void OnFinish(HWND, AuthorState& state) {
  // A topic of the document being edited is linked by its bookmark alone.
  std::string output;
  if (!EqualNoCase(state.topicDocument, state.documentPath)) output = BaseNameOf(state.topicDocument) + ".doc";
  // The text is written even when empty, so that a path left in state.output by an earlier step
  // does not pass for the topic's document. It must be in place before EndAuthorWizard hands over
  // the request.
  PutText(state.output, kOutputBytes, output);
  EndAuthorWizard(state, AREQ_INSERTLINK);
}

void OnUpdate(HWND frame, AuthorState& state) {
  // The command does nothing while its button is disabled, which keeps the rule of UpdateButtons
  // here. With all documents checked, the record passed on may be null.
  if (!IsWindowEnabled(GetDlgItem(frame, IDC_TOPIC_UPDATE))) return;
  SetStep(frame, IDS_STEP_LINK_UPDATE);
  StartTopicUpdate(frame, state, GetSelectedRecord(Tree(frame)));
}

// One round of the update that OnUpdate started: the tree is refilled after each round, so
// finished documents show at once, and the chart goes back to the topic step only when
// ContinueTopicUpdate reports nothing more to do.
void OnContentsCopied(HWND frame, AuthorState& state) {
  const bool more = ContinueTopicUpdate(frame, state);
  FillTree(frame, state);
  if (!more) SetStep(frame, IDS_STEP_LINK_PRESENT);
}

void OnBack(HWND frame, AuthorState&) { ShowAuthorPage(frame, IDD_LINK_INTRO); }

void OnWake(HWND frame, AuthorState& state, int continuation) {
  if (continuation == ACONT_TOCCOPIED) OnContentsCopied(frame, state);
}

BOOL OnCommand(HWND frame, AuthorState& state, int id, int code) {
  switch (id) {
    case IDC_TOPIC_TREE:
      if (code == RECORDTREEN_SELCHANGED) OnSelect(frame, state);
      return TRUE;
    case IDC_TOPIC_ALL:
      // The choice lives in the state, so it survives leaving the page, and OnOpen restores the
      // check box from it.
      state.allDocuments = IsDlgButtonChecked(frame, IDC_TOPIC_ALL) == BST_CHECKED;
      UpdateButtons(frame, state);
      return TRUE;
    case IDC_TOPIC_UPDATE:
      OnUpdate(frame, state);
      return TRUE;
    default:
      return FALSE;
  }
}

// The tree shows the project's topic groups, a list of the project's own:
// the page hands the tree a copy of its head.
RecordNode** TopicGroups(AuthorState& state) {
  // Static because the caller gets its address and uses it after the return. Each call refreshes
  // it, and a change the tree makes to this head does not reach the project's own list.
  static RecordNode* groups;
  groups = ProjectTopicGroups(state);
  return &groups;
}

}  // namespace

INT_PTR CALLBACK LinkTopicPageProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam) {
  static const PageHandlers page = {.open = OnOpen,
                                    .back = OnBack,
                                    .finish = OnFinish,
                                    .wake = OnWake,
                                    .command = OnCommand,
                                    .tree = IDC_TOPIC_TREE,
                                    .records = TopicGroups};
  return RunAuthorPage(page, frame, message, wParam, lParam);
}

}  // namespace author
