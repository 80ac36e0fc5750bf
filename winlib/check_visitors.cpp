// The check-box pages' walks over a kit project.
#include "winlib/check_visitors.h"

#include "winlib/record_tree.h"
#include "interfaces/record_types.h"

namespace {

// The check mark goes as the box is hidden, so a record without a box doesn't count as checked
// when a later walk reads RECORD_CHECKED.
void Hide(RecordNode* record) { record->flags = (record->flags & ~RECORD_CHECKED) | RECORD_CHECKHIDDEN; }
// The box comes back empty: this clears the check mark too, so a caller that wants it checked must
// set RECORD_CHECKED afterwards.
void Show(RecordNode* record) { record->flags &= ~RECORD_CHECKED & ~RECORD_CHECKHIDDEN; }

bool IsTopic(const RecordNode* record) {
  return record->type == REC_ZEP_TOPIC || record->type == REC_ZEP_TOPICTAB;
}

bool IsChecked(const RecordNode* record) { return (record->flags & RECORD_CHECKED) != 0; }

// The project's references to its folders, by the folder's type.
struct FolderSlot {
  int16_t type;
  // A pointer to member, so that the same table entry can find the field in whichever project is
  // being linked or cleared.
  RecordNode* ZepProjectData::*field;
};
// Both linking and clearing go by this table. A folder type missing here is neither recorded in
// the project nor reset.
const FolderSlot kFolderSlots[] = {
    {REC_ZEP_DOCUMENTS, &ZepProjectData::documents},
    {REC_ZEP_TOPICS, &ZepProjectData::topics},
    {REC_ZEP_INCONTENTS, &ZepProjectData::inToc},
    {REC_ZEP_NOTINCONTENTS, &ZepProjectData::notInToc},
    {REC_ZEP_AUTOLINK, &ZepProjectData::autoLink},
    {REC_ZEP_RICHTEXT, &ZepProjectData::richText},
    {REC_ZEP_TEXTONLY, &ZepProjectData::textOnly},
    {REC_ZEP_TOPICSTYLES, &ZepProjectData::topicStyles},
    {REC_ZEP_LINKSTYLES, &ZepProjectData::linkStyles},
    {REC_ZEP_INDEXES, &ZepProjectData::indexes},
    {REC_ZEP_STANDARDINDEXES, &ZepProjectData::standardIndexes},
    {REC_ZEP_ASSOCINDEXES, &ZepProjectData::assocIndexes},
    {REC_ZEP_HELPINDEXES, &ZepProjectData::helpIndexes},
    {REC_ZEP_COMPILERS, &ZepProjectData::compilers},
    {REC_ZEP_TARGETS, &ZepProjectData::targets},
    {REC_ZEP_GLOBALPROPERTIES, &ZepProjectData::globalProperties},
    {REC_ZEP_MASTERSLAVE, &ZepProjectData::masterSlave},
    {REC_ZEP_HEADERFILES, &ZepProjectData::headerFiles},
    {REC_ZEP_SHIPPINGFILES, &ZepProjectData::shippingFiles},
    {REC_STYLESHEET_FILES, &ZepProjectData::stylesheetFiles},
    {REC_ZEP_LINKS, &ZepProjectData::links},
    {REC_ZEP_PICTURES, &ZepProjectData::pictures},
    {REC_ZEP_BUTTONS, &ZepProjectData::buttons},
    {REC_ZEP_TABBARS, &ZepProjectData::tabBars},
    {REC_ZEP_COLUMNS, &ZepProjectData::columns},
    {REC_ZEP_ADDONS, &ZepProjectData::addons},
};

// Gives the address of the field, not its value, so the caller can see whether it is taken and
// fill it. Null for a type that isn't in the table.
RecordNode** ProjectFolderSlot(ZepProjectData* project, int16_t type) {
  for (const FolderSlot& slot : kFolderSlots) {
    if (slot.type == type) return &(project->*slot.field);
  }
  return nullptr;
}

// Call only for records that pass IsTopic: every type other than REC_ZEP_TOPIC is read as topic
// tab data.
RecordNode** StyleOf(RecordNode* record) {
  return record->type == REC_ZEP_TOPIC ? &RecordData<ZepTopicData>(record)->style
                                       : &RecordData<ZepTopicTabData>(record)->style;
}

// `first` is the address of a record pointer, or 0 when the caller doesn't need it. The pointer
// must be null before the walk starts, since only a null one is filled; it then keeps the first
// checked record in walk order.
void CheckAndRemember(RecordNode* record, LPARAM first) {
  record->flags |= RECORD_CHECKED;
  auto** found = reinterpret_cast<RecordNode**>(first);
  if (found && !*found) *found = record;
}

void OpenIfContainer(RecordNode* record) {
  if (record->flags & RECORD_CONTAINER) record->flags |= RECORD_CHECKEXPANDED;
}

// A topic's index entries are the children of its topic index head, a
// property of the topic (subtopics are its children, never its entries).
RecordNode* TopicIndexHead(RecordNode* topic) {
  CallbackTable* table = RecordTreeTable();
  return table && table->FindProperty ? table->FindProperty(topic, REC_ZEP_TOPICINDEX) : nullptr;
}

// The entry's handler makes a head as the topic's property, or an entry
// under a head.
RecordNode* CreateTopicIndex(LPARAM handler, RecordNode* parent) {
  auto* maker = reinterpret_cast<RecordHandler*>(handler);
  if (!maker || !parent) return nullptr;
  // The message goes out with no record of its own; the parent travels in the last parameter and
  // the reply is taken as the new record.
  return reinterpret_cast<RecordNode*>(
      SendRecordMessage(maker, nullptr, RECM_CREATE, 0, reinterpret_cast<LPARAM>(parent)));
}

void AddEntry(RecordNode* head, RecordNode* term, LPARAM handler) {
  RecordNode* made = CreateTopicIndex(handler, head);
  // A reply equal to the head is no new entry, and writing the term there would treat the head's
  // data as an entry's.
  if (made && made != head) RecordData<ZepTopicIndexData>(made)->index = term;
}

void AddTopicIndex(RecordNode* topic, RecordNode* term, LPARAM handler) {
  RecordNode* head = TopicIndexHead(topic);
  if (!head) head = CreateTopicIndex(handler, topic);
  // The type is tested because the head may have just come from the handler, whose reply need not
  // be a topic index head.
  if (head && head->type == REC_ZEP_TOPICINDEX) AddEntry(head, term, handler);
}

bool IsContextTarget(const RecordNode* record) { return IsTopic(record) || record->type == REC_ZEP_TOPICTEXT; }
bool IsLinkTarget(const RecordNode* record) { return IsTopic(record) || record->type == REC_ZEP_EXTERNAL; }

// A walk that stopped at a record still visits that record's children;
// they must not take its place.
bool TakenAbove(const RecordNode* record, bool (*target)(const RecordNode*)) {
  // Starts at the parent, so the record's own check mark doesn't count against it.
  for (const RecordNode* parent = record->parent; parent; parent = parent->parent) {
    if (target(parent) && IsChecked(parent)) return true;
  }
  return false;
}

}  // namespace

// Terms are matched by record address, not by their text. Null when there is no topic, no head or
// no matching entry.
RecordNode* TopicIndexFor(RecordNode* topic, const RecordNode* term) {
  RecordNode* head = topic ? TopicIndexHead(topic) : nullptr;
  for (RecordNode* entry = head ? head->child : nullptr; entry; entry = entry->next) {
    if (RecordData<ZepTopicIndexData>(entry)->index == term) return entry;
  }
  return nullptr;
}

extern "C" {

int TSL_API CollapseFoldersProc(RecordNode* record, LPARAM, LPARAM) {
  if (record->flags & RECORD_CONTAINER) record->flags &= ~RECORD_EXPANDED;
  return 1;
}

// Hidden boxes stay hidden; only the check marks go, and containers are opened in the check tree.
int TSL_API ResetCheckTreeProc(RecordNode* record, LPARAM, LPARAM) {
  record->flags &= ~RECORD_CHECKED;
  OpenIfContainer(record);
  return 1;
}

// Adds an entry for each checked term without looking for one already under the head, so a second
// walk over the same checks adds them again.
int TSL_API AddTopicIndexProc(RecordNode* record, LPARAM head, LPARAM handler) {
  if (record->type == REC_ZEP_INDEX && IsChecked(record) && head)
    AddEntry(reinterpret_cast<RecordNode*>(head), record, handler);
  return 1;
}

int TSL_API CheckTopicsOfStyleProc(RecordNode* record, LPARAM style, LPARAM first) {
  Hide(record);
  if (record->type != REC_ZEP_TEXTONLY && record->type != REC_ZEP_URL) Show(record);
  // Has to come after Hide and Show, as both clear the check mark set here.
  if (IsTopic(record) && *StyleOf(record) == reinterpret_cast<RecordNode*>(style)) CheckAndRemember(record, first);
  OpenIfContainer(record);
  return 1;
}

// A checked topic takes the style. An unchecked one falls back to the default only if it had this
// very style: when applying B, an unchecked topic with B gets the default, while one with A keeps
// A.
int TSL_API ApplyTopicStyleProc(RecordNode* record, LPARAM style, LPARAM defaultStyle) {
  if (!IsTopic(record)) return 1;
  RecordNode** own = StyleOf(record);
  if (IsChecked(record)) {
    *own = reinterpret_cast<RecordNode*>(style);
  } else if (*own == reinterpret_cast<RecordNode*>(style)) {
    *own = reinterpret_cast<RecordNode*>(defaultStyle);
  }
  return 1;
}

int TSL_API CheckTopicsOfIndexProc(RecordNode* record, LPARAM term, LPARAM first) {
  Hide(record);
  // Boxes are left only on the topics and the two contents folders; other records stay hidden.
  if (record->type == REC_ZEP_INCONTENTS || record->type == REC_ZEP_NOTINCONTENTS || IsTopic(record))
    Show(record);
  if (IsTopic(record) && TopicIndexFor(record, reinterpret_cast<RecordNode*>(term))) CheckAndRemember(record, first);
  OpenIfContainer(record);
  return 1;
}

// Changes only topics whose check mark and entry disagree. Checked with an entry, or unchecked
// without one, is left alone, so applying the same checks twice adds no second entry.
int TSL_API ApplyTopicIndexesProc(RecordNode* record, LPARAM term, LPARAM handler) {
  if (!IsTopic(record) || !term) return 1;
  auto* index = reinterpret_cast<RecordNode*>(term);
  RecordNode* existing = TopicIndexFor(record, index);
  if (IsChecked(record) && !existing) {
    AddTopicIndex(record, index, handler);
  } else if (!IsChecked(record) && existing) {
    // The entry lives on the head's list, which the walk never visits.
    RecordNode* head = existing->parent;
    // The list's start is passed by address because the entry may be the first one, the one
    // head->child points to.
    if (CallbackTable* table = RecordTreeTable()) table->DeleteFromLinkedList(&head->child, existing, existing, 0);
  }
  return 1;
}

int TSL_API CheckTopicOfContextProc(RecordNode* record, LPARAM context, LPARAM first) {
  Hide(record);
  if (record->type != REC_ZEP_AUTOLINK && record->type != REC_ZEP_RICHTEXT && record->type != REC_ZEP_URL)
    Show(record);
  if (IsContextTarget(record) && context && RecordData<ZepContextStringData>(reinterpret_cast<RecordNode*>(context))->topic == record)
    CheckAndRemember(record, first);
  // Unlike the style and index walks, this one closes each visited record in the check tree.
  record->flags &= ~RECORD_CHECKEXPANDED;
  return 1;
}

// Returns 1 to go on looking and 0 once a checked target is found. If none is checked, the context
// string keeps its former topic.
int TSL_API ApplyContextTopicProc(RecordNode* record, LPARAM context, LPARAM) {
  if (!IsContextTarget(record) || !IsChecked(record) || !context) return 1;
  // With topic T and its subtopic S both checked, T is stored and the walk stops; S is still
  // visited, finds T checked above it and leaves the choice alone.
  if (TakenAbove(record, IsContextTarget)) return 0;
  RecordData<ZepContextStringData>(reinterpret_cast<RecordNode*>(context))->topic = record;
  return 0;
}

int TSL_API CheckLinkTopicProc(RecordNode* record, LPARAM link, LPARAM first) {
  Hide(record);
  if (record->type != REC_ZEP_TEXTONLY && record->type != REC_ZEP_URL) Show(record);
  // Links, pictures and buttons keep their topic in the same place.
  if (IsTopic(record) && link && RecordData<ZepLinkData>(reinterpret_cast<RecordNode*>(link))->topic == record)
    CheckAndRemember(record, first);
  record->flags &= ~RECORD_CHECKEXPANDED;
  return 1;
}

// Works as ApplyContextTopicProc does, but external records can be chosen here and topic texts
// cannot.
int TSL_API ApplyLinkTopicProc(RecordNode* record, LPARAM link, LPARAM) {
  if (!IsLinkTarget(record) || !IsChecked(record) || !link) return 1;
  if (TakenAbove(record, IsLinkTarget)) return 0;
  RecordData<ZepLinkData>(reinterpret_cast<RecordNode*>(link))->topic = record;
  return 0;
}

// `tree` carries the window handle. Every visited record other than `only` is unchecked, so at
// most one check is left among them.
int TSL_API CheckOnlyItemProc(RecordNode* record, LPARAM only, LPARAM tree) {
  SetRecordCheck(reinterpret_cast<HWND>(tree), record, record == reinterpret_cast<RecordNode*>(only));
  return 1;
}

int TSL_API LinkProjectFoldersProc(RecordNode* record, LPARAM project, LPARAM) {
  auto* owner = reinterpret_cast<RecordNode*>(project);
  if (!owner || owner->type != REC_ZEP_PROJECT) return 1;
  // The first folder of a type wins; a later one doesn't replace it. A field still set from before
  // also counts as taken, so call ClearProjectFolders before linking again.
  if (RecordNode** slot = ProjectFolderSlot(RecordData<ZepProjectData>(owner), record->type); slot && !*slot)
    *slot = record;
  return 1;
}

}  // extern "C"

// Drops only the project's references; the folder records themselves are not touched.
void ClearProjectFolders(RecordNode* project) {
  if (!project || project->type != REC_ZEP_PROJECT) return;
  for (const FolderSlot& slot : kFolderSlots) RecordData<ZepProjectData>(project)->*slot.field = nullptr;
}
