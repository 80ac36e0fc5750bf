// The menu bar as modbase loads it from modtoc.dll: its row of the module
// table, its name and order, and its two records written to and read back
// from a project file's attributes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/tests/support/test_support.h"
#include "plugin_module_host.h"
#include "plugins/navigation/modtoc/menu_bar.h"

namespace {

using hosttest::HostBinding;

// Runs the menu bar through the module table instead of calling its procedure directly. The host
// is declared after the folder and so is destroyed before it, while the folder holding the copied
// modules still exists.
struct MenuModuleFixture : ::testing::Test {
  tsltest::TempDir folder;
  HostBinding host;
  ModuleEntry* entry = nullptr;

  void SetUp() override {
    // The modules can be loaded only once the copy is bound, and the entry exists only once they
    // are loaded. A failed assertion here makes gtest skip the test body, so no test runs with a
    // null entry.
    ASSERT_EQ(host.Bind(plugintest::CopyModbaseWithPlugin(folder.path(), "modtoc.dll")), 1);
    host.LoadModules();
    entry = host.table.GetModulePntr(MODULE_MODTOC, 4);
    ASSERT_NE(entry, nullptr);
  }

  std::string Write(RecordNode* record) { return plugintest::WriteRecordAttributes(host.table, record); }
  RecordNode* Read(int type, const std::vector<std::pair<std::string, std::string>>& pairs) {
    return plugintest::ReadRecordAttributes(host.table, type, pairs);
  }
};

// The name call takes the buffer's size in the first parameter and the buffer in the second. It
// returns a record type, 1312, and the last checks make sure that this type and 1313 both have a
// handler.
TEST_F(MenuModuleFixture, TheMenuBarIsTheFourthFooterOfModule9) {
  EXPECT_EQ(entry->kind, PROC_KIND_FOOTER);
  EXPECT_EQ(entry->proc(0, EXTM_GETORDER, 0, 0), 508);
  char name[64] = "";
  EXPECT_EQ(entry->proc(0, EXTM_GETNAME, sizeof name, reinterpret_cast<LPARAM>(name)), 1312);
  EXPECT_STREQ(name, "Menu bar");
  EXPECT_NE(host.table.GetRecordHandlerPntr(1312), nullptr);
  EXPECT_NE(host.table.GetRecordHandlerPntr(1313), nullptr);
}

// The owner starts zeroed apart from its type, so the two properties found on it can only come
// from the defaults call. An owner whose layout has no entries yet already counts as in use.
TEST_F(MenuModuleFixture, TheDefaultsAreAnEmptyLayoutAnd3DColours) {
  RecordNode owner{};
  owner.type = REC_HEADFOOT;
  entry->proc(0, EXTM_CREATEDEFAULTS, reinterpret_cast<WPARAM>(&owner), 0);
  RecordNode* layout = host.table.FindProperty(&owner, REC_MENU_LAYOUT);
  RecordNode* colors = host.table.FindProperty(&owner, REC_MENU_COLOR);
  ASSERT_NE(layout, nullptr);
  ASSERT_NE(colors, nullptr);
  EXPECT_EQ(layout->child, nullptr);
  EXPECT_TRUE(layout->flags & RECORD_CONTAINER);
  EXPECT_EQ(layout->order, 508);
  EXPECT_EQ(colors->order, 509);
  EXPECT_EQ(Write(layout), "");
  EXPECT_EQ(Write(colors),
            "attr=\"16\" font=\"Tahoma\" size=\"8\" txtfore=\"#80000000\" txtback=\"#80000000\" "
            "selfore=\"#80000000\" selback=\"#80000000\" colhigh=\"#80000000\" "
            "colshadow=\"#80000000\"");
  EXPECT_EQ(entry->proc(0, EXTM_ISINUSE, reinterpret_cast<WPARAM>(&owner), 0), 1);
}

// Each case is read from attributes and written back, and must give the same text in the same
// order. The first two have no link attributes, and none may appear in what is written. The
// expected image follows the kind: 18 for attr 1, and 19 for attr 2 and 3.
TEST_F(MenuModuleFixture, LayoutEntriesKeepTheirKindTextIconAndLink) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> attributes;
    int image;
    const char* written;
  };
  const Case cases[] = {
      {{{"attr", "1"}, {"text", "File &#38; print"}}, 18, "attr=\"1\" text=\"File &#38; print\""},
      {{{"attr", "3"}, {"text", "--- separator ---"}}, 19, "attr=\"3\" text=\"--- separator ---\""},
      {{{"attr", "2"},
        {"text", "Open"},
        {"img", "C:\\icons\\open.gif"},
        {"type", "2"},
        {"topid", "7"},
        {"tgtid", "9"},
        {"topic", "Opening files"},
        {"file", "C:\\tools\\open.exe"},
        {"url", "http://example.com/"},
        {"target", "_blank"}},
       19,
       "attr=\"2\" text=\"Open\" img=\"C:\\icons\\open.gif\" type=\"2\" topid=\"7\" tgtid=\"9\" "
       "topic=\"Opening files\" file=\"C:\\tools\\open.exe\" url=\"http://example.com/\" "
       "target=\"_blank\""},
  };
  for (const Case& c : cases) {
    RecordNode* record = Read(REC_MENU_LAYOUT, c.attributes);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->image, c.image) << c.written;
    EXPECT_EQ(Write(record), c.written);
    host.table.DeleteAllFromLinkedList(&record);
  }
  // The loop has released its records, so the full entry is read again to look at the fields
  // themselves. A round trip alone would not notice two fields swapped in both reading and
  // writing.
  RecordNode* item = Read(REC_MENU_LAYOUT, cases[2].attributes);
  const MenuLayoutData* data = RecordData<MenuLayoutData>(item);
  EXPECT_EQ(data->link.kind, 2);
  EXPECT_STREQ(data->link.file, "C:\\tools\\open.exe");
  EXPECT_STREQ(data->link.target, "_blank");
  host.table.DeleteAllFromLinkedList(&item);
}

}  // namespace
