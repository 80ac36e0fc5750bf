// The walk's own state and the pieces the element handlers share: the
// state that does not fit the frozen build context (span flags, list
// levels, how the document is walked), the inner loop that handlers use to
// consume an element's content, and the topic bookkeeping helpers.
#pragma once

#include <cstddef>
#include <string>

#include "convert/shared/conversion.h"
#include "convert/reader/group_stack.h"
#include "convert/reader/word_html_tag_reader.h"
#include "convert/shared/topic_handlers.h"
#include "convert/shared/topic_page.h"

// The group stack lives in the build context, where engines read it to
// close and reopen groups at topic boundaries; the library's functions
// work on a GroupStack of the same content, copied in and back.
static_assert(kGroupDepth == kGroupStackDepth);

class ContextGroups {
 public:
  explicit ContextGroups(BuildContext* context) : context_(context) {
    stack_.count = context->writer.groupDepth;
    for (int i = 0; i < kGroupDepth; ++i) stack_.groups[i] = context->writer.groupStack[i];
  }
  ~ContextGroups() {
    context_->writer.groupDepth = stack_.count;
    for (int i = 0; i < kGroupDepth; ++i) context_->writer.groupStack[i] = stack_.groups[i];
  }
  ContextGroups(const ContextGroups&) = delete;
  ContextGroups& operator=(const ContextGroups&) = delete;
  GroupStack* get() { return &stack_; }

 private:
  BuildContext* context_;
  GroupStack stack_{};
};

// Copy mode: the document is turned into one page as it stands, or a
// handler is skipping content (which then is not split or collected).
bool IsCopyingThrough(BuildContext* context, const Conversion& conversion);

// Dispatches one tag read by the walk through the tag table (element rules
// first); the tag stays the caller's.
void DispatchTag(BufferedFile* file, BuildContext* context, Conversion& conversion, RecordNode* tag);
// Reads the next tag after its "<" with the context's style kind; null at a
// tag the data ends inside (reported).
RecordNode* ReadWalkTag(BufferedFile* file, BuildContext* context, int classifyListMarkers);
// Reads on, writing nothing, up to and including the end tag that closes
// the element `name` (nested elements of the same name counted); comments
// on the way still reach their handler.
// Appends one byte of document text, read from file, to the paragraph by
// the walk's rules: tab, CR and LF are blanks, a blank after a blank is
// dropped (outside raw-HTML spans), bytes 160-255 become character
// references, and a reference is read to its ";" and written as a page
// reader accepts it. Every inner walk takes its text through here.
void AppendDocumentText(BufferedFile* file, BuildContext* context, Conversion& conversion, char c);
void SkipElementContent(BufferedFile* file, BuildContext* context, Conversion& conversion, const char* name);
// True when an error has been reported during the build (the walk stops).
bool BuildHasFailed();

// The start tag of an element as markup ("<name style=... a="v">", or the
// empty-element ending when given).
std::string FormatStartTag(const RecordNode* tag, const char* emptyEnding);

// Writes markup into the current topic page through the context's service.
// A paragraph's text is handed on where it lies, not copied into a string.
void WriteMarkup(BuildContext* context, const char* markup);
void WriteMarkup(BuildContext* context, const std::string& markup);

// Topic bookkeeping.
// The first child or property of that type, or null.
RecordNode* FindChildOrProperty(RecordNode* record, int type);
// The class record under the document's page styles that the CSS rule of a
// paragraph tag is tied to, or null (not a page style).
RecordNode* PageStyleOfParagraph(BuildContext* context, Conversion& conversion, const RecordNode* paragraphTag);
// The CSS rule of a paragraph tag (".class" or the element's name), or null.
RecordNode* CssRuleOfParagraph(BuildContext* context, Conversion& conversion, const RecordNode* paragraphTag);
// Starts the document's first topic unless one is running (a document
// without an html element).
void StartFirstTopic(BuildContext* context, Conversion& conversion);
// Places the document's deferred first topic at level 1 (pass 1).
void PlaceDeferredTopic(BuildContext* context);
// The topic with that number among every topic of the build, or null.
RecordNode* FindTopicByNumber(BuildContext* context, Conversion& conversion, int number);
// Forgets what FindTopicByNumber keeps for the build; called before the
// build's topics are freed.
void ForgetTopicNumbers(Conversion& conversion);
// Ends the document's topic when the document ended without closing its
// body (a document cut short, or a fragment).
void FinishOpenTopic(BufferedFile* file, BuildContext* context, Conversion& conversion);
// The paragraph's words go into the full-text index (pass 2).
void CollectParagraphWords(BuildContext* context, Conversion& conversion);

// Titles become file names: letters and digits (as the system tells them),
// "-" and "_" are kept; a blank is kept with keepBlanks, otherwise dropped
// and, with capitalise, the next kept character upper-cased; bytes above
// 126 are dropped with dropHighBytes. destination holds at least as many
// bytes as source.
void SanitizeFileName(const char* source, char* destination, int keepBlanks, int capitalise,
                      int dropHighBytes);
