// A file held in memory: the contents control fetches each data file into
// one and reads the file from there. While a file arrives the stream grows
// in steps; once it is whole the stream is sealed, so that a bogus offset
// in the file is a bad seek rather than megabytes of zeroes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace tsl {

// A misuse of a stream or a read past its end. Thrown by value.
struct FileException {
  enum Cause { kAccessDenied = 5,
               kBadSeek = 9,
               kEndOfFile = 14 };
  int cause = 0;
};
// A stream's buffer could not be allocated.
struct MemoryException {};

class MemoryStream {
 public:
  enum Origin { kBegin = 0,
                kCurrent = 1,
                kEnd = 2 };

  // initialSize: bytes of room at once (at most 64000); growthStep: bytes
  // added at a time, -1 for the initial size.
  MemoryStream(size_t initialSize, ptrdiff_t growthStep);
  MemoryStream(const MemoryStream&) = delete;
  MemoryStream& operator=(const MemoryStream&) = delete;

  size_t GetPosition() const { return position_; }
  size_t GetLength() const { return length_; }
  size_t BufferSize() const { return bufferSize_; }
  bool Growable() const { return growable_; }

  // Returns the new position. A growable stream grows to a position
  // beyond its end; a sealed one throws kBadSeek.
  size_t Seek(int64_t offset, Origin origin);
  void SetLength(size_t n);
  // Copies what there is of n bytes; throws kEndOfFile when it was fewer.
  size_t Read(void* buffer, size_t n);
  void Write(const void* buffer, size_t n);

  // Room for n bytes at once, for a file of known size; the length stays.
  void Reserve(size_t n) {
    if (n > bufferSize_) Reallocate(n);
  }
  // No more growth: seeks, reads and writes stay within the bytes held.
  void Seal() { growable_ = false; }
  // Empty again and growable, for the next fetch.
  void Reset();
  std::string_view Bytes() const {
    return {reinterpret_cast<const char*>(buffer_.get()), length_};
  }

 private:
  void Reallocate(size_t size);

  bool growable_ = true;
  size_t length_ = 0;
  size_t bufferSize_ = 0;
  size_t growthStep_ = 0;
  size_t position_ = 0;
  std::unique_ptr<uint8_t[]> buffer_;
};

}  // namespace tsl
