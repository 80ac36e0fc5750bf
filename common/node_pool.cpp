// The module's node pool: records are many and small, so they are cut from
// 16 KB pages of one item size each. Allocation pops a page's free list,
// release pushes onto it, and a page goes back to the heap as soon as its
// last item does, so an empty pool holds no memory.
#include <cstring>

#include "common/records.h"
#include "common/resource_ids.h"
#include "common/text_format.h"

extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace {

NodePool g_pool;

// A free item's first bytes link to the next free item of its page. Item
// sizes need not be multiples of the pointer size, so the link is copied
// rather than dereferenced in place.
void* ReadLink(const void* item) {
  void* link;
  memcpy(&link, item, sizeof link);
  return link;
}

void WriteLink(void* item, void* link) { memcpy(item, &link, sizeof link); }

// The box text is loaded into stack buffers: nothing on this path may need
// memory of its own. The string lives in the module that carries this pool.
void ShowOutOfMemoryBox() {
  ShowMessageBox(nullptr, reinterpret_cast<HINSTANCE>(&__ImageBase), MAKEINTRESOURCEA(IDS_OUT_OF_MEMORY),
                 nullptr, nullptr, MB_OK | MB_ICONWARNING);
}

NodePoolPage* NewPage(uint16_t itemSize) {
  auto* page = static_cast<NodePoolPage*>(AllocateHeapMemory(kPoolPageBytes));
  if (!page) {
    ShowOutOfMemoryBox();
    return nullptr;
  }
  memset(page, 0, kPoolPageBytes);
  page->itemSize = itemSize;
  page->inUse = 0;
  // Thread the free list through the items in address order; the last
  // item's link stays null from the zero fill.
  const unsigned count = kPoolPageItemBytes / itemSize;
  for (unsigned i = 0; i + 1 < count; ++i)
    WriteLink(page->items + i * itemSize, page->items + (i + 1) * itemSize);
  page->freeList = page->items;
  page->next = g_pool.pages;
  g_pool.pages = page;
  g_pool.bytes += kPoolPageBytes;
  g_pool.pageCount += 1;
  return page;
}

}  // namespace

NodePool* GetModuleNodePool() { return &g_pool; }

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
  if (size == 0 || size > kPoolPageItemBytes) return nullptr;
  if (size < kPoolMinItemSize) size = kPoolMinItemSize;
  const auto itemSize = static_cast<uint16_t>(size);

  NodePoolPage* page = g_pool.pages;
  while (page && (page->itemSize != itemSize || !page->freeList)) page = page->next;
  if (!page) page = NewPage(itemSize);
  if (!page) return nullptr;

  void* item = page->freeList;
  page->freeList = ReadLink(item);
  page->inUse += 1;
  memset(item, 0, itemSize);
  return item;
}

void TSL_API FreeMemory(void* item) {
  const auto address = reinterpret_cast<uintptr_t>(item);
  NodePoolPage** link = &g_pool.pages;
  while (*link && address - reinterpret_cast<uintptr_t>(*link) >= kPoolPageBytes) link = &(*link)->next;
  NodePoolPage* page = *link;
  if (!page) return;

  // Only the start of an item that the page hands out can be returned to
  // it; anything else inside the page would corrupt its free list.
  const uintptr_t offset = address - reinterpret_cast<uintptr_t>(page->items);
  if (address < reinterpret_cast<uintptr_t>(page->items) || offset % page->itemSize != 0 ||
      offset / page->itemSize >= kPoolPageItemBytes / page->itemSize)
    return;

  WriteLink(item, page->freeList);
  page->freeList = item;
  page->inUse -= 1;
  if (page->inUse == 0) {
    *link = page->next;
    g_pool.bytes -= kPoolPageBytes;
    g_pool.pageCount -= 1;
    FreeHeapMemory(page);
  }
}
