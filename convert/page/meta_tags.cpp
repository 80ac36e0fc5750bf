/*
 * Gathers the metas of a topic page and settles which one is written when several sources give the
 * same name. CollectMetaTag takes metas from the document as it is read and keeps them in
 * context->writer.metaTags; WriteMetaRecords later writes one list, leaving out names that the
 * lists passed beside it also define. Both rest on FindMeta, which compares names without regard
 * to case. The page title and the keywords meta are also made here, from the current topic and the
 * project's links record.
 */
#include <cstring>
#include <string>

#include "common/paths/path_parts.h"
#include "common/text/text_compare.h"
#include "convert/copy/copy_file.h"
#include "convert/reader/word_html_tag_reader.h"
#include "convert/reader/tag_values.h"
#include "convert/shared/topic_handlers.h"
#include "convert/shared/topic_page.h"
#include "interfaces/record_flags.h"

namespace {

constexpr int kMetaNameChars = 32;
constexpr int kMetaContentChars = 1024;
constexpr int kMetaHttpEquiv = 1;
// The links record's flag that asks for keyword metas.

struct MetaView {
  // A kit rule has no kind of its own and is read as 0, a named meta.
  int kind;
  const char* name;
  const char* content;
};

// Project and page-style metas (type 25) and the kit's meta rules (type
// 256, always named metas) read alike.
bool ReadMeta(RecordNode* record, MetaView* view) {
  if (record->type == REC_META) {
    const auto* meta = RecordData<MetaData>(record);
    *view = {meta->kind, meta->name, meta->content};
    return true;
  }
  if (record->type == REC_ZEP_TOPICMETARULE) {
    const auto* rule = RecordData<ZepTopicMetaRuleData>(record);
    *view = {0, rule->name, rule->content};
    return true;
  }
  // The view is left unset here, so callers must test the result before they use it.
  return false;
}

// Kinds are told apart only as http-equiv or not: a kind other than 1 counts as a named meta.
bool IsHttpEquiv(int kind) { return kind == kMetaHttpEquiv; }

// Returns the first match, and null for an empty list. A named meta and an http-equiv meta with
// the same name do not match each other.
RecordNode* FindMeta(RecordNode* list, const char* name, int kind) {
  for (RecordNode* record = list; record; record = record->next) {
    MetaView meta;
    if (ReadMeta(record, &meta) && IsHttpEquiv(meta.kind) == IsHttpEquiv(kind) &&
        EqualNoCase(meta.name, name))
      return record;
  }
  return nullptr;
}

void WriteMetaElement(BuildContext* context, int kind, const char* name, const char* content) {
  std::string element = IsHttpEquiv(kind) ? "<meta http-equiv=\"" : "<meta name=\"";
  element += EscapeXmlText(name);
  element += "\" content=\"";
  element += EscapeXmlText(content);
  element += "\"";
  element += EmptyElementEnd(context);
  WritePageText(context, element);
}

// Taking the array by reference lets N come from the field itself; lstrcpynA then copies at most N
// - 1 characters and ends the text with a null.
template <size_t N>
void CopyText(char (&field)[N], const char* text) {
  lstrcpynA(field, text, static_cast<int>(N));
}

}  // namespace

int IsMetaUndefined(RecordNode* list1, RecordNode* list2, RecordNode* list3, const char* name,
                    int type) {
  return !FindMeta(list1, name, type) && !FindMeta(list2, name, type) &&
         !FindMeta(list3, name, type);
}

void HandleMetaTag(BufferedFile*, BuildContext* context, Conversion&, RecordNode* tag) {
  CollectMetaTag(context, tag);
}

void CollectMetaTag(BuildContext* context, RecordNode* tag) {
  if (InCopyMode(context)) {
    AppendTagToTextBuffer(ParagraphOf(context), tag, EmptyElementEnd(context));
    return;
  }
  // An end tag carries no values to collect.
  if (RecordData<TagRecord>(tag)->name[0] == '/') return;
  // The extra byte is for the ending null: a name of 32 characters is kept, one of 33 is refused
  // below.
  char name[kMetaNameChars + 1];
  char content[kMetaContentChars + 1];
  // Only named metas are carried over: a document's http-equiv metas
  // describe the Word file (its code page), not the pages made of it.
  std::string wholeName;
  if (!GetWholeTagValue(tag, "name", &wholeName) || wholeName.empty()) return;
  // Cut to the field it would be another meta, or stand in for one the
  // project sets: it is left out, and said once, in the writing pass.
  if (!tsl::StoreIfFits(wholeName, name, sizeof(name))) {
    // Both passes come through here, so without this test the warning would appear twice.
    if (IsSecondPass(context))
      ReportConvertMessage(TopicWriterHost(), REPORT_WARNING, IDS_LINK_META_NAME_TOO_LONG,
                           wholeName.c_str(), std::string(FileNameOf(DocumentPathOf(context))).c_str());
    return;
  }
  // The reader keeps no longer content than this; a meta without content
  // is collected empty, and no page writes an empty meta.
  static_assert(kMetaContentChars > kAttributeValueChars);
  (void)GetTagValue(tag, "content", content, sizeof(content));
  // This meta only marks the document as Word's own and is not kept. The name is matched in any
  // case, the content exactly; other ProgId values go on as ordinary metas.
  if (EqualNoCase(name, "ProgId") && strcmp(content, "Word.Document") == 0) {
    context->writer.wordDocument = 1;
    return;
  }
  if (!IsMetaUndefined(ProjectList(context, REC_META_TAGS), PageStyleList(context, REC_META_TAGS),
                       KitTopicMetas(context), name, 0))
    return;
  // A repeated name keeps its first place in the list but takes the latest content: author "A"
  // followed by author "B" leaves one author meta, "B".
  if (RecordNode* known = FindMeta(context->writer.metaTags, name, 0)) {
    if (known->type == REC_META) CopyText(RecordData<MetaData>(known)->content, content);
    return;
  }
  // Node and data share one block, so they are allocated and freed together.
  auto* record = static_cast<RecordNode*>(AllocateMemory(sizeof(RecordNode) + sizeof(MetaData)));
  if (!record) return;
  record->type = REC_META;
  MetaData* meta = RecordData<MetaData>(record);
  CopyText(meta->name, name);
  CopyText(meta->content, content);
  AppendToLinkedList(&context->writer.metaTags, nullptr, record, nullptr);
}

void WriteMetaRecords(BuildContext* context, RecordNode* metas, RecordNode* override1,
                      RecordNode* override2, RecordNode* override3) {
  for (RecordNode* record = metas; record; record = record->next) {
    MetaView meta;
    // An empty meta is not written, yet it still counts as defined: an empty "author" in an
    // override list hides a filled one in this list.
    if (!ReadMeta(record, &meta) || !meta.content[0]) continue;
    if (IsMetaUndefined(override1, override2, override3, meta.name, meta.kind))
      WriteMetaElement(context, meta.kind, meta.name, meta.content);
  }
}

RecordNode* ProjectLinksRecord(const BuildContext* context) {
  if (!context->globalProperties) return nullptr;
  // Properties are chained through their own properties field, not through next.
  for (RecordNode* property = context->globalProperties->properties; property;
       property = property->properties)
    if (property->type == REC_LINKS) return property;
  return nullptr;
}

std::string TopicPageTitle(const BuildContext* context) {
  const char* title =
      context->currentTopic ? RecordData<TopicRecord>(context->currentTopic)->title : "";
  const RecordNode* links = ProjectLinksRecord(context);
  const char* mask = links ? RecordData<LinksData>(links)->mask : "";
  // Without a links record or a mask the plain title is used, which is empty when there is no
  // current topic.
  if (!mask[0]) return title;
  // The mask comes from the project file: only "%s" (and "%%") mean
  // anything in it, so no other sequence can reach for an argument.
  std::string text;
  // With the title "Intro", the mask "100%% %s" gives "100% Intro". A "%d", or a lone "%" at the
  // end, is copied as it stands.
  for (const char* p = mask; *p; ++p) {
    if (p[0] == '%' && (p[1] == 's' || p[1] == 'S')) {
      text += title;
      // Steps over the second character of the pair; the loop steps over the first.
      ++p;
    } else if (p[0] == '%' && p[1] == '%') {
      text += '%';
      ++p;
    } else {
      text += *p;
    }
  }
  return text;
}

void WriteKeywordsMeta(BuildContext* context) {
  const RecordNode* links = ProjectLinksRecord(context);
  if (!links || !(RecordData<LinksData>(links)->flags & LINKS_KEYWORD_METAS)) return;
  if (!context->currentTopic) return;
  const TopicRecord* topic = RecordData<TopicRecord>(context->currentTopic);
  std::string keywords;
  // The first empty slot ends the keywords. Entries "print" and "save" give "print, save".
  for (RecordNode* entry : topic->keywords) {
    if (!entry) break;
    if (!keywords.empty()) keywords += ", ";
    keywords += RecordData<IndexEntry>(entry)->keyword;
  }
  if (keywords.empty()) return;
  RecordNode* project = ProjectList(context, REC_META_TAGS);
  RecordNode* pageStyle = PageStyleList(context, REC_META_TAGS);
  RecordNode* kit = KitTopicMetas(context);
  // A keywords meta in one of these lists ends the method, so no description is made either.
  if (!IsMetaUndefined(project, pageStyle, kit, "keywords", 0)) return;
  WriteMetaElement(context, 0, "keywords", keywords.c_str());
  if (IsMetaUndefined(project, pageStyle, kit, "description", 0))
    WriteMetaElement(context, 0, "description", TopicPageTitle(context).c_str());
}
