// A file's text that its reader must refuse, and the programs that read it
// leave as it is: what was done to a good file's bytes, the text, and what
// the reader's message names besides the file.
#pragma once

#include <string>

namespace tsltest {

struct UnreadableText {
  const char* what;
  std::string text;
  const char* fault;
};

}  // namespace tsltest
