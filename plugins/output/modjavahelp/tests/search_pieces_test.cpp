// The search copy of a page with Chinese or Japanese: after each run of
// Han letters or of kana, every piece of it up to the longest a reader
// types, as words of their own, the page read in its declared encoding;
// no copy for a page without such runs.
#include "plugins/output/modjavahelp/search_pieces.h"

#include <gtest/gtest.h>

#include <string>

#include "common/text/text_encoding.h"

namespace {

using modjavahelp::SearchCopyOfPage;

constexpr char kCopyHead[] =
    "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\"><title>T</title></head>";

std::string Page(const std::string& head, const std::string& body) {
  return "<html><head>" + head + "<title>T</title></head><body>" + body + "</body></html>";
}

TEST(SearchPieces, RunsOfHanAndKanaAreFollowedByTheirPieces) {
  const std::string nine = "一二三四五六七八九";
  const struct {
    const char* name;
    std::string page;
    std::string copy;  // empty: none
  } cases[] = {
      {"a Chinese word of four characters",
       Page("", "<p>服务器端</p>"),
       std::string(kCopyHead) + "<body><p>服务器端 服 务 器 端 服务 务器 器端 服务器 务器端 </p></body></html>"},
      {"Japanese in Shift_JIS: kanji and kana are runs of their own",
       Page("<meta http-equiv=Content-Type content=\"text/html; charset=shift_jis\">",
            tsl::Utf8ToCodePage("<p>監視する</p>", 932)),
       std::string(kCopyHead) + "<body><p>監視 監 視 する す る </p></body></html>"},
      {"character references are letters too",
       Page("", "<p>&#26381;&#21153;</p>"),
       std::string(kCopyHead) + "<body><p>服务 服 务 </p></body></html>"},
      {"pieces are as long as eight characters at most",
       Page("", "<b>" + nine + "</b>"),
       std::string(kCopyHead) + "<body><b>" + nine +
           " 一 二 三 四 五 六 七 八 九 一二 二三 三四 四五 五六 六七 七八 八九 一二三 二三四 三四五 四五六 五六七 "
           "六七八 七八九 一二三四 二三四五 三四五六 四五六七 五六七八 六七八九 一二三四五 二三四五六 三四五六七 "
           "四五六七八 五六七八九 一二三四五六 二三四五六七 三四五六七八 四五六七八九 一二三四五六七 二三四五六七八 "
           "三四五六七八九 一二三四五六七八 二三四五六七八九 </b></body></html>"},
      {"a page of Latin letters alone", Page("", "<p>Server status</p>"), ""},
      {"a single character has no pieces", Page("", "<p>A 中 B</p>"), ""},
      {"scripts, styles, comments and tags hold no text",
       Page("", "<script>var s = '服务';</script><style>/* 服务 */</style><!-- 服务 --><img alt=\"服务\">x"), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(SearchCopyOfPage(c.page), c.copy) << c.name;
}

}  // namespace
