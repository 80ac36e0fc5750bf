// Anchors in Word HTML: links written through the link services, bookmarks,
// SPAN_ and DIV_ bookmark groups, footnote references, cross-references and
// subdocuments.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/paths/url_path.h"
#include "common/text/small_html_tag_reader.h"
#include "convert/shared/link_handlers.h"
#include "convert/link_string_ids.h"
#include "convert/tests/link_test_context.h"
#include "interfaces/record_flags.h"

namespace {

using converttest::Report;
using linktest::LinkContext;
using linktest::ServiceCall;
using linktest::WalkFragment;

// Gives the names in list order, with "*" added to each bookmark flagged as standing at its
// topic's start, so that one comparison checks names, order and flag. A null list gives an empty
// vector.
std::vector<std::string> BookmarkNames(const RecordNode* list) {
  std::vector<std::string> names;
  for (const RecordNode* r = list; r; r = r->next) {
    const BookmarkRecord* bookmark = RecordData<BookmarkRecord>(r);
    names.push_back(std::string(bookmark->name) + (r->flags & BOOKMARK_AT_TOPIC_START ? "*" : ""));
  }
  return names;
}

// Each row is walked as a second pass in a context of its own, so no row sees another's anchors or
// calls. Besides the text, a row checks what the link service was told, that the anchor groups are
// balanced again and that nothing was reported.
TEST(HandleAnchorTag, SecondPassTable) {
  struct Case {
    const char* html;
    const char* text;
    // The service gets the link's text plain, while the page gets it escaped: a word attribute of
    // "Chosen &amp; set" arrives as "Chosen & set" and is written as "Chosen &#38; set". Tags
    // inside the link are dropped from both and a line break is folded into the space beside it.
    std::vector<ServiceCall> calls;
  };
  // An anchor's name decides what it leaves: SPAN_intro becomes a span with the id "intro", while
  // _Toc123 and DIV_box write nothing here. A footnote mark such as [2] is never shown; where no
  // word stands before it, the link reads "footnote".
  const Case cases[] = {
      {"see <a href=\"other.htm#sec\">the <b>other</b>\r\n page</a> now",
       "see <a href=\"other.htm#sec\">the other page</a> now",
       {{"RewriteLinkHref", "other.htm#sec", "the other page"}}},
      {"<a href=\"x.htm\" word=\"Chosen &amp; set\">ignored</a>!",
       "<a href=\"x.htm\">Chosen &#38; set</a>ignored!",
       {{"RewriteLinkHref", "x.htm", "Chosen & set"}}},
      {"<a href=\"q.htm\">\x93Quoted\x94&nbsp;text</a>", "<a href=\"q.htm\">&#34;Quoted&#34; text</a>", {{"RewriteLinkHref", "q.htm", "\"Quoted\" text"}}},
      {"<a name=\"SPAN_intro\">Intro</a> text", "<span id=\"intro\">Intro</span> text", {}},
      {"<a name=\"_Toc123\"></a>Heading", "Heading", {}},
      {"<a name=\"DIV_box\"></a>In a box", "In a box", {}},
      // A footnote reference takes the word before it as its text.
      {"A note<a style='mso-footnote-id:ftn1' href=\"#_ftn1\" name=\"_ftnref1\"><span "
       "class=MsoFootnoteReference>[1]</span></a>, more",
       "A <a href=\"#_ftn1\">note</a>, more",
       {{"RewriteLinkHref", "#_ftn1", "note"}}},
      {"<a style='mso-footnote-id:ftn2' href=\"#_ftn2\">[2]</a> starts",
       "<a href=\"#_ftn2\">footnote</a> starts",
       {{"RewriteLinkHref", "#_ftn2", "footnote"}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.html);
    LinkContext c(2);
    WalkFragment(c, k.html);
    EXPECT_EQ(c.text(), k.text);
    EXPECT_EQ(c.calls(), k.calls);
    EXPECT_EQ(c.get()->writer.anchorGroupDepth, 0);
    EXPECT_TRUE(c.log().reports().empty());
  }
}

// A picture inside a link is written within it, and the service still needs a text for that link.
// The rows show where it comes from: the picture's alt text, else the words beside the picture
// without their leading space, else the picture's path in the output.
TEST(HandleAnchorTag, LinkedPicturesStayInTheirLinks) {
  struct Case {
    const char* html;
    const char* text;
    const char* linkText;
  };
  const Case cases[] = {
      {"<a href=\"big.htm\"><img src=\"thumb.gif\" alt=\"Thumb &amp; more\"></a>.",
       "<a href=\"big.htm\"><img alt=\"Thumb &#38; more\" src=\"./Images/thumb.gif\" /></a>.",
       "Thumb & more"},
      {"<a href=\"next.htm\"><img src=\"thumb.gif\"> Next</a>",
       "<a href=\"next.htm\"><img src=\"./Images/thumb.gif\" /> Next</a>", "Next"},
      {"<a href=\"x.htm\"><span><img src=\"thumb.gif\"></span></a>",
       "<a href=\"x.htm\"><img src=\"./Images/thumb.gif\" /></a>", "./Images/thumb.gif"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.html);
    LinkContext c(2);
    tsltest::WriteFileBytes(c.document("thumb.gif"), "GIF89a");
    WalkFragment(c, k.html);
    EXPECT_EQ(c.text(), k.text);
    // Has to stop the test when it fails, since the next line indexes the first call and would
    // read past an empty vector.
    ASSERT_EQ(c.calls().size(), 1u);
    EXPECT_EQ(c.calls()[0].second, k.linkText);
  }
}

// The first pass collects what links will later be resolved against. Plain names become pending
// bookmarks, even on an anchor that also has an href, while SPAN_ and DIV_ names do not join that
// list. The span is written in this pass too; the href leaves just its text.
TEST(HandleAnchorTag, FirstPassRecordsBookmarksAndWritesNoLinks) {
  LinkContext c(1);
  WalkFragment(c,
               "<a name=\"_Toc1\"></a><a name=\"Setup\" href=\"x.htm\">Set up</a>"
               "<a name=\"SPAN_s\">s</a><a name=\"DIV_d\"></a>");
  EXPECT_EQ(BookmarkNames(c.get()->writer.pendingBookmarks),
            (std::vector<std::string>{"_Toc1", "Setup"}));
  // A bookmark keeps the contents item it was read under, which is how the same name in two
  // documents can be told apart.
  EXPECT_EQ(RecordData<BookmarkRecord>(c.get()->writer.pendingBookmarks)->document,
            c.get()->currentTocItem);
  EXPECT_TRUE(c.calls().empty());
  EXPECT_EQ(c.text(), "Set up<span id=\"s\">s</span>");
}

// A bookmark is recorded under its whole name or not at all: two names
// that differ only past what a record holds would become one, and a link
// to either would lead to the other. One left out is said with its page.
TEST(Bookmarks, ANameLongerThanARecordHoldsIsLeftOutAndReported) {
  // Fills the name field up to its terminator. The two longer names differ from each other just in
  // their last character, so cutting them would turn all three into the same name.
  const std::string longest(sizeof(BookmarkRecord::name) - 1, 'b');
  const std::string names[] = {longest, longest + "1", longest + "2"};
  const std::vector<Report> reports = {
      {3, IDS_LINK_BOOKMARK_TOO_LONG, names[1], "chapter.htm", "259"},
      {3, IDS_LINK_BOOKMARK_TOO_LONG, names[2], "chapter.htm", "259"}};
  // Where the bookmarks are made: by the main walk (pending until their
  // paragraph ends), in a footnote, and for a link resolved by its title.
  const struct {
    const char* where;
    std::string (*html)(const std::string& name);
    void (*resolve)(LinkContext& c, const std::string& name);
    // What BookmarkNames adds to the kept name: nothing for one still pending from the main walk,
    // "*" for one recorded at its topic's start. It also tells the check below which list to read.
    const char* kept;
  } cases[] = {
      {"walk", [](const std::string& n) { return "<a name=\"" + n + "\"></a>"; }, nullptr, ""},
      {"footnote",
       [](const std::string& n) {
         return "<div style='mso-element:footnote-list'><div style='mso-element:footnote' id=ftn1>"
                "<p><a name=\"" +
                n + "\" href=\"#_ftnref1\">[1]</a> note</p></div></div>";
       },
       nullptr, "*"},
      {"link", nullptr,
       [](LinkContext& c, const std::string& n) {
         // The buffer has the full link size because the resolved path is written back into it.
         // The title "Chapter" resolves the link for all three names, so the result is 1 even
         // where the bookmark itself is left out.
         char link[kLinkPathBytes] = "chapter.doc";
         EXPECT_EQ(ResolveDocumentLink(c.get(), c.conversion(), link, n.c_str(), "Chapter"), 1);
       },
       "*"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.where);
    LinkContext c(1);
    // All three names go through one context, so that a cut name would show up as a second entry
    // beside the first.
    for (const std::string& name : names) {
      if (k.html) WalkFragment(c, k.html(name));
      if (k.resolve) k.resolve(c, name);
    }
    // The fragment of the main walk ends no paragraph, so its bookmark is still in the writer's
    // pending list; footnotes and resolved links put theirs straight into the build's list.
    const RecordNode* recorded = k.html && !*k.kept ? c.get()->writer.pendingBookmarks : c.get()->bookmarks;
    EXPECT_EQ(BookmarkNames(recorded), (std::vector<std::string>{longest + k.kept}));
    EXPECT_EQ(c.log().reports(), reports);
  }
}

// Twenty groups are opened and sixteen are written. The four beyond the limit must be remembered
// in some way until their end tags pass, or those ends would close outer spans too early.
TEST(HandleAnchorTag, NestingBeyondSixteenIsReportedOnceAndStaysBalanced) {
  LinkContext c(2);
  std::string html;
  for (int i = 0; i < 20; ++i) html += "<a name=\"SPAN_n" + std::to_string(i) + "\">";
  html += "deep";
  // Two more ends than starts: once the twenty are matched, the last two find nothing open and
  // must neither write an end tag nor take the depth below zero.
  for (int i = 0; i < 22; ++i) html += "</a>";
  WalkFragment(c, html);
  EXPECT_EQ(c.log().reports(), (std::vector<Report>{{3, IDS_LINK_ANCHORS_TOO_DEEP, "16"}}));
  EXPECT_EQ(c.get()->writer.anchorGroupDepth, 0);
  const std::string text = c.text();
  size_t opened = 0, closed = 0;
  // Stepping one past each hit keeps the search from finding the same tag for ever. "<span" does
  // not match inside "</span>", so the two counts stay apart.
  for (size_t at = 0; (at = text.find("<span", at)) != std::string::npos; ++at) ++opened;
  for (size_t at = 0; (at = text.find("</span>", at)) != std::string::npos; ++at) ++closed;
  EXPECT_EQ(opened, 16u);
  EXPECT_EQ(closed, 16u);
}

TEST(HandleAnchorTag, CopyModeAndKitBuildsKeepTheTag) {
  LinkContext c(2);
  // With this set before the walk, the anchor comes out as it was written, name and href included,
  // and the link service is not called.
  c.get()->writer.singlePage = 1;
  WalkFragment(c, "<a href=\"x.htm\" name=\"b\">x</a>");
  EXPECT_EQ(c.text(), "<a href=\"x.htm\" name=\"b\">x</a>");
  EXPECT_TRUE(c.calls().empty());
}

// A PAGEREF field replaces its number and the word "page" or "Page:" before it with the link, but
// leaves "pages" alone. A REF field keeps the word before it. A bookmark that is not found gives
// its own name as the link's text.
TEST(HandlePageReference, CrossReferenceBecomesALinkTitledAfterItsTopic) {
  struct Case {
    const char* html;
    const char* text;
  };
  const Case cases[] = {
      {"see page <span style='mso-field-code:\" PAGEREF _Toc42 \\h \"'>12</span>.",
       "see <a href=\"#_Toc42\">Setup &#38; Use</a>."},
      {"see Page: <span style='mso-field-code:\" PAGEREF _Toc42 \\h \"'>12</span>.",
       "see <a href=\"#_Toc42\">Setup &#38; Use</a>."},
      {"see pages <span style='mso-field-code:\" PAGEREF _Toc42 \\h \"'>12</span>.",
       "see pages <a href=\"#_Toc42\">Setup &#38; Use</a>."},
      {"see page <span style='mso-field-code:\"REF Unknown \\h\"'><span>x</span></span>.",
       "see page <a href=\"#Unknown\">Unknown</a>."},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.html);
    LinkContext c(2);
    RecordNode* setup = c.AddTopic(7, 2, "Setup & Use", "setup.htm");
    // The bookmark must be known before the walk, as the link's title is looked up through it:
    // _Toc42 leads to the topic "Setup & Use".
    AddTopicBookmark(c.get(), c.conversion(), setup, "_Toc42");
    WalkFragment(c, k.html);
    EXPECT_EQ(c.text(), k.text);
  }
}

// A cross-reference to a bookmark of another chapter links that chapter
// as Word links sibling pages, relative and escaped, whatever its folder is
// named: never by its path, which names this machine, and in which a
// folder "C# guide" would read as a bookmark and "pct%20x" as an escape.
TEST(HandlePageReference, ACrossReferenceToAnotherChapterLinksItRelative) {
  const struct {
    const char* chapter;  // below the test's folder
    // Backslashes become slashes, a space %20, "#" %23 and "%" %25, while "&" stays. A folder
    // really named pct%20x therefore comes out as pct%2520x, and the two UTF-8 bytes of the
    // accented letter as %C3%AB.
    const char* href;
  } cases[] = {
      {"doc\\getting started.htm", "getting%20started.htm#_Toc9"},
      {"C# 100% & guide\\intro.htm", "../C%23%20100%25%20&%20guide/intro.htm#_Toc9"},
      {"pct%20x\\Zo\xC3\xAB.htm", "../pct%2520x/Zo%C3%AB.htm#_Toc9"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.chapter);
    LinkContext c(2);
    RecordNode* other = tsltest::NewRecord<TocItemData>(REC_TOC_ITEM);
    lstrcpyA(RecordData<TocItemData>(other)->src, (c.document("..\\") + k.chapter).c_str());
    // The path was put together with "..\" in it and is made absolute in place. The document lies
    // in the folder "doc", so the first chapter is its neighbour and needs no "../", unlike the
    // other two.
    ASSERT_EQ(MakeAbsolutePath(c.document("chapter.htm").c_str(), RecordData<TocItemData>(other)->src, MAX_PATH), 1);
    RecordNode* setup = c.AddTopic(7, 2, "Setup", "setup.htm");
    // Moves the topic to the other chapter. The link then names that chapter's page and the
    // bookmark, not the topic's own setup.htm.
    RecordData<TopicRecord>(setup)->document = other;
    AddTopicBookmark(c.get(), c.conversion(), setup, "_Toc9");
    WalkFragment(c, "see page <span style='mso-field-code:\" PAGEREF _Toc9 \\h \"'>12</span>.");
    EXPECT_EQ(c.text(), std::string("see <a href=\"") + k.href + "\">Setup</a>.");
    // The chapter's record was put in no list of the context, so the test deletes it itself.
    DeleteAllFromLinkedList(&other);
  }
}

// A cross-reference names its bookmark whole: cut, it would lead to a
// bookmark that only begins like it.
TEST(HandlePageReference, ALongBookmarkNameIsNotTakenForOneItBeginsWith) {
  // One character below the longest name a record takes, so it is recorded whole. With "XYZ" added
  // it is two characters too long, matches no bookmark, and has to appear uncut as both target and
  // text.
  const std::string shorter(sizeof(BookmarkRecord::name) - 2, 'r');
  const struct {
    std::string bookmark;
    std::string text;
  } cases[] = {
      {shorter, "see <a href=\"#" + shorter + "\">Setup</a>."},
      {shorter + "XYZ", "see <a href=\"#" + shorter + "XYZ\">" + shorter + "XYZ</a>."},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.bookmark.size());
    LinkContext c(2);
    AddTopicBookmark(c.get(), c.conversion(), c.AddTopic(7, 2, "Setup", "setup.htm"), shorter.c_str());
    WalkFragment(c, "see page <span style='mso-field-code:\" PAGEREF " + k.bookmark + " \\h \"'>12</span>.");
    EXPECT_EQ(c.text(), k.text);
  }
}

TEST(HandleSubdocumentLink, IncludedWhenItsPageExistsElseReportedInTheFirstPass) {
  // Neither page exists here, so both passes leave the links out, text included. Only the first
  // pass reports them, which gives one message per link for the whole build; the path in it has
  // its %20 decoded.
  for (int pass : {1, 2}) {
    LinkContext c(pass);
    WalkFragment(c,
                 "<a style='mso-subdocument:yes' href=\"sub%20one.doc\">Sub</a>"
                 "<a style='mso-subdocument:yes' href=\"gone.doc\">Gone</a>.");
    EXPECT_EQ(c.text(), ".");
    if (pass == 1)
      EXPECT_EQ(c.log().reports(),
                (std::vector<Report>{{3, IDS_LINK_SUBDOCUMENT, c.document("sub one.doc")},
                                     {3, IDS_LINK_SUBDOCUMENT, c.document("gone.doc")}}));
    else
      EXPECT_TRUE(c.log().reports().empty());
  }
  LinkContext c(2);
  // The link names a .doc, but it is the page with the same name and the extension .htm that is
  // looked for and included.
  tsltest::WriteFileBytes(c.document("sub one.htm"), "<html></html>");
  WalkFragment(c, "<a style='mso-subdocument:yes' href=\"sub%20one.doc\">Sub</a>");
  EXPECT_EQ(c.calls(), (std::vector<ServiceCall>{{"IncludeHtmlFile", c.document("sub one.htm"), ""}}));
}

// Three documents hold a bookmark "shared", so the link's file name has to choose among them. The
// rows run in order on one context, and the fourth leaves a bookmark "new" behind that the checks
// at the end look for.
TEST(ResolveDocumentLink, BookmarksFirstThenTitles) {
  LinkContext c(2);
  BuildContext* context = c.get();
  RecordNode* guide = context->currentTocItem;
  lstrcpyA(RecordData<TocItemData>(guide)->src, "C:\\docs\\guide.doc");
  RecordNode* other = tsltest::NewRecord<TocItemData>(REC_TOC_ITEM);
  lstrcpyA(RecordData<TocItemData>(other)->src, "C:\\docs\\other.doc");
  AppendToLinkedList(&guide->next, nullptr, other, nullptr);
  // The append was given guide->next as its list, not guide itself, so the link back to guide is
  // set by hand.
  other->prev = guide;
  RecordNode* inOther = c.AddTopic(5, 1, "Install", "install.htm");
  RecordData<TopicRecord>(inOther)->document = other;
  AddTopicBookmark(context, c.conversion(), inOther, "shared");
  RecordNode* inGuide = c.AddTopic(6, 1, "Guide topic", "guidetopic.htm");
  AddTopicBookmark(context, c.conversion(), inGuide, "shared");
  // This page is in no contents list and is reached just through its topic, so the .htm rows show
  // that a page is found by way of the bookmark's topic.
  RecordNode* page = tsltest::NewRecord<TocItemData>(REC_TOC_ITEM);
  lstrcpyA(RecordData<TocItemData>(page)->src, "C:\\docs\\pages\\guide.htm");
  RecordNode* inPage = c.AddTopic(8, 1, "Page topic", "pagetopic.htm");
  RecordData<TopicRecord>(inPage)->document = page;
  AddTopicBookmark(context, c.conversion(), inPage, "shared");

  struct Case {
    const char* link;
    const char* bookmark;
    const char* title;
    int result;
    const char* resolved;
  };
  // File names match whatever their case. A .doc link that matches no document, such as
  // renamed.doc, still finds the bookmark elsewhere; an .htm link does not, nor does it fall back
  // on titles. Titles must match in case: "Install" is found and "install" is not. Where the
  // result is 0 the link stays as it was.
  const Case cases[] = {
      {"other.doc", "shared", nullptr, 1, "C:\\docs\\other.doc"},
      {"OTHER.DOC", "shared", nullptr, 1, "C:\\docs\\other.doc"},
      {"renamed.doc", "shared", nullptr, 1, "C:\\docs\\other.doc"},
      {"guide.doc", "new", "Install", 1, "C:\\docs\\other.doc"},
      {"guide.doc", "none", "install", 0, "guide.doc"},
      {"page.htm", "shared", nullptr, 0, "page.htm"},
      // Word HTML pages of the project linking each other by file name.
      {"guide.htm", "shared", nullptr, 1, "C:\\docs\\pages\\guide.htm"},
      {"sub/GUIDE.HTM", "shared", nullptr, 1, "C:\\docs\\pages\\guide.htm"},
      {"guide.htm", "missing", nullptr, 0, "guide.htm"},
      {"http://example.com/guide.htm", "shared", nullptr, 0, "http://example.com/guide.htm"},
      {"guide.htm", "new", "Install", 0, "guide.htm"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.link);
    // Each row needs a fresh writable copy, because a resolved link is overwritten with the
    // document's path.
    char link[kLinkPathBytes];
    lstrcpyA(link, k.link);
    EXPECT_EQ(ResolveDocumentLink(context, c.conversion(), link, k.bookmark, k.title), k.result);
    EXPECT_STREQ(link, k.resolved);
  }
  // A bookmark made for a title stands at its topic's start.
  EXPECT_EQ(FindBookmarkTopic(context, c.conversion(), "new", other), inOther);
  DeleteAllFromLinkedList(&page);
  EXPECT_EQ(BookmarkNames(context->bookmarks),
            (std::vector<std::string>{"shared*", "shared*", "shared*", "new*"}));
}

// Each entry stands for one paragraph, null for one without a bookmark. The second "box" joins the
// open div, a null closes it, and going from "a&b" to "other" closes one div before the next
// opens.
TEST(DivGroups, ParagraphsWithTheSameBookmarkShareOneDiv) {
  LinkContext c(2);
  BuildContext* context = c.get();
  const char* requests[] = {"box", "box", nullptr, "a&b", "other", nullptr};
  for (const char* request : requests) {
    if (request) RequestDivGroup(context, c.conversion(), request);
    // Called for a paragraph without a request too, since this call is also what ends the group
    // before it.
    OpenDivGroup(context, c.conversion());
    context->services.WriteToHtmlFile(context, "<p>");
  }
  RequestDivGroup(context, c.conversion(), "last");
  OpenDivGroup(context, c.conversion());
  CloseDivGroup(context);
  EXPECT_EQ(c.written(),
            "<div id=\"box\"><p><p></div><p><div id=\"a&#38;b\"><p></div><div id=\"other\"><p>"
            "</div><p><div id=\"last\"></div>");
  // Opening a group uses up its request; none may be left to reach a later paragraph.
  EXPECT_EQ(context->writer.divBookmarks, nullptr);
}

// A div group's name is its id whole or there is no div: cut, two groups
// would become one under an id the author never wrote. Said once a name.
TEST(DivGroups, ANameLongerThanAGroupTakesGoesWithoutItsDivAndIsReported) {
  LinkContext c(2);
  BuildContext* context = c.get();
  const std::string longest(kGroupNameChars, 'd');
  // The repeated name shows that a report is made once for each name, and the last one that a
  // following group of normal length still gets its div.
  const std::string requests[] = {longest, longest + "1", longest + "1", longest + "2", "box"};
  for (const std::string& request : requests) {
    RequestDivGroup(context, c.conversion(), request.c_str());
    OpenDivGroup(context, c.conversion());
    context->services.WriteToHtmlFile(context, "<p>");
  }
  CloseDivGroup(context);
  // A name that is too long still ends the group before it: the first div closes ahead of the
  // three bare paragraphs, which would otherwise fall under the wrong id.
  EXPECT_EQ(c.written(), "<div id=\"" + longest + "\"><p></div><p><p><p><div id=\"box\"><p></div>");
  EXPECT_EQ(c.log().reports(),
            (std::vector<Report>{{3, IDS_LINK_DIV_NAME_TOO_LONG, longest + "1", "chapter.htm"},
                                 {3, IDS_LINK_DIV_NAME_TOO_LONG, longest + "2", "chapter.htm"}}));
}

TEST(DivGroups, AnEmptyDivJustOpenedIsDropped) {
  LinkContext c(2);
  BuildContext* context = c.get();
  RecordNode* div = NewTagRecord("div");
  // Puts the div on the group stack by hand, as the innermost open group, so that the drop can be
  // tested without a walk.
  context->writer.groupStack[0] = div;
  context->writer.groupDepth = 1;
  AppendToTextBuffer(c.paragraph(), "text <div id=\"x\">");
  DropEmptyDivGroup(context);
  EXPECT_EQ(c.text(), "text ");
  // Besides cutting the start tag from the text, the drop marks the div's record, so that what
  // handles the record later can tell that its tag is gone.
  EXPECT_TRUE(div->flags & TAG_SUPPRESSED);
  // Something written inside keeps the div.
  div->flags = 0;
  AppendToTextBuffer(c.paragraph(), "<div id=\"y\">inside");
  DropEmptyDivGroup(context);
  EXPECT_EQ(c.text(), "text <div id=\"y\">inside");
  EXPECT_EQ(div->flags, 0u);
  DeleteAllFromLinkedList(&div);
}

}  // namespace
