// Documents as Word saves them in a language.
#include "common/tests/support/word_chapters.h"

#include <iterator>

#include "common/tests/support/example_build.h"

namespace tsltest {

// Builds the page as one UTF-16 text and converts it in a single step, so the declared charset and
// the encoded bytes both come from the same WordLanguage. The texts go in unescaped, so markup in
// them stays markup.
std::string WordChapter(const WordLanguage& language, const std::wstring& chapter, const std::wstring& first,
                        const std::wstring& firstText, const std::wstring& second, const std::wstring& secondText) {
  const std::wstring page =
      L"<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
      L"xmlns=\"http://www.w3.org/TR/REC-html40\">\r\n<head>\r\n"
      L"<meta http-equiv=Content-Type content=\"text/html; charset=" +
      std::wstring(language.charset) +
      L"\">\r\n"
      L"<meta name=Generator content=\"Microsoft Word 15\">\r\n<title>" +
      chapter +
      L"</title>\r\n<style>\r\n<!--\r\np.MsoNormal\r\n\t{margin:0cm;font-size:11.0pt;}\r\n-->\r\n"
      L"</style>\r\n</head>\r\n<body lang=" +
      language.lang +
      L" style='tab-interval:35.4pt'>\r\n"
      L"<div class=WordSection1>\r\n<h1>" +
      chapter + L"</h1>\r\n<h2>" + first + L"</h2>\r\n<p class=MsoNormal>" + firstText + L"</p>\r\n<h2>" + second +
      L"</h2>\r\n<p class=MsoNormal>" + secondText + L"</p>\r\n</div>\r\n</body>\r\n</html>\r\n";
  // The first call only measures, because one UTF-16 unit may need more than one byte: 日 is one
  // unit but two bytes in 932. As the length is passed explicitly, no terminator is counted and
  // the string holds just the page.
  const int size = WideCharToMultiByte(language.codePage, 0, page.c_str(), static_cast<int>(page.size()), nullptr, 0,
                                       nullptr, nullptr);
  std::string bytes(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(language.codePage, 0, page.c_str(), static_cast<int>(page.size()), bytes.data(), size, nullptr,
                      nullptr);
  return bytes;
}

std::string ReplacedEverywhere(std::string page, const std::vector<std::pair<std::string, std::string>>& pairs) {
  // Pairs apply in order, each to what the earlier ones left. The search resumes behind the
  // inserted text, so replacing "a" by "aa" ends instead of finding its own result.
  for (const auto& [from, to] : pairs)
    for (size_t at = page.find(from); at != std::string::npos; at = page.find(from, at + to.size()))
      page.replace(at, from.size(), to);
  return page;
}

std::string CopyManualWithChapters(const TempDir& folder, const std::string (&pages)[3]) {
  const std::string manual = CopyExampleManual(folder);
  const char* files[] = {"getting_started.htm", "working_with_projects.htm", "reference.htm"};
  // A failed write fails the test under the file's name, but the loop goes on and the path is
  // still returned.
  for (size_t i = 0; i < std::size(files); ++i)
    EXPECT_TRUE(WriteFileBytes(manual + "\\chapters\\" + files[i], pages[i])) << files[i];
  return manual;
}

}  // namespace tsltest
