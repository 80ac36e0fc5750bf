// chmcmd's output, line by line, in the shape of the HTML Help compiler's
// callbacks: a message becomes a head text "HHCnnnn: Warning: " (or
// "Note: ", "Error: ") and its text for the log callback; what only shows
// how far the compile has come becomes a progress text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace hha {

// Message numbers of the log heads.
enum : int {
  kNoteNumber = 1000,
  kWarningNumber = 3001,
  kErrorNumber = 5000,
  kAbortNumber = 5001,   // chmcmd stopped on an exception
  kFailedNumber = 5002,  // chmcmd ended with an error code and said nothing
  kNotStartedNumber = 6000,
};

// The files of the project as the compile finds them, for the links
// chmcmd cannot follow itself: it takes a link's "%XX" escapes for the
// letters of a file name, and so misses every page whose name holds a
// blank or a letter beyond ASCII, and every anchor in such a page.
class ProjectFiles {
 public:
  virtual ~ProjectFiles() = default;
  // The bytes of the file at path below the project's folder (UTF-8, "/"
  // between folders); false when there is no such file.
  virtual bool Read(const std::string& path, std::string* bytes) = 0;
};

struct CompilerCall {
  enum Kind { kLog,
              kProgress } kind;
  std::string text;
};

// Reads chmcmd's lines one at a time; keeps what one line means for the
// next (an exception's report spans lines).
class ChmcmdTranslator {
 public:
  // unixFolder: the project's folder as chmcmd sees it; paths under it are
  // shown relative to it.
  // files: where the links chmcmd could not follow are looked up; without
  // them every such link is reported as chmcmd reports it.
  explicit ChmcmdTranslator(std::string unixFolder = {}, ProjectFiles* files = nullptr)
      : folder_(std::move(unixFolder)), files_(files) {}

  // The calls one output line gives (none for the banner and blank lines).
  std::vector<CompilerCall> Translate(std::string_view line);
  // Whether an error head was produced so far.
  bool errorSeen() const { return errorSeen_; }

  // The head and text of a message of the given number and kind word.
  static std::vector<CompilerCall> Message(int number, const char* kind, std::string_view text);

 private:
  std::string Relative(std::string_view text) const;
  std::vector<CompilerCall> MissingFile(std::string_view warning);
  std::vector<CompilerCall> UndefinedAnchor(std::string_view error);
  bool Exists(const std::string& path);

  std::string folder_;
  ProjectFiles* files_;
  bool inException_ = false;
  bool errorSeen_ = false;
  // The page chmcmd reads, from its "Scanning file P." until it writes the
  // compiled file: a failure meanwhile is that page's.
  std::string scanning_;
};

}  // namespace hha
