// Binding a host: ExtCallBacks fills modbase's slots, leaves the host's,
// checks the release by the low double word of the file versions and
// keeps modbase's pool, which is the process's, across bindings.
#include <gtest/gtest.h>

#include <cstring>

#include "common/tests/support/test_support.h"
#include "host_binding.h"

namespace {

using hosttest::HostBinding;

constexpr size_t kSlots = sizeof(CallbackTable) / sizeof(void*);

void* Slot(const CallbackTable& table, size_t index) {
  void* value;
  memcpy(&value, reinterpret_cast<const char*>(&table) + index * sizeof(void*), sizeof(value));
  return value;
}

TEST(Binding, FillsModbaseSlotsAndLeavesTheHostsAlone) {
  tsltest::TempDir folder;
  HostBinding host;
  // Markers in the data slots; the host slots are the host's functions.
  RecordNode marker{};
  host.table.TocLayoutList = &marker;
  host.table.GlobalSettingsList = &marker + 1;
  host.table.ModuleList = reinterpret_cast<ModuleEntry*>(&marker);
  host.table.HandlerList = reinterpret_cast<RecordHandler*>(&marker);
  ASSERT_EQ(host.Bind(hosttest::CopyModbase(folder.path())), 1);

  EXPECT_EQ(host.table.TocLayoutList, &marker);
  EXPECT_EQ(host.table.GlobalSettingsList, &marker + 1);
  EXPECT_EQ(host.table.ModuleList, reinterpret_cast<ModuleEntry*>(&marker));
  EXPECT_EQ(host.table.HandlerList, reinterpret_cast<RecordHandler*>(&marker));
  for (size_t slot = 4; slot <= 32; ++slot) EXPECT_NE(Slot(host.table, slot), nullptr) << slot;
  for (size_t slot = 33; slot < kSlots; ++slot) EXPECT_NE(Slot(host.table, slot), nullptr) << slot;
  EXPECT_EQ(reinterpret_cast<void*>(host.table.GetModulePntr),
            reinterpret_cast<void*>(host.Export<void*>("GetModulePntr")));
  host.table.TocLayoutList = host.table.GlobalSettingsList = nullptr;
  host.table.ModuleList = nullptr;
  host.table.HandlerList = nullptr;
}

TEST(Binding, ComparesOnlyTheLowDoubleWordOfTheFileVersions) {
  tsltest::TempDir folder;
  HostBinding host;
  ASSERT_EQ(host.Bind(hosttest::CopyModbase(folder.path(), {"modfixtureold.dll",
                                                            "modfixturemajor.dll"})),
            1);
  auto bind = host.Export<int(TSL_API*)(CallbackTable*, HINSTANCE)>("ExtCallBacks");
  const tsl::LibraryHandle otherBuild(LoadLibraryA(folder.file("modfixtureold.dll").c_str()));
  const tsl::LibraryHandle otherMajor(LoadLibraryA(folder.file("modfixturemajor.dll").c_str()));
  ASSERT_TRUE(otherBuild && otherMajor);
  CallbackTable table{};
  EXPECT_EQ(bind(&table, otherBuild.get()), 0);
  // The slots are filled all the same; the host decides.
  EXPECT_NE(table.AllocateMemory, nullptr);
  EXPECT_EQ(bind(&table, otherMajor.get()), 1);
  EXPECT_EQ(bind(&host.table, GetModuleHandleA(nullptr)), 1);
}

// Hosts in one Word bind modbase in turns (the kit for the whole session,
// TslAuthor for a build): records the kit made before another host's
// binding stay pool items, which the kit copies, frees and counts after
// it has modbase back. They were once forgotten: copies came out empty and
// frees lost the memory.
TEST(Binding, ASecondBindingKeepsTheRecordsOfTheFirst) {
  tsltest::TempDir folder;
  HostBinding host;
  ASSERT_EQ(host.Bind(hosttest::CopyModbase(folder.path())), 1);
  uint32_t bytes = 1, pages = 1;
  EXPECT_EQ(host.table.GetMemoryStats(&bytes, &pages), 0u);
  EXPECT_EQ(bytes, 0u);
  EXPECT_EQ(pages, 0u);

  auto* record = static_cast<RecordNode*>(host.table.AllocateMemory(sizeof(RecordNode) + 24));
  ASSERT_NE(record, nullptr);
  record->type = REC_UNKNOWN;
  // An item of another size than the record's on either pointer size, so
  // that each takes a page of its own.
  void* item = host.table.AllocateMemory(200);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(host.table.GetMemoryStats(&bytes, &pages), 2u);

  auto bind = host.Export<int(TSL_API*)(CallbackTable*, HINSTANCE)>("ExtCallBacks");
  for (const char* step : {"another host bound", "the first host bound again"}) {
    SCOPED_TRACE(step);
    CallbackTable second{};
    CallbackTable& table = strcmp(step, "another host bound") == 0 ? second : host.table;
    ASSERT_EQ(bind(&table, GetModuleHandleA(nullptr)), 1);
    EXPECT_EQ(table.GetMemoryStats(&bytes, &pages), 2u);
    EXPECT_EQ(bytes, 2u * 16384u);
    EXPECT_EQ(table.GetMemoryItemSize(item), 200u);
    RecordNode* copy = nullptr;
    table.CopyLinkedList(record, &copy, nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->type, REC_UNKNOWN);
    table.DeleteAllFromLinkedList(&copy);
  }
  EXPECT_EQ(host.LiveItems(), 2u);
  host.table.FreeMemory(item);
  host.table.FreeMemory(record);
  EXPECT_EQ(host.LiveItems(), 0u);
  EXPECT_EQ(host.table.GetMemoryStats(&bytes, &pages), 0u);
}

TEST(Binding, ModbaseRegistersItsWindowClassesWhileLoaded) {
  tsltest::TempDir folder;
  const std::string path = hosttest::CopyModbase(folder.path());
  const tsl::LibraryHandle modbase(LoadLibraryA(path.c_str()));
  ASSERT_TRUE(modbase);
  WNDCLASSEXA info{};
  info.cbSize = sizeof(info);
  for (const char* name : {"DD_VERTBAR", "DD_HORZBAR"}) {
    EXPECT_TRUE(GetClassInfoExA(modbase.get(), name, &info)) << name;
  }
}

}  // namespace
