// The log a run keeps beside an author's files under a name an author may
// have given a file of their own ("<catalogue>.log", "<project>.log"). It
// takes the place of a log only when that is a log of the same writer,
// told by its first line, and it is written whole once the run ends
// (SaveWholeFile): another file of the name keeps its bytes, and a run
// stopped part way leaves the earlier log as it was.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

namespace tsl {

// Whether `line` is a text that `format` gives: each conversion of the
// format ("%s", "%d", ...) stands for any text, "%%" for a percent sign.
// A format with no text of its own besides conversions fits nothing.
bool LineFitsFormat(std::string_view line, std::string_view format);

// Whether the file at `path` is a log of the writer whose logs begin with
// a line of one of `firstLines` (formats, as in RunLogFile::Begin): false
// for anything else there, and for nothing there.
bool IsRunLog(const std::string& path, const std::vector<std::string>& firstLines);

enum class RunLogWrite {
  kDone,
  // A file (or a folder) that is not a log of this writer stands at the
  // log's name: it stays as it is, and no log is written.
  kNotOwn,
  // The log cannot take the name (a log marked read-only, a file that
  // cannot be read to tell what it is) or was not written: the system's
  // error is kept.
  kFailed,
};

// Why the log was not written, for a message naming its file: the text of
// IDS_LOG_NOT_OWN of `module` (a string every module with the common
// library holds) for kNotOwn, the system's error text for kFailed (call it
// before anything else may change the error).
std::string RunLogReason(HINSTANCE module, RunLogWrite outcome);

// Tells a file that a writer wrote before it began its files with a first
// line of its own, by the whole of what the file holds (`whole`, its bytes).
using EarlierRunLog = bool (*)(std::string_view whole);

class RunLogFile {
 public:
  // Starts a log for `path`. `firstLines` are the formats (as the string
  // table has them) of the lines this writer begins a log with: a file at
  // the path whose first line fits one of them is an earlier log of its,
  // which this one replaces, and so is a file without such a line whose
  // whole content `earlier` (when given) takes for the writer's. kDone when
  // the log will be written; otherwise nothing is kept and Finish writes
  // nothing.
  [[nodiscard]] RunLogWrite Begin(const std::string& path, std::vector<std::string> firstLines,
                                  EarlierRunLog earlier = nullptr);
  // A line (or lines) of the run, with their line ends.
  void Append(std::string_view text);
  // Writes what was appended as the whole of the log, asking again whether
  // the file at the name (come meanwhile) is an earlier log. Ends the log;
  // kDone as well when none was begun.
  [[nodiscard]] RunLogWrite Finish();

  bool active() const { return active_; }
  const std::string& path() const { return path_; }

 private:
  RunLogWrite Examine() const;

  std::string path_;
  std::vector<std::string> firstLines_;
  EarlierRunLog earlier_ = nullptr;
  std::string text_;
  bool active_ = false;
};

}  // namespace tsl
