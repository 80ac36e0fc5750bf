#include "kit/ftp/ftp_tree.h"

#include <windows.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <unordered_set>

#include "common/text/text_compare.h"
#include "common/files/buffered_file.h"
#include "common/files/utf8_files.h"
#include "common/paths/path_parts.h"
#include "kit/ftp/list_lines.h"
#include "common/win/handles.h"

namespace kit {

namespace {

// A list line longer than this is refused; the longest path an entry can
// have is well inside it.
constexpr size_t kMaxListLine = 1024;
// Folders below folders in a listing; a server's tree is far shallower.
constexpr int kMaxListDepth = 64;
// What a file's temporary name adds to its own.
constexpr char kPartialSuffix[] = ".partial";
// What an old page's name gains while it is moved aside.
constexpr char kPreviousSuffix[] = ".previous";

bool ParseDecimal(std::string_view text, uint32_t* value) {
  if (text.empty() || text.size() > 10) return false;
  uint64_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + static_cast<unsigned>(c - '0');
  }
  if (v > 0xFFFFFFFFull) return false;
  *value = static_cast<uint32_t>(v);
  return true;
}

bool ParseHex8(std::string_view text, uint32_t* value) {
  if (text.size() != 8) return false;
  uint32_t v = 0;
  for (char c : text) {
    int digit;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    else return false;
    v = v << 4 | static_cast<uint32_t>(digit);
  }
  *value = v;
  return true;
}

// Whether the name is longer than the suffix and ends in it, case ignored.
bool HasSuffix(std::string_view name, std::string_view suffix) {
  return name.size() > suffix.size() && SameName(name.substr(name.size() - suffix.size()), suffix);
}

// A name a run's copy takes: a temporary copy or a moved-aside page.
bool IsCopyName(std::string_view path) {
  const size_t slash = path.rfind('\\');
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  return HasSuffix(name, kPartialSuffix) || HasSuffix(name, kPreviousSuffix);
}

// A copy of one of the run's lists, which stand in the root only.
bool IsRunListCopy(std::string_view path) {
  if (path.find('\\') != std::string_view::npos) return false;
  for (std::string_view suffix : {std::string_view(kPartialSuffix), std::string_view(kPreviousSuffix)})
    if (HasSuffix(path, suffix) && IsRunListName(path.substr(0, path.size() - suffix.size()))) return true;
  return false;
}

bool ServerHolds(const PublishEntry& file, bool serverState) { return !serverState || file.onServer; }

void ChecksumLine(uint32_t sum, const std::string& path, std::string& out) {
  char hex[16];
  snprintf(hex, sizeof(hex), "%08X ", sum);
  out += hex;
  out += path;
  out += "\r\n";
}

void ChecksumLines(const PublishEntry& folder, const std::string& prefix, bool serverState, std::string& out) {
  for (const PublishEntry& child : folder.children) {
    if (child.IsFolder()) {
      ChecksumLines(child, prefix + child.name + "\\", serverState, out);
      continue;
    }
    if (!ServerHolds(child, serverState) || child.partCopy) continue;
    ChecksumLine(serverState ? child.serverChecksum : child.checksum, prefix + child.name, out);
  }
}

// The folder's files the server's lists name by their own lines: its
// pages and the copies known to stand, by FoldedName.
std::unordered_set<std::string> PagesHeld(const PublishEntry& folder) {
  std::unordered_set<std::string> names;
  for (const PublishEntry& child : folder.children)
    if (!child.IsFolder() && child.onServer) names.insert(FoldedName(child.name));
  return names;
}

// The copies under a temporary name that may stand on the server: those a
// list named before and this run has not taken away, and those of the
// files this run sends or failed to send. Each name once, and never one
// of the folder's pages that the server holds (an output may hold
// page.htm.previous beside page.htm): that page has its own line, and a
// reader would take it for a copy.
void PartCopyLines(const PublishEntry& folder, const std::string& prefix, std::string& out) {
  std::unordered_set<std::string> named = PagesHeld(folder);
  auto line = [&](uint32_t sum, const std::string& name) {
    if (named.insert(FoldedName(name)).second) ChecksumLine(sum, prefix + name, out);
  };
  for (const PublishEntry& child : folder.children) {
    if (child.IsFolder()) {
      PartCopyLines(child, prefix + child.name + "\\", out);
      continue;
    }
    if (child.partCopy && child.onServer) ChecksumLine(child.serverChecksum, prefix + child.name, out);
    if (child.partCopyMayStand) line(child.checksum, PartialName(child.name));
    if (child.previousMayStand) line(child.serverChecksum, PreviousName(child.name));
  }
}

void DirectoryLines(const PublishEntry& folder, bool serverState, std::string& out) {
  // A name listed twice makes a reader refuse the whole listing: a copy
  // that may stand is listed once, and not at all when it is a page or a
  // copy that has a line of its own.
  std::unordered_set<std::string> named;
  if (serverState) named = PagesHeld(folder);
  auto mayStand = [&](const std::string& name) {
    if (named.insert(FoldedName(name)).second) out += name + "|0,0\r\n";
  };
  for (const PublishEntry& child : folder.children) {
    if (child.IsFolder()) {
      out += child.name;
      out += "\r\n";
      DirectoryLines(child, serverState, out);
      out += "*\r\n";
      continue;
    }
    // A copy under its temporary name is listed as the server may hold
    // it, as kept server files are, by name with sizes 0,0.
    if (serverState && child.partCopyMayStand) mayStand(PartialName(child.name));
    if (serverState && child.previousMayStand) mayStand(PreviousName(child.name));
    if (!ServerHolds(child, serverState)) continue;
    const uint64_t size = serverState ? child.serverSize : child.size;
    char sizes[32];
    snprintf(sizes, sizeof(sizes), "|%lu,%lu\r\n", static_cast<unsigned long>(size & 0xFFFFFFFFu),
             static_cast<unsigned long>(size >> 32));
    out += child.name;
    out += sizes;
  }
}

struct ListingReader {
  std::string_view text;
  size_t at = 0;
  int* folders;
  ListReadReport* report;

  bool NextLine(std::string_view* line) {
    if (at >= text.size()) return false;
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    *line = text.substr(at, end - at);
    if (!line->empty() && line->back() == '\r') line->remove_suffix(1);
    at = end + 1;
    return true;
  }

  // Reads lines into folder up to a "*" line or the end. A refused folder
  // is still read (into a scratch folder) so that its "*" closes it.
  void Read(PublishEntry& folder, int depth) {
    std::string_view line;
    while (true) {
      if (!NextLine(&line)) {
        if (depth > 0) ++report->unclosed;
        return;
      }
      if (line == "*") return;
      if (line.size() > kMaxListLine) {
        ++report->refused;
        continue;
      }
      const size_t bar = line.find('|');
      if (bar != std::string_view::npos) {
        const std::string_view name = line.substr(0, bar), sizes = line.substr(bar + 1);
        const size_t comma = sizes.find(',');
        uint32_t low = 0, high = 0;
        if (!IsPublishableName(name) || comma == std::string_view::npos ||
            !ParseDecimal(sizes.substr(0, comma), &low) || !ParseDecimal(sizes.substr(comma + 1), &high) ||
            folder.Find(name, false) || folder.Find(name, true)) {
          ++report->refused;
          continue;
        }
        folder.AddFile(std::string(name), static_cast<uint64_t>(high) << 32 | low);
        continue;
      }
      if (depth >= kMaxListDepth) {
        report->tooDeep = true;
        at = text.size();
        return;
      }
      PublishEntry scratch;
      PublishEntry* into = &scratch;
      if (IsPublishableName(line) && !folder.Find(line, false) && !folder.Find(line, true)) {
        into = &folder.AddFolder(std::string(line));
        if (folders) ++*folders;
      } else {
        ++report->refused;
      }
      Read(*into, depth + 1);
    }
  }
};

}  // namespace

bool SameName(std::string_view a, std::string_view b) {
  return EqualNoCase(a, b);
}

PublishEntry* PublishEntry::Find(std::string_view childName, bool folder) {
  for (PublishEntry& child : children)
    if (child.IsFolder() == folder && SameName(child.name, childName)) return &child;
  return nullptr;
}

const PublishEntry* PublishEntry::Find(std::string_view childName, bool folder) const {
  return const_cast<PublishEntry*>(this)->Find(childName, folder);
}

PublishEntry& PublishEntry::AddFile(std::string childName, uint64_t childSize) {
  PublishEntry entry;
  entry.name = std::move(childName);
  entry.size = childSize;
  children.push_back(std::move(entry));
  return children.back();
}

PublishEntry& PublishEntry::AddFolder(std::string childName) {
  PublishEntry entry;
  entry.flags = PUBLISH_FOLDER;
  entry.name = std::move(childName);
  children.push_back(std::move(entry));
  return children.back();
}

std::string FoldedName(std::string_view name) {
  std::string folded(name.size(), '\0');
  const int length = LCMapStringA(LOCALE_INVARIANT, LCMAP_UPPERCASE, name.data(), static_cast<int>(name.size()),
                                  folded.data(), static_cast<int>(folded.size()));
  return length == static_cast<int>(name.size()) ? folded : std::string(name);
}

bool IsPublishableName(std::string_view name) { return name.size() <= 255 && tsl::IsSafeFileName(name); }

bool ChecksumFile(const char* path, uint32_t* checksum, uint64_t* size) {
  tsl::FileHandle file(tsl::OpenFileHandle(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                           FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!file) return false;
  std::vector<unsigned char> buffer(65536);
  uLong crc = crc32(0L, Z_NULL, 0);
  uint64_t total = 0;
  DWORD got = 0;
  bool ok = true;
  while ((ok = ReadFile(file.get(), buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr) != 0) && got) {
    crc = crc32(crc, buffer.data(), got);
    total += got;
  }
  file.reset();
  if (!ok) return false;
  *checksum = static_cast<uint32_t>(crc);
  *size = total;
  return true;
}

std::string PartialName(const std::string& name) { return name + kPartialSuffix; }

bool IsPartialName(std::string_view name) { return HasSuffix(name, kPartialSuffix); }

std::string PreviousName(const std::string& name) { return name + kPreviousSuffix; }

std::string PageOfPrevious(std::string_view name) {
  if (!HasSuffix(name, kPreviousSuffix)) return {};
  return std::string(name.substr(0, name.size() - (sizeof(kPreviousSuffix) - 1)));
}

std::string WriteChecksumList(const PublishEntry& root, bool serverState, const std::vector<std::string>& rootCopies) {
  std::string out;
  ChecksumLines(root, ".\\", serverState, out);
  if (!serverState) return out;
  std::string copies;
  PartCopyLines(root, ".\\", copies);
  for (const std::string& name : rootCopies) ChecksumLine(0, ".\\" + name, copies);
  if (!copies.empty()) out += "\r\n" + copies;
  return out;
}

int ReadChecksumFile(std::string_view text, PublishEntry& root, ListReadReport* report) {
  int taken = 0;
  bool copies = false;  // past the empty line: copies under a temporary name
  ForEachLine(text, [&](std::string_view line) {
    if (line.empty()) {
      copies = true;
      return true;
    }
    // "XXXXXXXX .\path": a line too short to hold the prefix, or with
    // anything else before the path, is refused rather than read past.
    uint32_t sum = 0;
    if (line.size() > kMaxListLine || line.size() < 12 || line[8] != ' ' || line.substr(9, 2) != ".\\" ||
        !ParseHex8(line.substr(0, 8), &sum)) {
      ++report->refused;
      return true;
    }
    std::string_view path = line.substr(11);
    if (copies && IsCopyName(path) && !IsRunListCopy(path)) ++report->pageCopies;
    PublishEntry* folder = &root;
    for (size_t slash; (slash = path.find('\\')) != std::string_view::npos; path.remove_prefix(slash + 1)) {
      const std::string_view part = path.substr(0, slash);
      if (!IsPublishableName(part)) {
        ++report->refused;
        return true;
      }
      folder = folder->Find(part, true);
      if (!folder) return true;  // a file the tree lacks
    }
    if (!IsPublishableName(path)) {
      ++report->refused;
      return true;
    }
    if (PublishEntry* file = folder->Find(path, false)) {
      file->checksum = sum;
      file->listed = true;
      // Only a name a run sends a copy under: any other stays a file a
      // run sent, whatever a hand-edited list put before it.
      if (copies && (IsPartialName(path) || !PageOfPrevious(path).empty())) {
        file->partCopy = true;
        file->previousCopy = !IsPartialName(path);
      }
      ++taken;
    }
    return true;
  });
  return taken;
}

bool ListNamesCopy(std::string_view text, std::string_view path) {
  bool copies = false, named = false;
  ForEachLine(text, [&](std::string_view line) {
    if (line.empty()) copies = true;
    else if (copies && line.size() > 11 && line[8] == ' ' && line.substr(9, 2) == ".\\")
      named = SameName(line.substr(11), path);
    return !named;
  });
  return named;
}

bool IsRunListName(std::string_view name) {
  return SameName(name, kChecksumListName) || SameName(name, kDirectoryListName);
}

bool ReadsAsRunList(std::string_view listName, std::string_view text) {
  PublishEntry scratch;
  ListReadReport report;
  if (SameName(listName, kChecksumListName)) {
    ReadChecksumFile(text, scratch, &report);
    return report.refused == 0;
  }
  if (!SameName(listName, kDirectoryListName)) return false;
  int folders = 0;
  ParseDirectoryList(text, scratch, &folders, &report);
  return report.refused == 0 && !report.tooDeep && report.unclosed == 0;
}

std::string WriteDirectoryList(const PublishEntry& root, bool serverState) {
  std::string out;
  DirectoryLines(root, serverState, out);
  return out;
}

void ParseDirectoryList(std::string_view text, PublishEntry& root, int* folders, ListReadReport* report) {
  ListingReader reader{text, 0, folders, report};
  reader.Read(root, 0);
}

std::string RemoteText(const std::vector<const PublishEntry*>& folders, const PublishEntry& file) {
  std::string text = ".";
  for (const PublishEntry* folder : folders) text += "\\" + folder->name;
  return text + "\\" + file.name;
}

}  // namespace kit
