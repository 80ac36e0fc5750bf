/*
 * Checks four predicates that compare one record with a name, an id, a text or a file path and
 * answer 1 or 0. Make builds the records and appends them to one list, which TearDown frees before
 * it checks that the pool is empty. Tables pair a record with a query and the expected answer, so
 * hits and near misses stand side by side. The predicates also work as callbacks of
 * FindInLinkedList, and two tests run them through that walk to see which record it returns.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "interfaces/record_types.h"
#include "common/tests/support/record_builders.h"

using tsltest::NewRecord;
using tsltest::PoolItemsInUse;
using tsltest::SetText;

namespace {

// One record made for a case; freed at the end of the test.
class RecordFindTest : public ::testing::Test {
 protected:
  // Frees the list before counting. Zero is expected even after the test that hangs property nodes
  // and child records on its owners, so deleting has to reach those as well.
  void TearDown() override {
    DeleteAllFromLinkedList(&records_);
    EXPECT_EQ(PoolItemsInUse(), 0);
  }
  // Creates a record, lets fill set its data and appends it to records_, which then owns it.
  // Nothing here ties T to type, so a new case has to pair them correctly itself:
  // REC_CATALOGUE_RECORD, for example, goes with CatalogueStyleData.
  template <typename T>
  RecordNode* Make(int16_t type, const std::function<void(T*)>& fill) {
    T* data;
    RecordNode* r = NewRecord(type, &data);
    fill(data);
    return AppendToLinkedList(&records_, nullptr, r, nullptr);
  }
  RecordNode* records_ = nullptr;
};

// The predicates take their query as an LPARAM, so the text has to stay alive for the whole call;
// string literals do.
LPARAM Text(const char* text) { return reinterpret_cast<LPARAM>(text); }

TEST_F(RecordFindTest, FindRecordNameComparesEachTypesNameWithoutCase) {
  struct Case {
    RecordNode* record;
    const char* name;
    int hit;
  };
  // The field that counts as the name depends on the type. Script, output filename, baggage and
  // stylesheet records match on src, and a catalogue entry matches on its path. The pair with \xC9
  // and \xE9 swapped needs case folding beyond ASCII. A topic has a title, but here that does not
  // count as a name.
  const Case cases[] = {
      {Make<MetaData>(REC_META, [](auto* d) { SetText(d->name, "Keywords"); }), "KEYWORDS", 1},
      {Make<CssRuleData>(REC_CSS_RULE, [](auto* d) { SetText(d->name, "link:color"); }), "Link:Color", 1},
      {Make<TargetData>(REC_TARGET, [](auto* d) { SetText(d->name, "_blank"); }), "_Blank", 1},
      {Make<TslTocTbarData>(REC_TSL_TOC_TBAR, [](auto* d) { SetText(d->name, "Index"); }), "index", 1},
      {Make<PrintPropData>(REC_PRINT_PROP, [](auto* d) { SetText(d->name, "author"); }), "Author", 1},
      {Make<ScriptFileData>(REC_SCRIPT_FILE, [](auto* d) { SetText(d->src, "C:\\s\\a.js"); }), "c:\\S\\A.JS", 1},
      {Make<OutputFilenameData>(REC_OUTPUT_FILENAME, [](auto* d) { SetText(d->src, "intro"); }), "Intro", 1},
      {Make<BaggageFileData>(REC_BAGGAGE_FILE, [](auto* d) { SetText(d->src, "x.gif"); }), "X.GIF", 1},
      {Make<StylesheetData>(REC_STYLESHEET, [](auto* d) { SetText(d->src, "s.css"); }), "S.css", 1},
      {Make<BookmarkRecord>(REC_BOOKMARK, [](auto* d) { SetText(d->name, "_Toc1"); }), "_toc1", 1},
      {Make<CatalogueItemData>(REC_CATALOGUE_ITEM, [](auto* d) { SetText(d->name, "Manual"); }), "manual", 1},
      {Make<CatalogueStyleData>(REC_CATALOGUE_STYLE, [](auto* d) { SetText(d->name, "Body"); }), "BODY", 1},
      {Make<CatalogueStyleData>(REC_CATALOGUE_RECORD, [](auto* d) { SetText(d->name, "Note"); }), "note", 1},
      {Make<CatalogueEntryData>(REC_CATALOGUE_ENTRY, [](auto* d) { SetText(d->path, "C:\\c.tsk"); }), "c:\\C.TSK", 1},
      {Make<MetaData>(REC_META, [](auto* d) { SetText(d->name, "\xC9t\xE9"); }), "\xE9T\xC9", 1},
      // Misses: other text, prefix only, a type without a name.
      {Make<MetaData>(REC_META, [](auto* d) { SetText(d->name, "Keywords"); }), "Keyword", 0},
      {Make<TargetData>(REC_TARGET, [](auto* d) { SetText(d->name, "main"); }), "", 0},
      {Make<ZepTopicData>(REC_ZEP_TOPIC, [](auto* d) { SetText(d->title, "Intro"); }), "Intro", 0},
  };
  // The record type and the query are printed on failure because the loop alone would not tell
  // which row failed.
  for (const Case& c : cases) EXPECT_EQ(FindRecordName(c.record, Text(c.name), 0), c.hit) << c.record->type << " " << c.name;
  // A null name gives 0, although this same record matches "KEYWORDS" above.
  EXPECT_EQ(FindRecordName(cases[0].record, 0, 0), 0);
}

TEST_F(RecordFindTest, FindRecordIdAnswersForTheTypeAskedAndItsAliases) {
  struct Case {
    RecordNode* record;
    int id;
    int16_t type;
    int hit;
  };
  // The tag is a typed null pointer that only carries the data type into the lambda; it is never
  // dereferenced. This works for types whose field is called id, so the target records, which use
  // dId, are made separately.
  auto withId = [&](int16_t type, auto tag) {
    using T = std::remove_pointer_t<decltype(tag)>;
    return Make<T>(type, [](T* d) { d->id = 42; });
  };
  // Kept in variables because several rows put different questions to the same record.
  RecordNode* topic = withId(REC_ZEP_TOPIC, (ZepTopicData*)nullptr);
  RecordNode* text = withId(REC_ZEP_TOPICTEXT, (ZepTopicTextData*)nullptr);
  RecordNode* tab = withId(REC_ZEP_TOPICTAB, (ZepTopicTabData*)nullptr);
  RecordNode* target = Make<ZepTargetData>(REC_ZEP_TARGET, [](auto* d) { d->dId = 42; });
  // Text and tab records also answer when a topic is asked for: text with id 42 hits for both
  // REC_ZEP_TOPIC and REC_ZEP_TOPICTEXT. The right id with an unrelated type misses, and so does
  // the right type with id 43. The last row shows that REC_TARGET does not answer by dId, although
  // REC_ZEP_TARGET does.
  const Case cases[] = {
      {withId(REC_ZEP_DOCUMENT, (ZepDocumentData*)nullptr), 42, REC_ZEP_DOCUMENT, 1},
      {withId(REC_ZEP_TOPICSTYLE, (ZepTopicStyleData*)nullptr), 42, REC_ZEP_TOPICSTYLE, 1},
      {withId(REC_ZEP_LINKSTYLE, (ZepLinkStyleData*)nullptr), 42, REC_ZEP_LINKSTYLE, 1},
      {withId(REC_ZEP_INDEX, (ZepIndexData*)nullptr), 42, REC_ZEP_INDEX, 1},
      {withId(REC_ZEP_LINK, (ZepLinkData*)nullptr), 42, REC_ZEP_LINK, 1},
      {withId(REC_ZEP_PICTURE, (ZepPictureData*)nullptr), 42, REC_ZEP_PICTURE, 1},
      {withId(REC_ZEP_BUTTON, (ZepButtonData*)nullptr), 42, REC_ZEP_BUTTON, 1},
      {withId(REC_ZEP_TABBAR, (ZepTabBarData*)nullptr), 42, REC_ZEP_TABBAR, 1},
      {withId(REC_ZEP_COLUMN, (ZepColumnData*)nullptr), 42, REC_ZEP_COLUMN, 1},
      {withId(REC_ZEP_ADDON, (ZepAddonData*)nullptr), 42, REC_ZEP_ADDON, 1},
      {target, 42, REC_ZEP_TARGET, 1},
      {topic, 42, REC_ZEP_TOPIC, 1},
      {text, 42, REC_ZEP_TOPIC, 1},
      {tab, 42, REC_ZEP_TOPIC, 1},
      {text, 42, REC_ZEP_TOPICTEXT, 1},
      {topic, 43, REC_ZEP_TOPIC, 0},
      {topic, 42, REC_ZEP_TOPICTEXT, 0},  // the alias works one way only
      {topic, 42, REC_ZEP_LINK, 0},
      {Make<TargetData>(REC_TARGET, [](auto* d) { d->dId = 42; }), 42, REC_TARGET, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FindRecordId(c.record, c.id, c.type), c.hit) << c.record->type << " asked " << c.type;
}

// The result 1 cannot say which external topic matched, so the predicate leaves that topic's
// address in the owner's user field. A miss has to set the field back to 0, or a caller would read
// the topic of an earlier search.
TEST_F(RecordFindTest, FindRecordIdLeavesTheMatchingExternalTopicInTheOwnersUserWord) {
  for (int16_t ownerType : {REC_ZEP_SLAVEFILE, REC_ZEP_MASTERSLAVE}) {
    SCOPED_TRACE(ownerType);
    RecordNode* owner = Make<ZepSlaveFileData>(ownerType, [](auto* d) { SetText(d->href, "slave.zep"); });
    EXPECT_EQ(FindRecordId(owner, 7, REC_ZEP_EXTERNAL), 0);  // no external head yet
    EXPECT_EQ(owner->user, 0u);

    // Another property first; the external head holds topics 6 and 7.
    PropertyNode* other = tsltest::NewPlainRecord(0, REC_ZEP_CSSRULES);
    PropertyNode* head = tsltest::NewPlainRecord(0, REC_ZEP_EXTERNAL);
    owner->properties = other;
    other->properties = head;
    other->parent = head->parent = owner;
    RecordNode* found = nullptr;
    // After the loop, found points to the topic added last, the one with id 7.
    for (int id : {6, 7}) {
      ZepExternalData* d;
      RecordNode* external = NewRecord(REC_ZEP_EXTERNAL, &d);
      d->id = id;
      // Differs from id so that a match on the wrong field would show: 107 is the external value
      // of topic 7, yet asking for 107 below has to miss.
      d->external = 100 + id;
      AppendToLinkedList(&head->child, head, external, nullptr);
      found = external;
    }
    EXPECT_EQ(FindRecordId(owner, 7, REC_ZEP_EXTERNAL), 1);
    EXPECT_EQ(owner->user, reinterpret_cast<uintptr_t>(found));
    EXPECT_EQ(FindRecordId(owner, 107, REC_ZEP_EXTERNAL), 0);
    EXPECT_EQ(owner->user, 0u);
    // Found through the tree walk, like callers do.
    owner->user = 0;
    // The walk returns the owner, not the external topic; the caller then reads the topic from
    // user. Id 6 was added first, so it is the head's first child. The search starts at this
    // owner, so the owner from an earlier pass is not visited first.
    EXPECT_EQ(FindInLinkedList(owner, FindRecordId, 6, REC_ZEP_EXTERNAL), owner);
    EXPECT_EQ(owner->user, reinterpret_cast<uintptr_t>(head->child));
  }
}

TEST_F(RecordFindTest, FindRecordTextComparesPathsWithoutCaseAndNamesExactly) {
  struct Case {
    RecordNode* record;
    const char* text;
    int16_t type;
    int hit;
  };
  // These two are asked under several types, so they are made once and shared by their rows.
  RecordNode* tab = Make<ZepTopicTabData>(REC_ZEP_TOPICTAB, [](auto* d) { SetText(d->title, "Tabs"); });
  RecordNode* popup = Make<ZepTopicTextData>(REC_ZEP_TOPICTEXT, [](auto* d) { SetText(d->title, "Popup"); });
  // Document, slave file and header file records compare href without case. Titles, names and
  // index words have to match exactly, so "Printing" does not find "printing". The type has to fit
  // as well: a tab is found as a topic and as a tab, but the popup is not found as a document. A
  // URL record's title is not searched at all, even under its own type.
  const Case cases[] = {
      {Make<ZepDocumentData>(REC_ZEP_DOCUMENT, [](auto* d) { SetText(d->href, "C:\\Doc\\A.doc"); }), "c:\\doc\\a.DOC", REC_ZEP_DOCUMENT, 1},
      {Make<ZepSlaveFileData>(REC_ZEP_SLAVEFILE, [](auto* d) { SetText(d->href, "C:\\s.zep"); }), "C:\\S.ZEP", REC_ZEP_SLAVEFILE, 1},
      {Make<ZepHeaderFileData>(REC_ZEP_HEADERFILE, [](auto* d) { SetText(d->href, "C:\\h.h"); }), "c:\\H.h", REC_ZEP_HEADERFILE, 1},
      {Make<ZepTargetData>(REC_ZEP_TARGET, [](auto* d) { SetText(d->name, "Main"); }), "Main", REC_ZEP_TARGET, 1},
      {Make<ZepTargetData>(REC_ZEP_TARGET, [](auto* d) { SetText(d->name, "Main"); }), "main", REC_ZEP_TARGET, 0},
      {Make<ZepTopicStyleData>(REC_ZEP_TOPICSTYLE, [](auto* d) { SetText(d->title, "Plain"); }), "Plain", REC_ZEP_TOPICSTYLE, 1},
      {Make<ZepLinkStyleData>(REC_ZEP_LINKSTYLE, [](auto* d) { SetText(d->title, "Blue"); }), "Blue", REC_ZEP_LINKSTYLE, 1},
      {Make<ZepIndexData>(REC_ZEP_INDEX, [](auto* d) { SetText(d->index, "printing"); }), "printing", REC_ZEP_INDEX, 1},
      {Make<ZepIndexData>(REC_ZEP_INDEX, [](auto* d) { SetText(d->index, "printing"); }), "Printing", REC_ZEP_INDEX, 0},
      {Make<ZepTopicData>(REC_ZEP_TOPIC, [](auto* d) { SetText(d->title, "Intro"); }), "Intro", REC_ZEP_TOPIC, 1},
      {Make<ZepTopicData>(REC_ZEP_TOPIC, [](auto* d) { SetText(d->title, "Intro"); }), "INTRO", REC_ZEP_TOPIC, 0},
      {tab, "Tabs", REC_ZEP_TOPIC, 1},
      {tab, "Tabs", REC_ZEP_TOPICTAB, 1},
      {popup, "Popup", REC_ZEP_TOPIC, 1},
      {popup, "Popup", REC_ZEP_DOCUMENT, 0},
      {Make<ZepContextStringData>(REC_ZEP_CONTEXTSTRING, [](auto* d) { SetText(d->name, "IDH_MAIN"); }), "IDH_MAIN", REC_ZEP_CONTEXTSTRING, 1},
      {Make<ZepContextStringData>(REC_ZEP_CONTEXTSTRING, [](auto* d) { SetText(d->name, "IDH_MAIN"); }), "idh_main", REC_ZEP_CONTEXTSTRING, 0},
      {Make<ZepUrlData>(REC_ZEP_URL, [](auto* d) { SetText(d->title, "Site"); }), "Site", REC_ZEP_URL, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FindRecordText(c.record, Text(c.text), c.type), c.hit) << c.record->type << " " << c.text;
}

// A record may refer to several files, and a match on one of them is enough. The tests therefore
// query each filled field separately, so that a field left out of the comparison would show.
TEST_F(RecordFindTest, FindRecordFileComparesEveryFileReference) {
  struct Case {
    RecordNode* record;
    const char* path;
    int hit;
  };
  // A picture's file also matches with its extension replaced by .htm: pic.gif answers to PIC.HTM
  // as well as to PIC.GIF, but not to pic.html.
  RecordNode* picture = Make<ZepPictureData>(REC_ZEP_PICTURE, [](auto* d) {
    SetText(d->file, "C:\\img\\pic.gif");
    SetText(d->href, "C:\\docs\\big.pdf");
  });
  // Without an extension there is nothing to replace, so pic.htm misses and only the stored path
  // itself hits.
  RecordNode* noDot = Make<ZepPictureData>(REC_ZEP_PICTURE, [](auto* d) { SetText(d->file, "C:\\img\\pic"); });
  RecordNode* link = Make<ZepLinkData>(REC_ZEP_LINK, [](auto* d) {
    SetText(d->show, "s.gif");
    SetText(d->hide, "h.gif");
    SetText(d->href, "t.pdf");
  });
  RecordNode* button = Make<ZepButtonData>(REC_ZEP_BUTTON, [](auto* d) {
    SetText(d->up, "up.gif");
    SetText(d->over, "over.gif");
    SetText(d->down, "down.gif");
    SetText(d->href, "b.htm");
  });
  RecordNode* sheet = Make<StylesheetData>(REC_STYLESHEET, [](auto* d) {
    SetText(d->src, "x.xsl");
    SetText(d->exe, "C:\\p\\msxsl.exe");
  });
  // A folder matches itself and the files below it. "C:\\Phot" is merely the beginning of its name
  // and has to miss.
  RecordNode* gallery = Make<AddPhotoData>(REC_ADD_PHOTO, [](auto* d) { SetText(d->dir, "C:\\Photos"); });
  // With no folder set the record must not match, although an empty prefix would fit every path.
  RecordNode* noGallery = Make<AddPhotoData>(REC_ADD_PHOTO, [](auto*) {});
  RecordNode* menu = Make<MenuLayoutData>(REC_MENU_LAYOUT, [](auto* d) {
    SetText(d->img, "i.gif");
    SetText(d->link.file, "f.htm");
  });
  RecordNode* hh = Make<HhButtonsData>(REC_HHBUTTONS, [](auto* d) {
    SetText(d->url1, "u1.htm");
    SetText(d->url2, "u2.htm");
  });
  const Case cases[] = {
      {picture, "C:\\IMG\\PIC.HTM", 1},
      {picture, "c:\\img\\PIC.GIF", 1},
      {picture, "c:\\docs\\big.pdf", 1},
      {picture, "C:\\img\\pic.html", 0},
      {noDot, "C:\\img\\pic.htm", 0},
      {noDot, "C:\\IMG\\PIC", 1},
      {link, "S.GIF", 1},
      {link, "h.gif", 1},
      {link, "T.pdf", 1},
      {link, "x.gif", 0},
      {button, "UP.gif", 1},
      {button, "over.GIF", 1},
      {button, "down.gif", 1},
      {button, "B.HTM", 1},
      {sheet, "X.XSL", 1},
      {sheet, "c:\\P\\MSXSL.EXE", 1},
      {gallery, "c:\\photos\\a.jpg", 1},
      {gallery, "C:\\PHOTOS", 1},
      {gallery, "C:\\Phot", 0},
      {noGallery, "C:\\anything", 0},
      {menu, "I.GIF", 1},
      {menu, "F.HTM", 1},
      {hh, "U1.htm", 1},
      {hh, "u2.HTM", 1},
      {Make<TocItemData>(REC_TOC_ITEM, [](auto* d) { SetText(d->src, "C:\\a.doc"); }), "c:\\A.DOC", 1},
      {Make<ScriptFileData>(REC_SCRIPT_FILE, [](auto* d) { SetText(d->src, "a.js"); }), "A.JS", 1},
      {Make<BaggageFileData>(REC_BAGGAGE_FILE, [](auto* d) { SetText(d->src, "bag.zip"); }), "BAG.zip", 1},
      {Make<FootFileData>(REC_FOOTFILE, [](auto* d) { SetText(d->src, "foot.htm"); }), "Foot.htm", 1},
      {Make<FrameFileData>(REC_FRAME_FILE, [](auto* d) { SetText(d->src, "frame.htm"); }), "FRAME.htm", 1},
      {Make<WatermarkData>(REC_WATERMARK, [](auto* d) { SetText(d->src, "w.gif"); }), "W.gif", 1},
      {Make<OutputFilenameData>(REC_OUTPUT_FILENAME, [](auto* d) { SetText(d->src, "o.htm"); }), "O.htm", 1},
      {Make<LinksData>(REC_LINKS, [](auto* d) { SetText(d->inc, "ids.h"); }), "IDS.H", 1},
      {Make<ParameterData>(REC_PARAMETER, [](auto* d) { SetText(d->value, "p.gif"); }), "P.GIF", 1},
      {Make<PrintPropData>(REC_PRINT_PROP, [](auto* d) { SetText(d->value, "logo.gif"); }), "LOGO.GIF", 1},
      {Make<ZepDocumentData>(REC_ZEP_DOCUMENT, [](auto* d) { SetText(d->href, "d.doc"); }), "D.DOC", 1},
      {Make<ZepSlaveFileData>(REC_ZEP_SLAVEFILE, [](auto* d) { SetText(d->href, "s.zep"); }), "S.ZEP", 1},
      {Make<ZepHeaderFileData>(REC_ZEP_HEADERFILE, [](auto* d) { SetText(d->href, "h.h"); }), "H.H", 1},
      {Make<ZepBaggageFileData>(REC_ZEP_BAGGAGEFILE, [](auto* d) { SetText(d->href, "z.zip"); }), "Z.ZIP", 1},
      {Make<ZepTabRuleData>(REC_ZEP_TABRULE, [](auto* d) { SetText(d->url, "FILE:C:\\t.htm"); }), "c:\\T.htm", 1},
      {Make<ZepTabRuleData>(REC_ZEP_TABRULE, [](auto* d) { SetText(d->url, "C:\\t.htm"); }), "c:\\T.htm", 1},
      {Make<ZepTabRuleData>(REC_ZEP_TABRULE, [](auto* d) { SetText(d->url, "http://x/t.htm"); }), "x/t.htm", 0},
      {Make<ZepProjectData>(REC_ZEP_PROJECT, [](auto* d) { SetText(d->templatePath, "zep.dot"); }), "ZEP.DOT", 1},
      {Make<TslToolbarData>(REC_TSL_TOOLBAR, [](auto* d) { SetText(d->href, "g.htm"); }), "G.HTM", 1},
      {Make<TslTocTbarData>(REC_TSL_TOC_TBAR, [](auto* d) { SetText(d->value, "v.htm"); }), "V.HTM", 1},
      {Make<PathwayData>(REC_PATHWAY, [](auto* d) { SetText(d->src, "p.gif"); }), "P.gif", 1},
      {Make<MetaData>(REC_META, [](auto* d) { SetText(d->name, "a.js"); }), "a.js", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(FindRecordFile(c.record, Text(c.path), 0), c.hit) << c.record->type << " " << c.path;
  // A null path gives 0 even for a record that has files set.
  EXPECT_EQ(FindRecordFile(picture, 0, 0), 0);
  // Uses the .HTM form so that the replaced extension is also tried through the list walk, which
  // has to return the picture itself.
  EXPECT_EQ(FindInLinkedList(records_, FindRecordFile, Text("C:\\IMG\\PIC.HTM"), 0), picture);
}

}  // namespace
