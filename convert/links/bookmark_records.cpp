// Bookmarks of the documents: recorded in pass 1, tied to their topics,
// and used to resolve links between documents.
#include <cstring>
#include <string>
#include <string_view>

#include "common/text/text_compare.h"
#include "convert/copy/copy_file.h"
#include "convert/shared/link_context.h"
#include "convert/shared/link_handlers.h"
#include "convert/link_string_ids.h"
#include "convert/list_tables.h"
#include "convert/shared/conversion.h"
#include "convert/shared/topic_handlers.h"

namespace {

const BookmarkRecord* BookmarkOf(const RecordNode* record) {
  return RecordData<BookmarkRecord>(record);
}

// A null document, or a record that is no contents item, gives an empty path, so callers compare
// and copy without checking.
const char* DocumentSource(const RecordNode* document) {
  return document && document->type == REC_TOC_ITEM ? RecordData<TocItemData>(document)->src : "";
}

// Every module reads a bookmark's name from its record, so a longer one is
// left out, and said: cut, it could be another bookmark's name, and links
// to either would lead to the other.
RecordNode* NewBookmark(RecordNode* topic, RecordNode* document, const char* name) {
  constexpr size_t kNameBytes = sizeof(BookmarkRecord::name);
  // The field's size counts the closing zero, so the longest name that fits is one shorter. The
  // copy into the record below has no bound of its own and relies on this test.
  if (strlen(name) >= kNameBytes) {
    const std::string longest = std::to_string(kNameBytes - 1);
    ReportConvertMessage(TopicWriterHost(), REPORT_WARNING, IDS_LINK_BOOKMARK_TOO_LONG, name,
                         std::string(FileNameOf(DocumentSource(document))).c_str(), longest.c_str());
    return nullptr;
  }
  auto* record =
      static_cast<RecordNode*>(AllocateMemory(sizeof(RecordNode) + sizeof(BookmarkRecord)));
  if (!record) return nullptr;
  record->type = REC_BOOKMARK;
  BookmarkRecord* bookmark = RecordData<BookmarkRecord>(record);
  // Null for a bookmark whose topic is not known yet, as AddPendingBookmark makes them.
  bookmark->topic = topic;
  bookmark->document = document;
  lstrcpyA(bookmark->name, name);
  return record;
}

// The base name of a path: no folder, no extension.
std::string_view BaseName(std::string_view path) {
  // The colon covers a drive without a separator: "C:a.doc" gives "a".
  const size_t slash = path.find_last_of("\\/:");
  if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
  // Looked for only after the folder is gone, so a dot in a folder's name is not taken for an
  // extension. Only the last one counts: "in\a.b.doc" gives "a.b".
  const size_t dot = path.rfind('.');
  return dot == std::string_view::npos ? path : path.substr(0, dot);
}

// The first topic with this title in a record tree (children searched
// depth first), optionally only of a document with that base name.
RecordNode* FindTopicByTitle(RecordNode* first, const char* title, const std::string_view* base) {
  // A record is tested before its children, and its children before its next sibling. Titles must
  // match in case, base names need not.
  for (RecordNode* r = first; r; r = r->next) {
    if (r->type == REC_TOPIC) {
      const TopicRecord* topic = RecordData<TopicRecord>(r);
      if (strcmp(topic->title, title) == 0 &&
          (!base || EqualNoCase(BaseName(DocumentSource(topic->document)), *base)))
        return r;
    }
    if (RecordNode* found = FindTopicByTitle(r->child, title, base)) return found;
  }
  return nullptr;
}

// The first record of the contents tree the current document belongs to.
RecordNode* ContentsRoot(const BuildContext* context) {
  // Climbs to the outermost parent, then back to the first of its siblings. Null when there is no
  // current document, which the title search takes as an empty tree.
  RecordNode* r = context->currentTocItem;
  while (r && r->parent) r = r->parent;
  while (r && r->prev) r = r->prev;
  return r;
}

void StoreLink(char* link, const RecordNode* document) {
  // The caller's buffer must hold kLinkPathBytes; a longer path is cut to fit.
  lstrcpynA(link, DocumentSource(document), kLinkPathBytes);
}

}  // namespace

// Files the name under the current document in the pending list. Null means that the name was too
// long or memory ran out, and nothing was added.
RecordNode* AddPendingBookmark(BuildContext* context, Conversion& conversion, const char* name) {
  RecordNode* record = NewBookmark(nullptr, context->currentTocItem, name);
  if (record) InLine(conversion.pendingBookmarks, context->writer.pendingBookmarks).Append(&context->writer.pendingBookmarks, record);
  return record;
}

void ListBookmark(BuildContext* context, Conversion& conversion, RecordNode* bookmark) {
  InLine(conversion.bookmarks, context->bookmarks).Append(&context->bookmarks, bookmark);
}

RecordNode* AddTopicBookmark(BuildContext* context, Conversion& conversion, RecordNode* topic, const char* name) {
  RecordNode* document = topic ? RecordData<TopicRecord>(topic)->document : nullptr;
  // A topic that names no document, or no topic at all, puts the bookmark under the current
  // document.
  RecordNode* record = NewBookmark(topic, document ? document : context->currentTocItem, name);
  if (!record) return nullptr;
  // Makes IsBookmarkInsideTopic answer false, so links to it lead to the page itself and no anchor
  // is needed.
  record->flags |= BOOKMARK_AT_TOPIC_START;
  ListBookmark(context, conversion, record);
  return record;
}

const std::vector<RecordNode*>& BookmarksNamed(BuildContext* context, Conversion& conversion, const char* name) {
  return InLine(conversion.bookmarks, context->bookmarks).Named(name);
}

RecordNode* FirstBookmarkOfDocument(BuildContext* context, Conversion& conversion, const char* documentPath) {
  return InLine(conversion.bookmarks, context->bookmarks).FirstOfDocument(documentPath);
}

RecordNode* AuthorsBookmarkInTopic(BuildContext* context, Conversion& conversion, const RecordNode* topic) {
  return InLine(conversion.bookmarks, context->bookmarks).NamedInTopic(topic);
}

// Documents are compared as records, not by path, so the same name in another document does not
// match. A bookmark not yet tied to a topic also gives null.
RecordNode* FindBookmarkTopic(BuildContext* context, Conversion& conversion, const char* name,
                              const RecordNode* document) {
  for (const RecordNode* r : BookmarksNamed(context, conversion, name))
    if (BookmarkOf(r)->document == document) return BookmarkOf(r)->topic;
  return nullptr;
}

// The first bookmark of that name in the document decides; later duplicates are not looked at. An
// unknown name counts as not inside.
bool IsBookmarkInsideTopic(BuildContext* context, Conversion& conversion, const char* name,
                           const RecordNode* document) {
  for (const RecordNode* r : BookmarksNamed(context, conversion, name))
    if (r->type == REC_BOOKMARK && BookmarkOf(r)->document == document)
      return !(r->flags & BOOKMARK_AT_TOPIC_START);
  return false;
}

// Returns 1 with link replaced by the source path of the document found, or 0 with link unchanged.
// Bookmarks are tried first; only links to ".doc" files go on to search by topic title.
int ResolveDocumentLink(BuildContext* context, Conversion& conversion, char* link, const char* bookmark,
                        const char* title) {
  // A view into link itself, so it must not be read once StoreLink has overwritten the buffer.
  const std::string_view target(link);
  const bool wordDocument =
      target.size() >= 4 && EqualNoCase(target.substr(target.size() - 4), ".doc");
  // A relative link to a page that is itself an input document (Word HTML
  // linking its sibling pages) names that document by its file name.
  const bool siblingPage = !wordDocument && !target.empty() &&
                           target.find(':') == std::string_view::npos &&
                           target[0] != '/' && target[0] != '\\';
  if (!wordDocument && !siblingPage) return 0;
  const std::string base(BaseName(target));
  const std::string_view baseView(base);
  if (bookmark && *bookmark) {
    const RecordNode* any = nullptr;
    for (const RecordNode* r : BookmarksNamed(context, conversion, bookmark)) {
      const std::string_view source = DocumentSource(BookmarkOf(r)->document);
      // A Word link need only share the base name, because the input may have another extension:
      // "old\Report.doc" finds the source "in\report.htm". A sibling page is matched by its file
      // name.
      const bool sameDocument = wordDocument ? EqualNoCase(BaseName(source), baseView)
                                             : EqualNoCase(FileNameOf(source), FileNameOf(target));
      if (sameDocument) {
        StoreLink(link, BookmarkOf(r)->document);
        return 1;
      }
      // Remembers the first bookmark of this name in some other document, while the search for the
      // right document goes on.
      if (!any) any = r;
    }
    // A Word link settles for that other document, as the bookmark's name is the better clue. A
    // page link does not, and ends as unresolved below.
    if (any && wordDocument) {
      StoreLink(link, BookmarkOf(any)->document);
      return 1;
    }
  }
  if (!wordDocument || !title || !*title) return 0;
  RecordNode* contents = ContentsRoot(context);
  // Title and document together are tried in both trees before the title alone, so a loose topic
  // of the named document wins over a topic of the same title elsewhere in the contents.
  RecordNode* topic = FindTopicByTitle(contents, title, &baseView);
  if (!topic) topic = FindTopicByTitle(context->looseTopics, title, &baseView);
  if (!topic) topic = FindTopicByTitle(contents, title, nullptr);
  if (!topic) topic = FindTopicByTitle(context->looseTopics, title, nullptr);
  if (!topic) return 0;
  // The title stood in for an unknown bookmark; listing it under the topic lets a later link to
  // the same name be found by the bookmark search above.
  if (bookmark && *bookmark) AddTopicBookmark(context, conversion, topic, bookmark);
  StoreLink(link, RecordData<TopicRecord>(topic)->document);
  return 1;
}
