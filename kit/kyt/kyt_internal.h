// The .kyt reader's own pieces: the bounds-checked cursor over the file's
// bytes, the reader's state and the object-block rules.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "kit/kyt/kyt_project.h"

namespace kyt {

inline char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// Reads little-endian numbers and NUL-ended texts; a read past the end sets
// `failed` and answers zeros from then on.
class Cursor {
 public:
  // Texts are read through the project's texts, which outlive the cursor.
  Cursor(const uint8_t* data, size_t size, KytTexts* texts) : data_(data), size_(size), texts_(texts) {}
  uint8_t U8();
  uint16_t U16();
  uint32_t U32();
  // Up to and including the NUL; keeps at most limit - 1 bytes of the
  // file, as UTF-8 (KytTexts).
  std::string String(size_t limit);
  bool Raw(size_t count, std::vector<uint8_t>* out);
  bool Seek(size_t at);
  size_t pos() const { return pos_; }
  size_t size() const { return size_; }
  const uint8_t* data() const { return data_; }
  bool failed = false;

 private:
  void Fail() { failed = true; }
  size_t NextNul(size_t from);
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
  std::vector<uint32_t> nextNul_;
  KytTexts* texts_;
};

// Applies the kept-size rules of object blocks to the stated bytes `raw`.
void ApplyBlockRules(int version, const std::vector<uint8_t>& raw, KytObjectBlock* block);
// Reads the value list at the start of a block's data: a count (clamped to
// the entries the data holds) and {type, offset} entries.
void ParseValueList(KytObjectBlock* block);

class Reader {
 public:
  Reader(const uint8_t* data, size_t size, const KytReadOptions& options, KytProject* project);
  bool Read();

 private:
  struct Children {
    uint32_t first = 0, second = 0, sub = 0, sub2 = 0, format = 0;
    int subChain = 0;
  };
  struct Tracked {
    KytRef* ref;
    bool mark;  // a font name: marked referenced when it resolves
  };

  bool Fail(KytError error, uint32_t offset);
  bool Check();
  bool ReadHeader();
  bool ReadChain(uint32_t offset, int chain, KytRecord* parent, std::vector<KytRecord*>* into, int depth);
  bool ReadChildren(KytRecord* record, const Children& children, int depth);
  bool ReadBody(KytRecord* record, Children* children, bool* keep);
  bool ReadPlainBody(KytRecord* record, Children* children);
  bool ReadMacroBody(KytRecord* record, Children* children);
  bool ReadObjectBody(KytRecord* record, Children* children, bool* keep);
  bool ReadWindow(KytRecord* record, Children* children);
  bool ReadTopic(KytRecord* record, Children* children);
  bool ReadStyle(KytRecord* record, Children* children);
  bool ReadGroup(KytRecord* record);
  void ReadBackground(KytBackground* background);
  void ReadKeywords(std::vector<KytRef>* keywords);
  void RemapMacroKind(KytRecord* record);
  std::string RebasePath(std::string path, uint32_t flags) const;
  KytBlockPtr Block();
  void Track(KytRef* ref, bool mark);
  void RefInto(KytRef* slot, int chain, bool mark);
  void OtherRef(KytRecord* record, int chain);

  // The reference pass (kyt_references.cpp).
  bool ResolveReferences();
  KytRecord* Resolve(int chain, uint32_t offset, bool mark);
  void ResolveValues(KytObjectBlock* block);
  bool CopyAliases();
  void DefaultGroupStyles();

  Cursor in_;
  const KytReadOptions& options_;
  KytProject* project_;
  std::vector<std::pair<int, uint32_t>> heads_;  // chain, first offset, in file order
  std::vector<Tracked> refs_;
  std::unordered_set<uint32_t> seen_;
  std::unordered_map<uint32_t, KytRecord*> byOffset_;
};

}  // namespace kyt
