// The loader asks a plug-in for one row of its proc table per call, with
// the index the last call returned, until it gets 0: every plug-in answers
// its rows in order and reads nothing past its table, whatever it is asked.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "plugins/shared/module_entry.h"
#include "common/win/handles.h"

namespace {

LRESULT TSL_API FirstProc(LPARAM, UINT, WPARAM, LPARAM) { return 1; }
LRESULT TSL_API SecondProc(LPARAM, UINT, WPARAM, LPARAM) { return 2; }

// A row holds a kind, a proc id and a proc, and the zero row ends the table. The second id is 4
// rather than 2, so an id worked out from the index instead of read from the row would fail.
const ModuleTableRow kTwoRows[] = {
    {PROC_KIND_CONTENTS, 1, FirstProc},
    {PROC_KIND_FOOTER, 4, SecondProc},
    {0, 0, nullptr},
};

// An entry whose every field says "not filled".
ModuleEntry Untouched() {
  // The braces zero the remaining fields, so proc starts as null and a non-null one later shows
  // that it was filled.
  ModuleEntry entry{};
  entry.moduleNumber = -7;
  entry.procId = -7;
  entry.kind = -7;
  return entry;
}

// A returned 0 means both "that was the last row" and "no such row", so the fields must tell them
// apart: index 1 returns 0 with id 4 filled in, while index 2, the closing zero row, returns 0 and
// leaves -7. Index 3 lies past the array and -1 before it.
TEST(ModuleEntry, AnswersEachRowInTurnAndNothingOutsideTheTable) {
  struct Case {
    int index;
    int next;
    int32_t procId;  // -7: nothing filled
    int32_t kind;
  };
  const Case cases[] = {
      {0, 1, 1, PROC_KIND_CONTENTS},
      {1, 0, 4, PROC_KIND_FOOTER},
      {2, 0, -7, -7},
      {3, 0, -7, -7},
      {-1, 0, -7, -7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    ModuleEntry entry = Untouched();
    EXPECT_EQ(tslplugin::FillModuleEntry(kTwoRows, 42, c.index, &entry), c.next);
    EXPECT_EQ(entry.procId, c.procId);
    EXPECT_EQ(entry.kind, c.kind);
    EXPECT_EQ(entry.moduleNumber, c.procId == -7 ? -7 : 42);
  }
  EXPECT_EQ(tslplugin::FillModuleEntry(kTwoRows, 42, 0, nullptr), 0);
}

std::string ProgramFolder() {
  char path[MAX_PATH];
  // The length leaves out the terminating null. Below, the + 1 keeps the last backslash, so a file
  // name can be appended directly.
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder(path, length);
  return folder.substr(0, folder.find_last_of('\\') + 1);
}

using Initialize = int(TSL_API*)(int, ModuleEntry*);

TEST(ModuleEntry, EveryPluginWalksItsRowsAndStopsAtTheEnd) {
  struct Plugin {
    const char* file;
    int32_t module;
    std::vector<int32_t> procIds;
  };
  const Plugin plugins[] = {
      {"modchm.dll", MODULE_MODCHM, {1, 2, 3, 4}},
      {"modhelp2.dll", MODULE_MODHELP2, {1}},
      {"modjavahelp.dll", MODULE_MODJAVAHELP, {1}},
      {"modprint.dll", MODULE_MODPRINT, {1}},
      {"modtrail.dll", MODULE_MODTRAIL, {1}},
      {"modtoc.dll", MODULE_MODTOC, {1, 2, 3, 4}},
      {"modtocplus.dll", MODULE_MODTOCPLUS, {1, 2, 3}},
      {"modgallery.dll", MODULE_MODGALLERY, {1}},
      {"moddates.dll", MODULE_MODDATES, {1}},
  };
  for (const Plugin& plugin : plugins) {
    SCOPED_TRACE(plugin.file);
    const tsl::LibraryHandle module(LoadLibraryA((ProgramFolder() + plugin.file).c_str()));
    ASSERT_TRUE(module);
    auto initialize =
        reinterpret_cast<Initialize>(reinterpret_cast<void*>(GetProcAddress(module.get(), "ExtInitialize")));
    ASSERT_NE(initialize, nullptr);

    std::vector<int32_t> walked;
    // For modtoc.dll the indexes run 0, 1, 2, 3 and the last call returns 0, which collects the
    // ids 1 to 4.
    int index = 0;
    do {
      ModuleEntry entry = Untouched();
      const int next = initialize(index, &entry);
      EXPECT_EQ(entry.moduleNumber, plugin.module);
      EXPECT_NE(entry.proc, nullptr);
      walked.push_back(entry.procId);
      ASSERT_TRUE(next == 0 || next == index + 1) << next;
      index = next;
    } while (index != 0 && walked.size() < 32);
    EXPECT_EQ(walked, plugin.procIds);

    // Asked once too often, or with nonsense, a plug-in fills nothing.
    for (int beyond : {static_cast<int>(walked.size()), static_cast<int>(walked.size()) + 5, -1}) {
      ModuleEntry entry = Untouched();
      // After four rows the indexes tried are 4, 9 and -1. The 0 alone would also fit a last row,
      // hence the check of procId.
      EXPECT_EQ(initialize(beyond, &entry), 0) << beyond;
      EXPECT_EQ(entry.procId, -7) << beyond;
    }
    EXPECT_EQ(initialize(0, nullptr), 0);
  }
}

}  // namespace
