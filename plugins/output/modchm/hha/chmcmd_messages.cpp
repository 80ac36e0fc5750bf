// What each of chmcmd's lines means to the compiler's callbacks.
#include "plugins/output/modchm/hha/chmcmd_messages.h"

#include <cstdio>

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

}  // namespace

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
      return Message(kAbortNumber, "Error", text);
    }
  }
  if (StartsWith(line, "Note: ")) {
    const std::string_view note = line.substr(6);
    if (IsProgressNote(note)) return {{CompilerCall::kProgress, Relative(note)}};
    return Message(kNoteNumber, "Note", Relative(note));
  }
  if (StartsWith(line, "Hint: ")) return Message(kNoteNumber, "Note", Relative(line.substr(6)));
  if (StartsWith(line, "Warning: ")) {
    if (IsLinkOutsideTheFiles(line.substr(9))) return {};
    return Message(kWarningNumber, "Warning", Relative(line.substr(9)));
  }
  // A page chmcmd cannot parse is compiled without its words in the
  // search: a reader searching for them finds nothing, so that is an error
  // of the build as every other one chmcmd reports.
  if (StartsWith(line, "Error: ")) {
    errorSeen_ = true;
    return Message(kErrorNumber, "Error", Relative(line.substr(7)));
  }
  if (StartsWith(line, "Writing CHM ")) return {{CompilerCall::kProgress, Relative(line)}};
  // Anything else chmcmd says is kept as a note, so nothing is lost.
  return Message(kNoteNumber, "Note", Relative(line));
}

}  // namespace hha
