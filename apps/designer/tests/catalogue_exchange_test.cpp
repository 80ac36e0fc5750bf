// The shared block's properties list and gallery item, read as hostile
// bytes, and the placing of gallery items by their levels.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "apps/designer/catalogue_exchange.h"
#include "interfaces/record_types.h"
#include "interfaces/record_flags.h"

namespace {

using designer::GalleryItemBlock;
using designer::GalleryLevelTable;

// Checks the byte formats and the tree building declared in catalogue_exchange.h. The small
// helpers put blocks together by hand, so the readers and writers are compared with known bytes
// and not just with each other. A property is a name and a value, each ended by a zero, then four
// flag bytes, and an empty name closes the list. A gallery block starts with a four-byte level,
// followed by its texts and a final zero. The GalleryPlacing tests then add items one after
// another and compare the resulting tree as text.
std::string Flags(uint32_t flags) { return std::string(reinterpret_cast<const char*>(&flags), 4); }
// Adding '\0' as a character keeps the zero in the string, which a literal would lose.
// Entry("Owner", "x", 1) gives 6 + 2 + 4 = 12 bytes.
std::string Entry(const std::string& name, const std::string& value, uint32_t flags) {
  return name + '\0' + value + '\0' + Flags(flags);
}
std::string Level(int32_t level) { return std::string(reinterpret_cast<const char*>(&level), 4); }

// The value goes into href, the field Shape prints after the equals sign. lstrcpyA checks no
// length, so callers pass only short texts.
RecordNode* Property(const char* name, const char* value, uint32_t flags) {
  RecordNode* item = NewCatalogueItem(flags, name);
  lstrcpyA(RecordData<CatalogueItemData>(item)->href, value);
  return item;
}

// "name=value#flags" per record, children in brackets.
std::string Shape(const RecordNode* first, bool withFlags = false) {
  // Siblings are joined by commas and children follow in brackets, so a section A with B and C,
  // followed by D, gives "A[B,C],D". Flags come out in decimal.
  std::string shape;
  for (const RecordNode* record = first; record; record = record->next) {
    const auto* data = RecordData<CatalogueItemData>(record);
    if (!shape.empty()) shape += ",";
    shape += data->name;
    if (withFlags) shape += "=" + std::string(data->href) + "#" + std::to_string(record->flags);
    if (record->child) shape += "[" + Shape(record->child, withFlags) + "]";
  }
  return shape;
}

TEST(CatalogueItemList, PropertiesGoThroughTheBlockAndBack) {
  RecordNode* list = nullptr;
  RecordNode* owner = Property("Owner", "Sales team", 0x101);
  RecordNode* logo = Property("Logo", "C:\\pictures\\logo.gif", 0x2001);
  AppendToLinkedList(&list, nullptr, owner, nullptr);
  AppendToLinkedList(&list, nullptr, logo, owner);
  char block[256];
  // The block is filled with a letter and not zeros, so a missing end mark could not pass
  // unnoticed: the reader below gets all 256 bytes and has to stop at the end that was written.
  memset(block, 'x', sizeof block);
  // Starts at a value the call should not leave, so the 0 checked below must have been written by
  // it.
  size_t left = 9;
  const size_t used = designer::WriteCatalogueItemList(list, block, sizeof block, &left);
  EXPECT_EQ(left, 0u);
  const std::string expected =
      Entry("Owner", "Sales team", 0x101) + Entry("Logo", "C:\\pictures\\logo.gif", 0x2001) + '\0';
  ASSERT_EQ(std::string(block, used), expected);

  RecordNode* read = nullptr;
  ASSERT_TRUE(designer::ReadCatalogueItemList(block, sizeof block, &read));
  // The flags are printed in decimal: 0x101 is 257 and 0x2001 is 8193.
  EXPECT_EQ(Shape(read, true), "Owner=Sales team#257,Logo=C:\\pictures\\logo.gif#8193");
  DeleteAllFromLinkedList(&read);

  // A block too small for the second property keeps the first and the end,
  // and says that one did not fit.
  char small[30];
  // The first property takes 6 + 11 + 4 = 21 bytes and the end mark one more, 22 in all. The
  // second would need another 30, which the block of 30 bytes cannot hold.
  ASSERT_EQ(designer::WriteCatalogueItemList(list, small, sizeof small, &left),
            Entry("Owner", "Sales team", 0x101).size() + 1);
  EXPECT_EQ(left, 1u);
  ASSERT_TRUE(designer::ReadCatalogueItemList(small, sizeof small, &read));
  EXPECT_EQ(Shape(read), "Owner");
  DeleteAllFromLinkedList(&read);
  DeleteAllFromLinkedList(&list);
}

TEST(CatalogueItemList, AHostileListIsRefusedWhole) {
  // Each block breaks one rule: no zero at all, no empty name after the last entry, one flag byte
  // where four are due, or a text one character above the limits of 128 and 260. Several begin
  // with a good entry, which must not come back either.
  const struct {
    const char* what;
    std::string block;
  } cases[] = {
      {"no empty name", std::string(300, 'A')},
      {"entries to the end", Entry("Owner", "x", 1) + Entry("Region", "y", 1)},
      {"flags cut short", Entry("Owner", "x", 1) + std::string("Region\0y\0\1", 10)},
      {"name longer than its field", Entry(std::string(129, 'n'), "x", 1) + '\0'},
      {"value longer than its field", Entry("Owner", std::string(261, 'v'), 1) + '\0'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A pointer that is neither null nor valid, so the null checked below shows that a refusal
    // resets the output.
    RecordNode* read = reinterpret_cast<RecordNode*>(1);
    EXPECT_FALSE(designer::ReadCatalogueItemList(c.block.data(), c.block.size(), &read));
    EXPECT_EQ(read, nullptr);
  }
  // The longest texts the fields hold are taken.
  const std::string longest = Entry(std::string(128, 'n'), std::string(260, 'v'), 1) + '\0';
  RecordNode* read = nullptr;
  ASSERT_TRUE(designer::ReadCatalogueItemList(longest.data(), longest.size(), &read));
  EXPECT_EQ(std::string(RecordData<CatalogueItemData>(read)->href), std::string(260, 'v'));
  DeleteAllFromLinkedList(&read);
}

TEST(GalleryItemBlock, ReadsItemsAndRefusesHostileBlocks) {
  // Levels 1 and 15 are taken, while 0, 16, 99 and -3 are refused, which marks the valid range
  // from both sides. The level and paths columns count only in rows where ok is true. The explicit
  // string lengths are needed because the literals contain zeros.
  const struct {
    const char* what;
    std::string block;
    bool ok;
    int level;
    bool paths;
  } cases[] = {
      {"item", Level(2) + std::string("Table\0C:\\c\\1.rtf\0C:\\c\\1.emf\0\0", 30), true, 2, true},
      {"subsection", Level(1) + std::string("Forms\0\0", 7), true, 1, false},
      {"level 15", Level(15) + std::string("Deep\0\0", 6), true, 15, false},
      {"level 0", Level(0) + std::string("Forms\0\0", 7), false, 0, false},
      {"level 16", Level(16) + std::string("Forms\0\0", 7), false, 0, false},
      {"level 99", Level(99) + std::string("Forms\0\0", 7), false, 0, false},
      {"negative level", Level(-3) + std::string("Forms\0\0", 7), false, 0, false},
      {"no final zero", Level(1) + std::string("Table\0a.rtf\0b.emf\0", 18), false, 0, false},
      {"name without end", Level(1) + std::string(200, 'n'), false, 0, false},
      {"name too long", Level(1) + std::string(129, 'n') + std::string(2, '\0'), false, 0, false},
      {"path too long", Level(1) + "T" + '\0' + std::string(261, 'p') + '\0' + "b" + '\0' + '\0', false, 0, false},
      {"too short", std::string("\1\0", 2), false, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GalleryItemBlock item;
    EXPECT_EQ(designer::ReadGalleryItemBlock(c.block.data(), c.block.size(), &item), c.ok);
    // After a refusal nothing is said about the contents of the item, so only the return value is
    // checked.
    if (!c.ok) continue;
    EXPECT_EQ(item.level, c.level);
    EXPECT_EQ(item.hasPaths, c.paths);
  }
  GalleryItemBlock item;
  // The table above checks only the level and whether there are paths; this block is read once
  // more to see that each text lands in its own field.
  const std::string block = Level(2) + std::string("Table\0C:\\c\\1.rtf\0C:\\c\\1.emf\0\0", 30);
  ASSERT_TRUE(designer::ReadGalleryItemBlock(block.data(), block.size(), &item));
  EXPECT_STREQ(item.name, "Table");
  EXPECT_STREQ(item.content, "C:\\c\\1.rtf");
  EXPECT_STREQ(item.preview, "C:\\c\\1.emf");
}

// The add-in's writer of the gallery block: what it writes reads back as
// it was, an item without a content path goes as a subsection, and an item
// that does not fit the block or its fields writes nothing usable.
TEST(GalleryItemBlockLayout, TheAddInsWriterReadsBack) {
  GalleryItemBlock item;
  item.level = 3;
  lstrcpyA(item.name, "Table");
  item.hasPaths = true;
  lstrcpyA(item.content, "C:\\c\\1.rtf");
  char block[512];
  const size_t used = WriteGalleryItemBlock(item, block, sizeof block);
  // The level takes 4 bytes, "Table" with its zero 6, the content path 11, the empty preview 1 and
  // the closing zero 1, together 23.
  EXPECT_EQ(used, 4 + 6 + 11 + 1 + 1u);  // an empty preview path still has its end
  GalleryItemBlock read;
  ASSERT_TRUE(designer::ReadGalleryItemBlock(block, used, &read));
  EXPECT_EQ(read.level, 3);
  EXPECT_STREQ(read.name, "Table");
  EXPECT_TRUE(read.hasPaths);
  EXPECT_STREQ(read.content, "C:\\c\\1.rtf");
  EXPECT_STREQ(read.preview, "");

  // Emptying the path alone is enough to make a subsection: hasPaths is still true in the item,
  // yet the block shrinks to 11 bytes and reads back without paths.
  item.content[0] = 0;
  ASSERT_EQ(WriteGalleryItemBlock(item, block, sizeof block), 4 + 6 + 1u);
  ASSERT_TRUE(designer::ReadGalleryItemBlock(block, 11, &read));
  EXPECT_FALSE(read.hasPaths);

  // The item needs 11 bytes, so 8 are too few and the writer reports 0.
  EXPECT_EQ(WriteGalleryItemBlock(item, block, 8), 0u);
  // One above the highest level, refused by the writer as it is by the reader.
  item.level = 16;
  EXPECT_EQ(WriteGalleryItemBlock(item, block, sizeof block), 0u);
  item.level = 1;
  // Fills the whole field and so leaves no room for the ending zero; the writer has to notice this
  // and not read on past the name.
  memset(item.name, 'n', sizeof item.name);
  EXPECT_EQ(WriteGalleryItemBlock(item, block, sizeof block), 0u);
}

// Holds the tree and the level table that PlaceGalleryItem works on. The table lives through all
// Add calls of a test, because where an item goes depends on those placed before it.
class GalleryPlacing : public ::testing::Test {
 protected:
  void SetUp() override { general_ = NewCatalogueItem(RECORD_EXPANDED | RECORD_CONTAINER | RECORD_ACCEPTSDROP | RECORD_FIXED, "General content"); }
  // Deletes the root with all that was placed below it, so the tests free nothing themselves.
  void TearDown() override { DeleteAllFromLinkedList(&general_); }
  // Derives both paths from the name, "Letter" giving Letter.rtf and Letter.emf, so a test can
  // tell whose paths a record holds. Without paths the item stands for a subsection.
  RecordNode* Add(int level, const char* name, bool paths = true) {
    GalleryItemBlock item;
    item.level = level;
    lstrcpyA(item.name, name);
    item.hasPaths = paths;
    if (paths) {
      lstrcpyA(item.content, (std::string(name) + ".rtf").c_str());
      lstrcpyA(item.preview, (std::string(name) + ".emf").c_str());
    }
    return designer::PlaceGalleryItem(general_, &levels_, item);
  }
  RecordNode* general_ = nullptr;
  GalleryLevelTable levels_;
};

TEST_F(GalleryPlacing, AnItemBelowAnItemTurnsItIntoASectionHoldingACopyOfItself) {
  // The pointer is kept because the record stays the same one: it becomes the section, and the
  // letter lives on in a new first child.
  RecordNode* first = Add(1, "Letter");
  Add(2, "Greeting");
  Add(2, "Closing");
  Add(1, "Memo");
  EXPECT_EQ(Shape(general_->child), "Untitled section[Letter,Greeting,Closing],Memo");
  EXPECT_EQ(first->flags, kCatalogueSectionFlags);
  EXPECT_EQ(first->image, CATALOGUE_IMAGE_FOLDER);
  // The section must have given up both paths, which the copy now holds; otherwise the letter
  // would be in the tree twice.
  EXPECT_STREQ(RecordData<CatalogueItemData>(first)->href, "");
  EXPECT_STREQ(RecordData<CatalogueItemData>(first)->image, "");
  const RecordNode* copy = first->child;
  EXPECT_STREQ(RecordData<CatalogueItemData>(copy)->href, "Letter.rtf");
  EXPECT_STREQ(RecordData<CatalogueItemData>(copy)->image, "Letter.emf");
  EXPECT_EQ(copy->flags, kCatalogueItemFlags);
  EXPECT_EQ(copy->parent, first);
  // The record after the copy is "Greeting", which keeps the level 2 it was added with.
  EXPECT_EQ(RecordData<CatalogueItemData>(copy->next)->level, 2);
}

TEST_F(GalleryPlacing, ALevelWithNothingAboveItLandsAtTheTop) {
  RecordNode* item = Add(3, "Orphan");
  ASSERT_NE(item, nullptr);
  // Level 3 has no levels 1 and 2 to hang from, so the item goes directly under the root and its
  // stored level becomes 1.
  EXPECT_EQ(item->parent, general_);
  EXPECT_EQ(RecordData<CatalogueItemData>(item)->level, 1);
  // Empties the table but not the tree, so "Orphan" is still there in the final shape while the
  // next items are placed without regard to it.
  levels_.Clear();
  Add(1, "Top");
  RecordNode* deep = Add(7, "Deep");
  // Only level 1 is filled by "Top", so the 7 shrinks to 2, one below the deepest item there. That
  // also turns "Top" into a section with a copy of itself.
  EXPECT_EQ(RecordData<CatalogueItemData>(deep)->level, 2);
  EXPECT_EQ(Shape(general_->child), "Orphan,Untitled section[Top,Deep]");
}

TEST_F(GalleryPlacing, AnItemWithoutPathsIsAnExpandedSubsection) {
  RecordNode* section = Add(1, "Forms", false);
  ASSERT_NE(section, nullptr);
  EXPECT_EQ(section->flags, kCatalogueSectionFlags);
  EXPECT_EQ(section->image, CATALOGUE_IMAGE_FOLDER);
  // The record above is already a section, so the item simply goes into it: the name "Forms" stays
  // and no copy is made, unlike below an item with paths.
  RecordNode* inside = Add(2, "Order form");
  EXPECT_EQ(inside->parent, section);
  EXPECT_EQ(Shape(general_->child), "Forms[Order form]");
}

}  // namespace
