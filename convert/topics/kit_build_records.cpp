/*
 * Finds kit records and the topics built from them, and passes text to the paragraph buffer. A
 * type picks a project folder, an id picks the record in it, and that record's address then
 * identifies the built topic in the context's topic trees. A lookup that fails at one step answers
 * null.
 */
#include "convert/topics/kit_build_records.h"

#include <string>

#include "convert/reader/text_buffer.h"
#include "convert/shared/topic_handlers.h"

namespace {

// The contents levels of the topics that are pages of their own outside
// the contents.
constexpr int32_t kPopupLevel = 9;
constexpr int32_t kGlossaryLevel = 10;

// Depth first: a record's children are searched before its next sibling. The match is by address,
// so a null kitTopic would match a topic made without one; BuiltTopicOf rules that out.
RecordNode* FindBuiltIn(RecordNode* first, const RecordNode* kitTopic) {
  for (RecordNode* record = first; record; record = record->next) {
    if (record->type == REC_TOPIC && RecordData<TopicRecord>(record)->kitTopic == kitTopic) return record;
    if (RecordNode* found = FindBuiltIn(record->child, kitTopic)) return found;
  }
  return nullptr;
}

}  // namespace

RecordNode* KitFolderOf(const BuildContext* context, int type) {
  RecordNode* project = context ? context->kitProject : nullptr;
  if (!project || project->type != REC_ZEP_PROJECT) return nullptr;
  const auto* data = RecordData<ZepProjectData>(project);
  switch (type) {
    case REC_ZEP_TOPIC:
    // Both topic types share this folder, so FindKitRecord passes the type on with the id.
    case REC_ZEP_TOPICTAB: return data->topics;
    case REC_ZEP_LINK: return data->links;
    case REC_ZEP_PICTURE: return data->pictures;
    case REC_ZEP_BUTTON: return data->buttons;
    case REC_ZEP_TABBAR: return data->tabBars;
    case REC_ZEP_COLUMN: return data->columns;
    case REC_ZEP_ADDON: return data->addons;
    default: return nullptr;
  }
}

RecordNode* FindKitRecord(const BuildContext* context, int type, uint32_t id) {
  RecordNode* folder = KitFolderOf(context, type);
  if (!folder) return nullptr;
  return FindInLinkedList(folder->child, FindRecordId, static_cast<LPARAM>(id), type);
}

RecordNode* BuiltTopicOf(const BuildContext* context, const RecordNode* kitTopic) {
  if (!context || !kitTopic) return nullptr;
  // contentsHead points to the list's head pointer, so it is tested before it is read.
  if (context->contentsHead)
    if (RecordNode* found = FindBuiltIn(*context->contentsHead, kitTopic)) return found;
  if (RecordNode* found = FindBuiltIn(context->looseTopics, kitTopic)) return found;
  return FindBuiltIn(context->glossaryTopics, kitTopic);
}

bool IsPopupTopic(const RecordNode* topic) {
  // Only a topic's data may be read as a TopicRecord. Level 8 then gives false, 9 and 10 true.
  if (!topic || topic->type != REC_TOPIC) return false;
  const int32_t level = RecordData<TopicRecord>(topic)->level;
  return level == kPopupLevel || level == kGlossaryLevel;
}

bool InPopupTopic(const BuildContext* context) { return context && IsPopupTopic(context->currentTopic); }

void AppendToParagraph(BuildContext* context, std::string_view text) {
  // A view need not end in a null character; the copy adds one.
  AppendToTextBuffer(ParagraphOf(context), std::string(text).c_str());
}

void AppendEscapedToParagraph(BuildContext* context, const char* text) {
  AppendEscapedToTextBuffer(ParagraphOf(context), text ? text : "");
}

void AppendTagToParagraph(BuildContext* context, const RecordNode* tag, const char* emptyEnding) {
  AppendTagToTextBuffer(ParagraphOf(context), tag, emptyEnding);
}
