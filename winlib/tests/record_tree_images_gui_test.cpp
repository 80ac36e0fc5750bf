// The pictures of record tree items, as the tree asks for them: containers
// show the folder or the filled folder (when the tree's pictures have it),
// other container pictures become the plain one, open items the next
// picture, and a compiler layout keeps its own.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <optional>

#include "winlib/record_tree.h"
#include "winlib/tests/record_links.h"
#include "interfaces/record_types.h"
#include "common/tests/support/test_window.h"

namespace {

constexpr int kTreeId = 300;

struct ImageCase {
  const char* name;
  int16_t type;
  int image;
  uint32_t flags;
  bool child;    // the record holds one child
  int pictures;  // pictures in the tree's image list
  int shown;
};

class RecordTreeImages : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitCommonControls();
    window_ = new tsltest::TestWindow(200, 120);
  }
  static void TearDownTestSuite() { delete window_; }
  void SetUp() override {
    window_->Reset();
    window_->handler = [this](HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
      LRESULT result = 0;
      if (tree_ && HandleRecordTreeMsgs(dialog, message, wParam, lParam, tree_, &head_, &result)) return result;
      return std::nullopt;
    };
  }
  // The picture the tree shows for the record, in a tree whose image list
  // holds `pictures` pictures.
  int Shown(RecordNode* record, int pictures) {
    head_ = record;
    tree_ = CreateWindowExA(0, WC_TREEVIEWA, "", WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS, 0, 0, 200, 120,
                            window_->hwnd(), reinterpret_cast<HMENU>(kTreeId), nullptr, nullptr);
    HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR24, pictures, 0);
    ImageList_SetImageCount(list, pictures);
    TreeView_SetImageList(tree_, list, TVSIL_NORMAL);
    InsertRecordsInTree(tree_, record, TVI_ROOT);
    TVITEMA item{};
    item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    item.hItem = reinterpret_cast<HTREEITEM>(record->user);
    EXPECT_TRUE(TreeView_GetItem(tree_, &item));
    EXPECT_EQ(item.iSelectedImage, item.iImage);
    DestroyWindow(tree_);
    tree_ = nullptr;
    ImageList_Destroy(list);
    return item.iImage;
  }

  static inline tsltest::TestWindow* window_ = nullptr;
  HWND tree_ = nullptr;
  RecordNode* head_ = nullptr;
};

TEST_F(RecordTreeImages, ContainersShowTheFolderPictures) {
  constexpr uint32_t kContainer = RECORD_CONTAINER;
  const ImageCase cases[] = {
      {"an empty folder", 0, 4, kContainer, false, 60, 4},
      {"a folder holding a record: filled", 0, 4, kContainer, true, 60, 53},
      {"an open folder holding a record", 0, 4, kContainer | RECORD_EXPANDED, true, 60, 54},
      {"an empty folder that shows its own page: filled", 0, 4, kContainer | RECORD_SHOWFULL, false, 60, 53},
      {"pictures without the filled folder: the folder", 0, 4, kContainer, true, 20, 4},
      {"the filled folder kept", 0, 53, kContainer, false, 60, 53},
      {"the filled folder without its picture: plain", 0, 53, kContainer, false, 20, 0},
      {"another container picture: plain", 0, 9, kContainer, true, 60, 0},
      {"an open plain container", 0, 9, kContainer | RECORD_EXPANDED, true, 60, 1},
      {"a record that holds nothing by kind keeps its picture", 0, 9, 0, false, 60, 9},
      {"a compiler layout keeps its own", REC_ZEP_COMPILER, 12, kContainer | RECORD_EXPANDED, true, 60, 12},
  };
  for (const ImageCase& test : cases) {
    SCOPED_TRACE(test.name);
    RecordNode record{};
    RecordNode child{};
    record.type = test.type;
    record.image = test.image;
    record.flags = test.flags;
    if (test.child) treetest::LinkChildren(&record, {&child});
    EXPECT_EQ(Shown(&record, test.pictures), test.shown);
  }
}

}  // namespace
