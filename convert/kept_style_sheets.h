// What the first pass learned of each style element a page holds, for the
// second: there a sheet's rules are not taken again, and all its reading
// would tell is where the sheet ends and whether it holds Word's
// properties. A sheet whose bytes are the same at the same place of the
// same page is stepped over instead of read and parsed anew. The kept
// bytes themselves are the key, so a page whose sheet changed between the
// passes, or another page at the same place, is read as before. Kept
// within a bound, beyond which a sheet is read again as before.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "common/files/buffered_file.h"

// What reading a sheet told beside its rules.
struct StyleSheetFacts {
  bool wordDocument = false;  // the sheet holds Word's "mso-" properties
  bool cut = false;           // the sheet reached the most that is read of one
};

class KeptStyleSheets {
 public:
  // The bytes of all kept sheets together stay below this.
  static constexpr size_t kKeptBytes = 16u << 20;

  // Where a sheet is about to be read: the reader's place, and whether its
  // bytes lie decoded in memory from there (only those can be kept).
  struct Start {
    const char* from = nullptr;  // null: not from memory
    uint32_t position = 0;
  };
  static Start StartOf(const BufferedFile* file);

  // Keeps the bytes of the page read since start (the sheet, up to the
  // reader's place now) with what their reading told. Nothing is kept
  // where the bytes did not all come from memory, the reader is left at
  // the page's end or with a byte handed back, or the bound would be
  // passed.
  void Keep(const char* page, const Start& start, const BufferedFile* file, const StyleSheetFacts& facts);
  // When the bytes kept for this place of the page follow at the reader's
  // place, moves the reader past them and gives what their reading told;
  // otherwise false, the reader untouched.
  bool Skip(const char* page, BufferedFile* file, StyleSheetFacts* facts) const;

  size_t bytes() const { return bytes_; }

 private:
  struct Kept {
    std::string bytes;
    StyleSheetFacts facts;
  };
  static std::string KeyOf(const char* page, uint32_t position);
  std::unordered_map<std::string, Kept> kept_;
  size_t bytes_ = 0;
};
