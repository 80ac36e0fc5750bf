// The contents' topic pages of a build.
#include "plugins/shared/contents_pages.h"

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "common/helpdata/build_context_text.h"
#include "plugins/shared/page_body.h"
#include "plugins/shared/plugin_output_path.h"
#include "plugins/shared/text_language.h"
#include "common/text/text_compare.h"

namespace tslplugin {

namespace {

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
  LanguageTally tally;  // of pages
  // Each document's language, by its path: a document is read once,
  // however many topics it gives.
  std::map<std::string, LCID> documents;
  for (RecordNode* topic : topics) {
    const TopicRecord* data = RecordData<TopicRecord>(topic);
    LCID language = 0;
    const RecordNode* document = data->document;
    if (document && document->type == REC_TOC_ITEM) {
      const std::string path(FieldText(RecordData<TocItemData>(document)->src));
      const auto known = documents.find(path);
      if (known != documents.end()) {
        language = known->second;
      } else {
        std::string bytes;
        language = ReadPage(path, &bytes) ? MarkedLanguageOfText(bytes) : 0;
        documents.emplace(path, language);
      }
    }
    // A page from no Word document (or one whose text no language marks)
    // is in the language its body names.
    std::string page;
    if (!language && ReadPage(folder + FileNameOf(data->file), &page)) language = BodyLanguage(page);
    tally.Add(language);
  }
  const LCID chosen = tally.Most();
  return chosen ? chosen : kDefaultHelpLanguage;
}

}  // namespace tslplugin
