// The language of a document's text as Word marks it, over pages written
// as Word writes them: the body's language is the template's, the runs'
// own marks (lang, mso-ansi-language in their style or their class's
// rule, mso-fareast-language for Chinese, Japanese and Korean letters) are
// the text's.
#include <gtest/gtest.h>

#include <string>

#include "plugins/shared/text_language.h"

namespace {

// A page as Word saves it: its style sheet, its body's attributes and body.
std::string WordPage(const std::string& styles, const std::string& body, const std::string& text) {
  // The sheet sits inside an HTML comment, as Word writes it, and its rules must be read all the
  // same, although comments in the body are skipped. The scan for words starts at the closing head
  // tag, so the German title is not counted. Empty styles leave a sheet without a brace, which
  // gives no rules, and empty body attributes leave the body without a language of its own.
  return "<html><head><meta http-equiv=Content-Type content=\"text/html; charset=utf-8\">\r\n"
         "<title>Ein Titel auf Deutsch mit vielen Worten</title>\r\n<style>\r\n<!--\r\n /* Style Definitions */\r\n" +
         styles + "\r\n-->\r\n</style>\r\n</head>\r\n<body " + body + ">\r\n" + text + "\r\n</body></html>\r\n";
}

// Each page isolates one rule, and the expected winner follows from counting words. In the case of
// the long Russian word, its 21 letters outnumber the 19 English ones, but it is one word against
// eight, so English wins. In the first Chinese case ten Chinese letters count as ten words against
// two Latin ones. A tie, two French words against two German, goes to the language met first. In
// the first Cyrillic case the English code page cannot hold three of the words, so they count as
// Russian against one English word.
TEST(TextLanguage, TheLanguageMostWordsAreMarkedWithIsTheTexts) {
  // The class names are in mixed case here, while rules are stored and looked up in lower case. A
  // paragraph of class MsoNormal finds this rule as "p.msonormal" and takes Russian from it,
  // unless its own style, applied last, names another language.
  const std::string normalRussian =
      "p.MsoNormal, li.MsoNormal, div.MsoNormal\r\n\t{margin:0cm;\r\n\tmso-ansi-language:RU;}";
  const struct {
    const char* name;
    std::string page;
    // A Windows language number: the low ten bits are the language, the bits above them the
    // country variant. 0x409 and 0xC09 are both English (9), with variants 1 (United States) and 3
    // (Australia), so the Australian case also shows that the variant survives. 0 means no word
    // counted for a language.
    LCID expected;
  } cases[] = {
      {"Russian spans under an English body",
       WordPage(normalRussian, "lang=EN-US style='tab-interval:35.4pt'",
                "<h1><span lang=RU>Начало работы</span></h1>\r\n<p class=MsoNormal><span lang=RU "
                "style='mso-ansi-language:RU'>Лимонная кислота очищает кофеварку.</span></p>"),
       0x419},
      {"a class's rule marks its paragraphs",
       WordPage(normalRussian, "lang=EN-US", "<p class=MsoNormal>Лимонная кислота очищает кофеварку.</p>"),
       0x419},
      {"an element's own style outweighs its class's rule",
       WordPage(normalRussian, "lang=EN-US",
                "<p class=MsoNormal style='mso-ansi-language:DE'>Die Zitronensäure entkalkt alles.</p>"),
       0x407},
      {"the words count, not the letters: a few long Russian words, more short English ones",
       WordPage("", "lang=EN-US",
                "<p><span lang=RU>Достопримечательности</span> and it is so to me as well.</p>"),
       0x409},
      {"an end tag closes its span",
       WordPage("", "lang=EN-US", "<p><span lang=RU>Привет</span> hello world again</p>"), 0x409},
      {"Chinese letters count a word each, under the body's Chinese",
       WordPage("", "lang=ZH-CN",
                "<p class=MsoNormal><span lang=EN-US>ServerStatus DogSon</span>是一个服务器状态监控</p>"),
       0x804},
      {"Chinese letters in English runs take the East Asian mark",
       WordPage("p.MsoNormal\r\n\t{mso-ansi-language:EN-US;\r\n\tmso-fareast-language:ZH-CN;}", "lang=EN-US",
                "<p class=MsoNormal>Server status 服务器状态监控</p>"),
       0x804},
      {"an East Asian mark leaves Latin letters alone",
       WordPage("p.MsoNormal\r\n\t{mso-fareast-language:ZH-CN;}", "lang=EN-AU",
                "<p class=MsoNormal>Only English words here</p>"),
       0xC09},
      {"a run Word marks with no language keeps the one around it",
       WordPage("", "lang=FR", "<p><span lang=X-NONE>Le texte reste en fran\u00E7ais</span></p>"), 0x40C},
      {"the first language met wins a tie", WordPage("", "", "<p lang=FR>un deux</p><p lang=DE>eins zwei</p>"),
       0x40C},
      {"comments, scripts and styles hold no text",
       WordPage("", "lang=FR",
                "<!-- <p lang=RU>один два три четыре</p> --><script>var a = 'b c d e f';</script>"
                "<p>un mot</p><![if !supportLists]><span lang=RU>x</span><![endif]>"),
       0x40C},
      {"a page whose text no language marks", WordPage("", "", "<p>Some words</p>"), 0},
      {"Japanese as Word saves it: inside English spans, its language only on the body",
       WordPage("", "lang=JA style='tab-interval:42.0pt'",
                "<h1><span lang=EN-US>サーバーの設定</span></h1>\r\n<p class=MsoNormal><span lang=EN-US>"
                "ServerStatus は、サーバーの状態を監視する</span><a href=\"x.htm\"><span lang=EN-US>Web "
                "Server Status Monitor Tool</span></a>です。</p>"),
       0x411},
      {"kana are Japanese whatever the spans and the body say",
       WordPage("", "lang=EN-US", "<p><span lang=EN-US>Tool Tool</span><span lang=EN-US>ひらがなカタカナ</span></p>"),
       0x411},
      {"Korean as Word saves it: inside English spans, its language only on the body",
       WordPage("", "lang=KO style='tab-interval:40.0pt'",
                "<h1><span lang=EN-US>서버 설정</span></h1>\r\n<p class=MsoNormal><span lang=EN-US>"
                "ServerStatus 는 서버의 상태를 감시하는</span> <a href=\"x.htm\"><span lang=EN-US>도구"
                "</span></a>입니다.</p>"),
       0x412},
      {"Han letters in English spans take the body's Chinese",
       WordPage("", "lang=ZH-TW", "<p><span lang=EN-US>伺服器狀態監控 Server Status Tool</span></p>"), 0x404},
      {"Cyrillic letters a mark cannot hold are Russian",
       WordPage("", "lang=EN-US", "<p><span lang=EN-US>Лимонная кислота очищает</span> it</p>"), 0x419},
      {"Cyrillic letters keep a mark that holds them",
       WordPage("", "lang=EN-US", "<p><span lang=UK>Лимонна кислота очищає</span> it</p>"), 0x422},
  };
  // EXPECT lets the remaining pages run after a mismatch, and the case's name tells which page
  // failed.
  for (const auto& c : cases) EXPECT_EQ(tslplugin::MarkedLanguageOfText(c.page), c.expected) << c.name;
}

}  // namespace
