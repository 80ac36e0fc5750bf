// Data files of a help system written byte by byte, as the build writes
// them, for tests of the control's model: a contents file from a tree of
// entries, index and full-text files from word lists, a lists file. Fields
// a test wants broken are plain members.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "common/helpdata/help_data_reader.h"

namespace helpfiles {

// Builds file images in a std::string: integers go in low byte first, texts end in a zero byte. An
// offset whose target is not written yet goes out as zero, and Patch32 fills it in once the
// string's size gives the target. Offsets count from the start of the string, so each builder
// begins with an empty one. Contents::Bytes writes a header and recurses through the Entry trees,
// IndexBytes and FindBytes put their headers before the shared PutRunTable, and ListsBytes lays
// out rows of its own.
inline void Put16(std::string& out, uint32_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>(value >> 8 & 0xFF);
}
// The low half goes first, so 0x11223344 becomes the bytes 44 33 22 11.
inline void Put32(std::string& out, uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}
inline void PutText(std::string& out, const std::string& text) {
  out += text;
  out += '\0';
}
// Overwrites four bytes in place, so the length and the positions remembered elsewhere stay valid.
// The four bytes must already be there.
inline void Patch32(std::string& out, size_t at, uint32_t value) {
  std::string bytes;
  Put32(bytes, value);
  out.replace(at, 4, bytes);
}

struct Entry {
  Entry(std::string title, uint32_t topic, std::string file, uint16_t flags = tsl::kEntryInContents,
        std::vector<Entry> children = {}, std::string target = {})
      : title(std::move(title)), topic(topic), file(std::move(file)), flags(flags), children(std::move(children)), target(std::move(target)) {}

  std::string title;
  uint32_t topic;
  std::string file;
  uint16_t flags;
  std::vector<Entry> children;
  std::string target;  // a link's URL
};

struct Contents {
  uint32_t options = tsl::kFindTab | tsl::kIndexTab | tsl::kOpenSingleResult;
  std::string master;
  std::vector<std::string> subProjects;
  std::string project = "project";
  std::vector<Entry> trees;  // the roots, back to back

  std::string Bytes() const {
    std::string out;
    Put32(out, 0);
    Put16(out, 0x8600);
    for (int i = 0; i < 4; ++i) Put16(out, 0);
    Put32(out, 0xFFFFFF);
    Put32(out, 0x808080);
    out += '\0';
    Put16(out, 263);
    // The mark is added here, so a test sets only the option bits it wants.
    Put32(out, options | tsl::kContentsOptionsMark);
    Put32(out, 0xFFFFFFFF);  // every button bit, as the build writes them
    out += '\0';
    PutText(out, master);
    for (const std::string& name : subProjects) PutText(out, name);
    out += std::string(2, '\0');
    Put32(out, 0);
    PutText(out, project);
    out += std::string(4, '\0');
    PutText(out, "MS Sans Serif");
    Put16(out, 9);
    Put32(out, 0x80000000);
    Put32(out, 0x80000000);
    Put32(out, 0x80000000);
    // The texts before this point vary in length, so the offset of the first root is known only
    // now. Without trees it stays 0.
    Patch32(out, 0, trees.empty() ? 0 : static_cast<uint32_t>(out.size()));
    WriteSiblings(out, trees);
    return out;
  }

  // Writes entries in pre-order. Each record starts with two offsets, the next sibling at +0 and
  // the first child at +4, where 0 means there is none.
  static void WriteSiblings(std::string& out, const std::vector<Entry>& entries) {
    for (size_t i = 0; i < entries.size(); ++i) {
      const Entry& entry = entries[i];
      const size_t at = out.size();
      Put32(out, 0);
      Put32(out, 0);
      // The container flag follows from the children, so a test need not set it.
      Put16(out, entry.flags | (entry.children.empty() ? 0 : tsl::kEntryContainer));
      Put32(out, entry.topic);
      Put32(out, 0);
      PutText(out, entry.title);
      Put32(out, 0);
      out += '\0';
      PutText(out, entry.target);
      PutText(out, entry.file);
      Put16(out, 0);
      if (!entry.children.empty()) {
        Patch32(out, at + 4, static_cast<uint32_t>(out.size()));
        WriteSiblings(out, entry.children);
      }
      // The next sibling starts after this entry's whole subtree, so this patch must come after
      // the recursion. The last sibling keeps 0.
      if (i + 1 < entries.size()) Patch32(out, at, static_cast<uint32_t>(out.size()));
    }
  }
};

struct Named {
  std::string name;
  std::vector<uint32_t> topics;
  uint16_t count = 0xFFFF;  // the count written; 0xFFFF: the number of topics
};

inline uint16_t CountOf(const Named& named) {
  return named.count == 0xFFFF ? static_cast<uint16_t>(named.topics.size()) : named.count;
}

// Rows of text, count, offset, an empty text, then the runs.
inline void PutRunTable(std::string& out, const std::vector<Named>& rows) {
  // Where each row's offset field lies, for patching once the runs are written.
  std::vector<size_t> offsets;
  for (const Named& row : rows) {
    PutText(out, row.name);
    Put16(out, CountOf(row));
    offsets.push_back(out.size());
    Put32(out, 0);
  }
  out += '\0';
  for (size_t i = 0; i < rows.size(); ++i) {
    // A row without topics keeps offset 0, even if its written count says otherwise.
    if (rows[i].topics.empty()) continue;
    // For one keyword "a" in IndexBytes, the offset field is at 6 and the empty text at 10, so the
    // run starts at 11.
    Patch32(out, offsets[i], static_cast<uint32_t>(out.size()));
    for (uint32_t topic : rows[i].topics) Put32(out, topic);
  }
}

inline std::string IndexBytes(const std::vector<Named>& keywords) {
  std::string out;
  Put16(out, 258);
  PutRunTable(out, keywords);
  return out;
}

inline std::string FindBytes(const std::vector<Named>& words, const std::vector<std::string>& stopWords = {}) {
  std::string out;
  Put16(out, 0x0220);
  Put16(out, 258);
  PutText(out, "ENU");
  out += std::string(256, '\1');
  for (int i = 0; i < 28; ++i) Put32(out, 0);
  for (const std::string& stop : stopWords) PutText(out, stop);
  out += '\0';
  PutRunTable(out, words);
  return out;
}

// A lists file; offsets: the run offset of each list, or -1 for its own run.
inline std::string ListsBytes(const std::vector<Named>& lists, const std::vector<int64_t>& offsets = {}) {
  // Rows have a fixed size of 95 bytes after a 4-byte header, so with two lists the first run
  // starts at 194.
  std::string out;
  Put16(out, 0);
  Put16(out, static_cast<uint32_t>(lists.size()));
  std::vector<size_t> at;
  for (const Named& list : lists) {
    at.push_back(out.size());
    Put32(out, 0);
    Put16(out, CountOf(list));
    for (int i = 0; i < 5; ++i) Put16(out, 0);
    out += std::string(18, '\0');
    std::string name = list.name;
    // Pads or cuts the name to exactly 51 bytes, which keeps the rows equal in size.
    name.resize(51, '\0');
    out += name;
    out += std::string(10, '\0');
  }
  for (size_t i = 0; i < lists.size(); ++i) {
    // The vector of offsets may be shorter than the lists. A list given a fixed offset gets no run
    // written.
    const int64_t fixed = i < offsets.size() ? offsets[i] : -1;
    if (fixed >= 0) {
      Patch32(out, at[i], static_cast<uint32_t>(fixed));
      continue;
    }
    Patch32(out, at[i], static_cast<uint32_t>(out.size()));
    for (uint32_t topic : lists[i].topics) Put32(out, topic);
  }
  return out;
}

}  // namespace helpfiles
