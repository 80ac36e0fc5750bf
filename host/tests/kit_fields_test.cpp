// The writers of the kit's fields (build service slots 43 to 51) as the
// topic writer calls them in a kit build: the markup they leave in the
// paragraph, the section and tab-page elements they leave pending, their
// rules and their warnings with the element's locator.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/helpdata/color_text.h"
#include "engine_context_double.h"
#include "host/kit/kit_build.h"
#include "host/kit/kit_strings.h"
#include "interfaces/record_flags.h"

namespace {

using enginetest::BuildDouble;
using enginetest::Declarations;
using enginetest::Selector;

// Runs the exported kit field writers against a test double of the build and compares what they
// leave behind with exact expected text. The fixture points the writer at a paragraph buffer it
// owns and builds a project tree with one list for each kind of kit element; a test adds records
// to those lists, and the writers find them by id. Results show up in several places: the
// paragraph text, the two pending element pointers, the style rules, the page text and the log.
// State builds up through a test, so one that runs several cases must reset the paragraph, pending
// elements, records or log between them.
class KitFields : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here ends SetUp and skips the test body, but TearDown still runs. That is
    // why project_ starts as null and is checked before it is released.
    ASSERT_TRUE(build_.ok());
    BuildContext* context = build_.context();
    // The buffer is longer than the room given to the writer, and its zero fill ends the text
    // wherever writing stops. The writer holds a raw pointer into this string, so anything that
    // makes the string reallocate must set the pointer again.
    text_.assign(70000, '\0');
    context->writer.paragraph = text_.data();
    context->writer.paragraphPosition = 0;
    context->writer.paragraphRoom = 65534;
    // Tests call this export directly as well, but code that reaches the link writer through the
    // service table needs the slot filled.
    context->services.WriteLinkField = Slot<WriteLinkFieldProc>("WriteLinkField");
    project_ = New<ZepProjectData>(REC_ZEP_PROJECT, nullptr);
    context->kitProject = project_;
    ZepProjectData* data = RecordData<ZepProjectData>(project_);
    // Each list is hung below the project, with the contents list one level deeper under the
    // topics. The fixture keeps no other handle for freeing them, so a list created without a
    // parent would not go away with project_.
    data->topics = New<int32_t>(REC_ZEP_TOPICS, project_);
    data->inToc = New<int32_t>(REC_ZEP_INCONTENTS, data->topics);
    data->links = New<int32_t>(REC_ZEP_LINKS, project_);
    data->pictures = New<int32_t>(REC_ZEP_PICTURES, project_);
    data->buttons = New<int32_t>(REC_ZEP_BUTTONS, project_);
    data->tabBars = New<int32_t>(REC_ZEP_TABBARS, project_);
    data->columns = New<int32_t>(REC_ZEP_COLUMNS, project_);
    data->addons = New<int32_t>(REC_ZEP_ADDONS, project_);
  }
  void TearDown() override {
    BuildContext* context = build_.context();
    // Pending elements are not part of the project tree, and several tests end with one still
    // waiting, so both pointers are emptied separately.
    for (RecordNode** pending : {&context->writer.pendingSection, &context->writer.pendingElement})
      if (*pending) build_.host().table.DeleteAllFromLinkedList(pending);
    if (project_) build_.host().table.DeleteAllFromLinkedList(&project_);
  }

  template <typename T>
  T Slot(const char* name) {
    // The export is looked up by name and cast to whatever type the caller names. The compiler
    // cannot check that the signature matches, so T must be kept in step with the exported
    // function.
    return build_.host().Export<T>(name);
  }
  // Allocates header and payload as one block, the payload being what RecordData reads. With a
  // parent the record joins the end of its child list and is released with the tree; with a null
  // parent it stays unlinked, and the caller must keep the pointer and free it.
  template <typename T>
  RecordNode* New(int type, RecordNode* parent) {
    auto* record = static_cast<RecordNode*>(
        build_.host().table.AllocateMemory(sizeof(RecordNode) + sizeof(T)));
    record->type = static_cast<int16_t>(type);
    if (parent) build_.host().table.AppendToLinkedList(&parent->child, parent, record, nullptr);
    return record;
  }
  // A kit topic in the contents with the topic record a build made for it.
  RecordNode* Topic(int32_t id, const char* title, const char* file, int level,
                    RecordNode* parent = nullptr) {
    // Without a parent the topic goes directly into the contents list; with one it becomes a child
    // of that kit topic. The level is passed separately to the built record, so a nested topic
    // needs both a parent and a matching level.
    RecordNode* kit = New<ZepTopicData>(REC_ZEP_TOPIC, parent ? parent : Data()->inToc);
    RecordData<ZepTopicData>(kit)->id = id;
    lstrcpyA(RecordData<ZepTopicData>(kit)->title, title);
    RecordNode* built = build_.AddTopic(title, (build_.output() + file).c_str(), level);
    // The only connection set up here runs from the built record to the kit record. The kit record
    // is what is returned, so a test that needs the built one must fetch it from the contents.
    RecordData<TopicRecord>(built)->kitTopic = kit;
    return kit;
  }
  // The low values of flags select the kind of link, and the writer later keeps its open-section
  // mark in the same field. Kinds that lead to a topic use the topic argument, while the external
  // kind uses href.
  RecordNode* Link(int32_t id, uint32_t flags, RecordNode* topic, const char* href = "") {
    RecordNode* link = New<ZepLinkData>(REC_ZEP_LINK, Data()->links);
    ZepLinkData* data = RecordData<ZepLinkData>(link);
    data->id = id;
    data->flags = flags;
    data->topic = topic;
    lstrcpyA(data->href, href);
    return link;
  }
  ZepProjectData* Data() { return RecordData<ZepProjectData>(project_); }
  BuildContext* Context() { return build_.context(); }
  // Copying through c_str stops at the first zero byte, which drops the unused rest of the buffer.
  // Comparing text_ itself would always see 70000 characters.
  std::string Paragraph() const { return std::string(text_.c_str()); }
  // Pointer, position and room are set again together, since they must describe the same empty
  // buffer. Pending elements, style rules and logged warnings are left alone.
  void ClearParagraph() {
    text_.assign(70000, '\0');
    Context()->writer.paragraph = text_.data();
    Context()->writer.paragraphPosition = 0;
    Context()->writer.paragraphRoom = 65534;
  }
  // Writes over the start of the buffer instead of adding at the current position, so it suits
  // only an empty paragraph. Replacing as many characters as are inserted keeps the string's
  // length and its address. For "before " the position becomes 7 and the room 65534 - 7 = 65527.
  void AppendToParagraphForTest(const std::string& text) {
    text_.replace(0, text.size(), text);
    Context()->writer.paragraphPosition = static_cast<int32_t>(text.size());
    Context()->writer.paragraphRoom = 65534 - static_cast<int32_t>(text.size());
  }
  // Flattens an element to its name, id and style declarations, joined by bars, leaving out an id
  // or style that is absent. An element with an empty name and only an id therefore reads as a bar
  // followed by the id, which stays distinct from "(none)" for no element at all.
  std::string Pending(RecordNode* element) const {
    if (!element) return "(none)";
    std::string text = RecordData<TagRecord>(element)->name;
    char id[64] = "";
    if (GetTagAttribute(element, "id", id, sizeof(id))) text += std::string("|") + id;
    if (RecordNode* style = RecordData<TagRecord>(element)->style)
      text += "|" + Declarations(style);
    return text;
  }
  // Returns the declarations of the first rule whose selector matches exactly. The "(missing)"
  // result keeps an absent rule apart from one that has no declarations.
  std::string Rule(const std::string& selector) {
    for (RecordNode* rule = build_.context()->cssRecords; rule; rule = rule->next)
      if (Selector(rule) == selector) return Declarations(rule);
    return "(missing)";
  }
  // Returns the warnings logged so far and does not consume them, so a later call in the same test
  // sees the earlier ones again.
  std::vector<std::string> Warnings() { return build_.host().Lines("WARNING: "); }

  // Declared first and so destroyed last, after the buffer that its writer state points into.
  BuildDouble build_;
  std::string text_;
  RecordNode* project_ = nullptr;
};

// The locator is a three-letter prefix chosen by record type, followed by the id as eight
// upper-case hexadecimal digits: link 0x2A gives LNK0000002A. When plain is 1, tags are removed
// and entities decoded before the text is quoted, so the marked-up title becomes R&D.
TEST_F(KitFields, TheWarningNamesTheElementByItsTypeAndId) {
  auto report = Slot<void(TSL_API*)(int, uint32_t, UINT, const char*, int)>("ReportKitElementWarning");
  ASSERT_NE(report, nullptr);
  struct Case {
    int type;
    uint32_t id;
    const char* text;
    int plain;
    const char* line;
  } cases[] = {
      {REC_ZEP_LINK, 0x2A, "Intro", 0, "WARNING: (LNK0000002A) - Link \"Intro\" not in project"},
      {REC_ZEP_TOPIC, 7, "<b>R&amp;D</b>", 1, "WARNING: (TOP00000007) - Link \"R&D\" not in project"},
      {REC_ZEP_PICTURE, 0xABCDEF12u, "a", 0, "WARNING: (PICABCDEF12) - Link \"a\" not in project"},
      {REC_ZEP_BUTTON, 1, "a", 0, "WARNING: (BTN00000001) - Link \"a\" not in project"},
      {REC_ZEP_TABBAR, 1, "a", 0, "WARNING: (TAB00000001) - Link \"a\" not in project"},
      {REC_ZEP_COLUMN, 1, "a", 0, "WARNING: (COL00000001) - Link \"a\" not in project"},
      {REC_ZEP_ADDON, 1, "a", 0, "WARNING: (ADD00000001) - Link \"a\" not in project"},
      {REC_ZEP_DOCUMENT, 1, "a", 0, "WARNING: (ZEP00000001) - Link \"a\" not in project"},
  };
  for (const Case& c : cases) {
    // Emptying the log for each case lets the comparison demand exactly one line, which also
    // catches a report that warns twice.
    build_.host().log.clear();
    report(c.type, c.id, IDS_KIT_LINK_NOT_IN_PROJECT, c.text, c.plain);
    EXPECT_EQ(Warnings(), std::vector<std::string>{c.line}) << c.line;
  }
}

// Kind 0 leaves just the text, 1 links the given text, and 2 puts the topic's title in its place.
// Kind 6 takes its target from href, adds the mailto scheme to a mail address and falls back to
// plain text when href is empty. Kinds 8 and 9 write a toggle and leave a block section pending,
// hidden at first for 9, while 10 writes a hidden inline section straight into the paragraph.
TEST_F(KitFields, EachLinkKindWritesItsMarkup) {
  RecordNode* intro = Topic(1, "Intro", "Intro.htm", 1);
  // Level 9 is what sets this topic apart: the same link kind 1 that gives an ordinary link to
  // Intro gives a script popup here.
  RecordNode* popup = Topic(2, "Term", "Term.htm", 9);
  RecordNode* page = *Context()->contentsHead;
  // The writer marks the current topic when it writes a popup link, so one must be set before the
  // cases run. The mark is checked after the loop.
  Context()->currentTopic = page;
  struct Case {
    uint32_t flags;
    RecordNode* topic;
    const char* href;
    const char* markup;
    const char* pendingSection;
  } cases[] = {
      {0, intro, "", "see", "(none)"},
      {1, intro, "", "<a href=\"Intro.htm\">see</a>", "(none)"},
      {2, intro, "", "<a href=\"Intro.htm\">Intro</a>", "(none)"},
      {1, popup, "",
       "<a href=\"JavaScript:ZepPopup('Term.htm')\" onmouseover=\"JavaScript:ZepOnMouseOver(event)\">see</a>",
       "(none)"},
      {6, nullptr, "http://example.org/", "<a href=\"http://example.org/\">see</a>", "(none)"},
      {6, nullptr, "help@example.org", "<a href=\"mailto:help@example.org\">see</a>", "(none)"},
      {6, nullptr, "", "see", "(none)"},
      {8, nullptr, "", "<a href=\"JavaScript:ZepShowHide('ZEP00000009');\">see</a>",
       "<div id=\"ZEP00000009\">"},
      {9, nullptr, "", "<a href=\"JavaScript:ZepShowHide('ZEP00000009');\">see</a>",
       "<div id=\"ZEP00000009\" style=\"display:none;\">"},
      {10, nullptr, "",
       "<a href=\"JavaScript:ZepShowHide('ZEP00000009');\">see</a><span id=\"ZEP00000009\" style=\"display:none;\">",
       "(none)"},
  };
  for (const Case& c : cases) {
    ClearParagraph();
    RecordNode* link = Link(9, c.flags, c.topic, c.href);
    EXPECT_EQ(Slot<WriteLinkFieldProc>("WriteLinkField")(nullptr, Context(), 9, "see", REC_ZEP_LINK,
                                                         nullptr, nullptr),
              nullptr);
    EXPECT_EQ(Paragraph(), c.markup) << "flags " << c.flags;
    EXPECT_EQ(Pending(Context()->writer.pendingSection), c.pendingSection) << "flags " << c.flags;
    // A section start left pending would still be there for the next case and spoil its expected
    // "(none)".
    if (Context()->writer.pendingSection)
      build_.host().table.DeleteAllFromLinkedList(&Context()->writer.pendingSection);
    // All cases use id 9, so the old record has to go before the next is added, or the lookup
    // could find the wrong one. Any open-section mark kept in its flags goes with it.
    build_.host().table.DeleteFromLinkedList(&Data()->links->child, link, link, 0);
  }
  EXPECT_TRUE(Warnings().empty());
  EXPECT_NE(page->flags & TOPIC_USES_POPUPS, 0u) << "a page with a popup link gets the popup frame";
}

// Kind 3 lists the children of the topic and kind 4 its siblings without the topic itself. Line
// breaks stand only between entries, and an empty list writes nothing, not even the link's own
// text "list".
TEST_F(KitFields, ChildAndSiblingListsLinkEachTopicByTitle) {
  RecordNode* parent = Topic(1, "Parent", "Parent.htm", 1);
  RecordNode* first = Topic(2, "First", "First.htm", 2, parent);
  Topic(3, "Second", "Second.htm", 2, parent);
  RecordNode* lonely = Topic(4, "Lonely", "Lonely.htm", 1);
  auto write = [&](uint32_t kind, RecordNode* topic) {
    ClearParagraph();
    RecordNode* link = Link(5, kind, topic);
    Slot<WriteLinkFieldProc>("WriteLinkField")(nullptr, Context(), 5, "list", REC_ZEP_LINK, nullptr,
                                               nullptr);
    build_.host().table.DeleteFromLinkedList(&Data()->links->child, link, link, 0);
    return Paragraph();
  };
  EXPECT_EQ(write(3, parent),
            "<a href=\"First.htm\">First</a><br /><a href=\"Second.htm\">Second</a>");
  EXPECT_EQ(write(4, first), "<a href=\"Second.htm\">Second</a>");
  EXPECT_EQ(write(3, lonely), "");
  EXPECT_TRUE(Warnings().empty());
}

TEST_F(KitFields, AMissingOrUnresolvedLinkWritesItsTextAndWarnsOnce) {
  auto link = Slot<WriteLinkFieldProc>("WriteLinkField");
  // There is no link record with this id, so the text passed in is the only thing the writer can
  // put in the paragraph.
  link(nullptr, Context(), 0x33, "gone", REC_ZEP_LINK, nullptr, nullptr);
  EXPECT_EQ(Paragraph(), "gone");
  // This kit topic has no built record pointing to it, which is how a link finds its target
  // unresolved. It is created without a parent, so the test frees it itself once the link has been
  // used for the last time.
  RecordNode* deleted = New<ZepTopicData>(REC_ZEP_TOPIC, nullptr);
  Link(0x34, 1, deleted);
  // The text is written on both passes, but the expected list holds a single warning for this
  // link.
  for (int i = 0; i < 2; ++i)
    link(nullptr, Context(), 0x34, "again", REC_ZEP_LINK, nullptr, nullptr);
  EXPECT_EQ(Paragraph(), "goneagainagain");
  EXPECT_EQ(Warnings(), (std::vector<std::string>{
                            "WARNING: (LNK00000033) - Link \"gone\" not in project",
                            "WARNING: (LNK00000034) - Topic linked to by \"again\" not found"}));
  build_.host().table.DeleteAllFromLinkedList(&deleted);
}

TEST_F(KitFields, ASectionEndClosesWhatWasOpenedOrDropsAStartNeverWritten) {
  auto link = Slot<WriteLinkFieldProc>("WriteLinkField");
  auto end = Slot<KitFieldProc>("EndCollapsibleSection");
  RecordNode* record = Link(9, 9, nullptr);
  link(nullptr, Context(), 9, "more", REC_ZEP_LINK, nullptr, nullptr);
  // The open mark shares its field with the link kind, here 9, so it has to be masked out before
  // comparing.
  EXPECT_EQ(RecordData<ZepLinkData>(record)->flags & ZEPLINK_OPEN_SECTION, ZEPLINK_OPEN_SECTION);
  // The start is still pending at this point. Ending the section now drops that start, since
  // writing an end alone would close something that never reached the page.
  end(nullptr, Context(), 9, "");
  EXPECT_EQ(Pending(Context()->writer.pendingSection), "(none)") << "the start was never written";
  EXPECT_EQ(RecordData<ZepLinkData>(record)->flags & ZEPLINK_OPEN_SECTION, 0u);

  link(nullptr, Context(), 9, "more", REC_ZEP_LINK, nullptr, nullptr);
  // Deleting the pending start stands in for the topic writer having put it on the page. With the
  // section marked open and nothing pending, the end call must now leave a closing element.
  build_.host().table.DeleteAllFromLinkedList(&Context()->writer.pendingSection);  // written
  end(nullptr, Context(), 9, "");
  EXPECT_EQ(Pending(Context()->writer.pendingSection), "</div>");

  // A section never closed: the next section link writes its end first.
  ClearParagraph();
  // The closing element from the previous step is still pending, because ClearParagraph resets
  // only the text. It comes out ahead of the new link's markup.
  RecordNode* other = Link(10, 10, nullptr);
  link(nullptr, Context(), 10, "inline", REC_ZEP_LINK, nullptr, nullptr);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test. The
  // inline section's opening tag follows and is not compared.
  EXPECT_EQ(Paragraph().rfind("</div><a href=\"JavaScript:ZepShowHide('ZEP0000000A');\">inline</a>", 0),
            0u)
      << Paragraph();
  // An inline section is closed directly in the paragraph, unlike a block section, whose end is
  // left pending. The closing tag is 7 characters long, hence the substring taken below.
  end(nullptr, Context(), 10, "");
  EXPECT_EQ(Paragraph().substr(Paragraph().size() - 7), "</span>");
  EXPECT_EQ(RecordData<ZepLinkData>(other)->flags & ZEPLINK_OPEN_SECTION, 0u);
}

TEST_F(KitFields, TheTopicFieldMakesTheTopicPendingAndShowsItsTitleWhenAsked) {
  RecordNode* kit = Topic(0x20, "Getting started", "Getting started.htm", 1);
  RecordNode* built = *Context()->contentsHead;
  // With this option set the field writes the topic's own title, and the text passed by the caller
  // is not used.
  RecordData<TopicRecord>(built)->options = 8;
  Slot<KitFieldProc>("WriteTopicField")(nullptr, Context(), 0x20, "ignored");
  // The pending topic is the built record, while the used mark checked below is set on the kit
  // record.
  EXPECT_EQ(Context()->writer.pendingKitTopic, built);
  EXPECT_EQ(Paragraph(), "Getting started");
  EXPECT_NE(kit->flags & RECORD_USED, 0u);

  ClearParagraph();
  // No topic has this id. The paragraph gets the text unchanged with its entity, whereas the
  // warning shows it decoded.
  Slot<KitFieldProc>("WriteTopicField")(nullptr, Context(), 0x21, "Old &amp; gone");
  EXPECT_EQ(Paragraph(), "Old &amp; gone");
  EXPECT_EQ(Warnings(), std::vector<std::string>{
                            "WARNING: (TOP00000021) - Topic \"Old & gone\" not in project"});
}

TEST_F(KitFields, AnAddonGoesToItsModuleOrIsReported) {
  // Id 3 has a record but no module to handle it, and id 4 has no record at all. The two cases
  // must give different warnings.
  RecordNode* addon = New<ZepAddonData>(REC_ZEP_ADDON, Data()->addons);
  *RecordData<ZepAddonData>(addon) = ZepAddonData{3, 77, 1};
  auto write = Slot<KitFieldProc>("WriteAddonField");
  write(nullptr, Context(), 3, "");
  write(nullptr, Context(), 4, "");
  EXPECT_EQ(Warnings(), (std::vector<std::string>{"WARNING: (ADD00000003) - Missing add-on module",
                                                  "WARNING: (ADD00000004) - Add-on not in project"}));
}

// The delay is held in milliseconds and written as seconds with three decimals, so 1500 becomes
// 1.500 and 250 becomes 0.250. A trans of 0 leaves out both the filter and the load handler, 1
// selects a blend, and 4 a reveal with transition 2.
TEST_F(KitFields, APictureIsCopiedAlignedAndFadedIn) {
  RecordNode* picture = New<ZepPictureData>(REC_ZEP_PICTURE, Data()->pictures);
  ZepPictureData* data = RecordData<ZepPictureData>(picture);
  data->id = 5;
  data->flags = ZEPPICTURE_ALIGN_LEFT;
  lstrcpyA(data->file, "C:\\art\\logo.gif");
  lstrcpyA(data->alt, "Logo");
  lstrcpyA(data->name, "logo");
  struct Case {
    int trans;
    int delay;
    const char* markup;
  } cases[] = {
      {0, 0,
       "<img id=\"logo\" src=\"Images/logo.gif\" align=\"left\" border=\"0\" alt=\"Logo\" />"},
      {1, 1500,
       "<img style=\"filter:blendTrans(duration=1.500);\" id=\"logo\" src=\"Images/logo.gif\" "
       "align=\"left\" border=\"0\" onload=\"JavaScript:ZepImageEffect(this)\" alt=\"Logo\" />"},
      {4, 250,
       "<img style=\"filter:revealTrans(duration=0.250,transition=2);\" id=\"logo\" "
       "src=\"Images/logo.gif\" align=\"left\" border=\"0\" "
       "onload=\"JavaScript:ZepImageEffect(this)\" alt=\"Logo\" />"},
  };
  for (const Case& c : cases) {
    ClearParagraph();
    // One record is changed in place for every case, so the id lookup keeps finding the same
    // picture.
    data->trans = c.trans;
    data->delay = c.delay;
    Slot<KitFieldProc>("WritePictureField")(nullptr, Context(), 5, "");
    EXPECT_EQ(Paragraph(), c.markup);
  }
  // The double notes each copy as target folder, bar and source path.
  EXPECT_EQ(build_.copies.back(), "Images|C:\\art\\logo.gif");

  Slot<KitFieldProc>("WritePictureField")(nullptr, Context(), 6, "");
  // An empty file name in an existing record is reported differently from an unknown id. The list
  // below also shows that none of the earlier cases warned.
  data->file[0] = 0;
  Slot<KitFieldProc>("WritePictureField")(nullptr, Context(), 5, "");
  EXPECT_EQ(Warnings(), (std::vector<std::string>{
                            "WARNING: (PIC00000006) - Picture not in project",
                            "WARNING: (PIC00000005) - No image defined for picture"}));
}

// A picture or button image the build cannot copy is reported and linked
// where its copy would lie, never by the path of the author's machine.
TEST_F(KitFields, AnImageThatCannotBeCopiedLinksWhereItsCopyWouldLie) {
  // Makes the double refuse every copy. The markup then carries a leading "./" before the image
  // folder, which a copied image does not have.
  build_.copySucceeds = false;
  RecordNode* picture = New<ZepPictureData>(REC_ZEP_PICTURE, Data()->pictures);
  ZepPictureData* pictureData = RecordData<ZepPictureData>(picture);
  pictureData->id = 5;
  lstrcpyA(pictureData->file, "C:\\Users\\author\\art\\logo.gif");
  Slot<KitFieldProc>("WritePictureField")(nullptr, Context(), 5, "");
  EXPECT_EQ(Paragraph(), "<img src=\"./Images/logo.gif\" align=\"bottom\" border=\"0\" />");

  ClearParagraph();
  RecordNode* button = New<ZepButtonData>(REC_ZEP_BUTTON, Data()->buttons);
  ZepButtonData* buttonData = RecordData<ZepButtonData>(button);
  buttonData->id = 8;
  lstrcpyA(buttonData->up, "C:\\Users\\author\\art\\up.gif");
  // Without script the button is reduced to a plain image, leaving only the source path to
  // compare.
  Context()->noScript = 1;
  Slot<KitFieldProc>("WriteButtonField")(nullptr, Context(), 8, "");
  EXPECT_EQ(Paragraph(), "<img border=\"0\" align=\"bottom\" src=\"./Images/up.gif\" />");
  EXPECT_EQ(Warnings().size(), 2u);
  // The full source path does belong in the warning, where it tells the author which file failed;
  // it must stay out of the markup only.
  for (const std::string& warning : Warnings()) EXPECT_NE(warning.find("author"), std::string::npos) << warning;
}

TEST_F(KitFields, ALinkedPictureIsTheContentOfItsLink) {
  Topic(1, "Intro", "Intro.htm", 1);
  RecordNode* picture = New<ZepPictureData>(REC_ZEP_PICTURE, Data()->pictures);
  ZepPictureData* data = RecordData<ZepPictureData>(picture);
  data->id = 5;
  // The URL flag makes the picture link to href, so no topic needs to be set.
  data->flags = ZEPPICTURE_ALIGN_RIGHT | ZEPPICTURE_URL;
  lstrcpyA(data->href, "http://example.org/");
  lstrcpyA(data->file, "C:\\art\\logo.gif");
  // Text already in the paragraph shows that the link is opened where the picture begins and does
  // not take in what came before.
  AppendToParagraphForTest("before ");
  Slot<KitFieldProc>("WritePictureField")(nullptr, Context(), 5, "");
  EXPECT_EQ(Paragraph(),
            "before <a href=\"http://example.org/\"><img src=\"Images/logo.gif\" align=\"right\" "
            "border=\"0\" /></a>");
}

TEST_F(KitFields, AButtonWithoutScriptShowsItsOverImageInsideALink) {
  Topic(1, "Intro", "Intro.htm", 1);
  RecordNode* button = New<ZepButtonData>(REC_ZEP_BUTTON, Data()->buttons);
  ZepButtonData* data = RecordData<ZepButtonData>(button);
  data->id = 8;
  data->flags = 1;
  // Picks up the kit topic created above, the first and only entry in the contents list.
  data->topic = Data()->inToc->child;
  lstrcpyA(data->up, "C:\\art\\up.gif");
  lstrcpyA(data->over, "C:\\art\\over.gif");
  // A page without script cannot swap images, so the over image is shown at once inside an
  // ordinary link.
  Context()->noScript = 1;
  Slot<KitFieldProc>("WriteButtonField")(nullptr, Context(), 8, "");
  EXPECT_EQ(Paragraph(),
            "<a href=\"Intro.htm\"><img border=\"0\" align=\"bottom\" src=\"Images/over.gif\" /></a>");

  ClearParagraph();
  // With script the up image is shown and the handlers swap it. No down image was given, so the
  // over image fills that role too, and the target moves to an attribute of the image itself.
  Context()->noScript = 0;
  Slot<KitFieldProc>("WriteButtonField")(nullptr, Context(), 8, "");
  EXPECT_EQ(Paragraph(),
            "<img style=\"cursor:pointer;\" border=\"0\" align=\"bottom\" src=\"Images/up.gif\" "
            "up=\"Images/up.gif\" over=\"Images/over.gif\" down=\"Images/over.gif\" "
            "onmouseover=\"JavaScript:ZepButtonOver(this);\" "
            "onmousedown=\"JavaScript:ZepButtonDown(this);\" "
            "onmouseout=\"JavaScript:ZepButtonOut(this);\" "
            "onmouseup=\"JavaScript:ZepButtonUp(this);\" href=\"Intro.htm\" />");
  EXPECT_TRUE(Warnings().empty());
}

TEST_F(KitFields, ATabBarLeavesOnePagePerCaptionAndTheRulesOfItsColours) {
  RecordNode* bar = New<ZepTabBarData>(REC_ZEP_TABBAR, Data()->tabBars);
  ZepTabBarData* data = RecordData<ZepTabBarData>(bar);
  data->id = 0x11;
  // Bars separate the captions, so this text makes three tabs and three pages.
  lstrcpyA(data->text, "One|Two words|Three");
  lstrcpyA(data->font, "tahoma");
  data->size = 8;
  // Colours left unset fall back to a system colour or are omitted; the unset text colour comes
  // out as menutext in the rules below.
  data->atext = data->iback = data->itext = data->tback = kNoColor;
  data->aback = RGB(0xFF, 0x80, 0x00);
  // RGB keeps red in the lowest byte, yet the rule must read in red, green, blue order: #123456.
  // Three different byte values would expose a swapped order.
  data->tbrdr = RGB(0x12, 0x34, 0x56);
  Slot<KitFieldProc>("WriteTabBarField")(nullptr, Context(), 0x11, "");
  const std::string markup = Paragraph();
  EXPECT_EQ(markup.rfind("<table id=\"ZEP00000011Table\"", 0), 0u) << markup;
  for (const char* cell : {"class=\"ZEP00000011Active\"", "class=\"ZEP00000011InactiveAfter\"",
                           "class=\"ZEP00000011Inactive\"", "ZepShowHide('ZEP00000011_3')",
                           "<td>Two words</td>"})
    EXPECT_NE(markup.find(cell), std::string::npos) << cell;
  // The border colour also fills the table background, but the bottom edge takes the active tab's
  // colour, #FF8000.
  EXPECT_EQ(Rule("table#ZEP00000011Table"),
            "padding-top:0px;padding-right:0px;padding-bottom:0px;padding-left:0px;color:menutext;"
            "background-color:#123456;border-top-width:1px;border-top-style:solid;"
            "border-top-color:#123456;border-right-width:1px;border-right-style:solid;"
            "border-right-color:#123456;border-bottom-width:1px;border-bottom-style:solid;"
            "border-bottom-color:#FF8000;border-left-width:1px;border-left-style:solid;"
            "border-left-color:#123456;");
  EXPECT_NE(Rule("table.ZEP00000011Active").find("color:menutext;background-color:#FF8000;"),
            std::string::npos);
  EXPECT_NE(Rule("table.ZEP00000011InactiveAfter").find("border-left-style:none;"),
            std::string::npos);
  EXPECT_NE(Rule(".ZepTabBar"), "(missing)");

  // The first page is visible from the start, so its pending element has an id but no style and no
  // closing tag before it.
  EXPECT_EQ(Pending(Context()->writer.pendingElement), "|ZEP00000011_1");
  auto next = Slot<KitFieldProc>("StartNextTabPage");
  // Each call replaces the pending element, which is never cleared in between. One element closes
  // the old page and opens the next one hidden; after the third page only the close remains, and a
  // further call leaves nothing.
  const char* const expected[] = {"</div>|ZEP00000011_2|display:none;",
                                  "</div>|ZEP00000011_3|display:none;", "</div>", "(none)"};
  for (const char* pending : expected) {
    next(nullptr, Context(), 0x11, "");
    EXPECT_EQ(Pending(Context()->writer.pendingElement), pending);
  }
}

TEST_F(KitFields, ColumnHeadersAndTabBarsNeedScriptAndColumnsATable) {
  RecordNode* column = New<ZepColumnData>(REC_ZEP_COLUMN, Data()->columns);
  ZepColumnData* data = RecordData<ZepColumnData>(column);
  data->id = 2;
  lstrcpyA(data->caption, "Name");
  lstrcpyA(data->font, "arial");
  data->size = 9;
  data->text = data->back = data->high = data->shadow = kNoColor;
  data->order = 1;
  auto write = Slot<KitFieldProc>("WriteColumnField");
  // At table depth 0 this call only warns. The page compared below holds a single header, the one
  // from the second call.
  write(nullptr, Context(), 2, "");
  Context()->writer.tableDepth = 1;
  write(nullptr, Context(), 2, "");
  // A column header goes to the page text and not to the paragraph, which is still empty at the
  // end of the test.
  EXPECT_EQ(build_.page,
            "<table class=\"ZEP00000002Up\" width=\"100%\" height=\"100%\" cellpadding=\"0\" "
            "cellspacing=\"0\" border=\"0\" onmousedown=\"JavaScript:ZepColumnMouseDown(this,'ZEP00000002');\" "
            "onmouseup=\"JavaScript:ZepColumnMouseUp(this,'ZEP00000002');\" "
            "onmouseout=\"JavaScript:ZepColumnMouseOut(this,'ZEP00000002');\"><tr valign=\"middle\">"
            "<td class=\"ZEP00000002Text\" width=\"12\"><img hspace=\"1\" height=\"8\" width=\"12\" "
            "border=\"0\" src=\"./Images/TslColumnUp.gif\" /></td><td class=\"ZEP00000002Text\">Name"
            "&#160;&#160;&#160;&#160;&#160;&#160;&#160;&#160;&#160;&#160;&#160;&#160;</td></tr></table>");
  EXPECT_EQ(Rule(".ZEP00000002Text"), "font-family:arial;font-size:9pt;color:menutext;");
  // In the pressed state the top and left edges take the shadow colour and the other two the face
  // colour, which makes the header look sunken. Unset colours appear as system colour names.
  EXPECT_EQ(Rule(".ZEP00000002Down"),
            "cursor:pointer;padding-top:1px;padding-right:1px;padding-bottom:1px;padding-left:1px;"
            "background-color:threedface;border-top-width:1px;border-top-style:solid;"
            "border-top-color:threedshadow;border-right-width:1px;border-right-style:solid;"
            "border-right-color:threedface;border-bottom-width:1px;border-bottom-style:solid;"
            "border-bottom-color:threedface;border-left-width:1px;border-left-style:solid;"
            "border-left-color:threedshadow;");

  // The table depth is still 1, so the missing script is the only reason left for the column
  // header to be refused.
  Context()->noScript = 1;
  write(nullptr, Context(), 2, "");
  RecordNode* bar = New<ZepTabBarData>(REC_ZEP_TABBAR, Data()->tabBars);
  RecordData<ZepTabBarData>(bar)->id = 3;
  lstrcpyA(RecordData<ZepTabBarData>(bar)->text, "A|B");
  Slot<KitFieldProc>("WriteTabBarField")(nullptr, Context(), 3, "");
  EXPECT_EQ(Paragraph(), "");
  EXPECT_EQ(Warnings(), (std::vector<std::string>{
                            "WARNING: (COL00000002) - Column header not in table",
                            "WARNING: (COL00000002) - Column headers require JavaScript support to work",
                            "WARNING: (TAB00000003) - Tabs require JavaScript support to work"}));
}

}  // namespace
