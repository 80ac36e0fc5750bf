// Glossary terms are linked longest first, so that "help file" wins over
// "help" where both would match.
#include <algorithm>
#include <cstring>
#include <vector>

#include "common/text/text_compare.h"
#include "host/build_driver/build_driver.h"

namespace {

// Gathers the topics already in the glossary list and the level 10 topics still among the loose
// ones into one array, sorts it, and appends the records to the glossary list, emptied by then.
bool GlossaryOrder(RecordNode* a, RecordNode* b) {
  const std::string_view first = FieldText(RecordData<TopicRecord>(a)->title);
  const std::string_view second = FieldText(RecordData<TopicRecord>(b)->title);
  if (first.size() != second.size()) return first.size() > second.size();
  return CompareAsciiNoCase(first, second) < 0;
}

}  // namespace

namespace modbase {

void SortGlossaryTopics(BuildContext* context) {
  std::vector<RecordNode*> terms;
  while (RecordNode* term = context->glossaryTopics) {
    UnlinkFromLinkedList(&context->glossaryTopics, term, term, 0);
    terms.push_back(term);
  }
  for (RecordNode* topic = context->looseTopics; topic;) {
    // Taken before the topic may be unlinked, so that the walk does not depend on its link
    // afterwards.
    RecordNode* next = topic->next;
    if (topic->type == REC_TOPIC && RecordData<TopicRecord>(topic)->level == 10) {
      UnlinkFromLinkedList(&context->looseTopics, topic, topic, 0);
      terms.push_back(topic);
    }
    topic = next;
  }
  // Titles that differ only in ASCII case compare equal; being stable, the sort keeps former
  // glossary terms before loose ones there.
  std::stable_sort(terms.begin(), terms.end(), GlossaryOrder);
  for (RecordNode* term : terms) AppendToLinkedList(&context->glossaryTopics, nullptr, term, nullptr);
}

}  // namespace modbase
