#include "kit/ftp/ftp_listing.h"

#include <cstdint>
#include <string>

#include "kit/ftp/list_lines.h"

namespace kit {

namespace {

// No server writes one entry on a longer line; a name holds at most 255
// bytes.
constexpr size_t kMaxLineBytes = 4096;

enum class LineKind { kEntry,
                      kPassedOver,
                      kUnreadable };

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (!IsDigit(c)) return false;
  return true;
}

// The line's blank-separated fields, at most limit of them.
std::vector<std::string_view> Fields(std::string_view line, size_t limit) {
  std::vector<std::string_view> fields;
  size_t at = 0;
  while (fields.size() < limit) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    if (at == line.size()) break;
    size_t end = at;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
    fields.push_back(line.substr(at, end - at));
    at = end;
  }
  return fields;
}

// Where a field (a view into line) ends within line.
size_t EndOf(std::string_view line, std::string_view field) {
  return static_cast<size_t>(field.data() - line.data()) + field.size();
}

bool ParseSize(std::string_view digits, uint64_t* size) {
  if (!AllDigits(digits) || digits.size() > 20) return false;
  uint64_t value = 0;
  for (char c : digits) {
    const uint64_t digit = static_cast<uint64_t>(c - '0');
    if (value > (UINT64_MAX - digit) / 10) return false;
    value = value * 10 + digit;
  }
  *size = value;
  return true;
}

bool IsMonth(std::string_view text) {
  static constexpr std::string_view kMonths[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                                 "jul", "aug", "sep", "oct", "nov", "dec"};
  if (text.size() != 3) return false;
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  for (std::string_view month : kMonths)
    if (lower == month) return true;
  return false;
}

// "02:52" within this year, or the year of an older entry.
bool IsTimeOrYear(std::string_view text) {
  if (text.size() == 4 && AllDigits(text)) return true;
  const size_t colon = text.find(':');
  return (colon == 1 || colon == 2) && text.size() == colon + 3 && AllDigits(text.substr(0, colon)) &&
         AllDigits(text.substr(colon + 1));
}

LineKind NamedEntry(std::string_view name, bool folder, uint64_t size, TargetEntry* entry) {
  if (name.empty()) return LineKind::kUnreadable;
  if (name == "." || name == "..") return LineKind::kPassedOver;
  entry->name = std::string(name);
  entry->folder = folder;
  entry->size = folder ? 0 : size;
  return LineKind::kEntry;
}

// "drwxr-xr-x 2 owner group 4096 Dec 16 02:52 name": the size stands just
// before the date, however many fields (links, owner, group) a server
// writes between the mode and the size.
LineKind ParseUnixLine(std::string_view line, TargetEntry* entry) {
  static constexpr std::string_view kTypes = "-dlbcps";
  const std::vector<std::string_view> fields = Fields(line, 10);
  if (fields.size() < 5 || fields[0].size() < 10 || kTypes.find(line[0]) == std::string_view::npos)
    return LineKind::kUnreadable;
  for (size_t i = 2; i + 2 < fields.size(); ++i) {
    if (!IsMonth(fields[i]) || fields[i + 1].size() > 2 || !AllDigits(fields[i + 1]) || !IsTimeOrYear(fields[i + 2]))
      continue;
    uint64_t size = 0;
    if (!ParseSize(fields[i - 1], &size)) return LineKind::kUnreadable;
    // One blank parts the date from the name, which may hold blanks too.
    const size_t at = EndOf(line, fields[i + 2]) + 1;
    if (at >= line.size()) return LineKind::kUnreadable;
    // Links and devices: no run sends one, so none is ever replaced or
    // deleted.
    if (line[0] != '-' && line[0] != 'd') return LineKind::kPassedOver;
    return NamedEntry(line.substr(at), line[0] == 'd', size, entry);
  }
  return LineKind::kUnreadable;
}

// "12-16-26  02:52AM       <DIR>          images" or "... 1234 page.htm".
LineKind ParseDosLine(std::string_view line, TargetEntry* entry) {
  const std::vector<std::string_view> fields = Fields(line, 4);
  if (fields.size() < 4) return LineKind::kUnreadable;
  const std::string_view date = fields[0], time = fields[1];
  if (date.size() < 8 || date.find_first_not_of("0123456789-") != std::string_view::npos || date[2] != '-' ||
      date[5] != '-')
    return LineKind::kUnreadable;
  const std::string_view clock = time.size() > 2 && !IsDigit(time.back()) ? time.substr(0, time.size() - 2) : time;
  if (clock.find(':') == std::string_view::npos || !IsTimeOrYear(clock)) return LineKind::kUnreadable;
  const bool folder = fields[2] == "<DIR>";
  uint64_t size = 0;
  if (!folder && !ParseSize(fields[2], &size)) return LineKind::kUnreadable;
  return NamedEntry(line.substr(static_cast<size_t>(fields[3].data() - line.data())), folder, size, entry);
}

}  // namespace

int ParseFolderListing(std::string_view text, std::vector<TargetEntry>* entries) {
  int unreadable = 0;
  ForEachLine(text, [&](std::string_view line) {
    // The count of blocks some servers put first names no entry.
    if (line.empty() || (line.substr(0, 6) == "total " && AllDigits(line.substr(6)))) return true;
    if (line.size() > kMaxLineBytes) {
      ++unreadable;
      return true;
    }
    TargetEntry entry;
    const LineKind kind = IsDigit(line[0]) ? ParseDosLine(line, &entry) : ParseUnixLine(line, &entry);
    if (kind == LineKind::kEntry) entries->push_back(std::move(entry));
    else if (kind == LineKind::kUnreadable) ++unreadable;
    return true;
  });
  return unreadable;
}

}  // namespace kit
