// The documents a converted page references (Word's subdocument links):
// Word is asked to save one as HTML only when it is a local Word document
// that exists and whose path fits the macros' buffer. A page is outside
// input: a link to a web address, a share, another kind of file or a path
// too long for the buffer is never handed to Word.
#pragma once

#include <string>

namespace trovix {

// The full path of the referenced document, resolved against the page;
// empty when the link must not go to Word.
std::string ConvertibleReference(const char* htmlPath, const char* link);

}  // namespace trovix
