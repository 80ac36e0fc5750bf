// The links of a topic page: an a element's href rewritten for the output
// (bookmarks resolved to topic pages, local files copied into the output,
// web addresses kept), and bookmark links resolved to topics and popups.
#include <cstring>
#include <string>
#include <string_view>

#include "common/files/file_checks.h"
#include "common/paths/path_parts.h"
#include "interfaces/record_flags.h"
#include "interfaces/record_types.h"
#include "common/text/text_compare.h"
#include "common/paths/url_path.h"
#include "common/text/text_encoding.h"
#include "convert/topics/kit_build_records.h"
#include "convert/copy/copy_file.h"
#include "convert/link_string_ids.h"
#include "convert/reader/tag_values.h"
#include "convert/reader/text_buffer.h"
#include "convert/shared/conversion.h"
#include "convert/shared/link_handlers.h"
#include "convert/shared/topic_handlers.h"
#include "host/engine/engine_ids.h"
#include "host/engine/engine_internal.h"
#include "host/modbase_internal.h"
#include "host/build_driver/page_services.h"
#include "common/files/utf8_files.h"

using namespace modbase;

namespace {

// The caller's href buffer holds at least a path.
constexpr size_t kHrefBytes = MAX_PATH + 1;

const char* const kKeptSchemes[] = {"http:", "https:", "javascript:", "vbscript:",
                                    "mailto:", "ftp:", "its:", "mk:"};
const char* const kWebPageExtensions[] = {".htm", ".html", ".asp", ".aspx", ".shtml", ".php"};
const char* const kTitlePrefixes[] = {"rel:", "abs:", "lnk:"};
constexpr std::string_view kBrokenHttp = "http://|";

// The callers' href buffers hold a path (MAX_PATH bytes, the image-map
// resolver's among them): a longer href is cut there, never written past.
void StoreHref(char* href, const std::string& text) {
  if (href) lstrcpynA(href, text.c_str(), MAX_PATH);
}

void SetValue(BuildContext* context, RecordNode* tag, const char* name, const std::string& value) {
  if (context->services.SetTagValue) context->services.SetTagValue(tag, name, value.c_str());
}

void RemoveValue(BuildContext* context, RecordNode* tag, const char* name) {
  if (context->services.RemoveTagValue) context->services.RemoveTagValue(tag, name);
}

// The whole value; empty when the element has none.
std::string TagValue(BuildContext* context, RecordNode* tag, const char* name) {
  std::string value;
  return GetWholeTagValue(context->services.GetTagValue, tag, name, &value) ? value : std::string();
}

// The link kind chosen when the link was made, or empty.
std::string_view TitlePrefix(const std::string& title) {
  for (const char* prefix : kTitlePrefixes) {
    if (StartsWithNoCase(title, prefix)) return prefix;
  }
  return {};
}

// A title that carried the link kind loses it; nothing is left of an
// empty one.
void DropTitlePrefix(BuildContext* context, RecordNode* tag) {
  const std::string title = TagValue(context, tag, "title");
  if (TitlePrefix(title).empty()) return;
  if (title.size() > 4) {
    SetValue(context, tag, "title", title.substr(4));
  } else {
    RemoveValue(context, tag, "title");
  }
}

const char* DocumentPathOf(const RecordNode* document) {
  return document && document->type == REC_TOC_ITEM ? RecordData<TocItemData>(document)->src : "";
}

// The bookmark of that name in the document with that path (without a
// name, the document's first), by the tables beside the build's list:
// every link to a bookmark asks.
RecordNode* FindBookmark(BuildContext* context, Conversion& conversion, const char* document, const char* name) {
  if (!*name) return FirstBookmarkOfDocument(context, conversion, document);
  for (RecordNode* record : BookmarksNamed(context, conversion, name)) {
    if (record->type != REC_BOOKMARK) continue;
    if (EqualNoCase(DocumentPathOf(RecordData<BookmarkRecord>(record)->document), document)) return record;
  }
  return nullptr;
}

bool HasWebPageExtension(std::string_view href) {
  const size_t dot = href.rfind('.');
  if (dot == std::string_view::npos || href.find_first_of("/\\", dot) != std::string_view::npos)
    return false;
  for (const char* extension : kWebPageExtensions) {
    if (EqualNoCase(href.substr(dot), extension)) return true;
  }
  return false;
}

bool IsProgram(std::string_view path) {
  return path.size() > 4 && EqualNoCase(path.substr(path.size() - 4), ".exe");
}

// "file:" and a following "///" go; a drive written "c|" becomes "c:".
std::string LocalPath(std::string href) {
  if (StartsWithNoCase(href, "file:")) {
    char path[kHrefBytes];
    if (tsl::StoreIfFits(href, path, sizeof(path)) && FileUrlToPath(path, sizeof(path))) return path;
    href.erase(0, 5);
  }
  if (href.rfind("///", 0) == 0) href.erase(0, 3);
  if (href.size() > 1 && href[1] == '|') href[1] = ':';
  return href;
}

std::string CurrentDocument(BuildContext* context) {
  return DocumentPathOf(context->currentTocItem);
}

std::string AbsolutePath(BuildContext* context, const std::string& path) {
  char full[kHrefBytes];
  lstrcpynA(full, path.c_str(), sizeof(full));
  ConvertToBackslashes(full);
  // One whose full path does not fit stays as the document wrote it.
  if (ResolveLinkPath(CurrentDocument(context).c_str(), full, sizeof(full)) < 0) return path;
  return full;
}

// A page a link names that is not part of the output, noted among the
// build's missing files (the page keeps the link as written): a compiler
// that meets the link again says nothing more of it.
void NoteMissingPage(BuildContext* context, const std::string& href) {
  const size_t hash = href.find('#');
  EntryConversion conversion(context);
  (void)NoteMissingSource(context, conversion.get(), AbsolutePath(context, href.substr(0, hash)).c_str());
}

// The copier resolves the path against the document itself; a file it
// cannot place keeps the reference the document wrote, never a path of the
// build machine: one that names a place on this computer, or a file the
// copier refused, leaves nothing (the link keeps its text).
std::string CopiedIntoOutput(BuildContext* context, const std::string& path) {
  char link[kHrefBytes];
  lstrcpynA(link, path.c_str(), sizeof(link));
  ConvertToBackslashes(link);
  const std::string folder = LoadModbaseString(IDS_EXECUTE_FOLDER);
  if (!context->services.CopyFileToOutput) return path;
  if (!context->services.CopyFileToOutput(context, link, folder.c_str())) return link[0] ? path : std::string();
  // The copier answers the copy's name; the page needs it as a URL.
  return tsl::FileNameLink(link);
}

// The engine may rewrite any link it is told of.
std::string AskEngine(BuildContext* context, const std::string& link) {
  char buffer[kHrefBytes];
  lstrcpynA(buffer, link.c_str(), sizeof(buffer));
  if (context->engine && context->engine->proc)
    context->engine->proc(0, EXTM_REWRITELINK, reinterpret_cast<WPARAM>(buffer),
                          reinterpret_cast<LPARAM>(context));
  return buffer;
}

// Whether a topic of the build (in the contents, outside it, or in the
// glossary) is written to path.
bool IsTopicFile(const RecordNode* topics, const std::string& path) {
  for (const RecordNode* topic = topics; topic; topic = topic->next) {
    if (topic->type == REC_TOPIC && EqualNoCase(FieldText(RecordData<TopicRecord>(topic)->file), path))
      return true;
    if (IsTopicFile(topic->child, path)) return true;
  }
  return false;
}

// Whether a page link names a page the output holds: a topic page, or a
// file put into the output folder. A link that leaves the output folder
// ("../index.htm" from its top) never does.
bool LeadsToOutputPage(BuildContext* context, const std::string& href) {
  const std::string folder = OutputFolderOf(context);
  if (folder.empty()) return true;  // nothing to judge by
  // Links are written relative to the page that holds them.
  std::string from = folder + "page";
  if (const RecordNode* topic = context->currentTopic) from = FieldText(RecordData<TopicRecord>(topic)->file);
  char full[kHrefBytes];
  if (!tsl::StoreIfFits(href.substr(0, href.find_first_of("?#")), full, sizeof(full))) return false;
  ConvertToBackslashes(full);
  if (ResolveLinkPath(from.c_str(), full, sizeof(full)) < 0) return false;  // names no page
  if (!StartsWithNoCase(full, folder)) return false;
  if ((context->contentsHead && IsTopicFile(*context->contentsHead, full)) ||
      IsTopicFile(context->looseTopics, full) || IsTopicFile(context->glossaryTopics, full))
    return true;
  return tsl::IsExistingFile(full);
}

// The first topic (the lowest number) made from the document at path, in
// a record tree; popups and glossary entries are not pages of their own.
const RecordNode* FirstTopicOf(const RecordNode* topics, const std::string& path,
                               const RecordNode* best) {
  for (const RecordNode* topic = topics; topic; topic = topic->next) {
    if (topic->type == REC_TOPIC && !IsPopupTopic(topic)) {
      const TopicRecord* data = RecordData<TopicRecord>(topic);
      if (EqualNoCase(tsl::FullPath(DocumentPathOf(data->document)), path) &&
          (!best || data->number < RecordData<TopicRecord>(best)->number))
        best = topic;
    }
    best = FirstTopicOf(topic->child, path, best);
  }
  return best;
}

// A page link that names a document of the project ("brewing.htm" in a
// sibling chapter) leads to that chapter's first topic page: the
// document's own file is never part of the output.
bool LinkToChapter(BuildContext* context, const std::string& href, std::string& link) {
  char document[kHrefBytes];
  if (!tsl::StoreIfFits(href, document, sizeof(document))) return false;
  DecodeUrlSpaces(document);
  ConvertToBackslashes(document);
  // Relative, it would be taken from the process's current folder.
  if (ResolveLinkPath(CurrentDocument(context).c_str(), document, sizeof(document)) < 0) return false;
  const std::string path = tsl::FullPath(document);
  if (path.empty()) return false;
  const RecordNode* topic = context->contentsHead ? FirstTopicOf(*context->contentsHead, path, nullptr)
                                                  : nullptr;
  topic = FirstTopicOf(context->looseTopics, path, topic);
  if (!topic) return false;
  link = PathBelowOutput(context, topic);
  return true;
}

std::string RewriteFileLink(BuildContext* context, const std::string& href) {
  for (const char* scheme : kKeptSchemes) {
    if (StartsWithNoCase(href, scheme))
      return href.rfind(kBrokenHttp, 0) == 0 ? href.substr(kBrokenHttp.size()) : href;
  }
  if (HasWebPageExtension(href) && !StartsWithNoCase(href, "file:")) {
    std::string chapter;
    if (LinkToChapter(context, href, chapter)) return chapter;
    // Any other page link is kept as written; one that leads to no page of
    // the output is a broken link in every page that carries it.
    if (!LeadsToOutputPage(context, href)) {
      const std::string current = CurrentDocument(context);
      ReportText(REPORT_WARNING, IDS_LINK_PAGE_MISSING, href.c_str(), FileNameOf(current.c_str()));
      NoteMissingPage(context, href);
    }
    return href;
  }
  const std::string path = LocalPath(href);
  const std::string link = IsProgram(path) ? AbsolutePath(context, path) : CopiedIntoOutput(context, path);
  return AskEngine(context, link);
}

std::string RewritePrefixedLink(BuildContext* context, const std::string& href, std::string_view prefix) {
  std::string link;
  if (href.rfind(kBrokenHttp, 0) == 0) {
    link = href.substr(kBrokenHttp.size());
  } else if (EqualNoCase(prefix, "rel:")) {
    link = CopiedIntoOutput(context, LocalPath(href));
  } else {
    link = AbsolutePath(context, LocalPath(href));
    if (EqualNoCase(prefix, "lnk:")) {
      char relative[kHrefBytes];
      lstrcpynA(relative, link.c_str(), sizeof(relative));
      std::string folder = OutputFolderOf(context);
      if (!folder.empty()) folder.pop_back();
      // One too long written relative keeps its full path (reported).
      if (MakeRelativeUrl(folder.c_str(), relative, sizeof(relative)))
        link = relative;
      else
        ReportText(REPORT_WARNING, IDS_LINK_RELATIVE_TOO_LONG, link.c_str());
    }
  }
  return AskEngine(context, link);
}

bool IsSpecialBookmark(std::string_view bookmark) {
  return StartsWithNoCase(bookmark, "DIV_") || StartsWithNoCase(bookmark, "_DIV_") ||
         StartsWithNoCase(bookmark, "SPAN_");
}

void ResolveBookmarkHref(BuildContext* context, Conversion& conversion, RecordNode*& tag, const std::string& href,
                         const char* linkText) {
  // The bookmark follows the last '#': a bookmark holds none, while the
  // path before it may ("C:\C# guide\page.htm#x").
  const size_t hash = href.rfind('#');
  const std::string bookmark = href.substr(hash + 1);
  char document[kHrefBytes];
  if (hash > 0) {
    lstrcpynA(document, href.substr(0, hash).c_str(), sizeof(document));
    DecodeUrlSpaces(document);
    // A document of the project found for the link comes as its path,
    // which is no URL: a folder "pct%20x" keeps its name.
    const bool named = ResolveDocumentLink(context, conversion, document, bookmark.c_str(), linkText) != 0;
    // A page of the project named relative to this one ("chapter.htm#x")
    // is known to the bookmarks by its full path.
    ConvertToBackslashes(document);
    // One whose full path does not fit stays relative: it names no page
    // of the project and is reported as unresolved below, never taken
    // from the process's current folder.
    if (named || ResolveLinkPath(CurrentDocument(context).c_str(), document, sizeof(document)) >= 0) {
      const std::string normal = tsl::FullPath(document);
      if (!normal.empty() && normal.size() < sizeof(document)) lstrcpyA(document, normal.c_str());
    }
  } else {
    lstrcpynA(document, CurrentDocument(context).c_str(), sizeof(document));
  }
  const int resolved = context->services.ResolveBookmarkLink
                           ? context->services.ResolveBookmarkLink(context, &tag, document,
                                                                   bookmark.c_str(), linkText)
                           : ResolveBookmarkLink(context, &tag, document, bookmark.c_str(),
                                                 linkText);
  if (resolved) return;
  const std::string page = href.substr(0, hash);
  std::string chapter;
  if (IsSpecialBookmark(bookmark)) {
    ReportText(REPORT_WARNING, IDS_BOOKMARK_SPECIAL, bookmark.c_str());
  } else if (hash > 0 && HasWebPageExtension(page) && !LinkToChapter(context, page, chapter) &&
             !LeadsToOutputPage(context, href)) {
    // A page that is no chapter and not in the output ("../index.htm#x"
    // leaves the site): the author finds the link by where it leads.
    const std::string current = CurrentDocument(context);
    ReportText(REPORT_WARNING, IDS_LINK_PAGE_MISSING, href.c_str(), FileNameOf(current.c_str()));
    NoteMissingPage(context, href);
  } else {
    const std::string current = CurrentDocument(context);
    ReportText(REPORT_WARNING, IDS_LINK_UNRESOLVED, linkText, FileNameOf(current.c_str()));
  }
}

}  // namespace

std::string modbase::PathBelowOutput(BuildContext* context, const RecordNode* topic) {
  std::string folder = OutputFolderOf(context);
  if (!folder.empty()) folder.pop_back();
  char below[kHrefBytes] = "";
  // The rest of the file's path always fits a buffer as large as its field.
  static_assert(kHrefBytes >= sizeof(TopicRecord::file));
  (void)GetPathBelowFolder(below, sizeof(below), RecordData<TopicRecord>(topic)->file, folder.c_str());
  ConvertToSlashes(below);
  // Topic files are named after their titles, so blanks are common; a
  // browser only follows such an href when they are escaped. The start
  // page's name is the author's own ("100% sure").
  const std::string link = tsl::FileNameLink(below[0] == '/' ? below + 1 : below);
  return link;
}

void TSL_API RewriteLinkHref(BufferedFile*, BuildContext* context, RecordNode* anchor,
                             const char* linkText, char* href) {
  if (!context || !anchor || !href || !linkText || !*linkText) return;
  const std::string written = href;
  RecordNode* tag = anchor;
  if (written.find('#') != std::string::npos) {
    // A service slot: engines and the walk call it with the context alone.
    EntryConversion entry(context);
    ResolveBookmarkHref(context, entry.get(), tag, written, linkText);
  } else {
    const std::string_view prefix = TitlePrefix(TagValue(context, tag, "title"));
    const std::string link = prefix.empty() ? RewriteFileLink(context, written)
                                            : RewritePrefixedLink(context, written, prefix);
    if (link.empty())
      RemoveValue(context, tag, "href");
    else
      SetValue(context, tag, "href", link);
    StoreHref(href, link);
    if (!prefix.empty()) DropTitlePrefix(context, tag);
  }
  // The engine wrote the link as markup of its own.
  if (!tag) return;
  TextBuffer* paragraph = ParagraphOf(context);
  AppendTagToTextBuffer(paragraph, tag, nullptr);
  AppendEscapedToTextBuffer(paragraph, linkText);
  AppendToTextBuffer(paragraph, ("</" + std::string(FieldText(RecordData<TagRecord>(tag)->name)) + ">").c_str());
}

int TSL_API ResolveBookmarkLink(BuildContext* context, RecordNode** anchor, char* href,
                                const char* bookmark, const char*) {
  if (!context || !anchor || !*anchor || !href) return 0;
  // A service slot: engines and the walk call it with the context alone.
  EntryConversion entry(context);
  RecordNode* record = FindBookmark(context, entry.get(), href, bookmark ? bookmark : "");
  if (!record) return 0;
  const BookmarkRecord* data = RecordData<BookmarkRecord>(record);
  RecordNode* topic = data->topic;
  if (!topic) return 0;
  RecordNode* tag = *anchor;
  RecordNode* current = context->currentTopic;
  RemoveValue(context, tag, "target");
  DropTitlePrefix(context, tag);

  std::string link;
  if (topic == current || !IsPopupTopic(topic)) {
    const bool atStart = (record->flags & BOOKMARK_AT_TOPIC_START) != 0;
    if (topic != current || atStart) link = PathBelowOutput(context, topic);
    if (!atStart) link += "#" + std::string(FieldText(data->name));
  } else {
    // The engine may give popups its own script call.
    char call[kHrefBytes] = "JavaScript:TessalinePopup('";
    if (context->engine && context->engine->proc)
      context->engine->proc(0, EXTM_POPUPLINK, reinterpret_cast<WPARAM>(call),
                            reinterpret_cast<LPARAM>(context));
    link = std::string(call) + PathBelowOutput(context, topic) + "')";
    SetValue(context, tag, "onmouseover", "JavaScript:TessalineOnMouseOver(event)");
    if (current) {
      current->flags |= TOPIC_USES_POPUPS;
      if (IsPopupTopic(current))
        ReportText(REPORT_WARNING, IDS_POPUP_IN_POPUP, RecordData<TopicRecord>(current)->title);
    }
  }
  SetValue(context, tag, "href", link);
  StoreHref(href, link);
  if (IsPopupTopic(current)) SetValue(context, tag, "target", context->writer.targetFrame);
  return 1;
}
