// The words of a Word field code as the macros pass it: blanks separate
// words except inside double quotes; inside quotes "%hh" gives the byte of
// that value, "/" a backslash and a doubled backslash one backslash.
#pragma once

#include <string>

namespace author {

// Puts the next word of text into *word; returns the rest of the text, or
// null when the text holds no more words.
const char* NextFieldWord(const char* text, std::string* word);

}  // namespace author
