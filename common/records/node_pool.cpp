// The module's node pool: records are many and small, so they are cut from
// 16 KB pages of one item size each. Allocation pops a page's free list,
// release pushes onto it, and a page leaves the pool as soon as its last
// item does: an empty pool holds no records' memory, only the few pages
// it keeps back (below) and up to a megabyte of the heap's for new pages.
//
// A build holds hundreds of thousands of records in thousands of pages, so
// neither an allocation nor a release may walk the page list: an index
// beside the pinned layout finds the newest page of a size with a free item
// and the page that owns an address, each in logarithmic time. A page that
// fills or gains a free item only moves within a queue whose room was made
// when the page was: the heap is asked once per new page, never per item.
//
// Items are zeroed once, as they are handed out: a page is never cleared
// whole, so whatever its memory held before (an earlier cut, the heap's
// last use of it) shows in no item.
//
// Running out of memory is the caller's to report (null, with
// ERROR_NOT_ENOUGH_MEMORY): this lowest layer shows nothing. Each page's
// index entry also knows which of its items are free, so an item freed
// twice is caught before it would put a loop into the free list.
//
// The last free of a page's items gives the page back, so a second free of
// that item finds no page of the pool: the pool holds the last few pages it
// gave back a while before they go to the heap, so that a stale pointer
// into one is told apart from one that was never the pool's and cannot
// free an item of a new page at the same address at once. Once a page has
// gone to the heap its addresses may hold any other block of the process
// (another module's pool page, a buffer): a pointer there is no more the
// pool's than any other outside its pages, and is ignored as they are.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <new>
#include <utility>
#include <vector>

#include "common/records/node_pool_source.h"
#include "interfaces/records.h"
#include "common/text/text_compare.h"

namespace {

NodePool g_pool;
NodePoolPageSource g_pageSource = nullptr;
NodePoolPageSink g_pageSink = nullptr;

// A page goes back where it came from, whatever source is set by then.
void GiveBack(NodePoolPage* page, NodePoolPageSink sink) {
  if (sink) sink(page);
  else FreeHeapMemory(page);
}

// What the index knows of one page: its age (pages are served newest
// first, as a walk of the list from its head would) and the newer page
// whose `next` points at it, so a page leaves the list without a walk.
struct PageEntry {
  NodePoolPage* page;
  NodePoolPageSink sink;  // where the page goes back to
  uint64_t age;
  NodePoolPage* newer;
  std::vector<uint64_t> free;  // a bit per item, set while the item is free
  size_t slot;                 // place in its size's queue of pages with a free item
};

constexpr size_t kNotQueued = ~size_t{0};

// The pages of one item size that have a free item, newest on top (a heap
// ordered by age), with room for every page of the size: a page joining
// or leaving it takes no memory of the heap.
struct SizeQueue {
  std::vector<PageEntry*> heap;
  size_t pages = 0;  // pages of this size, the room the queue keeps
};

unsigned ItemsPerPage(uint16_t itemSize) { return kPoolPageItemBytes / itemSize; }

class PoolIndex {
 public:
  // False when the index cannot grow; the page is then not handed out.
  PageEntry* AddNewest(NodePoolPage* page, NodePoolPageSink sink) {
    PageEntry* entry = nullptr;
    try {
      // Every item of a new page is free.
      std::vector<uint64_t> free((ItemsPerPage(page->itemSize) + 63) / 64, ~uint64_t{0});
      SizeQueue& queue = withFree_[page->itemSize];
      if (queue.heap.capacity() <= queue.pages) queue.heap.reserve(queue.pages < 8 ? 16 : 2 * queue.pages);
      auto [added, isNew] =
          byStart_.emplace(Start(page), PageEntry{page, sink, ++lastAge_, nullptr, std::move(free), kNotQueued});
      if (!isNew) return nullptr;
      entry = &added->second;
      queue.pages += 1;
    } catch (const std::bad_alloc&) {
      return nullptr;
    }
    MarkHasFree(entry);
    if (page->next) byStart_.find(Start(page->next))->second.newer = page;
    return entry;
  }

  // A page the pool gave back: it is held back until kHeldBackPages newer
  // ones are, and only then goes where it came from.
  void Return(NodePoolPage* page, NodePoolPageSink sink) {
    try {
      heldBack_.push_back({page, sink});
    } catch (const std::bad_alloc&) {
      GiveBack(page, sink);
      return;
    }
    if (heldBack_.size() > kHeldBackPages) {
      const auto [oldest, oldestSink] = heldBack_.front();
      heldBack_.pop_front();
      KeepSpareOrGiveBack(oldest, oldestSink);
    }
  }

  // A page of the heap for a new page, if one is kept: only while pages
  // come from the heap, so that a source a test set is always asked.
  NodePoolPage* TakeSpare() {
    if (g_pageSource || spare_.empty()) return nullptr;
    NodePoolPage* page = spare_.back();
    spare_.pop_back();
    return page;
  }

  // Whether `address` lies in a page the pool gave back and still holds:
  // no other block can lie there, so it points at an item freed before.
  bool IsHeldBack(uintptr_t address) const {
    for (const auto& held : heldBack_)
      if (address - Start(held.first) < kPoolPageBytes) return true;
    return false;
  }

  // The page whose item area holds `address`, or null.
  PageEntry* Owner(uintptr_t address) {
    auto it = byStart_.upper_bound(address);
    if (it == byStart_.begin()) return nullptr;
    --it;
    return address - it->first < kPoolPageBytes ? &it->second : nullptr;
  }

  PageEntry* NewestWithFree(uint16_t itemSize) const {
    auto it = withFree_.find(itemSize);
    return it == withFree_.end() || it->second.heap.empty() ? nullptr : it->second.heap.front();
  }

  // The queue has room for every page of the size (AddNewest made it).
  void MarkHasFree(PageEntry* entry) {
    std::vector<PageEntry*>& heap = withFree_.find(entry->page->itemSize)->second.heap;
    entry->slot = heap.size();
    heap.push_back(entry);
    SiftUp(heap, entry->slot);
  }

  void MarkFull(PageEntry* entry) { Erase(entry); }

  // Unlinks the page from the pool's list and forgets it.
  void Remove(PageEntry* entry) {
    NodePoolPage* page = entry->page;
    NodePoolPage* newer = entry->newer;
    if (newer)
      newer->next = page->next;
    else
      g_pool.pages = page->next;
    if (page->next) byStart_.find(Start(page->next))->second.newer = newer;
    Erase(entry);
    withFree_.find(page->itemSize)->second.pages -= 1;
    byStart_.erase(Start(page));
  }

 private:
  static uintptr_t Start(const NodePoolPage* page) { return reinterpret_cast<uintptr_t>(page); }

  void Erase(PageEntry* entry) {
    if (entry->slot == kNotQueued) return;
    std::vector<PageEntry*>& heap = withFree_.find(entry->page->itemSize)->second.heap;
    const size_t slot = entry->slot;
    entry->slot = kNotQueued;
    PageEntry* last = heap.back();
    heap.pop_back();
    if (last == entry) return;
    Place(heap, last, slot);
    SiftUp(heap, slot);
    SiftDown(heap, last->slot);
  }

  static void Place(std::vector<PageEntry*>& heap, PageEntry* entry, size_t slot) {
    heap[slot] = entry;
    entry->slot = slot;
  }
  static void SiftUp(std::vector<PageEntry*>& heap, size_t slot) {
    PageEntry* entry = heap[slot];
    while (slot > 0 && heap[(slot - 1) / 2]->age < entry->age) {
      Place(heap, heap[(slot - 1) / 2], slot);
      slot = (slot - 1) / 2;
    }
    Place(heap, entry, slot);
  }
  static void SiftDown(std::vector<PageEntry*>& heap, size_t slot) {
    PageEntry* entry = heap[slot];
    for (;;) {
      size_t child = 2 * slot + 1;
      if (child >= heap.size()) break;
      if (child + 1 < heap.size() && heap[child + 1]->age > heap[child]->age) ++child;
      if (heap[child]->age < entry->age) break;
      Place(heap, heap[child], slot);
      slot = child;
    }
    Place(heap, entry, slot);
  }

  // A heap page past the held-back ones is kept for the next new page, up
  // to a few builds' worth of small documents: each build takes its pages
  // anew and gives them all back, and the heap's zeroing and bookkeeping
  // of each page cost more than the records cut from it. A kept page is as
  // far past the held-back ones as one the heap hands out again, so a
  // stale pointer into it is ignored either way.
  void KeepSpareOrGiveBack(NodePoolPage* page, NodePoolPageSink sink) {
    if (!sink && spare_.size() < kSparePages) {
      try {
        spare_.push_back(page);
        return;
      } catch (const std::bad_alloc&) {
      }
    }
    GiveBack(page, sink);
  }

  // 16 pages, 256 KB, held back from the heap.
  static constexpr size_t kHeldBackPages = 16;
  // 64 pages, 1 MB, kept for reuse.
  static constexpr size_t kSparePages = 64;

  std::map<uintptr_t, PageEntry> byStart_;
  std::map<uint16_t, SizeQueue> withFree_;
  uint64_t lastAge_ = 0;
  std::deque<std::pair<NodePoolPage*, NodePoolPageSink>> heldBack_;  // oldest first
  std::vector<NodePoolPage*> spare_;                                 // heap pages past the held-back ones
};

// Built on first use and never destroyed: records may be allocated by
// other objects' constructors and freed by their destructors at unload.
PoolIndex& Index() {
  alignas(PoolIndex) static unsigned char storage[sizeof(PoolIndex)];
  static PoolIndex* index = new (storage) PoolIndex;
  return *index;
}

// A free item's first bytes link to the next free item of its page. Item
// sizes need not be multiples of the pointer size, so the link is copied
// rather than dereferenced in place.
void* ReadLink(const void* item) {
  void* link;
  memcpy(&link, item, sizeof link);
  return link;
}

void WriteLink(void* item, void* link) { memcpy(item, &link, sizeof link); }

bool IsFree(const PageEntry& entry, unsigned index) { return (entry.free[index / 64] >> (index % 64)) & 1; }
void SetFree(PageEntry& entry, unsigned index, bool free) {
  const uint64_t bit = uint64_t{1} << (index % 64);
  if (free) entry.free[index / 64] |= bit;
  else entry.free[index / 64] &= ~bit;
}

// An item freed twice is a fault of the caller's that would hand the item
// out twice later: the second free is refused. Under the tests
// (TSL_POOL_CHECKS=fail) the program ends at once, saying so, so that the
// fault fails the test that caused it.
void RefuseSecondFree(const void* item) {
  char text[96];
  snprintf(text, sizeof text, "node pool: the record at %p was freed twice\n", item);
  OutputDebugStringA(text);
  char mode[16] = "";
  if (GetEnvironmentVariableA("TSL_POOL_CHECKS", mode, sizeof mode) && EqualNoCase(mode, "fail")) {
    fputs(text, stderr);
    fflush(stderr);
    abort();
  }
}

// A page of the module's heap, left as the heap has it: each item is zeroed
// as it is handed out, and nothing else of the page is read before it is
// written. FreeHeapMemory gives it back.
void* TakeHeapPage() { return HeapAlloc(GetProcessHeap(), 0, kPoolPageBytes); }

PageEntry* NewPage(uint16_t itemSize) {
  auto* page = Index().TakeSpare();
  if (!page) page = static_cast<NodePoolPage*>(g_pageSource ? g_pageSource(kPoolPageBytes) : TakeHeapPage());
  if (!page) return nullptr;
  page->itemSize = itemSize;
  page->inUse = 0;
  // Thread the free list through the items in address order.
  const unsigned count = kPoolPageItemBytes / itemSize;
  for (unsigned i = 0; i + 1 < count; ++i)
    WriteLink(page->items + i * itemSize, page->items + (i + 1) * itemSize);
  WriteLink(page->items + (count - 1) * itemSize, nullptr);
  page->freeList = page->items;
  page->next = g_pool.pages;
  PageEntry* entry = Index().AddNewest(page, g_pageSink);
  if (!entry) {
    GiveBack(page, g_pageSink);
    return nullptr;
  }
  g_pool.pages = page;
  g_pool.bytes += kPoolPageBytes;
  g_pool.pageCount += 1;
  return entry;
}

}  // namespace

NodePool* GetModuleNodePool() { return &g_pool; }

NodePoolPage* FindPoolPage(const void* address) {
  const PageEntry* entry = Index().Owner(reinterpret_cast<uintptr_t>(address));
  return entry ? entry->page : nullptr;
}

NodePoolPageSource SetNodePoolPageSource(NodePoolPageSource source, NodePoolPageSink sink) {
  const NodePoolPageSource previous = g_pageSource;
  g_pageSource = source;
  g_pageSink = sink;
  return previous;
}

uint32_t CountPoolItemsInUse() {
  uint32_t count = 0;
  for (const NodePoolPage* page = g_pool.pages; page; page = page->next)
    count += static_cast<uint32_t>(page->inUse);
  return count;
}

void* TSL_API AllocateMemory(unsigned size) {
  // A size the item area cannot hold, or none at all, is a caller's fault
  // and must not reach the page arithmetic; sizes below a free-list link
  // are served from items just large enough to hold one.
  if (size == 0 || size > kPoolPageItemBytes) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (size < kPoolMinItemSize) size = kPoolMinItemSize;
  const auto itemSize = static_cast<uint16_t>(size);

  PageEntry* entry = Index().NewestWithFree(itemSize);
  if (!entry) entry = NewPage(itemSize);
  if (!entry) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }

  NodePoolPage* page = entry->page;
  void* item = page->freeList;
  SetFree(*entry, static_cast<unsigned>((static_cast<unsigned char*>(item) - page->items) / itemSize), false);
  page->freeList = ReadLink(item);
  if (!page->freeList) Index().MarkFull(entry);
  page->inUse += 1;
  memset(item, 0, itemSize);
  return item;
}

void TSL_API FreeMemory(void* item) {
  const auto address = reinterpret_cast<uintptr_t>(item);
  PageEntry* entry = Index().Owner(address);
  if (!entry) {
    // A pointer into a page given back and still held: its item was freed
    // before.
    if (Index().IsHeldBack(address)) RefuseSecondFree(item);
    return;
  }
  NodePoolPage* page = entry->page;
  const NodePoolPageSink sink = entry->sink;

  // Only the start of an item that the page hands out can be returned to
  // it; anything else inside the page would corrupt its free list.
  const uintptr_t offset = address - reinterpret_cast<uintptr_t>(page->items);
  if (address < reinterpret_cast<uintptr_t>(page->items) || offset % page->itemSize != 0 ||
      offset / page->itemSize >= ItemsPerPage(page->itemSize))
    return;
  const auto index = static_cast<unsigned>(offset / page->itemSize);
  if (IsFree(*entry, index)) {
    RefuseSecondFree(item);
    return;
  }
  SetFree(*entry, index, true);

  const bool wasFull = !page->freeList;
  WriteLink(item, page->freeList);
  page->freeList = item;
  page->inUse -= 1;
  if (page->inUse == 0) {
    Index().Remove(entry);
    g_pool.bytes -= kPoolPageBytes;
    g_pool.pageCount -= 1;
    Index().Return(page, sink);
  } else if (wasFull) {
    Index().MarkHasFree(entry);
  }
}
