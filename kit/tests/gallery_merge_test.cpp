// Pasting a gallery item into another project: the item's fields take the
// open project's ids, topics are made anew in the matching folders, links,
// pictures and their styles, targets and index terms are moved over, and
// pictures are copied beside the project without overwriting another
// picture of the same name. The kit's code runs in the test's process.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "common/helpdata/image_map_page.h"
#include "common/imaging/hotspot.h"
#include "common/tests/support/test_support.h"
#include "host/tests/host_binding.h"
#include "kit/records/field_records.h"
#include "kit/gallery/gallery_fields.h"
#include "kit/gallery/gallery_images.h"
#include "kit/gallery/gallery_merge.h"
#include "kit/kit_internal.h"
#include "kit/tests/kit_in_process.h"
#include "kit/tests/one_pixel_gif.h"
#include "kit/word/zep_command.h"

namespace {

using kit::Kit;

INT_PTR TSL_API NoSheet(RecordNode*, LPCSTR) { return IDCANCEL; }

ZepProjectData* Data(RecordNode* project) { return RecordData<ZepProjectData>(project); }

RecordNode* Styled(int type, RecordNode* folder, const char* title) {
  RecordNode* style = kit::CreateRecord(type, 0, reinterpret_cast<LPARAM>(folder));
  // Topic and link styles share the title's place.
  if (style) lstrcpynA(RecordData<ZepTopicStyleData>(style)->title, title, 129);
  return style;
}

class GalleryMergeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kittest::StartKitInProcess(host_, folder_.path(), folder_.file("open\\manual.zep"), NoSheet));
    CreateDirectoryA(folder_.file("open").c_str(), nullptr);
    CreateDirectoryA(folder_.file("item").c_str(), nullptr);
    kit::CreateNewProject(kit::Kit(), &item_);
    ASSERT_NE(item_, nullptr);
    ZepProjectData* open = Data(Kit().project);
    existing_ = kit::NewFieldRecord(kit::Kit(), REC_ZEP_TOPIC, open->inToc);
    lstrcpynA(RecordData<ZepTopicData>(existing_)->title, "Welcome", 129);
    open->top = 0x10;
    open->lnk = 0x20;
    open->pic = 0x30;

    // The item's project: topic 2A "Getting started" with its style and
    // index term, link 7 to it, link 9 that only a collapse names, and
    // picture B with an image map whose area is link 7.
    ZepProjectData* item = Data(item_);
    item->top = 0x29;
    itemTopic_ = kit::NewFieldRecord(kit::Kit(), REC_ZEP_TOPIC, item->inToc);
    ZepTopicData* topic = RecordData<ZepTopicData>(itemTopic_);
    lstrcpynA(topic->title, "Getting started", 129);
    topic->style = Styled(REC_ZEP_TOPICSTYLE, item->topicStyles, "Tutorial");
    RecordNode* term = kit::CreateRecord(REC_ZEP_INDEX, 0, reinterpret_cast<LPARAM>(item->assocIndexes));
    lstrcpynA(RecordData<ZepIndexData>(term)->index, "starting", 256);
    RecordNode* terms = kit::EnsureKitProperty(itemTopic_, REC_ZEP_TOPICINDEX, 0);
    RecordData<ZepTopicIndexData>(kit::CreateRecord(REC_ZEP_TOPICINDEX, 0, reinterpret_cast<LPARAM>(terms)))->index =
        term;
    item->lnk = 6;
    RecordNode* link = kit::NewFieldRecord(kit::Kit(), REC_ZEP_LINK, item->links);
    ZepLinkData* linkData = RecordData<ZepLinkData>(link);
    linkData->flags = ZEPLINK_TOPIC_TEXT;
    linkData->topic = itemTopic_;
    linkData->style = Styled(REC_ZEP_LINKSTYLE, item->linkStyles, "Margin note");
    item->lnk = 8;
    kit::NewFieldRecord(kit::Kit(), REC_ZEP_LINK, item->links);
    item->pic = 0xA;
    RecordNode* picture = kit::NewFieldRecord(kit::Kit(), REC_ZEP_PICTURE, item->pictures);
    const std::string gif = folder_.file("item\\logo.gif");
    ASSERT_TRUE(tsltest::WriteFileBytes(gif, kittest::OnePixelGif(0x11)));
    lstrcpynA(RecordData<ZepPictureData>(picture)->file, gif.c_str(), 261);
    RecordNode* area = NewHotspot(0);
    ASSERT_NE(area, nullptr);
    HotspotOf(area)->pointCount = 2;
    HotspotOf(area)->points[1] = {1, 1};
    lstrcpynA(HotspotOf(area)->href, "LNK00000007", sizeof(HotspotData::href));
    ASSERT_EQ(WriteImageMapFile(folder_.file("item\\logo.htm").c_str(), gif.c_str(), area), 1);
    DeleteAllFromLinkedList(&area);

    // The open project already has another picture called logo.gif.
    CreateDirectoryA(folder_.file("open\\Images").c_str(), nullptr);
    ASSERT_TRUE(tsltest::WriteFileBytes(folder_.file("open\\Images\\logo.gif"), kittest::OnePixelGif(0x22)));
  }
  void TearDown() override {
    kit::FreeProject(kit::Kit(), &item_);
    kittest::StopKitInProcess();
  }

  kit::GalleryMergeTarget Target() {
    return {Kit().project, nullptr, folder_.file("open\\")};
  }
  // Merges the item's records that a text of the fields with these
  // references names into the open project.
  int MergeFields(std::initializer_list<const char*> references) {
    std::string rtf = "{\\rtf1";
    for (const char* reference : references)
      rtf += std::string(" {\\field{\\*\\fldinst MACROBUTTON ZepField ") + reference + "}}";
    std::string merged;
    return kit::MergeGalleryItem(kit::Kit(), Target(), item_, rtf + "}", &merged);
  }

  // The item's project as the gallery keeps it: saved, with `inserted`
  // put before the first `before` of its text when given, and read back as
  // a paste reads it. Null when it cannot be saved or read.
  RecordNode* ItemAsKept(const std::string& before = {}, const std::string& inserted = {}) {
    const std::string file = folder_.file("item\\item.zep");
    if (kit::WriteZepProjectFile(Kit(), nullptr, file.c_str(), item_) != 1) return nullptr;
    if (!before.empty()) {
      std::string text = tsltest::ReadFileBytes(file);
      const size_t at = text.find(before);
      if (at == std::string::npos || !tsltest::WriteFileBytes(file, text.insert(at, inserted))) return nullptr;
    }
    RecordNode* item = nullptr;
    const int read = kit::ReadZepProjectFile(Kit(), nullptr, file.c_str(), &item, 0);
    kit::SetCurrentZepPath(kit::Kit(), Kit().projectPath);
    if (read != 1) kit::FreeProject(kit::Kit(), &item);
    return item;
  }

  tsltest::TempDir folder_;
  hosttest::HostBinding host_;
  RecordNode* item_ = nullptr;
  RecordNode* itemTopic_ = nullptr;
  RecordNode* existing_ = nullptr;
};

TEST_F(GalleryMergeTest, FieldsTakeTheOpenProjectsIdsAndTheirRecordsComeAlong) {
  const std::string rtf = tsltest::ReadFileBytes(TSL_KIT_TESTS_DIR "/fixtures/gallery_item.rtf");
  ASSERT_FALSE(rtf.empty()) << "fixture gallery_item.rtf is missing";
  std::string merged;
  EXPECT_EQ(kit::MergeGalleryItem(kit::Kit(), Target(), item_, rtf, &merged), kit::kGalleryPastedTopic);
  std::string expected = rtf;
  for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
           {"TOP0000002A", "TOP00000011"}, {"LNK00000007", "LNK00000021"}, {"PIC0000000b", "PIC00000031"}})
    expected.replace(expected.find(from), from.size(), to);
  // The collapse names a link its block did not bring: it keeps its id.
  EXPECT_NE(expected.find("ZepCollapse LNK00000009"), std::string::npos);
  EXPECT_EQ(merged, expected);

  ZepProjectData* open = Data(Kit().project);
  // A new topic in the contents, after the one that was there, with the
  // item's style and index term brought into the open project's folders.
  ASSERT_EQ(open->inToc->child, existing_);
  RecordNode* topic = existing_->next;
  ASSERT_NE(topic, nullptr);
  const ZepTopicData* topicData = RecordData<ZepTopicData>(topic);
  EXPECT_EQ(topicData->id, 0x11);
  EXPECT_STREQ(topicData->title, "Getting started");
  ASSERT_NE(topicData->style, nullptr);
  EXPECT_STREQ(RecordData<ZepTopicStyleData>(topicData->style)->title, "Tutorial");
  EXPECT_EQ(topicData->style->parent, open->topicStyles);
  RecordNode* terms = kit::g_table.FindProperty(topic, REC_ZEP_TOPICINDEX);
  ASSERT_NE(terms, nullptr);
  ASSERT_NE(terms->child, nullptr);
  RecordNode* term = RecordData<ZepTopicIndexData>(terms->child)->index;
  ASSERT_NE(term, nullptr);
  EXPECT_STREQ(RecordData<ZepIndexData>(term)->index, "starting");
  EXPECT_EQ(term->parent, open->assocIndexes);
  // The item's topic itself stays with the item.
  EXPECT_EQ(itemTopic_->parent, Data(item_)->inToc);

  // Link 7 moved as link 21, to the new topic of the same title.
  RecordNode* link = kit::FindFieldRecordById(kit::Kit(), REC_ZEP_LINK, 0x21);
  ASSERT_NE(link, nullptr);
  const ZepLinkData* linkData = RecordData<ZepLinkData>(link);
  EXPECT_EQ(linkData->topic, topic);
  ASSERT_NE(linkData->style, nullptr);
  EXPECT_STREQ(RecordData<ZepLinkStyleData>(linkData->style)->title, "Margin note");
  EXPECT_EQ(linkData->style->parent, open->linkStyles);
  // Link 9 was not brought along.
  EXPECT_EQ(kit::FindFieldRecordById(kit::Kit(), REC_ZEP_LINK, 9), nullptr);
  EXPECT_NE(kit::g_table.FindInLinkedList(Data(item_)->links->child, FindRecordId, 9, REC_ZEP_LINK), nullptr);

  // The picture is copied beside the other logo.gif, which stays, and its
  // map's area names the moved link.
  RecordNode* picture = kit::FindFieldRecordById(kit::Kit(), REC_ZEP_PICTURE, 0x31);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(std::string(RecordData<ZepPictureData>(picture)->file), folder_.file("open\\Images\\logo 2.gif"));
  EXPECT_EQ(tsltest::ReadFileBytes(folder_.file("open\\Images\\logo.gif")), kittest::OnePixelGif(0x22));
  EXPECT_EQ(tsltest::ReadFileBytes(folder_.file("open\\Images\\logo 2.gif")), kittest::OnePixelGif(0x11));
  const std::string map = tsltest::ReadFileBytes(folder_.file("open\\Images\\logo 2.htm"));
  EXPECT_NE(map.find("LNK00000021"), std::string::npos) << map;
  EXPECT_EQ(map.find("LNK00000007"), std::string::npos) << map;
}

TEST_F(GalleryMergeTest, ATopicFieldAfterTheFirstParagraphPastesInPlaceAndATopicIsMadeOnce) {
  const std::string rtf =
      "{\\rtf1 Intro\\par {\\field{\\*\\fldinst MACROBUTTON ZepField TOP0000002A}} again "
      "{\\field{\\*\\fldinst MACROBUTTON ZepField TOP0000002A}} and a link to nothing "
      "{\\field{\\*\\fldinst MACROBUTTON ZepField LNK00000055}}}";
  std::string merged;
  EXPECT_EQ(kit::MergeGalleryItem(kit::Kit(), Target(), item_, rtf, &merged), kit::kGalleryPasted);
  EXPECT_EQ(merged,
            "{\\rtf1 Intro\\par {\\field{\\*\\fldinst MACROBUTTON ZepField TOP00000011}} again "
            "{\\field{\\*\\fldinst MACROBUTTON ZepField TOP00000011}} and a link to nothing "
            "{\\field{\\*\\fldinst MACROBUTTON ZepField LNK00000055}}}");
  EXPECT_EQ(Data(Kit().project)->top, 0x11);
}

// A picture the merge cannot copy into the project (a file is where its
// Images folder goes) keeps naming the item's picture, and the author is
// told which picture and why; the file in the way stays.
TEST_F(GalleryMergeTest, APictureThatCannotBeCopiedIsSaidAndNamedWhereItIs) {
  const std::string rtf = tsltest::ReadFileBytes(TSL_KIT_TESTS_DIR "/fixtures/gallery_item.rtf");
  ASSERT_FALSE(rtf.empty()) << "fixture gallery_item.rtf is missing";
  ASSERT_TRUE(CreateDirectoryA(folder_.file("blocked").c_str(), nullptr));
  ASSERT_TRUE(tsltest::WriteFileBytes(folder_.file("blocked\\Images"), "the author's"));
  host_.log.clear();
  std::string merged;
  EXPECT_EQ(kit::MergeGalleryItem(kit::Kit(), {Kit().project, nullptr, folder_.file("blocked\\")}, item_, rtf, &merged),
            kit::kGalleryPastedTopic);
  RecordNode* picture = kit::FindFieldRecordById(kit::Kit(), REC_ZEP_PICTURE, 0x31);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(std::string(RecordData<ZepPictureData>(picture)->file), folder_.file("item\\logo.gif"));
  const std::vector<std::string> warnings = host_.Lines("WARNING: ");
  const std::string named = "\"" + folder_.file("item\\logo.gif") + "\" (";
  EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                          [&](const std::string& line) { return line.find(named) != std::string::npos; }),
            1)
      << testing::PrintToString(warnings);
  EXPECT_EQ(tsltest::ReadFileBytes(folder_.file("blocked\\Images")), "the author's");
}

// What a paste brings is as the project's file would give it: saved,
// read back and saved again, the project is the same to the byte. The
// item is pasted as the gallery keeps it, from its file.
TEST_F(GalleryMergeTest, TheMergedProjectReadsBackAsItWasSaved) {
  const std::string rtf = tsltest::ReadFileBytes(TSL_KIT_TESTS_DIR "/fixtures/gallery_item.rtf");
  ASSERT_FALSE(rtf.empty()) << "fixture gallery_item.rtf is missing";
  RecordNode* item = ItemAsKept();
  ASSERT_NE(item, nullptr);
  std::string merged;
  EXPECT_EQ(kit::MergeGalleryItem(kit::Kit(), Target(), item, rtf, &merged), kit::kGalleryPastedTopic);
  kit::FreeProject(kit::Kit(), &item);

  const std::string saved = folder_.file("open\\manual.zep");
  const std::string again = folder_.file("open\\again.zep");
  ASSERT_EQ(kit::WriteZepProjectFile(Kit(), nullptr, saved.c_str(), Kit().project), 1);
  RecordNode* read = nullptr;
  ASSERT_EQ(kit::ReadZepProjectFile(Kit(), nullptr, saved.c_str(), &read, 0), 1);
  EXPECT_EQ(kit::WriteZepProjectFile(Kit(), nullptr, again.c_str(), read), 1);
  kit::FreeProject(kit::Kit(), &read);
  EXPECT_EQ(tsltest::ReadFileBytes(again), tsltest::ReadFileBytes(saved));
}

// The item's project, read from its file, keeps an element the kit does
// not know where it stood, here among a topic's index entries: the topic
// made for the item's takes the index entries only.
TEST_F(GalleryMergeTest, AnUnknownElementAmongATopicsIndexEntriesIsPassedOver) {
  const std::string rtf = tsltest::ReadFileBytes(TSL_KIT_TESTS_DIR "/fixtures/gallery_item.rtf");
  ASSERT_FALSE(rtf.empty()) << "fixture gallery_item.rtf is missing";
  RecordNode* item = ItemAsKept("<zeptopicindex index=", "<note id=\"42\" />\r\n");
  ASSERT_NE(item, nullptr);
  std::string merged;
  EXPECT_EQ(kit::MergeGalleryItem(kit::Kit(), Target(), item, rtf, &merged), kit::kGalleryPastedTopic);
  kit::FreeProject(kit::Kit(), &item);

  RecordNode* topic = existing_->next;
  ASSERT_NE(topic, nullptr);
  EXPECT_EQ(RecordData<ZepTopicData>(topic)->id, 0x11);
  RecordNode* terms = kit::g_table.FindProperty(topic, REC_ZEP_TOPICINDEX);
  ASSERT_NE(terms, nullptr);
  ASSERT_NE(terms->child, nullptr);
  EXPECT_EQ(terms->child->next, nullptr);
  RecordNode* term = RecordData<ZepTopicIndexData>(terms->child)->index;
  ASSERT_NE(term, nullptr);
  EXPECT_STREQ(RecordData<ZepIndexData>(term)->index, "starting");
}

// Index terms of each kind that two of the item's topics name: the first
// topic brings each term into the open project's folder of its kind, and
// the second finds it there, the same record under the same new id.
TEST_F(GalleryMergeTest, ATermTwoTopicsNameComesOnceAndKeepsItsKind) {
  ZepProjectData* item = Data(item_);
  RecordNode* help = kit::CreateRecord(REC_ZEP_INDEX, 0, reinterpret_cast<LPARAM>(item->helpIndexes));
  ASSERT_NE(help, nullptr);
  lstrcpynA(RecordData<ZepIndexData>(help)->index, "setup", 256);
  RecordNode* second = kit::NewFieldRecord(kit::Kit(), REC_ZEP_TOPIC, item->inToc);
  ASSERT_NE(second, nullptr);
  lstrcpynA(RecordData<ZepTopicData>(second)->title, "Installing", 129);
  RecordNode* starting = item->assocIndexes->child;
  ASSERT_NE(starting, nullptr);
  for (RecordNode* topic : {itemTopic_, second}) {
    RecordNode* terms = kit::EnsureKitProperty(topic, REC_ZEP_TOPICINDEX, 0);
    ASSERT_NE(terms, nullptr);
    for (RecordNode* term : {starting, help}) {
      if (topic == itemTopic_ && term == starting) continue;  // the fixture's entry
      RecordNode* entry = kit::CreateRecord(REC_ZEP_TOPICINDEX, 0, reinterpret_cast<LPARAM>(terms));
      ASSERT_NE(entry, nullptr);
      RecordData<ZepTopicIndexData>(entry)->index = term;
    }
  }
  EXPECT_EQ(MergeFields({"TOP0000002A", "TOP0000002B"}), kit::kGalleryPastedTopic);

  ZepProjectData* open = Data(Kit().project);
  EXPECT_EQ(open->inx, 2) << "each term takes one new id";
  for (int32_t id : {0x11, 0x12}) {
    SCOPED_TRACE(id);
    RecordNode* topic = kit::FindFieldRecordById(kit::Kit(), REC_ZEP_TOPIC, id);
    ASSERT_NE(topic, nullptr);
    RecordNode* terms = kit::g_table.FindProperty(topic, REC_ZEP_TOPICINDEX);
    ASSERT_NE(terms, nullptr);
    std::vector<std::pair<std::string, RecordNode*>> named;
    for (RecordNode* entry = terms->child; entry; entry = entry->next) {
      RecordNode* term = RecordData<ZepTopicIndexData>(entry)->index;
      ASSERT_NE(term, nullptr);
      named.emplace_back(RecordData<ZepIndexData>(term)->index, term->parent);
    }
    std::sort(named.begin(), named.end());
    EXPECT_EQ(named, (std::vector<std::pair<std::string, RecordNode*>>{{"setup", open->helpIndexes},
                                                                       {"starting", open->assocIndexes}}));
  }
  EXPECT_EQ(open->standardIndexes->child, nullptr);
}

// A style, target or term that no folder of the item holds (a record on
// its own) is in neither project: the open project's records never name
// it, since nothing there would save it or free it.
TEST_F(GalleryMergeTest, ARecordNoFolderHoldsIsNeverNamedByTheOpenProject) {
  RecordNode* style = kit::NewKitRecord(kit::Kit(), REC_ZEP_TOPICSTYLE);
  RecordNode* target = kit::NewKitRecord(kit::Kit(), REC_ZEP_TARGET);
  RecordNode* term = kit::NewKitRecord(kit::Kit(), REC_ZEP_INDEX);
  ASSERT_TRUE(style && target && term);
  lstrcpynA(RecordData<ZepTopicStyleData>(style)->title, "Loose style", 129);
  lstrcpynA(RecordData<ZepTargetData>(target)->name, "loose", 33);
  lstrcpynA(RecordData<ZepIndexData>(term)->index, "loose term", 256);
  RecordData<ZepTopicData>(itemTopic_)->style = style;
  RecordNode* terms = kit::g_table.FindProperty(itemTopic_, REC_ZEP_TOPICINDEX);
  ASSERT_NE(terms, nullptr);
  RecordData<ZepTopicIndexData>(terms->child)->index = term;
  RecordNode* link = kit::g_table.FindInLinkedList(Data(item_)->links->child, FindRecordId, 7, REC_ZEP_LINK);
  ASSERT_NE(link, nullptr);
  RecordData<ZepLinkData>(link)->target = target;
  EXPECT_EQ(MergeFields({"TOP0000002A", "LNK00000007"}), kit::kGalleryPastedTopic);

  RecordNode* topic = kit::FindFieldRecordById(kit::Kit(), REC_ZEP_TOPIC, 0x11);
  ASSERT_NE(topic, nullptr);
  EXPECT_EQ(RecordData<ZepTopicData>(topic)->style, nullptr);
  RecordNode* entries = kit::g_table.FindProperty(topic, REC_ZEP_TOPICINDEX);
  EXPECT_TRUE(!entries || !entries->child) << "an index entry names a term the project does not hold";
  RecordNode* moved = kit::FindFieldRecordById(kit::Kit(), REC_ZEP_LINK, 0x21);
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(RecordData<ZepLinkData>(moved)->target, nullptr);
  for (RecordNode* loose : {style, target, term}) {
    EXPECT_EQ(loose->parent, nullptr);
    EXPECT_EQ(loose->next, nullptr);
    RecordNode* own = loose;  // from the kit's pool
    kit::g_table.DeleteAllFromLinkedList(&own);
  }
}

// The map a picture brings is written beside its copy under a free name
// only: a page of the author's named as the map would be stays as it was,
// and the copy and its map take the next name free for both.
TEST_F(GalleryMergeTest, APicturesMapIsNeverWrittenOverAPageOfTheProject) {
  const std::string rtf = tsltest::ReadFileBytes(TSL_KIT_TESTS_DIR "/fixtures/gallery_item.rtf");
  ASSERT_FALSE(rtf.empty()) << "fixture gallery_item.rtf is missing";
  const std::string page = folder_.file("open\\Images\\logo 2.htm");
  ASSERT_TRUE(tsltest::WriteFileBytes(page, "<html>the author's page</html>"));
  std::string merged;
  EXPECT_EQ(kit::MergeGalleryItem(kit::Kit(), Target(), item_, rtf, &merged), kit::kGalleryPastedTopic);
  EXPECT_EQ(tsltest::ReadFileBytes(page), "<html>the author's page</html>");
  RecordNode* picture = kit::FindFieldRecordById(kit::Kit(), REC_ZEP_PICTURE, 0x31);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(std::string(RecordData<ZepPictureData>(picture)->file), folder_.file("open\\Images\\logo 3.gif"));
  EXPECT_EQ(tsltest::ReadFileBytes(folder_.file("open\\Images\\logo 3.gif")), kittest::OnePixelGif(0x11));
  const std::string map = tsltest::ReadFileBytes(folder_.file("open\\Images\\logo 3.htm"));
  EXPECT_NE(map.find("LNK00000021"), std::string::npos) << map;
}

// A picture is reused only when it is the same picture; a different one of
// the same name is never overwritten.
TEST(GalleryImages, APictureTakesAFreeNameUnlessTheSameOneIsThere) {
  tsltest::TempDir folder;
  const std::string images = folder.file("Images");
  const std::string source = folder.file("red.gif");
  ASSERT_TRUE(tsltest::WriteFileBytes(source, kittest::OnePixelGif(0x11)));
  EXPECT_EQ(kit::CopyGalleryImage(folder.file("missing.gif"), images, nullptr, nullptr), "");
  EXPECT_EQ(kit::CopyGalleryImage("", images, nullptr, nullptr), "");
  // Into a new folder, then again: the copy there is the same picture.
  EXPECT_EQ(kit::CopyGalleryImage(source, images, nullptr, nullptr), images + "\\red.gif");
  EXPECT_EQ(kit::CopyGalleryImage(source, images, nullptr, nullptr), images + "\\red.gif");
  // Another picture of that name, and of the next free one too.
  const std::string other = folder.file("other\\red.gif");
  CreateDirectoryA(folder.file("other").c_str(), nullptr);
  ASSERT_TRUE(tsltest::WriteFileBytes(other, kittest::OnePixelGif(0x22)));
  ASSERT_TRUE(tsltest::WriteFileBytes(images + "\\red 2.gif", kittest::OnePixelGif(0x33)));
  EXPECT_EQ(kit::CopyGalleryImage(other, images, nullptr, nullptr), images + "\\red 3.gif");
  EXPECT_EQ(tsltest::ReadFileBytes(images + "\\red.gif"), kittest::OnePixelGif(0x11));
  EXPECT_EQ(tsltest::ReadFileBytes(images + "\\red 2.gif"), kittest::OnePixelGif(0x33));
  EXPECT_EQ(tsltest::ReadFileBytes(images + "\\red 3.gif"), kittest::OnePixelGif(0x22));
}

}  // namespace
