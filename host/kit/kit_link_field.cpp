// The kit's link field (the WriteLinkField service): a link record, or the
// link data of a picture or button, becomes an a element (or the
// attributes of one the caller made) that opens a topic, a popup, a file
// or an address, lists topics, or shows and hides a section of the page.
// Why modjavahelp has a writer of its own (plugins/output/modjavahelp/
// kit_link_field.cpp): this one writes script for a browser, which the
// JavaHelp viewer does not run; what the two decide alike has one home in
// common/records/zep_link_fields.h.
#include <cstdio>
#include <cstring>
#include <string>

#include "common/text/small_html_tag_reader.h"
#include "common/paths/url_path.h"
#include "common/text/text_encoding.h"
#include "common/records/zep_link_fields.h"
#include "convert/copy/copy_file.h"
#include "convert/reader/word_html_tag_reader.h"
#include "convert/reader/tag_values.h"
#include "convert/shared/topic_handlers.h"
#include "convert/shared/topic_writer.h"
#include "host/engine/engine_internal.h"
#include "host/kit/kit_build.h"
#include "host/kit/kit_fields.h"
#include "host/kit/kit_strings.h"
#include "host/modbase_internal.h"
#include "host/build_driver/page_services.h"
#include "interfaces/record_flags.h"

using namespace modbase;

namespace {

constexpr size_t kHrefChars = MAX_PATH * 2;

using LinkFieldsView = ZepLinkFields;

int KindOf(const RecordNode* record) { return ZepLinkKindOf(record); }

struct LinkWrite {
  BufferedFile* reader;
  BuildContext* context;
  uint32_t fieldId;
  const char* text;
  int callingType;
  RecordNode* record;
  LinkFieldsView* link;
  RecordNode* tag;
  bool given;     // the caller made the tag and writes it
  bool imageMap;  // a link record named by an image-map area
  bool warn;      // the first use of the record in this build

  void Warn(UINT id, const char* argument = nullptr) const {
    if (warn) ReportKitElementWarning(callingType, fieldId, id, argument, 1);
  }
  void Set(const char* name, const std::string& value) const {
    if (context->services.SetTagValue) context->services.SetTagValue(tag, name, value.c_str());
  }
  void Remove(const char* name) const {
    if (context->services.RemoveTagValue) context->services.RemoveTagValue(tag, name);
  }
  // The text alone, where no link can be made.
  RecordNode* TextOnly() const {
    if (!given) AppendToParagraph(context, text);
    return given ? tag : nullptr;
  }
  // Start tag, text and end tag into the paragraph; a given tag is left to
  // its caller.
  RecordNode* Finish(const char* shown) {
    if (given) return tag;
    AppendTagToParagraph(context, tag, nullptr);
    AppendToParagraph(context, shown);
    AppendToParagraph(context, "</" + std::string(RecordData<TagRecord>(tag)->name) + ">");
    DeleteTagRecord(&tag);
    return nullptr;
  }
  UINT ByCaller(UINT button, UINT map, UINT picture, UINT link) const {
    return ZepLinkTextFor(callingType, imageMap, {button, map, picture, link});
  }
};

// The selector of a link style: its title as a file name would be.
std::string StyleClassName(const RecordNode* style) {
  const char* title = RecordData<ZepLinkStyleData>(style)->title;
  std::string name(strlen(title) + 1, '\0');
  SanitizeFileName(title, name.data(), 0, 0, 1);
  name.resize(strlen(name.c_str()));
  return name;
}

RecordNode* LinkStyleOf(const BuildContext* context, const RecordNode* record) {
  if (record->type != REC_ZEP_LINK) return nullptr;
  if (RecordNode* style = RecordData<ZepLinkData>(record)->style) return style;
  const auto* project = RecordData<ZepProjectData>(context->kitProject);
  return project->linkStyles ? project->linkStyles->child : nullptr;
}

bool IsDefaultStyle(const RecordNode* style) {
  return !style->prev || (style->flags & RECORD_FIXED);
}

void MakeTag(LinkWrite& w) {
  if (w.given) {
    if (w.link->alt[0]) w.Set("title", w.link->alt);
    return;
  }
  if (w.link->flags & ZEPLINK_OPEN_SECTION) {
    w.tag = NewTagRecord("span");
    w.Set("style", "display:none;");
  } else {
    w.tag = NewTagRecord("a");
    if (w.link->name[0]) w.Set("id", w.link->name);
    RecordNode* style = LinkStyleOf(w.context, w.record);
    if (style && !IsDefaultStyle(style)) {
      const std::string name = StyleClassName(style);
      if (!name.empty()) {
        w.Set("class", name);
        if (AddStyleToCssProc add = w.context->services.AddStyleToCss)
          for (const char* state : {"link", "visited", "active", "hover"})
            add(w.context, nullptr, ("a." + name + ":" + state).c_str(), style);
      }
    }
  }
  if (w.link->alt[0]) w.Set("title", w.link->alt);
}

// Without a target window, a link in a popup opens in the page around it.
void SetTarget(LinkWrite& w, bool fileOrUrl) {
  RecordNode* target = w.link->target;
  const bool counts = target && !(target->flags & TARGET_NONE) &&
                      RecordData<ZepTargetData>(target)->name[0];
  if (!counts) {
    if (InPopupTopic(w.context)) w.Set("target", "_parent");
    return;
  }
  w.Set("target", RecordData<ZepTargetData>(target)->name);
  ModuleEntry* engine = w.context->engine;
  const LRESULT refused =
      engine && engine->proc
          ? engine->proc(reinterpret_cast<LPARAM>(target), EXTM_WRITETARGETATTR,
                         reinterpret_cast<WPARAM>(w.tag), reinterpret_cast<LPARAM>(w.context))
          : 0;
  if (fileOrUrl && refused) w.Warn(IDS_KIT_TARGET_NOT_SUPPORTED);
}

RecordNode* WriteTopicLink(LinkWrite& w, int kind) {
  RecordNode* kitTopic = w.link->topic;
  RecordNode* built = BuiltTopicOf(w.context, kitTopic);
  if (!built) {
    const UINT id = w.ByCaller(IDS_KIT_BUTTON_TOPIC_NOT_FOUND, IDS_KIT_MAP_TOPIC_NOT_FOUND,
                               IDS_KIT_PICTURE_TOPIC_NOT_FOUND, IDS_KIT_LINK_TOPIC_NOT_FOUND);
    w.Warn(id, w.text);
    if (w.given) return w.tag;
    if (w.callingType == REC_ZEP_LINK) AppendToParagraph(w.context, w.text);
    DeleteTagRecord(&w.tag);
    return nullptr;
  }
  if (kitTopic->type == REC_ZEP_EXTERNAL) MarkKitRecordUsed(kitTopic);
  const TopicRecord* topic = RecordData<TopicRecord>(built);
  const bool external = kitTopic->type == REC_ZEP_EXTERNAL;
  std::string path = PathBelowOutput(w.context, built);
  if (external) {
    // Another project's page, already relative to this output.
    path = tsl::PercentEncodeLink(topic->file);
  }
  if (topic->level == 9 || topic->level == 10) {
    char call[kHrefChars] = "JavaScript:ZepPopup('";
    if (w.context->engine && w.context->engine->proc)
      w.context->engine->proc(0, EXTM_POPUPLINK, reinterpret_cast<WPARAM>(call),
                              reinterpret_cast<LPARAM>(w.context));
    w.Set("href", std::string(call) + path + "')");
    if (!(w.link->flags & ZEPLINK_OPEN_SECTION))
      w.Set("onmouseover", w.callingType == REC_ZEP_BUTTON
                               ? "JavaScript:ZepButtonOver(this);ZepOnMouseOver(event);"
                               : "JavaScript:ZepOnMouseOver(event)");
    if (w.context->currentTopic) w.context->currentTopic->flags |= TOPIC_USES_POPUPS;
    if (InPopupTopic(w.context))
      w.Warn(w.ByCaller(IDS_KIT_BUTTON_POPUP_IN_POPUP, IDS_KIT_PICTURE_POPUP_IN_POPUP,
                        IDS_KIT_PICTURE_POPUP_IN_POPUP, IDS_KIT_LINK_POPUP_IN_POPUP),
             w.text);
  } else {
    w.Set("href", path);
    SetTarget(w, false);
  }
  if (w.given) return w.tag;
  std::string shown = w.text;
  if (kind == ZEPLINK_TOPIC_TITLE) shown = EscapeXmlText(topic->title);
  return w.Finish(shown.c_str());
}

// A link of kind 2 to one topic with the link's style and target, written
// through slot 44 (an engine's own writer gets it too); hidden, it is an
// item of a popup menu.
void WriteTitleLink(LinkWrite& w, RecordNode* topic, bool hidden) {
  struct {
    RecordNode header;
    ZepLinkData data;
  } item{};
  item.header.type = REC_ZEP_LINK;
  item.header.flags = RECORD_USED;
  item.data.flags = ZEPLINK_TOPIC_TITLE | (hidden ? uint32_t{ZEPLINK_OPEN_SECTION} : 0u);
  item.data.id = w.link->id;
  item.data.topic = topic;
  item.data.target = w.link->target;
  if (w.record->type == REC_ZEP_LINK) item.data.style = RecordData<ZepLinkData>(w.record)->style;
  w.context->services.WriteLinkField(w.reader, w.context, w.fieldId, "", REC_ZEP_LINK,
                                     &item.header, nullptr);
}

// Children (or siblings) of the linked topic, one title link each.
RecordNode* WriteTopicList(LinkWrite& w, int kind) {
  RecordNode* kitTopic = w.link->topic;
  DeleteTagRecord(&w.tag);
  if (!kitTopic) {
    w.Warn(IDS_KIT_GROUP_TOPIC_NOT_FOUND, w.text);
    return nullptr;
  }
  bool written = false;
  for (RecordNode* topic = FirstZepListedRecord(kitTopic, kind); topic; topic = topic->next) {
    if (!IsZepListedTopic(topic, kitTopic)) continue;
    if (written) AppendToParagraph(w.context, std::string("<br") + EmptyElementEnd(w.context));
    WriteTitleLink(w, topic, false);
    written = true;
  }
  return nullptr;
}

RecordNode* WriteFileOrUrl(LinkWrite& w, int kind) {
  if (!w.link->href[0]) {
    if (w.given) return w.tag;
    DeleteTagRecord(&w.tag);
    AppendToParagraph(w.context, w.text);
    return nullptr;
  }
  std::string href;
  if (kind == ZEPLINK_FILE) {
    char path[kHrefChars];
    lstrcpynA(path, KitProjectFile(w.context, w.link->href).c_str(), sizeof(path));
    const bool sound = IsSoundFile(path) != 0;
    const char* folder = sound ? kMultimediaFolder : kExecuteFolder;
    CopyFileToOutputProc copy = w.context->services.CopyFileToOutput;
    if (copy && copy(w.context, path, folder)) {
      // The copy's name is a file name; in the page it is a URL.
      href = tsl::FileNameLink(path);
      if (sound) {
        const size_t slash = href.rfind('/');
        href = "JavaScript:ZepPlaySoundFile('" + (slash == std::string::npos ? href : href.substr(slash + 1)) + "');";
      }
    } else {
      w.Warn(w.ByCaller(IDS_KIT_BUTTON_FILE_NOT_FOUND, IDS_KIT_MAP_FILE_NOT_FOUND,
                        IDS_KIT_PICTURE_FILE_NOT_FOUND, IDS_KIT_LINK_FILE_NOT_FOUND),
             w.text);
      char url[kHrefChars];
      PathToFileUrl(w.link->href, url, sizeof(url));
      href = url;
    }
    char rewritten[kHrefChars];
    lstrcpynA(rewritten, href.c_str(), sizeof(rewritten));
    if (w.context->engine && w.context->engine->proc)
      w.context->engine->proc(0, EXTM_REWRITELINK, reinterpret_cast<WPARAM>(rewritten),
                              reinterpret_cast<LPARAM>(w.context));
    href = rewritten;
  } else {
    href = ZepLinkAddress(w.link->href);
  }
  w.Set("href", href);
  SetTarget(w, true);
  return w.Finish(w.text);
}

// The topics that carry the link's associative index term, as a menu.
struct IndexMenu {
  LinkWrite* write;
  RecordNode* term;
};

int TSL_API SelectTopicsByIndexProc(RecordNode* record, LPARAM menuParam, LPARAM) {
  auto* menu = reinterpret_cast<IndexMenu*>(menuParam);
  if (record->type != REC_ZEP_TOPIC && record->type != REC_ZEP_TOPICTAB) return 1;
  LinkWrite& w = *menu->write;
  if (!BuiltTopicOf(w.context, record)) return 1;
  RecordNode* head = record->properties;
  while (head && head->type != REC_ZEP_TOPICINDEX) head = head->properties;
  bool carries = false;
  for (RecordNode* entry = head ? head->child : nullptr; entry && !carries; entry = entry->next)
    carries = entry->type == REC_ZEP_TOPICINDEX &&
              RecordData<ZepTopicIndexData>(entry)->index == menu->term;
  if (!carries) return 1;
  WriteTitleLink(w, record, true);
  return 1;
}

RecordNode* WriteIndexMenu(LinkWrite& w) {
  RecordNode* term = w.link->index;
  if (!term) {
    w.Warn(w.ByCaller(IDS_KIT_BUTTON_INDEX_NOT_FOUND, IDS_KIT_PICTURE_INDEX_NOT_FOUND,
                      IDS_KIT_PICTURE_INDEX_NOT_FOUND, IDS_KIT_LINK_INDEX_NOT_FOUND),
           w.text);
    return w.TextOnly();
  }
  w.Set("href", "JavaScript:ZepPopupMenuExecute();");
  w.Set("onclick", "JavaScript:ZepPopupMenu(this);");
  w.Set("onmouseover", "JavaScript:ZepOnMouseOver(event)");
  // An image-map area carries the menu call only: the map is written
  // after the page's text, where no menu items can follow it.
  if (w.imageMap) return w.tag;
  const std::string name = RecordData<TagRecord>(w.tag)->name;
  if (name == "img") {
    AppendTagToParagraph(w.context, w.tag, EmptyElementEnd(w.context));
  } else {
    AppendTagToParagraph(w.context, w.tag, nullptr);
    AppendToParagraph(w.context, w.text);
    AppendToParagraph(w.context, "</" + name + ">");
  }
  IndexMenu menu{&w, term};
  const auto* project = RecordData<ZepProjectData>(w.context->kitProject);
  if (project->topics)
    EnumLinkedList(project->topics->child, SelectTopicsByIndexProc,
                   reinterpret_cast<LPARAM>(&menu), 0);
  // The element is written: a caller's tag is done with too.
  DeleteTagRecord(&w.tag);
  return nullptr;
}

// Copies a section picture into the image folder; its link, or empty.
std::string SectionPicture(BuildContext* context, const char* source) {
  char path[kHrefChars];
  lstrcpynA(path, KitProjectFile(context, source).c_str(), sizeof(path));
  CopyFileToOutputProc copy = context->services.CopyFileToOutput;
  return copy && copy(context, path, context->imageFolder) ? std::string(path) : std::string();
}

RecordNode* WriteSection(LinkWrite& w, int kind) {
  TopicWriterState& writer = w.context->writer;
  if (writer.pendingSection) {
    AppendToParagraph(w.context, RecordData<TagRecord>(writer.pendingSection)->name);
    DeleteTagRecord(&writer.pendingSection);
  }
  const std::string id = KitElementId(static_cast<uint32_t>(w.link->id));
  const std::string script = "JavaScript:ZepShowHide('" + id + "');";
  if (w.record->type == REC_ZEP_LINK && kind != ZEPLINK_INLINE) {
    const auto* data = RecordData<ZepLinkData>(w.record);
    if (data->show[0] && data->hide[0]) {
      const std::string show = SectionPicture(w.context, data->show);
      const std::string hide = SectionPicture(w.context, data->hide);
      RecordNode* img = NewTagRecord("img");
      if (img) {
        SetTagValue(img, "show", show.c_str());
        SetTagValue(img, "hide", hide.c_str());
        SetTagValue(img, "src", (kind == ZEPLINK_SECTION_SHOWN ? show : hide).c_str());
        SetTagValue(img, "id", id.c_str());
        SetTagValue(img, "onclick", script.c_str());
        AppendTagToParagraph(w.context, img, EmptyElementEnd(w.context));
        AppendToParagraph(w.context, " ");
        DeleteTagRecord(&img);
      }
    }
  }
  w.Set("href", script);
  const char* shown = w.text;
  while (*shown == ' ') ++shown;
  w.Finish(shown);
  const std::string hidden = kind == ZEPLINK_SECTION_SHOWN ? "" : " style=\"display:none;\"";
  if (kind == ZEPLINK_INLINE) {
    AppendToParagraph(w.context, "<span id=\"" + id + "\"" + hidden + ">");
  } else {
    writer.pendingSection = NewTagRecord(("<div id=\"" + id + "\"" + hidden + ">").c_str());
  }
  w.link->flags |= ZEPLINK_OPEN_SECTION;
  return nullptr;
}

}  // namespace

extern "C" RecordNode* TSL_API WriteLinkField(BufferedFile* reader, BuildContext* context,
                                              uint32_t fieldId, const char* fieldText,
                                              int callingType, RecordNode* link, RecordNode* tag) {
  if (!context || !context->kitProject) return tag;
  LinkWrite w{reader, context, fieldId, fieldText ? fieldText : "", callingType, link, nullptr,
              tag, tag != nullptr, false, true};
  if (!link) {
    w.imageMap = callingType == REC_ZEP_PICTURE;
    link = FindKitRecord(context, REC_ZEP_LINK, fieldId);
    if (!link) {
      if (w.imageMap) {
        ReportKitElementWarning(callingType, fieldId, IDS_KIT_MAP_LINK_NOT_IN_PROJECT, w.text, 1);
        return tag;
      }
      ReportKitElementWarning(callingType, fieldId, IDS_KIT_LINK_NOT_IN_PROJECT, w.text, 1);
      return w.TextOnly();
    }
    w.record = link;
  }
  w.link = RecordData<LinkFieldsView>(link);
  if (link->type == REC_ZEP_LINK) w.warn = !(link->flags & RECORD_USED);
  MarkKitRecordUsed(link);
  const int kind = KindOf(link);
  if (kind == ZEPLINK_NONE || kind > ZEPLINK_INLINE) return w.TextOnly();
  MakeTag(w);
  if (!w.tag) return nullptr;
  switch (kind) {
    case ZEPLINK_TOPIC_TEXT:
    case ZEPLINK_TOPIC_TITLE: return WriteTopicLink(w, kind);
    case ZEPLINK_CHILDREN:
    case ZEPLINK_SIBLINGS: return WriteTopicList(w, kind);
    case ZEPLINK_FILE:
    case ZEPLINK_URL: return WriteFileOrUrl(w, kind);
    case ZEPLINK_INDEX: return WriteIndexMenu(w);
    default: return WriteSection(w, kind);
  }
}
