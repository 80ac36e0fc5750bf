// The index and full-text pages of the DeftTOC system: a frame set with a
// letter toolbar, one page per letter group listing its terms, and one
// "found" page per term listing the contents topics that hold it.
#include <cstdio>
#include <algorithm>
#include <map>
#include <unordered_map>

#include "common/helpdata/html_prologue.h"
#include "common/text/system_error_text.h"
#include "common/text/text_encoding.h"
#include "plugins/navigation/modtoc/deft_toc.h"
#include "plugins/shared/plugin_index_keywords.h"
#include "plugins/navigation/modtoc/modtoc_string_ids.h"
#include "plugins/navigation/modtoc/toc_output.h"
#include "common/files/utf8_files.h"

namespace modtoc {

namespace {

struct Term {
  std::string text;
  std::vector<const RecordNode*> topics;  // contents topics, each once
};

struct LetterGroup {
  std::string letter;
  std::vector<const Term*> terms;
};

std::string Numbered(const char* name, const char* format, int number) {
  char text[64];
  snprintf(text, sizeof text, format, name, number);
  return text;
}

// Index keywords in list order with the contents topics that carry them;
// cross-references and keywords without topics are left out.
std::vector<Term> IndexTerms(const DeftTocBuild& build) {
  std::unordered_map<const RecordNode*, std::vector<const RecordNode*>> topicsOf;
  for (const RecordNode* entry : build.entries) {
    if (entry->type != REC_TOPIC) continue;
    const TopicRecord* topic = RecordData<TopicRecord>(entry);
    for (const RecordNode* keyword : topic->keywords) {
      if (!keyword) break;
      auto& topics = topicsOf[keyword];
      if (topics.empty() || topics.back() != entry) topics.push_back(entry);
    }
  }
  std::vector<Term> terms;
  for (const RecordNode* keyword = build.context->indexEntries; keyword; keyword = keyword->next) {
    const IndexEntryData* data = RecordData<IndexEntryData>(keyword);
    auto found = topicsOf.find(keyword);
    if (data->seeAlso[0] || found == topicsOf.end()) continue;
    terms.push_back({data->keyword, found->second});
  }
  // Where a reader looks them up: leading punctuation passed over.
  tslplugin::SortAsLookedUp(&terms, [](const Term& term) -> std::string_view { return term.text; });
  return terms;
}

// Full-text words in list order with the contents topics that hold them.
std::vector<Term> WordTerms(const DeftTocBuild& build) {
  std::unordered_map<int32_t, const RecordNode*> topicByNumber;
  for (const RecordNode* entry : build.entries) {
    if (entry->type == REC_TOPIC) topicByNumber[RecordData<TopicRecord>(entry)->number] = entry;
  }
  std::vector<Term> terms;
  for (const RecordNode* word = build.context->words; word; word = word->next) {
    const WordRecord* data = RecordData<WordRecord>(word);
    Term term{data->word, {}};
    for (const RecordNode* block = data->blocks; block; block = block->next) {
      const TopicBlock* topics = RecordData<TopicBlock>(block);
      for (int i = 0; i < topics->count && i < kTopicBlockTopics; ++i) {
        auto found = topicByNumber.find(static_cast<int32_t>(topics->topics[i]));
        if (found != topicByNumber.end()) term.topics.push_back(found->second);
      }
    }
    if (!term.topics.empty()) terms.push_back(std::move(term));
  }
  return terms;
}

// The group letter of a term: its first letter or digit (terms are
// UTF-8; punctuation before it passed over, so "-outfmt" is under O)
// upper-cased, an accented letter under its base letter, so that "élan"
// is found under E beside "elan" and a Cyrillic word under its own
// Cyrillic capital.
std::string GroupLetter(const std::string& term) {
  const std::string_view text = tslplugin::LookupText(term);
  if (text.empty()) return " ";
  size_t length = 0;
  const uint32_t code = tsl::DecodeUtf8At(text, 0, &length);
  std::string letter;
  tsl::AppendUtf8(letter, tsl::UpperCode(tsl::BaseLetterCode(code)));
  return letter;
}

// Terms come sorted without regard to case; a letter that comes back
// later (accented words sort among others) joins its first group.
std::vector<LetterGroup> GroupByLetter(const std::vector<Term>& terms) {
  std::vector<LetterGroup> groups;
  std::map<std::string, size_t> groupOf;
  for (const Term& term : terms) {
    const std::string letter = GroupLetter(term.text);
    auto found = groupOf.find(letter);
    if (found == groupOf.end()) {
      found = groupOf.emplace(letter, groups.size()).first;
      groups.push_back({letter, {}});
    }
    groups[found->second].terms.push_back(&term);
  }
  return groups;
}

void WritePlainHead(DeftTocBuild& build, PageFile& page) {
  WriteHtmlHead(page.file(), page.path().c_str(), !build.context->html32, 0);
  WriteDeftPageHead(build, page, false);
}

void WriteBlankPage(DeftTocBuild& build) {
  // Written by every build like the other pages, so that a rebuild keeps
  // it among the pages it wrote.
  const std::string path = build.tocFolder + "blank.htm";
  PageFile page(path, build.writer);
  if (!page.IsOpen()) {
    build.ok = false;
    return;
  }
  WritePlainHead(build, page);
  page.Line("<body class=\"TslToc\">");
  page.Line("</body>");
  page.Line("</html>");
  if (!page.Close()) build.ok = false;
}

void WriteLetterFrameSet(DeftTocBuild& build, const char* name, const std::string& file) {
  PageFile page(build.tocFolder + file, build.writer);
  if (!page.IsOpen()) {
    build.ok = false;
    return;
  }
  WriteHtmlHead(page.file(), page.path().c_str(), 1, 0);
  page.Line("<head>");
  page.Line("  " + CharsetMeta(" />"));
  page.Line("</head>");
  WriteNetscapeTest(page, "<frameset rows=\"37,50%,*\">", "<frameset rows=\"28,50%,*\">");
  page.Line(std::string("<frame name=\"TslTbar\" src=\"") + name +
            "Toolbar.htm\" scrolling=\"no\" frameborder=\"no\" marginwidth=\"0\" marginheight=\"0\" "
            "noresize=\"noresize\">");
  page.Line(std::string("<frame name=\"TslBody\" src=\"") + name +
            "00001.htm\" frameborder=\"no\" marginwidth=\"0\" marginheight=\"0\">");
  page.Line(
      "<frame name=\"TslFound\" src=\"blank.htm\" scrolling=\"yes\" marginwidth=\"0\" "
      "marginheight=\"0\">");
  page.Line("</frameset>");
  page.Line("</html>");
  if (!page.Close()) build.ok = false;
}

void WriteLetterToolbar(DeftTocBuild& build, const char* name,
                        const std::vector<LetterGroup>& groups) {
  PageFile page(build.tocFolder + name + "Toolbar.htm", build.writer);
  if (!page.IsOpen()) {
    build.ok = false;
    return;
  }
  WritePlainHead(build, page);
  page.Line("<body class=\"TslToc\" bgcolor=\"" + ColorHex(GetSysColor(COLOR_BTNFACE)) + "\">");
  page.Text("<p class=\"toolbar\">");
  for (size_t i = 0; i < groups.size(); ++i) {
    const int number = static_cast<int>(i) + 1;
    const std::string picture = Numbered(name, "%sButton%02d.gif", number);
    PictureSize size;
    // Letters are drawn anew every build: the group numbers move. A letter
    // without its picture shows the reader a broken image: the build says so.
    if (!DrawLetterPicture(build.tocFolder + picture, groups[i].letter, &size))
      Report(REPORT_ERROR, IDS_MODTOC_CANT_CREATE, (build.tocFolder + picture).c_str(),
             tsl::SystemErrorText(GetLastError()).c_str());
    page.Text(FormatMarkup("<a href=\"%s\" target=\"TslBody\">",
                           Numbered(name, "%s%05d.htm", number).c_str()));
    // Look-alike letters of other scripts (A and Cyrillic A) draw alike:
    // the letter itself tells them apart, to readers and screen readers.
    page.Text(FormatMarkup("<img src=\"%s\" width=\"%d\" height=\"%d\" border=\"0\" alt=\"%s\" title=\"%s\"%S</a>",
                           picture.c_str(), static_cast<unsigned>(size.width),
                           static_cast<unsigned>(size.height), groups[i].letter.c_str(),
                           groups[i].letter.c_str(), EmptyElementEnd(build.context)));
  }
  page.Text("</p>\r\n");
  page.Line("</body>");
  page.Line("</html>");
  if (!page.Close()) build.ok = false;
}

bool WriteFoundPage(DeftTocBuild& build, const std::string& path, const Term& term) {
  PageFile page(path, build.writer);
  if (!page.IsOpen()) return false;
  WritePlainHead(build, page);
  page.Line("<body class=\"TslToc\">");
  page.Line(FormatMarkup("<p class=\"title\"><nobr>%s</nobr></p>", term.text.c_str()));
  for (const RecordNode* topic : term.topics) {
    page.Line(FormatMarkup("<p class=\"topic\"><nobr><a href=\"../%s\" target=\"%s\">%s</a></nobr></p>",
                           EntryLink(build.context, topic).c_str(), build.topicFrame.c_str(),
                           EntryTitle(topic).c_str()));
  }
  page.Line("</body>");
  page.Line("</html>");
  return page.Close();
}

}  // namespace

void WriteDeftLetterPages(DeftTocBuild& build, bool index) {
  const char* name = index ? "index" : "find";
  Report(REPORT_PLAIN, index ? IDS_MODTOC_CREATING_INDEX : IDS_MODTOC_CREATING_FULLTEXT);
  const std::vector<Term> terms = index ? IndexTerms(build) : WordTerms(build);
  const std::vector<LetterGroup> groups = GroupByLetter(terms);

  WriteLetterFrameSet(build, name, index ? "TslIndexFrameSet.htm" : "TslFindFrameSet.htm");
  WriteBlankPage(build);
  WriteLetterToolbar(build, name, groups);

  int found = 0;
  bool stopped = false;
  // Without any term the body frame still has its first page.
  const size_t pages = groups.empty() ? 1 : groups.size();
  for (size_t g = 0; g < pages && !stopped; ++g) {
    PageFile page(build.tocFolder + Numbered(name, "%s%05d.htm", static_cast<int>(g) + 1), build.writer);
    if (!page.IsOpen()) {
      build.ok = false;
      break;
    }
    WritePlainHead(build, page);
    page.Line("<body class=\"TslToc\">");
    if (groups.empty() && index) {
      // The Index tab is offered all the same: it says why it is empty.
      page.Line(FormatMarkup("<p class=\"term\">%s</p>", tslplugin::LoadModuleString(IDS_MODTOC_NO_INDEX_ENTRIES).c_str()));
    } else if (!groups.empty()) {
      for (const Term* term : groups[g].terms) {
        const std::string foundPage = Numbered(name, "%sFound%05d.htm", ++found);
        page.Line(FormatMarkup(
            "<p class=\"term\"><nobr><a href=\"%s\" target=\"TslFound\">%s</a></nobr></p>",
            foundPage.c_str(), term->text.c_str()));
        if (!WriteFoundPage(build, build.tocFolder + foundPage, *term)) {
          stopped = true;
          break;
        }
      }
    }
    page.Line("</body>");
    page.Line("</html>");
    if (!page.Close()) stopped = true;
  }
  if (stopped) build.ok = false;
  build.AddRule("p.toolbar", "margin-top:0;margin-bottom:0;");
  build.AddRule("p.title",
                "font-size:9pt;text-align:center;color:white;background-color:black;margin-top:0;"
                "margin-bottom:0;");
  build.AddRule("p.term", "margin-top:0;margin-bottom:0;");
}

}  // namespace modtoc
