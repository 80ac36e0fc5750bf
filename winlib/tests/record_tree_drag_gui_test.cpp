// Dragging records with the mouse under Xvfb: the pointer is moved and its
// button pressed through SendInput, so the tree view's own drag detection
// starts the drag. The page is asked about every target (2064 with the
// dragged record and the target) and told when a drop has moved a record
// (2064 with the dragged record and 0).
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "winlib/record_tree.h"
#include "winlib/tests/record_links.h"
#include "interfaces/record_types.h"
#include "common/tests/support/mouse_input.h"
#include "common/tests/support/settled_waits.h"
#include "common/tests/support/test_window.h"
#include "host/tests/host_binding.h"

namespace {

constexpr int kTreeId = 300;

// A record whose label (its handler's) is its name.
struct NamedRecord {
  RecordNode node;
  MetaData data;
};
static_assert(offsetof(NamedRecord, data) == sizeof(RecordNode));

// A; B[B1, B2]; C; S[S1] where S takes dropped records without their
// children; N may not be dragged; R is refused by the page.
struct Records {
  static constexpr const char* kNames[] = {"A", "B", "B1", "B2", "C", "S", "S1", "N", "R"};
  NamedRecord records[9] = {};
  RecordNode* head = nullptr;

  Records() {
    for (int i = 0; i < 9; ++i) {
      records[i].node.type = REC_META;
      lstrcpynA(records[i].data.name, kNames[i], sizeof(records[i].data.name));
      records[i].node.flags = RECORD_MOVABLE | RECORD_ACCEPTSDROP;
    }
    treetest::LinkChildren(nullptr, {&(*this)["A"], &(*this)["B"], &(*this)["C"], &(*this)["S"], &(*this)["N"],
                                     &(*this)["R"]});
    treetest::LinkChildren(&(*this)["B"], {&(*this)["B1"], &(*this)["B2"]});
    treetest::LinkChildren(&(*this)["S"], {&(*this)["S1"]});
    head = &(*this)["A"];
    (*this)["B"].flags |= RECORD_CONTAINER | RECORD_EXPANDED;
    (*this)["C"].flags |= RECORD_SIBLINGSONLY;
    (*this)["S"].flags |= RECORD_CONTAINER | RECORD_EXPANDED | RECORD_CHILDRENMOVEALONE;
    (*this)["S1"].flags |= RECORD_SIBLINGSONLY;
    (*this)["N"].flags &= ~RECORD_MOVABLE;
  }
  RecordNode& operator[](const std::string& name) {
    for (int i = 0; i < 9; ++i)
      if (name == kNames[i]) return records[i].node;
    ADD_FAILURE() << "no record " << name;
    return records[0].node;
  }
  static std::string Shape(const RecordNode* first) {
    std::string shape;
    for (const RecordNode* record = first; record; record = record->next) {
      if (!shape.empty()) shape += ',';
      shape += RecordData<MetaData>(record)->name;
      if (record->child) shape += "[" + Shape(record->child) + "]";
    }
    return shape;
  }
};

struct DropQuery {
  std::string dragged;
  std::string target;  // empty for the drop end
  bool operator==(const DropQuery&) const = default;
};
void PrintTo(const DropQuery& query, std::ostream* os) { *os << query.dragged << "->" << query.target; }

struct DragCase {
  const char* name;
  const char* dragged;
  const char* target;
  const char* shape;
  const char* screenshot = nullptr;  // taken while the record is over its target
};

class DragTrees : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitCommonControls();
    ASSERT_EQ(host_.Bind(), 1);
    host_.LoadModules();  // the handlers that give the labels
    SetRecordTreeTable(&host_.table);
    window_ = new tsltest::TestWindow(300, 260);
  }
  static void TearDownTestSuite() {
    delete window_;
    SetRecordTreeTable(nullptr);
  }
  void SetUp() override { Start(); }
  void TearDown() override { Finish(); }

  // A fresh tree of fresh records; each case of a table starts one.
  void Start() {
    Finish();
    window_->Reset();
    records_ = std::make_unique<Records>();
    queries_.clear();
    commands_.clear();
    window_->handler = [this](HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
      if (message == RECORDTREEM_QUERYDROP) {
        auto name = [](LPARAM record) {
          return record ? std::string(RecordData<MetaData>(reinterpret_cast<RecordNode*>(record))->name)
                        : std::string();
        };
        queries_.push_back({name(static_cast<LPARAM>(wParam)), name(lParam)});
        // The page refuses R as a target.
        return lParam && lParam == reinterpret_cast<LPARAM>(&R("R")) ? 1 : 0;
      }
      if (message == WM_COMMAND && LOWORD(wParam) == kTreeId) commands_.push_back(HIWORD(wParam));
      LRESULT result = 0;
      if (tree_ && HandleRecordTreeMsgs(dialog, message, wParam, lParam, tree_, &records_->head, &result))
        return result;
      return std::nullopt;
    };
    tree_ = CreateWindowExA(0, WC_TREEVIEWA, "",
                            WS_CHILD | WS_VISIBLE | WS_BORDER | TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT,
                            0, 0, 300, 260, window_->hwnd(), reinterpret_cast<HMENU>(kTreeId), nullptr, nullptr);
    InsertRecordsInTree(tree_, records_->head, TVI_ROOT);
    UpdateWindow(window_->hwnd());
  }
  void Finish() {
    if (tree_) DestroyWindow(tree_);
    tree_ = nullptr;
  }
  RecordNode& R(const char* name) { return (*records_)[name]; }
  std::string Shape() const { return Records::Shape(records_->head); }
  // Whether the page was told of a drop.
  bool Ended() const {
    return std::any_of(queries_.begin(), queries_.end(), [](const DropQuery& q) { return q.target.empty(); });
  }

  // Handles what the input and the windows have queued: the tree's drag
  // detection reads the queue itself.
  static void Pump() { ASSERT_TRUE(tsltest::PumpUntilIdle()); }
  static void Send(std::vector<INPUT> inputs) {
    ASSERT_EQ(SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)), inputs.size());
    Pump();
  }
  // The middle of the record's label, on the screen.
  POINT LabelCentre(RecordNode& record) {
    RECT rect{};
    EXPECT_TRUE(TreeView_GetItemRect(tree_, reinterpret_cast<HTREEITEM>(record.user), &rect, TRUE));
    POINT at{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    ClientToScreen(tree_, &at);
    return at;
  }
  bool Highlighted(RecordNode& record) {
    return (SendMessageA(tree_, TVM_GETITEMSTATE, record.user, TVIS_DROPHILITED) & TVIS_DROPHILITED) != 0;
  }
  // Presses the button on the dragged record, leaves the drag distance
  // sideways (the tree then starts the drag), goes to the target in steps
  // and lets go there; what the target showed before the release is
  // returned. Under load Wine can put the pointer back at a step's point
  // for a moment after the last move (a late report of that move from the
  // X server): a highlight the drop needs is waited for, bounded.
  bool Drag(RecordNode& dragged, RecordNode& target, bool drops, const char* screenshot = nullptr) {
    const POINT from = LabelCentre(dragged);
    const POINT to = LabelCentre(target);
    Send({tsltest::MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, from)});
    POINT at{};
    GetCursorPos(&at);
    EXPECT_EQ(at.x, from.x);
    EXPECT_EQ(at.y, from.y);
    const POINT aside{from.x + 3 * GetSystemMetrics(SM_CXDRAG), from.y};
    Send({tsltest::MouseInput(MOUSEEVENTF_LEFTDOWN), tsltest::MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, aside)});
    for (int step = 1; step <= 3; ++step) {
      const POINT between{aside.x + (to.x - aside.x) * step / 3, aside.y + (to.y - aside.y) * step / 3};
      Send({tsltest::MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, between)});
    }
    const bool highlighted = drops ? tsltest::PumpUntil([&] { return Highlighted(target); }) : Highlighted(target);
    if (screenshot) tsltest::SaveScreenshotAfterPaint(window_->hwnd(), screenshot);
    Send({tsltest::MouseInput(MOUSEEVENTF_LEFTUP)});
    return highlighted;
  }

  static inline hosttest::HostBinding host_;
  static inline tsltest::TestWindow* window_ = nullptr;
  std::unique_ptr<Records> records_;
  HWND tree_ = nullptr;
  std::vector<DropQuery> queries_;
  std::vector<int> commands_;
};

TEST_F(DragTrees, ARecordDroppedWithTheMouseMovesAsItsTargetAllows) {
  const DragCase cases[] = {
      {"onto a later container: its first child", "A", "B", "B[A,B1,B2],C,S[S1],N,R"},
      {"onto a later sibling-only record: after it", "A", "C", "B[B1,B2],C,A,S[S1],N,R"},
      {"onto an earlier record: before it", "C", "A", "C,A,B[B1,B2],S[S1],N,R"},
      {"a section keeps its entries", "B", "C", "A,C,B[B1,B2],S[S1],N,R"},
      {"into a list that takes records alone: the entries stay behind", "B", "S1", "A,B1,B2,C,S[S1,B],N,R",
       "record_tree_drag.bmp"},
      {"onto the record that takes them alone: inside, without its entries", "B", "S", "A,B1,B2,C,S[B,S1],N,R"},
      {"a moved entry leaves its section", "B2", "C", "A,B[B1],C,B2,S[S1],N,R"},
  };
  for (const DragCase& test : cases) {
    SCOPED_TRACE(test.name);
    Start();
    RecordNode& dragged = R(test.dragged);
    EXPECT_TRUE(Drag(dragged, R(test.target), true, test.screenshot)) << "the target is drop-highlighted before the release";
    EXPECT_EQ(Shape(), test.shape);
    ASSERT_GE(queries_.size(), 2u);
    // Asked about the target under the pointer, then told of the drop once.
    EXPECT_EQ(queries_.back(), (DropQuery{test.dragged, ""}));
    EXPECT_EQ(queries_[queries_.size() - 2], (DropQuery{test.dragged, test.target}));
    for (size_t i = 0; i + 1 < queries_.size(); ++i) {
      EXPECT_EQ(queries_[i].dragged, test.dragged);
      EXPECT_FALSE(queries_[i].target.empty());
    }
    EXPECT_EQ(std::count(commands_.begin(), commands_.end(), 102), 1) << "the page hears the project changed";
    EXPECT_EQ(GetSelectedRecord(tree_), &dragged);
    EXPECT_FALSE(Highlighted(R(test.target)));
    EXPECT_EQ(GetCapture(), nullptr);
  }
}

TEST_F(DragTrees, ADropThatIsNotAllowedChangesNothing) {
  struct Refusal {
    const char* name;
    const char* dragged;
    const char* target;
    bool asked;  // the page is asked about the target
  };
  const Refusal cases[] = {
      {"a record that may not be dragged", "N", "C", false},
      {"onto its own entry", "B", "B1", false},
      {"a target the page refuses", "A", "R", true},
  };
  const std::string shape = Shape();
  for (const Refusal& test : cases) {
    SCOPED_TRACE(test.name);
    Start();
    EXPECT_FALSE(Drag(R(test.dragged), R(test.target), false));
    EXPECT_EQ(Shape(), shape);
    const bool asked = !queries_.empty() && queries_.back() == DropQuery{test.dragged, test.target};
    EXPECT_EQ(asked, test.asked);
    if (std::string(test.dragged) == "N") {
      EXPECT_TRUE(queries_.empty()) << "no drag, no questions";
    }
    EXPECT_FALSE(Ended()) << "no drop, no drop end";
    EXPECT_EQ(std::count(commands_.begin(), commands_.end(), 102), 0);
    EXPECT_EQ(GetCapture(), nullptr);
  }
}

}  // namespace
