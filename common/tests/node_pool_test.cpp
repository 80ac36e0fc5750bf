#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/dialogs/message_box.h"
#include "common/records/node_pool_source.h"
#include "interfaces/records.h"
#include "common/tests/support/record_builders.h"

namespace {

class NodePoolTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(GetModuleNodePool()->pageCount, 0u); }
  void TearDown() override {
    for (void* item : items_) FreeMemory(item);
    EXPECT_EQ(GetModuleNodePool()->pageCount, 0u);
    EXPECT_EQ(GetModuleNodePool()->bytes, 0u);
    EXPECT_EQ(GetModuleNodePool()->pages, nullptr);
  }
  void* Take(unsigned size) {
    void* item = AllocateMemory(size);
    if (item) items_.push_back(item);
    return item;
  }
  void Release(void* item) {
    std::erase(items_, item);
    FreeMemory(item);
  }
  std::vector<void*> items_;
};

const NodePool& Pool() { return *GetModuleNodePool(); }

// Restores the pool's check mode of the environment when it goes.
class PoolChecks {
 public:
  explicit PoolChecks(const char* mode) {
    had_ = GetEnvironmentVariableA("TSL_POOL_CHECKS", saved_, sizeof saved_) != 0;
    SetEnvironmentVariableA("TSL_POOL_CHECKS", mode);
  }
  ~PoolChecks() { SetEnvironmentVariableA("TSL_POOL_CHECKS", had_ ? saved_ : nullptr); }
  PoolChecks(const PoolChecks&) = delete;
  PoolChecks& operator=(const PoolChecks&) = delete;

 private:
  char saved_[32] = "";
  bool had_ = false;
};

TEST_F(NodePoolTest, PageHoldsItemAreaDividedBySizeThenANewPageStartsAtTheFront) {
  for (unsigned size : {40u, 700u, 16372u / 3}) {
    const unsigned perPage = kPoolPageItemBytes / size;
    std::vector<void*> first;
    for (unsigned i = 0; i < perPage; ++i) first.push_back(Take(size));
    EXPECT_EQ(Pool().pageCount, 1u) << size;
    EXPECT_EQ(Pool().bytes, kPoolPageBytes);
    NodePoolPage* older = Pool().pages;
    EXPECT_EQ(older->inUse, static_cast<int16_t>(perPage));
    EXPECT_EQ(older->freeList, nullptr);

    void* extra = Take(size);
    EXPECT_EQ(CountPoolItemsInUse(), perPage + 1) << "items are counted across pages";
    EXPECT_EQ(Pool().pageCount, 2u);
    EXPECT_EQ(Pool().bytes, 2 * kPoolPageBytes);
    EXPECT_NE(Pool().pages, older);  // newest first
    EXPECT_EQ(Pool().pages->next, older);

    Release(first.back());
    EXPECT_EQ(CountPoolItemsInUse(), perPage) << "one item freed from a page that stays";
    first.pop_back();
    for (void* item : first) Release(item);
    EXPECT_EQ(Pool().pageCount, 1u);
    EXPECT_EQ(Pool().bytes, kPoolPageBytes);
    EXPECT_EQ(Pool().pages->next, nullptr);
    Release(extra);
    EXPECT_EQ(Pool().pageCount, 0u);
  }
}

TEST_F(NodePoolTest, NewPageHandsOutItemsInAddressOrder) {
  auto* a = static_cast<unsigned char*>(Take(52));
  auto* b = static_cast<unsigned char*>(Take(52));
  auto* c = static_cast<unsigned char*>(Take(52));
  EXPECT_EQ(a, Pool().pages->items);
  EXPECT_EQ(b, a + 52);
  EXPECT_EQ(c, b + 52);
}

TEST_F(NodePoolTest, SizesNeverSharePages) {
  void* small = Take(40);
  void* large = Take(48);
  ASSERT_EQ(Pool().pageCount, 2u);
  EXPECT_EQ(Pool().pages->itemSize, 48);
  EXPECT_EQ(Pool().pages->next->itemSize, 40);
  auto inPage = [](void* item, NodePoolPage* page) {
    return reinterpret_cast<uintptr_t>(item) - reinterpret_cast<uintptr_t>(page) < kPoolPageBytes;
  };
  EXPECT_TRUE(inPage(large, Pool().pages));
  EXPECT_TRUE(inPage(small, Pool().pages->next));

  // A full page of 40-byte items: the next 40-byte item needs a new page at
  // the front even though the 48-byte page has room.
  while (Pool().pages->next->freeList) Take(40);
  EXPECT_EQ(Pool().pageCount, 2u);
  Take(40);
  EXPECT_EQ(Pool().pageCount, 3u);
  EXPECT_EQ(Pool().pages->itemSize, 40);
  EXPECT_EQ(Pool().pages->inUse, 1);
}

// Six pages of four items each, interleaved with pages of another size:
// an item goes to the newest page of its size with room, however the
// pages filled and emptied, and an emptied page leaves the list wherever
// it stands, the others keeping their order.
TEST_F(NodePoolTest, ItemsGoToTheNewestPageWithRoomAndEmptiedPagesLeaveTheListInOrder) {
  const unsigned size = kPoolPageItemBytes / 4;
  std::vector<std::vector<void*>> byPage;
  std::vector<NodePoolPage*> pages;  // oldest first
  for (int p = 0; p < 6; ++p) {
    byPage.emplace_back();
    for (int i = 0; i < 4; ++i) byPage.back().push_back(Take(size));
    pages.push_back(Pool().pages);
    Take(kPoolPageItemBytes / 2 + 1);  // a page of another size between them
  }
  auto listedPages = [] {
    std::vector<NodePoolPage*> listed;
    for (NodePoolPage* page = Pool().pages; page; page = page->next)
      if (page->itemSize == kPoolPageItemBytes / 4) listed.insert(listed.begin(), page);
    return listed;
  };
  auto pageOf = [&](void* item) {
    for (NodePoolPage* page : pages)
      if (reinterpret_cast<uintptr_t>(item) - reinterpret_cast<uintptr_t>(page) < kPoolPageBytes) return page;
    return static_cast<NodePoolPage*>(nullptr);
  };
  ASSERT_EQ(listedPages(), pages);

  Release(byPage[1][2]);
  Release(byPage[3][0]);
  Release(byPage[3][1]);
  void* first = Take(size);
  void* second = Take(size);
  void* third = Take(size);
  EXPECT_EQ(pageOf(first), pages[3]);
  EXPECT_EQ(pageOf(second), pages[3]);
  EXPECT_EQ(pageOf(third), pages[1]) << "the older page with room once the newer is full";
  EXPECT_EQ(Pool().pages->itemSize, kPoolPageItemBytes / 2 + 1) << "no new page while one had room";

  // Empty a middle page, then the newest, then the oldest.
  const std::vector<NodePoolPage*> made = pages;
  for (int p : {2, 5, 0}) {
    for (void* item : byPage[p]) Release(item);
    std::erase(pages, made[p]);
    EXPECT_EQ(listedPages(), pages) << "after emptying page " << p;
  }
  EXPECT_EQ(Pool().pageCount, 3u + 6u);
  EXPECT_EQ(CountPoolItemsInUse(), 3u * 4u + 6u);
}

TEST_F(NodePoolTest, ItemsAreZeroedWhenHandedOutAgain) {
  auto* item = static_cast<unsigned char*>(Take(100));
  Take(100);  // keeps the page alive
  memset(item, 0xAB, 100);
  Release(item);
  auto* again = static_cast<unsigned char*>(Take(100));
  ASSERT_EQ(again, item);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(again[i], 0) << i;
}

// Whatever a page's memory held before the pool cut it, and whatever its
// items held before they were freed, every item comes out zeroed.
void* TSL_API DirtyPage(unsigned bytes) {
  void* page = AllocateHeapMemory(bytes);
  if (page) memset(page, 0xC7, bytes);
  return page;
}

TEST_F(NodePoolTest, ItemsFromAPageOfAnyPastComeOutZeroed) {
  const unsigned size = 76, perPage = kPoolPageItemBytes / size;
  const NodePoolPageSource previous = SetNodePoolPageSource(DirtyPage);
  std::vector<unsigned char*> taken;
  for (unsigned i = 0; i < 2 * perPage; ++i) taken.push_back(static_cast<unsigned char*>(Take(size)));
  SetNodePoolPageSource(previous);
  for (unsigned char* item : taken) {
    ASSERT_NE(item, nullptr);
    for (unsigned b = 0; b < size; ++b) ASSERT_EQ(item[b], 0) << b;
    memset(item, 0x3C, size);
  }
  // Every other item freed and taken again, from both pages.
  for (unsigned i = 0; i < taken.size(); i += 2) Release(taken[i]);
  for (unsigned i = 0; i < taken.size(); i += 2) {
    auto* again = static_cast<unsigned char*>(Take(size));
    ASSERT_NE(again, nullptr);
    for (unsigned b = 0; b < size; ++b) ASSERT_EQ(again[b], 0) << i << " " << b;
  }
  EXPECT_EQ(Pool().pageCount, 2u);
}

// Pages fill and free items in any order; each item is served from the
// newest page of its size with room, a new page only when none has any,
// and a page that filled and freed an item is found again: checked after
// every step against a plain list of the pages and their items.
TEST_F(NodePoolTest, TheNewestPageWithRoomServesEachItemThroughAnyFillsAndFrees) {
  const unsigned size = kPoolPageItemBytes / 5, perPage = 5;
  struct Model {
    NodePoolPage* page;
    unsigned inUse;
  };
  std::vector<Model> pages;  // oldest first
  std::vector<void*> held;
  uint32_t seed = 12345;
  auto next = [&seed](unsigned bound) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % bound;
  };
  for (int step = 0; step < 4000; ++step) {
    SCOPED_TRACE(step);
    // Grow to about 30 pages, then wander around that.
    const bool take = held.empty() || next(100) < (held.size() < 150 ? 60u : 40u);
    if (take) {
      NodePoolPage* expected = nullptr;
      for (auto it = pages.rbegin(); it != pages.rend() && !expected; ++it)
        if (it->inUse < perPage) expected = it->page;
      void* item = Take(size);
      ASSERT_NE(item, nullptr);
      NodePoolPage* page = FindPoolPage(item);
      if (expected) {
        ASSERT_EQ(page, expected);
      } else {
        ASSERT_EQ(page, Pool().pages) << "a new page only when none had room";
        pages.push_back({page, 0});
      }
      for (Model& model : pages)
        if (model.page == page) model.inUse += 1;
      held.push_back(item);
    } else {
      const unsigned index = next(static_cast<unsigned>(held.size()));
      void* item = held[index];
      held.erase(held.begin() + index);
      NodePoolPage* page = FindPoolPage(item);
      Release(item);
      for (auto it = pages.begin(); it != pages.end(); ++it)
        if (it->page == page && --it->inUse == 0) {
          pages.erase(it);
          break;
        }
    }
    ASSERT_EQ(Pool().pageCount, pages.size());
  }
}

TEST_F(NodePoolTest, SizesThePoolCannotHoldAreRefused) {
  for (unsigned size : {0u, kPoolPageItemBytes + 1, 65536u, 65536u + 40u, 0xFFFFFFFFu}) {
    EXPECT_EQ(Take(size), nullptr) << size;
    EXPECT_EQ(Pool().pageCount, 0u) << size;
  }
  void* whole = Take(kPoolPageItemBytes);
  ASSERT_NE(whole, nullptr);
  EXPECT_EQ(Pool().pages->itemSize, kPoolPageItemBytes);
  EXPECT_NE(Take(kPoolPageItemBytes), nullptr);
  EXPECT_EQ(Pool().pageCount, 2u);
}

TEST_F(NodePoolTest, TinySizesGetItemsLargeEnoughForTheFreeLink) {
  for (unsigned size = 1; size < kPoolMinItemSize; ++size) {
    auto* a = static_cast<unsigned char*>(Take(size));
    auto* b = static_cast<unsigned char*>(Take(size));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(b - a, static_cast<ptrdiff_t>(kPoolMinItemSize));
  }
  EXPECT_EQ(Pool().pageCount, 1u);
  EXPECT_EQ(Pool().pages->itemSize, kPoolMinItemSize);
  // Releasing and reusing them keeps the free list intact.
  std::vector<void*> held = items_;
  for (void* item : held) Release(item);
  for (int i = 0; i < 100; ++i) ASSERT_NE(Take(1), nullptr);
}

TEST_F(NodePoolTest, PointersOutsideItemsAreIgnored) {
  PoolChecks checks("fail");  // one taken for an item freed before would end the program
  auto* item = static_cast<unsigned char*>(Take(64));
  static int staticObject = 0;
  int onStack = 0;
  // A region of the test's own, and a heap block while it is in use: no
  // page the pool holds, in use or held back, can lie where either does.
  void* region = VirtualAlloc(nullptr, kPoolPageBytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
  ASSERT_NE(region, nullptr);
  void* heapBlock = AllocateHeapMemory(64);
  ASSERT_NE(heapBlock, nullptr);
  const std::vector<void*> outside = {
      nullptr, &staticObject, &onStack, region, static_cast<char*>(region) + 64, heapBlock,
      item + 1,                               // inside an item
      Pool().pages,                           // the page header
      item + 64 * (kPoolPageItemBytes / 64),  // the unused tail
  };
  for (void* pointer : outside) FreeMemory(pointer);
  FreeHeapMemory(heapBlock);
  VirtualFree(region, 0, MEM_RELEASE);
  EXPECT_EQ(Pool().pageCount, 1u);
  EXPECT_EQ(Pool().pages->inUse, 1);
  EXPECT_NE(Take(64), item);
}

std::vector<std::string> g_boxes;
int CALLBACK RecordBox(HWND, const char* text, const char*, UINT) {
  g_boxes.push_back(text ? text : "");
  return IDOK;
}
void* TSL_API NoPages(unsigned) { return nullptr; }

// Out of memory, the pool hands the caller null and the reason, and shows
// nothing itself: the caller knows what was being done and says so.
TEST_F(NodePoolTest, RunningOutOfPagesIsTheCallersToReportAndShowsNothing) {
  void* kept = Take(48);
  ASSERT_NE(kept, nullptr);
  g_boxes.clear();
  const MessageBoxHook previousHook = SetMessageBoxHook(RecordBox);
  const NodePoolPageSource previousSource = SetNodePoolPageSource(NoPages);
  SetLastError(ERROR_SUCCESS);
  void* refused = AllocateMemory(200);  // a size no page has yet
  const DWORD error = GetLastError();
  void* served = Take(48);  // the page there still has room
  SetNodePoolPageSource(previousSource);
  SetMessageBoxHook(previousHook);
  EXPECT_EQ(refused, nullptr);
  EXPECT_EQ(error, static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
  EXPECT_TRUE(g_boxes.empty()) << g_boxes.front();
  EXPECT_NE(served, nullptr);
  EXPECT_EQ(Pool().pageCount, 1u);
}

// Pages a build gave back are the next build's new pages: whatever size
// their items had, a page taken again is cut afresh for its new size,
// handing out zeroed items in address order until it is full; and while a
// source is set, it alone gives new pages, even one that gives none.
TEST_F(NodePoolTest, PagesGivenBackAreCutAfreshForTheNextItems) {
  // One item a page, each page let go: more than the pool holds back.
  std::vector<void*> whole;
  for (int i = 0; i < 40; ++i) {
    auto* item = static_cast<unsigned char*>(Take(kPoolPageItemBytes));
    ASSERT_NE(item, nullptr);
    memset(item, 0xA5, kPoolPageItemBytes);  // what a new cut must not show
    whole.push_back(item);
  }
  for (void* item : whole) Release(item);
  ASSERT_EQ(Pool().pageCount, 0u);

  const NodePoolPageSource previousSource = SetNodePoolPageSource(NoPages);
  void* refused = AllocateMemory(52);
  SetNodePoolPageSource(previousSource);
  EXPECT_EQ(refused, nullptr);

  const unsigned size = 52, perPage = kPoolPageItemBytes / size;
  for (unsigned page = 0; page < 3; ++page) {
    SCOPED_TRACE(page);
    auto* first = static_cast<unsigned char*>(Take(size));
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first, Pool().pages->items);
    EXPECT_EQ(Pool().pages->itemSize, size);
    for (unsigned i = 1; i < perPage; ++i) {
      auto* item = static_cast<unsigned char*>(Take(size));
      ASSERT_EQ(item, first + i * size) << i;
      for (unsigned b = 0; b < size; ++b) ASSERT_EQ(item[b], 0) << i;
    }
    EXPECT_EQ(Pool().pages->freeList, nullptr) << "a full page has no free item";
    EXPECT_EQ(Pool().pageCount, page + 1);
  }
}

// An item freed twice is refused: the page keeps its other items, and
// the item is not handed out twice.
TEST_F(NodePoolTest, AnItemFreedTwiceIsRefusedAndNeverHandedOutTwice) {
  PoolChecks checks(nullptr);
  void* twice = Take(40);
  void* other = Take(40);
  ASSERT_NE(other, nullptr);
  Release(twice);
  FreeMemory(twice);
  EXPECT_EQ(Pool().pageCount, 1u);
  EXPECT_EQ(Pool().pages->inUse, 1);
  void* first = Take(40);
  void* second = Take(40);
  EXPECT_NE(first, second);
  EXPECT_NE(first, other);
  EXPECT_NE(second, other);
}

// Under the tests the second free ends the program at once, saying so.
TEST_F(NodePoolTest, AnItemFreedTwiceEndsTheProgramUnderTheTests) {
  EXPECT_DEATH(
      {
        PoolChecks checks("fail");
        void* twice = AllocateMemory(40);
        AllocateMemory(40);
        FreeMemory(twice);
        FreeMemory(twice);
      },
      "freed twice");
}

// The last item of a page frees the page; freeing that item again is
// still a second free, refused, and a new page of that size made in the
// meantime keeps its item: nothing of it is handed out twice.
TEST_F(NodePoolTest, AnItemFreedAgainAfterItsPageWentBackIsRefused) {
  PoolChecks checks(nullptr);
  const unsigned size = 4040;  // a size no other item here has
  void* gone = Take(size);
  ASSERT_NE(gone, nullptr);
  Release(gone);
  ASSERT_EQ(Pool().pageCount, 0u);
  void* kept = Take(size);
  ASSERT_NE(kept, nullptr);
  FreeMemory(gone);
  EXPECT_EQ(Pool().pageCount, 1u);
  EXPECT_EQ(Pool().pages->inUse, 1);
  void* next = Take(size);
  EXPECT_NE(next, kept);
}

// Under the tests that second free ends the program as the first kind does.
TEST_F(NodePoolTest, AnItemFreedAgainAfterItsPageWentBackEndsTheProgramUnderTheTests) {
  EXPECT_DEATH(
      {
        PoolChecks checks("fail");
        void* twice = AllocateMemory(40);
        FreeMemory(twice);
        FreeMemory(twice);
      },
      "freed twice");
}

// Pages from a region the test owns, handed out in address order; the pool
// gives each back here when it lets it go. The region stays for the
// program: the pool may still hold some of its pages back after the test.
struct OwnedPages {
  static constexpr unsigned kCount = 64;
  unsigned char* region = nullptr;
  unsigned handedOut = 0;
  std::vector<void*> givenBack;
};
OwnedPages& Owned() {
  static OwnedPages owned = [] {
    OwnedPages made;
    made.region = static_cast<unsigned char*>(
        VirtualAlloc(nullptr, OwnedPages::kCount * kPoolPageBytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    return made;
  }();
  return owned;
}
void* TSL_API OwnedPage(unsigned bytes) {
  OwnedPages& owned = Owned();
  if (!owned.region || bytes != kPoolPageBytes || owned.handedOut == OwnedPages::kCount) return nullptr;
  return owned.region + kPoolPageBytes * owned.handedOut++;
}
void TSL_API OwnedPageBack(void* page) { Owned().givenBack.push_back(page); }

// Past the few pages the pool holds back, a page it let go is where it came
// from again and may hold anything by then (another module's pool page, a
// buffer): a pointer into it is no item of this pool and is ignored, as
// every pointer outside its pages is, never taken for a second free.
TEST_F(NodePoolTest, PointersIntoAPageThePoolLetGoAreIgnored) {
  PoolChecks checks("fail");  // taken for a second free, the program would end
  ASSERT_NE(Owned().region, nullptr);
  const NodePoolPageSource previous = SetNodePoolPageSource(OwnedPage, OwnedPageBack);
  // One item a page: each release lets its page go, until the first is back.
  std::vector<unsigned char*> gone;
  while (Owned().givenBack.empty() && gone.size() < OwnedPages::kCount) {
    auto* item = static_cast<unsigned char*>(Take(kPoolPageItemBytes));
    if (!item) break;
    Release(item);
    gone.push_back(item);
  }
  SetNodePoolPageSource(previous);
  ASSERT_FALSE(Owned().givenBack.empty()) << "no page came back after " << gone.size();
  unsigned char* page = Owned().region;
  ASSERT_EQ(Owned().givenBack.front(), page) << "the oldest page comes back first";
  ASSERT_EQ(gone.front(), page + kPoolPageHeaderBytes);

  // The memory is the test's again, and a block of its own lies there.
  memset(page, 0x5A, kPoolPageBytes);
  for (unsigned char* pointer : {gone.front(), page, gone.front() + 8}) FreeMemory(pointer);
  for (unsigned i = 0; i < kPoolPageBytes; ++i) ASSERT_EQ(page[i], 0x5A) << i;
  EXPECT_EQ(Pool().pageCount, 0u);
}

TEST(HeapMemoryTest, BlocksAreZeroedAndKeepTheirContentsWhenResized) {
  auto* block = static_cast<unsigned char*>(AllocateHeapMemory(16));
  ASSERT_NE(block, nullptr);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(block[i], 0);
  memcpy(block, "0123456789abcdef", 16);
  block = static_cast<unsigned char*>(ReallocateHeapMemory(block, 4096));
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(memcmp(block, "0123456789abcdef", 16), 0);
  EXPECT_EQ(block[4095], 0);
  FreeHeapMemory(block);
  FreeHeapMemory(nullptr);

  void* fresh = ReallocateHeapMemory(nullptr, 8);
  EXPECT_NE(fresh, nullptr);
  FreeHeapMemory(fresh);
}

}  // namespace
