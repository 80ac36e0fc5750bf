// The link side of the topic writer: anchors, bookmarks, footnotes,
// cross-references, Word field blocks, DIV_ and SPAN_ bookmark groups,
// glossary links, pictures and image maps. The handlers themselves are
// declared with the tag table's other handlers (topic_handlers.h); these
// are the parts they share.
#pragma once

#include <vector>

#include <functional>

#include "common/files/buffered_file.h"
#include "interfaces/records.h"
#include "convert/reader/text_buffer.h"
#include "interfaces/modbase.h"

class Conversion;

// Kinds of open a elements on the anchor stack.
enum AnchorKind : int32_t {
  ANCHOR_PLAIN = 0,
  ANCHOR_SPAN_BOOKMARK = 1,  // written as a span with an id
  ANCHOR_DIV_BOOKMARK = 2,   // requests a div group, not written
};

// Longest link text handed to the link services.
constexpr int kLinkTextChars = 511;
// A DIV_ or SPAN_ name and a footnote title hold at most this much.
constexpr int kGroupNameChars = 128;
constexpr int kFootnoteTitleChars = 127;

// Reads on through the document from the current position. Text is
// appended to the paragraph when appendText is set; comments go to
// HandleCommentTag; server blocks are skipped; every other tag goes to
// onTag, which returns false to stop (the tag is deleted after the call).
// Stops at the end of the data and when an error has been reported.
void WalkInnerContent(BufferedFile* file, BuildContext* context, Conversion& conversion, bool appendText,
                      const std::function<bool(RecordNode* tag)>& onTag);

// Reads to the end tag that closes an element of that name (nested
// elements of the same name counted): the text is appended to the
// paragraph, every tag on the way is dropped.
void CollectElementText(BufferedFile* file, BuildContext* context, Conversion& conversion, const char* name);

void PushAnchorGroup(BuildContext* context, RecordNode* tag, AnchorKind kind);
// Reads the content of an a element up to its "</a>"; the text is
// appended to the paragraph when append is set, tags are dropped.
void CollectAnchorText(BufferedFile* file, BuildContext* context, Conversion& conversion, bool append);
// Writes a link through the link services: the text is the tag's "word"
// (removed from it) or, with readContent, the anchor's content, as plain
// text that is not kept in the paragraph.
void WriteLinkTag(BufferedFile* file, BuildContext* context, Conversion& conversion, RecordNode* tag, bool readContent);
void HandleFootnoteReference(BufferedFile* file, BuildContext* context, Conversion& conversion, RecordNode* tag);
void HandleSubdocumentLink(BufferedFile* file, BuildContext* context, Conversion& conversion, RecordNode* tag);

// A bookmark of the current document: pending until its paragraph ends
// (the walk ties it to the topic), or at once on the build's list tied to
// the current topic at its start (footnotes). A name longer than a
// bookmark record holds is left out (null) and reported with its document.
RecordNode* AddPendingBookmark(BuildContext* context, Conversion& conversion, const char* name);
RecordNode* AddTopicBookmark(BuildContext* context, Conversion& conversion, RecordNode* topic, const char* name);
// Puts a bookmark tied to its topic at the end of the build's list.
void ListBookmark(BuildContext* context, Conversion& conversion, RecordNode* bookmark);
// The topic that holds a bookmark of the given document, or null.
RecordNode* FindBookmarkTopic(BuildContext* context, Conversion& conversion, const char* name,
                              const RecordNode* document);
// True when pass 1 found the bookmark of the given document inside its
// topic rather than in the heading that starts it.
bool IsBookmarkInsideTopic(BuildContext* context, Conversion& conversion, const char* name,
                           const RecordNode* document);
// The bookmarks of that name of every document, in the build's order.
const std::vector<RecordNode*>& BookmarksNamed(BuildContext* context, Conversion& conversion, const char* name);
// The first bookmark of the document with that path, or null.
RecordNode* FirstBookmarkOfDocument(BuildContext* context, Conversion& conversion, const char* documentPath);
// The first bookmark of the topic whose name is an author's (not one of
// Word's own, which begin with "_"), or null.
RecordNode* AuthorsBookmarkInTopic(BuildContext* context, Conversion& conversion, const RecordNode* topic);

// The name requested for the next paragraph's div group.
void RequestDivGroup(BuildContext* context, Conversion& conversion, const char* name);

// A picture with a map page beside it (the picture's path with ".htm"):
// the next image-map entry on the topic's list, "usemap" and "border" set
// on the tag. The percents are those of the picture's own size at which
// the page shows it.
void AddImageMapEntry(BuildContext* context, RecordNode* tag, const char* picturePath,
                      int widthPercent, int heightPercent);

// A page reference written as Word's field blocks: the code (read from its
// "[if supportFields]" block) names the bookmark; the result that follows,
// up to the block that ends the field, is skipped with the word "page"
// before it, and a link titled after the bookmark's topic takes its place
// (pass 2), unless the field stands in a link's content (a contents entry
// of Word's own table), whose link stands. A field whose end is not found
// close by keeps its result.
void HandlePageReferenceField(BufferedFile* file, BuildContext* context, Conversion& conversion, const char* code);

// Whether the walk is reading a link's content (a link inside it would
// nest).
bool IsInsideLinkContent(const Conversion& conversion);
