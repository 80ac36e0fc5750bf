// The documents a build's first pass read, kept decoded for its second:
// each chapter is then opened, read and decoded once per build instead of
// once per pass. The build's conversion holds them; what the second pass
// does not take goes with the conversion. Kept within a bound, beyond
// which a document is read again as before.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>
#include <unordered_map>

#include "common/files/buffered_file.h"

// What a pass knew of the document's file beside its text.
struct SourceFileFacts {
  FILETIME written{};
  DWORD size = 0;
};

class KeptSources {
 public:
  // The decoded text of all kept documents together stays below this.
  static constexpr size_t kKeptBytes = 64u << 20;

  KeptSources() = default;
  ~KeptSources();
  KeptSources(const KeptSources&) = delete;
  KeptSources& operator=(const KeptSources&) = delete;

  // Takes the text of a document OpenDecodedPage read (the file is left
  // without it: CloseDecodedPage then closes its handle alone). False,
  // the file untouched, when the path is kept already or the text would
  // pass the bound.
  bool Keep(const char* path, BufferedFile* file, const SourceFileFacts& facts);
  // Opens file on the kept text of the path from its start, as
  // OpenDecodedPage would with the file as it was (no handle: the facts
  // stand for what it told), and keeps it no more; CloseDecodedPage
  // frees it. False when none is kept.
  bool Take(const char* path, BufferedFile* file, SourceFileFacts* facts);

  size_t bytes() const { return bytes_; }

 private:
  struct Kept {
    HGLOBAL memory;
    char* text;
    int32_t capacity;
    int32_t wideText;
    SourceFileFacts facts;
  };
  std::unordered_map<std::string, Kept> kept_;
  size_t bytes_ = 0;
};
