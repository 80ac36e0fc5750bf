// The replaced page-writer services. The viewer runs no script, so a
// collapsible block ends without its script and a link to a bookmark is a
// plain link, to the bookmark's page or within the page, unless it opens a
// popup or a secondary window: then it is the viewer's object.
#include "plugins/output/modjavahelp/topic_links.h"

#include <string>

#include "common/text/text_compare.h"
#include "common/paths/url_path.h"
#include "convert/reader/tag_values.h"
#include "plugins/output/modjavahelp/help_set_files.h"
#include "plugins/output/modjavahelp/kit_field_support.h"
#include "plugins/output/modjavahelp/kit_fields.h"
#include "plugins/output/modjavahelp/modjavahelp.h"
#include "plugins/output/modjavahelp/modjavahelp_string_ids.h"

namespace modjavahelp {

namespace {

// Collapsible text stays shown: its end needs no markup.
void TSL_API EndCollapsibleSection(BufferedFile*, BuildContext*, uint32_t, const char*) {}

// The whole value; empty when the element has none.
std::string TagValue(BuildContext* context, RecordNode* tag, const char* name) {
  std::string value;
  return GetWholeTagValue(context->services.GetTagValue, tag, name, &value) ? value : std::string();
}

const char* DocumentPathOf(const RecordNode* document) {
  return document && document->type == REC_TOC_ITEM ? RecordData<TocItemData>(document)->src : "";
}

RecordNode* FindBookmark(const BuildContext* context, const char* document, const char* name) {
  for (RecordNode* r = context->bookmarks; r; r = r->next) {
    if (r->type != REC_BOOKMARK) continue;
    const auto* bookmark = RecordData<BookmarkRecord>(r);
    if (!EqualNoCase(DocumentPathOf(bookmark->document), document)) continue;
    if (!*name || EqualNoCase(FieldText(bookmark->name), name)) return r;
  }
  return nullptr;
}

// The link kind a link's title may begin with goes; nothing is left of a
// title that held only that.
void DropTitlePrefix(BuildContext* context, RecordNode* tag) {
  const std::string title = TagValue(context, tag, "title");
  if (!StartsWithNoCase(title, "rel:") && !StartsWithNoCase(title, "abs:")) return;
  if (title.size() > 4)
    context->services.SetTagValue(tag, "title", title.substr(4).c_str());
  else
    context->services.RemoveTagValue(tag, "title");
}

// A target of the project's targets folder, by its name.
const RecordNode* FindProjectTarget(const std::string& name) {
  RecordNode* folder =
      Table() ? tslplugin::FindOfType(Table()->GlobalSettingsList, REC_TARGETS) : nullptr;
  for (const RecordNode* t = folder ? folder->child : nullptr; t; t = t->next)
    if (t->type == REC_TARGET && EqualNoCase(RecordData<TargetData>(t)->name, name)) return t;
  return nullptr;
}

}  // namespace

int TSL_API ResolveJavaHelpBookmarkLink(BuildContext* context, RecordNode** anchor, char* href,
                                        const char* bookmark, const char* linkText) {
  if (!context || !anchor || !*anchor || !href) return 0;
  const RecordNode* record = FindBookmark(context, href, bookmark ? bookmark : "");
  if (!record || !RecordData<BookmarkRecord>(record)->topic) return 0;
  const BookmarkRecord* data = RecordData<BookmarkRecord>(record);
  const RecordNode* topic = data->topic;
  const RecordNode* current = context->currentTopic;
  RecordNode* tag = *anchor;
  DropTitlePrefix(context, tag);
  // A named window opens only as the viewer's secondary window, for a
  // target whose JavaHelp settings include it; the attribute itself means
  // nothing to the viewer.
  const std::string targetName = TagValue(context, tag, "target");
  const RecordNode* target = targetName.empty() ? nullptr : FindProjectTarget(targetName);
  const RecordNode* jhTarget = IncludedJhTarget(target);
  context->services.RemoveTagValue(tag, "target");

  if (!jhTarget && (topic == current || !IsPopupTopic(topic))) {
    const bool atStart = (record->flags & BOOKMARK_AT_TOPIC_START) != 0;
    std::string link;
    if (topic != current || atStart) link = TopicPageName(topic);
    if (!atStart) link += "#" + std::string(FieldText(data->name));
    context->services.SetTagValue(tag, "href", link.c_str());
    lstrcpynA(href, link.c_str(), MAX_PATH);
    if (InPopupTopic(context))
      context->services.SetTagValue(tag, "target", context->writer.targetFrame);
    return 1;
  }
  if (linkText) {
    WriteViewerObject(context, nullptr, topic, jhTarget, REC_ZEP_LINK, TopicPageName(topic),
                      linkText);
    *anchor = nullptr;
  } else if (jhTarget) {
    Report(REPORT_WARNING, IDS_IMAGE_MAP_TARGET, targetName.c_str());
  } else {
    Report(REPORT_WARNING, IDS_IMAGE_MAP_POPUP, RecordData<TopicRecord>(topic)->title);
  }
  return 1;
}

void ReplacePageServices(BuildContext* context) {
  context->services.WriteLinkField = WriteJavaHelpLinkField;
  context->services.EndCollapsibleSection = EndCollapsibleSection;
  context->services.WriteTabBarField = WriteJavaHelpTabBar;
  context->services.StartNextTabPage = StartNextTabAnchor;
  context->services.ResolveBookmarkLink = ResolveJavaHelpBookmarkLink;
}

}  // namespace modjavahelp
