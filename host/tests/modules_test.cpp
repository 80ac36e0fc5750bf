// The module table: modbase's twelve procs, then the procs of every
// plug-in of the same release beside modbase, each told EXTM_INIT as soon
// as its entry is linked, and EXTM_UNLOAD before its library is freed once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/tests/support/test_support.h"
#include "host_binding.h"

namespace {

using hosttest::HostBinding;

std::vector<std::pair<int, int>> Entries(const CallbackTable& table) {
  std::vector<std::pair<int, int>> entries;
  for (ModuleEntry* entry = table.ModuleList; entry; entry = entry->next) {
    entries.emplace_back(entry->moduleNumber, entry->procId);
  }
  return entries;
}

TEST(Modules, WithoutPluginsTheListHoldsModbasesTwelveProcs) {
  tsltest::TempDir folder;
  HostBinding host;
  ASSERT_EQ(host.Bind(hosttest::CopyModbase(folder.path())), 1);
  host.LoadModules();
  const std::vector<std::pair<int, int>> expected = {{1, 1}, {1, 7}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {1, 8}, {1, 9}, {1, 10}, {1, 11}, {1, 13}};
  EXPECT_EQ(Entries(host.table), expected);
  const int kinds[] = {4, 3, 0, 0, 1, 1, 1, 2, 2, 2, 2, 1};
  int i = 0;
  for (ModuleEntry* entry = host.table.ModuleList; entry; entry = entry->next, ++i) {
    EXPECT_EQ(entry->kind, kinds[i]);
    EXPECT_EQ(entry->module, host.module());
  }

  EXPECT_EQ(host.table.GetModulePntr(1, -1), host.table.ModuleList);
  EXPECT_EQ(host.table.GetModulePntr(-1, 0), host.table.ModuleList);
  ASSERT_NE(host.table.GetModulePntr(1, 7), nullptr);
  EXPECT_EQ(host.table.GetModulePntr(1, 7)->kind, PROC_KIND_ENGINE);
  EXPECT_EQ(host.table.GetModulePntr(9, 1), nullptr);

  host.table.UnloadExternalModules();
  EXPECT_EQ(host.table.GetModulePntr(-1, 0), nullptr);
  host.LoadModules();  // for the binding's own clean-up
}

TEST(Modules, LoadsPluginsOfTheSameReleaseAndUnloadsEachOnce) {
  tsltest::TempDir folder;
  HostBinding host;
  ASSERT_EQ(host.Bind(hosttest::CopyModbase(
                folder.path(), {"modfixture.dll", "modfixtureold.dll", "modnoinit.dll"})),
            1);
  host.LoadModules();

  const auto entries = Entries(host.table);
  ASSERT_EQ(entries.size(), 14u);
  EXPECT_EQ(entries[12], std::make_pair(20, 1));
  EXPECT_EQ(entries[13], std::make_pair(20, 2));
  ModuleEntry* fixture = host.table.GetModulePntr(20, 2);
  ASSERT_NE(fixture, nullptr);
  EXPECT_EQ(fixture->kind, PROC_KIND_ADDON);
  EXPECT_EQ(fixture->proc(0, EXTM_GETORDER, 0, 0), 502);
  // Another release, and a library without ExtInitialize, are passed over
  // and freed at once.
  EXPECT_EQ(host.table.GetModulePntr(21, -1), nullptr);
  EXPECT_EQ(host.table.GetModulePntr(22, -1), nullptr);
  EXPECT_EQ(GetModuleHandleA(folder.file("modfixtureold.dll").c_str()), nullptr);
  EXPECT_EQ(GetModuleHandleA(folder.file("modnoinit.dll").c_str()), nullptr);
  EXPECT_NE(GetModuleHandleA(folder.file("modfixture.dll").c_str()), nullptr);

  host.table.UnloadExternalModules();
  const std::vector<std::string> expected = {
      "INFO: fixture 20.1 init",
      "INFO: fixture 20.2 init",
      "INFO: fixture 20.1 unload",
      "INFO: fixture 20.2 unload",
      "INFO: fixture 20 detach",
  };
  EXPECT_EQ(host.log, expected);
  EXPECT_EQ(GetModuleHandleA(folder.file("modfixture.dll").c_str()), nullptr);
  host.LoadModules();
}

// Hosts in one process load modbase's modules in turns: the kit for the
// whole Word session, TslAuthor for a build in between. A plug-in the
// kit's list still holds keeps what it made (its images, its window
// classes) when TslAuthor unloads its own list, and hears EXTM_UNLOAD once
// the last list that holds it goes.
TEST(Modules, APluginAnotherHostsListStillHoldsIsNotUnloaded) {
  tsltest::TempDir folder;
  HostBinding host;
  ASSERT_EQ(host.Bind(hosttest::CopyModbase(folder.path(), {"modfixture.dll"})), 1);
  host.LoadModules();
  auto bind = host.Export<int(TSL_API*)(CallbackTable*, HINSTANCE)>("ExtCallBacks");

  // The later host: the same host slots, lists of its own.
  CallbackTable later = host.table;
  later.TocLayoutList = later.GlobalSettingsList = nullptr;
  later.ModuleList = nullptr;
  later.HandlerList = nullptr;
  ASSERT_EQ(bind(&later, GetModuleHandleA(nullptr)), 1);
  later.LoadExternalModules();
  ASSERT_NE(later.GetModulePntr(20, 2), nullptr);
  later.UnloadExternalModules();
  later.UnregisterAllRecordHandlers();
  // The first host has modbase back, and the plug-ins its table.
  ASSERT_EQ(bind(&host.table, GetModuleHandleA(nullptr)), 1);
  for (ModuleEntry* entry = host.table.ModuleList; entry; entry = entry->next)
    entry->proc(0, EXTM_INIT, reinterpret_cast<WPARAM>(&host.table), reinterpret_cast<LPARAM>(host.module()));

  // Each host's load and the hand-back tell both procs; nobody unloads.
  std::vector<std::string> inits;
  for (int told = 0; told < 3; ++told)
    for (const char* line : {"INFO: fixture 20.1 init", "INFO: fixture 20.2 init"}) inits.push_back(line);
  EXPECT_EQ(host.log, inits);
  EXPECT_NE(GetModuleHandleA(folder.file("modfixture.dll").c_str()), nullptr);
  ASSERT_NE(host.table.GetModulePntr(20, 2), nullptr);

  host.log.clear();
  host.table.UnloadExternalModules();
  const std::vector<std::string> last = {"INFO: fixture 20.1 unload", "INFO: fixture 20.2 unload",
                                         "INFO: fixture 20 detach"};
  EXPECT_EQ(host.log, last);
  host.LoadModules();  // for the binding's own clean-up
}

// A host that loads its modules again without unloading them holds each
// plug-in once: its one unload tells every plug-in and frees the library.
// Before, the second load counted the host twice, so the plug-in never
// heard EXTM_UNLOAD and stayed loaded until the process ended.
TEST(Modules, LoadingAgainWithoutUnloadingHoldsEachPluginOnce) {
  tsltest::TempDir folder;
  HostBinding host;
  ASSERT_EQ(host.Bind(hosttest::CopyModbase(folder.path(), {"modfixture.dll"})), 1);
  host.LoadModules();
  host.LoadModules();
  ASSERT_NE(host.table.GetModulePntr(20, 2), nullptr);
  // The second load hands the plug-in the table again and unloads nothing.
  std::vector<std::string> inits;
  for (int told = 0; told < 2; ++told)
    for (const char* line : {"INFO: fixture 20.1 init", "INFO: fixture 20.2 init"}) inits.push_back(line);
  EXPECT_EQ(host.log, inits);

  host.log.clear();
  host.table.UnloadExternalModules();
  const std::vector<std::string> unloaded = {"INFO: fixture 20.1 unload", "INFO: fixture 20.2 unload",
                                             "INFO: fixture 20 detach"};
  EXPECT_EQ(host.log, unloaded);
  EXPECT_EQ(GetModuleHandleA(folder.file("modfixture.dll").c_str()), nullptr);
  host.LoadModules();  // for the binding's own clean-up
}

TEST(Modules, ModbaseIsNeverLoadedTwice) {
  tsltest::TempDir folder;
  HostBinding host;
  // modbase.dll itself matches "mod*.dll" in its own folder.
  ASSERT_EQ(host.Bind(hosttest::CopyModbase(folder.path(), {"modfixture.dll"})), 1);
  host.LoadModules();
  int modbaseEntries = 0;
  for (ModuleEntry* entry = host.table.ModuleList; entry; entry = entry->next) {
    if (entry->moduleNumber == 1) {
      ++modbaseEntries;
      EXPECT_EQ(entry->module, host.module());
    }
  }
  EXPECT_EQ(modbaseEntries, 12);
}

}  // namespace
