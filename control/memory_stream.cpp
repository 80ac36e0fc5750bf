/*
 * Reads and writes a heap buffer as a file with a position, a length and a capacity. The length
 * never exceeds the capacity, and SetLength rounds growth up to whole steps. A growable stream may
 * be lengthened by writing, seeking or SetLength; a sealed one refuses all three until Reset.
 */
#include "control/memory_stream.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace tsl {

namespace {
constexpr size_t kLargestInitialSize = 64000;
}

MemoryStream::MemoryStream(size_t initialSize, ptrdiff_t growthStep) {
  initialSize = std::min(initialSize, kLargestInitialSize);
  // A step of -1 takes the initial size after the cap above: 100000 with -1 gives 64000 for both.
  // With a step of 0 Write cannot enlarge the buffer.
  growthStep_ = growthStep == -1 ? initialSize : static_cast<size_t>(std::max<ptrdiff_t>(growthStep, 0));
  SetLength(initialSize);
}

void MemoryStream::Reallocate(size_t size) {
  std::unique_ptr<uint8_t[]> grown;
  if (size != 0) {
    // Zeroed: bytes past what was written never read as leftovers.
    grown.reset(new (std::nothrow) uint8_t[size]());
    if (!grown) throw MemoryException{};
    if (buffer_) std::memcpy(grown.get(), buffer_.get(), std::min({size, length_, bufferSize_}));
  }
  // A failed allocation has thrown by now, leaving the old buffer and sizes untouched.
  buffer_ = std::move(grown);
  bufferSize_ = size;
}

void MemoryStream::SetLength(size_t n) {
  if (n == bufferSize_ && n == length_) return;
  if (!growable_ && n >= length_) throw FileException{FileException::kAccessDenied};
  const size_t step = growthStep_ == 0 ? 1 : growthStep_;
  // Growth rounds up, so 2500 with a step of 1000 allocates 3000; shrinking allocates exactly n.
  Reallocate(n > bufferSize_ ? step * ((n + step - 1) / step) : n);
  length_ = n;
  position_ = std::min(position_, n);
}

size_t MemoryStream::Seek(int64_t offset, Origin origin) {
  int64_t at = offset;
  if (origin == kCurrent) at = static_cast<int64_t>(position_) + offset;
  // An offset from the end counts backwards: 10 in a stream of 100 bytes gives 90.
  if (origin == kEnd) at = static_cast<int64_t>(length_) - offset;
  if (at < 0 || (!growable_ && static_cast<uint64_t>(at) > length_)) {
    throw FileException{FileException::kBadSeek};
  }
  const size_t target = static_cast<size_t>(at);
  if (target > bufferSize_) SetLength(target);
  position_ = target;
  length_ = std::max(length_, target);
  return target;
}

size_t MemoryStream::Read(void* buffer, size_t n) {
  const size_t available = position_ < length_ ? length_ - position_ : 0;
  const size_t count = std::min(n, available);
  if (count != 0) std::memcpy(buffer, buffer_.get() + position_, count);
  // The position moves before the throw, so a short read leaves it at the end.
  position_ += count;
  if (count < n) throw FileException{FileException::kEndOfFile};
  return count;
}

void MemoryStream::Write(const void* buffer, size_t n) {
  const size_t end = position_ + n;
  if (!growable_ && end > length_) throw FileException{FileException::kEndOfFile};
  if (end > bufferSize_) {
    if (growthStep_ == 0) throw FileException{FileException::kEndOfFile};
    SetLength(end);
  }
  if (n != 0) std::memcpy(buffer_.get() + position_, buffer, n);
  position_ = end;
  length_ = std::max(length_, position_);
}

void MemoryStream::Reset() {
  growable_ = true;
  length_ = 0;
  position_ = 0;
}

}  // namespace tsl
