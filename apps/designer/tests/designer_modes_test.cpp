// What the designer decides without a window: its mode from its file name
// and the memory line of its About box.
#include <gtest/gtest.h>

#include <windows.h>

#include "apps/designer/designer.h"

namespace {

TEST(DesignerModes, OnlyTheNameDeveloperGivesFullDesignMode) {
  // The rows fix the match: the last path part without its final extension, in any case. A folder
  // called Developer doesn't count, and Developer.old.exe leaves "Developer.old", which differs.
  const struct {
    const char* path;
    // False stands for full design mode, true for the editing mode other names give.
    bool editing;
  } cases[] = {
      {"C:\\Program Files\\Tessaline\\Developer.exe", false},
      {"C:\\x\\DEVELOPER.EXE", false},
      {"developer", false},
      {"D:\\Tools\\dEvElOpEr.exe", false},
      {"C:\\Program Files\\Tessaline\\Editor.exe", true},
      {"C:\\Developer\\Editor.exe", true},
      {"C:\\x\\Developer2.exe", true},
      {"C:\\x\\Develope.exe", true},
      {"C:\\x\\Developer.old.exe", true},
  };
  for (const auto& c : cases) EXPECT_EQ(designer::IsEditingModeName(c.path), c.editing) << c.path;
}

TEST(DesignerModes, MemoryIsShownInWholeUnitsRoundedUp) {
  designer::State().instance = GetModuleHandleA(nullptr);
  // Each unit starts exactly at its size, and the figure is the whole quotient plus one, even for
  // exact multiples: 1024 / 1024 + 1 gives 2, 1048575 / 1024 + 1 gives 1024. Plain bytes stay
  // unrounded, so 0 remains 0.
  const struct {
    uint32_t bytes;
    const char* line;
  } cases[] = {
      {1023, "1023 bytes in 7 handles"},
      {1024, "2 Kbytes in 7 handles"},
      {1048575, "1024 Kbytes in 7 handles"},
      {1048576, "2 Mbytes in 7 handles"},
      {0, "0 bytes in 7 handles"},
  };
  for (const auto& c : cases) EXPECT_EQ(designer::MemoryLine(c.bytes, 7), c.line) << c.bytes;
}

}  // namespace
