// The language Word gives the text of a document it saved as a web page.
// Word marks each run of text with the language it was typed or proofed
// in: a lang attribute on its span or paragraph, or mso-ansi-language in
// the run's style or its class's rule (mso-fareast-language for Chinese,
// Japanese and Korean letters). The body's own lang is only the language
// of the template the document was made from.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tslplugin {

// Windows' number of a language tag as Word writes it ("RU", "EN-US",
// "zh-cn"); 0 for a tag Windows does not know ("X-NONE"). A tag without a
// country stands for the language's main country.
LCID LanguageOfTag(const std::string& tag);
// The tag XML's xml:lang takes for a Windows language ("ja-JP" for
// 0x411); empty for a number Windows does not know.
std::string TagOfLanguage(LCID language);

// Languages counted in the order first met: the most counted wins, the
// one met first on a tie.
class LanguageTally {
 public:
  // A language 0 (none known) counts for nothing.
  void Add(LCID language, int count = 1);
  // The winner; 0 when nothing was counted.
  LCID Most() const;

 private:
  std::vector<std::pair<LCID, int>> counts_;
};

// The language most words of the page's text are written in (each
// character of a script written without blanks counts as a word); the one
// met first on a tie; 0 when no word is marked with a language Windows
// knows and no letter names one. A word's letters decide first: kana are
// Japanese and Hangul Korean whatever the runs around them say (Word marks
// most East Asian text lang=EN-US and names the East Asian language only
// on the body); a mark counts for a word only where the language's code
// page holds its letters: the East Asian mark for Chinese, Japanese and
// Korean letters, then the run's mark, then the body's language; letters
// no mark holds count for a language whose code page does (Han beside
// kana for Japanese, else Chinese). page: the document's bytes as Word
// saved them.
LCID MarkedLanguageOfText(std::string_view page);

}  // namespace tslplugin
