// Check-box record trees under Xvfb: the state images, Space and clicks on
// the check box, the check-box page tree's own expanded and hidden flags,
// records shown only through their children, file tooltips and the label
// edit box's Enter and Escape.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "winlib/record_tree.h"
#include "winlib/tests/record_links.h"
#include "interfaces/record_types.h"
#include "common/tests/support/test_window.h"
#include "common/text/text_encoding.h"
#include "common/win/handles.h"

namespace {

constexpr int kTreeId = 300;

struct Records {
  // A checked, B unchecked, C greyed, D fixed, E (shown through its
  // children F and G), H hidden in trees with WS_GROUP.
  RecordNode nodes[8] = {};
  RecordNode* first = &nodes[0];
  Records() {
    for (int i = 0; i < 8; ++i) nodes[i].order = 'A' + i;
    treetest::LinkChildren(nullptr, {&nodes[0], &nodes[1], &nodes[2], &nodes[3], &nodes[4], &nodes[7]});
    treetest::LinkChildren(&nodes[4], {&nodes[5], &nodes[6]});
    nodes[0].flags = RECORD_CHECKED;
    nodes[2].flags = RECORD_PARTCHECKED;
    nodes[3].flags = RECORD_FIXED;
    nodes[4].flags = uint32_t{RECORD_CONTAINER} | RECORD_CHILDRENONLY;
    nodes[7].flags = RECORD_HIDDEN;
  }
  RecordNode* operator[](char name) { return &nodes[name - 'A']; }
};

class CheckTrees : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitCommonControls();
    window_ = new tsltest::TestWindow(300, 240);
    states_ = ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 4, 0);
    // State images 1-3: empty, ticked and greyed boxes.
    const tsl::WindowDc screen(nullptr);
    for (COLORREF color : {RGB(255, 255, 255), RGB(255, 255, 255), RGB(0, 128, 0), RGB(160, 160, 160)}) {
      const tsl::BitmapHandle picture(CreateCompatibleBitmap(screen.get(), 16, 16));
      {
        const tsl::MemoryDc dc(CreateCompatibleDC(screen.get()));
        const tsl::SelectedObject selected(dc.get(), picture.get());
        RECT all{0, 0, 16, 16};
        FillRect(dc.get(), &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        RECT inside{2, 2, 14, 14};
        const tsl::BrushHandle brush(CreateSolidBrush(color));
        FillRect(dc.get(), &inside, brush.get());
      }
      ImageList_Add(states_, picture.get(), nullptr);
    }
  }
  static void TearDownTestSuite() {
    delete window_;
    ImageList_Destroy(states_);
  }
  void SetUp() override {
    window_->Reset();
    commands_.clear();
    edited_.clear();
    window_->handler = [this](HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
      if (message == WM_COMMAND && LOWORD(wParam) == kTreeId) commands_.push_back(HIWORD(wParam));
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (message == WM_NOTIFY && header->code == TVN_ENDLABELEDITW) {
        std::string text;
        edited_.push_back(EndedLabelText(header, &text) ? text : "<cancelled>");
        return 0;
      }
      LRESULT result = 0;
      if (tree_ && HandleRecordTreeMsgs(dialog, message, wParam, lParam, tree_, &head_, &result)) return result;
      return std::nullopt;
    };
  }
  void TearDown() override {
    if (tree_) DestroyWindow(tree_);
    tree_ = nullptr;
  }
  HWND MakeTree(DWORD style, DWORD exStyle, RecordNode* first) {
    head_ = first;
    tree_ = CreateWindowExA(exStyle, WC_TREEVIEWA, "",
                            WS_CHILD | WS_VISIBLE | WS_BORDER | TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT | style,
                            0, 0, 300, 240, window_->hwnd(), reinterpret_cast<HMENU>(kTreeId), nullptr, nullptr);
    SendMessageA(tree_, TVM_SETIMAGELIST, TVSIL_STATE, reinterpret_cast<LPARAM>(states_));
    InsertRecordsInTree(tree_, first, TVI_ROOT);
    return tree_;
  }
  static int StateImage(HWND tree, const RecordNode* record) {
    return static_cast<int>(SendMessageA(tree, TVM_GETITEMSTATE, record->user, TVIS_STATEIMAGEMASK) >> 12);
  }
  // The records of the items in tree order, by name.
  static std::string Shown(HWND tree) {
    std::string shown;
    for (HTREEITEM item = TreeView_GetRoot(tree); item; item = TreeView_GetNextVisible(tree, item)) {
      if (RecordNode* record = GetTreeItemRecord(tree, item)) shown += static_cast<char>(record->order);
    }
    return shown;
  }
  void Key(RecordNode* record, UINT key) {
    SelectRecordInTree(tree_, record);
    NMTVKEYDOWN down{{tree_, kTreeId, static_cast<UINT>(TVN_KEYDOWN)}, static_cast<WORD>(key), 0};
    SendMessageA(window_->hwnd(), WM_NOTIFY, kTreeId, reinterpret_cast<LPARAM>(&down));
  }
  // A click on the record's check box, as the tree reports it.
  bool ClickCheckBox(RecordNode* record) {
    // The message takes the item in the rectangle's first bytes.
    RECT text{};
    const auto item = reinterpret_cast<HTREEITEM>(record->user);
    memcpy(&text, &item, sizeof item);
    SendMessageA(tree_, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&text));
    for (int x = 0; x < text.left; ++x) {
      TVHITTESTINFO hit{{x, (text.top + text.bottom) / 2}, 0, nullptr};
      SendMessageA(tree_, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
      if (!(hit.flags & TVHT_ONITEMSTATEICON)) continue;
      POINT at = hit.pt;
      ClientToScreen(tree_, &at);
      SetCursorPos(at.x, at.y);
      NMHDR click{tree_, kTreeId, static_cast<UINT>(NM_CLICK)};
      SendMessageA(window_->hwnd(), WM_NOTIFY, kTreeId, reinterpret_cast<LPARAM>(&click));
      return true;
    }
    return false;
  }

  static inline tsltest::TestWindow* window_ = nullptr;
  static inline HIMAGELIST states_ = nullptr;
  HWND tree_ = nullptr;
  RecordNode* head_ = nullptr;
  std::vector<int> commands_;
  std::vector<std::string> edited_;
};

TEST_F(CheckTrees, StateImagesFollowTheChecks) {
  Records records;
  HWND tree = MakeTree(0, WS_EX_CONTEXTHELP, records.first);
  // E stands for its children; H is hidden only where the tree hides.
  EXPECT_EQ(Shown(tree), "ABCDFGH");
  EXPECT_EQ(records['E']->user, 0u);
  const struct {
    char record;
    int image;
  } images[] = {{'A', 2}, {'B', 1}, {'C', 3}, {'D', 0}, {'F', 1}};
  for (const auto& image : images) EXPECT_EQ(StateImage(tree, records[image.record]), image.image) << image.record;
  tsltest::SaveScreenshotAfterPaint(window_->hwnd(), "record_tree_checks.bmp");

  // Space toggles, and the dialog hears of it; greyed and fixed records keep theirs.
  const struct {
    char record;
    UINT key;
    bool checked;
    int image;
    std::vector<int> commands;
  } keys[] = {
      {'B', VK_SPACE, true, 2, {101}},
      {'A', VK_SPACE, false, 1, {101}},
      {'C', VK_SPACE, false, 3, {}},
      {'D', VK_SPACE, false, 0, {}},
  };
  for (const auto& key : keys) {
    SCOPED_TRACE(key.record);
    commands_.clear();
    Key(records[key.record], key.key);
    window_->TakeMessages();
    commands_.erase(std::remove(commands_.begin(), commands_.end(), 1), commands_.end());  // selection changes
    EXPECT_EQ((records[key.record]->flags & RECORD_CHECKED) != 0, key.checked);
    EXPECT_EQ(StateImage(tree, records[key.record]), key.image);
    EXPECT_EQ(commands_, key.commands);
  }

  // A click on the check box selects the record and toggles it.
  commands_.clear();
  ASSERT_TRUE(ClickCheckBox(records['F']));
  window_->TakeMessages();
  EXPECT_NE(records['F']->flags & RECORD_CHECKED, 0u);
  EXPECT_EQ(StateImage(tree, records['F']), 2);
  EXPECT_EQ(GetSelectedRecord(tree), records['F']);
  EXPECT_NE(std::find(commands_.begin(), commands_.end(), 101), commands_.end());
  commands_.clear();
  ASSERT_TRUE(ClickCheckBox(records['C']));
  EXPECT_EQ(records['C']->flags & RECORD_CHECKED, 0u);
  EXPECT_EQ(std::find(commands_.begin(), commands_.end(), 101), commands_.end());

  // An ordinary tree has no check boxes: Space changes nothing.
  TearDown();
  Records plain;
  HWND ordinary = MakeTree(WS_GROUP, 0, plain.first);
  EXPECT_EQ(Shown(ordinary), "ABCDFG");
  EXPECT_EQ(StateImage(ordinary, plain['B']), 0);
  Key(plain['B'], VK_SPACE);
  EXPECT_EQ(plain['B']->flags & RECORD_CHECKED, 0u);
}

TEST_F(CheckTrees, APageTreeKeepsItsOwnOpenAndHiddenState) {
  // P open for check-box pages, Q open for ordinary trees; R hidden in
  // check-box pages, S hidden in ordinary trees.
  RecordNode n[6] = {};
  for (int i = 0; i < 6; ++i) n[i].order = "PQRSxy"[i];
  treetest::LinkChildren(nullptr, {&n[0], &n[1], &n[2], &n[3]});
  treetest::LinkChildren(&n[0], {&n[4]});
  treetest::LinkChildren(&n[1], {&n[5]});
  n[0].flags = uint32_t{RECORD_CONTAINER} | RECORD_CHECKEXPANDED;
  n[1].flags = RECORD_CONTAINER | RECORD_EXPANDED;
  n[2].flags = RECORD_CHECKHIDDEN;
  n[3].flags = RECORD_HIDDEN;
  HWND tree = MakeTree(WS_GROUP | TREE_CHECKPAGE, WS_EX_CONTEXTHELP, &n[0]);
  EXPECT_EQ(Shown(tree), "PxQS");
  // Opening and closing (by the keyboard) keep the page tree's flag, not
  // the ordinary one.
  SelectRecordInTree(tree, &n[1]);
  SendMessageA(tree, WM_KEYDOWN, VK_RIGHT, 0);
  SelectRecordInTree(tree, &n[0]);
  SendMessageA(tree, WM_KEYDOWN, VK_LEFT, 0);
  window_->TakeMessages();
  constexpr uint32_t kOpen = uint32_t{RECORD_CHECKEXPANDED} | RECORD_EXPANDED;
  EXPECT_EQ(n[0].flags & kOpen, 0u);
  EXPECT_EQ(n[1].flags & kOpen, kOpen);
}

TEST_F(CheckTrees, KitFilesShowTheirPathAsTooltip) {
  struct FileCase {
    int16_t type;
    size_t offset;  // of the path in the type data
    const char* tip;
  };
  const FileCase cases[] = {
      {REC_ZEP_DOCUMENT, offsetof(ZepDocumentData, href), "C:\\help\\intro.doc"},
      {REC_ZEP_SLAVEFILE, offsetof(ZepSlaveFileData, href), "C:\\help\\slave.zep"},
      {REC_ZEP_HEADERFILE, offsetof(ZepHeaderFileData, href), "C:\\help\\map.h"},
      {REC_ZEP_BAGGAGEFILE, offsetof(ZepBaggageFileData, href), "C:\\help\\logo.gif"},
      {REC_ZEP_TOPIC, 0, ""},
  };
  for (const FileCase& test : cases) {
    SCOPED_TRACE(test.type);
    std::vector<unsigned char> bytes(sizeof(RecordNode) + 1024, 0);
    auto* record = reinterpret_cast<RecordNode*>(bytes.data());
    record->type = test.type;
    if (test.tip[0]) strcpy(reinterpret_cast<char*>(bytes.data() + sizeof(RecordNode) + test.offset), test.tip);
    HWND tree = MakeTree(TVS_INFOTIP, 0, record);
    // A record tree asks in the wide form.
    wchar_t text[260] = L"";
    NMTVGETINFOTIPW tip{{tree, kTreeId, static_cast<UINT>(TVN_GETINFOTIPW)}, text, 260, reinterpret_cast<HTREEITEM>(record->user), reinterpret_cast<LPARAM>(record)};
    SendMessageA(window_->hwnd(), WM_NOTIFY, kTreeId, reinterpret_cast<LPARAM>(&tip));
    EXPECT_EQ(tsl::WideToUtf8(text), test.tip);
    TearDown();
  }
}

TEST_F(CheckTrees, EnterAndEscapeEndLabelEditing) {
  for (const auto& [key, result] : std::vector<std::pair<UINT, std::string>>{{VK_RETURN, "renamed"},
                                                                             {VK_ESCAPE, "<cancelled>"}}) {
    SCOPED_TRACE(result);
    Records records;
    HWND tree = MakeTree(TVS_EDITLABELS, 0, records.first);
    edited_.clear();
    HWND edit = reinterpret_cast<HWND>(
        SendMessageA(tree, TVM_EDITLABELA, 0, static_cast<LPARAM>(records['B']->user)));
    ASSERT_NE(edit, nullptr);
    SetWindowTextA(edit, "renamed");
    // The edit box was taken over: Enter typed into it ends no dialog.
    EXPECT_EQ(SendMessageA(edit, WM_CHAR, VK_RETURN, 0), 0);
    EXPECT_TRUE(IsWindow(edit));
    MSG press{edit, WM_KEYDOWN, key, 0, 0, {}};
    EXPECT_EQ(SendMessageA(edit, WM_GETDLGCODE, key, reinterpret_cast<LPARAM>(&press)), DLGC_WANTALLKEYS);
    window_->TakeMessages();
    // (The platform's tree may report the end once more as the box goes.)
    ASSERT_FALSE(edited_.empty());
    EXPECT_EQ(edited_.front(), result);
    EXPECT_FALSE(IsWindow(edit));
    TearDown();
  }
}

}  // namespace
