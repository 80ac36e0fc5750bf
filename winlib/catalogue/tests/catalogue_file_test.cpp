// Catalogue files: what the writer writes, what the reader makes of it, and
// how both treat damaged files and failed writes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/dialogs/message_box.h"
#include "common/settings/settings.h"
#include "common/settings/version.h"
#include "common/tests/support/message_box_script.h"
#include "common/tests/support/test_support.h"
#include "common/text/text_encoding.h"
#include "winlib/catalogue/catalogue_file.h"
#include "winlib/catalogue/catalogue_kept_attributes.h"
#include "winlib/catalogue/catalogue_strings.h"
#include "winlib/record_tree.h"

namespace {

// GetModuleHandleA with a null name gives the running test program's own module without adding a
// reference, so there is nothing to release. The catalogue calls take it as their instance
// argument.
HINSTANCE Self() { return GetModuleHandleA(nullptr); }

// A catalogue tree freed at the end of the scope.
struct Tree {
  // The readers take the address of this pointer, and the destructor frees whatever tree it holds
  // by then. Hand a Tree around by reference: a copy would hold the same pointer and both
  // destructors would free it.
  CatalogueTree* tree = nullptr;
  Tree() { CreateCatalogueTree(&tree); }
  ~Tree() { FreeCatalogueTree(&tree); }
  CatalogueTree* operator->() { return tree; }
  // Gives the list's head slot itself, not a copy of the pointer, so that &tree.list(i) can be
  // passed to Append, which has to set the head when the list is still empty.
  RecordNode*& list(int index) { return tree->lists[index]; }
};

// Walks the siblings from the head to find the last record and hands that to AppendToLinkedList,
// so tests can add records in reading order without keeping a tail. The walk covers one level;
// records below a parent go in through &parent->child with that parent as the second argument.
RecordNode* Append(RecordNode** head, RecordNode* parent, RecordNode* record) {
  RecordNode* last = *head;
  while (last && last->next) last = last->next;
  // For an empty list last is null here, and the head goes by address so that the first record can
  // be stored in it.
  return AppendToLinkedList(head, parent, record, last);
}

// The name must fit its field, because NewCatalogueItem gives null for a longer one and the record
// is used straight away. href and style are copied without a length check, so the caller keeps
// them within their fields too. The record belongs to the list it was appended to.
RecordNode* AddItem(RecordNode** head, RecordNode* parent, uint32_t flags, const char* name,
                    const char* href = "", const char* style = "") {
  RecordNode* item = Append(head, parent, NewCatalogueItem(flags, name));
  auto* data = RecordData<CatalogueItemData>(item);
  strcpy(data->href, href);
  strcpy(data->style, style);
  return item;
}

// For records made as items; prompts and styles carry other data types and are read through
// RecordData directly. The reference points into the record and ends with it.
const CatalogueItemData& ItemOf(const RecordNode* record) { return *RecordData<CatalogueItemData>(record); }

// The root start tag expected from the writer, put together from the same version macros so that
// expectations follow a version change. The version attribute packs major and minor into one
// number: 5.0 gives (5 << 16) | 0 = 327680. The text ends in ">" and a line break, three
// characters that a test can cut off to add an attribute.
std::string Root() {
  return std::string("<tessaline-catalogue generator=\"" TSL_PRODUCT_NAME " " TSL_VERSION_TEXT
                     "\" version=\"") +
         std::to_string((TSL_VERSION_MAJOR << 16) | TSL_VERSION_MINOR) + "\" build=\"" +
         std::to_string(TSL_VERSION_LOW_DWORD) + "\">\r\n";
}

constexpr char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n";

// Gives each test its own folder for files and a registry that has to be active before the body
// runs, since some tests change an option with WriteOption. Write and Read are the two halves of a
// round trip, both going through real files in folder_.
class CatalogueFileTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so no option is written when the
  // registry is not in place.
  void SetUp() override { ASSERT_TRUE(registry_.active()); }
  // A failed write is recorded but does not stop the test; the returned bytes are then whatever
  // the file holds. Since the file lands in folder_, paths below that folder are written relative
  // to it.
  std::string Write(Tree& tree, const char* name) {
    const std::string path = folder_.file(name);
    EXPECT_EQ(WriteCatalogueFile(nullptr, Self(), tree.tree, path.c_str()), 1);
    return tsltest::ReadFileBytes(path);
  }
  // Puts the bytes in input.tsk, replacing those of an earlier call, and leaves the file there, so
  // that a test can compare it afterwards and see whether the reader touched it. Returns the
  // reader's result, 1 when accepted and 0 when refused, with the details in problem.
  int Read(Tree& tree, const std::string& bytes, CatalogueReadProblem* problem) {
    const std::string path = folder_.file("input.tsk");
    tsltest::WriteFileBytes(path, bytes);
    return ReadCatalogueFileChecked(nullptr, Self(), &tree.tree, path.c_str(), problem);
  }
  tsltest::PrivateUserRegistry registry_;
  tsltest::TempDir folder_;
};

TEST_F(CatalogueFileTest, AnEmptyCatalogueStillHasItsLayoutLists) {
  Tree tree;
  // Sections such as content, prompts and properties are left out when they hold nothing, while
  // documents, footers, layouts and styles are written even when empty. The two #80000000 values
  // are what CreateCatalogueTree put in print and online, as the test sets neither.
  const std::string expected = std::string(kDeclaration) + Root() +
                               "  <documents print=\"#80000000\" online=\"#80000000\">\r\n"
                               "  </documents>\r\n"
                               "  <footers>\r\n  </footers>\r\n"
                               "  <layouts>\r\n  </layouts>\r\n"
                               "  <styles>\r\n  </styles>\r\n"
                               "</tessaline-catalogue>\r\n";
  EXPECT_EQ(Write(tree, "empty.tsk"), expected);
}

TEST_F(CatalogueFileTest, RecordsAreWrittenInTheirSections) {
  Tree tree;
  strcpy(tree->htmlname, "index");
  tree->max = 3;
  strcpy(tree->styleLayout, "Plain & \"simple\"");
  RecordNode* prompt = Append(&tree.list(CATALOGUE_PROMPTS), nullptr, NewCataloguePrompt(4003));
  // Assigned rather than or-ed in, so the flags expected below are this one bit, #00010000,
  // whatever the new prompt started with.
  prompt->flags = PROMPT_HIDDEN_IN_EDITING;
  strcpy(RecordData<CataloguePromptData>(prompt)->prompt, "Title <b>");
  // Filled to show that the writer leaves this field out: the expected prompt element has no
  // attribute for it.
  strcpy(RecordData<CataloguePromptData>(prompt)->designPrompt, "never written");
  AddItem(&tree.list(CATALOGUE_PROPERTIES), nullptr, 0, "Owner");
  // The test sets no flags here, yet the style is written with #00000100: NewCatalogueStyle gives
  // each style the menu flag. The item above was made with flags 0 and so gets no flags attribute.
  RecordNode* style = Append(&tree.list(CATALOGUE_STYLES), nullptr, NewCatalogueStyle("Heading 1"));
  RecordData<CatalogueStyleData>(style)->size = 12;
  // Empty texts and zero numbers get no attribute, which is why the item shows its name alone.
  // Markup characters in values become decimal references: 60 and 62 for the angle brackets, 38
  // for the ampersand, 34 for the double quote.
  const std::string expected =
      std::string(kDeclaration) + Root() +
      "  <documents htmlname=\"index\" max=\"3\" print=\"#80000000\" online=\"#80000000\">\r\n"
      "  </documents>\r\n"
      "  <prompts>\r\n"
      "    <prompt flags=\"#00010000\" type=\"4003\" prompt=\"Title &#60;b&#62;\" />\r\n"
      "  </prompts>\r\n"
      "  <properties>\r\n"
      "    <item name=\"Owner\" />\r\n"
      "  </properties>\r\n"
      "  <footers>\r\n  </footers>\r\n"
      "  <layouts>\r\n  </layouts>\r\n"
      "  <styles selected=\"Plain &#38; &#34;simple&#34;\">\r\n"
      "    <style flags=\"#00000100\" style=\"Heading 1\" size=\"12\" />\r\n"
      "  </styles>\r\n"
      "</tessaline-catalogue>\r\n";
  EXPECT_EQ(Write(tree, "sections.tsk"), expected);
}

// Nested sections, empty lists, flags, images and texts outside ASCII come
// back as they were, and a second write gives the same bytes.
TEST_F(CatalogueFileTest, ReadingWhatWasWrittenGivesTheSameFile) {
  // Items read from a file carry the menu flag; so do these.
  constexpr uint32_t kMenu = RECORD_HASMENU;
  // Tree bits the file keeps without reading anything into them.
  constexpr uint32_t kOtherBits = RECORD_HIDDEN | RECORD_ACCEPTSDROP;
  // The tree is built to have one record of each image kind, two levels of nesting below a
  // section, a container with nothing in it and a link whose address needs escaping, so that one
  // round trip covers them together.
  Tree tree;
  strcpy(tree->htmlext, ".htm");
  tree->coding = 65001;
  RecordNode** content = &tree.list(CATALOGUE_CONTENT);
  RecordNode* section = AddItem(content, nullptr, kMenu | RECORD_CONTAINER | RECORD_FIXED | kOtherBits, "General content");
  RecordNode* folder = AddItem(&section->child, section, kMenu | RECORD_CONTAINER, "Sous-rubrique é");
  AddItem(&folder->child, folder, kMenu, "Plain item");
  AddItem(&folder->child, folder, kMenu | RECORD_CHECKED, "Styled item", "", "List Bullet");
  AddItem(&section->child, section, kMenu | ITEM_TOPIC, "Rich item");
  // A container without children has to come back with a null child list; it is checked further
  // down through readSection->next.
  AddItem(content, nullptr, kMenu | RECORD_CONTAINER, "Empty folder");
  AddItem(&tree.list(CATALOGUE_LINKS), nullptr, kMenu, "A link", "http://example.invalid/?a=1&b=2");

  const std::string first = Write(tree, "first.tsk");
  Tree back;
  CatalogueReadProblem problem;
  // Fatal, because the checks below follow pointers into the tree that was read.
  ASSERT_EQ(Read(back, first, &problem), 1) << problem.reasonId;
  EXPECT_EQ(problem.passedOver, 0);

  const RecordNode* readSection = back.list(CATALOGUE_CONTENT);
  ASSERT_NE(readSection, nullptr);
  EXPECT_STREQ(ItemOf(readSection).name, "General content");
  EXPECT_EQ(readSection->flags, kMenu | RECORD_CONTAINER | RECORD_FIXED | kOtherBits);
  const RecordNode* readFolder = readSection->child;
  ASSERT_NE(readFolder, nullptr);
  // Parent links are not in the file; the reader sets them again from the nesting of the elements.
  EXPECT_EQ(readFolder->parent, readSection);
  EXPECT_STREQ(ItemOf(readFolder).name, "Sous-rubrique é");
  ASSERT_NE(readFolder->child, nullptr);
  ASSERT_NE(readFolder->child->next, nullptr);
  EXPECT_STREQ(ItemOf(readFolder->child->next).style, "List Bullet");
  ASSERT_NE(readFolder->next, nullptr);
  EXPECT_STREQ(ItemOf(readFolder->next).name, "Rich item");
  ASSERT_NE(readSection->next, nullptr);
  EXPECT_EQ(readSection->next->child, nullptr);
  EXPECT_STREQ(ItemOf(back.list(CATALOGUE_LINKS)).href, "http://example.invalid/?a=1&b=2");
  EXPECT_EQ(back->coding, 65001);
  // The test leaves print alone, so this is the default value making the trip through the file.
  EXPECT_EQ(back->print, 0x80000000u);

  // Images by kind: locked section, user folder, plain, styled, rich.
  const struct {
    const RecordNode* record;
    int image;
  } images[] = {
      {readSection, CATALOGUE_IMAGE_SECTION},
      {readFolder, CATALOGUE_IMAGE_FOLDER},
      {readFolder->child, CATALOGUE_IMAGE_ITEM},
      {readFolder->child->next, CATALOGUE_IMAGE_STYLED},
      {readFolder->next, CATALOGUE_IMAGE_RICH},
  };
  // No image is set by this test and none is written, so the reader has to work each one out from
  // the record: fixed container, container alone, bare item, item with a style name, item with
  // ITEM_TOPIC.
  for (const auto& c : images) EXPECT_EQ(c.record->image, c.image) << ItemOf(c.record).name;

  // Comparing whole files also covers the fields that no single check above names, such as htmlext
  // and the checked flag.
  EXPECT_EQ(Write(back, "second.tsk"), first);
}

// Flags of 0 are written as no attribute at all, and the reader adds the menu flag to what it
// finds: 0 in the file becomes 0x100 in the tree. A tree meant to compare equal after a round trip
// therefore has to start with that flag set.
TEST_F(CatalogueFileTest, AnItemWithoutFlagsReadsBackAsAnItemWithAMenu) {
  Tree tree;
  AddItem(&tree.list(CATALOGUE_CONTENT), nullptr, 0, "Bare");
  const std::string bytes = Write(tree, "bare.tsk");
  EXPECT_NE(bytes.find("<item name=\"Bare\" />"), std::string::npos);
  Tree back;
  CatalogueReadProblem problem;
  ASSERT_EQ(Read(back, bytes, &problem), 1);
  EXPECT_EQ(back.list(CATALOGUE_CONTENT)->flags, 0x100u);
}

// A new item or style takes its name whole or not at all: a name longer
// than its field is refused and the caller told why, never cut (a cut
// style name names a Word style the document does not have).
TEST(CatalogueRecords, ANameIsKeptWholeOrRefused) {
  // Shows that the limit counts bytes, not letters: 32 letters of two bytes make 64 bytes and fill
  // a style name, and one more plain letter makes 65 bytes and is refused although it is only 33
  // letters.
  const std::string accented = "\xC3\xA9";  // one letter, two bytes
  std::string accentedFits, accentedLonger;
  for (int i = 0; i < 32; ++i) accentedFits += accented;
  accentedLonger = accentedFits + "x";
  const struct {
    const char* label;
    bool style;
    std::string name;
    bool kept;
  } cases[] = {
      {"item, as long as its field", false, std::string(kCatalogueItemNameBytes, 'i'), true},
      {"item, a byte longer", false, std::string(kCatalogueItemNameBytes + 1, 'i'), false},
      {"item, far longer", false, std::string(4000, 'i'), false},
      {"style, as long as its field", true, std::string(kCatalogueStyleNameBytes, 's'), true},
      {"style, a byte longer", true, std::string(kCatalogueStyleNameBytes + 1, 's'), false},
      {"style, two-byte letters filling its field", true, accentedFits, true},
      {"style, two-byte letters and one more", true, accentedLonger, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Cleared first, so that the error checked below must come from this call and not from an
    // earlier case.
    SetLastError(ERROR_SUCCESS);
    RecordNode* record = c.style ? NewCatalogueStyle(c.name.c_str()) : NewCatalogueItem(RECORD_CONTAINER, c.name.c_str());
    if (!c.kept) {
      EXPECT_EQ(record, nullptr);
      EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
      // Reached with a record only when the expectation above has already failed; it is freed so
      // that the failure does not leak as well.
      if (record) FreeMemory(record);
      continue;
    }
    ASSERT_NE(record, nullptr);
    // The comparison reads the stored name up to its terminating zero, so a name of exactly the
    // limit passes only if the field has room for that zero besides.
    EXPECT_EQ(c.style ? RecordData<CatalogueStyleData>(record)->name : ItemOf(record).name, c.name);
    // An item carries just the flags it was made with, while a style gets the menu flag without
    // asking for it.
    EXPECT_EQ(record->flags, c.style ? uint32_t{RECORD_HASMENU} : uint32_t{RECORD_CONTAINER});
    // The record was not linked into any list, so it is freed by itself.
    FreeMemory(record);
  }
}

TEST_F(CatalogueFileTest, PathsAreStoredRelativeToTheirFolders) {
  tsltest::TempDir content;
  // Has to be set before the write, which replaces this folder at the start of a path by
  // %CompanyContent%.
  ASSERT_EQ(WriteOption(content.path().c_str(), "CompanyContent"), 1);
  tsltest::TempDir elsewhere;
  Tree tree;
  // One path for each outcome: below the catalogue's own folder it is written with %base%, below
  // the CompanyContent folder with that name, and anywhere else in full. The files themselves are
  // not created, as the catalogue handles just the text of the paths.
  const std::string own = folder_.file("pictures\\logo.gif");
  const std::string shared = content.file("styles\\house.dot");
  const std::string outside = elsewhere.file("x.htm");
  strcpy(tree->templatePath, shared.c_str());
  AddItem(&tree.list(CATALOGUE_CONTENT), nullptr, 0, "Logo", own.c_str());
  AddItem(&tree.list(CATALOGUE_CONTENT), nullptr, 0, "Shared", shared.c_str());
  AddItem(&tree.list(CATALOGUE_CONTENT), nullptr, 0, "Outside", outside.c_str());

  const std::string bytes = Write(tree, "paths.tsk");
  EXPECT_NE(bytes.find("template=\"%CompanyContent%\\styles\\house.dot\""), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("href=\"%base%\\pictures\\logo.gif\""), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("href=\"%CompanyContent%\\styles\\house.dot\""), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("href=\"" + outside + "\""), std::string::npos) << bytes;

  Tree back;
  CatalogueReadProblem problem;
  // Read from the folder it was written to, so that %base% stands for the same place again.
  ASSERT_EQ(ReadCatalogueFileChecked(nullptr, Self(), &back.tree, folder_.file("paths.tsk").c_str(), &problem), 1);
  // In the tree paths are full; the short forms exist in the file alone.
  EXPECT_EQ(back->templatePath, shared);
  const RecordNode* item = back.list(CATALOGUE_CONTENT);
  EXPECT_EQ(ItemOf(item).href, own);
  EXPECT_EQ(ItemOf(item->next).href, shared);
  EXPECT_EQ(ItemOf(item->next->next).href, outside);
}

TEST_F(CatalogueFileTest, ElementNamesAreFoundWithoutRegardToCase) {
  // The unknown element holds an item whose name the reader does know, to show that what lies
  // inside an unknown element is skipped with it. The footers element has no end tag and still has
  // to deliver its selected value.
  const std::string text = std::string(kDeclaration) +
                           "<TESSALINE-CATALOGUE build=\"1\">\r\n"
                           "  <Content>\r\n    <ITEM name=\"A\" />\r\n  </CONTENT>\r\n"
                           "  <unheard-of colour=\"red\">\r\n    <item name=\"not ours\" />\r\n  </unheard-of>\r\n"
                           "  <footers selected=\"Simple\" />\r\n"
                           "</Tessaline-Catalogue>\r\n";
  Tree tree;
  CatalogueReadProblem problem;
  ASSERT_EQ(Read(tree, text, &problem), 1) << problem.reasonId;
  ASSERT_NE(tree.list(CATALOGUE_CONTENT), nullptr);
  EXPECT_STREQ(ItemOf(tree.list(CATALOGUE_CONTENT)).name, "A");
  // The item inside the unknown element must not have slipped into the content list that came
  // before it.
  EXPECT_EQ(tree.list(CATALOGUE_CONTENT)->next, nullptr);
  EXPECT_STREQ(tree->footerLayout, "Simple");
  // One, not two: the skipped element counts, the item inside it does not.
  EXPECT_EQ(problem.passedOver, 1);
}

// What the reader leaves out of the tree it names, each element once:
// an element it does not know with all it holds, and what a prompt or a
// style holds; a prompt written with an end tag and nothing in it loses
// nothing.
TEST_F(CatalogueFileTest, TheReaderNamesWhatItLeavesOut) {
  // The low build number keeps these files clear of the refusal of files from a newer build.
  const std::string head = std::string(kDeclaration) + "<tessaline-catalogue build=\"1\">\r\n";
  const std::string tail = "</tessaline-catalogue>\r\n";
  const struct {
    const char* what;
    std::string body;
    // Counts each element passed over, repeats included, but not what lies inside one. Two notes
    // and a picture give 3; a hint with another element in it counts as 1, which with the style's
    // child gives 2. An attribute too long to keep counts as 1 too, although its item is read.
    int passedOver;
    // Gives each name once, in the order first met, so it can be shorter than the count: 3 passed
    // over, but two names for the notes and the picture.
    const char* names;
  } cases[] = {
      {"nothing unknown", "  <prompts>\r\n    <prompt type=\"4003\"></prompt>\r\n  </prompts>\r\n", 0, ""},
      {"an unknown section with an item in it",
       "  <glossary>\r\n    <item name=\"a\" />\r\n    <term />\r\n  </glossary>\r\n", 1, "<glossary>"},
      {"unknown records in a section, one twice",
       "  <content>\r\n    <note text=\"1\" />\r\n    <item name=\"a\">\r\n      <note text=\"2\" />\r\n"
       "      <picture />\r\n    </item>\r\n  </content>\r\n",
       3, "<note>, <picture>"},
      {"more attributes on an item than are kept",
       "  <content>\r\n    <item name=\"a\" huge=\"" + std::string(5000, 'x') + "\" />\r\n  </content>\r\n", 1,
       "<item huge>"},
      {"what a prompt and a style hold",
       "  <prompts>\r\n    <prompt type=\"4003\">\r\n      <hint>\r\n        <b />\r\n      </hint>\r\n"
       "    </prompt>\r\n  </prompts>\r\n  <styles>\r\n    <style style=\"Body\">\r\n      <font-feature />\r\n"
       "    </style>\r\n  </styles>\r\n",
       2, "<hint>, <font-feature>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Tree tree;
    CatalogueReadProblem problem;
    // Leaving something out is not a refusal: the read still gives 1 and reports the loss through
    // problem.
    ASSERT_EQ(Read(tree, head + c.body + tail, &problem), 1) << problem.reasonId;
    EXPECT_EQ(problem.passedOver, c.passedOver);
    EXPECT_EQ(problem.passedOverNames, c.names);
  }
}

// A save over a file that holds elements the reader left out asks first,
// naming the file and them: No keeps the file as it is, Yes writes the
// tree without them. A file with nothing left out is saved without a word.
TEST_F(CatalogueFileTest, ASaveOverAFileItDidNotReadWholeAsksFirst) {
  // Left without the root's end tag, so that the unknown elements can be put in before it; end
  // closes either form.
  const std::string known = std::string(kDeclaration) + Root() +
                            "  <properties>\r\n    <item name=\"Owner\" />\r\n  </properties>\r\n";
  // Two unknown elements in two places, one at the top and one inside a second properties section.
  // The term inside the glossary is not expected in the question, since it goes with its parent.
  const std::string unknown = known +
                              "  <glossary>\r\n    <term name=\"hotspot\" />\r\n  </glossary>\r\n"
                              "  <properties>\r\n    <rating stars=\"5\" />\r\n  </properties>\r\n";
  const std::string end = "</tessaline-catalogue>\r\n";
  const struct {
    const char* what;
    std::string before;
    // In the last case the answer is No as well: should the save ask there, it would be called off
    // and the case would fail.
    int answer;
    bool asked;
    bool written;
  } cases[] = {
      {"elements left out, No", unknown + end, IDNO, true, false},
      {"elements left out, Yes", unknown + end, IDYES, true, true},
      {"nothing left out", known + end, IDNO, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = folder_.file("held.tsk");
    // Written anew for each case, because the case answered with Yes replaces the file.
    ASSERT_TRUE(tsltest::WriteFileBytes(path, c.before));
    Tree tree;
    CatalogueReadProblem problem;
    ASSERT_EQ(ReadCatalogueFileChecked(nullptr, Self(), &tree.tree, path.c_str(), &problem), 1);
    // Makes the tree differ from the file, so that a save that was carried out can be told from a
    // file left alone.
    tree->max = 7;
    // WriteCatalogueFile puts the tree in a file beside the real one without asking anything,
    // which gives the bytes an agreed save should produce.
    const std::string saved = Write(tree, "expected.tsk");
    tsltest::MessageBoxScript boxes(c.answer);
    EXPECT_EQ(SaveCatalogueFile(nullptr, Self(), tree.tree, path.c_str()), c.written ? 1 : 0);
    EXPECT_EQ(tsltest::ReadFileBytes(path), c.written ? saved : c.before);
    if (c.asked) {
      ASSERT_EQ(boxes.shown().size(), 1u);
      EXPECT_EQ(boxes.shown()[0].text, "The catalog \"" + path +
                                           "\" holds elements this program does not know: <glossary>, <rating>.\r\n"
                                           "Saving it leaves them out of the file. Save it all the same?");
      EXPECT_EQ(boxes.shown()[0].type & MB_TYPEMASK, static_cast<UINT>(MB_YESNO));
      // The second button of a Yes/No box is No, so pressing Enter without reading keeps the file.
      EXPECT_EQ(boxes.shown()[0].type & MB_DEFMASK, static_cast<UINT>(MB_DEFBUTTON2));
    } else {
      // The text after << is evaluated only when the expectation fails, so shown()[0] is not
      // reached on an empty list. The same form is used in the tests below.
      EXPECT_TRUE(boxes.shown().empty()) << boxes.shown()[0].text;
    }
  }
}

// A damaged or hostile file is refused with what is wrong, the tree is
// left empty and the file is not touched.
TEST_F(CatalogueFileTest, DamagedFilesAreRefusedWithTheirDamage) {
  const std::string head = std::string(kDeclaration) + "<tessaline-catalogue build=\"1\">\r\n";
  const std::string tail = "</tessaline-catalogue>\r\n";
  const std::string longName(200, 'n');
  // The long values test different limits. Names of 129 and 65 bytes do not fit their fields,
  // while 20000 bytes overrun what one tag may hold and are reported as such, not as a long value.
  // The 5000-byte attribute in the test above still stays under that tag limit.
  const struct {
    const char* what;
    std::string text;
    CatalogueReadStatus status;
    // Goes with CATALOGUE_READ_DAMAGED; for the other states the status says enough and the reason
    // is 0.
    int reason;
  } cases[] = {
      {"empty file", "", CATALOGUE_READ_NOT_CATALOGUE, 0},
      {"another root", std::string(kDeclaration) + "<tessaline-file>\r\n</tessaline-file>\r\n",
       CATALOGUE_READ_NOT_CATALOGUE, 0},
      {"plain text", "hello", CATALOGUE_READ_DAMAGED, IDS_CATALOGUE_TEXT_OUTSIDE},
      {"newer build", std::string(kDeclaration) + "<tessaline-catalogue generator=\"Future 9\" build=\"4294967295\">" + tail,
       CATALOGUE_READ_NEWER, 0},
      {"cut short", head + "  <content>\r\n    <item name=\"A\" />\r\n", CATALOGUE_READ_DAMAGED,
       IDS_CATALOGUE_END_MISSING},
      {"cut inside a tag", head + "  <content>\r\n    <item name=\"A", CATALOGUE_READ_DAMAGED,
       IDS_CATALOGUE_TAG_UNCLOSED},
      {"tag runs into the next", head + "  <content>\r\n    <item name=\"A />\r\n  </content>\r\n" + tail,
       CATALOGUE_READ_DAMAGED, IDS_CATALOGUE_TAG_UNCLOSED},
      {"name too long for its field",
       head + "  <content>\r\n    <item name=\"" + std::string(129, 'x') + "\" />\r\n  </content>\r\n" + tail,
       CATALOGUE_READ_DAMAGED, IDS_CATALOGUE_VALUE_TOO_LONG},
      {"style name too long",
       head + "  <styles>\r\n    <style style=\"" + std::string(65, 's') + "\" />\r\n  </styles>\r\n" + tail,
       CATALOGUE_READ_DAMAGED, IDS_CATALOGUE_VALUE_TOO_LONG},
      {"selected name too long", head + "  <footers selected=\"" + std::string(129, 'f') + "\" />\r\n" + tail,
       CATALOGUE_READ_DAMAGED, IDS_CATALOGUE_VALUE_TOO_LONG},
      {"tag larger than a catalogue holds",
       head + "  <content>\r\n    <item name=\"" + std::string(20000, 'x') + "\" />\r\n  </content>\r\n" + tail,
       CATALOGUE_READ_DAMAGED, IDS_CATALOGUE_TAG_TOO_LONG},
      {"element name too long", head + "  <" + longName + " />\r\n" + tail, CATALOGUE_READ_DAMAGED,
       IDS_CATALOGUE_NAME_TOO_LONG},
      {"number in lower case", head + "  <content>\r\n    <item flags=\"#0000ff00\" />\r\n  </content>\r\n" + tail,
       CATALOGUE_READ_DAMAGED, IDS_CATALOGUE_NUMBER},
      {"end tag of another element", head + "  <content>\r\n    <item name=\"A\">\r\n  </content>\r\n" + tail,
       CATALOGUE_READ_DAMAGED, IDS_CATALOGUE_END_MISMATCH},
      {"item at the top", head + "  <item name=\"A\" />\r\n" + tail, CATALOGUE_READ_DAMAGED,
       IDS_CATALOGUE_OUT_OF_PLACE},
      {"section inside a section", head + "  <content>\r\n    <links>\r\n    </links>\r\n  </content>\r\n" + tail,
       CATALOGUE_READ_DAMAGED, IDS_CATALOGUE_OUT_OF_PLACE},
      {"value without quotes", head + "  <content>\r\n    <item name=A />\r\n  </content>\r\n" + tail,
       CATALOGUE_READ_DAMAGED, IDS_CATALOGUE_NAME_DAMAGED},
      {"start tag ended as an instruction", std::string(kDeclaration) + "<tessaline-catalogue build=\"1\"?>\r\n" + "  <content>\r\n  </content>\r\n" + tail, CATALOGUE_READ_DAMAGED, IDS_CATALOGUE_NAME_DAMAGED},
      {"elements after the end", head + tail + "<content>\r\n</content>\r\n", CATALOGUE_READ_DAMAGED,
       IDS_CATALOGUE_OUT_OF_PLACE},
      {"zero byte", head + "  <content>\r\n    <item name=\"A" + std::string(1, '\0') + "\" />\r\n  </content>\r\n" + tail,
       CATALOGUE_READ_DAMAGED, IDS_CATALOGUE_TAG_UNCLOSED},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Tree tree;
    // Gives the reader something to clear: the empty lists checked below then show that old
    // records go too, not just those of the refused file.
    AddItem(&tree.list(CATALOGUE_CONTENT), nullptr, 0, "left from before");
    CatalogueReadProblem problem;
    EXPECT_EQ(Read(tree, c.text, &problem), 0);
    EXPECT_EQ(problem.status, c.status);
    EXPECT_EQ(problem.reasonId, c.reason);
    // The tree itself is still there after a refusal, with each of its lists empty.
    for (RecordNode* list : tree->lists) EXPECT_EQ(list, nullptr);
    EXPECT_EQ(tsltest::ReadFileBytes(folder_.file("input.tsk")), c.text);
    const std::string message = CatalogueReadProblemText(Self(), "input.tsk", problem);
    EXPECT_NE(message.find("input.tsk"), std::string::npos) << message;
    if (c.status == CATALOGUE_READ_NEWER) {
      // The message for a newer file also names the program that wrote it, taken from the root's
      // generator attribute.
      EXPECT_NE(message.find("Future 9"), std::string::npos) << message;
    }
  }
}

// A file cut short says where it ended and which end tag it still owed.
TEST_F(CatalogueFileTest, AFileCutShortNamesTheEndTagItOwed) {
  const std::string head = std::string(kDeclaration) + "<tessaline-catalogue build=\"1\">\r\n";
  const struct {
    std::string text;
    // The end tag of the innermost element still open. In the first text the item closes itself,
    // so content is owed; in the second item A is open around a closed B, so an item's end is
    // owed; in the third just the root remains.
    const char* owed;
  } cases[] = {
      {head + "  <content>\r\n    <item name=\"A\" />\r\n", "</content>"},
      {head + "  <content>\r\n    <item name=\"A\">\r\n      <item name=\"B\" />\r\n", "</item>"},
      {head + "  <content>\r\n  </content>\r\n", "</tessaline-catalogue>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.owed);
    Tree tree;
    CatalogueReadProblem problem;
    EXPECT_EQ(Read(tree, c.text, &problem), 0);
    EXPECT_EQ(problem.reasonId, IDS_CATALOGUE_END_MISSING);
    // The file holds the text byte for byte, so its size is also the position at which the reader
    // ran out of input.
    EXPECT_EQ(CatalogueReadProblemText(Self(), "input.tsk", problem),
              "The catalog \"input.tsk\" is damaged and was not opened: the file ends at byte " +
                  std::to_string(c.text.size()) + ", where " + c.owed + " was expected.");
  }
}

TEST_F(CatalogueFileTest, ItemsNestedBeyondWhatCanBeWrittenAreRefused) {
  std::string text = std::string(kDeclaration) + "<tessaline-catalogue>\r\n<content>\r\n";
  // None of the items is closed, so a reader that looked at depth only after the end of the file
  // would report a missing end tag. The reason expected below shows that the depth is checked as
  // the start tags come in.
  for (int i = 0; i < 100; ++i) text += "<item name=\"n\">\r\n";
  Tree tree;
  CatalogueReadProblem problem;
  EXPECT_EQ(Read(tree, text, &problem), 0);
  EXPECT_EQ(problem.reasonId, IDS_CATALOGUE_TOO_DEEP);
}

// A file that cannot be opened has its own status, apart from damage, and still leaves a usable
// tree: old records gone and the default value in online.
TEST_F(CatalogueFileTest, AMissingFileGivesAnEmptyTree) {
  Tree tree;
  AddItem(&tree.list(CATALOGUE_CONTENT), nullptr, 0, "left from before");
  CatalogueReadProblem problem;
  EXPECT_EQ(ReadCatalogueFileChecked(nullptr, Self(), &tree.tree, folder_.file("none.tsk").c_str(), &problem), 0);
  EXPECT_EQ(problem.status, CATALOGUE_READ_CANNOT_OPEN);
  EXPECT_EQ(tree.list(CATALOGUE_CONTENT), nullptr);
  EXPECT_EQ(tree->online, 0x80000000u);
}

// A save that cannot be completed leaves the catalogue that was there.
TEST_F(CatalogueFileTest, AFailedSaveKeepsTheOldFile) {
  Tree old;
  AddItem(&old.list(CATALOGUE_CONTENT), nullptr, 0, "Old");
  const std::string path = folder_.file("kept.tsk");
  const std::string before = Write(old, "kept.tsk");

  // Items nested deeper than the writer can close.
  Tree deep;
  RecordNode** head = &deep.list(CATALOGUE_CONTENT);
  RecordNode* parent = nullptr;
  // Each item becomes the parent of the next and head moves to its child list, so this builds a
  // chain 80 deep with one record at each level.
  for (int i = 0; i < 80; ++i) {
    parent = AddItem(head, parent, RECORD_CONTAINER, "deep");
    head = &parent->child;
  }
  EXPECT_EQ(WriteCatalogueFile(nullptr, Self(), deep.tree, path.c_str()), 0);
  // The failed write had the old catalogue's path as its target, and the old bytes must still be
  // there in full.
  EXPECT_EQ(tsltest::ReadFileBytes(path), before);

  // A name taken by a folder.
  Tree other;
  AddItem(&other.list(CATALOGUE_CONTENT), nullptr, 0, "New");
  const std::string taken = folder_.file("taken.tsk");
  ASSERT_TRUE(CreateDirectoryA(taken.c_str(), nullptr));
  EXPECT_EQ(WriteCatalogueFile(nullptr, Self(), other.tree, taken.c_str()), 0);
  EXPECT_EQ(GetFileAttributesA(taken.c_str()) & FILE_ATTRIBUTE_DIRECTORY, DWORD{FILE_ATTRIBUTE_DIRECTORY});

  // A folder that does not exist.
  EXPECT_EQ(WriteCatalogueFile(nullptr, Self(), other.tree, folder_.file("no\\such.tsk").c_str()), 0);
}

// A global, because the message box hook is a plain function with no place for a test's own data.
// It is cleared before each case so that the count of boxes belongs to that case.
std::vector<std::string> g_boxTexts;

// Stands in for the message box while the hook is set. The text is copied into a string, as the
// caller's buffer need not outlive the call.
int CALLBACK RecordBox(HWND, const char* text, const char*, UINT) {
  g_boxTexts.push_back(text);
  return IDOK;
}

// A path far longer than any message buffer is named whole when reading or
// saving it fails: a cut name would send the user to another file.
TEST_F(CatalogueFileTest, AFailedReadOrSaveNamesTheWholeFile) {
  // The folder in this path does not exist and its name is far beyond the 260 characters of
  // MAX_PATH, so both the read and the save have to fail.
  const std::string path = folder_.file(std::string(1500, 'n') + "\\end.tsk");
  const struct {
    const char* what;
    bool save;
  } cases[] = {{"read", false}, {"save", true}};
  // Sets the hook as it is created and puts the former one back at the end of the scope, also when
  // a fatal check leaves the test early; otherwise later tests would have their boxes swallowed
  // here.
  struct Hooked {
    MessageBoxHook previous = SetMessageBoxHook(RecordBox);
    ~Hooked() { SetMessageBoxHook(previous); }
  } hooked;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    g_boxTexts.clear();
    Tree tree;
    if (c.save) {
      EXPECT_EQ(SaveCatalogueFile(nullptr, Self(), tree.tree, path.c_str()), 0);
    } else {
      // Unlike ReadCatalogueFileChecked, which hands the problem to the caller, this one shows the
      // box itself.
      EXPECT_EQ(ReadCatalogueFile(nullptr, Self(), &tree.tree, path.c_str()), 0);
    }
    ASSERT_EQ(g_boxTexts.size(), 1u);
    EXPECT_NE(g_boxTexts[0].find("\"" + path + "\""), std::string::npos) << g_boxTexts[0];
  }
}

// Files of the earlier writer: Latin-1 declared, letters beyond ASCII as
// references or as bytes of the ANSI code page.
TEST_F(CatalogueFileTest, OlderFilesInLatinOneAreRead) {
  // The tree holds UTF-8 whatever the file declares. The reference 233 becomes the two bytes C3
  // A9, and the raw byte E8 becomes C3 A8; the checks below look for exactly these.
  const std::string text =
      "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n"
      "<tessaline-catalogue generator=\"Tessaline 5.0\" version=\"327680\" build=\"1\">\r\n"
      "  <properties>\r\n    <item flags=\"#00000001\" name=\"Caf&#233;\" href=\"Cr\xE8me\" />\r\n  </properties>\r\n"
      "</tessaline-catalogue>\r\n";
  Tree tree;
  CatalogueReadProblem problem;
  ASSERT_EQ(Read(tree, text, &problem), 1);
  const RecordNode* property = tree.list(CATALOGUE_PROPERTIES);
  ASSERT_NE(property, nullptr);
  EXPECT_STREQ(ItemOf(property).name, "Caf\xC3\xA9");
  EXPECT_STREQ(ItemOf(property).href, "Cr\xC3\xA8me");
  // The file's own bit 0x1 with the menu flag 0x100 that the reader adds.
  EXPECT_EQ(property->flags, 0x101u);
}

// Everything after the root's start tag, which names the writing program.
std::string Body(const std::string& file) {
  const size_t root = file.find("<tessaline-catalogue");
  // A missing root is passed on as npos, and either a missing root or a missing line end after it
  // gives an empty text. Otherwise the result starts with that line end.
  const size_t end = root == std::string::npos ? root : file.find('\n', root);
  return end == std::string::npos ? std::string() : file.substr(end);
}

// A catalogue as the designer keeps it: every section, nesting, prompts,
// properties of each kind, layouts and paths under both folders.
TEST_F(CatalogueFileTest, ASavedCatalogueIsWrittenBackByteForByte) {
  const std::string fixture = tsltest::ReadFileBytes(TSL_CATALOGUE_DATA "/sales.tsk");
  ASSERT_FALSE(fixture.empty()) << "fixture missing: " TSL_CATALOGUE_DATA "/sales.tsk";
  tsltest::TempDir content;
  // Set before the read, which needs it to expand the paths that start with this folder.
  ASSERT_EQ(WriteOption(content.path().c_str(), "CompanyContent"), 1);
  const std::string path = folder_.file("Sales.tsk");
  ASSERT_TRUE(tsltest::WriteFileBytes(path, fixture));
  Tree tree;
  CatalogueReadProblem problem;
  ASSERT_EQ(ReadCatalogueFileChecked(nullptr, Self(), &tree.tree, path.c_str(), &problem), 1) << problem.reasonId;
  EXPECT_EQ(std::string(tree->templatePath), content.file("house.dot"));
  EXPECT_EQ(std::string(tree->directory), folder_.file("projects"));
  EXPECT_EQ(tree->online, 0x00FF8000u);
  EXPECT_STREQ(tree->windowLayout, "Tri-pane");
  const RecordNode* logo = tree.list(CATALOGUE_PROPERTIES)->next;
  // The bits 0x2000, 0x100 and 0x1 together.
  EXPECT_EQ(logo->flags, 0x2101u);
  EXPECT_EQ(std::string(ItemOf(logo).href), content.file("logo.gif"));

  ASSERT_EQ(WriteCatalogueFile(nullptr, Self(), tree.tree, path.c_str()), 1);
  // Only what follows the root's start tag is compared, because the writer puts its own program
  // name and version there in place of those in the fixture.
  EXPECT_EQ(Body(tsltest::ReadFileBytes(path)), Body(fixture));
}

// A catalogue a newer build wrote, with attributes this build does not know
// on the root, on sections and on records of every kind, keeps each of
// them, with its value, through a read and a save over its file, and a
// second round gives the same bytes. A value the file quoted with
// apostrophes is written in double quotes that read back the same.
TEST_F(CatalogueFileTest, AttributesThisBuildDoesNotKnowAreWrittenBack) {
  const std::string fixture = tsltest::ReadFileBytes(TSL_CATALOGUE_DATA "/newer.tsk");
  ASSERT_FALSE(fixture.empty()) << "fixture missing: " TSL_CATALOGUE_DATA "/newer.tsk";
  const std::string root = Root();
  // Three characters come off the root so that the extra attribute fits before its closing
  // bracket. In each element the attributes this build knows come first and the kept ones after
  // them. A kept value stays as the file spelled it, so &amp; remains, where the writer's own
  // values would have &#38;. The topics section is written although it holds no records, because
  // it has a kept attribute.
  const std::string expected =
      std::string(kDeclaration) + root.substr(0, root.size() - 3) + " edition=\"team\">\r\n" +
      "  <documents htmlname=\"index\" max=\"4\" print=\"#80000000\" online=\"#80000000\" sync=\"nightly\">\r\n"
      "    <item flags=\"#00000101\" name=\"Manual\" checksum=\"ab12\" />\r\n"
      "  </documents>\r\n"
      "  <content layout=\"grid\">\r\n"
      "    <item flags=\"#00001546\" level=\"12000\" name=\"First document\" collapsed=\"1\">\r\n"
      "      <item flags=\"#00000160\" level=\"1\" name=\"Notice\" note=\"say &#34;hello&#34; &amp; wave\" />\r\n"
      "    </item>\r\n"
      "  </content>\r\n"
      "  <prompts>\r\n"
      "    <prompt type=\"4002\" prompt=\"Welcome\" hint=\"Tab&#9;here\" />\r\n"
      "  </prompts>\r\n"
      "  <topics order=\"alpha\">\r\n"
      "  </topics>\r\n"
      "  <footers selected=\"Simple\" shared=\"yes\">\r\n"
      "  </footers>\r\n"
      "  <layouts>\r\n"
      "  </layouts>\r\n"
      "  <styles selected=\"House\">\r\n"
      "    <style flags=\"#00000100\" style=\"House\" face=\"Arial\" size=\"10\" color=\"#00336699\" weight=\"600\" />\r\n"
      "  </styles>\r\n"
      "</tessaline-catalogue>\r\n";
  const std::string path = folder_.file("Newer.tsk");
  ASSERT_TRUE(tsltest::WriteFileBytes(path, fixture));
  // The second round reads what the first one saved, so meeting the same expected text twice shows
  // that saving no longer changes the file.
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    Tree tree;
    CatalogueReadProblem problem;
    ASSERT_EQ(ReadCatalogueFileChecked(nullptr, Self(), &tree.tree, path.c_str(), &problem), 1) << problem.reasonId;
    EXPECT_EQ(problem.passedOver, 0) << problem.passedOverNames;
    // With No as the answer a question would stop the save, so the result of 1 shows that kept
    // attributes are not treated as elements left out.
    tsltest::MessageBoxScript boxes(IDNO);
    EXPECT_EQ(SaveCatalogueFile(nullptr, Self(), tree.tree, path.c_str()), 1);
    EXPECT_TRUE(boxes.shown().empty()) << boxes.shown()[0].text;
    EXPECT_EQ(tsltest::ReadFileBytes(path), expected);
  }
}

// Items that replace a list's items (the add-in's properties the
// catalogue's) take the kept attributes of the item of their name: two of
// one name each those of one of the two, in order, and an item of a new
// name none. The replaced list keeps its own.
TEST(KeptAttributes, EachReplacingItemTakesThoseOfTheItemOfItsName) {
  RecordNode* replaced = nullptr;
  for (const auto& [name, kept] : {std::pair<const char*, const char*>{"Owner", "audience=\"staff\""},
                                   {"Region", "scope=\"europe\""},
                                   {"Owner", "audience=\"board\""},
                                   {"Plain", ""}}) {
    RecordNode* item = Append(&replaced, nullptr, NewCatalogueItem(0, name));
    // An item whose text is empty gets no kept attributes at all, which covers the case of a
    // matching name with nothing to take.
    if (*kept) {
      ASSERT_TRUE(KeepAttributesOn(item, kept));
    }
  }
  RecordNode* list = nullptr;
  for (const char* name : {"Owner", "Logo", "Region", "Owner", "Owner", "Plain"})
    Append(&list, nullptr, NewCatalogueItem(0, name));
  ASSERT_TRUE(KeepAttributesOfReplaced(list, replaced));
  std::vector<std::string> taken;
  for (const RecordNode* item = list; item; item = item->next) taken.push_back(KeptAttributesOf(item));
  // The first Owner takes staff and the second board; the third finds both used up and gets
  // nothing. Logo has no item of its name, and Plain has one without attributes, so both are empty
  // too.
  EXPECT_EQ(taken, (std::vector<std::string>{"audience=\"staff\"", "", "scope=\"europe\"", "audience=\"board\"", "", ""}));
  // The attributes are copied, not moved: the first replaced item still has its own.
  EXPECT_STREQ(KeptAttributesOf(replaced), "audience=\"staff\"");
  // Neither list hangs in a tree, so both are freed here.
  DeleteAllFromLinkedList(&list);
  DeleteAllFromLinkedList(&replaced);
}

// A save goes over a file only while it holds what the tree was read from
// or last saved as: a file another program changed or replaced since is
// named in a box and keeps its bytes. The same text written again, a file
// gone, an empty file and a second save of the same tree go on.
TEST_F(CatalogueFileTest, ASaveNeverGoesOverAFileChangedSinceItWasRead) {
  const std::string head = std::string(kDeclaration) + Root();
  const std::string end = "</tessaline-catalogue>\r\n";
  const std::string original = head + "  <properties>\r\n    <item name=\"Owner\" />\r\n  </properties>\r\n" + end;
  // Owner and Buyer have the same number of letters, so the two files are equally long and the
  // size alone cannot give the change away.
  const std::string other = head + "  <properties>\r\n    <item name=\"Buyer\" />\r\n  </properties>\r\n" + end;
  enum Change {
    kNone,
    kSameTextAgain,
    kReplaced,
    kRemoved,
    kSavedBefore,
    kNeverRead,
    kEmptyNeverRead,
  };
  const struct {
    const char* what;
    Change change;
    bool written;
  } cases[] = {
      {"unchanged", kNone, true},
      {"the same text written again", kSameTextAgain, true},
      {"replaced by a catalogue of the same length", kReplaced, false},
      {"removed", kRemoved, true},
      {"saved by this tree before", kSavedBefore, true},
      {"a file there that the tree never read", kNeverRead, false},
      {"an empty file there that the tree never read", kEmptyNeverRead, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = folder_.file("held.tsk");
    ASSERT_TRUE(tsltest::WriteFileBytes(path, original));
    Tree tree;
    CatalogueReadProblem problem;
    if (c.change == kEmptyNeverRead) {
      // The tree is not read from this file, but an empty file has nothing to lose, so the save
      // may go ahead. With kNeverRead the original catalogue stays in place instead, and the save
      // must stop.
      ASSERT_TRUE(tsltest::WriteFileBytes(path, ""));
    } else if (c.change != kNeverRead) {
      ASSERT_EQ(ReadCatalogueFileChecked(nullptr, Self(), &tree.tree, path.c_str(), &problem), 1);
    }
    // Keeps the saved text apart from the original, so the file afterwards shows whether the save
    // took place.
    tree->max = 7;
    const std::string saved = Write(tree, "expected.tsk");
    std::string before = original;
    if (c.change == kSameTextAgain) {
      // The file is written again with the same bytes: a check that went by the time of writing
      // would refuse this save, one that goes by content lets it pass.
      ASSERT_TRUE(tsltest::WriteFileBytes(path, original));
    }
    if (c.change == kReplaced) {
      ASSERT_EQ(other.size(), original.size());
      ASSERT_TRUE(tsltest::WriteFileBytes(path, other));
      before = other;
    }
    if (c.change == kRemoved) {
      ASSERT_TRUE(DeleteFileA(path.c_str()));
    }
    if (c.change == kSavedBefore) {
      // The first save uses another value, so the file then holds text that differs both from what
      // was read and from what the second save writes. The second save passes only if the tree
      // took note of the first.
      tree->max = 6;
      ASSERT_EQ(SaveCatalogueFile(nullptr, Self(), tree.tree, path.c_str()), 1);
      tree->max = 7;
    }
    // The answer is Yes, and the save is still expected to give 0 in the refused cases: the box
    // tells the user and does not offer to go on.
    tsltest::MessageBoxScript boxes(IDYES);
    EXPECT_EQ(SaveCatalogueFile(nullptr, Self(), tree.tree, path.c_str()), c.written ? 1 : 0);
    EXPECT_EQ(tsltest::ReadFileBytes(path), c.written ? saved : before);
    if (c.written) {
      EXPECT_TRUE(boxes.shown().empty()) << boxes.shown()[0].text;
    } else {
      ASSERT_EQ(boxes.shown().size(), 1u);
      EXPECT_EQ(boxes.shown()[0].text, "The catalog \"" + path +
                                           "\" was changed or replaced on disk after this program read it, and was "
                                           "not saved over: the file keeps what it holds now, and your changes are "
                                           "not saved.");
    }
  }
}

// Counts each record with all below it, going along siblings in the loop and down by recursion; an
// empty list gives 0. A section holding a folder of two items and one more item counts as 1 + (1 +
// 2) + 1 = 5.
int CountRecords(const RecordNode* first) {
  int count = 0;
  for (const RecordNode* record = first; record; record = record->next) count += 1 + CountRecords(record->child);
  return count;
}

// 16-bit text with its byte-order mark, low or high byte first.
std::string Utf16(const std::string& utf8, bool bigEndian) {
  // The mark is FE FF when the high byte comes first and FF FE when the low byte does. Windows
  // wchar_t is one 16-bit unit, so a character outside the basic range arrives as two units and is
  // written as a pair.
  std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (wchar_t unit : tsl::Utf8ToWide(utf8)) {
    const char low = static_cast<char>(unit & 0xFF), high = static_cast<char>((unit >> 8) & 0xFF);
    // The braces make a string of exactly two characters, so zero bytes, the high half of each
    // ASCII letter, are kept. The euro sign, 20AC, becomes AC 20 with the low byte first and 20 AC
    // with the high byte first.
    bytes += bigEndian ? std::string{high, low} : std::string{low, high};
  }
  return bytes;
}

// A catalogue an editor saved as 16-bit text is read whole, every record
// of it; one whose 16-bit text is broken (a stray byte at its end, half of
// a character pair) is refused, not read as other characters.
TEST_F(CatalogueFileTest, ACatalogueIn16BitTextIsReadWholeOrRefused) {
  std::string fixture = tsltest::ReadFileBytes(TSL_CATALOGUE_DATA "/sales.tsk");
  ASSERT_FALSE(fixture.empty()) << "fixture missing: " TSL_CATALOGUE_DATA "/sales.tsk";
  // A title in other letters, which 16-bit text holds as they are.
  const size_t title = fixture.find("name=\"");
  ASSERT_NE(title, std::string::npos);
  // The 6 skips name=" so that the letters land at the start of the first name's value.
  fixture.insert(title + 6, "Caf\xC3\xA9 \xE2\x82\xAC ");
  tsltest::TempDir content;
  ASSERT_EQ(WriteOption(content.path().c_str(), "CompanyContent"), 1);
  Tree expected;
  CatalogueReadProblem problem;
  ASSERT_EQ(Read(expected, fixture, &problem), 1) << problem.reasonId;
  int records = 0;
  for (RecordNode* list : expected->lists) records += CountRecords(list);
  // Guards the comparison below: equal counts would say little if the fixture held next to
  // nothing.
  ASSERT_GT(records, 10);
  const std::string written = Write(expected, "expected.tsk");

  for (bool bigEndian : {false, true}) {
    SCOPED_TRACE(bigEndian ? "high byte first" : "low byte first");
    Tree tree;
    ASSERT_EQ(Read(tree, Utf16(fixture, bigEndian), &problem), 1) << problem.status << " " << problem.reasonId;
    int read = 0;
    for (RecordNode* list : tree->lists) read += CountRecords(list);
    EXPECT_EQ(read, records);
    // The same bytes as from the UTF-8 form, so neither the encoding nor the byte order of the
    // file read leaves a trace in what is written.
    EXPECT_EQ(Write(tree, "again.tsk"), written);
  }

  const std::string whole = Utf16(fixture, false);
  std::string halfPair = whole;
  // The length is given because the text has zero bytes in it and would otherwise end after the C.
  // This is the inserted title with the low byte first, as in whole.
  const size_t cafe = halfPair.find(std::string("C\0a\0f\0", 6));
  ASSERT_NE(cafe, std::string::npos);
  // The two bytes are the unit D83D, which must be followed by the second half of a pair; here the
  // letter a follows.
  halfPair.replace(cafe, 2, "\x3D\xD8");  // a lone first half of a pair
  const struct {
    const char* what;
    std::string bytes;
  } broken[] = {
      {"a stray byte at the end", whole + "<"},
      {"half of a character pair", halfPair},
  };
  for (const auto& c : broken) {
    SCOPED_TRACE(c.what);
    Tree tree;
    EXPECT_EQ(Read(tree, c.bytes, &problem), 0);
    EXPECT_EQ(problem.status, CATALOGUE_READ_DAMAGED);
    EXPECT_EQ(problem.reasonId, IDS_CATALOGUE_UTF16);
    // The damage lies in the text itself, so no record may come through, not even those that stand
    // before the broken place.
    for (RecordNode* list : tree->lists) EXPECT_EQ(list, nullptr);
    EXPECT_EQ(tsltest::ReadFileBytes(folder_.file("input.tsk")), c.bytes);
  }
}

}  // namespace
