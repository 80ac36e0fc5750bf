#include <cstring>

#include "common/text/small_html_tag_reader.h"
#include "common/text/text_compare.h"

namespace {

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
  lstrcpynA(TagOf(tag)->name, name, kHtmlTagNameChars + 1);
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
  const int used = GetTagValuesSize(t->values);
  const size_t nameBytes = strlen(name) + 1, valueBytes = strlen(value) + 1;
  const int old = FindPair(t->values, name) ? PairSize(FindPair(t->values, name)) : 0;
  const int needed = used - old + static_cast<int>(nameBytes + valueBytes);
  char* values = t->values;
  if (needed > t->valuesCapacity) {
    values = static_cast<char*>(t->values ? ReallocateHeapMemory(t->values, needed)
                                          : AllocateHeapMemory(needed));
    if (!values) return 0;
    if (!t->values) values[0] = 0;
    t->values = values;
    t->valuesCapacity = needed;
  }
  RemoveTagAttribute(tag, name);
  char* end = values + GetTagValuesSize(values) - 1;
  memcpy(end, name, nameBytes);
  memcpy(end + nameBytes, value, valueBytes);
  end[nameBytes + valueBytes] = 0;
  return 1;
}

int GetTagAttribute(const RecordNode* tag, const char* name, char* out, int size) {
  if (out && size > 0) out[0] = 0;
  const char* pair = tag ? FindPair(TagOf(tag)->values, name) : nullptr;
  if (!pair) return 0;
  if (out && size > 0) lstrcpynA(out, pair + strlen(pair) + 1, size);
  return 1;
}
