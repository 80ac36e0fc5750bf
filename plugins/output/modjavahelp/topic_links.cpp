// The replaced page-writer services. The viewer runs no script, so a
// collapsible block ends without its script and a link to a bookmark is a
// plain link: to the bookmark's page, or within the page.
#include "plugins/output/modjavahelp/topic_links.h"

#include <string>

#include "common/text_compare.h"
#include "common/url_path.h"
#include "plugins/output/modjavahelp/help_set_files.h"

namespace modjavahelp {

namespace {

constexpr int32_t kPopupLevel = 9;
constexpr int32_t kGlossaryLevel = 10;

bool IsPopupOrGlossary(const RecordNode* topic) {
  if (!topic) return false;
  const int32_t level = RecordData<TopicRecord>(topic)->level;
  return level == kPopupLevel || level == kGlossaryLevel;
}

// Collapsible text stays shown: its end needs no markup.
void TSL_API EndCollapsibleSection(BufferedFile*, BuildContext*, uint32_t, const char*) {}

std::string TagValue(BuildContext* context, RecordNode* tag, const char* name) {
  char value[1024] = "";
  if (context->services.GetTagValue) context->services.GetTagValue(tag, name, value, sizeof value);
  return value;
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

}  // namespace

int TSL_API ResolveJavaHelpBookmarkLink(BuildContext* context, RecordNode** anchor, char* href,
                                        const char* bookmark) {
  if (!context || !anchor || !*anchor || !href) return 0;
  const RecordNode* record = FindBookmark(context, href, bookmark ? bookmark : "");
  if (!record || !RecordData<BookmarkRecord>(record)->topic) return 0;
  const BookmarkRecord* data = RecordData<BookmarkRecord>(record);
  const RecordNode* topic = data->topic;
  const RecordNode* current = context->currentTopic;
  RecordNode* tag = *anchor;
  DropTitlePrefix(context, tag);
  // The viewer opens no named windows from a plain link.
  context->services.RemoveTagValue(tag, "target");

  const bool atStart = (record->flags & BOOKMARK_AT_TOPIC_START) != 0;
  std::string link;
  if (topic != current || atStart) {
    char name[MAX_PATH + 1];
    lstrcpynA(name, FileNameOf(RecordData<TopicRecord>(topic)->file).c_str(), sizeof name);
    EncodeUrlSpaces(name, sizeof name);
    link = name;
  }
  if (!atStart) link += "#" + std::string(FieldText(data->name));
  context->services.SetTagValue(tag, "href", link.c_str());
  lstrcpynA(href, link.c_str(), MAX_PATH);
  if (IsPopupOrGlossary(current))
    context->services.SetTagValue(tag, "target", context->writer.targetFrame);
  return 1;
}

void ReplacePageServices(BuildContext* context) {
  context->services.EndCollapsibleSection = EndCollapsibleSection;
  context->services.ResolveBookmarkLink = ResolveJavaHelpBookmarkLink;
}

}  // namespace modjavahelp
