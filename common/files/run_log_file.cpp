#include "common/files/run_log_file.h"

#include <cctype>
#include <cstring>
#include <utility>

#include "common/files/native_process.h"
#include "common/files/replaceable_file.h"
#include "common/files/utf8_files.h"
#include "common/files/whole_file_writer.h"
#include "common/resource_ids.h"
#include "common/text/string_resource.h"
#include "common/text/system_error_text.h"
#include "common/win/handles.h"

namespace tsl {

namespace {

// A first line longer than this is no log line of the suite's: its lines
// are a sentence with a path or two.
constexpr DWORD kFirstLineBytes = 65536;
// A file larger than this is no earlier file of a writer's that is told by
// its whole content (a header of a few thousand lines).
constexpr DWORD kEarlierLogBytes = 16 * 1024 * 1024;

// The format's own texts around its conversions, in order (a conversion
// lies between each two); "%%" is a percent sign of the text.
std::vector<std::string> LiteralPieces(std::string_view format) {
  std::vector<std::string> pieces(1);
  for (size_t at = 0; at < format.size(); ++at) {
    if (format[at] != '%') {
      pieces.back() += format[at];
      continue;
    }
    if (at + 1 < format.size() && format[at + 1] == '%') {
      pieces.back() += '%';
      ++at;
      continue;
    }
    // Flags, width, precision and size, then the conversion's letter.
    ++at;
    while (at < format.size() && !std::isalpha(static_cast<unsigned char>(format[at]))) ++at;
    while (at + 1 < format.size() && strchr("hlLIwzjt", format[at]) && std::isalpha(static_cast<unsigned char>(format[at + 1]))) ++at;
    pieces.emplace_back();
  }
  return pieces;
}

// The first line of the file (without its line end), and whether one was
// read: false for an empty file and for a first line too long to be a
// log's. The system's error is kept when the file cannot be read.
bool ReadFirstLine(const std::string& path, std::string* line, bool* readable) {
  *readable = false;
  FileHandle file(OpenFileHandle(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  std::string bytes(kFirstLineBytes, '\0');
  DWORD read = 0;
  if (!ReadFile(file.get(), bytes.data(), kFirstLineBytes, &read, nullptr)) return false;
  *readable = true;
  bytes.resize(read);
  const size_t end = bytes.find('\n');
  if (end == std::string::npos && read == kFirstLineBytes) return false;
  *line = bytes.substr(0, end);
  if (!line->empty() && line->back() == '\r') line->pop_back();
  return !bytes.empty();
}

}  // namespace

bool LineFitsFormat(std::string_view line, std::string_view format) {
  const std::vector<std::string> pieces = LiteralPieces(format);
  size_t literal = 0;
  for (const std::string& piece : pieces) literal += piece.size();
  if (literal == 0) return false;
  if (pieces.size() == 1) return line == pieces[0];
  // The first piece begins the line and the last ends it; each one between
  // is taken where it first comes, which leaves the most room for the rest.
  const std::string& first = pieces.front();
  const std::string& last = pieces.back();
  if (line.size() < first.size() + last.size() || line.substr(0, first.size()) != first ||
      line.substr(line.size() - last.size()) != last)
    return false;
  std::string_view middle = line.substr(first.size(), line.size() - first.size() - last.size());
  for (size_t i = 1; i + 1 < pieces.size(); ++i) {
    const size_t found = middle.find(pieces[i]);
    if (found == std::string_view::npos) return false;
    middle.remove_prefix(found + pieces[i].size());
  }
  return true;
}

std::string RunLogReason(HINSTANCE module, RunLogWrite outcome) {
  if (outcome == RunLogWrite::kNotOwn) return LoadStringResource(module, IDS_LOG_NOT_OWN);
  const DWORD error = GetLastError();
  return SystemErrorText(error ? error : ERROR_WRITE_FAULT);
}

namespace {

// What stands at a log's name: nothing, a log of the writer, anything
// else, or a file that cannot be read to tell (the system's error kept).
enum class LogPlace {
  kFree,
  kOwnLog,
  kOther,
  kUnreadable,
};

// Whether the file is one the writer wrote before it marked its files:
// read whole (a file too large to be one is not), and told by `earlier`.
bool IsEarlierLog(const std::string& path, EarlierRunLog earlier) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!earlier || !FileAttributeDataOf(path.c_str(), &data) || data.nFileSizeHigh != 0 ||
      data.nFileSizeLow > kEarlierLogBytes)
    return false;
  std::string whole;
  return ReadTextFile(path, &whole) && earlier(whole);
}

LogPlace ExamineLogPlace(const std::string& path, const std::vector<std::string>& firstLines,
                         EarlierRunLog earlier = nullptr) {
  const DWORD attributes = FileAttributesOf(path);
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? LogPlace::kFree : LogPlace::kUnreadable;
  }
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return LogPlace::kOther;
  std::string line;
  bool readable = false;
  const bool hasLine = ReadFirstLine(path, &line, &readable);
  if (!readable) return LogPlace::kUnreadable;
  for (const std::string& format : firstLines)
    if (hasLine && LineFitsFormat(line, format)) return LogPlace::kOwnLog;
  return IsEarlierLog(path, earlier) ? LogPlace::kOwnLog : LogPlace::kOther;
}

}  // namespace

bool IsRunLog(const std::string& path, const std::vector<std::string>& firstLines) {
  return ExamineLogPlace(path, firstLines) == LogPlace::kOwnLog;
}

RunLogWrite RunLogFile::Examine() const {
  switch (ExamineLogPlace(path_, firstLines_, earlier_)) {
    case LogPlace::kFree:
      return RunLogWrite::kDone;
    case LogPlace::kOwnLog:
      return MayReplaceFile(path_.c_str()) ? RunLogWrite::kDone : RunLogWrite::kFailed;
    case LogPlace::kOther:
      return RunLogWrite::kNotOwn;
    case LogPlace::kUnreadable:
      break;
  }
  return RunLogWrite::kFailed;  // what it holds cannot be told
}

RunLogWrite RunLogFile::Begin(const std::string& path, std::vector<std::string> firstLines, EarlierRunLog earlier) {
  path_ = path;
  firstLines_ = std::move(firstLines);
  earlier_ = earlier;
  text_.clear();
  const RunLogWrite place = Examine();
  active_ = place == RunLogWrite::kDone;
  return place;
}

void RunLogFile::Append(std::string_view text) {
  if (active_) text_.append(text);
}

RunLogWrite RunLogFile::Finish() {
  if (!active_) return RunLogWrite::kDone;
  active_ = false;
  std::string text = std::exchange(text_, std::string());
  const RunLogWrite place = Examine();
  if (place != RunLogWrite::kDone) return place;
  return SaveWholeFile(path_, text) ? RunLogWrite::kDone : RunLogWrite::kFailed;
}

}  // namespace tsl
