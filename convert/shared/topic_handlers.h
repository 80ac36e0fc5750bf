// The topic writer's element handlers and the state they share. The walk
// reads the document and dispatches every tag through its table to one of
// these; each handler may read on from the file to consume an element's
// content and may change the tag it is given.
#pragma once

#include <cstddef>

#include "common/files/buffered_file.h"
#include "interfaces/records.h"
#include "convert/convert_host.h"
#include "convert/reader/group_stack.h"
#include "convert/shared/conversion.h"
#include "convert/reader/text_buffer.h"
#include "interfaces/modbase.h"

typedef void (*TopicTagHandler)(BufferedFile* file, BuildContext* context, Conversion& conversion,
                                RecordNode* tag);

// The pending paragraph lives in the build context, laid out as the
// convert library's own TextBuffer.
static_assert(offsetof(TopicWriterState, paragraphPosition) ==
              offsetof(TopicWriterState, paragraph) + offsetof(TextBuffer, position));
static_assert(offsetof(TopicWriterState, paragraphRoom) ==
              offsetof(TopicWriterState, paragraph) + offsetof(TextBuffer, room));

inline TextBuffer* ParagraphOf(BuildContext* context) {
  return reinterpret_cast<TextBuffer*>(&context->writer.paragraph);
}

// Where the writer's reports go: the module that runs the writer sets it
// before a build (modbase to its ReportMessage slot, tests to a double).
const ConvertHost& TopicWriterHost();
void SetTopicWriterHost(const ConvertHost& host);

// How a document is walked: as Word HTML split into topics (0), copied
// through as one page (ConvertHtmlFileToPage), or included into the page
// being written (IncludeHtmlFile: no progress, no body capture).
enum : int {
  TOPIC_WALK_COPY = 0x1,
  TOPIC_WALK_INCLUDED = 0x2,
};

// Runs the element walk over an open document with the conversion of the
// context's build: resets the per-document state, dispatches every tag,
// frees the state at the end. The handlers are handed the conversion.
void WalkWordHtml(BufferedFile* file, BuildContext* context, Conversion& conversion, int mode);

// Grouping and structural elements, the walk itself.
void HandleSpanTag(BufferedFile* file, BuildContext* context, Conversion& conversion, RecordNode* tag);
void HandleBreakTag(BufferedFile* file, BuildContext* context, Conversion& conversion, RecordNode* tag);
void HandleTableTag(BufferedFile* file, BuildContext* context, Conversion& conversion, RecordNode* tag);
void HandleTableCellTag(BufferedFile* file, BuildContext* context, Conversion& conversion, RecordNode* tag);
void HandleEmptyTag(BufferedFile* file, BuildContext* context, Conversion& conversion, RecordNode* tag);
void HandleDivTag(BufferedFile* file, BuildContext* context, Conversion& conversion, RecordNode* tag);
// Paragraphs and headings, topic split; Word's conditional blocks and lists.
void HandleParagraphTag(BufferedFile* file, BuildContext* context, Conversion& conversion, RecordNode* tag);
void HandleConditionalTag(BufferedFile* file, BuildContext* context, Conversion& conversion, RecordNode* tag);
// Style sheets of the document.
void HandleStyleSheetTag(BufferedFile* file, BuildContext* context, Conversion& conversion, RecordNode* tag);
// Once the first pass has read every document's sheets: one warning per
// class that pages define otherwise, with each page's differences below.
void ReportStyleSheetDifferences(BuildContext* context);

// Links, bookmarks, footnotes, field codes, popups; images and linked files.
void HandleCommentTag(BufferedFile* file, BuildContext* context, Conversion& conversion, RecordNode* tag);
void HandleAnchorTag(BufferedFile* file, BuildContext* context, Conversion& conversion, RecordNode* tag);
void HandleImageTag(BufferedFile* file, BuildContext* context, Conversion& conversion, RecordNode* tag);
void HandleInputTag(BufferedFile* file, BuildContext* context, Conversion& conversion, RecordNode* tag);
void HandleSoundTag(BufferedFile* file, BuildContext* context, Conversion& conversion, RecordNode* tag);
// A VML shape's start and end tags (their size kept, nothing written) and
// its picture (written as an img through the picture handler); false for
// any other tag.
bool HandleVmlTag(BufferedFile* file, BuildContext* context, Conversion& conversion, RecordNode* tag);
void HandlePageReference(BufferedFile* file, BuildContext* context, Conversion& conversion, RecordNode* tag);
void WriteFootnoteTopics(BufferedFile* file, BuildContext* context, Conversion& conversion, RecordNode* tag);

// The page: html, head, meta, script and body elements.
void HandleHtmlTag(BufferedFile* file, BuildContext* context, Conversion& conversion, RecordNode* tag);
void HandleHeadTag(BufferedFile* file, BuildContext* context, Conversion& conversion, RecordNode* tag);
void HandleMetaTag(BufferedFile* file, BuildContext* context, Conversion& conversion, RecordNode* tag);
void HandleScriptTag(BufferedFile* file, BuildContext* context, Conversion& conversion, RecordNode* tag);
void HandleBodyTag(BufferedFile* file, BuildContext* context, Conversion& conversion, RecordNode* tag);

// Topics and paragraphs (the walk's side).
void StartTopic(BuildContext* context, Conversion& conversion, int firstTopic, int takeDeferred);
void EndTopic(BuildContext* context, Conversion& conversion, int flag);
void WriteParagraph(BuildContext* context, Conversion& conversion, RecordNode* paragraphTag, const char* text);
// Writes the end tag of each open list level, innermost first.
void CloseOpenListLevels(BuildContext* context, Conversion& conversion);

// Links and images called from paragraphs and page ends.
void LinkKeywordsInParagraph(BufferedFile* file, BuildContext* context, Conversion& conversion);
void ClearKeywordLinkMarks(BuildContext* context);
void OpenDivGroup(BuildContext* context, Conversion& conversion);
void CloseDivGroup(BuildContext* context);
void DropEmptyDivGroup(BuildContext* context);
RecordNode* AttachIndexEntry(BuildContext* context, Conversion& conversion, RecordNode* entry);
void WriteImageMap(BuildContext* context, Conversion& conversion, RecordNode* entry);
int ResolveDocumentLink(BuildContext* context, Conversion& conversion, char* link, const char* bookmark,
                        const char* title);

// The page around a topic (pass 2).
void WriteTopicHead(BuildContext* context, Conversion& conversion);
void WriteBodyTag(BuildContext* context, Conversion& conversion, int banner);
void WriteTopicEnd(BuildContext* context, Conversion& conversion, int skipFooters);
