/*
 * Writes the Help 2 parts of a topic page and turns links to other projects into ms-help
 * addresses. The document type opens the html element with the MSHelp prefix that the elements
 * written by the head depend on, so it has to come first. Link names follow the same master and
 * slave pattern as the namespace computed for registration; if the two part ways, links miss their
 * title.
 */
#include "plugins/output/modhelp2/help2_pages.h"

#include <string>

#include "common/files/xml_escape.h"
#include "convert/shared/topic_page.h"
#include "plugins/output/modhelp2/collection_files.h"
#include "plugins/output/modhelp2/help2_namespace.h"
#include "plugins/shared/plugin_output_path.h"

namespace modhelp2 {

namespace {

constexpr int kMetaHttpEquiv = 1;

// Without a host writer the text is dropped silently.
void Write(BuildContext* context, const std::string& text) {
  if (context->services.WriteToHtmlFile) context->services.WriteToHtmlFile(context, text.c_str());
}

void WriteAttributeMetas(BuildContext* context, RecordNode* metas) {
  for (RecordNode* r = metas; r; r = r->next) {
    if (r->type != REC_META) continue;
    const auto* meta = RecordData<MetaData>(r);
    // Metas without content and those of the http-equiv kind are not passed on as help attributes.
    if (!meta->content[0] || meta->kind == kMetaHttpEquiv) continue;
    Write(context, "<MSHelp:Attr Name=\"" + EscapeXmlText(meta->name) + "\" Value=\"" +
                       EscapeXmlText(meta->content) + "\" />");
  }
}

}  // namespace

void WriteHelp2Doctype(BuildContext* context) {
  Write(context, "<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 3.2 Final//EN\">");
  Write(context, std::string("<html xmlns:MSHelp=\"") + kMsHelpNamespace + "\">");
}

void WriteHelp2Head(BuildContext* context) {
  Write(context,
        "<link rel=\"stylesheet\" type=\"text/css\" href=\"ms-help://Hx/HxRuntime/HxLink.css\">");
  Write(context,
        "<link rel=\"stylesheet\" type=\"text/css\" "
        "href=\"ms-help://Hx/HxRuntime/HxLinkDefault.css\">");
  Write(context, "<xml>");
  // Without a current topic the data island holds only the attribute metas.
  const RecordNode* current = context->currentTopic;
  if (current) {
    const auto* topic = RecordData<TopicRecord>(current);
    const std::string title = EscapeXmlText(topic->title);
    Write(context, "<MSHelp:TOCTitle Title=\"" + title + "\" />");
    Write(context, "<MSHelp:RLTitle Title=\"" + title + "\" />");
    // Levels 1 to 8 stay searchable; a topic at level 0 or 9 is kept out of the search.
    if (topic->level < 1 || topic->level > 8) Write(context, "<MSHelp:NoSearch />");
    for (const RecordNode* entry : topic->keywords) {
      // The first null ends the keywords, so an entry after a gap would not be written.
      if (!entry) break;
      const auto* keyword = RecordData<IndexEntry>(entry);
      const char* index = keyword->indexType[0] ? keyword->indexType : "K";
      Write(context, "<MSHelp:Keyword Index=\"" + EscapeXmlText(index) + "\" Term=\"" +
                         EscapeXmlText(keyword->keyword) + "\" />");
    }
    for (const RecordNode* b = context->bookmarks; b; b = b->next) {
      const auto* bookmark = RecordData<BookmarkRecord>(b);
      // The bookmark list spans topics, so those of others are passed over, as are empty names and
      // names that begin with an underscore.
      if (bookmark->topic != current || bookmark->name[0] == '_' || !bookmark->name[0]) continue;
      Write(context, "<MSHelp:Keyword Index=\"F\" Term=\"" + EscapeXmlText(bookmark->name) + "\" />");
    }
  }
  WriteAttributeMetas(context, ProjectList(context, REC_META_TAGS));
  WriteAttributeMetas(context, PageStyleList(context, REC_META_TAGS));
  Write(context, "</xml>");
}

// Rewrites the topic's file name in place as a full address. When no name can be found the record
// stays untouched.
void ResolveExternalTopic(BuildContext* context, RecordNode* topic, const char* projectPath) {
  if (!topic || !projectPath) return;
  // The other project of a master/slave system registers as its own build
  // names it: a slave as "Zep.<master>.<slave>", its master as
  // "Zep.<master>".
  std::string name;
  const std::string other = tslplugin::ProjectNameOf(projectPath);
  const std::string master =
      context->kitProject ? tslplugin::MasterProjectOf(context->kitProject, context->projectPath) : "";
  // The link goes from a slave to its own master: with the master Suite it names Zep.Suite.
  if (!master.empty() && tslplugin::ProjectNameOf(master.c_str()) == other) {
    name = "Zep." + other;
  } else if (master.empty() && context->kitProject &&
             tslplugin::FindOfType(context->kitProject, REC_ZEP_SLAVEFILE)) {
    // Here the project being built is the master: Suite linking to Guide names Zep.Suite.Guide.
    name = "Zep." + tslplugin::ProjectNameOf(context->projectPath) + "." + other;
  } else {
    Help2Namespace space;
    // Store is off because the h2name record belongs to the title being built and must not take
    // another project's name. With null settings the kit's entry is needed, so without a kit the
    // link stays as it is.
    if (!ComputeHelp2Namespace(context->kitProject, nullptr, projectPath, &space, false)) return;
    name = space.name;
  }
  auto* data = RecordData<TopicRecord>(topic);
  // The address names the namespace and then the title in it, which are registered under one name.
  const std::string url = "ms-help://" + name + "/" + name + "/" + FileNameOf(data->file);
  lstrcpynA(data->file, url.c_str(), sizeof data->file);
}

}  // namespace modhelp2
