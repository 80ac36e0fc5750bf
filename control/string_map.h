// A hash map from names to small values, sized once for the load it serves
// (the contents control's keyword, word and list names, tens of thousands
// at a time). Keys compare exactly: names that differ in letter case are
// different entries.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace tsl {

// The bucket of a name: h = h * 33 + c over its bytes taken as signed.
uint32_t StringMapHash(std::string_view key);

template <class T>
class StringMap {
  static_assert(std::is_trivially_copyable_v<T>, "values are small plain data");

 public:
  explicit StringMap(size_t bucketCount = 17) : bucketCount_(bucketCount ? bucketCount : 17) {}

  // The bucket count, and its array at once when allocateNow.
  void InitBuckets(size_t count, bool allocateNow) {
    RemoveAll();
    bucketCount_ = count ? count : 17;
    if (allocateNow) buckets_.assign(bucketCount_, kNone);
  }

  bool Lookup(std::string_view key, T* value) const {
    const int32_t at = Find(key);
    if (at == kNone) return false;
    if (value) *value = entries_[at].value;
    return true;
  }

  // The value of key, inserted as T{} when missing.
  T& Slot(std::string_view key) {
    int32_t at = Find(key);
    if (at == kNone) {
      if (buckets_.empty()) buckets_.assign(bucketCount_, kNone);
      const size_t bucket = StringMapHash(key) % bucketCount_;
      at = static_cast<int32_t>(entries_.size());
      entries_.push_back(Entry{buckets_[bucket], std::string(key), T{}});
      buckets_[bucket] = at;
    }
    return entries_[at].value;
  }

  size_t Count() const { return entries_.size(); }
  size_t BucketCount() const { return bucketCount_; }

  void RemoveAll() {
    entries_.clear();
    entries_.shrink_to_fit();
    buckets_.clear();
    buckets_.shrink_to_fit();
  }

 private:
  static constexpr int32_t kNone = -1;
  struct Entry {
    int32_t next;  // the next entry of the bucket's chain
    std::string key;
    T value;
  };

  int32_t Find(std::string_view key) const {
    if (buckets_.empty()) return kNone;
    for (int32_t at = buckets_[StringMapHash(key) % bucketCount_]; at != kNone; at = entries_[at].next) {
      if (entries_[at].key == key) return at;
    }
    return kNone;
  }

  size_t bucketCount_;
  std::vector<int32_t> buckets_;  // head of each chain; empty until the first insert
  std::vector<Entry> entries_;
};

}  // namespace tsl
