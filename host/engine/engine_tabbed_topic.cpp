// The tabbed topics of a kit build: a page of its own whose bar of tabs
// shows, in a frame below it, another topic, a file shipped in the output
// or a web address (in output without script, a list of links to them). The page has no heading in any document; it is written
// from its record before the documents are converted.
#include <cstring>
#include <string>
#include <vector>

#include "common/text/small_html_tag_reader.h"
#include "interfaces/record_types.h"
#include "common/text/script_string.h"
#include "common/text/text_compare.h"
#include "common/paths/url_path.h"
#include "common/text/text_encoding.h"
#include "common/files/xml_escape.h"
#include "convert/copy/copy_file.h"
#include "convert/reader/word_html_tag_reader.h"
#include "convert/shared/topic_handlers.h"
#include "convert/shared/topic_page.h"
#include "convert/shared/topic_writer.h"
#include "host/engine/engine_browser.h"
#include "host/engine/engine_internal.h"
#include "host/kit/kit_build.h"
#include "host/kit/kit_fields.h"
#include "host/kit/kit_strings.h"
#include "host/modbase_internal.h"

namespace modbase {

namespace {

constexpr int32_t kShowTitleOnPage = 8;

struct Tab {
  std::string name;
  std::string link;  // empty: the tab has a cell but shows nothing
};

bool StartsWithNoCase(const std::string& text, const char* prefix) {
  const size_t length = strlen(prefix);
  return text.size() >= length && EqualNoCase(std::string_view(text).substr(0, length), prefix);
}

void Warn(uint32_t topicId, UINT stringId, const char* text) {
  ReportKitElementWarning(REC_ZEP_TOPIC, topicId, stringId, text, 0);
}

// A "file:" tab names a local file: it is shipped in the output's Execute
// folder and the tab links to the copy. A relative path is taken from the
// project's folder, as every path the kit stores.
std::string ShipTabFile(BuildContext* context, uint32_t topicId, const Tab& tab,
                        const std::string& url) {
  std::string path = url.substr(5);
  if (path.rfind("///", 0) == 0) path.erase(0, 3);
  const size_t bar = path.find('|');
  if (bar != std::string::npos) path[bar] = ':';
  char link[MAX_PATH + 1];
  lstrcpynA(link, KitProjectFile(context, path.c_str()).c_str(), kLinkPathBytes);
  CopyFileToOutputProc copy = context->services.CopyFileToOutput;
  if (!copy || !copy(context, link, kExecuteFolder)) {
    Warn(topicId, IDS_KIT_TAB_FILE_NOT_FOUND, tab.name.c_str());
    lstrcpynA(link, url.c_str(), sizeof(link));
  }
  // Engines that compile the output rewrite the links of shipped files.
  if (context->engine && context->engine->proc)
    context->engine->proc(0, EXTM_FILECOPIED, reinterpret_cast<WPARAM>(link),
                          reinterpret_cast<LPARAM>(context));
  return link;
}

std::string TabLink(BuildContext* context, uint32_t topicId, const ZepTabRuleData* rule,
                    const Tab& tab) {
  const std::string url = rule->url;
  if (StartsWithNoCase(url, "file:")) return ShipTabFile(context, topicId, tab, url);
  if (StartsWithNoCase(url, "http:") || StartsWithNoCase(url, "https:")) return url;
  RecordNode* target = rule->topic;
  RecordNode* built = target ? BuiltTopicOf(context, target) : nullptr;
  if (!built) {
    Warn(topicId, IDS_KIT_TAB_TOPIC_NOT_FOUND, tab.name.c_str());
    return {};
  }
  const bool external = target->type == REC_ZEP_EXTERNAL;
  if (external) MarkKitRecordUsed(target);
  const TopicRecord* topic = RecordData<TopicRecord>(built);
  if (topic->level >= 9) {
    Warn(topicId, IDS_KIT_TAB_IN_POPUP, tab.name.c_str());
    return {};
  }
  if (!external) return PathBelowOutput(context, built);
  // Another project's page, already a link from this output.
  return tsl::PercentEncodeLink(topic->file);
}

std::vector<Tab> CollectTabs(BuildContext* context, RecordNode* topic, uint32_t topicId) {
  std::vector<Tab> tabs;
  RecordNode* header = FindProperty(topic, REC_ZEP_TABHEADER);
  for (RecordNode* rule = header ? header->child : nullptr; rule; rule = rule->next) {
    if (rule->type != REC_ZEP_TABRULE) continue;
    const auto* data = RecordData<ZepTabRuleData>(rule);
    Tab tab{std::string(data->name, strnlen(data->name, sizeof(data->name))), {}};
    tab.link = TabLink(context, topicId, data, tab);
    tabs.push_back(std::move(tab));
  }
  return tabs;
}

// The title as the page's heading, in the topic style's own rules.
void WriteTitleHeading(BuildContext* context, const ZepTopicTabData* data, const char* title) {
  RecordNode* heading = NewTagRecord("h1");
  if (!heading) return;
  if (data->style) {
    RecordNode*& style = RecordData<TagRecord>(heading)->style;
    style = NewTagRecord("style");
    if (style) AddCssRulesOf(context, data->style, style);
  }
  WriteTagToHtmlFile(context, heading, 1);
  WriteEscapedToHtmlFile(context, title);
  WriteTagToHtmlFile(context, heading, 0);
  DeleteTagRecord(&heading);
}

// The bar of tabs and the frame below it. The frame starts on the first
// tab that shows something; the frame's cell spans the linked tabs and the
// bar's two ends.
std::string TabBarMarkup(const std::string& id, const ZepTopicTabData* data,
                         const std::vector<Tab>& tabs) {
  std::string markup = "<table id=\"" + id +
                       "Table\" cellpadding=\"0\" cellspacing=\"0\" border=\"0\" width=\"100%\" "
                       "height=\"100%\" onselectstart=\"JavaScript:return false;\">"
                       "<tr valign=\"top\" height=\"20px\"><td class=\"ZepTabBar\" width=\"2px\">&#160;</td>";
  std::string first;
  int linked = 0;
  for (size_t i = 0; i < tabs.size(); ++i) {
    const Tab& tab = tabs[i];
    if (!tab.link.empty() && linked++ == 0) first = tab.link;
    const char* state = i == 0 ? "Active" : i == 1 ? "InactiveAfter"
                                                   : "Inactive";
    std::string caption = EscapeXmlText(tab.name);
    for (size_t blank = caption.find(' '); blank != std::string::npos; blank = caption.find(' ', blank))
      caption.replace(blank, 1, "&#160;");
    // The link sits in a script string inside an attribute: quoted for the
    // script first, then for the markup.
    const std::string call = "JavaScript:ZepTabIFrame('" + ScriptString(id) + "','" + ScriptString(tab.link) + "');";
    markup += "<td><table class=\"" + id + state + "\" width=\"" +
              std::to_string(TabCellWidth(data->font, data->size, tab.name.c_str())) +
              "\" cellpadding=\"0\" cellspacing=\"0\" border=\"0\" onclick=\"JavaScript:ZepTabClick(this,'" + id +
              "');\" href=\"" + EscapeXmlText(call) + "\"><tr valign=\"middle\"><td>" + caption +
              "</td></tr></table></td>";
  }
  markup += "<td class=\"ZepTabBar\" width=\"100%\">&#160;</td></tr><tr><td colspan=\"" +
            std::to_string(linked + 2) + "\"><iframe id=\"" + id + "\" name=\"" + id +
            "\" width=\"100%\" height=\"100%\" src=\"" + EscapeXmlText(first) +
            "\"></iframe></td></tr></table>";
  return markup;
}

// Without script no tab can switch a frame: the page lists the tabs, each
// a link to what it shows, so that the contents' entry opens a page and
// every tab's page is reached from it.
std::string TabListMarkup(const std::vector<Tab>& tabs) {
  std::string markup;
  for (const Tab& tab : tabs) {
    if (tab.link.empty()) continue;
    markup += "<p><a href=\"" + EscapeXmlText(tab.link) + "\">" + EscapeXmlText(tab.name) + "</a></p>";
  }
  return markup;
}

}  // namespace

void WriteTabbedTopic(BuildContext* context, RecordNode* topic) {
  if (!context || !topic || topic->type != REC_ZEP_TOPICTAB) return;
  topic->flags |= RECORD_USED;
  const auto* data = RecordData<ZepTopicTabData>(topic);
  const auto topicId = static_cast<uint32_t>(data->id);
  if (context->noScript) Warn(topicId, IDS_KIT_TABBED_NEEDS_SCRIPT, nullptr);
  RecordNode* built = BuiltTopicOf(context, topic);
  if (!built) return;
  // An engine message and an export arrive here with the context alone:
  // the conversion is the one its build's owner registered for it.
  EntryConversion entry(context);
  Conversion& conversion = entry.get();
  const std::vector<Tab> tabs = CollectTabs(context, topic, topicId);

  context->writer.pendingKitTopic = built;
  StartTopic(context, conversion, 0, 0);
  if (TopicFileWriter(context)) {
    WriteTopicHead(context, conversion);
    WriteBodyTag(context, conversion, 1);
    const TopicRecord* record = RecordData<TopicRecord>(built);
    if (record->options & kShowTitleOnPage) WriteTitleHeading(context, data, record->title);
    bool anyLinked = false;
    for (const Tab& tab : tabs) anyLinked = anyLinked || !tab.link.empty();
    if (anyLinked && context->noScript) {
      WritePageText(context, TabListMarkup(tabs));
    } else if (anyLinked) {
      char id[16];
      wsprintfA(id, "TOP%08X", topicId);
      WritePageText(context, TabBarMarkup(id, data, tabs));
      AddTabCss(context, id, data->font, data->size,
                TabBarColours{data->tbrdr, data->tbrdr, data->aback, data->atext, data->itext,
                              data->iback});
    } else {
      Warn(topicId, IDS_KIT_TABBED_NO_TABS, data->title);
    }
  }
  EndTopic(context, conversion, 1);
  context->writer.pendingKitTopic = nullptr;
  conversion.ResetWalk();
}

}  // namespace modbase
