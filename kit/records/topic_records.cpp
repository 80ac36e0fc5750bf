// Topics: the record of a heading in a Word document, the commands that
// create, edit, open and delete topics, the queue of deleted topics whose
// fields Word still has to remove, and the checks of a field's title.
#include <cstdio>
#include <cstring>

#include "kit/records/field_records.h"
#include "kit/records/kit_handlers.h"
#include "kit/pages/kit_pages.h"
#include "kit/kit_resource.h"
#include "kit/pages/tree_pages.h"
#include "kit/word/zep_command.h"
#include "kit/project/kit_options.h"
#include "kit/panel/panel_windows.h"
#include "kit/word/macro_requests.h"
#include "kit/panel/command_in_progress.h"
#include "kit/records/command_records.h"

namespace kit {

namespace {

// Creates, edits, opens and deletes topics and keeps the queue of deleted ones until their fields
// are removed from the documents. The commands work on the record first and then return a code or
// ask Word through AskWord, with the current document and field in commandRecords as shared state.
// Deleting unlinks the branch, moves topics that stand in a document to deletedTopics and frees
// the other records. NextDeletedTopicField then hands out that queue one topic per call. The limit
// here counts characters without the terminator, so title buffers add one byte.
constexpr int kTitleChars = 128;

RecordNode* RecordOf(HWND context) { return reinterpret_cast<RecordNode*>(context); }

// Falls back to the open project when there is no parent or the parent belongs to no project; the
// result can still be null when none is open.
RecordNode* ProjectFor(KitContext& context, RecordNode* parent) {
  RecordNode* project = parent ? ProjectOf(parent) : nullptr;
  return project ? project : context.project;
}

// The Author personality files a topic by its type.
RecordNode* AuthorFolder(RecordNode* project, int32_t type, RecordNode* given) {
  const auto* data = RecordData<ZepProjectData>(project);
  switch (type) {
    case ZEPDOCUMENT_IN_CONTENTS: return data->inToc;
    case ZEPDOCUMENT_NOT_IN_CONTENTS: return data->notInToc;
    case ZEPDOCUMENT_RICH_TEXT: return data->richText;
    case ZEPDOCUMENT_AUTOLINK: return data->autoLink;
    // Other types stay in the given folder. The caller also falls back to it when the chosen
    // member is null.
    default: return given;
  }
}

// Places the topic by the found topic if that one lies directly in the same folder: at its first
// child if it has children, else at the topic itself. Otherwise the folder's first record is the
// reference point, and an empty folder needs no move.
void PlaceAuthorTopic(KitContext& context, RecordNode* folder, RecordNode* topic) {
  // Moves take the head of the whole tree, which they walk to mend parents.
  RecordNode* root = ProjectOf(folder);
  // For the open project the move gets the address of the kit's own pointer, so a changed head
  // would reach it; for another project a local pointer is enough.
  RecordNode** tree = root == context.project ? &context.project : &root;
  RecordNode* found = context.commandRecords.foundTopic;
  if (found && found->parent == folder) {
    AppendChild(folder, topic);
    if (found->child) {
      g_table.MoveInLinkedList(tree, topic, topic, found->child, 1, 0, 1);
    } else {
      g_table.MoveInLinkedList(tree, topic, topic, found, 0, 0, 1);
    }
  } else if (folder->child) {
    AppendChild(folder, topic);
    g_table.MoveInLinkedList(tree, topic, topic, folder->child, 1, 0, 1);
  } else {
    AppendChild(folder, topic);
  }
}

// Builds the topic from the current document and the command input. Without a parent it returns
// early with a draft that has no id, no child records and no place in the tree, which
// InsertNewTopic uses for its sheet.
RecordNode* CreateTopic(KitContext& kit, WPARAM sort, RecordNode* parent) {
  RecordNode* topic = NewKitRecord(kit, REC_ZEP_TOPIC);
  if (!topic) return nullptr;
  auto* data = RecordData<ZepTopicData>(topic);
  RecordNode* project = ProjectFor(kit, parent);
  if (project) data->style = FirstChildOf(RecordData<ZepProjectData>(project)->topicStyles);
  data->document = kit.commandRecords.currentDocument;
  data->type = kit.commandRecords.currentDocument ? RecordData<ZepDocumentData>(kit.commandRecords.currentDocument)->type : 0;
  if (*CommandInput(kit)) SetField(data->title, kTitleChars + 1, CommandInput(kit));
  if (!parent) return topic;
  data->id = NextId(parent, &ZepProjectData::top);
  if (kit.personality == PERSONALITY_AUTHOR && project) {
    RecordNode* folder = AuthorFolder(project, data->type, parent);
    PlaceAuthorTopic(kit, folder ? folder : parent, topic);
    // Under the Author personality only topics of this type get an index record at creation, while
    // the meta header is added to each one. The sort argument has no effect on this path.
    if (data->type == ZEPDOCUMENT_IN_CONTENTS) CreateRecord(REC_ZEP_TOPICINDEX, 0, reinterpret_cast<LPARAM>(topic));
    CreateRecord(REC_ZEP_TOPICMETAHEADER, 0, reinterpret_cast<LPARAM>(topic));
    return topic;
  }
  AppendChild(parent, topic);
  if (sort) ResortTopicFolder(topic);
  CreateRecord(REC_ZEP_TOPICINDEX, 0, reinterpret_cast<LPARAM>(topic));
  CreateRecord(REC_ZEP_TOPICMETAHEADER, 0, reinterpret_cast<LPARAM>(topic));
  return topic;
}

// A queued topic goes from the deleted branch to the queue; any other
// record of the branch is freed. Children first: a topic that stands in a
// document keeps its place in the queue even when its parent goes.
void QueueOrFreeBranch(KitContext& context, RecordNode* record) {
  RecordNode* child = record->child;
  record->child = nullptr;
  while (child) {
    // The next sibling must be saved first, because the links are cleared and the call may free
    // the child. If topic T has a child U with a document and a child V without one, U is queued,
    // V is freed and T is dealt with last.
    RecordNode* next = child->next;
    child->next = child->prev = child->parent = nullptr;
    QueueOrFreeBranch(context, child);
    child = next;
  }
  record->next = record->prev = record->parent = nullptr;
  if (record->type == REC_ZEP_TOPIC && RecordData<ZepTopicData>(record)->document) {
    g_table.AppendToLinkedList(&context.deletedTopics, nullptr, record, nullptr);
  } else {
    // The record has lost its links and children by now, so deleting the whole list from this
    // local head frees just this one record.
    RecordNode* alone = record;
    g_table.DeleteAllFromLinkedList(&alone);
  }
}

// Prefers a topic from the given document. If none matches it returns the head of the queue, which
// is null when the queue is empty.
RecordNode* QueuedTopicFor(KitContext& context, RecordNode* document) {
  for (RecordNode* topic = context.deletedTopics; topic; topic = topic->next) {
    if (RecordData<ZepTopicData>(topic)->document == document) return topic;
  }
  return context.deletedTopics;
}

}  // namespace

// Word's typographic characters in Windows-1252.
enum : unsigned char {
  kCp1252LeftSingleQuote = 0x91,
  kCp1252RightSingleQuote = 0x92,
  kCp1252LeftDoubleQuote = 0x93,
  kCp1252RightDoubleQuote = 0x94,
  kCp1252Bullet = 0x95,
  kCp1252EnDash = 0x96,
  kCp1252EmDash = 0x97,
};

// Works in place and swaps one byte for one, so the length stays the same. The unsigned pointer
// matters: as signed chars these codes would be negative and match no case.
void NormalizeSmartQuotes(char* text) {
  if (!text) return;
  for (unsigned char* c = reinterpret_cast<unsigned char*>(text); *c; ++c) {
    switch (*c) {
      case kCp1252LeftSingleQuote:
      case kCp1252RightSingleQuote: *c = '\''; break;
      case kCp1252LeftDoubleQuote:
      case kCp1252RightDoubleQuote: *c = '"'; break;
      case kCp1252Bullet: *c = '*'; break;
      case kCp1252EnDash:
      case kCp1252EmDash: *c = '-'; break;
      default: break;
    }
  }
}

// Returns 0 for text that passes and a code from 1 to 4 for the kind of problem. A title of 128
// characters passes the length test, one of 129 gives 2.
int CheckFieldTitleText(const char* text) {
  if (!text) return 0;
  // Tested before the loop, since both characters are below 32 and would otherwise be reported as
  // 4.
  if (strchr(text, 0x13) || strchr(text, 0x15)) return 1;
  if (strlen(text) > static_cast<size_t>(kTitleChars)) return 2;
  int result = 0;
  for (const unsigned char* c = reinterpret_cast<const unsigned char*>(text); *c; ++c) {
    // The last control character decides: a tab followed by a line break gives 3, the reverse
    // order gives 4.
    if (*c == '\r' || *c == '\n') result = 3;
    else if (*c < 32) result = 4;
  }
  return result;
}

// Under the Author personality only a topic of type 0 has its index ensured here; elsewhere each
// topic does. The meta header is ensured in both cases.
void EnsureTopicProperties(KitContext& kit, RecordNode* topic) {
  if (kit.personality != PERSONALITY_AUTHOR || RecordData<ZepTopicData>(topic)->type == 0) {
    EnsureKitProperty(topic, REC_ZEP_TOPICINDEX, 0);
  }
  EnsureKitProperty(topic, REC_ZEP_TOPICMETAHEADER, 0);
}

INT_PTR CALLBACK DoZepTopicMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam) {
  KitContext& kit = Kit();
  if (IsPageMessage(message)) return TopicPage(kit, context, message, wParam, lParam);
  const KitType& type = *FindKitType(REC_ZEP_TOPIC);
  switch (message) {
    case RECM_CREATE:
      return reinterpret_cast<INT_PTR>(CreateTopic(kit, wParam, reinterpret_cast<RecordNode*>(lParam)));
    case RECM_WRITE: {
      auto* topic = reinterpret_cast<RecordNode*>(lParam);
      // The property block is written only when it holds an index entry or
      // a meta tag.
      RecordNode* index = g_table.FindProperty(topic, REC_ZEP_TOPICINDEX);
      RecordNode* meta = g_table.FindProperty(topic, REC_ZEP_TOPICMETAHEADER);
      // One entry under either property keeps the block. The flag is reset at each write, so a
      // topic that has lost its last entry stops writing it.
      if ((index && index->child) || (meta && meta->child)) {
        topic->flags &= ~RECORD_NOPROPERTIES;
      } else {
        topic->flags |= RECORD_NOPROPERTIES;
      }
      return HandleKitRecord(kit, type, context, message, wParam, lParam);
    }
    case RECM_GETLABEL:
      return LabelWithField(lParam, &ZepTopicData::title);
    case RECM_VERIFY:
      EnsureTopicProperties(kit, RecordOf(context));
      return 1;
    default:
      return HandleKitRecord(kit, type, context, message, wParam, lParam);
  }
}

int InsertNewTopic(KitContext& kit, HWND) {
  NormalizeSmartQuotes(CommandInputCopy(kit));
  ZepProjectData* project = OpenProjectData(kit);
  if (!project || !project->inToc) return 0;
  RecordNode* topic = nullptr;
  // Without the sheet the topic is made straight from the input, which therefore must not be
  // empty; the tutorial always shows the sheet.
  if (!kit.tutorial && kit.options.autoInsert && *CommandInput(kit)) {
    topic = CreateRecord(REC_ZEP_TOPIC, 1, reinterpret_cast<LPARAM>(project->inToc));
  } else {
    // The draft has no parent, so cancelling the sheet leaves the project's tree and ids
    // untouched.
    RecordNode* draft = CreateRecord(REC_ZEP_TOPIC, 0, 0);
    if (!draft) return 0;
    if (RunModifySheet(draft, IDS_INSERT_TOPIC) == IDOK) {
      // The real topic takes the sheet's title as its input.
      const char* input = kit.command.input;
      // CreateTopic reads its title through the command input, so the pointer is lent to the
      // draft's title for one call. It must be put back before the draft is freed, or it would
      // point to released memory.
      kit.command.input = RecordData<ZepTopicData>(draft)->title;
      topic = CreateRecord(REC_ZEP_TOPIC, 1, reinterpret_cast<LPARAM>(project->inToc));
      kit.command.input = input;
      // Only the title passes through the input, so the style chosen in the sheet is copied
      // separately.
      if (topic) RecordData<ZepTopicData>(topic)->style = RecordData<ZepTopicData>(draft)->style;
    }
    RecordNode* head = draft;
    g_table.DeleteAllFromLinkedList(&head);
  }
  if (!topic) return 0;
  kit.commandRecords.currentField = topic;
  kit.modified = 1;
  return 5;
}

int EditTopicField(KitContext& kit, HWND, RecordNode* topic) {
  if (!topic || topic->type != REC_ZEP_TOPIC) return 0;
  auto* data = RecordData<ZepTopicData>(topic);
  data->document = kit.commandRecords.currentDocument;
  char before[kTitleChars + 1];
  SetField(before, sizeof(before), data->title);
  const INT_PTR result = RunModifySheet(topic, IDS_MODIFY_TOPIC);
  // The topic may be queued or freed by the deletion, so this branch returns without touching it
  // again. DeleteTopicWithFields gives 0 on success, and only then is the first queued field
  // handed out; a refusal or a cancelled question ends in 0.
  if (result == 7) {
    // The author says whether the topic's subtopics go too.
    return DeleteTopicWithFields(kit, topic, static_cast<int>(ConfirmDeleteRecord(kit, kit.panelWindows.panel, topic))) == 0
               ? NextDeletedTopicField(kit)
               : 0;
  }
  // Only a new title concerns the field in the document; other changes from the sheet stay in the
  // record.
  if (strcmp(before, data->title) == 0) return 0;
  SetCommandOutput(kit, data->document ? RecordData<ZepDocumentData>(data->document)->href : "");
  kit.commandRecords.currentField = topic;
  return 6;
}

// Returns 1 when nothing is left for Word to do and 0 once a request has been sent. That takes a
// topic with a document and a changed title.
int ModifyTopicProperties(KitContext& kit, RecordNode* topic) {
  if (!topic) return 1;
  char before[kTitleChars + 1] = "";
  if (topic->type == REC_ZEP_TOPIC) SetField(before, sizeof(before), RecordData<ZepTopicData>(topic)->title);
  RunModifySheet(topic, IDS_MODIFY_TOPIC);
  if (topic->type != REC_ZEP_TOPIC) return 1;
  auto* data = RecordData<ZepTopicData>(topic);
  if (!data->document || strcmp(before, data->title) == 0) return 1;
  // Both are set before the request goes out, so that they already name this topic when Word's
  // macro comes back.
  kit.commandRecords.currentDocument = data->document;
  kit.commandRecords.currentField = topic;
  AskWord(kit, 300, 6, RecordData<ZepDocumentData>(data->document)->href);
  return 0;
}

// Returns null when Word was asked to open the document, else the record it was given, which
// leaves the caller to deal with it. The current field is set in both cases.
RecordNode* OpenTopicDocument(KitContext& kit, RecordNode* topic) {
  kit.commandRecords.currentField = topic;
  RecordNode* document = topic && topic->type == REC_ZEP_TOPIC ? RecordData<ZepTopicData>(topic)->document : nullptr;
  if (!document) return topic;
  kit.commandRecords.currentDocument = document;
  AskWordToOpen(kit, RecordData<ZepDocumentData>(document)->href);
  return nullptr;
}

// Returns 0 when the branch was removed and 1 when nothing was deleted. IDYES takes the subtopics
// along, IDNO keeps them, and other answers cancel.
int DeleteTopicWithFields(KitContext& kit, RecordNode* record, int confirm) {
  // The old queue is emptied before the checks, so its leftovers are gone even if this deletion is
  // then refused.
  g_table.DeleteAllFromLinkedList(&kit.deletedTopics);
  if (!record || (record->flags & RECORD_FIXED)) {
    MessageBeep(MB_OK);
    return 1;
  }
  if (confirm != IDYES && confirm != IDNO) return 1;
  // Looked up before the unlinking, because the record's parent link is cleared below.
  RecordNode* project = ProjectOf(record);
  const int keepChildren = confirm == IDNO;
  RecordNode* local = record;
  // A record without a parent has no list head in the tree, so a local pointer stands in for it.
  RecordNode** head = record->parent ? &record->parent->child : &local;
  g_table.UnlinkFromLinkedList(head, record, record, keepChildren);
  // The branch stands alone now: nothing of it may reach the project's lists.
  record->next = record->prev = record->parent = nullptr;
  // Kept children have stayed in the tree, so the record must let go of them or QueueOrFreeBranch
  // would take them as well.
  if (keepChildren) record->child = nullptr;
  QueueOrFreeBranch(kit, record);
  if (project) g_table.EnumLinkedList(project, ClearEmptyContainerProc, 0, 0);
  kit.modified = 1;
  // Inside a command the caller passes the next field on in its own result, as EditTopicField
  // does; outside one, Word has to be asked to start.
  if (!kit.command.inCommand) AskWord(kit, 302, 0, nullptr);
  return 0;
}

// Takes one topic off the queue per call and returns 0 when none is left, which ends the sequence.
int NextDeletedTopicField(KitContext& kit) {
  if (!kit.deletedTopics) return 0;
  RecordNode* topic = QueuedTopicFor(kit, kit.commandRecords.currentDocument);
  const auto* data = RecordData<ZepTopicData>(topic);
  char text[kFieldTextBytes];
  // A topic with id 26 and the title "Setup" gives "TOP0000001A" with automatic deletion and
  // "TOP0000001A|Setup" without it.
  if (kit.options.autoDelete) {
    snprintf(text, sizeof(text), "TOP%08X", static_cast<unsigned>(data->id));
  } else {
    snprintf(text, sizeof(text), "TOP%08X|%s", static_cast<unsigned>(data->id), data->title);
  }
  SetFieldText(kit, text);
  // The topic's document becomes the current one, so the next call looks first for other queued
  // topics of the same document.
  kit.commandRecords.currentDocument = data->document;
  SetCommandOutput(kit, data->document ? RecordData<ZepDocumentData>(data->document)->href : "");
  // Must come after the last use of data, which points into the record deleted here.
  g_table.DeleteFromLinkedList(&kit.deletedTopics, topic, topic, 0);
  kit.macroRequests.nextResult = WORD_REMOVE_TOPIC_FIELDS;
  return WORD_REMOVE_TOPIC_FIELDS;
}

}  // namespace kit
