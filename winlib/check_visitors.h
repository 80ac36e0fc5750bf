// EnumLinkedList visitors of the kit's check-box pages: a page fills its
// check-box tree from the project after a Check...Proc walk has hidden,
// shown and checked the records for the item it edits (a topic style, an
// index term, a context string, a link), and writes the author's checks
// back with the matching Apply...Proc walk.
//
// "Hidden" means RECORD_CHECKHIDDEN set and the check cleared; "shown"
// clears both. Every Check...Proc that finds a checked topic stores the
// first one in *(RecordNode**)b.
#pragma once

#include "interfaces/modbase.h"

extern "C" {

// Containers lose RECORD_EXPANDED.
int TSL_API CollapseFoldersProc(RecordNode* record, LPARAM, LPARAM);
// The check is cleared; containers open in check-box page trees.
int TSL_API ResetCheckTreeProc(RecordNode* record, LPARAM, LPARAM);
// a = a topic's topic index head, b = RecordHandler* of topic index
// records: each checked index term gets an entry under the head.
int TSL_API AddTopicIndexProc(RecordNode* record, LPARAM head, LPARAM handler);
// a = topic style: everything but the text-only folder and URLs is shown,
// topics of that style checked.
int TSL_API CheckTopicsOfStyleProc(RecordNode* record, LPARAM style, LPARAM first);
// a = style, b = default style: checked topics take the style, unchecked
// ones that had it get the default.
int TSL_API ApplyTopicStyleProc(RecordNode* record, LPARAM style, LPARAM defaultStyle);
// a = index term: only the contents folders and topics are shown, topics
// with a topic index record for the term checked.
int TSL_API CheckTopicsOfIndexProc(RecordNode* record, LPARAM term, LPARAM first);
// a = index term, b = RecordHandler* of topic index records: checked topics
// get an entry for the term (and a head when they had none), unchecked
// ones lose theirs.
int TSL_API ApplyTopicIndexesProc(RecordNode* record, LPARAM term, LPARAM handler);
// a = context string: all but the auto-link and rich-text folders and URLs
// are shown, the topic it points to checked.
int TSL_API CheckTopicOfContextProc(RecordNode* record, LPARAM context, LPARAM first);
// a = context string: it takes the first checked topic; the walk stops there.
int TSL_API ApplyContextTopicProc(RecordNode* record, LPARAM context, LPARAM);
// a = link (or picture or button): all but the text-only folder and URLs
// are shown, the topic it points to checked.
int TSL_API CheckLinkTopicProc(RecordNode* record, LPARAM link, LPARAM first);
// a = link: it takes the first checked topic or external target; the walk
// stops there.
int TSL_API ApplyLinkTopicProc(RecordNode* record, LPARAM link, LPARAM);
// a = the record to check, b = the tree (or null): every other record is
// unchecked, the items' check images follow.
int TSL_API CheckOnlyItemProc(RecordNode* record, LPARAM only, LPARAM tree);
// a = the kit project (type 258): a folder record (the style-sheet files,
// 17, and 201 to 227 but 208 and 215) is kept in the project's reference
// of its type, unless that reference is already set in this walk (the
// caller clears the references first; the first folder of a type wins, as
// a search for it would find it). Other records are passed over.
int TSL_API LinkProjectFoldersProc(RecordNode* record, LPARAM project, LPARAM);

}  // extern "C"

// The entry of the topic's (or tabbed topic's) index list for the term, or
// null: entries are the children of the topic's topic index head.
RecordNode* TopicIndexFor(RecordNode* topic, const RecordNode* term);
// Forgets every folder reference of a kit project, before a
// LinkProjectFoldersProc walk.
void ClearProjectFolders(RecordNode* project);
