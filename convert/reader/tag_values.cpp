#include "convert/reader/tag_values.h"

#include <climits>
#include <cstring>

#include "convert/reader/word_html_tag_reader.h"

void TSL_API SetTagValue(RecordNode* tag, const char* name, const char* value) {
  if (tag) AddTagAttribute(tag, name, value);
}

int TSL_API GetTagValue(const RecordNode* tag, const char* name, char* buffer, int length) {
  return GetTagAttribute(tag, name, buffer, length);
}

void TSL_API RemoveTagValue(RecordNode* tag, const char* name) {
  if (tag) RemoveTagAttribute(tag, name);
}

namespace {

// A value is known whole only once it leaves room in its buffer: one that
// fills it may have been cut there, so it is read again into a larger one.
template <typename Get>
bool ReadWhole(Get get, size_t firstSize, std::string* value) {
  value->clear();
  std::string buffer(firstSize < 2 ? 2 : firstSize, '\0');
  for (;;) {
    if (!get(buffer.data(), static_cast<int>(buffer.size()))) return false;
    const size_t length = strnlen(buffer.data(), buffer.size());
    if (length + 1 < buffer.size()) {
      value->assign(buffer.data(), length);
      return true;
    }
    // No pair is that long: a slot that keeps filling every buffer is not
    // answering with a value.
    if (buffer.size() > INT_MAX / 2) return false;
    buffer.assign(buffer.size() * 2, '\0');
  }
}

}  // namespace

bool GetWholeTagValue(const RecordNode* tag, const char* name, std::string* value) {
  value->clear();
  if (!tag) return false;
  // No value is longer than the buffer that holds all of them, so one
  // read of that size is whole.
  const size_t all = static_cast<size_t>(GetTagValuesSize(RecordData<TagRecord>(tag)->values));
  return ReadWhole(
      [&](char* buffer, int length) { return GetTagValue(tag, name, buffer, length) != 0; },
      all + 1, value);
}

bool GetWholeTagValue(GetTagValueProc get, RecordNode* tag, const char* name, std::string* value) {
  value->clear();
  if (!get) return false;
  // Most values are as the tag reader kept them, and fit the first read.
  return ReadWhole([&](char* buffer, int length) { return get(tag, name, buffer, length) != 0; },
                   static_cast<size_t>(kAttributeValueChars) + 1, value);
}
