/*
 * Updates topic lists in steps that span several runs of the wizard. StartTopicUpdate checks the
 * project, sets the clipboard aside and ends the wizard with a request; ContinueTopicUpdate reads
 * the answer and either requests the next document or finishes through EndUpdate. Between the
 * steps state.updateGroup names the group being filled, and a non-null value also bars a second
 * start.
 */
#include "addins/tslauthor/word/topic_update.h"

#include <string>

#include "addins/tslauthor/author_command.h"
#include "addins/tslauthor/project/content_collection.h"
#include "addins/tslauthor/project/project_markers.h"
#include "addins/tslauthor/project/project_model.h"
#include "addins/tslauthor/project/project_paths.h"
#include "addins/tslauthor/word/saved_clipboard.h"
#include "common/settings/settings.h"
#include "common/text/text_compare.h"
#include "winlib/catalogue/catalogue_file.h"

namespace author {

namespace {

// One update runs at a time in the one wizard of the process; the user's
// clipboard waits here until it is put back.
SavedClipboard g_saved;
// Kept apart from g_saved because a save may be empty: the clipboard is then still put back, as an
// empty one.
bool g_holdsClipboard = false;

constexpr uint32_t kGroupFlag = RECORD_FIXED;

// When the path does not fit into the output, nothing in the state has changed and the wizard goes
// on, so the caller has to end the update.
bool RequestContents(AuthorState& state, RecordNode* group) {
  if (!PutText(state.output, kOutputBytes, std::string(FieldText(ItemOf(group)->href)))) return false;
  state.updateGroup = group;
  state.keepAlive = kKeepAlive;
  state.continuation = ACONT_TOCCOPIED;
  EndAuthorWizard(state, AREQ_COPYTOC);
  return true;
}

// The common end for finished, abandoned and failed updates. The project is saved before it is
// unlocked, so the write still happens under the lock.
void EndUpdate(HWND owner, AuthorState& state) {
  // The topics not kept (the save said why) are gathered again next time.
  if (IsLoaded(state.selectedProject) && !SaveCatalogueProject(owner, state.selectedProject))
    DebugTraceLine("TslAuthor: ", "the topics were not saved", nullptr);
  if (g_holdsClipboard) RestoreClipboard(owner, &g_saved);
  g_holdsClipboard = false;
  if (state.allDocuments && state.projectLocked) UnlockProject(state, state.selectedProject);
  state.updateGroup = nullptr;
}

}  // namespace

RecordNode* ProjectTopicGroups(AuthorState& state) {
  RecordNode* project = state.selectedProject;
  if (!project || !IsLoaded(project) || !EntryOf(project)->catalogue) return nullptr;
  return EntryOf(project)->catalogue->lists[CATALOGUE_TOPICS];
}

bool IsTopic(const RecordNode* item) { return item && !(item->flags & kGroupFlag); }

// Climbs through the parents; null when the item is null or no group lies above it.
RecordNode* GroupOfTopic(RecordNode* item) {
  while (item && IsTopic(item)) item = item->parent;
  return item;
}

// Compares addresses and does not read record, so a pointer kept from an earlier run can be looked
// up before it is used.
bool TopicListHolds(RecordNode* first, const RecordNode* record) {
  for (RecordNode* node = first; node; node = node->next) {
    if (node == record || TopicListHolds(node->child, record)) return true;
  }
  return false;
}

bool StartTopicUpdate(HWND owner, AuthorState& state, RecordNode* selected) {
  RecordNode* project = state.selectedProject;
  if (!project || !IsLoaded(project) || state.updateGroup) return false;
  RecordNode* group = nullptr;
  if (state.allDocuments) {
    if (IsProjectLocked(owner, project) || !AreProjectDocumentsFree(owner, state, project, true)) return false;
    LockProject(state, project);
    // Documents found missing just left the project: the groups follow.
    RebuildTopicGroups(project);
    group = ProjectTopicGroups(state);
    if (!group) {
      UnlockProject(state, project);
      return false;
    }
  } else {
    // The selection may come from another tree, so the project's own group is found by its
    // document path, ignoring case.
    RecordNode* chosen = GroupOfTopic(selected);
    if (!chosen) return false;
    const std::string path(FieldText(ItemOf(chosen)->href));
    for (RecordNode* g = ProjectTopicGroups(state); g; g = g->next) {
      if (EqualNoCase(FieldText(ItemOf(g)->href), path)) group = g;
    }
    if (!group) return false;
    if (!EqualNoCase(path, state.documentPath)) {
      RecordNode* document = FindDocument(project, path.c_str());
      if (!document || IsDocumentCheckedOut(owner, document) || IsDocumentFree(owner, state, document, true))
        return false;
    }
  }
  if (!g_holdsClipboard) {
    g_saved = SaveClipboard(owner);
    g_holdsClipboard = true;
  }
  if (RequestContents(state, group)) return true;
  // No request went out, so no continuation will come: the clipboard and the lock are given back
  // now.
  EndUpdate(owner, state);
  return false;
}

bool ContinueTopicUpdate(HWND owner, AuthorState& state) {
  RecordNode* group = state.updateGroup;
  // The groups may have been rebuilt while Word was at work, so the remembered group is looked up
  // before it is touched.
  if (!group || !TopicListHolds(ProjectTopicGroups(state), group)) {
    EndUpdate(owner, state);
    return false;
  }
  // The group's topics are replaced whole: a selection inside goes.
  if (state.selectedTopic && TopicListHolds(group->child, state.selectedTopic)) state.selectedTopic = nullptr;
  // Parents are set only when the list was replaced; if no RTF could be read, the former topics
  // stay.
  if (ScanClipboardRtf(owner, &group->child, group)) SetParentInLinkedList(group->child, group);
  group->flags |= RECORD_EXPANDED;
  // With three groups this requests the second and then the third. After the last, for a single
  // document, or when the request fails, the update ends.
  if (state.allDocuments && group->next && RequestContents(state, group->next)) return true;
  EndUpdate(owner, state);
  return false;
}

}  // namespace author
