// The rewriting of a topic page's links, run in the test program itself
// with the build's services as doubles: bookmark links resolved to topic
// pages and popups, local files copied into the output, web addresses kept,
// and the reports of links that cannot be resolved.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdarg>
#include <cstring>
#include <string>
#include <vector>

#include "common/text/small_html_tag_reader.h"
#include "interfaces/record_types.h"
#include "common/settings/settings.h"
#include "common/tests/support/test_support.h"
#include "convert/reader/tag_values.h"
#include "convert/reader/text_buffer.h"
#include "convert/shared/topic_handlers.h"
#include "host/modbase_internal.h"
#include "host/build_driver/page_services.h"
#include "interfaces/record_flags.h"

namespace {

std::vector<std::string> g_reports;
std::vector<std::string> g_copies;

int __cdecl RecordReport(int level, HINSTANCE module, LPCSTR text, ...) {
  if (level == 0) return 0;
  char format[512] = "";
  LoadStringA(module, LOWORD(reinterpret_cast<uintptr_t>(text)), format, sizeof(format));
  char line[1024];
  va_list args;
  va_start(args, text);
  vsnprintf(line, sizeof(line), format, args);
  va_end(args);
  g_reports.push_back(std::to_string(level) + ": " + line);
  return 0;
}

// A file named "missing..." is not there: the copier leaves the link.
int TSL_API CopyIntoExecute(BuildContext*, char* path, const char* subfolder) {
  g_copies.push_back(std::string(subfolder) + "|" + path);
  if (strstr(path, "missing")) return 0;
  const char* name = strrchr(path, '\\');
  lstrcpyA(path, (std::string(subfolder) + "/" + (name ? name + 1 : path)).c_str());
  return 1;
}

int TSL_API GetValue(RecordNode* tag, const char* name, char* buffer, int size) {
  return GetTagValue(tag, name, buffer, size);
}

RecordNode* NewRecord(int16_t type, size_t size) {
  auto* record = static_cast<RecordNode*>(AllocateMemory(static_cast<unsigned>(sizeof(RecordNode) + size)));
  record->type = type;
  return record;
}

class PageLinks : public ::testing::Test {
 protected:
  void SetUp() override {
    g_reports.clear();
    g_copies.clear();
    table_.ReportMessage = RecordReport;
    modbase::g_table = &table_;
    modbase::g_instance = GetModuleHandleA(nullptr);
    context_ = static_cast<BuildContext*>(calloc(1, sizeof(BuildContext)));
    global_ = NewRecord(REC_GLOBAL_PROPERTIES, sizeof(GlobalPropertiesData));
    lstrcpyA(RecordData<GlobalPropertiesData>(global_)->src, "C:\\out\\");
    context_->globalProperties = global_;
    context_->pass = 2;
    BuildServices& services = context_->services;
    services.SetTagValue = SetTagValue;
    services.GetTagValue = GetValue;
    services.RemoveTagValue = RemoveTagValue;
    services.CopyFileToOutput = CopyIntoExecute;
    ASSERT_TRUE(OpenTextBuffer(ParagraphOf(context_)));
    document_ = NewRecord(REC_TOC_ITEM, sizeof(TocItemData));
    lstrcpyA(RecordData<TocItemData>(document_)->src, "C:\\docs\\Guide.htm");
    context_->currentTocItem = document_;
    current_ = Topic("Welcome", "C:\\out\\welcome.htm", 1);
    context_->currentTopic = current_;
    other_ = Topic("Details", "C:\\out\\sub\\details.htm", 2);
    popup_ = Topic("Glossary word", "C:\\out\\word.htm", 10);
    Bookmark("_Toc1", current_, true);
    Bookmark("intro", current_, false);
    Bookmark("_Toc2", other_, true);
    Bookmark("deep", other_, false);
    Bookmark("term", popup_, true);
  }
  void TearDown() override {
    CloseTextBuffer(ParagraphOf(context_));
    for (RecordNode** list : {&context_->bookmarks, &topics_}) DeleteAllFromLinkedList(list);
    DeleteAllFromLinkedList(&global_);
    DeleteAllFromLinkedList(&document_);
    free(context_);
    modbase::g_table = nullptr;
  }
  RecordNode* Topic(const char* title, const char* file, int level) {
    RecordNode* topic = NewRecord(REC_TOPIC, sizeof(TopicRecord));
    lstrcpyA(RecordData<TopicRecord>(topic)->title, title);
    lstrcpyA(RecordData<TopicRecord>(topic)->file, file);
    RecordData<TopicRecord>(topic)->level = level;
    AppendToLinkedList(&topics_, nullptr, topic, nullptr);
    return topic;
  }
  void Bookmark(const char* name, RecordNode* topic, bool atStart) {
    RecordNode* record = NewRecord(REC_BOOKMARK, sizeof(BookmarkRecord));
    BookmarkRecord* data = RecordData<BookmarkRecord>(record);
    lstrcpyA(data->name, name);
    data->topic = topic;
    data->document = document_;
    if (atStart) record->flags |= BOOKMARK_AT_TOPIC_START;
    AppendToLinkedList(&context_->bookmarks, nullptr, record, nullptr);
  }
  std::string Value(RecordNode* tag, const char* name) {
    char value[512] = "";
    return GetTagValue(tag, name, value, sizeof(value)) ? value : "(none)";
  }

  CallbackTable table_{};
  BuildContext* context_ = nullptr;
  RecordNode* global_ = nullptr;
  RecordNode* document_ = nullptr;
  RecordNode* topics_ = nullptr;
  RecordNode *current_ = nullptr, *other_ = nullptr, *popup_ = nullptr;
};

TEST_F(PageLinks, BookmarksLeadToTheirTopicPage) {
  struct Case {
    const char* bookmark;
    int found;
    const char* href;
  } cases[] = {
      {"intro", 1, "#intro"},               // in the page itself
      {"_Toc1", 1, "welcome.htm"},          // the page's own heading
      {"_TOC2", 1, "sub/details.htm"},      // another topic's heading
      {"deep", 1, "sub/details.htm#deep"},  // inside another topic
      {"", 1, "welcome.htm"},               // the document's first bookmark
      {"missing", 0, "C:\\docs\\guide.htm"},
      {"_Toc3", 1, "sub/Working%20with%20projects.htm"},        // a title with blanks
      {"later", 1, "sub/Working%20with%20projects.htm#later"},  // names its file
  };
  RecordNode* blanks = Topic("Working with projects", "C:\\out\\sub\\Working with projects.htm", 2);
  Bookmark("_Toc3", blanks, true);
  Bookmark("later", blanks, false);
  for (const Case& c : cases) {
    RecordNode* tag = NewTagRecord("a");
    AddTagAttribute(tag, "target", "main");
    AddTagAttribute(tag, "title", "rel:See also");
    char href[MAX_PATH + 1] = "C:\\docs\\guide.htm";
    EXPECT_EQ(ResolveBookmarkLink(context_, &tag, href, c.bookmark, "See"), c.found) << c.bookmark;
    EXPECT_STREQ(href, c.href) << c.bookmark;
    if (c.found) {
      EXPECT_EQ(Value(tag, "href"), c.href);
      EXPECT_EQ(Value(tag, "target"), "(none)");
      EXPECT_EQ(Value(tag, "title"), "See also");
    }
    DeleteAllFromLinkedList(&tag);
  }
  EXPECT_TRUE(g_reports.empty());
}

// The image-map resolver hands over a path buffer of MAX_PATH bytes: a
// longer href is cut inside it, the byte after it stays.
TEST_F(PageLinks, ALongHrefStaysInsideAPathBuffer) {
  const std::string name = "C:\\out\\" + std::string(240, 'n') + ".htm";
  Bookmark(std::string(40, 'b').c_str(), Topic("Long", name.c_str(), 2), false);
  struct {
    char href[MAX_PATH];
    char guard[8];
  } buffer;
  memset(&buffer, '#', sizeof buffer);
  lstrcpyA(buffer.href, "C:\\docs\\guide.htm");
  RecordNode* tag = NewTagRecord("a");
  ASSERT_EQ(ResolveBookmarkLink(context_, &tag, buffer.href, std::string(40, 'b').c_str(), "See"), 1);
  EXPECT_EQ(strlen(buffer.href), static_cast<size_t>(MAX_PATH - 1));
  EXPECT_EQ(std::string(buffer.guard, sizeof buffer.guard), std::string(8, '#'));
  DeleteAllFromLinkedList(&tag);
}

TEST_F(PageLinks, ABookmarkInAPopupTopicOpensThePopup) {
  RecordNode* tag = NewTagRecord("a");
  char href[MAX_PATH + 1] = "C:\\docs\\Guide.htm";
  ASSERT_EQ(ResolveBookmarkLink(context_, &tag, href, "term", "See"), 1);
  EXPECT_EQ(Value(tag, "href"), "JavaScript:TessalinePopup('word.htm')");
  EXPECT_EQ(Value(tag, "onmouseover"), "JavaScript:TessalineOnMouseOver(event)");
  EXPECT_EQ(current_->flags & TOPIC_USES_POPUPS, uint32_t{TOPIC_USES_POPUPS});
  EXPECT_TRUE(g_reports.empty());

  // From inside a popup a popup cannot open: said once per link.
  context_->currentTopic = popup_;
  lstrcpyA(context_->writer.targetFrame, "main");
  lstrcpyA(RecordData<TopicRecord>(popup_)->title, "Word & <b>");
  Topic("Other word", "C:\\out\\other.htm", 9);
  Bookmark("second", topics_->next->next->next, true);
  lstrcpyA(href, "C:\\docs\\Guide.htm");
  ASSERT_EQ(ResolveBookmarkLink(context_, &tag, href, "second", "See"), 1);
  EXPECT_EQ(Value(tag, "target"), "main");
  EXPECT_EQ(g_reports, std::vector<std::string>{
                           "3: Link to popup not supported in popup topic \"Word & <b>\""});
  DeleteAllFromLinkedList(&tag);
}

TEST_F(PageLinks, HrefsAreRewrittenForTheOutput) {
  struct Case {
    const char* href;
    const char* title;
    const char* result;
    const char* copy;  // "" when nothing is copied
  } cases[] = {
      {"http://example.com/a.htm", "", "http://example.com/a.htm", ""},
      {"http://|www.example.com", "", "www.example.com", ""},
      {"MAILTO:help@example.com", "", "MAILTO:help@example.com", ""},
      {"chapter%202.htm", "", "chapter%202.htm", ""},
      {"notes.txt", "", "Execute/notes.txt", "Execute|notes.txt"},
      // The copy's name is written as a URL, as topic links are.
      {"Release notes.txt", "", "Execute/Release%20notes.txt", "Execute|Release notes.txt"},
      {"file:///c|/data/R\xC3\xA9sum\xC3\xA9 2.doc", "rel:CV", "Execute/R%C3%A9sum%C3%A9%202.doc",
       "Execute|c:\\data\\R\xC3\xA9sum\xC3\xA9 2.doc"},
      // A file that is not there keeps the document's reference.
      {"files/missing%20notes.txt", "", "files/missing%20notes.txt", "Execute|files\\missing%20notes.txt"},
      {"file:///c|/data/Sheet.xls", "", "Execute/Sheet.xls", "Execute|c:\\data\\Sheet.xls"},
      {"tools\\setup.exe", "", "C:\\docs\\tools\\setup.exe", ""},
      {"C:\\out\\manual\\index.pdf", "lnk:Manual", "./manual/index.pdf", ""},
      {"C:\\else\\a.pdf", "abs:", "C:\\else\\a.pdf", ""},
      {"form.doc", "rel:The form", "Execute/form.doc", "Execute|form.doc"},
  };
  for (const Case& c : cases) {
    g_copies.clear();
    RecordNode* tag = NewTagRecord("a");
    if (*c.title) AddTagAttribute(tag, "title", c.title);
    char href[MAX_PATH + 1];
    lstrcpyA(href, c.href);
    ClearTextBuffer(ParagraphOf(context_));
    RewriteLinkHref(nullptr, context_, tag, "text", href);
    EXPECT_STREQ(href, c.result) << c.href;
    EXPECT_EQ(Value(tag, "href"), c.result) << c.href;
    EXPECT_EQ(g_copies.empty() ? std::string() : g_copies[0], c.copy) << c.href;
    if (*c.title) {
      EXPECT_EQ(Value(tag, "title"), *(c.title + 4) ? c.title + 4 : "(none)") << c.href;
    }
    DeleteAllFromLinkedList(&tag);
  }
  // The page link is kept as written, and it leads to no page of the output.
  EXPECT_EQ(g_reports, std::vector<std::string>{
                           "3: The page \"chapter%202.htm\" that \"Guide.htm\" links to is not part of "
                           "the output; the link leads nowhere"});
}

// Every link to a page that the output does not hold is reported, as
// links to missing files are: a page of another site's folder, one that
// was never converted, one above the output folder.
TEST_F(PageLinks, LinksToPagesOutsideTheOutputAreReported) {
  context_->contentsHead = &topics_;
  const struct {
    const char* href;
    bool reported;
  } cases[] = {
      {"sub/details.htm", false},
      {"SUB/Details.htm", false},
      {"welcome.htm", false},
      {"http://example.com/a.htm", false},
      {"missing.htm", true},
      {"../index.htm", true},
      {"news.php", true},
      {"sub/../../out/welcome.html", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.href);
    g_reports.clear();
    RecordNode* tag = NewTagRecord("a");
    char href[MAX_PATH + 1];
    lstrcpyA(href, c.href);
    RewriteLinkHref(nullptr, context_, tag, "text", href);
    EXPECT_STREQ(href, c.href);
    if (c.reported) {
      EXPECT_EQ(g_reports, std::vector<std::string>{"3: The page \"" + std::string(c.href) +
                                                    "\" that \"Guide.htm\" links to is not part of the "
                                                    "output; the link leads nowhere"});
    } else {
      EXPECT_TRUE(g_reports.empty());
    }
    DeleteAllFromLinkedList(&tag);
  }
}

// Word authors link a chapter's file without a bookmark: the link leads
// to the first topic made from that chapter (its lowest number), wherever
// the link names it from; a popup of the chapter is no page to land on.
TEST_F(PageLinks, ALinkToAnotherChaptersFileLeadsToItsFirstTopic) {
  context_->contentsHead = &topics_;
  RecordNode* brewing = NewRecord(REC_TOC_ITEM, sizeof(TocItemData));
  lstrcpyA(RecordData<TocItemData>(brewing)->src, "C:\\docs\\Brewing notes.htm");
  const struct {
    const char* title;
    const char* file;
    int number;
    int level;
  } topics[] = {
      {"Grinding", "C:\\out\\Grinding.htm", 6, 2},
      {"Strength", "C:\\out\\strength.htm", 3, 9},
      {"Making coffee", "C:\\out\\sub\\Making coffee.htm", 4, 1},
  };
  for (const auto& t : topics) {
    RecordNode* topic = Topic(t.title, t.file, t.level);
    RecordData<TopicRecord>(topic)->number = t.number;
    RecordData<TopicRecord>(topic)->document = brewing;
  }
  for (const char* link : {"Brewing%20notes.htm", "../docs/BREWING NOTES.HTM", "./brewing%20notes.html"}) {
    SCOPED_TRACE(link);
    RecordNode* tag = NewTagRecord("a");
    char href[MAX_PATH + 1];
    lstrcpyA(href, link);
    RewriteLinkHref(nullptr, context_, tag, "text", href);
    const bool sameName = std::string(link).back() != 'l';
    EXPECT_STREQ(href, sameName ? "sub/Making%20coffee.htm" : link);
    EXPECT_EQ(Value(tag, "href"), href);
    DeleteAllFromLinkedList(&tag);
  }
  // Only the ".html" link names no chapter, and it is reported.
  EXPECT_EQ(g_reports, std::vector<std::string>{"3: The page \"./brewing%20notes.html\" that \"Guide.htm\" "
                                                "links to is not part of the output; the link leads nowhere"});
  DeleteAllFromLinkedList(&brewing);
}

TEST_F(PageLinks, TheLinkIsWrittenIntoTheParagraph) {
  RecordNode* tag = NewTagRecord("a");
  char href[MAX_PATH + 1] = "#deep";
  RewriteLinkHref(nullptr, context_, tag, "Fish & \"chips\"", href);
  EXPECT_STREQ(ParagraphOf(context_)->text,
               "<a href=\"sub/details.htm#deep\">Fish &#38; &#34;chips&#34;</a>");
  DeleteAllFromLinkedList(&tag);

  tag = NewTagRecord("a");
  lstrcpyA(href, "");
  ClearTextBuffer(ParagraphOf(context_));
  RewriteLinkHref(nullptr, context_, tag, "", href);
  EXPECT_STREQ(ParagraphOf(context_)->text, "");
  DeleteAllFromLinkedList(&tag);
}

// An engine's resolver may write the link as markup of its own (a viewer
// object) and drop the element: it is handed the link's text, and nothing
// of the dropped element follows its markup.
std::string g_resolvedText;
int TSL_API WriteOwnMarkup(BuildContext* context, RecordNode** anchor, char*, const char*,
                           const char* linkText) {
  g_resolvedText = linkText ? linkText : "(null)";
  AppendToTextBuffer(ParagraphOf(context), "<object>");
  *anchor = nullptr;
  return 1;
}

TEST_F(PageLinks, AnEngineThatWritesItsOwnMarkupGetsTheLinkText) {
  context_->services.ResolveBookmarkLink = WriteOwnMarkup;
  RecordNode* tag = NewTagRecord("a");
  char href[MAX_PATH + 1] = "#term";
  RewriteLinkHref(nullptr, context_, tag, "Fish & chips", href);
  EXPECT_EQ(g_resolvedText, "Fish & chips");
  EXPECT_STREQ(ParagraphOf(context_)->text, "<object>");
  EXPECT_TRUE(g_reports.empty());
  DeleteAllFromLinkedList(&tag);
}

TEST_F(PageLinks, ADocumentNamedRelativeToThePageIsFound) {
  for (const char* link : {"Guide.htm#deep", "../docs/guide.htm#deep", "guide.htm#"}) {
    RecordNode* tag = NewTagRecord("a");
    char href[MAX_PATH + 1];
    lstrcpyA(href, link);
    RewriteLinkHref(nullptr, context_, tag, "text", href);
    EXPECT_EQ(Value(tag, "href"), std::string(link).back() == '#' ? "welcome.htm" : "sub/details.htm#deep")
        << link;
    DeleteAllFromLinkedList(&tag);
  }
  EXPECT_TRUE(g_reports.empty());
}

// A bookmark that is not found is reported by the link's text; a link to
// a page outside the output (one above it, one never built) by where it
// leads, as every link to a missing page is.
TEST_F(PageLinks, UnresolvedBookmarksAreReported) {
  context_->contentsHead = &topics_;
  for (RecordNode* topic : {current_, other_}) RecordData<TopicRecord>(topic)->document = document_;
  for (const char* link : {"#DIV_Box", "#nowhere", "Other%20File.htm#x", "Guide.htm#nothing",
                           "../index.htm#x", "sub/details.htm#gone"}) {
    RecordNode* tag = NewTagRecord("a");
    char href[MAX_PATH + 1];
    lstrcpyA(href, link);
    RewriteLinkHref(nullptr, context_, tag, "the link", href);
    EXPECT_STREQ(href, link);
    DeleteAllFromLinkedList(&tag);
  }
  const std::vector<std::string> expected = {
      "3: Link to bookmark \"DIV_Box\" not supported. You can't use the special DIV_ or SPAN_ "
      "bookmarks for link targets.",
      "3: Can't resolve \"the link\" link in document \"Guide.htm\"",
      "3: The page \"Other%20File.htm#x\" that \"Guide.htm\" links to is not part of the output; the "
      "link leads nowhere",
      "3: Can't resolve \"the link\" link in document \"Guide.htm\"",
      "3: The page \"../index.htm#x\" that \"Guide.htm\" links to is not part of the output; the link "
      "leads nowhere",
      "3: Can't resolve \"the link\" link in document \"Guide.htm\""};
  EXPECT_EQ(g_reports, expected);
}

TEST(PagePaths, PathsBecomeFileUrls) {
  struct Case {
    const char* path;
    const char* url;
  } cases[] = {
      {"C:\\My Docs\\a.htm", "file:///C|/My%20Docs/a.htm"},
      {"\\\\server\\share\\b.pdf", "file://///server/share/b.pdf"},
      {"", "file:///"},
      {"D:\\\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B.pdf", "file:///D|/%D0%98%D0%B3%D1%80%D1%8B.pdf"},
  };
  for (const Case& c : cases) {
    char out[64] = "?";
    char* end = PathToFileUrl(c.path, out, sizeof(out));
    EXPECT_STREQ(out, c.url);
    EXPECT_EQ(end, out + strlen(out));
  }
  char small[12] = "?";
  EXPECT_EQ(PathToFileUrl("C:\\long\\path.htm", small, sizeof(small)), small);
  EXPECT_STREQ(small, "");
}

TEST(PagePaths, SoundFilesAreKnownByTheirExtension) {
  tsltest::PrivateUserRegistry registry;
  ASSERT_TRUE(registry.active());
  struct Case {
    const char* path;
    int sound;
  } standard[] = {{"C:\\a\\Ding.WAV", 1}, {"tune.mid", 1}, {"song.mp3", 0}, {"C:\\x.wav\\readme", 0}, {"noextension", 0}};
  for (const Case& c : standard) EXPECT_EQ(IsSoundFile(c.path), c.sound) << c.path;
  ASSERT_TRUE(WriteOption(".mp3;.ogg", "SoundExtensions"));
  EXPECT_EQ(IsSoundFile("song.mp3"), 1);
  EXPECT_EQ(IsSoundFile("clip.OGG"), 1);
  EXPECT_EQ(IsSoundFile("Ding.wav"), 0);
}

}  // namespace

// The test program stands in for modbase: its binding state, and no module
// installed.
namespace modbase {
HINSTANCE g_instance = nullptr;
CallbackTable* g_table = nullptr;
}  // namespace modbase
extern "C" ModuleEntry* TSL_API GetModulePntr(int, int) { return nullptr; }
