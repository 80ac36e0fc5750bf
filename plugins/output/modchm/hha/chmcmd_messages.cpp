// What each of chmcmd's lines means to the compiler's callbacks.
#include "plugins/output/modchm/hha/chmcmd_messages.h"

#include <cstdio>

#include "common/text/page_attributes.h"
#include "common/text/text_compare.h"
#include "common/text/text_encoding.h"

namespace hha {

namespace {

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' '))
    text.remove_suffix(1);
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return text;
}

// "EFOpenError: ..." and the like: the exception class chmcmd stopped on.
bool IsExceptionLine(std::string_view line) {
  const size_t colon = line.find(": ");
  if (colon == std::string_view::npos || colon < 2 || line[0] != 'E') return false;
  for (size_t i = 0; i < colon; ++i) {
    const char c = line[i];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

// What an access violation of chmcmd is known to mean: with full-text
// search on, it stops so on many helps whose pages hold no word of ASCII
// letters or digits (the only letters it takes for words).
constexpr char kAccessViolationCause[] =
    " in chmcmd, which stops so with full-text search on when the pages hold no word of ASCII "
    "letters or digits.";

// Notes that only tell which file chmcmd works on.
bool IsProgressNote(std::string_view note) {
  return StartsWith(note, "Scanning ") || StartsWith(note, "duplicate url");
}

// chmcmd follows every link of a page and reports each that names no file
// of the project ("Found file X while scanning P, but couldn't find it on
// disk"). A script or other scheme link ("JavaScript:ZepShowHide(...)",
// "mailto:") and a link into another compiled file ("reference.chm::/a.htm",
// a merged slave's) are no files of this one: nothing is missing.
bool IsLinkOutsideTheFiles(std::string_view warning) {
  constexpr std::string_view kFound = "Found file ";
  if (!StartsWith(warning, kFound)) return false;
  const std::string_view link = warning.substr(kFound.size());
  if (link.substr(0, link.find(" while scanning ")).find(".chm::") != std::string_view::npos)
    return true;
  // A scheme: a letter, then letters, digits, "+", "-" or ".", then ":";
  // a single letter is a drive.
  size_t at = 0;
  auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  while (at < link.size() && (letter(link[at]) || (at > 0 && ((link[at] >= '0' && link[at] <= '9') ||
                                                              link[at] == '+' || link[at] == '-' ||
                                                              link[at] == '.'))))
    ++at;
  return at >= 2 && at < link.size() && link[at] == ':';
}

// Where a link of a page leads, seen from the project's folder.
enum class Place {
  kInside,     // a file below the folder
  kAbove,      // out of the folder by ".."
  kElsewhere,  // a drive or a root of its own
};

// A link's path below the project's folder: "%XX" escapes decoded (the
// UTF-8 of a name's letters), "." and ".." taken away, "/" between folders.
Place PathBelowProject(std::string_view link, std::string* path) {
  std::string decoded = tsl::PercentDecode(link);
  for (char& c : decoded)
    if (c == '\\') c = '/';
  const size_t firstSlash = decoded.find('/');
  if (decoded.rfind('/', 0) == 0 || decoded.substr(0, firstSlash).find(':') != std::string::npos)
    return Place::kElsewhere;
  std::vector<std::string> parts;
  for (size_t at = 0; at <= decoded.size();) {
    size_t end = decoded.find('/', at);
    if (end == std::string::npos) end = decoded.size();
    const std::string part = decoded.substr(at, end - at);
    at = end + 1;
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (parts.empty()) return Place::kAbove;
      parts.pop_back();
      continue;
    }
    parts.push_back(part);
  }
  path->clear();
  for (const std::string& part : parts) *path += (path->empty() ? "" : "/") + part;
  return Place::kInside;
}

// A link that names a folder ("sub/" for "#x" in sub/a.htm) names the page
// it is written in.
std::string WithPage(std::string_view link, std::string_view page) {
  if (!link.empty() && link.back() != '/') return std::string(link);
  const size_t slash = page.find_last_of('/');
  return std::string(link) + std::string(slash == std::string_view::npos ? page : page.substr(slash + 1));
}

// Whether an element of the page carries the anchor as its name or id.
bool PageHoldsAnchor(std::string_view page, std::string_view anchor) {
  bool held = false;
  tsl::ForEachPageAttribute(page, [&](const tsl::PageAttribute& attribute) {
    held = (CompareAsciiNoCase(attribute.name, "name") == 0 || CompareAsciiNoCase(attribute.name, "id") == 0) &&
           page.substr(attribute.valueStart, attribute.valueEnd - attribute.valueStart) == anchor;
    return !held;
  });
  return held;
}

constexpr std::string_view kFoundFile = "Found file ";
constexpr std::string_view kWhileScanning = " while scanning ";
constexpr std::string_view kNotOnDisk = ", but couldn't find it on disk";
constexpr std::string_view kAnchor = "Anchor ";
constexpr std::string_view kUndefined = " undefined; first use ";

}  // namespace

bool ChmcmdTranslator::Exists(const std::string& path) {
  std::string bytes;
  return files_->Read(path, &bytes);
}

// "Found file X while scanning P, but couldn't find it on disk": X as
// chmcmd read it below the project's folder, its escapes not decoded.
std::vector<CompilerCall> ChmcmdTranslator::MissingFile(std::string_view warning) {
  const size_t scanning = warning.find(kWhileScanning);
  const size_t tail = warning.rfind(kNotOnDisk);
  if (!files_ || scanning == std::string_view::npos || tail == std::string_view::npos || tail < scanning)
    return Message(kWarningNumber, "Warning", Relative(warning));
  const std::string_view link = warning.substr(kFoundFile.size(), scanning - kFoundFile.size());
  const std::string_view page = warning.substr(scanning + kWhileScanning.size(),
                                               tail - scanning - kWhileScanning.size());
  std::string path;
  switch (PathBelowProject(WithPage(link.substr(0, link.find('#')), page), &path)) {
    case Place::kAbove:
      // The compiled file holds nothing above its folder; the build that
      // wrote the page named the link, as it does for every help.
      return {};
    case Place::kElsewhere:
      return Message(kWarningNumber, "Warning", Relative(warning));
    case Place::kInside:
      break;
  }
  if (Exists(path)) return {};
  return Message(kWarningNumber, "Warning",
                 std::string(kFoundFile) + path + std::string(warning.substr(scanning)));
}

// "Anchor K undefined; first use P": K is the page's folder and the link
// as written, P the page's name without its folder. chmcmd writes the
// compiled file before it says so: an anchor missing in a page that is
// there only opens the page at its top, a warning.
std::vector<CompilerCall> ChmcmdTranslator::UndefinedAnchor(std::string_view error) {
  const size_t use = error.rfind(kUndefined);
  if (!files_ || use == std::string_view::npos || use < kAnchor.size()) {
    errorSeen_ = true;
    return Message(kErrorNumber, "Error", Relative(error));
  }
  const std::string_view key = error.substr(kAnchor.size(), use - kAnchor.size());
  const std::string_view page = error.substr(use + kUndefined.size());
  const size_t hash = key.find('#');
  const std::string anchor = hash == std::string_view::npos ? "" : tsl::PercentDecode(key.substr(hash + 1));
  std::string path;
  switch (PathBelowProject(WithPage(key.substr(0, hash), page), &path)) {
    case Place::kAbove:
      return {};  // as for a file above the folder
    case Place::kElsewhere:
      return Message(kWarningNumber, "Warning", Relative(error));
    case Place::kInside:
      break;
  }
  std::string bytes;
  // A page that is not there has had its own warning from the scan.
  if (!files_->Read(path, &bytes)) return {};
  // The page is in the help's code page, a letter it lacks a reference;
  // the anchor of the link is UTF-8.
  if (PageHoldsAnchor(tsl::DecodePageToUtf8(bytes), anchor)) return {};
  return Message(kWarningNumber, "Warning",
                 std::string(kAnchor) + path + "#" + anchor + std::string(error.substr(use)));
}

std::vector<CompilerCall> ChmcmdTranslator::Message(int number, const char* kind,
                                                    std::string_view text) {
  char head[48];
  snprintf(head, sizeof head, "HHC%04d: %s: ", number, kind);
  return {{CompilerCall::kLog, head}, {CompilerCall::kLog, std::string(text) + "\r\n"}};
}

std::string ChmcmdTranslator::Relative(std::string_view text) const {
  std::string out(text);
  if (folder_.empty()) return out;
  const std::string prefix = folder_.back() == '/' ? folder_ : folder_ + "/";
  for (size_t at; (at = out.find(prefix)) != std::string::npos;) out.erase(at, prefix.size());
  return out;
}

std::vector<CompilerCall> ChmcmdTranslator::Translate(std::string_view raw) {
  const std::string_view line = Trim(raw);
  if (line.empty() || StartsWith(line, "chmcmd, a CHM compiler")) return {};
  if (StartsWith(line, "An unhandled exception occurred")) {
    inException_ = true;
    return {};
  }
  if (inException_) {
    if (StartsWith(line, "$")) return {};  // the stack's addresses
    if (IsExceptionLine(line)) {
      errorSeen_ = true;
      std::string text = Relative(line.substr(line.find(": ") + 2));
      // The bare words tell the author nothing.
      if (StartsWith(line, "EAccessViolation:"))
        text += kAccessViolationCause;
      else if (!scanning_.empty())
        text = "Reading \"" + scanning_ + "\": " + text;
      return Message(kAbortNumber, "Error", text);
    }
  }
  if (StartsWith(line, "Note: ")) {
    const std::string_view note = line.substr(6);
    constexpr std::string_view kScanningFile = "Scanning file ";
    if (StartsWith(note, kScanningFile)) {
      scanning_ = Relative(note.substr(kScanningFile.size()));
      if (!scanning_.empty() && scanning_.back() == '.') scanning_.pop_back();
    }
    if (IsProgressNote(note)) return {{CompilerCall::kProgress, Relative(note)}};
    return Message(kNoteNumber, "Note", Relative(note));
  }
  if (StartsWith(line, "Hint: ")) return Message(kNoteNumber, "Note", Relative(line.substr(6)));
  if (StartsWith(line, "Warning: ")) {
    if (IsLinkOutsideTheFiles(line.substr(9))) return {};
    if (StartsWith(line.substr(9), kFoundFile)) return MissingFile(line.substr(9));
    return Message(kWarningNumber, "Warning", Relative(line.substr(9)));
  }
  // A page chmcmd cannot parse is compiled without its words in the
  // search: a reader searching for them finds nothing, so that is an error
  // of the build as every other one chmcmd reports.
  if (StartsWith(line, "Error: ") && StartsWith(line.substr(7), kAnchor) &&
      line.find(kUndefined) != std::string_view::npos)
    return UndefinedAnchor(line.substr(7));
  if (StartsWith(line, "Error: ")) {
    errorSeen_ = true;
    return Message(kErrorNumber, "Error", Relative(line.substr(7)));
  }
  if (StartsWith(line, "Writing CHM ")) {
    scanning_.clear();
    return {{CompilerCall::kProgress, Relative(line)}};
  }
  // Anything else chmcmd says is kept as a note, so nothing is lost.
  return Message(kNoteNumber, "Note", Relative(line));
}

}  // namespace hha
