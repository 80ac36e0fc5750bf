// The blocks the standard footers write at the end of a topic page: the
// citation message, the related-topics table and the bread-crumb trail.
// Every text taken from the project or the topics is escaped for markup.
#include <cstring>
#include <string>
#include <string_view>

#include "common/helpdata/footer_class.h"
#include "interfaces/record_types.h"
#include "common/text/text_compare.h"
#include "common/paths/url_path.h"
#include "convert/reader/link_text.h"
#include "host/engine/engine_internal.h"
#include "host/engine/footers.h"
#include "host/modbase_internal.h"

namespace modbase {

namespace {

// Builds the markup of three footer blocks and passes it piece by piece to the build's
// WriteToHtmlFile service; without that service nothing is written. Each writer finds its settings
// under the headfoot record, derives a class name from the page style, and adds its style rules
// only when TakeFirstUse has not yet marked the carrying record. The two InUse functions make the
// same topic tests as their writers but write nothing, so a change to one side must be made to the
// other.
void Write(BuildContext* context, const std::string& text) {
  if (context->services.WriteToHtmlFile) context->services.WriteToHtmlFile(context, text.c_str());
}

// Makes the rule of a footer's class once per build, from the style of
// the record that carries it (or none).
RecordNode* AddFooterStyle(BuildContext* context, const std::string& selector, RecordNode* style) {
  // A null result means no rule was made, so a caller that fills the rule must test it first.
  if (!context->services.AddStyleToCss) return nullptr;
  return context->services.AddStyleToCss(context, nullptr, selector.c_str(), style);
}

// Tests and marks in one step: the first call for a record returns true, later ones return false
// while RECORD_USED stays set. A missing style record also gives false, so callers need no null
// check of their own.
bool TakeFirstUse(RecordNode* record) {
  if (!record || (record->flags & RECORD_USED)) return false;
  record->flags |= RECORD_USED;
  return true;
}

// Accepts null, which lets the walk up the parents end at the root without a separate test.
bool IsTopic(const RecordNode* record) {
  return record && (record->type == REC_TOPIC || record->type == REC_URL);
}

const TopicRecord* TopicOf(const RecordNode* record) { return RecordData<TopicRecord>(record); }

// Keeps only the file name, so the link is relative to the folder of the page. The record must be
// one that IsTopic accepts, as its data is read unchecked.
std::string PageLink(const RecordNode* topic) {
  return EscapeXmlText(FileNameOf(TopicOf(topic)->file));
}

// A citation link: the address with its "%20" shown as blanks.
std::string CitationLink(std::string word) {
  std::string href = word;
  DecodeUrlSpaces(href.data());
  // The decoding shortens the text in place, so the string is cut at the new terminator: "a%20b"
  // has 5 characters and becomes "a b" with 3. Without this the leftover characters would end up
  // in the link.
  href.resize(strlen(href.c_str()));
  std::string text = href;
  // Only the shown text loses the 7 characters of the scheme; the href keeps them, or the link
  // would no longer open a mail.
  if (StartsWithNoCase(text, "mailto:")) text.erase(0, 7);
  return "<a href=\"" + EscapeXmlText(href) + "\" target=\"_top\">" + EscapeXmlText(text) + "</a>";
}

// Tests for a scheme at every position, ignoring case, so a link may also start inside a word. For
// "See http:x now" the first four characters are escaped singly, "http:x" becomes a link, and the
// scan resumes at the blank after it.
std::string ConvertCitation(std::string_view message) {
  static const char* const kSchemes[] = {"mailto:", "http:", "https:", "file:"};
  std::string out;
  size_t i = 0;
  while (i < message.size()) {
    bool link = false;
    for (const char* scheme : kSchemes) link = link || StartsWithNoCase(message.substr(i), scheme);
    if (link) {
      // The word ends only at a blank, so a full stop after an address
      // belongs to it.
      size_t end = message.find(' ', i);
      if (end == std::string_view::npos) end = message.size();
      out += CitationLink(std::string(message.substr(i, end - i)));
      i = end;
      continue;
    }
    out += EscapeXmlText(message.substr(i, 1));
    ++i;
  }
  return out;
}

// Gives null when the build is not on a topic or URL record, so callers may read TopicRecord data
// from any other result.
RecordNode* CurrentTopic(BuildContext* context) {
  return IsTopic(context->currentTopic) ? context->currentTopic : nullptr;
}

std::string RelatedRow(const std::string& bodyClass, const RecordNode* entry) {
  return "<tr><td><p class=\"" + EscapeXmlText(bodyClass) + "\"><a href=\"" + PageLink(entry) + "\">" +
         EscapeXmlText(FieldText(TopicOf(entry)->title)) + "</a></p></td></tr>";
}

}  // namespace

std::string FooterClass(RecordNode* pageStyle, const char* base) {
  return FooterClassName(pageStyle, base);
}

void WriteCitation(RecordNode* pageStyle, RecordNode* headfoot, BuildContext* context) {
  RecordNode* citation = FindProperty(headfoot, REC_CITATION);
  // Leaves before the style rule is made, so a headfoot without a message adds nothing to the
  // style sheet and stays unmarked.
  if (!citation || !RecordData<CitationData>(citation)->message[0]) return;
  const std::string cls = FooterClass(pageStyle, "CitationBody");
  if (TakeFirstUse(headfoot)) AddFooterStyle(context, "." + cls, headfoot);
  Write(context, "<p class=\"" + EscapeXmlText(cls) + "\">" +
                     ConvertCitation(FieldText(RecordData<CitationData>(citation)->message)) +
                     "</p>");
}

bool RelatedListInUse(RecordNode* headfoot, BuildContext* context) {
  RecordNode* list = FindProperty(headfoot, REC_RELATED_LIST);
  RecordNode* topic = CurrentTopic(context);
  // Topics of level 0 get no list, whatever the mode.
  if (!list || !topic || TopicOf(topic)->level == 0) return false;
  switch (RecordData<RelatedListData>(list)->mode) {
    case RELATED_LIST_CHILDREN: return topic->child != nullptr;
    case RELATED_LIST_SIBLINGS: return topic->prev != nullptr || topic->next != nullptr;
    default: return false;
  }
}

void WriteRelatedList(RecordNode* pageStyle, RecordNode* headfoot, BuildContext* context) {
  RecordNode* list = FindProperty(headfoot, REC_RELATED_LIST);
  RecordNode* topic = CurrentTopic(context);
  if (!list || !topic || TopicOf(topic)->level == 0) return;
  const RelatedListData* data = RecordData<RelatedListData>(list);
  RecordNode* first = nullptr;
  if (data->mode == RELATED_LIST_CHILDREN) {
    first = topic->child;
  } else if (data->mode == RELATED_LIST_SIBLINGS) {
    // Goes back to the head of the chain so that siblings before the topic are listed too. With A,
    // B, C and B current, the rows are A and C. A topic alone in its chain gets no table.
    first = topic;
    while (first->prev) first = first->prev;
    if (!first->next) first = nullptr;
  }
  if (!first) return;

  Write(context, "<table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">");
  // An empty caption drops the heading row and its style rule, but the body rows follow all the
  // same.
  if (data->caption[0]) {
    const std::string heading = FooterClass(pageStyle, "RelatedTopicsHeading");
    RecordNode* style = FindInLinkedList(headfoot->child, FindRecordType, 0, REC_RELATED_HEAD_STYLE);
    if (TakeFirstUse(style)) AddFooterStyle(context, "." + heading, style);
    Write(context, "<tr><th><p class=\"" + EscapeXmlText(heading) + "\">" +
                       EscapeXmlText(FieldText(data->caption)) + "</p></th></tr>");
  }
  const std::string body = FooterClass(pageStyle, "RelatedTopicsBody");
  // The style record is optional: without it no rule is added, yet the rows still carry the class.
  RecordNode* style = FindInLinkedList(headfoot->child, FindRecordType, 0, REC_RELATED_BODY_STYLE);
  if (TakeFirstUse(style)) AddFooterStyle(context, "." + body, style);
  for (RecordNode* entry = first; entry; entry = entry->next) {
    // The sibling chain contains the current topic itself, which must not link to its own page.
    if (entry == topic || entry->type == REC_CONTENTS_LINK || !IsTopic(entry)) continue;
    Write(context, RelatedRow(body, entry));
  }
  Write(context, "</table>");
}

bool BreadCrumbTrailInUse(BuildContext* context) {
  RecordNode* topic = CurrentTopic(context);
  return topic && IsTopic(topic->parent);
}

void WriteBreadCrumbTrail(RecordNode* pageStyle, RecordNode* headfoot, BuildContext* context) {
  const std::string cls = FooterClass(pageStyle, "BreadCrumbTrail");
  // Comes before the topic test below, so the rules are made on the first call even if that page
  // has no trail to show.
  if (TakeFirstUse(headfoot)) {
    AddFooterStyle(context, "." + cls + "Para", headfoot);
    RecordNode* trail = FindProperty(headfoot, REC_BREAD_CRUMB_TRAIL);
    RecordHandler* handler = GetRecordHandlerPntr(REC_BREAD_CRUMB_TRAIL);
    // Each link state gets its own empty rule, which the trail record's handler then fills through
    // RECM_ADDCSS. Without a trail record the rules stay empty.
    for (const char* state : {":link", ":active", ":hover", ":visited"}) {
      RecordNode* rule = AddFooterStyle(context, "." + cls + state, nullptr);
      if (rule && trail && handler)
        SendRecordMessage(handler, trail, RECM_ADDCSS, reinterpret_cast<WPARAM>(rule),
                          reinterpret_cast<LPARAM>(context));
    }
  }
  RecordNode* topic = CurrentTopic(context);
  if (!topic || !IsTopic(topic->parent)) return;
  // The trail grows from right to left: it starts with the current title, unlinked, and each
  // ancestor is put in front. For Setup under Guide under Home it reads "Setup", then "Guide -
  // Setup", then "Home - Guide - Setup". The first parent that is not a topic ends it.
  std::string trail = EscapeXmlText(FieldText(TopicOf(topic)->title));
  for (RecordNode* ancestor = topic->parent; IsTopic(ancestor); ancestor = ancestor->parent) {
    trail = "<a class=\"" + EscapeXmlText(cls) + "\" href=\"" + PageLink(ancestor) + "\">" +
            EscapeXmlText(FieldText(TopicOf(ancestor)->title)) + "</a> - " + trail;
  }
  Write(context, "<p class=\"" + EscapeXmlText(cls) + "Para\">" + trail + "</p>");
}

}  // namespace modbase
