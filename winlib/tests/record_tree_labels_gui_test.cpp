// Record labels in any script, as a record tree shows them: the tree asks
// in the wide form even in a window of the ANSI calls, tells its dialog of
// a selection by the shared handler, and hands an edited label back in
// UTF-8.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <optional>
#include <string>
#include <vector>

#include "winlib/record_tree.h"
#include "winlib/tests/record_links.h"
#include "interfaces/record_types.h"
#include "common/tests/support/test_window.h"

namespace {

constexpr int kTreeId = 300;

// A catalogue item: the tree reads its label from the record itself.
struct Item {
  RecordNode node{};
  CatalogueItemData data{};
  explicit Item(const char* name) {
    node.type = REC_CATALOGUE_ITEM;
    lstrcpynA(data.name, name, sizeof data.name);
  }
};

class RecordTreeLabels : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitCommonControls();
    window_ = new tsltest::TestWindow(240, 160);
  }
  static void TearDownTestSuite() { delete window_; }
  void SetUp() override {
    window_->Reset();
    window_->handler = [this](HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (message == WM_NOTIFY && header->hwndFrom == tree_ &&
          header->code == TVN_ENDLABELEDITW) {
        std::string text;
        ended_.push_back(EndedLabelText(header, &text) ? std::optional<std::string>(text) : std::nullopt);
        return TRUE;
      }
      LRESULT result = 0;
      if (tree_ && HandleRecordTreeMsgs(dialog, message, wParam, lParam, tree_, &head_, &result)) return result;
      return std::nullopt;
    };
    // A tree of the ANSI calls, as the dialog templates make them.
    tree_ = CreateWindowExA(0, WC_TREEVIEWA, "", WS_CHILD | WS_VISIBLE | TVS_EDITLABELS, 0, 0, 240, 160,
                            window_->hwnd(), reinterpret_cast<HMENU>(kTreeId), nullptr, nullptr);
  }
  void TearDown() override { DestroyWindow(tree_); }

  // The label the tree shows for the record.
  std::wstring Shown(const RecordNode& record) {
    wchar_t text[256] = L"";
    TVITEMW item{};
    item.mask = TVIF_TEXT;
    item.hItem = reinterpret_cast<HTREEITEM>(record.user);
    item.pszText = text;
    item.cchTextMax = 256;
    EXPECT_TRUE(SendMessageW(tree_, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    return text;
  }

  static inline tsltest::TestWindow* window_ = nullptr;
  HWND tree_ = nullptr;
  RecordNode* head_ = nullptr;
  // What each end of a label edit handed back (the platform's tree may
  // report the end once more as the box goes).
  std::vector<std::optional<std::string>> ended_;
};

TEST_F(RecordTreeLabels, ALabelInAnyScriptShowsAsItself) {
  // A label of an older project is in the system's code page.
  wchar_t older[16] = L"";
  MultiByteToWideChar(CP_ACP, 0,
                      "\xDC"
                      "bung",
                      -1, older, 16);
  struct Case {
    const char* name;
    const char* held;
    const wchar_t* shown;
  };
  const Case cases[] = {
      {"plain letters", "Contents", L"Contents"},
      {"German",
       "\xC3\x9C"
       "bung",
       L"\u00DCbung"},
      {"Russian", "\xD0\x9E\xD0\xB1\xD0\xB7\xD0\xBE\xD1\x80", L"\u041E\u0431\u0437\u043E\u0440"},
      {"Japanese", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", L"\u65E5\u672C\u8A9E"},
      {"code page text",
       "\xDC"
       "bung",
       older},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Item item(c.held);
    head_ = &item.node;
    InsertRecordsInTree(tree_, head_, TVI_ROOT);
    EXPECT_EQ(Shown(item.node), c.shown);
    TreeView_DeleteAllItems(tree_);
  }
}

TEST_F(RecordTreeLabels, ASelectionReachesTheDialogAsTheTreesCommand) {
  Item first("\xD0\x9E\xD0\xB1\xD0\xB7\xD0\xBE\xD1\x80"), second("Second");
  treetest::LinkChildren(nullptr, {&first.node, &second.node});
  head_ = &first.node;
  InsertRecordsInTree(tree_, head_, TVI_ROOT);
  window_->TakeMessages();
  window_->Record({WM_COMMAND});
  SendMessageW(tree_, TVM_SELECTITEM, TVGN_CARET, static_cast<LPARAM>(second.node.user));
  const std::vector<tsltest::RecordedMessage> seen = window_->TakeMessages();
  const tsltest::RecordedMessage expected{WM_COMMAND, MAKEWPARAM(kTreeId, RECORDTREEN_SELCHANGED),
                                          reinterpret_cast<LPARAM>(tree_)};
  EXPECT_EQ(seen, std::vector<tsltest::RecordedMessage>{expected});
  EXPECT_EQ(GetSelectedRecord(tree_), &second.node);
}

TEST_F(RecordTreeLabels, AnEditedLabelComesBackInUtf8) {
  Item item("Old");
  head_ = &item.node;
  InsertRecordsInTree(tree_, head_, TVI_ROOT);
  SetFocus(tree_);
  HWND edit = reinterpret_cast<HWND>(SendMessageW(tree_, TVM_EDITLABELW, 0, static_cast<LPARAM>(item.node.user)));
  ASSERT_NE(edit, nullptr);
  SetWindowTextW(edit, L"\u041E\u0431\u0437\u043E\u0440 \u65E5\u672C");
  SendMessageW(tree_, TVM_ENDEDITLABELNOW, FALSE, 0);
  ASSERT_FALSE(ended_.empty());
  ASSERT_TRUE(ended_.front().has_value());
  EXPECT_EQ(*ended_.front(), "\xD0\x9E\xD0\xB1\xD0\xB7\xD0\xBE\xD1\x80 \xE6\x97\xA5\xE6\x9C\xAC");

  // Escape ends the edit with no text.
  ended_.clear();
  edit = reinterpret_cast<HWND>(SendMessageW(tree_, TVM_EDITLABELW, 0, static_cast<LPARAM>(item.node.user)));
  ASSERT_NE(edit, nullptr);
  SendMessageW(tree_, TVM_ENDEDITLABELNOW, TRUE, 0);
  ASSERT_FALSE(ended_.empty());
  EXPECT_FALSE(ended_.front().has_value());
}

}  // namespace
