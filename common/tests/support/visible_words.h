// The words a reader sees in a piece of HTML: what tests compare between a
// page Word saved and the pages a build made of it, so that no word is lost
// and nothing hidden becomes visible.
#pragma once

#include <set>
#include <string>

namespace tsltest {

// The words (runs of letters and digits of any script, two characters or
// more) of a piece of HTML's visible text: comments, Word's list numbers,
// hidden spans (display:none), head, style, script and title left out,
// character references decoded.
std::set<std::string> VisibleWords(std::string html);

// The same words with hidden spans kept: with VisibleWords, which words of
// a page are only hidden.
std::set<std::string> WordsWithHidden(std::string html);

}  // namespace tsltest
