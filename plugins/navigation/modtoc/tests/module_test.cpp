// modtoc.dll as modbase loads it: its procs in the module table with their
// names and orders, and its record types written to and read back from a
// project file through modbase.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/tests/support/test_support.h"
#include "host/tests/host_binding.h"
#include "plugin_module_host.h"
#include "plugins/navigation/modtoc/modtoc.h"

namespace {

using hosttest::HostBinding;

// Cuts the running executable's path at its last backslash, so the result has no trailing one and
// callers add their own.
std::string BinFolder() {
  char exe[MAX_PATH];
  GetModuleFileNameA(nullptr, exe, sizeof exe);
  std::string bin(exe);
  bin.resize(bin.find_last_of('\\'));
  return bin;
}

// Puts modtoc.dll beside a copy of modbase in folder. The returned path is that of the modbase
// copy, which is what Bind takes. FALSE lets the copy replace a file already there.
std::string CopyWithModtoc(const std::string& folder) {
  const std::string modbase = hosttest::CopyModbase(folder);
  CopyFileA((BinFolder() + "\\modtoc.dll").c_str(), (folder + "\\modtoc.dll").c_str(), FALSE);
  return modbase;
}

TEST(Module, ModbaseLoadsTheProcsOfModule9InTableOrder) {
  // Declared before host, so host is destroyed first and the folder with the copied libraries goes
  // after it.
  tsltest::TempDir folder;
  HostBinding host;
  ASSERT_EQ(host.Bind(CopyWithModtoc(folder.path())), 1);
  host.LoadModules();

  struct Row {
    int procId;
    int kind;
    int order;
    const char* name;
    int recordType;
  };
  const Row rows[] = {
      {1, PROC_KIND_FOOTER, 506, "Navigation toolbar", 1306},
      {2, PROC_KIND_CONTENTS, 470, "Tessaline toolbar table of contents", 1307},
      {3, PROC_KIND_CONTENTS, 480, "Tessaline DeftTOC (tm) table of contents", 1310},
  };
  std::vector<int> procIds;
  // Collects the ids in list order, leaving out entries of other modules, so the comparison below
  // checks the sequence as well as the presence of the procs.
  for (ModuleEntry* entry = host.table.ModuleList; entry; entry = entry->next) {
    if (entry->moduleNumber == MODULE_MODTOC) procIds.push_back(entry->procId);
  }
  // Must stop the test when it fails, since begin() + 3 below would run past the end of a shorter
  // vector. Only the first three ids are compared, so further procs after them are accepted.
  ASSERT_GE(procIds.size(), 3u);
  EXPECT_EQ(std::vector<int>(procIds.begin(), procIds.begin() + 3), (std::vector<int>{1, 2, 3}));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ModuleEntry* entry = host.table.GetModulePntr(MODULE_MODTOC, row.procId);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->kind, row.kind);
    EXPECT_EQ(entry->proc(0, EXTM_GETORDER, 0, 0), row.order);
    char name[128] = "";
    // One call gives two results: the name goes into the buffer, whose size is passed first, and
    // the return value is the proc's record type.
    EXPECT_EQ(entry->proc(0, EXTM_GETNAME, sizeof name, reinterpret_cast<LPARAM>(name)),
              row.recordType);
    EXPECT_STREQ(name, row.name);
  }
  // Each proc registered the record types it uses.
  for (int type : {1306, 1307, 1308, 1309, 1310, 1311, 1314}) {
    EXPECT_NE(host.table.GetRecordHandlerPntr(type), nullptr) << type;
  }
  EXPECT_EQ(host.table.GetModulePntr(MODULE_MODTOC, 3)->proc(0, EXTM_ISTOC, 0, 0), 1);
}

// The attributes RECM_WRITE makes of a record.
std::string WriteAttributes(CallbackTable& table, RecordNode* record) {
  return plugintest::WriteRecordAttributes(table, record);
}

// The name/value list of a tag as the project reader hands it over.
std::string TagValues(const std::vector<std::pair<std::string, std::string>>& pairs) {
  std::string values;
  // The nulls are appended as characters, because a string literal of a null would append nothing.
  // {"attr", "1"} becomes attr, null, 1, null and then the closing null, 8 bytes in all. An empty
  // value also puts two nulls in a row, so the list's end shows only where a name is due.
  for (const auto& [name, value] : pairs) values += name + '\0' + value + '\0';
  return values + '\0';
}

TEST(Module, DefaultRecordsWriteTheirAttributesAndReadThemBack) {
  tsltest::TempDir folder;
  HostBinding host;
  ASSERT_EQ(host.Bind(CopyWithModtoc(folder.path())), 1);
  host.LoadModules();

  // All three procs hang their defaults under this one owner, so each record is looked up by its
  // type afterwards.
  RecordNode owner{};
  for (int procId : {1, 2, 3}) {
    host.table.GetModulePntr(MODULE_MODTOC, procId)
        ->proc(0, EXTM_CREATEDEFAULTS, reinterpret_cast<WPARAM>(&owner), 0);
  }
  RecordNode* toolbar = host.table.FindProperty(&owner, 1306);
  ASSERT_NE(toolbar, nullptr);
  std::vector<std::string> buttons;
  for (RecordNode* button = toolbar->child; button; button = button->next) {
    buttons.push_back(RecordData<TslTocTbarData>(button)->name);
  }
  EXPECT_EQ(buttons, (std::vector<std::string>{"Home", "Previous", "Next", "Up"}));
  RecordNode* list = host.table.FindProperty(&owner, 1307);
  ASSERT_NE(list, nullptr);
  int count = 0;
  for (RecordNode* button = list->child; button; button = button->next) ++count;
  EXPECT_EQ(count, 7);

  // The texts are compared whole, so attribute order, number format and trailing blanks all count.
  const struct {
    int type;
    const char* attributes;
  } expected[] = {
      {1306, "attr=\"3\" "},  // the format has two blanks before href
      {1307, "flags=\"#00000004\" attrib=\"#00000001\""},
      {1310, "contents=\"Contents\" find=\"Find\" index=\"Index\" attrib=\"#00000010\" levels=\"6\""},
      {1311, "selfore=\"#80000000\" selback=\"#80000000\" ovrfore=\"#000000FF\""},
      {1314,
       "attr=\"16\" font=\"Tahoma\" size=\"8\" btnfore=\"#80000000\" btnback=\"#80000000\" "
       "barborder=\"#80000000\" barback=\"#80000000\" colhigh=\"#80000000\" colshadow=\"#80000000\""},
  };
  for (const auto& row : expected) {
    RecordNode* record = host.table.FindProperty(&owner, row.type);
    ASSERT_NE(record, nullptr) << row.type;
    EXPECT_EQ(WriteAttributes(host.table, record), row.attributes) << row.type;
  }
  // The list's first button holds <contents> as its value; the writer turns the angle brackets
  // into numeric character references.
  EXPECT_EQ(WriteAttributes(host.table, list->child),
            "flags=\"#00000001\" type=\"1\" name=\"Contents\" value=\"&#60;contents&#62;\"");
}

TEST(Module, AnOlderToolbarGetsItsButtonsWithTheOldTexts) {
  tsltest::TempDir folder;
  HostBinding host;
  ASSERT_EQ(host.Bind(CopyWithModtoc(folder.path())), 1);
  host.LoadModules();
  RecordHandler* handler = host.table.GetRecordHandlerPntr(1306);
  ASSERT_NE(handler, nullptr);

  // Covers both cases of a button text: "Start" and "Weiter" are kept, while the empty previous
  // and up fall back to default names. The glossary text and href together make a fifth button of
  // type 0.
  std::string token = TagValues({{"attr", "1"}, {"home", "Start"}, {"previous", ""}, {"next", "Weiter"}, {"up", ""}, {"glossary", "Terms"}, {"href", "terms.htm"}});
  char tagName[kTagNameBytes] = "tsl-toolbar";
  TagReader reader{};
  reader.tagName = tagName;
  reader.token = token.data();
  auto* record = reinterpret_cast<RecordNode*>(
      SendRecordMessage(handler, nullptr, RECM_READ, reinterpret_cast<WPARAM>(&reader), 0));
  ASSERT_NE(record, nullptr);
  // The buttons are examined only after RECM_VERIFY has followed RECM_READ.
  SendRecordMessage(handler, record, RECM_VERIFY, 0, 0);

  std::vector<std::string> buttons;
  for (RecordNode* button = record->child; button; button = button->next) {
    const auto* data = RecordData<TslTocTbarData>(button);
    buttons.push_back(std::to_string(data->type) + " " + data->name + " " + data->value);
  }
  EXPECT_EQ(buttons, (std::vector<std::string>{"1 Start <home>", "2 Previous <previous>",
                                               "3 Weiter <next>", "4 Up <up>", "0 Terms terms.htm"}));
  // The record was read with attr 1 and is written with 3, and the old text attributes are no
  // longer written, as the texts now live in the child buttons.
  EXPECT_EQ(WriteAttributes(host.table, record), "attr=\"3\" ");
  // The record was never linked under an owner, so the test releases it itself, while the host is
  // still bound.
  host.table.DeleteAllFromLinkedList(&record);
}

}  // namespace
