// A growable array of plain values (topic references, entry pointers, hit
// bytes). It grows in steps the caller chooses, so that collections of tens
// of thousands of items loaded one by one are copied rarely, and every slot
// it adds reads as zero.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <type_traits>

namespace tsl {

template <class T>
class GrowableArray {
  static_assert(std::is_trivially_copyable_v<T>, "slots are zeroed and copied as bytes");

 public:
  GrowableArray() = default;
  explicit GrowableArray(ptrdiff_t growthStep) : growthStep_(growthStep) {}
  GrowableArray(const GrowableArray&) = delete;
  GrowableArray& operator=(const GrowableArray&) = delete;
  GrowableArray(GrowableArray&&) noexcept = default;
  GrowableArray& operator=(GrowableArray&&) noexcept = default;

  // n slots; growthStep -1 keeps the step, 0 grows by an eighth of the size
  // (4 to 1024 slots at a time).
  void SetSize(size_t n, ptrdiff_t growthStep = -1) {
    if (growthStep != -1) growthStep_ = growthStep;
    if (n == 0) {
      data_.reset();
      size_ = capacity_ = 0;
      return;
    }
    if (!data_) {
      data_ = std::make_unique<T[]>(n);  // value-initialised: zero
      capacity_ = n;
    } else if (n > capacity_) {
      size_t increment = growthStep_ > 0 ? static_cast<size_t>(growthStep_)
                                         : std::clamp<size_t>(size_ / 8, 4, 1024);
      size_t capacity = std::max(n, capacity_ + increment);
      auto grown = std::make_unique<T[]>(capacity);
      std::memcpy(static_cast<void*>(grown.get()), data_.get(), size_ * sizeof(T));
      data_ = std::move(grown);
      capacity_ = capacity;
    } else if (n > size_) {
      std::memset(static_cast<void*>(data_.get() + size_), 0, (n - size_) * sizeof(T));
    }
    size_ = n;
  }

  void SetAtGrow(size_t index, T value) {
    if (index >= size_) SetSize(index + 1);
    data_[index] = value;
  }
  void Add(T value) { SetAtGrow(size_, value); }

  T& operator[](size_t index) { return data_[index]; }
  const T& operator[](size_t index) const { return data_[index]; }
  size_t Size() const { return size_; }
  size_t Capacity() const { return capacity_; }
  T* Data() { return data_.get(); }
  const T* Data() const { return data_.get(); }

 private:
  std::unique_ptr<T[]> data_;
  size_t size_ = 0;
  size_t capacity_ = 0;
  ptrdiff_t growthStep_ = 0;
};

using ByteArray = GrowableArray<unsigned char>;

}  // namespace tsl
