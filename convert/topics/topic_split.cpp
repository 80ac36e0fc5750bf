// A document becomes several topics: a new one starts at every paragraph
// whose style the project lists as a page style. Pass 1 makes and places
// the topic records; pass 2 meets the same topics in the same order.
#include <cstdio>
#include <cstring>

#include "common/paths/path_parts.h"
#include "common/records/entry_title.h"
#include "common/text/small_html_tag_reader.h"
#include "common/text/system_error_text.h"
#include "common/text/text_compare.h"
#include "convert/build_services.h"
#include "convert/convert_string_ids.h"
#include "convert/reader/link_text.h"
#include "convert/style_sheet/style_sheet.h"
#include "convert/reader/tag_values.h"
#include "convert/page/topic_file_writer.h"
#include "convert/topics/topic_split.h"
#include "convert/shared/link_handlers.h"
#include "convert/shared/topic_writer.h"
#include "interfaces/record_flags.h"

namespace {

constexpr int kTitleChars = 127;
constexpr int32_t kNewTopicOptions = TOPIC_OPTION_SHOWS_TITLE | TOPIC_OPTION_SEARCHABLE;

TopicRecord* TopicOf(RecordNode* record) { return RecordData<TopicRecord>(record); }

int ActionLevel(RecordNode* pageStyle) {
  RecordNode* action = pageStyle ? FindChildOrProperty(pageStyle, REC_ACTION) : nullptr;
  return action ? RecordData<ActionData>(action)->level : 0;
}

int32_t PageStyleOptions(RecordNode* pageStyle) {
  RecordNode* properties = FindChildOrProperty(pageStyle, REC_PAGE_PROPERTIES);
  RecordNode* options = properties ? FindChildOrProperty(properties, REC_OPTIONS) : nullptr;
  return options ? static_cast<int32_t>(RecordData<OptionsData>(options)->flags) : 0;
}

bool AvoidsPageBreakAfter(const RecordNode* style) {
  char value[16];
  return style && GetTagValue(style, "page-break-after", value, sizeof value) &&
         EqualNoCase(value, "avoid");
}

void PlaceTopic(BuildContext* context, RecordNode* record) {
  TopicRecord* topic = TopicOf(record);
  int level = topic->level;
  if (level < 1 || level > 8) {
    AppendToLinkedList(&context->looseTopics, nullptr, record, nullptr);
    return;
  }
  // A heading whose parent level is missing moves up.
  while (level > 1 && !context->levelTopics[level - 1]) --level;
  topic->level = level;
  if (level == 1) {
    RecordNode** head = context->contentsHead ? context->contentsHead : &context->looseTopics;
    AppendToLinkedList(head, context->contentsParent, record, nullptr);
  } else {
    RecordNode* parent = context->levelTopics[level - 1];
    AppendToLinkedList(&parent->child, parent, record, nullptr);
    parent->flags |= RECORD_EXPANDED | RECORD_CONTAINER;
  }
  context->levelTopics[level] = record;
  for (int deeper = level + 1; deeper < kLevelTopics; ++deeper) context->levelTopics[deeper] = nullptr;
}

RecordNode* NewTopicRecord(BuildContext* context) {
  RecordNode* record =
      static_cast<RecordNode*>(AllocateMemory(sizeof(RecordNode) + sizeof(TopicRecord)));
  if (!record) return nullptr;
  record->type = REC_TOPIC;
  record->image = 10;
  TopicRecord* topic = TopicOf(record);
  topic->document = context->currentTocItem;
  topic->level = context->headingLevel;
  topic->options = kNewTopicOptions;
  topic->number = static_cast<int32_t>(++context->topicCount);
  if (context->currentTocItem && context->currentTocItem->type == REC_TOC_ITEM)
    StoreTitleStart(EntryTitle(context->currentTocItem), topic->title, sizeof topic->title);
  char name[16];
  wsprintfA(name, "%08d", topic->number);
  // Only a name for pass 1, under which nothing is written: the topic's
  // end gives the final one, or says why it cannot.
  if (!tsl::StoreIfFits(OutputFolderOf(context) + name + PageExtensionOf(context), topic->file, sizeof topic->file))
    topic->file[0] = 0;
  return record;
}

// The current topic's page is created; its name joins the output files.
void OpenTopicPage(BuildContext* context, Conversion& conversion) {
  const char* file = TopicOf(context->currentTopic)->file;
  if (!OpenTopicFile(context, &conversion)) {
    ReportPageNotOpened(file);
    return;
  }
  if (context->services.AddToOutputFileList)
    context->services.AddToOutputFileList(context, OutputRelativePath(context, file).c_str());
}

// A page copied as it stands keeps its own name, made unique.
void StartCopiedPage(BuildContext* context, Conversion& conversion) {
  RecordNode* record =
      static_cast<RecordNode*>(AllocateMemory(sizeof(RecordNode) + sizeof(TopicRecord)));
  if (!record) return;
  record->type = REC_TOPIC;
  record->image = 10;
  TopicRecord* topic = TopicOf(record);
  topic->document = context->currentTocItem;
  topic->options = kNewTopicOptions;
  std::string name = "page.htm";
  if (context->currentTocItem && context->currentTocItem->type == REC_TOC_ITEM) {
    const std::string source = RecordData<TocItemData>(context->currentTocItem)->src;
    const size_t slash = source.find_last_of("\\/:");
    if (source.size() > slash + 1) name = source.substr(slash + 1);
    StoreTitleStart(EntryTitle(context->currentTocItem), topic->title, sizeof topic->title);
  }
  char unique[MAX_PATH + 1];
  CopyNameForNaming(name, unique, sizeof unique);
  CreateUniqueFilenameIn(context, conversion, OutputFolderOf(context), unique, true);
  AppendToLinkedList(&context->looseTopics, nullptr, record, nullptr);
  context->currentTopic = record;
  // A page that cannot be named whole (reported) is not written at all.
  if (!unique[0] || !StorePagePath(context, unique, topic->file, sizeof topic->file)) return;
  OpenTopicPage(context, conversion);
  WriteTopicHead(context, conversion);
  WriteBodyTag(context, conversion, 0);
}

// In a kit build the topics are the kit's: the topic a kit field named
// starts here. Text before any such field still needs a page to go to; it
// gets a provisional one that is dropped when it ends.
// At the document's first heading the provisional page opened at its start
// gives way: the kit topic's page begins with its own head.
void StartKitTopic(BuildContext* context, Conversion& conversion, int takeOver) {
  TopicWriterState& writer = context->writer;
  RecordNode* record = writer.pendingKitTopic;
  writer.pendingKitTopic = nullptr;
  if (record) {
    RecordNode* provisional = writer.provisionalKitTopic;
    const bool replaces = takeOver && provisional && context->currentTopic == provisional;
    if (replaces) {
      DiscardTopicFile(context, &conversion);
      writer.provisionalKitTopic = nullptr;
      DeleteAllFromLinkedList(&provisional);
    }
    ++context->topicCount;
    context->currentTopic = record;
    context->headingLevel = TopicOf(record)->level;
    OpenTopicPage(context, conversion);
    if (replaces) {
      WriteTopicHead(context, conversion);
      WriteBodyTag(context, conversion, 0);
    }
    return;
  }
  record = static_cast<RecordNode*>(AllocateMemory(sizeof(RecordNode) + sizeof(TopicRecord)));
  if (!record) return;
  record->type = REC_TOPIC;
  record->image = 10;
  TopicRecord* topic = TopicOf(record);
  topic->document = context->currentTocItem;
  topic->level = context->headingLevel;
  writer.provisionalKitTopic = record;
  context->currentTopic = record;
  if (!StorePagePath(context, "$$$" + PageExtensionOf(context), topic->file, sizeof topic->file)) return;
  if (!OpenTopicFile(context, &conversion)) ReportPageNotOpened(topic->file);
}

void StartPassTwoTopic(BuildContext* context, Conversion& conversion, int takeOver) {
  if (context->kitProject) {
    StartKitTopic(context, conversion, takeOver);
    return;
  }
  const int number = static_cast<int>(++context->topicCount);
  RecordNode* record = FindTopicByNumber(context, conversion, number);
  context->currentTopic = record;
  if (!record) {
    char text[16];
    wsprintfA(text, "%d", number);
    ReportConvertMessage(TopicWriterHost(), REPORT_ERROR, IDS_CONVERT_TOPIC_NOT_FOUND, text);
    return;
  }
  OpenTopicPage(context, conversion);
}

// The records of a pending list, taken off it all at once: one at a time
// from its head, each would cost the list's end a walk.
RecordNode* TakeList(RecordNode** list) {
  RecordNode* first = *list;
  *list = nullptr;
  return first;
}

// The next record of a list taken whole, the record itself now alone.
RecordNode* Detach(RecordNode* record) {
  RecordNode* next = record->next;
  record->next = nullptr;
  record->prev = nullptr;
  record->parent = nullptr;
  if (next) next->prev = nullptr;
  return next;
}

// Bookmarks met in the paragraph belong to the topic it stands in.
void SettlePendingBookmarks(BuildContext* context, Conversion& conversion, bool heading) {
  for (RecordNode* bookmark = TakeList(&context->writer.pendingBookmarks); bookmark;) {
    RecordNode* next = Detach(bookmark);
    if (context->pass != 1 || bookmark->type != REC_BOOKMARK) {
      DeleteAllFromLinkedList(&bookmark);
    } else {
      RecordData<BookmarkRecord>(bookmark)->topic = context->currentTopic;
      if (heading) bookmark->flags |= BOOKMARK_AT_TOPIC_START;
      ListBookmark(context, conversion, bookmark);
    }
    bookmark = next;
  }
}

void SettlePendingIndexEntries(BuildContext* context, Conversion& conversion) {
  for (RecordNode* entry = TakeList(&context->writer.pendingIndexEntries); entry;) {
    RecordNode* next = Detach(entry);
    AttachIndexEntry(context, conversion, entry);
    entry = next;
  }
}

void BeginHeadingTopic(BuildContext* context, Conversion& conversion, RecordNode* pageStyle) {
  TopicWriterState& writer = context->writer;
  const int level = ActionLevel(pageStyle);
  if (!writer.noHeadingYet) {
    EndTopic(context, conversion, 0);
    context->headingLevel = level;
    StartTopic(context, conversion, 0, 0);
    WriteTopicHead(context, conversion);
    WriteBodyTag(context, conversion, 0);
  } else if (context->kitProject || (context->pass == 1 && writer.continueLevels)) {
    context->headingLevel = level ? level : 1;
    StartTopic(context, conversion, 0, 1);
  }
}

// No visible text and no picture: only blanks, non-breaking spaces and
// empty elements such as Word's o:p.
bool IsEmptyHeading(const char* title, const char* markup) {
  for (const char* c = title; *c; ++c)
    if (*c != ' ') return false;
  return !markup || !strstr(markup, "<img ");
}

// The pending paragraph ends: a heading may start a topic, then the
// paragraph is written.
void EndParagraph(BufferedFile* file, BuildContext* context, Conversion& conversion) {
  TopicWriterState& writer = context->writer;
  RecordNode* paragraph = writer.pendingParagraphTag;
  TextBuffer* text = ParagraphOf(context);
  if (RecordNode* rule = CssRuleOfParagraph(context, conversion, paragraph)) rule->flags |= RECORD_USED;
  RecordNode* pageStyle = PageStyleOfParagraph(context, conversion, paragraph);
  bool heading = false;
  if (!InIncludedMode(context) && (pageStyle || writer.pendingKitTopic)) {
    char title[kTitleChars + 1];
    HtmlToPlainText(text->text ? text->text : "", title, kTitleChars);
    if (!writer.pendingKitTopic && IsEmptyHeading(title, text->text)) {
      // A heading Word left empty (a blank line in a heading style) makes
      // no contents entry: it stays a paragraph of the topic before it.
    } else if (writer.tableDepth > 0) {
      if (context->pass == 1 || context->kitProject)
        ReportConvertMessage(TopicWriterHost(), REPORT_WARNING, IDS_CONVERT_SPLIT_IN_TABLE, title);
    } else {
      heading = true;
      BeginHeadingTopic(context, conversion, pageStyle);
      writer.noHeadingYet = 0;
      writer.headingSeen = 1;
      if (RecordNode* current = context->currentTopic) {
        TopicRecord* topic = TopicOf(current);
        if (!context->kitProject) topic->pageStyle = pageStyle;
        if (context->pass == 1) {
          topic->options = PageStyleOptions(pageStyle) | kNewTopicOptions;
          if (!context->kitProject &&
              (AvoidsPageBreakAfter(RecordData<TagRecord>(paragraph)->style) ||
               AvoidsPageBreakAfter(CssRuleOfParagraph(context, conversion, paragraph))))
            topic->options |= TOPIC_OPTION_BANNER;
        }
        if (!context->kitProject) lstrcpynA(topic->title, title, sizeof topic->title);
      }
    }
  }
  SettlePendingBookmarks(context, conversion, heading);
  SettlePendingIndexEntries(context, conversion);
  CollectParagraphWords(context, conversion);
  if (heading)
    ClearKeywordLinkMarks(context);
  else
    LinkKeywordsInParagraph(file, context, conversion);
  if (!writer.pendingKitTopic || (text->text && text->text[0]))
    WriteParagraph(context, conversion, paragraph, text->text ? text->text : "");
  DeleteTagRecord(&writer.pendingParagraphTag);
  ClearTextBuffer(text);
}

bool ParagraphPending(BuildContext* context) {
  const TextBuffer* text = ParagraphOf(context);
  return context->writer.pendingParagraphTag || (text->text && text->text[0]);
}

}  // namespace

RecordNode* FindChildOrProperty(RecordNode* record, int type) {
  if (!record) return nullptr;
  for (RecordNode* child = record->child; child; child = child->next)
    if (child->type == type) return child;
  for (RecordNode* property = record->properties; property; property = property->properties)
    if (property->type == type) return property;
  return nullptr;
}

RecordNode* CssRuleOfParagraph(BuildContext* context, Conversion& conversion, const RecordNode* paragraphTag) {
  if (!paragraphTag) return nullptr;
  char selector[kAttributeValueChars + 2] = ".";
  if (!GetTagValue(paragraphTag, "class", selector + 1, sizeof selector - 1) || !selector[1])
    lstrcpynA(selector, RecordData<TagRecord>(paragraphTag)->name, sizeof selector);
  return FindCssRecord(conversion.cssRules, context->cssRecords, TAG_PARAGRAPH_RULE, selector);
}

RecordNode* PageStyleOfParagraph(BuildContext* context, Conversion& conversion, const RecordNode* paragraphTag) {
  RecordNode* tocItem = context->currentTocItem;
  if (!paragraphTag || !tocItem || tocItem->type != REC_TOC_ITEM) return nullptr;
  RecordNode* rule = CssRuleOfParagraph(context, conversion, paragraphTag);
  char className[kAttributeValueChars + 1] = "";
  const bool classed = GetTagValue(paragraphTag, "class", className, sizeof className) && className[0];
  // The rules are the build's, the classes the document's: the class is
  // looked up in this document's page styles. A paragraph whose rule
  // lives in a sheet that is not there (Word's linked style.css) is
  // matched by its element and class alone.
  for (RecordNode* folder = RecordData<TocItemData>(tocItem)->fileLayout; folder; folder = folder->next) {
    if (folder->type != REC_PAGE_STYLES) continue;
    for (RecordNode* style = folder->child; style; style = style->next) {
      if (rule) {
        if (MatchStyleClass(style, reinterpret_cast<LPARAM>(rule), 0)) return style;
        continue;
      }
      if (style->type != REC_CLASS) continue;
      const ClassData* data = RecordData<ClassData>(style);
      if (classed ? EqualNoCase(data->className, className)
                  : !data->className[0] && EqualNoCase(data->tag, RecordData<TagRecord>(paragraphTag)->name))
        return style;
    }
  }
  return nullptr;
}

void StartFirstTopic(BuildContext* context, Conversion& conversion) {
  if (context->currentTopic || !context->writer.noHeadingYet || IsCopyingThrough(context, conversion) ||
      InIncludedMode(context) || conversion.walk.topicOpen)
    return;
  StartTopic(context, conversion, 1, 0);
  WriteTopicHead(context, conversion);
  WriteBodyTag(context, conversion, 0);
}

void PlaceDeferredTopic(BuildContext* context) {
  RecordNode* deferred = context->writer.deferredTopic;
  if (!deferred || context->pass != 1) return;
  context->writer.deferredTopic = nullptr;
  TopicOf(deferred)->level = 1;
  PlaceTopic(context, deferred);
}

void StartTopic(BuildContext* context, Conversion& conversion, int firstTopic, int takeDeferred) {
  if (IsCopyingThrough(context, conversion)) {
    StartCopiedPage(context, conversion);
    return;
  }
  if (context->pass != 1) {
    conversion.walk.topicOpen = 1;
    StartPassTwoTopic(context, conversion, takeDeferred);
    return;
  }
  TopicWriterState& writer = context->writer;
  RecordNode* record = nullptr;
  if (takeDeferred && writer.deferredTopic) {
    // The document's first topic, held back until its level is known: it
    // goes on (or, ended already, is only placed).
    record = writer.deferredTopic;
    writer.deferredTopic = nullptr;
    TopicOf(record)->level = context->headingLevel;
  } else {
    conversion.walk.topicOpen = 1;
    record = NewTopicRecord(context);
    if (!record) return;
  }
  context->currentTopic = record;
  if (firstTopic && writer.continueLevels) {
    writer.deferredTopic = record;
    return;
  }
  PlaceTopic(context, record);
}

void EndTopic(BuildContext* context, Conversion& conversion, int flag) {
  conversion.walk.topicOpen = 0;
  if (context->pass == 1) {
    if (context->currentTopic) NameTopicFile(context, conversion, context->currentTopic);
    return;
  }
  if (!TopicFileWriter(context)) return;
  WriteTopicEnd(context, conversion, flag);
  // No page stays open into the next topic.
  if (TopicFileWriter(context)) CloseTopicFile(context, &conversion);
}

void FinishOpenTopic(BufferedFile* file, BuildContext* context, Conversion& conversion) {
  if (IsCopyingThrough(context, conversion) || InIncludedMode(context)) return;
  if (!conversion.walk.topicOpen) return;
  if (ParagraphPending(context)) EndParagraph(file, context, conversion);
  EndTopic(context, conversion, 0);
}

void HandleParagraphTag(BufferedFile* file, BuildContext* context, Conversion& conversion, RecordNode* tag) {
  TopicWriterState& writer = context->writer;
  const bool start = !IsEndTag(tag);
  if (IsCopyingThrough(context, conversion)) {
    if (ParagraphPending(context)) {
      TextBuffer* text = ParagraphOf(context);
      WriteParagraph(context, conversion, writer.pendingParagraphTag, text->text ? text->text : "");
      DeleteTagRecord(&writer.pendingParagraphTag);
      ClearTextBuffer(text);
    }
    if (start) writer.pendingParagraphTag = CopyTagRecord(tag);
    return;
  }
  StartFirstTopic(context, conversion);
  if (start && !InIncludedMode(context) && writer.tableDepth == 0 &&
      PageStyleOfParagraph(context, conversion, tag))
    DropEmptyDivGroup(context);
  const TextBuffer* text = ParagraphOf(context);
  if (!start || (text->text && text->text[0])) EndParagraph(file, context, conversion);
  if (!start) return;
  DeleteTagRecord(&writer.pendingParagraphTag);
  writer.pendingParagraphTag = CopyTagRecord(tag);
  conversion.walk.lists.listItem = 0;
}
