// Mutation fuzzing of the shared block's readers, run by hand under Wine
// (run_exchange_fuzz.sh): exchange_block_fuzz seconds. Each round damages a
// properties list or a gallery item the way a careless or hostile process
// writing the block could, and puts it at the very end of readable memory,
// so that a read past the block faults; the block is read-only while it is
// read, so that a reader writing anything back over it faults too. A list
// read must write back to the same entries; an accepted gallery item has a
// level of 1-15. The first input that breaks this is saved beside the
// artifacts.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "apps/designer/catalogue_exchange.h"
#include "common/tests/support/text_mutation.h"
#include "interfaces/record_types.h"
#include "interfaces/record_flags.h"

namespace {

tsltest::TextMutator g_mutator({
    std::string_view("\0", 1),
    std::string_view("\0\0", 2),
    std::string_view("\1\0\0\0", 4),
    std::string_view("\x63\0\0\0", 4),
    std::string_view("\xFF\xFF\xFF\xFF", 4),
    "Owner",
    "C:\\logo.gif",
    "0123456789012345678901234567890123456789012345678901234567890123456789",
});

std::string Entry(const std::string& name, const std::string& value, uint32_t flags) {
  return name + '\0' + value + '\0' + std::string(reinterpret_cast<const char*>(&flags), 4);
}
std::string Level(int32_t level) { return std::string(reinterpret_cast<const char*>(&level), 4); }

// Bytes placed so that the byte after them is the first of a page no one
// may read.
class GuardedBlock {
 public:
  GuardedBlock() {
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    page_ = info.dwPageSize;
    base_ = static_cast<char*>(VirtualAlloc(nullptr, 0x20000 + page_, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    DWORD old;
    VirtualProtect(base_ + 0x20000, page_, PAGE_NOACCESS, &old);
  }
  // The block holds the bytes and is read-only until the next Place.
  const char* Place(const std::string& bytes) {
    DWORD old;
    VirtualProtect(base_, 0x20000, PAGE_READWRITE, &old);
    const size_t size = bytes.size() < 0x20000 ? bytes.size() : 0x20000;
    char* at = base_ + 0x20000 - size;
    memcpy(at, bytes.data(), size);
    VirtualProtect(base_, 0x20000, PAGE_READONLY, &old);
    return at;
  }

 private:
  char* base_ = nullptr;
  DWORD page_ = 4096;
};

std::string Names(const RecordNode* first) {
  std::string text;
  for (const RecordNode* record = first; record; record = record->next) {
    const auto* data = RecordData<CatalogueItemData>(record);
    text += std::string(data->name) + "=" + data->href + "#" + std::to_string(record->flags) + ";";
  }
  return text;
}

GuardedBlock g_block;
long g_lists = 0, g_items = 0;

std::string Check(const std::string& input) {
  const size_t size = input.size() < 0x20000 ? input.size() : 0x20000;
  const char* block = g_block.Place(input);
  RecordNode* list = nullptr;
  if (designer::ReadCatalogueItemList(block, size, &list)) {
    ++g_lists;
    std::vector<char> again(0x20000);
    const size_t used = designer::WriteCatalogueItemList(list, again.data(), again.size());
    RecordNode* reread = nullptr;
    const bool back = designer::ReadCatalogueItemList(again.data(), used, &reread);
    std::string why;
    // Properties with empty names cannot be read, so none can be written.
    if (!back || Names(reread) != Names(list)) why = "a list read does not write back to the same entries";
    DeleteAllFromLinkedList(&reread);
    DeleteAllFromLinkedList(&list);
    if (!why.empty()) return why;
  }
  designer::GalleryItemBlock item;
  if (designer::ReadGalleryItemBlock(block, size, &item)) {
    ++g_items;
    if (item.level < 1 || item.level > 15) return "a gallery item with level " + std::to_string(item.level);
    if (strnlen(item.name, sizeof item.name) == sizeof item.name) return "a name without its end";
  }
  return {};
}

std::string Mutate(std::string text) { return g_mutator.Mutated(std::move(text), 4, 48); }

}  // namespace

using namespace std::string_literals;

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: exchange_block_fuzz seconds\n");
    return 2;
  }
  const std::vector<std::string> seeds = {
      Entry("Owner", "Sales team", ITEM_AUTHOR_PROPERTY | RECORD_HASMENU) + Entry("Logo", "C:\\logo.gif", ITEM_FILE_PROPERTY | ITEM_AUTHOR_PROPERTY) + '\0',
      // The s-literals keep their inner zeros and end where the literal ends.
      Level(1) + "Letter\0C:\\c\\l.rtf\0C:\\c\\l.emf\0\0"s,
      Level(2) + "Forms\0\0"s,
  };
  const int result = tsltest::RunMutationRounds(
      g_mutator, atoi(argv[1]), seeds, Mutate, [](const std::string&, const std::string& input) { return Check(input); },
      "exchange_fuzz_input.bin");
  std::printf("%ld lists and %ld gallery items accepted\n", g_lists, g_items);
  return result;
}
