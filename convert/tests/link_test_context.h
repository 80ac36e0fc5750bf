// A build context for the tests of links, footnotes, fields and copied
// files: an output folder and a document folder of their own, the pending
// paragraph, a current topic, and recording doubles of the build services
// the handlers call.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "interfaces/record_types.h"
#include "common/tests/support/record_builders.h"
#include "common/tests/support/test_support.h"
#include "convert/build_services.h"
#include "convert/shared/link_context.h"
#include "convert/shared/link_handlers.h"
#include "convert/tests/convert_test_support.h"
#include "convert/reader/text_buffer.h"
#include "convert/shared/topic_handlers.h"
#include "interfaces/modbase.h"
#include "interfaces/record_flags.h"

namespace linktest {

using tsltest::NewRecord;

// One call of a service double, as text.
struct ServiceCall {
  // Name of the service as the double writes it, which is what tests compare against.
  std::string service;
  // The href, path or number the service was given, depending on the service.
  std::string first;
  // The text or bookmark that came with it, empty where the double has none to record.
  std::string second;
  // Lets a test compare a whole list of calls with the expected one.
  bool operator==(const ServiceCall&) const = default;
  // GoogleTest finds this friend by argument lookup and prints a failed comparison as
  // service(first, second) instead of raw bytes.
  friend void PrintTo(const ServiceCall& call, std::ostream* out) {
    *out << call.service << "(" << call.first << ", " << call.second << ")";
  }
};

// Only one context can be in use at a time: the service doubles find it through a static pointer,
// and the topic writer's host is shared as well. A second one would take over the calls of the
// first, and its end would leave both without a target.
class LinkContext {
 public:
  explicit LinkContext(int pass = 2)
      : context_(std::make_unique<BuildContext>()), conversion_(context_.get()) {
    // Empties every list, counter and service pointer, so it must come before the assignments
    // below. Services not set here stay null.
    memset(context_.get(), 0, sizeof(BuildContext));
    g_current = this;
    output_ = dir_.file("out");
    documents_ = dir_.file("doc");
    CreateDirectoryA(output_.c_str(), nullptr);
    CreateDirectoryA(documents_.c_str(), nullptr);
    BuildContext* c = context_.get();
    c->pass = pass;
    c->imageFolder = "Images";
    c->globalProperties = NewRecord<GlobalPropertiesData>(REC_GLOBAL_PROPERTIES);
    // Handlers take the output folder and page extension from this record, so output lands in the
    // temporary directory.
    lstrcpyA(RecordData<GlobalPropertiesData>(c->globalProperties)->src, output_.c_str());
    lstrcpyA(RecordData<GlobalPropertiesData>(c->globalProperties)->ext, ".htm");
    // Must exist before AddTopic runs, which stores it as the topic's document. Its path places
    // chapter.htm in the document folder, but no such file is created.
    c->currentTocItem = NewRecord<TocItemData>(REC_TOC_ITEM);
    lstrcpyA(RecordData<TocItemData>(c->currentTocItem)->src, document("chapter.htm").c_str());
    lstrcpyA(emptyEnd_, " />");
    memcpy(c->emptyTagEnd, emptyEnd_, sizeof(c->emptyTagEnd));
    // Opened before any handler can append to it; the destructor closes it.
    OpenTextBuffer(ParagraphOf(c));
    c->currentTopic = AddTopic(1, 1, "Chapter", "chapter.htm");
    c->services.RewriteLinkHref = &RewriteLinkHref;
    c->services.ResolveBookmarkLink = &ResolveBookmarkLink;
    c->services.IncludeHtmlFile = &IncludeHtmlFile;
    c->services.CopyFileToOutput = &CopyFileToOutput;
    c->services.WriteToHtmlFile = &WriteToHtmlFile;
    c->services.WriteTopicField = &TopicField;
    c->services.WriteLinkField = &LinkField;
    c->services.WritePictureField = &PictureField;
    // Sends the handlers' reports to this context's log, until the destructor puts an empty host
    // in place.
    SetTopicWriterHost(log_.host());
  }
  // Runs while the members still exist, so the buffer is closed before its context is freed. The
  // host is reset because it refers to the log that goes away with this object.
  ~LinkContext() {
    CloseTextBuffer(ParagraphOf(context_.get()));
    SetTopicWriterHost(ConvertHost{});
    g_current = nullptr;
  }

  BuildContext* get() const { return context_.get(); }
  // The conversion the handlers are handed, the context's own.
  Conversion& conversion() { return conversion_.get(); }
  TextBuffer* paragraph() const { return ParagraphOf(context_.get()); }
  // Copies up to the first zero byte, so a test can keep the result while the paragraph goes on
  // changing.
  std::string text() const { return paragraph()->text; }
  const converttest::ReportLog& log() const { return log_; }
  const std::vector<ServiceCall>& calls() const { return calls_; }
  std::string written() const { return written_; }
  const std::string& output() const { return output_; }
  // Only builds the path; neither the file nor a subfolder is created.
  std::string outputFile(const std::string& name) const { return output_ + "\\" + name; }
  std::string document(const std::string& name) const { return documents_ + "\\" + name; }

  // A topic on the list outside the contents (numbers, levels and output
  // names as the tests need them).
  RecordNode* AddTopic(int number, int level, const char* title, const char* file) {
    // Level 10 goes to the glossary list, any other level to the loose topics, each in the order
    // of adding. The topic does not become the current one: a test assigns the returned node to
    // currentTopic itself.
    RecordNode* topic = NewRecord<TopicRecord>(REC_TOPIC);
    TopicRecord* data = RecordData<TopicRecord>(topic);
    data->number = number;
    data->level = level;
    data->options = TOPIC_OPTION_SHOWS_TITLE | TOPIC_OPTION_SEARCHABLE;
    data->document = context_->currentTocItem;
    // lstrcpynA cuts a longer title to the field and still terminates it.
    lstrcpynA(data->title, title, sizeof(data->title));
    lstrcpynA(data->file, outputFile(file).c_str(), sizeof(data->file));
    RecordNode** list = level == 10 ? &context_->glossaryTopics : &context_->looseTopics;
    AppendToLinkedList(list, nullptr, topic, nullptr);
    return topic;
  }

 private:
  // The services are plain function pointers without a user argument, so the static doubles reach
  // their object through this.
  static LinkContext* g_current;

  static void TSL_API RewriteLinkHref(BufferedFile*, BuildContext* context, RecordNode* anchor,
                                      const char* linkText, char* href) {
    // Recorded before anything is appended, so the call holds the href and text just as the
    // handler passed them.
    g_current->calls_.push_back({"RewriteLinkHref", href, linkText});
    // Stands in for the page-writer service: the whole link goes into the
    // paragraph.
    TextBuffer* paragraph = ParagraphOf(context);
    // The href goes in as it stands; only the link text passes through the escaping append.
    AppendToTextBuffer(paragraph, "<a href=\"");
    AppendToTextBuffer(paragraph, href);
    AppendToTextBuffer(paragraph, "\">");
    AppendEscapedToTextBuffer(paragraph, linkText);
    AppendToTextBuffer(paragraph, "</a>");
    (void)anchor;
  }
  static int TSL_API ResolveBookmarkLink(BuildContext*, RecordNode**, char* href,
                                         const char* bookmark, const char*) {
    // A null bookmark is recorded as an empty string, since a std::string can't be built from
    // null. The href is left unchanged.
    g_current->calls_.push_back({"ResolveBookmarkLink", href, bookmark ? bookmark : ""});
    return g_current->resolveBookmarks;
  }
  static void TSL_API IncludeHtmlFile(BuildContext*, const char* path, int) {
    g_current->calls_.push_back({"IncludeHtmlFile", path, ""});
  }
  // Gathers the page output in one string, apart from the list of calls, and reports success.
  static int TSL_API WriteToHtmlFile(BuildContext*, const char* text) {
    g_current->written_ += text;
    return 1;
  }
  static void TSL_API TopicField(BufferedFile*, BuildContext*, uint32_t id, const char* text) {
    g_current->calls_.push_back({"WriteTopicField", std::to_string(id), text});
  }
  static void TSL_API PictureField(BufferedFile*, BuildContext*, uint32_t id, const char* text) {
    g_current->calls_.push_back({"WritePictureField", std::to_string(id), text});
  }
  static RecordNode* TSL_API LinkField(BufferedFile*, BuildContext*, uint32_t id,
                                       const char* text, int callingType, RecordNode*,
                                       RecordNode*) {
    // Number and calling type share one field: id 7 with calling type 2 is recorded as "7/2".
    g_current->calls_.push_back(
        {"WriteLinkField", std::to_string(id) + "/" + std::to_string(callingType), text});
    return nullptr;
  }

 public:
  // The answer of the ResolveBookmarkLink double. A test changes it before the walk to see how
  // handlers act on another result.
  int resolveBookmarks = 1;

 private:
  // Declared first and so destroyed last, after the members that hold paths into it.
  tsltest::TempDir dir_;
  std::string output_;
  std::string documents_;
  // Must stay declared before conversion_, which is built from this pointer: members are
  // initialised in order of declaration.
  std::unique_ptr<BuildContext> context_;
  ConversionOwner conversion_;
  converttest::ReportLog log_;
  std::vector<ServiceCall> calls_;
  std::string written_;
  char emptyEnd_[4] = {};
};

// Inline, so that several test files can include this header and share one definition.
inline LinkContext* LinkContext::g_current = nullptr;

// Reads a page the way the walk does, with the handlers under test in
// their table rows; other tags are appended as they stand.
inline void WalkFile(LinkContext& c, BufferedFile* file) {
  BuildContext* context = c.get();
  Conversion& conversion = c.conversion();
  WalkInnerContent(file, context, conversion, true, [&](RecordNode* tag) {
    const char* name = RecordData<TagRecord>(tag)->name;
    // Without the slash "/a" becomes "a", so start and end tags reach the same handler. The span
    // and div branches compare the full name instead and take start tags only.
    const std::string element(name[0] == '/' ? name + 1 : name);
    // Read before any handler runs: kinds 3 and 4 make a span a page reference, kind 1 makes a div
    // the start of the footnotes. Other spans and divs fall through to the VML handler and, if it
    // declines, are appended.
    const int kind = context->writer.lastStyleKind;
    if (element == "a")
      HandleAnchorTag(file, context, conversion, tag);
    else if (element == "img")
      HandleImageTag(file, context, conversion, tag);
    else if (element == "bgsound" || element == "embed")
      HandleSoundTag(file, context, conversion, tag);
    else if (element == "input")
      HandleInputTag(file, context, conversion, tag);
    else if (name == std::string("span") && (kind == 3 || kind == 4))
      HandlePageReference(file, context, conversion, tag);
    else if (name == std::string("div") && kind == 1)
      WriteFootnoteTopics(file, context, conversion, tag);
    else if (HandleVmlTag(file, context, conversion, tag))
      return true;
    else if (element != "![if" && element != "![endif]" && element != "o:p")
      AppendTagToTextBuffer(ParagraphOf(context), tag, nullptr);
    return true;
  });
}

// The same walk over a fragment of Word HTML read from a file as builds
// read their pages.
inline void WalkFragment(LinkContext& c, std::string_view html) {
  // Must outlive the walk, which reads from its file. If it can't be opened, the assertion leaves
  // only this helper, and the calling test goes on with an unchanged context.
  converttest::Document document(html);
  ASSERT_TRUE(document.opened());
  WalkFile(c, document.get());
}

}  // namespace linktest
