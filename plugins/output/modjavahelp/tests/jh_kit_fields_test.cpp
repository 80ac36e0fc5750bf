// The kit fields as the JavaHelp engine writes them, from kit projects made
// by hand: links to pages, popups and secondary windows, the popup menu of
// an associative index, tab bars drawn as pictures, and bookmark links
// that become the viewer's objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/imaging/image_files.h"
#include "common/imaging/image_kit.h"
#include "common/text/system_error_text.h"
#include "convert/reader/text_buffer.h"
#include "convert/shared/topic_handlers.h"
#include "plugins/output/modjavahelp/kit_fields.h"
#include "plugins/output/modjavahelp/tests/help_set_double.h"
#include "plugins/output/modjavahelp/topic_links.h"
#include "plugins/shared/picture_canvas.h"

namespace {

using namespace modjavahelp;
using jhtest::HelpSetDouble;

// Each test builds a fresh KitBuild, adds topics, links, targets or tab bars to it, calls one of
// the field writers directly and compares the result as exact text. What is checked is the
// paragraph's text buffer, the host's warning and error lines, and in places the files written to
// the output folder. The records are found by id, so the helpers give each link kLinkId and each
// tab bar kBarId, and the tests pass the same ids to the writers. Records hung below the project's
// folders go with KitBuild; those made without a parent are deleted by the test that made them.
constexpr uint32_t kLinkId = 0x2A;
// Ids appear in warnings and picture names as eight hex digits, so this one shows up as
// TAB0000000A and ZEP0000000A_1.gif.
constexpr uint32_t kBarId = 0x0A;

// A build of a kit project: its folders of topics, links and tab bars, the
// build's topics made for the kit topics, and the paragraph the fields are
// written into.
class KitBuild {
 public:
  // Leaves at once when the help set double did not start, with ok_ still false, so a test must
  // assert ok() before it uses anything else. The project record only points at the three folders;
  // they are separate roots, not its children, and the destructor therefore deletes each one by
  // itself.
  KitBuild() {
    if (!help_.ok()) return;
    context()->kitProject = project_ = New(REC_ZEP_PROJECT, sizeof(ZepProjectData), nullptr);
    auto* data = RecordData<ZepProjectData>(project_);
    data->topics = topics_ = New(REC_ZEP_TOPICS, 0, nullptr);
    data->links = links_ = New(REC_ZEP_LINKS, 0, nullptr);
    data->tabBars = tabBars_ = New(REC_ZEP_TABBARS, 0, nullptr);
    ok_ = OpenTextBuffer(ParagraphOf(context()));
    // The list is static and outlives each KitBuild, so it is emptied here; otherwise a test would
    // see the files of the one before.
    listed_.clear();
    context()->services.AddToOutputFileList = ListFile;
    context()->services.GetTagValue = TagValue;
    // The page the fields are written for. It starts at level 1, an ordinary page; tests raise the
    // level to turn it into a popup page.
    current_ = help_.build().AddTopic("Welcome", (help_.build().output() + "welcome.htm").c_str(), 1);
    context()->currentTopic = current_;
  }
  // Mirrors the constructor: with no working double there is nothing to close or free. Targets are
  // unlinked from the global settings before the kit's own lists are deleted, and kitProject is
  // cleared last so that the context keeps no pointer to a freed record while help_ is being
  // destroyed.
  ~KitBuild() {
    if (!help_.ok()) return;
    CloseTextBuffer(ParagraphOf(context()));
    Detach();
    for (RecordNode** list : {&project_, &topics_, &links_, &tabBars_})
      if (*list) table().DeleteAllFromLinkedList(list);
    context()->kitProject = nullptr;
  }

  // True only when both the double and the paragraph's text buffer came up.
  bool ok() { return help_.ok() && ok_; }
  HelpSetDouble& help() { return help_; }
  BuildContext* context() { return help_.context(); }
  CallbackTable& table() { return help_.build().host().table; }
  std::string Paragraph() { return ParagraphOf(context())->text; }
  std::vector<std::string> Warnings() { return help_.build().host().Lines("WARNING: "); }
  // The files the writers added to the build's output list.
  static inline std::vector<std::string> listed_;

  // A kit topic and, unless level is 0, the build's topic made for it
  // (levels 9 popup and 10 glossary lie outside the contents).
  RecordNode* KitTopic(const char* title, int level, RecordNode* parent = nullptr) {
    // Without a parent the topic goes straight into the topics folder; with one it becomes that
    // topic's child, which is the tree a child-topics link walks.
    RecordNode* kit = New(REC_ZEP_TOPIC, sizeof(ZepTopicData), parent ? parent : topics_);
    lstrcpyA(RecordData<ZepTopicData>(kit)->title, title);
    if (level == 0) return kit;
    // The title doubles as the file name, so a title with spaces or an ampersand also tests how
    // the href is escaped: "Paper sizes" is linked as Paper%20sizes.htm.
    const std::string file = help_.build().output() + title + ".htm";
    RecordNode* built = level >= 9 ? help_.AddLooseTopic(title, file.c_str(), level)
                                   : help_.build().AddTopic(title, file.c_str(), level);
    // This pointer is how a kit topic leads to its page. A level 0 topic has no built record
    // pointing at it, which the writers report as not found.
    RecordData<TopicRecord>(built)->kitTopic = kit;
    return kit;
  }
  // Every link gets the same id, so a test adds just one per KitBuild. The kind is stored in the
  // flags as a plain number, and fields such as target, style and index are filled in afterwards
  // by the tests that need them.
  RecordNode* Link(int kind, RecordNode* topic = nullptr, const char* href = "") {
    RecordNode* link = New(REC_ZEP_LINK, sizeof(ZepLinkData), links_);
    auto* data = RecordData<ZepLinkData>(link);
    data->flags = static_cast<uint32_t>(kind);
    data->id = static_cast<int32_t>(kLinkId);
    data->topic = topic;
    lstrcpyA(data->href, href);
    return link;
  }
  // A project target with JavaHelp settings (include set or clear), in the
  // targets folder of the global settings.
  RecordNode* Target(const char* name, bool included, int x, int y, int width, int height) {
    // An existing targets folder is reused, so a second call in the same test adds its target
    // beside the first.
    RecordNode* folder = tslplugin::FindOfType(table().GlobalSettingsList, REC_TARGETS);
    if (!folder) {
      folder = New(REC_TARGETS, 0, nullptr);
      table().AppendToLinkedList(&table().GlobalSettingsList, nullptr, folder, nullptr);
      added_.push_back(folder);
    }
    RecordNode* target = New(REC_TARGET, sizeof(TargetData), folder);
    // Records in added_ are what Detach has to unlink. If the folder was made here it is the first
    // entry and its targets leave with it; if it was already there, each target is noted on its
    // own and the folder stays.
    if (added_.empty() || added_.front() != folder) added_.push_back(target);
    lstrcpyA(RecordData<TargetData>(target)->name, name);
    RecordNode* jh = New(1271, sizeof(JhTargetData), target);
    auto* place = RecordData<JhTargetData>(jh);
    // The include bit alone separates a target that opens a viewer window from one that is passed
    // over and gives a plain link.
    place->attr = included ? uint32_t{JHTARGET_INCLUDE} : 0u;
    place->x = x;
    place->y = y;
    place->width = width;
    place->height = height;
    return target;
  }
  RecordNode* TabBar(const char* captions) {
    RecordNode* bar = New(REC_ZEP_TABBAR, sizeof(ZepTabBarData), tabBars_);
    auto* data = RecordData<ZepTabBarData>(bar);
    data->id = static_cast<int32_t>(kBarId);
    // All six colours start at the same value, and a bar left that way is expected to come out in
    // C0C0C0 grey. A test then sets only the colour it wants to see in the markup.
    for (COLORREF* c : {&data->atext, &data->aback, &data->itext, &data->iback, &data->tbrdr,
                        &data->tback})
      *c = 0x80000000;
    lstrcpyA(data->text, captions);
    lstrcpyA(data->font, "Tahoma");
    data->size = 8;
    return bar;
  }
  // Header and data are one block, with the data behind the header, so size counts the data alone
  // and is 0 for plain folders. With a parent the record joins the end of its child list and is
  // freed along with it; without one the caller owns it. The tests set only the fields they care
  // about and rely on the rest being zero.
  RecordNode* New(int type, size_t size, RecordNode* parent) {
    auto* record = static_cast<RecordNode*>(
        table().AllocateMemory(static_cast<unsigned>(sizeof(RecordNode) + size)));
    record->type = static_cast<int16_t>(type);
    if (parent) table().AppendToLinkedList(&parent->child, parent, record, nullptr);
    return record;
  }
  // Takes the targets added to the global settings out again.
  void Detach() {
    for (RecordNode* record : added_) {
      // A target sits in its folder's child list, a folder made here in the global list itself,
      // and unlinking needs the head of the right one.
      RecordNode** head = record->parent ? &record->parent->child : &table().GlobalSettingsList;
      table().DeleteFromLinkedList(head, record, record, 0);
    }
    added_.clear();
  }

 private:
  // A plain function pointer with no room for an object, which is why the paths are collected in a
  // static list.
  static void TSL_API ListFile(BuildContext*, const char* path) { listed_.push_back(path); }
  static int TSL_API TagValue(RecordNode* tag, const char* name, char* buffer, int size) {
    return GetTagAttribute(tag, name, buffer, size);
  }

  // Declared first, so it is destroyed after the other members and its callback table is still
  // there while the destructor's body frees the records.
  HelpSetDouble help_;
  bool ok_ = false;
  std::vector<RecordNode*> added_;
  RecordNode* project_ = nullptr;
  RecordNode* topics_ = nullptr;
  RecordNode* links_ = nullptr;
  RecordNode* tabBars_ = nullptr;
  RecordNode* current_ = nullptr;
};

// The whole object for a popup as one string, so the order of the parameters counts as well as
// their values. The text goes in as given and must already be escaped; the font lines are the
// defaults used when neither a paragraph class nor a link style is in play.
std::string Popup(const std::string& size, const std::string& content, const std::string& text) {
  return "<objecx classid=\"java:com.sun.java.help.impl.JHSecondaryViewer\">"
         "<param name=\"viewerStyle\" value=\"javax.help.Popup\">"
         "<param name=\"viewerSize\" value=\"" +
         size +
         "\">"
         "<param name=\"viewerActivator\" value=\"javax.help.LinkLabel\">"
         "<param name=\"content\" value=\"" +
         content +
         "\">"
         "<param name=\"text\" value=\"" +
         text +
         "\">"
         "<param name=\"textFontFamily\" value=\"SansSerif\">"
         "<param name=\"textFontSize\" value=\"10pt\">"
         "<param name=\"textFontWeight\" value=\"plain\">"
         "<param name=\"textFontStyle\" value=\"plain\">"
         "<param name=\"textColor\" value=\"blue\">"
         "</objecx>";
}

// Target rectangles are stored in units of 206 across and 155 down the screen, and come out in
// pixels. It multiplies before dividing, in whole numbers: on a 1024 by 768 screen 103,77 gives
// 512,381. The screen is asked at run time because the result differs between machines.
std::string Scaled(int x, int y) {
  return std::to_string(GetSystemMetrics(SM_CXSCREEN) * x / 206) + "," +
         std::to_string(GetSystemMetrics(SM_CYSCREEN) * y / 155);
}

// The text is passed in as "see &amp; do" and comes back in three forms: unchanged in a plain
// link, as "see &#38; do" in an object's parameter, and as "see & do" in a warning.
TEST(JavaHelpLinkField, LinksBecomePlainLinksOrViewerObjects) {
  struct Case {
    const char* name;
    int kind;
    int topicLevel;      // -1: no topic; 0: a kit topic never built
    const char* target;  // "" none, "in" an included JavaHelp target, "out" one left out
    bool fromPopupPage;
    const char* paragraph;
    const char* warning;  // "" none
  } cases[] = {
      {"a link to a topic page", 1, 2, "", false, "<a href=\"Details.htm\">see &amp; do</a>", ""},
      {"the topic's title shown, escaped", 2, 2, "", false,
       "<a href=\"Details.htm\">Details</a>", ""},
      {"from a popup page the link opens in the parent", 1, 2, "", true,
       "<a href=\"Details.htm\" target=\"_parent\">see &amp; do</a>", ""},
      {"a target left out of the help set leaves a plain link", 1, 2, "out", false,
       "<a href=\"Details.htm\">see &amp; do</a>", ""},
      {"a topic never built leaves the text", 1, 0, "", false, "see &amp; do",
       "WARNING: (LNK0000002A) - Topic linked to by \"see & do\" not found"},
      {"a popup topic opens the rich-text popup size", 1, 9, "", false, "", ""},
      {"a glossary topic opens the definition size", 1, 10, "", false, "", ""},
      {"a popup from a popup page is said", 1, 9, "", true, "",
       "WARNING: (LNK0000002A) - Link \"see & do\" in popup topic links to a popup topic"},
      {"no such kind writes the text", 12, 2, "", false, "see &amp; do", ""},
  };
  for (const Case& c : cases) {
    KitBuild kit;
    ASSERT_TRUE(kit.ok());
    RecordNode* topic = c.topicLevel < 0 ? nullptr : kit.KitTopic("Details", c.topicLevel);
    RecordNode* link = kit.Link(c.kind, topic);
    // Only the first letter of the case's target matters: "in" would set the include bit, "out"
    // leaves it clear.
    if (*c.target)
      RecordData<ZepLinkData>(link)->target = kit.Target("side", c.target[0] == 'i', 0, 0, 103, 77);
    // Level 10 makes the current page a popup. Plain links from it then need target="_parent" to
    // leave the popup, and a link to another popup is still written but draws a warning.
    if (c.fromPopupPage) RecordData<TopicRecord>(kit.context()->currentTopic)->level = 10;
    // The link argument is null, so the writer has to find the record by its id. The last argument
    // is null as well because there is no image-map area, and null is what comes back.
    RecordNode* given = WriteJavaHelpLinkField(nullptr, kit.context(), kLinkId, "see &amp; do",
                                               REC_ZEP_LINK, nullptr, nullptr);
    EXPECT_EQ(given, nullptr) << c.name;
    std::string expected = c.paragraph;
    // Popup cases leave the paragraph column empty and get their text from here: level 9 opens at
    // 300,150 and level 10 at 200,100.
    if (c.topicLevel >= 9)
      expected = Popup(c.topicLevel == 9 ? "300,150" : "200,100", "Details.htm", "see &#38; do");
    EXPECT_EQ(kit.Paragraph(), expected) << c.name;
    const std::vector<std::string> warnings = kit.Warnings();
    EXPECT_EQ(warnings, *c.warning ? std::vector<std::string>{c.warning}
                                   : std::vector<std::string>{})
        << c.name;
    // The link counts as used even where only its text was written, as with the topic never built
    // and the unknown kind.
    EXPECT_TRUE(link->flags & RECORD_USED) << c.name;
    kit.Detach();
  }
}

TEST(JavaHelpLinkField, AnIncludedTargetOpensASecondaryWindowPlacedByItsRectangle) {
  KitBuild kit;
  ASSERT_TRUE(kit.ok());
  RecordNode* link = kit.Link(2, kit.KitTopic("Details", 2));
  RecordData<ZepLinkData>(link)->target = kit.Target("side", true, 20, 10, 103, 77);
  // Here the record is handed over directly instead of being looked up. Kind 2 shows the topic's
  // title, so "ignored" must not turn up in the object.
  WriteJavaHelpLinkField(nullptr, kit.context(), kLinkId, "ignored", REC_ZEP_LINK, link, nullptr);
  EXPECT_EQ(kit.Paragraph(),
            "<objecx classid=\"java:com.sun.java.help.impl.JHSecondaryViewer\">"
            "<param name=\"viewerStyle\" value=\"javax.help.SecondaryWindow\">"
            "<param name=\"viewerName\" value=\"side\">"
            "<param name=\"viewerLocation\" value=\"" +
                Scaled(20, 10) +
                "\">"
                "<param name=\"viewerSize\" value=\"" +
                Scaled(103, 77) +
                "\">"
                "<param name=\"viewerActivator\" value=\"javax.help.LinkLabel\">"
                "<param name=\"content\" value=\"Details.htm\">"
                "<param name=\"text\" value=\"Details\">"
                "<param name=\"textFontFamily\" value=\"SansSerif\">"
                "<param name=\"textFontSize\" value=\"10pt\">"
                "<param name=\"textFontWeight\" value=\"plain\">"
                "<param name=\"textFontStyle\" value=\"plain\">"
                "<param name=\"textColor\" value=\"blue\">"
                "</objecx>");
  kit.Detach();
}

// The label's font: the defaults, then the paragraph class's rule, then the
// link style's rules where they are set.
TEST(JavaHelpLinkField, TheLabelTakesTheParagraphClassThenTheLinkStyle) {
  // The class, the style and the defaults each supply at least one of the five values checked at
  // the end, so a wrong order of precedence shows up in one of them.
  KitBuild kit;
  ASSERT_TRUE(kit.ok());
  RecordNode* rule = NewTagRecord(".Note");
  AddTagAttribute(rule, "font-family", "Georgia");
  AddTagAttribute(rule, "color", "green");
  AddTagAttribute(rule, "font-size", "12pt");
  kit.table().AppendToLinkedList(&kit.context()->cssRecords, nullptr, rule, nullptr);
  RecordNode* paragraph = NewTagRecord("p");
  AddTagAttribute(paragraph, "class", "Note");
  // The class is read from the paragraph tag still waiting to be written, so it has to be in place
  // before the field is.
  kit.context()->writer.pendingParagraphTag = paragraph;
  RecordNode* style = kit.New(REC_ZEP_LINKSTYLE, sizeof(ZepLinkStyleData), nullptr);
  RecordNode* rules = kit.New(REC_ZEP_CSSRULES, 0, style);
  // Size 14pt replaces the class's 12pt and bold replaces plain. The empty link colour counts as
  // not set, so the class's green stays, and the hover rule must not turn it red. Family comes
  // from the class alone and the font style from the defaults.
  for (const auto& [name, value] : {std::pair{"link:font-size", "14pt"}, {"link:color", ""}, {"link:font-weight", "bold"}, {"hover:color", "red"}}) {
    RecordNode* r = kit.New(REC_CSS_RULE, sizeof(CssRuleData), rules);
    lstrcpyA(RecordData<CssRuleData>(r)->name, name);
    lstrcpyA(RecordData<CssRuleData>(r)->value, value);
  }
  RecordNode* link = kit.Link(1, kit.KitTopic("Word", 9));
  RecordData<ZepLinkData>(link)->style = style;
  WriteJavaHelpLinkField(nullptr, kit.context(), kLinkId, "term", REC_ZEP_LINK, nullptr, nullptr);
  const std::string text = kit.Paragraph();
  for (const char* param : {"<param name=\"textFontFamily\" value=\"Georgia\">",
                            "<param name=\"textFontSize\" value=\"14pt\">",
                            "<param name=\"textFontWeight\" value=\"bold\">",
                            "<param name=\"textFontStyle\" value=\"plain\">",
                            "<param name=\"textColor\" value=\"green\">"})
    EXPECT_NE(text.find(param), std::string::npos) << param << "\n"
                                                   << text;
  // Cleared before the tag is deleted, so the writer state does not go on pointing at freed
  // memory.
  kit.context()->writer.pendingParagraphTag = nullptr;
  kit.table().DeleteAllFromLinkedList(&paragraph);
  kit.table().DeleteAllFromLinkedList(&style);
}

// An image-map area cannot hold an object: links to popups and to secondary
// windows are said and the area is left as it was.
TEST(JavaHelpLinkField, ImageMapAreasKeepNoPopup) {
  // Two ways to need an object: a level 9 topic without a target, and an ordinary level 2 topic
  // opened in an included target.
  for (bool toTarget : {false, true}) {
    KitBuild kit;
    ASSERT_TRUE(kit.ok());
    RecordNode* link = kit.Link(1, kit.KitTopic("Word", toTarget ? 2 : 9));
    if (toTarget) RecordData<ZepLinkData>(link)->target = kit.Target("side", true, 0, 0, 50, 50);
    RecordNode* area = NewTagRecord("area");
    // With an area passed in, the result is the tag itself rather than null, and nothing goes into
    // the paragraph. The picture record type is also what changes the warning's prefix from LNK to
    // PIC.
    EXPECT_EQ(WriteJavaHelpLinkField(nullptr, kit.context(), kLinkId, "Map", REC_ZEP_PICTURE,
                                     nullptr, area),
              area);
    EXPECT_EQ(kit.Paragraph(), "");
    char href[64] = "";
    EXPECT_FALSE(GetTagAttribute(area, "href", href, sizeof href));
    EXPECT_EQ(kit.Warnings(),
              std::vector<std::string>{
                  toTarget ? "WARNING: (PIC0000002A) - Engine doesn't support targets on links in "
                             "image maps"
                           : "WARNING: (PIC0000002A) - Engine doesn't support popup links in "
                             "image maps"});
    kit.table().DeleteAllFromLinkedList(&area);
    kit.Detach();
  }
}

// Kind 5 is a file, kind 6 an address, and 9 and 10 are text that expands. An address with an at
// sign and no scheme gets "mailto:", and leading spaces are dropped from the expanding text.
TEST(JavaHelpLinkField, FilesAddressesAndCollapsibleText) {
  struct Case {
    const char* name;
    int kind;
    const char* href;
    const char* text;
    bool copies;
    const char* paragraph;
  } cases[] = {
      {"a file copied into Execute", 5, "C:\\docs\\form.doc", "the form", true,
       "<a href=\"Execute/form.doc\">the form</a>"},
      {"a file that cannot be copied gets its file URL", 5, "C:\\docs\\my form.doc", "the form",
       false, "<a href=\"file:///C|/docs/my%20form.doc\">the form</a>"},
      {"an address", 6, "https://example.com/a?b=1&c", "site", true,
       "<a href=\"https://example.com/a?b=1&#38;c\">site</a>"},
      {"an e-mail address", 6, "help@example.com", "write", true,
       "<a href=\"mailto:help@example.com\">write</a>"},
      {"no file or address: the text alone", 6, "", "plain", true, "plain"},
      {"collapsible text is always shown", 9, "", "  hidden words", true, "<span>hidden words</span>"},
      {"expandable inline text too", 10, "", " more", true, "<span>more</span>"},
  };
  for (const Case& c : cases) {
    KitBuild kit;
    ASSERT_TRUE(kit.ok());
    // Decides whether the double's file copy works. When it fails, the link falls back to the
    // file's original place, with the drive colon written as a bar and spaces as %20.
    kit.help().build().copySucceeds = c.copies;
    kit.Link(c.kind, nullptr, c.href);
    WriteJavaHelpLinkField(nullptr, kit.context(), kLinkId, c.text, REC_ZEP_LINK, nullptr, nullptr);
    EXPECT_EQ(kit.Paragraph(), c.paragraph) << c.name;
    const std::vector<std::string> warnings = kit.Warnings();
    // The failed copy is the single case that warns; an empty address quietly leaves the text.
    EXPECT_EQ(warnings.size(), c.copies ? 0u : 1u) << c.name;
    if (!c.copies && !warnings.empty()) {
      EXPECT_EQ(warnings[0], "WARNING: (LNK0000002A) - File linked to by \"the form\" not found");
    }
  }
}

TEST(JavaHelpLinkField, ALinkNotInTheProjectWritesItsText) {
  KitBuild kit;
  ASSERT_TRUE(kit.ok());
  // No link was added, so the lookup fails whatever the id. The text goes to the paragraph with
  // its markup kept, while the warning shows it with the tags taken out.
  WriteJavaHelpLinkField(nullptr, kit.context(), 0x77, "lost <b>link</b>", REC_ZEP_LINK, nullptr,
                         nullptr);
  EXPECT_EQ(kit.Paragraph(), "lost <b>link</b>");
  EXPECT_EQ(kit.Warnings(), std::vector<std::string>{
                                "WARNING: (LNK00000077) - Link \"lost link\" not in project"});
}

TEST(JavaHelpLinkField, ChildTopicsAreListedByTheirTitles) {
  KitBuild kit;
  ASSERT_TRUE(kit.ok());
  RecordNode* parent = kit.KitTopic("Setup", 1);
  // The children are taken from the kit topic's own child list and keep its order. Three children
  // give two separators, so the one never built shows as two breaks in a row.
  kit.KitTopic("Install", 2, parent);
  kit.KitTopic("Never built", 0, parent);
  kit.KitTopic("Remove & clean", 2, parent);
  kit.Link(3, parent);
  // The link's own text, "children", is not written; the list of titles takes its place.
  WriteJavaHelpLinkField(nullptr, kit.context(), kLinkId, "children", REC_ZEP_LINK, nullptr, nullptr);
  // A child never built leaves its place empty and is said.
  EXPECT_EQ(kit.Paragraph(),
            "<a href=\"Install.htm\">Install</a><br /><br />"
            "<a href=\"Remove%20&#38;%20clean.htm\">Remove &#38; clean</a>");
  EXPECT_EQ(kit.Warnings(), std::vector<std::string>{
                                "WARNING: (LNK0000002A) - Topic linked to by \"\" not found"});
}

// The menu of an associative index is a page of its own, named with the
// build's page extension so that the search indexer reads it too.
// Link 7 lists the topics of an associative index term that two of three
// topics carry; the pages take the extension ".html". The term is the
// caller's to free.
RecordNode* IndexLink(KitBuild& kit) {
  // Changes the extension for pages the writer names itself. The topics keep .htm because their
  // file names were given in full when they were added.
  lstrcpyA(RecordData<GlobalPropertiesData>(kit.context()->globalProperties)->ext, ".html");
  RecordNode* index = kit.New(REC_ZEP_INDEX, sizeof(ZepIndexData), nullptr);
  for (const char* title : {"Printing", "Unrelated", "Paper sizes"}) {
    RecordNode* topic = kit.KitTopic(title, 2);
    if (std::string(title) == "Unrelated") continue;
    // A topic belongs to the term through a record below it that points at the term, so finding
    // the topics means looking through the topic tree and not through the term.
    RecordData<ZepTopicIndexData>(kit.New(REC_ZEP_TOPICINDEX, sizeof(ZepTopicIndexData), topic))
        ->index = index;
  }
  RecordData<ZepLinkData>(kit.Link(7))->index = index;
  return index;
}

TEST(JavaHelpLinkField, AnIndexLinkOpensAPopupMenuPage) {
  KitBuild kit;
  ASSERT_TRUE(kit.ok());
  RecordNode* index = IndexLink(kit);
  // Two results come from one call: the menu page in the output folder and, in the paragraph, the
  // object that opens it at 400,300.
  WriteJavaHelpLinkField(nullptr, kit.context(), kLinkId, "Printing topics", REC_ZEP_LINK, nullptr,
                         nullptr);
  const std::string page = "Popup_Menu_2432A.html";
  EXPECT_EQ(kit.Paragraph(), Popup("400,300", page, "Printing topics"));
  const std::string menu = kit.help().Read(page);
  // The menu is shown inside a popup, so its links carry target="_parent" although the page
  // holding the field is an ordinary one.
  EXPECT_NE(menu.find("<a href=\"Printing.htm\" target=\"_parent\">Printing</a><br>"),
            std::string::npos)
      << menu;
  EXPECT_NE(menu.find("<a href=\"Paper%20sizes.htm\" target=\"_parent\">Paper sizes</a><br>"),
            std::string::npos)
      << menu;
  EXPECT_EQ(menu.find("Unrelated"), std::string::npos) << menu;
  EXPECT_NE(menu.find("href=\"manual.css\""), std::string::npos) << menu;
  EXPECT_NE(menu.find("<body>"), std::string::npos);
  EXPECT_NE(menu.find("</body>\r\n</html>"), std::string::npos);
  // The page writing borrowed the paragraph and the current level.
  EXPECT_EQ(RecordData<TopicRecord>(kit.context()->currentTopic)->level, 1);
  EXPECT_EQ(KitBuild::listed_, std::vector<std::string>{page});
  // The link in the project still points at the term after this, so no field may be written from
  // here on; the destructor only deletes the records.
  kit.table().DeleteAllFromLinkedList(&index);
}

// An earlier build's menu page that cannot be replaced (it is marked
// read-only) stays as it was, and the build says which file and why; the
// topic keeps the link's text, without an object that would open the
// earlier build's menu.
TEST(JavaHelpLinkField, AMenuPageThatCannotBeReplacedStaysAndIsSaid) {
  KitBuild kit;
  ASSERT_TRUE(kit.ok());
  RecordNode* index = IndexLink(kit);
  const std::string page = kit.help().build().output() + "Popup_Menu_2432A.html";
  // The file must be written before it is marked read-only, or this write would fail too.
  ASSERT_TRUE(tsltest::WriteFileBytes(page, "an earlier build's menu"));
  ASSERT_TRUE(SetFileAttributesA(page.c_str(), FILE_ATTRIBUTE_READONLY));
  WriteJavaHelpLinkField(nullptr, kit.context(), kLinkId, "Printing topics", REC_ZEP_LINK, nullptr,
                         nullptr);
  EXPECT_EQ(kit.help().build().host().Lines("ERROR: "),
            std::vector<std::string>{"ERROR: Can't create \"" + page +
                                     "\": " + std::string(tsl::kFileReadOnlyText)});
  EXPECT_EQ(tsltest::ReadFileBytes(page), "an earlier build's menu");
  EXPECT_EQ(kit.Paragraph(), "Printing topics");
  // The page was not made by this build, so it must not appear in the output list either.
  EXPECT_TRUE(KitBuild::listed_.empty());
  // Windows refuses to delete a read-only file, so the mark is taken off again to let the output
  // folder be cleared.
  ASSERT_TRUE(SetFileAttributesA(page.c_str(), FILE_ATTRIBUTE_NORMAL));
  kit.table().DeleteAllFromLinkedList(&index);
}

// Reads a pixel of a GIF as RGB.
COLORREF PixelOf(const std::string& path, int x, int y) {
  ImageDescriptor loaded{}, color{};
  if (!LoadImageByExtension(path.c_str(), &loaded)) return 0xFFFFFFFF;
  COLORREF result = 0xFFFFFFFF;
  // A GIF stores palette indexes, so the picture is turned into 24 bits first. The converted copy
  // is freed only when the conversion worked, the loaded one in either case.
  if (imgkit::ConvertTo24Bits(loaded, &color) == kImageOk) {
    const uint8_t* p = imgkit::PixelAt(color, color.startX + x, color.startY + y);
    // The bytes lie in blue, green, red order, hence the reversed indexes.
    result = RGB(p[2], p[1], p[0]);
    imgkit::FreeImage(&color);
  }
  ReleaseImage(&loaded);
  return result;
}

TEST(JavaHelpTabBar, EachCaptionIsATabPictureLinkingToItsPage) {
  KitBuild kit;
  ASSERT_TRUE(kit.ok());
  RecordNode* bar = kit.TabBar("Overview|Details");
  // Only the border colour is set. It must appear as #123456 on the top, right and left, while the
  // bottom edge keeps the background's C0C0C0.
  RecordData<ZepTabBarData>(bar)->tbrdr = RGB(0x12, 0x34, 0x56);
  // The captions are split at the bar sign, so "Overview|Details" makes two tabs, numbered from 1
  // in the picture names and the anchors.
  WriteJavaHelpTabBar(nullptr, kit.context(), kBarId, "");
  const std::string images = kit.help().build().output() + "Images\\";
  SIZE sizes[2] = {};
  for (int n = 0; n < 2; ++n) {
    const std::string file = images + "ZEP0000000A_" + std::to_string(n + 1) + ".gif";
    int bits = 0;
    int width = 0, height = 0;
    ASSERT_TRUE(GetImageFileInfo(file.c_str(), &width, &height, &bits)) << file;
    sizes[n] = {width, height};
    // Text width depends on the fonts of the machine, so it is measured with the same font instead
    // of being written down. A picture is the text plus 10 pixels across and 6 down.
    const SIZE text = tslplugin::MeasureText({"Tahoma", 8, false, false, FW_THIN, DEFAULT_CHARSET},
                                             n == 0 ? "Overview" : "Details");
    EXPECT_EQ(width, text.cx + 10);
    EXPECT_EQ(height, text.cy + 6);
    // White along the top and left, dark grey along the right and bottom,
    // the light grey face inside.
    EXPECT_EQ(PixelOf(file, 0, height / 2), RGB(255, 255, 255));
    EXPECT_EQ(PixelOf(file, width / 2, 0), RGB(255, 255, 255));
    EXPECT_EQ(PixelOf(file, width - 1, height / 2), RGB(128, 128, 128));
    EXPECT_EQ(PixelOf(file, width / 2, height - 1), RGB(128, 128, 128));
    // One pixel in from the left and from the bottom edge: past the border lines, yet in a corner
    // the caption does not reach.
    EXPECT_EQ(PixelOf(file, 1, height - 2), RGB(192, 192, 192));
    // Keeps a copy of the picture among the test's artifacts, where it can be looked at.
    CopyFileA(file.c_str(),
              tsltest::ArtifactPath("jh_tab_" + std::to_string(n + 1) + ".gif").c_str(), FALSE);
  }
  std::string expected =
      "<table cellpadding=\"0\" cellspacing=\"0\" width=\"100%\" "
      "style=\"padding-top:4px;padding-left:2px;background-color:#C0C0C0;"
      "border-top-width:1px;border-top-style:solid;border-top-color:#123456;"
      "border-right-width:1px;border-right-style:solid;border-right-color:#123456;"
      "border-left-width:1px;border-left-style:solid;border-left-color:#123456;"
      "border-bottom-width:1px;border-bottom-style:solid;border-bottom-color:#C0C0C0;\">"
      "<tr valign=\"bottom\">";
  for (int n = 0; n < 2; ++n)
    expected += "<a href=\"#ZEP0000000A_" + std::to_string(n + 1) +
                "\"><img src=\"./Images/ZEP0000000A_" + std::to_string(n + 1) + ".gif\" width=\"" +
                std::to_string(sizes[n].cx) + "\" height=\"" + std::to_string(sizes[n].cy) +
                "\" border=\"0\" /></a>";
  // The first page's anchor comes with the bar itself, so the pages after it need one fewer call
  // than there are tabs.
  expected += "</tr></table><a name=\"ZEP0000000A_1\"></a>";
  EXPECT_EQ(kit.Paragraph(), expected);
  EXPECT_TRUE(bar->flags & RECORD_USED);

  // One anchor per further page; none past the last.
  ClearTextBuffer(ParagraphOf(kit.context()));
  // The count of pages already started is carried over from writing the bar, so the bar has to be
  // written first. With two tabs the first call gives anchor 2 and the second finds no tab left
  // and writes nothing, without a warning.
  StartNextTabAnchor(nullptr, kit.context(), kBarId, "");
  StartNextTabAnchor(nullptr, kit.context(), kBarId, "");
  EXPECT_EQ(kit.Paragraph(), "<a name=\"ZEP0000000A_2\"></a>");
  EXPECT_TRUE(kit.Warnings().empty());
}

TEST(JavaHelpTabBar, MissingBarsAndBarsWithoutTabsAreSaid) {
  KitBuild kit;
  ASSERT_TRUE(kit.ok());
  // Asks for an id that no bar has. The second call finds its bar, but the empty caption text
  // yields no tab; both leave the paragraph empty.
  WriteJavaHelpTabBar(nullptr, kit.context(), 0x99, "");
  kit.TabBar("");
  WriteJavaHelpTabBar(nullptr, kit.context(), kBarId, "");
  EXPECT_EQ(kit.Paragraph(), "");
  EXPECT_EQ(kit.Warnings(),
            (std::vector<std::string>{"WARNING: (TAB00000099) - Tab bar not in project",
                                      "WARNING: (TAB0000000A) - No tabs defined on tab bar"}));
}

// A tab picture that cannot be written (a folder of its name is in the
// way) is an error naming the file; the other tab keeps its picture.
TEST(JavaHelpTabBar, ATabPictureThatCannotBeWrittenIsSaid) {
  KitBuild kit;
  ASSERT_TRUE(kit.ok());
  kit.TabBar("Overview|Details");
  const std::string images = kit.help().build().output() + "Images";
  const std::string blocked = images + "\\ZEP0000000A_1.gif";
  // The folder may or may not be there already, and both are fine.
  ASSERT_TRUE(CreateDirectoryA(images.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
  // A folder and a file cannot share a name, so writing the first tab's picture is bound to fail.
  ASSERT_TRUE(CreateDirectoryA(blocked.c_str(), nullptr));
  WriteJavaHelpTabBar(nullptr, kit.context(), kBarId, "");
  const std::vector<std::string> errors = kit.help().build().host().Lines("ERROR: ");
  ASSERT_EQ(errors.size(), 1u) << testing::PrintToString(errors);
  // Compares only the start of the line, since the reason after the colon is the system's own
  // text.
  EXPECT_EQ(errors[0].rfind("ERROR: Can't write the picture \"" + blocked + "\": ", 0), 0u) << errors[0];
  int width = 0, height = 0, bits = 0;
  EXPECT_TRUE(GetImageFileInfo((images + "\\ZEP0000000A_2.gif").c_str(), &width, &height, &bits));
}

// A bookmark of a popup topic, or one opened in an included target, is the
// viewer's object; an image-map area (no link text) is said instead.
TEST(JavaHelpBookmarkLink, PopupsAndTargetsBecomeObjectsOrAreSaid) {
  struct Case {
    const char* name;
    bool popup;
    const char* target;
    const char* linkText;
    bool dropped;
    const char* warning;
  } cases[] = {
      {"a link to a popup topic", true, "", "the word", true, ""},
      {"an area linking to a popup topic", true, "", nullptr, false,
       "WARNING: Link to popup topic \"Word\" not supported in image map"},
      {"an area opening an included target", false, "side", nullptr, false,
       "WARNING: Link to target \"side\" not supported in image map"},
      {"a target left out gives a plain link", false, "other", "see", false, ""},
  };
  for (const Case& c : cases) {
    KitBuild kit;
    ASSERT_TRUE(kit.ok());
    // Both targets exist in every case; the tag's target attribute picks one by name, and only
    // "side" is part of the help set.
    kit.Target("side", true, 0, 0, 103, 77);
    kit.Target("other", false, 0, 0, 103, 77);
    RecordNode* document = kit.New(REC_TOC_ITEM, sizeof(TocItemData), nullptr);
    // The same path is passed as the href below. Together with the name "term" it is what ties the
    // link to this bookmark.
    lstrcpyA(RecordData<TocItemData>(document)->src, "C:\\docs\\Guide.htm");
    RecordNode* topic = c.popup ? kit.help().AddLooseTopic("Word", "C:\\out\\Word.htm", 9)
                                : kit.help().build().AddTopic("Other", "C:\\out\\Other.htm", 2);
    RecordNode* mark = kit.New(REC_BOOKMARK, sizeof(BookmarkRecord), nullptr);
    RecordData<BookmarkRecord>(mark)->topic = topic;
    RecordData<BookmarkRecord>(mark)->document = document;
    lstrcpyA(RecordData<BookmarkRecord>(mark)->name, "term");
    // A bookmark at the start of its topic needs no fragment, so the expected href is "Other.htm"
    // without "#term".
    mark->flags = BOOKMARK_AT_TOPIC_START;
    kit.context()->bookmarks = mark;
    RecordNode* tag = NewTagRecord(c.linkText ? "a" : "area");
    if (*c.target) AddTagAttribute(tag, "target", c.target);
    // A second pointer to the tag, because the call may set the one it is given to null when an
    // object replaces the link. The test keeps its own to read the attributes and to free the tag.
    RecordNode* anchor = tag;
    char href[MAX_PATH] = "C:\\docs\\Guide.htm";
    // The result is 1 in all four cases, also where the link was only warned about, so it does not
    // tell whether a link was written; the anchor pointer does that.
    EXPECT_EQ(ResolveJavaHelpBookmarkLink(kit.context(), &anchor, href, "term", c.linkText), 1)
        << c.name;
    EXPECT_EQ(anchor == nullptr, c.dropped) << c.name;
    if (c.dropped)
      EXPECT_EQ(kit.Paragraph(), Popup("300,150", "Word.htm", c.linkText)) << c.name;
    else
      EXPECT_EQ(kit.Paragraph(), "") << c.name;
    // Only the plain link is looked at further: it gets the topic's page as its href and loses the
    // target attribute, since "other" is not in the help set.
    if (!c.dropped && c.linkText) {
      char value[64] = "";
      EXPECT_TRUE(GetTagAttribute(tag, "href", value, sizeof value)) << c.name;
      EXPECT_STREQ(value, "Other.htm") << c.name;
      EXPECT_FALSE(GetTagAttribute(tag, "target", value, sizeof value)) << c.name;
    }
    EXPECT_EQ(kit.Warnings(), *c.warning ? std::vector<std::string>{c.warning}
                                         : std::vector<std::string>{})
        << c.name;
    // The context must let go of the bookmark before the record is deleted.
    kit.context()->bookmarks = nullptr;
    for (RecordNode** r : {&tag, &mark, &document}) kit.table().DeleteAllFromLinkedList(r);
    kit.Detach();
  }
}

}  // namespace
