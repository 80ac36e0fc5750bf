/*
 * Tests the list box helpers for records and the loader for CSS grid rows on real controls in a
 * host window. Record chains on the stack fill owner-drawn lists, and the item data is read back
 * as record addresses. Grid rows are parsed from a literal or loaded from the string table, and
 * their choices then fill plain list boxes. The two fixtures add nothing to their shared base and
 * only group the tests.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "common/helpdata/css_grid_rows.h"
#include "common/controls/property_grid.h"
#include "common/tests/support/hosted_control_test.h"
#include "common/tests/support/test_support.h"

namespace {

constexpr int kListId = 700;

using HostMessage = tsltest::RecordedMessage;

// Three sibling records, the middle one unchecked.
struct Chain {
  RecordNode records[3] = {};
  // The links point into this same object, so a copy would still point at the records of the
  // original. The outer prev and next stay null.
  Chain() {
    for (int i = 0; i < 3; ++i) {
      records[i].order = i;
      records[i].flags = i == 1 ? 0u : uint32_t{RECORD_CHECKED};
      if (i > 0) records[i].prev = &records[i - 1];
      if (i < 2) records[i].next = &records[i + 1];
    }
  }
};

class RecordListBox : public tsltest::HostedControlTest {};
class CssGridRows : public tsltest::HostedControlTest {};

std::vector<LRESULT> ItemData(HWND list) {
  std::vector<LRESULT> data;
  LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) data.push_back(SendMessageA(list, LB_GETITEMDATA, i, 0));
  return data;
}

TEST_F(RecordListBox, FillsSelectsAndReportsTheSelection) {
  Chain chain;
  // Owner-drawn lists without strings keep what LB_ADDSTRING gives as item data.
  HWND list = Create("listbox", "", LBS_NOTIFY | LBS_OWNERDRAWFIXED, 10, 10, 100, 80, kListId);
  // Apart from place and id, only WS_GROUP sets this list apart, and it makes the fill skip
  // unchecked records: 0 and 2 remain of the three.
  HWND checkedOnly =
      Create("listbox", "", LBS_NOTIFY | LBS_OWNERDRAWFIXED | WS_GROUP, 120, 10, 100, 80, 701);
  FillRecordListBox(list, &chain.records[0]);
  FillRecordListBox(checkedOnly, &chain.records[0]);
  auto address = [&](int i) { return reinterpret_cast<LRESULT>(&chain.records[i]); };
  EXPECT_EQ(ItemData(list), (std::vector<LRESULT>{address(0), address(1), address(2)}));
  EXPECT_EQ(ItemData(checkedOnly), (std::vector<LRESULT>{address(0), address(2)}));
  EXPECT_EQ(GetSelectedListRecord(list), nullptr);

  // LB_SETCURSEL sends no LBN_SELCHANGE by itself, so the single message expected below has to
  // come from the helper.
  SelectRecordInListBox(list, &chain.records[2]);
  tsltest::PumpPendingMessages();
  EXPECT_EQ(GetSelectedListRecord(list), &chain.records[2]);
  EXPECT_EQ(Received(), (std::vector<HostMessage>{{WM_COMMAND, MAKEWPARAM(kListId, LBN_SELCHANGE),
                                                   reinterpret_cast<LPARAM>(list)}}));
  // Refilling keeps the selected record; a record not listed selects nothing.
  RefillRecordListBox(list, &chain.records[0], nullptr);
  EXPECT_EQ(GetSelectedListRecord(list), &chain.records[2]);
  RefillRecordListBox(checkedOnly, &chain.records[0], &chain.records[1]);
  EXPECT_EQ(SendMessageA(checkedOnly, LB_GETCURSEL, 0, 0), LB_ERR);
}

TEST_F(RecordListBox, FontCallbackListsEachFaceOnceWithoutSymbolFonts) {
  HWND list = Create("listbox", "", 0, 10, 10, 100, 80, 702);
  CssGridRow fonts = ParseCssGridRow(1, "font-family,F");
  FillCssGridChoices(list, fonts);
  // The second fill would reveal faces added twice, since the set of names would then be smaller
  // than the count.
  FillCssGridChoices(list, fonts);
  LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
  ASSERT_GT(count, 0);
  std::set<std::string> names;
  for (LRESULT i = 0; i < count; ++i) {
    // LB_GETTEXT takes no buffer size, so the array has to hold the longest face name.
    char name[LF_FACESIZE + 1] = {};
    SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(name));
    names.insert(name);
  }
  EXPECT_EQ(names.size(), static_cast<size_t>(count));
  EXPECT_EQ(names.count("Symbol"), 0u);
  EXPECT_EQ(names.count("Wingdings"), 0u);
}

TEST_F(CssGridRows, ReadTheVocabularyFromTheStringTable) {
  std::vector<CssGridRow> rows = LoadCssGridRows(GetModuleHandleA(nullptr), 4400);
  // Stops the test on a wrong count, because the loop below indexes expected by row. Ids 4400 to
  // 4405 give six rows, and starting at 4406 gives none.
  ASSERT_EQ(rows.size(), 6u);
  struct Expected {
    UINT id;
    const char* name;
    // The display name drops the part up to the colon: "hover:color" shows as "color", while
    // "Hover" stays whole.
    const char* shown;
    uint32_t flags;
  };
  const Expected expected[] = {
      {4400, "Hover", "Hover", PRF_BOLD},
      {4401, "hover:font-family", "font-family", PRF_CHOICES | PRF_ALTIMAGE},
      {4402, "hover:font-style", "font-style", PRF_CHOICES},
      {4403, "hover:text-decoration", "text-decoration", 0},
      {4404, "hover:color", "color", PRF_COLOR},
      {4405, "hover:background-image", "background-image", PRF_FILE},
  };
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(rows[i].id, expected[i].id);
    EXPECT_EQ(rows[i].name, expected[i].name);
    EXPECT_STREQ(CssGridDisplayName(rows[i]), expected[i].shown);
    EXPECT_EQ(rows[i].flags, expected[i].flags);
  }
  EXPECT_EQ(rows[2].choices, "normal,italic,oblique");
  EXPECT_TRUE(LoadCssGridRows(GetModuleHandleA(nullptr), 4406).empty());

  HWND list = Create("listbox", "", 0, 10, 10, 100, 80, 703);
  FillCssGridChoices(list, rows[2]);
  EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 3);
  FillCssGridChoices(list, rows[4]);  // a colour row has no choices
  // Still the three entries from rows[2]: a row without choices leaves the list as it was.
  EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 3);
}

}  // namespace
