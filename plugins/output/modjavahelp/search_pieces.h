// What the JavaHelp indexer is given of a page whose text holds Chinese or
// Japanese: JavaHelp's word reader takes a whole run of Han letters (or of
// kana) between punctuation for one word, and looks up what a reader
// types as one word too, so "服务器" would never find "服务器端是...". The
// search copy of such a page holds, after each run, every piece of it a
// reader may type: each character and each stretch of neighbours up to
// kLongestSearchPiece characters, as separate words.
#pragma once

#include <string>
#include <string_view>

namespace modjavahelp {

// The longest piece of a run written beside it: longer words are found
// when they are a whole run between punctuation or script changes.
constexpr size_t kLongestSearchPiece = 8;

// The page's search copy: the page as UTF-8 (its declared encoding and
// character references read) with the pieces of each run written after
// it; empty when the page holds no run of two Han or kana letters (the
// page itself is indexed then).
std::string SearchCopyOfPage(std::string_view bytes);

}  // namespace modjavahelp
