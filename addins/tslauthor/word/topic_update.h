// The update of a project's topic lists from Word: for one document or for
// every document in turn, Word copies the document's table of contents to
// the clipboard (request 10) and the topics are read back from it when the
// macro resumes (continuation 103). The user's clipboard is kept aside
// from the first request to the last continuation. Used by the link
// wizard's topic page and the hotspot link editor.
#pragma once

#include <windows.h>

#include "addins/tslauthor/author_state.h"

namespace author {

// The project's topic groups (one per document); null when no project is
// loaded.
RecordNode* ProjectTopicGroups(AuthorState& state);
// The group (document) a tree item belongs to: the item itself for a group.
RecordNode* GroupOfTopic(RecordNode* item);
// Whether the record is a topic rather than a group.
bool IsTopic(const RecordNode* item);
// Whether the list or the children of its records hold the record.
bool TopicListHolds(RecordNode* first, const RecordNode* record);

// Starts an update for the selected item's document, or for all documents
// when the state says so; true when the wizard ended with request 10.
bool StartTopicUpdate(HWND owner, AuthorState& state, RecordNode* selected);
// Continuation 103: takes the copied contents; true when the next document
// was requested, false when the update is over (project saved, clipboard
// put back, project unlocked).
bool ContinueTopicUpdate(HWND owner, AuthorState& state);

}  // namespace author
