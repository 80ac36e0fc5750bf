// The catalogue exchange between two processes: the designer open on a
// catalogue in this process, the add-in's side in exchange_peer.exe, which
// reads and replaces the catalogue's properties and adds gallery items
// through the shared block. A hostile block changes nothing.
#include "apps/designer/tests/designer_fixture.h"

#include <cstdio>
#include <cstring>

#include "common/win/handles.h"
#include "winlib/catalogue/catalogue_block.h"
#include "interfaces/record_flags.h"

namespace {

using designertest::DesignerTest;

std::string Flags(uint32_t flags) { return std::string(reinterpret_cast<const char*>(&flags), 4); }
std::string Entry(const std::string& name, const std::string& value, uint32_t flags) {
  return name + '\0' + value + '\0' + Flags(flags);
}
std::string Level(int32_t level) { return std::string(reinterpret_cast<const char*>(&level), 4); }

std::string Names(const RecordNode* first) {
  std::string names;
  for (const RecordNode* record = first; record; record = record->next) {
    if (!names.empty()) names += ",";
    names += RecordData<CatalogueItemData>(record)->name;
    if (record->child) names += "[" + Names(record->child) + "]";
  }
  return names;
}

class ExchangeTest : public DesignerTest {
 protected:
  // Runs the peer against the main window while this thread keeps
  // answering the designer's messages; its exit code.
  int Peer(const std::string& arguments) {
    char self[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, self, sizeof self);
    std::string program = self;
    program.erase(program.find_last_of('\\') + 1);
    program += "exchange_peer.exe";
    char window[32];
    snprintf(window, sizeof window, "%llx", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(main_)));
    std::string line = "\"" + program + "\" " + window + " " + arguments;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
      return -1;
    const DWORD start = GetTickCount();
    while (MsgWaitForMultipleObjects(1, &process.hProcess, FALSE, 200, QS_ALLINPUT) != WAIT_OBJECT_0) {
      tsltest::PumpPendingMessages();
      if (GetTickCount() - start > 20000) {
        TerminateProcess(process.hProcess, 1);
        break;
      }
    }
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    const tsl::KernelHandle thread(process.hThread), peer(process.hProcess);
    tsltest::PumpPendingMessages();
    return static_cast<int>(code);
  }
  std::string Block(const char* name, const std::string& bytes) {
    const std::string path = folder_.file(name);
    EXPECT_TRUE(tsltest::WriteFileBytes(path, bytes));
    return path;
  }
  RecordNode* Properties() { return designer::State().tree->lists[CATALOGUE_PROPERTIES]; }
  RecordNode* General() { return designer::FindFixedSection(SECTION_GALLERY); }
};

TEST_F(ExchangeTest, TheAddInReadsAndReplacesTheProperties) {
  MakeCatalog("Company", "Sales");
  OpenPropertiesPage("Developer.exe", "Sales");

  // Nothing was asked yet: a list sent now is not taken.
  EXPECT_EQ(Peer("set \"" + Block("early.bin", Entry("Early", "x", 1) + '\0') + "\""), 0);
  EXPECT_EQ(Names(Properties()), "Owner");

  const std::string out = folder_.file("got.bin");
  ASSERT_EQ(Peer("get \"" + out + "\""), 1);
  EXPECT_EQ(tsltest::ReadFileBytes(out).substr(0, 22), Entry("Owner", "Sales team", 0x101) + '\0');

  const std::string two = Entry("Owner", "Support", 0x101) + Entry("Logo", "C:\\logo.gif", 0x2001) + '\0';
  EXPECT_EQ(Peer("set \"" + Block("two.bin", two) + "\""), 1);
  EXPECT_EQ(Names(Properties()), "Owner,Logo");
  EXPECT_STREQ(RecordData<CatalogueItemData>(Properties())->href, "Support");
  EXPECT_EQ(Properties()->next->flags, ITEM_FILE_PROPERTY | ITEM_AUTHOR_PROPERTY);
  EXPECT_TRUE(designer::State().modified);
  EXPECT_EQ(SendMessageA(Item(IDC_PROPERTIES), LB_GETCOUNT, 0, 0), 2);
  Screenshot("designer_exchange_properties.bmp");

  // A block without the empty name that ends the list changes nothing.
  EXPECT_EQ(Peer("set \"" + Block("hostile.bin", std::string(0xFFFF, 'A')) + "\""), 0);
  EXPECT_EQ(Names(Properties()), "Owner,Logo");

  // A list longer than the block goes as far as it fits, and the answer
  // says it is not all, so that the add-in never hands it back as the list.
  RecordNode* last = Properties()->next;
  for (int n = 0; n < 300; ++n) {
    RecordNode* property = NewCatalogueItem(ITEM_AUTHOR_PROPERTY | RECORD_HASMENU, ("Long " + std::to_string(n)).c_str());
    ASSERT_NE(property, nullptr);
    memset(RecordData<CatalogueItemData>(property)->href, 'v', 250);
    AppendToLinkedList(&designer::State().tree->lists[CATALOGUE_PROPERTIES], nullptr, property, last);
    last = property;
  }
  EXPECT_EQ(Peer("get \"" + out + "\""), kPropertiesPartial);
}

// The block carries a property's name, value and flags only. Attributes a
// newer build wrote on a property stay with it when the add-in replaces the
// properties and the catalogue is saved: each with the property of its
// name, none on a new property, and gone with a property the add-in left
// out.
TEST_F(ExchangeTest, PropertiesTheAddInReplacesKeepTheAttributesThisBuildDoesNotKnow) {
  const std::string path = MakeCatalog("Company", "Sales");
  std::string text = tsltest::ReadFileBytes(path);
  const std::string owner = "name=\"Owner\" href=\"Sales team\" />";
  const size_t at = text.find(owner);
  ASSERT_NE(at, std::string::npos) << text;
  text.replace(at, owner.size(),
               "name=\"Owner\" href=\"Sales team\" audience=\"staff\" />\r\n"
               "    <item flags=\"#00000101\" name=\"Region\" href=\"EMEA\" scope=\"europe\" />");
  ASSERT_TRUE(tsltest::WriteFileBytes(path, text));
  OpenPropertiesPage("Developer.exe", "Sales");
  ASSERT_EQ(Peer("get \"" + folder_.file("got.bin") + "\""), 1);
  const std::string list = Entry("Logo", "C:\\logo.gif", 0x2001) + Entry("Owner", "Support", 0x101) + '\0';
  ASSERT_EQ(Peer("set \"" + Block("set.bin", list) + "\""), 1);
  ASSERT_EQ(designer::SaveCatalog(main_, true), 1) << ::testing::PrintToString(designertest::g_boxes);
  const std::string saved = tsltest::ReadFileBytes(path);
  const size_t from = saved.find("<properties>"), to = saved.find("</properties>");
  ASSERT_NE(to, std::string::npos) << saved;
  EXPECT_EQ(saved.substr(from, to - from),
            "<properties>\r\n"
            "    <item flags=\"#00002101\" name=\"Logo\" href=\"C:\\logo.gif\" />\r\n"
            "    <item flags=\"#00000101\" name=\"Owner\" href=\"Support\" audience=\"staff\" />\r\n"
            "  ");
}

// Blocks the add-in's side may leave damaged (a properties list without
// its end, a property or gallery item whose name is longer than its field,
// a gallery item at no level) are refused and change nothing: the
// catalogue is not marked changed, and when the user closes Developer its
// file is byte for byte as it was.
TEST_F(ExchangeTest, DamagedBlocksLeaveTheCatalogueFileAsItWas) {
  const std::string path = MakeCatalog("Company", "Sales");
  const std::string before = tsltest::ReadFileBytes(path);
  OpenPropertiesPage("Developer.exe", "Sales");
  ASSERT_EQ(Peer("get \"" + folder_.file("got.bin") + "\""), 1);
  ASSERT_EQ(Peer("prepare"), 1);
  const std::string nameEnd(1, '\0');
  const struct {
    const char* what;
    const char* verb;
    std::string bytes;
  } cases[] = {
      {"a properties list without its end", "set", std::string(0xFFFF, 'A')},
      {"a property name longer than its field", "set", Entry(std::string(200, 'N'), "x", 1) + '\0'},
      {"a gallery item at no level", "add", Level(99) + "Deep" + nameEnd + nameEnd},
      {"a gallery item name longer than its field", "add", Level(1) + std::string(200, 'G') + nameEnd + nameEnd},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Peer(std::string(c.verb) + " \"" + Block("damaged.bin", c.bytes) + "\""), 0);
  }
  EXPECT_FALSE(designer::State().modified);
  EXPECT_EQ(Names(Properties()), "Owner");
  EXPECT_EQ(General() ? General()->child : nullptr, nullptr);
  designertest::g_boxes.clear();
  SendMessageA(main_, WM_CLOSE, 0, 0);
  tsltest::PumpPendingMessages();
  EXPECT_FALSE(IsWindow(main_)) << "Developer did not close";
  Close();
  EXPECT_TRUE(designertest::g_boxes.empty()) << designertest::g_boxes.front();
  EXPECT_EQ(tsltest::ReadFileBytes(path), before);
}

TEST_F(ExchangeTest, GalleryItemsFromTheAddInLandByTheirLevels) {
  MakeCatalog("Company", "Sales");
  OpenPropertiesPage("Developer.exe", "Sales");
  ASSERT_NE(General(), nullptr);
  const std::string letter = Level(1) + std::string("Letter\0C:\\c\\l.rtf\0C:\\c\\l.emf\0\0", 32);
  const std::string greeting = Level(2) + std::string("Greeting\0C:\\c\\g.rtf\0C:\\c\\g.emf\0\0", 34);
  EXPECT_EQ(Peer("prepare"), 1);
  EXPECT_EQ(Peer("add \"" + Block("letter.bin", letter) + "\""), 1);
  EXPECT_EQ(Peer("add \"" + Block("greeting.bin", greeting) + "\""), 1);
  EXPECT_EQ(Names(General()->child), "Untitled section[Letter,Greeting]");
  EXPECT_TRUE(designer::State().modified);

  // Level 99 is no level: the item is refused.
  EXPECT_EQ(Peer("add \"" + Block("deep.bin", Level(99) + std::string("Deep\0\0", 6)) + "\""), 0);
  EXPECT_EQ(Names(General()->child), "Untitled section[Letter,Greeting]");
}

TEST_F(ExchangeTest, TheGalleryPageShowsTheAddInsItemsOnceItIsToldToRefresh) {
  MakeCatalog("Company", "Sales");
  OpenPropertiesPage("Developer.exe", "Sales");
  Click(IDC_NEXT);
  ASSERT_EQ(Page(), IDD_PAGE_GALLERY);
  HWND tree = Item(IDC_GALLERY_TREE);
  const LRESULT before = TreeView_GetCount(tree);
  EXPECT_EQ(Peer("prepare"), 1);
  EXPECT_EQ(Peer("add \"" + Block("letter.bin", Level(1) + std::string("Letter\0C:\\c\\l.rtf\0C:\\c\\l.emf\0\0", 32)) + "\""), 1);
  EXPECT_EQ(TreeView_GetCount(tree), before);
  EXPECT_EQ(Peer("refresh"), 0);
  EXPECT_EQ(TreeView_GetCount(tree), before + 1);
  ASSERT_NE(General()->child, nullptr);
  EXPECT_NE(General()->child->user, 0u);  // it has its line in the tree
  Screenshot("designer_exchange_gallery.bmp");
}

TEST_F(ExchangeTest, EditorStartedByItsNameDoesNotExchange) {
  MakeCatalog("Department", "Support");
  OpenPropertiesPage("Editor.exe", "Support");
  EXPECT_EQ(Peer("get \"" + folder_.file("got.bin") + "\""), 0);
  EXPECT_EQ(Peer("prepare"), 0);
}

}  // namespace
