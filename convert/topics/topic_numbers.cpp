// Pass 2 meets the topics of pass 1 in the order pass 1 numbered them and
// finds each record by its number.
#include <unordered_map>

#include "convert/shared/topic_writer.h"

namespace {

using TopicsByNumber = std::unordered_map<int32_t, RecordNode*>;

RecordNode* FindTopicIn(RecordNode* first, int number) {
  for (RecordNode* record = first; record; record = record->next) {
    if (record->type == REC_TOPIC && RecordData<TopicRecord>(record)->number == number)
      return record;
    if (RecordNode* found = FindTopicIn(record->child, number)) return found;
  }
  return nullptr;
}

void NoteTopicsIn(RecordNode* first, TopicsByNumber& numbers) {
  for (RecordNode* record = first; record; record = record->next) {
    if (record->type == REC_TOPIC) numbers.emplace(RecordData<TopicRecord>(record)->number, record);
    NoteTopicsIn(record->child, numbers);
  }
}

// The whole contents tree: a document's topics may hang under an earlier
// document's headings.
RecordNode* ContentsRoot(const BuildContext* context) {
  RecordNode* root = context->contentsHead ? *context->contentsHead : nullptr;
  while (root && root->parent) root = root->parent;
  while (root && root->prev) root = root->prev;
  return root;
}

RecordNode* WalkForTopic(BuildContext* context, int number) {
  if (RecordNode* found = FindTopicIn(ContentsRoot(context), number)) return found;
  if (RecordNode* found = FindTopicIn(context->looseTopics, number)) return found;
  return FindTopicIn(context->glossaryTopics, number);
}

}  // namespace

RecordNode* FindTopicByNumber(BuildContext* context, Conversion& conversion, int number) {
  TopicsByNumber& numbers = conversion.topicsByNumber;
  // Topic 1 starts a pass: the records are read afresh, so that a table
  // never outlives the tree it was read from into the next build.
  if (number == 1 || !conversion.topicsRead) {
    numbers.clear();
    NoteTopicsIn(ContentsRoot(context), numbers);
    NoteTopicsIn(context->looseTopics, numbers);
    NoteTopicsIn(context->glossaryTopics, numbers);
    conversion.topicsRead = true;
  }
  const auto found = numbers.find(number);
  if (found != numbers.end() && found->second->type == REC_TOPIC &&
      RecordData<TopicRecord>(found->second)->number == number)
    return found->second;
  // Not there when the table was read: a record placed since is still found.
  return WalkForTopic(context, number);
}

void ForgetTopicNumbers(Conversion& conversion) {
  conversion.topicsByNumber.clear();
  conversion.topicsRead = false;
}
