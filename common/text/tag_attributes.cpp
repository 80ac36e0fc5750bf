#include <cstddef>
#include <cstring>

#include "common/text/small_html_tag_reader.h"
#include "common/text/text_compare.h"

namespace {

constexpr int kFirstValuesRoom = 128;

TagRecord* TagOf(RecordNode* tag) { return RecordData<TagRecord>(tag); }
const TagRecord* TagOf(const RecordNode* tag) { return RecordData<TagRecord>(tag); }

// The pair of that name: its start, or null. Names match as HTML matches
// them, ASCII letters without regard to case and every other byte as it
// is; the locale's collation would take names apart from a page for one
// (it passes over characters it gives no weight) and costs far more.
const char* FindPair(const char* values, const char* name) {
  const std::string_view wanted(name);
  for (const char* p = values; p && *p;) {
    const size_t length = strlen(p);
    const char* value = p + length + 1;
    if (CompareAsciiNoCase(std::string_view(p, length), wanted) == 0) return p;
    p = value + strlen(value) + 1;
  }
  return nullptr;
}

int PairSize(const char* pair) {
  const char* value = pair + strlen(pair) + 1;
  return static_cast<int>(value + strlen(value) + 1 - pair);
}

}  // namespace

int GetTagValuesSize(const char* values) {
  if (!values) return 1;
  const char* p = values;
  while (*p) p += PairSize(p);
  return static_cast<int>(p - values) + 1;
}

RecordNode* NewTagRecord(const char* name) {
  auto* tag = static_cast<RecordNode*>(AllocateMemory(sizeof(RecordNode) + sizeof(TagRecord)));
  if (!tag) return nullptr;
  tag->type = REC_TAG;
  // A record per tag of every page: the name is copied here rather than by
  // the system's guarded copy. The record comes zeroed, so it ends there.
  if (name) memcpy(TagOf(tag)->name, name, strnlen(name, kHtmlTagNameChars));
  return tag;
}

void RemoveTagAttribute(RecordNode* tag, const char* name) {
  TagRecord* t = TagOf(tag);
  char* pair = const_cast<char*>(FindPair(t->values, name));
  if (!pair) return;
  const int gap = PairSize(pair);
  const int tail = GetTagValuesSize(pair + gap);
  memmove(pair, pair + gap, tail);
}

int AddTagAttribute(RecordNode* tag, const char* name, const char* value) {
  if (!name || !*name) return 0;  // an empty name would end the list
  if (!value) value = "";
  TagRecord* t = TagOf(tag);
  // One walk finds both the pair of that name and the list's end, so that
  // an element's attributes cost one pass each, not several.
  const std::string_view wanted(name);
  char* pair = nullptr;
  char* end = t->values;
  int pairBytes = 0;
  for (char* p = t->values; p && *p;) {
    const size_t length = strlen(p);
    char* next = p + length + 1;
    next += strlen(next) + 1;
    if (!pair && CompareAsciiNoCase(std::string_view(p, length), wanted) == 0) {
      pair = p;
      pairBytes = static_cast<int>(next - p);
    }
    end = p = next;
  }
  const int used = t->values ? static_cast<int>(end - t->values) + 1 : 1;
  const size_t nameBytes = strlen(name) + 1, valueBytes = strlen(value) + 1;
  const int needed = used - pairBytes + static_cast<int>(nameBytes + valueBytes);
  if (needed > t->valuesCapacity) {
    // The room grows by half again at least: an element read attribute
    // by attribute is not copied whole for each one. The first room holds
    // a few short pairs, as most of Word's elements and styles carry, so
    // that they cost one heap block and no growth.
    int room = needed + (needed >> 1);
    if (!t->values && room < kFirstValuesRoom) room = kFirstValuesRoom;
    const ptrdiff_t pairAt = pair ? pair - t->values : 0;
    char* values = static_cast<char*>(t->values ? ReallocateHeapMemory(t->values, room) : AllocateHeapMemory(room));
    if (!values) return 0;
    if (!t->values) values[0] = 0;
    if (pair) pair = values + pairAt;
    t->values = values;
    t->valuesCapacity = room;
  }
  char* last = t->values + used - 1;  // the empty name that ends the list
  if (pair) {
    memmove(pair, pair + pairBytes, static_cast<size_t>(last + 1 - (pair + pairBytes)));
    last -= pairBytes;
  }
  memcpy(last, name, nameBytes);
  memcpy(last + nameBytes, value, valueBytes);
  last[nameBytes + valueBytes] = 0;
  return 1;
}

int GetTagAttribute(const RecordNode* tag, const char* name, char* out, int size) {
  if (out && size > 0) out[0] = 0;
  const char* pair = tag ? FindPair(TagOf(tag)->values, name) : nullptr;
  if (!pair) return 0;
  if (out && size > 0) lstrcpynA(out, pair + strlen(pair) + 1, size);
  return 1;
}
