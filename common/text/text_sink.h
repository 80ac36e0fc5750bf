// A zero-ended text being built in a caller's fixed-size buffer. Appends
// beyond the buffer are refused and remembered, so a formatter can never
// write past the end and its caller learns that the text was cut.
#pragma once

#include <cstddef>
#include <cstdint>

class TextSink {
 public:
  TextSink(char* out, size_t size) : out_(out), size_(size) {
    if (size_ > 0) out_[0] = '\0';
  }

  void Put(char c) {
    if (length_ + 1 < size_) {
      out_[length_++] = c;
      out_[length_] = '\0';
    } else {
      overflow_ = true;
    }
  }
  void Append(const char* text) {
    while (*text) Put(*text++);
  }
  // Unsigned decimal without leading zeros.
  void AppendDecimal(uint32_t value);
  // Exactly eight upper-case hexadecimal digits.
  void AppendHex8(uint32_t value);

  size_t length() const { return length_; }
  // Cuts the text back to length (no longer than now).
  void Truncate(size_t length) {
    if (length < length_) length_ = length;
    if (size_ > 0) out_[length_] = '\0';
  }
  bool overflow() const { return overflow_ || size_ == 0; }
  char* text() const { return out_; }

 private:
  char* out_;
  size_t size_;
  size_t length_ = 0;
  bool overflow_ = false;
};
