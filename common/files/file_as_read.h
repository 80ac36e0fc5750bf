// What a file held when a program read it. A program that later saves over
// the file asks first whether it still holds that: another program (a
// second wizard on the same document, a copy from elsewhere) may have
// changed or replaced it meanwhile, and saving would throw away what that
// one put there without anyone having read it.
#pragma once

#include <cstdint>

namespace tsl {

class FileAsRead {
 public:
  // What path holds now. Taken before the program reads the file, so that
  // a change between the two shows as a change, never as the file read.
  static FileAsRead Of(const char* path);

  // Whether a file stands at path that holds other bytes than it held when
  // taken (or could not be read then or now). No file there now is no
  // other: saving then takes nothing from anyone.
  bool OtherFileAt(const char* path) const;

 private:
  bool present_ = false;
  bool known_ = false;
  uint64_t size_ = 0;
  uint64_t digest_ = 0;
};

}  // namespace tsl
