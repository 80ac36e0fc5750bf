// Catalogue content on its way into a document: the content sections of a
// project, the items collected for the macros (commands 59/60, 68), the
// project's picture folder and its topic groups.
#pragma once

#include <windows.h>

#include <string>

#include "addins/tslauthor/author_state.h"
#include "interfaces/record_flags.h"

namespace author {

// The first item of the selected project's content section of the number.
RecordNode* FindContentSection(AuthorState& state, int number);
// Collects the leaves of the list that are checked (all of them when forced).
void CollectCheckedContent(AuthorState& state, RecordNode* items, bool forced);
// Empties the content items, then collects what a new document receives:
// SECTION_FIRST_DOCUMENT or SECTION_LATER_DOCUMENT, then
// SECTION_NEW_DOCUMENT, by force; then the current section (the gallery the author checked).
void CollectDocumentContent(AuthorState& state, bool firstDocument);
// Commands 14-16: the default items of the section; result 5, or 0 when
// the document belongs to no project.
int InsertDefaultItems(HWND owner, AuthorState& state, int section);
// Command 67: every property of the project, by force.
void CollectProjectProperties(AuthorState& state, RecordNode* project);

// The project's picture folder: its own folder and "\Images".
std::string ProjectImagesFolder(RecordNode* project);
// Copies a picture into the project's picture folder (made when missing);
// the copy's full path, or empty when it could not be copied. A file of
// the picture's name there is never written over: one with the same bytes
// is the copy already, any other is the author's and the copy takes a free
// name beside it. *made, when given, says whether a file was written.
std::string CopyPictureToProject(RecordNode* project, const std::string& picture, bool* made = nullptr);

// Command 25: copies the given picture into the project of the document;
// output = the field code path. Result 14, 0 when the path does not fit.
int CopyImageToProject(HWND owner, AuthorState& state);

// One topic group per document of the loaded project, in document order.
// A group is an open folder of the document's topics that stays.
constexpr uint32_t kTopicGroupFlags = RECORD_EXPANDED | RECORD_CONTAINER | RECORD_FIXED;
void RebuildTopicGroups(RecordNode* project);

// Appends a plain item (name, path) to a list of the state.
RecordNode* AppendPathItem(RecordNode** list, const char* path);

}  // namespace author
