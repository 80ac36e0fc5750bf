// A paragraph is held back until it ends; then it is written with the
// list levels it opens or leaves and the sections kit fields left pending.
#include <cstring>
#include <string>

#include "common/text/small_html_tag_reader.h"
#include "convert/reader/tag_values.h"
#include "convert/shared/topic_page.h"
#include "convert/shared/topic_writer.h"
#include "convert/index/word_index.h"
#include "interfaces/record_flags.h"

namespace {

// Global-properties attribute: Word's list paragraphs become HTML lists.

bool IsHeadingElement(const RecordNode* tag) {
  const char* name = RecordData<TagRecord>(tag)->name;
  return name[0] == 'h' && name[1] >= '1' && name[1] <= '6' && name[2] == 0;
}

uint32_t GlobalAttributes(const BuildContext* context) {
  const RecordNode* properties = context->globalProperties;
  if (!properties || properties->type != REC_GLOBAL_PROPERTIES) return 0;
  return RecordData<GlobalPropertiesData>(properties)->attr;
}

// HTML 3.2 pages (JavaHelp's, a browser site coded for old browsers) get
// Word's lists as list markup whatever the project says: their readers
// draw numbers and levels from the markup, while Word's own paragraphs
// lean on style rules a page need not carry (Word writes none for a
// list's middle class, and its number is then pushed out of the page).
bool WordListsAsLists(const BuildContext* context) {
  return (GlobalAttributes(context) & GLOBAL_HTML_LISTS) || context->html32;
}

// The links record sits beside the global properties in the project's
// global settings.
uint32_t LinksFlags(const BuildContext* context) {
  const RecordNode* record = context->globalProperties;
  while (record && record->prev) record = record->prev;
  for (; record; record = record->next)
    if (record->type == REC_LINKS) return RecordData<LinksData>(record)->flags;
  return 0;
}

std::string EndTagOf(const RecordNode* tag) {
  return "</" + std::string(RecordData<TagRecord>(tag)->name) + ">";
}

// A section end or tab-page switch a kit field left, written after the
// paragraph: its name is the markup to write.
void WritePendingMarkup(BuildContext* context, RecordNode** pending) {
  if (!*pending) return;
  WriteMarkup(context, RecordData<TagRecord>(*pending)->name);
  DeleteTagRecord(pending);
}

}  // namespace

std::string FormatStartTag(const RecordNode* tag, const char* emptyEnding) {
  const TagRecord* data = RecordData<TagRecord>(tag);
  // Escaping makes a byte at most six: "&#255;".
  size_t size = strlen(data->name) + 16 + 6 * static_cast<size_t>(GetTagValuesSize(data->values));
  if (data->style) size += 6 * static_cast<size_t>(GetTagValuesSize(RecordData<TagRecord>(data->style)->values));
  if (emptyEnding) size += strlen(emptyEnding);
  // Formatted into the string it returns (zeroed, with room for the end),
  // not into a buffer and then copied: one heap block a tag, not two.
  std::string bytes(size + 1, '\0');
  TextBuffer buffer{bytes.data(), 0, static_cast<int>(size)};
  AppendTagToTextBuffer(&buffer, tag, emptyEnding);
  bytes.resize(static_cast<size_t>(buffer.position));
  return bytes;
}

void WriteMarkup(BuildContext* context, const char* markup) {
  if (context->pass == 2 && context->services.WriteToHtmlFile) WritePageText(context, markup);
}

void WriteMarkup(BuildContext* context, const std::string& markup) { WriteMarkup(context, markup.c_str()); }

void CloseOpenListLevels(BuildContext* context, Conversion& conversion) {
  WriteMarkup(context, CloseListLevels(&conversion.walk.lists));
}

void CollectParagraphWords(BuildContext* context, Conversion& conversion) {
  const RecordNode* topic = context->currentTopic;
  const TextBuffer* text = ParagraphOf(context);
  if (context->pass != 2 || !topic || topic->type != REC_TOPIC || !text->text) return;
  WordIndex index{&context->words, context->wordBuckets, context->stopWords,
                  context->stopWordBuckets, context->wordChars, context->letterBuckets,
                  &conversion.words};
  CollectTopicWords(index, *RecordData<TopicRecord>(topic), text->text, LinksFlags(context));
}

void WriteParagraph(BuildContext* context, Conversion& conversion, RecordNode* paragraphTag, const char* text) {
  TopicWriterState& writer = context->writer;
  if (paragraphTag) OpenDivGroup(context, conversion);
  // Markup a kit field of this paragraph left (a section's start or end, a
  // tab page's switch) follows the paragraph; a paragraph that held only
  // such a field is not written.
  const bool sectionEnds = writer.pendingSection || writer.pendingElement;
  if (sectionEnds) CloseOpenListLevels(context, conversion);
  if (!sectionEnds || (text && text[0])) {
    WriteMarkup(context, PrepareListParagraph(&conversion.walk.lists, TopicWriterHost(), paragraphTag));
    // The first pass writes nothing: the tags are not formatted for it.
    const bool written = context->pass == 2;
    if (paragraphTag && written) WriteMarkup(context, FormatStartTag(paragraphTag, nullptr));
    if (text) WriteMarkup(context, text);
    if (paragraphTag && written) WriteMarkup(context, EndTagOf(paragraphTag));
  }
  WritePendingMarkup(context, &writer.pendingSection);
  // A tab page's switch: the end of the page before, then (when it names
  // the next page) that page's start.
  if (RecordNode* element = writer.pendingElement) {
    writer.pendingElement = nullptr;
    WriteMarkup(context, RecordData<TagRecord>(element)->name);
    if (GetTagValue(element, "id", nullptr, 0)) {
      lstrcpyA(RecordData<TagRecord>(element)->name, "div");
      WriteMarkup(context, FormatStartTag(element, nullptr));
    }
    DeleteTagRecord(&element);
  }
  writer.headingSeen = 0;
}

void HandleConditionalTag(BufferedFile* file, BuildContext* context, Conversion& conversion, RecordNode* tag) {
  TopicWriterState& writer = context->writer;
  if (!WordListsAsLists(context)) return;
  if (!GetTagValue(tag, "!supportLists]", nullptr, 0)) return;
  RecordNode* paragraph = writer.pendingParagraphTag;
  // A heading stays a heading, numbered or not: its number is its text.
  if (!paragraph || PageStyleOfParagraph(context, conversion, paragraph) || IsHeadingElement(paragraph)) return;
  WalkState& state = conversion.walk;
  ++state.skipping;
  const ListMarker marker = ReadListMarker(file, TopicWriterHost());
  --state.skipping;
  // Whole: the suffix that ties Word's first, middle and last items into
  // one list ends the class. A paragraph without one is a list of no class.
  std::string className;
  (void)GetWholeTagValue(paragraph, "class", &className);
  BeginListItem(&state.lists, TopicWriterHost(), marker, className.c_str(), ListPlacementOf(paragraph));
}
