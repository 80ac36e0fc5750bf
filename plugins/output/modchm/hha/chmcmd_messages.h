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
  explicit ChmcmdTranslator(std::string unixFolder = {}) : folder_(std::move(unixFolder)) {}

  // The calls one output line gives (none for the banner and blank lines).
  std::vector<CompilerCall> Translate(std::string_view line);
  // Whether an error head was produced so far.
  bool errorSeen() const { return errorSeen_; }

  // The head and text of a message of the given number and kind word.
  static std::vector<CompilerCall> Message(int number, const char* kind, std::string_view text);

 private:
  std::string Relative(std::string_view text) const;

  std::string folder_;
  bool inException_ = false;
  bool errorSeen_ = false;
};

}  // namespace hha
