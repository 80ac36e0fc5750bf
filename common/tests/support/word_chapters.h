// Documents as Word saves them in a language, for the builds of the
// example manual with its chapters replaced: compiled help, JavaHelp and
// the site read them alike.
#pragma once

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "common/tests/support/test_support.h"

namespace tsltest {

// A language as Word saves a document in it: the page's code page and
// charset, and its body's language.
struct WordLanguage {
  UINT codePage;
  const wchar_t* charset;
  const wchar_t* lang;
};
constexpr WordLanguage kRussian{1251, L"windows-1251", L"RU"};
constexpr WordLanguage kGerman{1252, L"windows-1252", L"DE"};
constexpr WordLanguage kFrench{1252, L"windows-1252", L"FR"};
constexpr WordLanguage kChinese{936, L"gb2312", L"ZH-CN"};
constexpr WordLanguage kJapanese{932, L"shift_jis", L"JA"};
constexpr WordLanguage kKorean{949, L"ks_c_5601-1987", L"KO"};

// A document as Word saves it in a language: a chapter and two sections.
// The texts are markup as Word writes it (spans, links) where they are to
// be; the headings name the pages.
std::string WordChapter(const WordLanguage& language, const std::wstring& chapter, const std::wstring& first,
                        const std::wstring& firstText, const std::wstring& second, const std::wstring& secondText);

// The page with each text of the pairs replaced by its partner, every
// time it stands.
std::string ReplacedEverywhere(std::string page, const std::vector<std::pair<std::string, std::string>>& pairs);

// The example manual copied with its three chapters, in their order,
// replaced by the pages given; answers the copy's path.
std::string CopyManualWithChapters(const TempDir& folder, const std::string (&pages)[3]);

}  // namespace tsltest
