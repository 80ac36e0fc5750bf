// The build menu's engine items: one per installed engine, in module-list
// order, each standing for its own command, and the way back from a
// command to its engine.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "kit/panel/engine_menu.h"
#include "kit/tests/kit_in_process.h"

namespace {

// Answers two requests, name 255 and page 2, by copying text into the caller's buffer at p2 and
// returning 1. On anything else it returns 0 and leaves the buffer untouched.
LRESULT TSL_API NamedEngine(LPARAM, UINT message, WPARAM p1, LPARAM p2, const char* name, const char* pageName) {
  char* out = reinterpret_cast<char*>(p2);
  if (message == EXTM_GETNAME && p1 == 255) lstrcpyA(out, name);
  else if (message == EXTM_GETPAGEINFO && p1 == 2) lstrcpyA(out, pageName);
  else return 0;
  return 1;
}
LRESULT TSL_API HtmlEngine(LPARAM c, UINT m, WPARAM p1, LPARAM p2) {
  return NamedEngine(c, m, p1, p2, "Browser help", "Frames");
}
LRESULT TSL_API ChmEngine(LPARAM c, UINT m, WPARAM p1, LPARAM p2) {
  return NamedEngine(c, m, p1, p2, "HTML Help", "Windows");
}
LRESULT TSL_API Addon(LPARAM, UINT, WPARAM, LPARAM) { return 0; }

// Two engines with an add-on between them.
ModuleEntry g_chm = {nullptr, nullptr, 3, 1, ChmEngine, PROC_KIND_ENGINE};
ModuleEntry g_addon = {&g_chm, nullptr, 9, 1, Addon, 5};
// Head of the list: it links to the add-on, which links to g_chm, so the entries are defined last
// to first.
ModuleEntry g_html = {&g_addon, nullptr, 1, 1, HtmlEngine, PROC_KIND_ENGINE};

// Only -1 yields the head of the list; a lookup by module number finds nothing.
ModuleEntry* TSL_API Modules(int moduleNumber, int) { return moduleNumber == -1 ? &g_html : nullptr; }

struct Item {
  UINT command;
  std::string text;
  bool operator==(const Item&) const = default;
};

std::vector<Item> Items(HMENU menu) {
  std::vector<Item> items;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    char text[128] = "";
    GetMenuStringA(menu, i, text, sizeof(text), MF_BYPOSITION);
    items.push_back({GetMenuItemID(menu, i), text});
  }
  return items;
}

class EngineMenu : public ::testing::Test {
 protected:
  // The table is shared by the whole process, so the stub is taken out again after each test.
  void SetUp() override { kit::g_table.GetModulePntr = Modules; }
  void TearDown() override { kit::g_table.GetModulePntr = nullptr; }
};

TEST_F(EngineMenu, OneItemPerEngineAfterTheKeptItems) {
  HMENU menu = CreatePopupMenu();
  AppendMenuA(menu, MF_STRING, 100, "Build");
  AppendMenuA(menu, MF_STRING, 1, "old engine");
  kit::FillEngineModuleMenu(menu, 3704, kit::kEngineNameRequest, 1, 1, "&Build ");
  // "old engine" is gone and "Build" stays. Commands count engines by position, 4096 apart: the
  // second gets 3704 + 2 * 4096, though its entry holds a 3 and an add-on stands before it.
  EXPECT_EQ(Items(menu), (std::vector<Item>{{100, "Build"}, {3704 + 4096, "&Build Browser help"}, {3704 + 8192, "&Build HTML Help"}}));
  // Filled again with another request: the same engines, their other names.
  kit::FillEngineModuleMenu(menu, 3704, 2, 1, 1, nullptr);
  // The refill replaces the earlier engine items rather than adding to them, and a null prefix
  // leaves the bare names.
  EXPECT_EQ(Items(menu), (std::vector<Item>{{100, "Build"}, {3704 + 4096, "Frames"}, {3704 + 8192, "Windows"}}));
  DestroyMenu(menu);
}

TEST_F(EngineMenu, CommandsLeadBackToTheirEngines) {
  const struct {
    UINT offset;
    // Offsets exclude the menu's base command. Each engine owns a block of 4096: 8191 / 4096 is 1,
    // the first engine, while 4095 gives 0 and 12288 gives 3, which match none.
    ModuleEntry* engine;
  } cases[] = {{0, nullptr}, {4095, nullptr}, {4096, &g_html}, {8191, &g_html}, {8192, &g_chm}, {12287, &g_chm}, {12288, nullptr}};
  for (const auto& c : cases) EXPECT_EQ(kit::FindEngineModuleByCommand(c.offset), c.engine) << c.offset;
}

}  // namespace
