// The style map: the default map of a new document, the styles offered for
// mapping, the map cut down to the styles a document uses, and the merge
// of the map into the project's style mappings before a build.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "addins/tsltrovix/style_map.h"
#include "addins/tsltrovix/style_map_page.h"
#include "addins/tsltrovix/tests/trovix_fixture.h"
#include "winlib/catalogue/catalogue_file.h"
#include "interfaces/record_flags.h"

namespace {

using namespace trovix;
using trovixtest::TrovixTest;

struct Scanned {
  const char* tag;
  const char* style;
};

// A scanned style list of this module's pool.
RecordNode* ScannedList(const std::vector<Scanned>& styles) {
  RecordNode* list = nullptr;
  for (const Scanned& style : styles) {
    auto* record = static_cast<RecordNode*>(AllocateMemory(sizeof(RecordNode) + sizeof(ClassData)));
    record->type = REC_CLASS;
    lstrcpyA(RecordData<ClassData>(record)->tag, style.tag);
    lstrcpyA(RecordData<ClassData>(record)->wordStyle, style.style);
    AppendToLinkedList(&list, nullptr, record, nullptr);
  }
  return list;
}

// "level:style" for every style of the map, in map order.
std::vector<std::string> MapOf(const CatalogueTree* settings) {
  std::vector<std::string> map;
  for (RecordNode* level = settings->lists[CATALOGUE_STYLES]->child; level; level = level->next) {
    for (RecordNode* style = level->child; style; style = style->next) {
      map.push_back(std::to_string(RecordData<CatalogueItemData>(level)->level) + ":" +
                    RecordData<CatalogueStyleData>(style)->name);
    }
  }
  return map;
}

class StyleMapTest : public TrovixTest {
 protected:
  void SetUp() override {
    TrovixTest::SetUp();
    ASSERT_NE(CreateCatalogueTree(&State().settings), nullptr);
  }
  CatalogueTree* settings() { return State().settings; }
};

TEST_F(StyleMapTest, ANewDocumentGetsTheDefaultMap) {
  RecordNode* layout = EnsureStyleLayout(settings(), true);
  ASSERT_NE(layout, nullptr);
  EXPECT_STREQ(RecordData<CatalogueItemData>(layout)->name, "Trovix");
  EXPECT_EQ(RecordData<CatalogueItemData>(layout)->level, 4);
  // The hidden font overrides item first, then the eleven locked levels.
  RecordNode* overrides = layout->child;
  ASSERT_NE(overrides, nullptr);
  EXPECT_STREQ(RecordData<CatalogueItemData>(overrides)->name, "(font overrides)");
  EXPECT_EQ(overrides->flags, RECORD_EXPANDED | RECORD_CONTAINER | RECORD_HASMENU | RECORD_FIXED | RECORD_HIDDEN);
  EXPECT_EQ(overrides->child, nullptr);
  int levels = 0;
  for (RecordNode* level = overrides->next; level; level = level->next) {
    ++levels;
    EXPECT_EQ(level->flags, RECORD_EXPANDED | RECORD_CONTAINER | RECORD_ACCEPTSDROP | RECORD_HASMENU | RECORD_FIXED);
    EXPECT_EQ(RecordData<CatalogueItemData>(level)->level, levels);
    ASSERT_NE(level->child, nullptr);
    EXPECT_EQ(level->child->flags, RECORD_MOVABLE | RECORD_ACCEPTSDROP | RECORD_HASMENU);
  }
  EXPECT_EQ(levels, 11);
  EXPECT_STREQ(RecordData<CatalogueItemData>(overrides->next)->name,
               "Page styles included in the table of contents at level 1");
  EXPECT_EQ(MapOf(settings()), (std::vector<std::string>{"1:Heading 1", "2:Heading 2", "3:Heading 3", "4:Heading 4",
                                                         "5:Heading 5", "6:Heading 6", "7:Heading 7", "8:Heading 8",
                                                         "9:Heading 9", "10:Popup", "11:Glossary"}));
  // A second call keeps the map as it is.
  EXPECT_EQ(EnsureStyleLayout(settings(), true), layout);
  EXPECT_EQ(MapOf(settings()).size(), 11u);
}

TEST_F(StyleMapTest, OnlyUnmappedParagraphStylesAreOffered) {
  EnsureStyleLayout(settings(), true);
  RecordNode* scanned = ScannedList({{"h1", "Heading 1"},
                                     {"p", "Note"},
                                     {"span", "Strong"},
                                     {"a", "Hyperlink"},
                                     {"p", ""},
                                     {"p", "note"},
                                     {"li", "List Bullet"},
                                     {"h2", "heading 2"}});
  EXPECT_EQ(CollectUnmappedStyles(settings(), scanned, false), (std::vector<std::string>{"Note", "List Bullet"}));
  EXPECT_EQ(CollectUnmappedStyles(settings(), scanned, true),
            (std::vector<std::string>{"Heading 1", "Note", "List Bullet", "heading 2"}));
  DeleteAllFromLinkedList(&scanned);
}

TEST_F(StyleMapTest, PruningKeepsOnlyTheStylesTheDocumentUses) {
  EnsureStyleLayout(settings(), true);
  RecordNode* scanned = ScannedList({{"h1", "heading 1"}, {"p", "Heading 7"}, {"p", "Popup"}, {"span", "Glossary"}});
  PruneStyleMap(settings(), scanned);
  // A character style of the same name keeps no paragraph mapping.
  EXPECT_EQ(MapOf(settings()), (std::vector<std::string>{"1:Heading 1", "7:Heading 7", "10:Popup"}));
  // The levels themselves stay, empty.
  int levels = 0;
  for (RecordNode* level = settings()->lists[CATALOGUE_STYLES]->child; level; level = level->next) ++levels;
  EXPECT_EQ(levels, 12);
  DeleteAllFromLinkedList(&scanned);
  PruneStyleMap(settings(), nullptr);
  EXPECT_TRUE(MapOf(settings()).empty());
}

TEST_F(StyleMapTest, NewStyleSaysWhyThereIsNothingToOffer) {
  EnsureStyleLayout(settings(), true);
  // A document without paragraph styles.
  EXPECT_EQ(SelectDocumentStyle(nullptr), nullptr);
  // A document whose paragraph styles are all in the map.
  RecordNode* scanned = ScannedList({{"h1", "Heading 1"}, {"span", "Strong"}, {"p", "popup"}});
  State().scannedStyles = scanned;
  EXPECT_EQ(SelectDocumentStyle(nullptr), nullptr);
  State().scannedStyles = nullptr;
  DeleteAllFromLinkedList(&scanned);
  EXPECT_EQ(trovixtest::g_boxes, (std::vector<std::string>{"There are no paragraph styles used in the document.",
                                                           "All paragraph styles in document already defined."}));
}

// Chooses the style the dialog offers first, as the author would, once
// the dialog shows.
void CALLBACK ChooseOfferedStyle(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND dialog = FindWindowA("#32770", "Select document style");
  if (!dialog || !IsWindowVisible(dialog)) return;
  KillTimer(nullptr, timer);
  PostMessageA(dialog, WM_COMMAND, IDOK, 0);
}

// A Word style whose name is longer than the map keeps is named with the
// limit and left unmapped; cut, it would name no style of the document
// and the next pruning would take it out of the map again. A name that
// fits is mapped whole.
TEST_F(StyleMapTest, AStyleWhoseNameTheMapCannotKeepIsNamedAndLeftUnmapped) {
  EnsureStyleLayout(settings(), true);
  const std::string fits(kCatalogueStyleNameBytes, 'f');
  // The longest name a scanned style holds.
  const std::string longest(sizeof(ClassData::wordStyle) - 1, 'l');
  const struct {
    std::string name;
    bool mapped;
  } cases[] = {{fits, true}, {std::string(kCatalogueStyleNameBytes + 1, 'o'), false}, {longest, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name.size());
    trovixtest::g_boxes.clear();
    RecordNode* scanned = ScannedList({{"p", c.name.c_str()}});
    State().scannedStyles = scanned;
    SetTimer(nullptr, 0, 100, ChooseOfferedStyle);
    RecordNode* style = SelectDocumentStyle(nullptr);
    State().scannedStyles = nullptr;
    DeleteAllFromLinkedList(&scanned);
    if (c.mapped) {
      ASSERT_NE(style, nullptr);
      EXPECT_EQ(RecordData<CatalogueStyleData>(style)->name, c.name);
      EXPECT_TRUE(trovixtest::g_boxes.empty());
      DeleteAllFromLinkedList(&style);
      continue;
    }
    EXPECT_EQ(style, nullptr);
    EXPECT_EQ(trovixtest::g_boxes,
              std::vector<std::string>{"The style \"" + c.name +
                                       "\" cannot be mapped: its name is longer than a style map keeps (64 bytes; an "
                                       "accented or other non-English letter takes two or more). Give the style a "
                                       "shorter name in Word and choose it again."});
  }
}

// The project's mappings after a merge: "style=element.class@level".
std::vector<std::string> ProjectMappings(CallbackTable& table) {
  std::vector<std::string> mappings;
  RecordNode* layout = FirstOfType(table.TocLayoutList, REC_TABLE_OF_CONTENTS);
  if (!layout || !layout->child) return mappings;
  RecordNode* topic = FirstOfType(RecordData<TocItemData>(layout->child)->fileLayout, REC_PAGE_STYLES);
  for (RecordNode* mapping = topic ? topic->child : nullptr; mapping; mapping = mapping->next) {
    if (mapping->type != REC_CLASS) continue;
    const ClassData* data = RecordData<ClassData>(mapping);
    RecordNode* action = table.FindProperty(mapping, REC_ACTION);
    mappings.push_back(std::string(data->wordStyle) + "=" + data->tag + "." + data->className + "@" +
                       (action ? std::to_string(RecordData<ActionData>(action)->level) : "none"));
  }
  return mappings;
}

RecordNode* LevelItem(CatalogueTree* settings, int level) {
  for (RecordNode* item = settings->lists[CATALOGUE_STYLES]->child; item; item = item->next) {
    if (RecordData<CatalogueItemData>(item)->level == level && (item->flags & RECORD_FIXED)) return item;
  }
  return nullptr;
}

TEST_F(StyleMapTest, MergeBringsTheProjectMappingsInLineWithTheMap) {
  StartSession();
  CallbackTable& table = State().table;
  EnsureStyleLayout(settings(), true);
  // Heading 7 moves to level 3, Note becomes a definition, and the map
  // keeps only what is listed.
  RecordNode* scanned = ScannedList({{"h1", "Heading 1"}, {"p", "Heading 7"}, {"p", "Heading 9"}, {"p", "Popup"}});
  PruneStyleMap(settings(), scanned);
  DeleteAllFromLinkedList(&scanned);
  RecordNode* seven = LevelItem(settings(), 7)->child;
  DeleteFromLinkedList(&LevelItem(settings(), 7)->child, seven, seven, 0);
  RecordNode* three = LevelItem(settings(), 3);
  AppendToLinkedList(&three->child, three, NewStyleRecord("Heading 7"), nullptr);
  RecordNode* eleven = LevelItem(settings(), 11);
  AppendToLinkedList(&eleven->child, eleven, NewStyleRecord("Note"), nullptr);

  const std::string page = folder_.file("Guide.htm");
  ASSERT_TRUE(tsltest::WriteFileBytes(page, trovixtest::WordPage("<h1>Start</h1>\r\n")));
  ModuleEntry* input = MergeStyleMap(table, page.c_str(), settings());
  ASSERT_NE(input, nullptr);
  RecordNode* layout = FirstOfType(table.TocLayoutList, REC_TABLE_OF_CONTENTS);
  ASSERT_NE(layout, nullptr);
  ASSERT_NE(layout->child, nullptr);
  EXPECT_STREQ(RecordData<TocItemData>(layout->child)->src, page.c_str());
  EXPECT_STREQ(RecordData<TocItemData>(layout->child)->title, "Guide");
  EXPECT_EQ(RecordData<TocItemData>(layout->child)->module, input->moduleNumber);
  const std::vector<std::string> first = ProjectMappings(table);
  EXPECT_EQ(first, (std::vector<std::string>{"Heading 1=h1.@1", "Heading 7=p.MsoHeading7@3", "Heading 9=p.MsoHeading9@0",
                                             "Popup=p.Popup@9", "Note=p.Note@10"}));

  // A later build: Popup leaves the map, Heading 1 moves to the popup
  // level, a new style joins; the others keep their records.
  RecordNode* popup = LevelItem(settings(), 10)->child;
  DeleteFromLinkedList(&LevelItem(settings(), 10)->child, popup, popup, 0);
  RecordNode* headingOne = LevelItem(settings(), 1)->child;
  UnlinkFromLinkedList(&LevelItem(settings(), 1)->child, headingOne, headingOne, 0);
  RecordNode* ten = LevelItem(settings(), 10);
  AppendToLinkedList(&ten->child, ten, headingOne, nullptr);
  RecordNode* two = LevelItem(settings(), 2);
  AppendToLinkedList(&two->child, two, NewStyleRecord("Heading 2"), nullptr);
  ASSERT_EQ(MergeStyleMap(table, page.c_str(), settings()), input);
  EXPECT_EQ(ProjectMappings(table), (std::vector<std::string>{"Heading 1=h1.@9", "Heading 7=p.MsoHeading7@3",
                                                              "Heading 9=p.MsoHeading9@0", "Note=p.Note@10",
                                                              "Heading 2=h2.@2"}));
  // Without a style layout every mapping goes.
  CatalogueTree* empty = nullptr;
  CreateCatalogueTree(&empty);
  ASSERT_EQ(MergeStyleMap(table, page.c_str(), empty), input);
  EXPECT_TRUE(ProjectMappings(table).empty());
  FreeCatalogueTree(&empty);
  table.DeleteAllFromLinkedList(&table.TocLayoutList);
  table.DeleteAllFromLinkedList(&table.GlobalSettingsList);
}

TEST_F(StyleMapTest, MergeWithoutAReaderOfThePageChangesNothing) {
  StartSession();
  CallbackTable& table = State().table;
  EnsureStyleLayout(settings(), true);
  EXPECT_EQ(MergeStyleMap(table, folder_.file("Guide.xyz").c_str(), settings()), nullptr);
  EXPECT_EQ(table.TocLayoutList, nullptr);
}

}  // namespace
