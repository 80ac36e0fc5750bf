// The contents' topic pages of a build.
#include "plugins/shared/contents_pages.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <utility>

#include "common/helpdata/build_context_text.h"
#include "plugins/shared/page_body.h"
#include "plugins/shared/plugin_output_path.h"

namespace tslplugin {

namespace {

// Windows' number of a language tag as Word writes it on a body ("RU",
// "EN-US", "zh-cn"); 0 for a tag Windows does not know ("X-NONE"). A tag
// without a country stands for the language's main country.
LCID LanguageOfTag(const std::string& tag) {
  if (tag.empty() || tag.size() >= LOCALE_NAME_MAX_LENGTH) return 0;
  std::wstring name;
  for (char c : tag) {
    if (!isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return 0;
    name += static_cast<wchar_t>(c == '_' ? '-' : tolower(static_cast<unsigned char>(c)));
  }
  LCID language = LocaleNameToLCID(name.c_str(), 0);
  if (PRIMARYLANGID(LANGIDFROMLCID(language)) == LANG_NEUTRAL) return 0;
  if (SUBLANGID(LANGIDFROMLCID(language)) == SUBLANG_NEUTRAL)
    language = MAKELCID(MAKELANGID(PRIMARYLANGID(language), SUBLANG_DEFAULT), SORT_DEFAULT);
  return language;
}

// The language a page's body tag names; 0 for none.
LCID BodyLanguage(const std::string& page) {
  const size_t headEnd = FindNoCase(page, "</head>", 0, page.size());
  const size_t body = FindBodyTag(page, headEnd == std::string::npos ? 0 : headEnd);
  const size_t close = body == std::string::npos ? std::string::npos : page.find('>', body);
  if (close == std::string::npos) return 0;
  const Attributes attributes =
      ReadAttributes(std::string_view(page).substr(body + 5, close - body - 5));
  for (const auto& [name, value] : attributes)
    if (name == "lang" || name == "xml:lang") return LanguageOfTag(value);
  return 0;
}

}  // namespace

void CollectContentsTopics(RecordNode* first, std::vector<RecordNode*>* topics) {
  for (RecordNode* r = first; r; r = r->next) {
    if (r->type == REC_TOPIC) topics->push_back(r);
    CollectContentsTopics(r->child, topics);
  }
}

LCID LanguageOfPages(const BuildContext* context) {
  std::vector<RecordNode*> topics;
  if (context && context->contentsHead) CollectContentsTopics(*context->contentsHead, &topics);
  const std::string folder = OutputFolderOf(context);
  // Each language in the order first met, with its count of pages.
  std::vector<std::pair<LCID, int>> counts;
  for (RecordNode* topic : topics) {
    std::string page;
    if (!ReadPage(folder + FileNameOf(RecordData<TopicRecord>(topic)->file), &page)) continue;
    const LCID language = BodyLanguage(page);
    if (!language) continue;
    auto known = std::find_if(counts.begin(), counts.end(),
                              [language](const auto& c) { return c.first == language; });
    if (known == counts.end())
      counts.emplace_back(language, 1);
    else
      ++known->second;
  }
  LCID chosen = kDefaultHelpLanguage;
  int most = 0;
  for (const auto& [language, count] : counts) {
    if (count > most) {
      chosen = language;
      most = count;
    }
  }
  return chosen;
}

}  // namespace tslplugin
