// The kit's link field for the JavaHelp viewer (the WriteLinkField
// service): a plain link to a topic, file or address; a secondary-viewer
// object for popups and for targets that open their own window; a popup
// menu page for the topics of an associative index; collapsible text
// always shown.
// Why it is not modbase's writer of the same field (host/kit/
// kit_link_field.cpp): that one writes script for a browser (popups,
// index menus, sections that open and close), which the viewer does not
// run; what the two decide alike (the link's kind, the warning's text,
// mail addresses, the topics a list link lists) has one home in
// common/records/zep_link_fields.h.
#include <cstring>
#include <string>

#include "common/text/small_html_tag_reader.h"
#include "convert/reader/word_html_tag_reader.h"
#include "common/paths/url_path.h"
#include "common/records/zep_link_fields.h"
#include "plugins/output/modjavahelp/jh_records.h"
#include "plugins/output/modjavahelp/kit_field_support.h"
#include "plugins/output/modjavahelp/kit_fields.h"
#include "plugins/output/modjavahelp/modjavahelp.h"
#include "interfaces/record_flags.h"

namespace modjavahelp {

namespace {

constexpr int kHrefChars = MAX_PATH * 2;

using LinkView = ZepLinkFields;

int KindOf(const RecordNode* record) { return ZepLinkKindOf(record); }

struct LinkWrite {
  BufferedFile* reader;
  BuildContext* context;
  uint32_t fieldId;
  const char* text;
  int kind;  // the calling field's type: REC_ZEP_LINK, REC_ZEP_PICTURE or REC_ZEP_BUTTON
  RecordNode* record;
  const LinkView* link;
  RecordNode* tag;
  bool given;     // the caller writes the element
  bool imageMap;  // a link named by an image-map area
  bool warn;      // first use of the link in this build

  void Warn(UINT id, const char* argument = nullptr) const {
    if (warn) ReportKitWarning(kind, fieldId, id, argument);
  }
  UINT ByCaller(UINT button, UINT map, UINT picture, UINT linkId) const {
    return ZepLinkTextFor(kind, imageMap, {button, map, picture, linkId});
  }
  void Set(const char* name, const std::string& value) const {
    context->services.SetTagValue(tag, name, value.c_str());
  }
  // The text alone, where no link can be made.
  RecordNode* TextOnly() {
    if (!given) AppendToParagraph(context, text);
    DropOwnTag();
    return given ? tag : nullptr;
  }
  // Start tag, text and end tag; a given element is left to its caller.
  RecordNode* Finish(const std::string& shown) {
    if (given) return tag;
    AppendTagToParagraph(context, tag);
    AppendToParagraph(context, shown);
    AppendToParagraph(context, "</" + std::string(RecordData<TagRecord>(tag)->name) + ">");
    DropOwnTag();
    return nullptr;
  }
  // The element is replaced by an object: the caller writes nothing more.
  RecordNode* Replaced() {
    DropOwnTag();
    return nullptr;
  }
  void DropOwnTag() {
    if (!given) DeleteTagRecord(&tag);
  }
};

// The unvisited link's declarations of a link style, as the element's
// style: the viewer reads no style sheet rules for link states.
void ApplyLinkStyle(RecordNode* tag, const RecordNode* style) {
  const RecordNode* rules = LinkStyleRules(style);
  if (!rules) return;
  RecordNode*& declarations = RecordData<TagRecord>(tag)->style;
  for (RecordNode* r = rules->child; r; r = r->next) {
    if (r->type != REC_CSS_RULE) continue;
    const CssRuleData* rule = RecordData<CssRuleData>(r);
    if (_strnicmp(rule->name, "link:", 5) != 0 || !rule->name[5] || !rule->value[0]) continue;
    if (!declarations && !(declarations = NewTagRecord(""))) return;
    AddTagAttribute(declarations, rule->name + 5, rule->value);
  }
}

const RecordNode* CountingTarget(const LinkView* link) {
  const RecordNode* target = link->target;
  if (!target || (target->flags & TARGET_NONE)) return nullptr;
  return IncludedJhTarget(target);
}

void WarnPopupInPopup(const LinkWrite& w) {
  if (!InPopupTopic(w.context)) return;
  w.Warn(w.ByCaller(IDS_KIT_BUTTON_POPUP_IN_POPUP, IDS_KIT_PICTURE_POPUP_IN_POPUP, IDS_KIT_PICTURE_POPUP_IN_POPUP,
                    IDS_KIT_LINK_POPUP_IN_POPUP),
         w.text);
}

RecordNode* WriteTopicLink(LinkWrite& w, int kind) {
  RecordNode* kitTopic = w.link->topic;
  RecordNode* built = BuiltTopicOf(w.context, kitTopic);
  if (!built) {
    if (w.kind == REC_ZEP_BUTTON) {
      w.Warn(IDS_KIT_BUTTON_TOPIC_NOT_FOUND);
    } else if (w.imageMap) {
      w.Warn(IDS_KIT_MAP_TOPIC_NOT_FOUND, w.text);
    } else if (w.kind == REC_ZEP_PICTURE) {
      w.Warn(IDS_KIT_PICTURE_TOPIC_NOT_FOUND);
      return w.TextOnly();
    } else {
      w.Warn(IDS_KIT_LINK_TOPIC_NOT_FOUND, w.text);
      return w.TextOnly();
    }
    w.DropOwnTag();
    return w.given ? w.tag : nullptr;
  }
  std::string content;
  if (kitTopic && kitTopic->type == REC_ZEP_EXTERNAL) {
    kitTopic->flags |= RECORD_USED;
    content = RecordData<TopicRecord>(built)->file;
  } else {
    content = TopicPageName(built);
  }
  const char* title = RecordData<TopicRecord>(built)->title;
  // The object's label is plain text: the field's text is page markup.
  const std::string shown = kind == ZEPLINK_TOPIC_TITLE ? title : PlainTextOf(w.text);
  if (IsPopupTopic(built)) {
    if (w.imageMap) {
      w.Warn(IDS_KIT_MAP_POPUP_NOT_SUPPORTED);
      w.DropOwnTag();
      return w.given ? w.tag : nullptr;
    }
    WarnPopupInPopup(w);
    WriteSecondaryViewerObject(w.context, w.record, nullptr, w.fieldId, w.kind, content,
                               shown.c_str());
    return w.Replaced();
  }
  if (const RecordNode* jhTarget = CountingTarget(w.link)) {
    if (w.imageMap) {
      w.Warn(IDS_KIT_MAP_TARGET_NOT_SUPPORTED);
      w.DropOwnTag();
      return w.given ? w.tag : nullptr;
    }
    WriteSecondaryViewerObject(w.context, w.record, jhTarget, w.fieldId, w.kind, content,
                               shown.c_str());
    return w.Replaced();
  }
  w.Set("href", content);
  if (InPopupTopic(w.context)) w.Set("target", "_parent");
  if (kind == ZEPLINK_TOPIC_TITLE && !w.given) {
    AppendTagToParagraph(w.context, w.tag);
    AppendEscapedToParagraph(w.context, title);
    AppendToParagraph(w.context, "</a>");
    return w.Replaced();
  }
  return w.Finish(w.text);
}

RecordNode* NewLinkRecord(const LinkView* from, RecordNode* topic) {
  auto* record =
      static_cast<RecordNode*>(AllocateMemory(sizeof(RecordNode) + sizeof(ZepLinkData)));
  if (!record) return nullptr;
  record->type = REC_ZEP_LINK;
  auto* data = RecordData<ZepLinkData>(record);
  data->flags = ZEPLINK_TOPIC_TITLE;
  data->id = from->id;
  data->topic = topic;
  data->target = from->target;
  return record;
}

RecordNode* WriteTopicList(LinkWrite& w, int kind) {
  RecordNode* linked = w.link->topic;
  if (!linked) {
    w.Warn(IDS_KIT_GROUP_TOPIC_NOT_FOUND, w.text);
    w.DropOwnTag();
    return w.given ? w.tag : nullptr;
  }
  bool written = false;
  for (RecordNode* topic = FirstZepListedRecord(linked, kind); topic; topic = topic->next) {
    if (!IsZepListedTopic(topic, linked)) continue;
    RecordNode* entry = NewLinkRecord(w.link, topic);
    if (!entry) break;
    if (w.record->type == REC_ZEP_LINK)
      RecordData<ZepLinkData>(entry)->style = RecordData<ZepLinkData>(w.record)->style;
    if (written) AppendToParagraph(w.context, std::string("<br") + w.context->emptyTagEnd);
    WriteJavaHelpLinkField(w.reader, w.context, w.fieldId, "", REC_ZEP_LINK, entry, nullptr);
    DeleteAllFromLinkedList(&entry);
    written = true;
  }
  w.DropOwnTag();
  return w.given ? w.tag : nullptr;
}

RecordNode* WriteFileOrUrl(LinkWrite& w, int kind) {
  if (!w.link->href[0]) return w.TextOnly();
  char href[kHrefChars] = "";
  if (kind == ZEPLINK_FILE) {
    bool copied = false;
    const std::string link = CopyIntoOutput(w.context, w.link->href, "Execute", &copied);
    if (copied) {
      lstrcpynA(href, link.c_str(), sizeof href);
    } else {
      w.Warn(w.ByCaller(IDS_KIT_BUTTON_FILE_NOT_FOUND, IDS_KIT_MAP_FILE_NOT_FOUND,
                        IDS_KIT_PICTURE_FILE_NOT_FOUND, IDS_KIT_LINK_FILE_NOT_FOUND),
             w.text);
      PathToFileUrl(w.link->href, href, sizeof href);
    }
    if (w.context->engine && w.context->engine->proc)
      w.context->engine->proc(0, EXTM_REWRITELINK, reinterpret_cast<WPARAM>(href),
                              reinterpret_cast<LPARAM>(w.context));
  } else {
    lstrcpynA(href, ZepLinkAddress(w.link->href).c_str(), sizeof href);
  }
  w.Set("href", href);
  const RecordNode* target = w.link->target;
  if (target && !(target->flags & TARGET_NONE) && target->type == REC_TARGET) {
    w.Set("target", RecordData<TargetData>(target)->name);
    if (w.context->engine && w.context->engine->proc &&
        w.context->engine->proc(reinterpret_cast<LPARAM>(target), EXTM_WRITETARGETATTR,
                                reinterpret_cast<WPARAM>(w.tag),
                                reinterpret_cast<LPARAM>(w.context)))
      w.Warn(IDS_KIT_TARGET_NOT_SUPPORTED);
  } else if (InPopupTopic(w.context)) {
    w.Set("target", "_parent");
  }
  return w.Finish(w.text);
}

RecordNode* WriteIndexMenu(LinkWrite& w) {
  if (!w.link->index) {
    if (w.kind == REC_ZEP_BUTTON) {
      w.Warn(IDS_KIT_BUTTON_INDEX_NOT_FOUND);
    } else if (w.kind == REC_ZEP_PICTURE) {
      w.Warn(IDS_KIT_PICTURE_INDEX_NOT_FOUND);
    } else {
      AppendToParagraph(w.context, w.text);
      w.Warn(IDS_KIT_LINK_INDEX_NOT_FOUND, w.text);
    }
    w.DropOwnTag();
    return w.given ? w.tag : nullptr;
  }
  const std::string page = PopupMenuPageName(w.context, w.kind, w.fieldId);
  // A menu page that could not be written was reported, which fails the
  // build; the topic keeps the link's text instead of an object that
  // opens a page the output lacks, or an earlier build's.
  if (!WritePopupMenuPage(w.context, w.record, w.fieldId, w.kind, page)) return w.TextOnly();
  WriteSecondaryViewerObject(w.context, w.record, nullptr, w.fieldId, w.kind, page,
                             PlainTextOf(w.text).c_str());
  return w.Replaced();
}

RecordNode* WriteSection(LinkWrite& w, int kind) {
  if (kind != ZEPLINK_INLINE && w.record->type == REC_ZEP_LINK) {
    const ZepLinkData* data = RecordData<ZepLinkData>(w.record);
    const char* picture = data->show[0] ? data->show : data->hide;
    if (picture[0]) {
      RecordNode* img = NewTagRecord("img");
      if (img) {
        const std::string src = CopyIntoOutput(w.context, picture, w.context->imageFolder);
        AddTagAttribute(img, "src", src.c_str());
        AppendTagToParagraph(w.context, img, w.context->emptyTagEnd);
        AppendToParagraph(w.context, " ");
        DeleteTagRecord(&img);
      }
    }
  }
  const char* shown = w.text;
  while (*shown == ' ') ++shown;
  // The viewer runs no script: the text is always shown.
  AppendToParagraph(w.context, "<span>");
  AppendToParagraph(w.context, shown);
  AppendToParagraph(w.context, "</span>");
  w.DropOwnTag();
  return w.given ? w.tag : nullptr;
}

}  // namespace

RecordNode* TSL_API WriteJavaHelpLinkField(BufferedFile* reader, BuildContext* context,
                                           uint32_t fieldId, const char* linkText, int kind,
                                           RecordNode* link, RecordNode* tag) {
  if (!context) return tag;
  LinkWrite w{reader, context, fieldId, linkText ? linkText : "", kind, link, nullptr,
              tag, tag != nullptr, false, true};
  if (!link) {
    w.imageMap = kind == REC_ZEP_PICTURE;
    link = FindKitRecord(context, REC_ZEP_LINK, fieldId);
    if (!link) {
      if (w.imageMap) {
        ReportKitWarning(kind, fieldId, IDS_KIT_MAP_LINK_NOT_IN_PROJECT, w.text);
        return tag;
      }
      ReportKitWarning(kind, fieldId, IDS_KIT_LINK_NOT_IN_PROJECT, w.text);
      return w.TextOnly();
    }
    w.record = link;
  }
  w.link = RecordData<LinkView>(link);
  if (link->type == REC_ZEP_LINK) w.warn = !(link->flags & RECORD_USED);
  link->flags |= RECORD_USED;
  const int linkKind = KindOf(link);
  if (linkKind == ZEPLINK_NONE || linkKind > ZEPLINK_INLINE) return w.TextOnly();
  if (!w.given) {
    w.tag = NewTagRecord("a");
    if (!w.tag) return nullptr;
    if (kind == REC_ZEP_LINK && link->type == REC_ZEP_LINK)
      if (const RecordNode* style = RecordData<ZepLinkData>(link)->style)
        ApplyLinkStyle(w.tag, style);
  }
  if (w.link->alt[0]) w.Set("title", w.link->alt);
  switch (linkKind) {
    case ZEPLINK_TOPIC_TEXT:
    case ZEPLINK_TOPIC_TITLE: return WriteTopicLink(w, linkKind);
    case ZEPLINK_CHILDREN:
    case ZEPLINK_SIBLINGS: return WriteTopicList(w, linkKind);
    case ZEPLINK_FILE:
    case ZEPLINK_URL: return WriteFileOrUrl(w, linkKind);
    case ZEPLINK_INDEX: return WriteIndexMenu(w);
    default: return WriteSection(w, linkKind);
  }
}

}  // namespace modjavahelp
