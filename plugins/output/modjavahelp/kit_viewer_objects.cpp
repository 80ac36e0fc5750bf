// The viewer's secondary-viewer objects, which open a page in a popup or in
// a secondary window from a label or picture, and the popup menu page that
// lists the topics of an associative index.
#include <cstring>
#include <memory>
#include <string>

#include "common/files/buffered_file.h"
#include "common/text/small_html_tag_reader.h"
#include "common/text/text_compare.h"
#include "convert/reader/text_buffer.h"
#include "convert/shared/topic_handlers.h"
#include "plugins/output/modjavahelp/help_set_files.h"
#include "plugins/output/modjavahelp/jh_records.h"
#include "plugins/output/modjavahelp/kit_field_support.h"
#include "plugins/output/modjavahelp/kit_fields.h"
#include "plugins/output/modjavahelp/modjavahelp.h"
#include "plugins/output/modjavahelp/modjavahelp_string_ids.h"
#include "common/files/replaceable_file.h"
#include "common/files/utf8_files.h"
#include "common/text/system_error_text.h"

namespace modjavahelp {

namespace {

// The target designer's units for the whole screen.
constexpr int kScreenUnitsX = 206;
constexpr int kScreenUnitsY = 155;
// A topic whose level equals this gets the popup width and height in PopupSize; a topic of another
// level gets the second pair of sizes.
constexpr int kPopupLevel = 9;

// Adds one parameter in three appends to the pending paragraph. Just the value is escaped, so the
// name has to be a plain literal that needs no escaping.
void AppendParam(BuildContext* context, const char* name, const std::string& value) {
  AppendToParagraph(context, std::string("<param name=\"") + name + "\" value=\"");
  AppendEscapedToParagraph(context, value.c_str());
  AppendToParagraph(context, "\">");
}

// The form the viewer's size and location parameters take here, two integers with a comma and no
// blank: 400 and 300 give "400,300".
std::string Pair(int a, int b) { return std::to_string(a) + "," + std::to_string(b); }

// The popup's size: the rich-text popup size for a popup topic, the
// definition size for a glossary entry, 400 by 300 without either.
std::string PopupSize(const BuildContext* context, const RecordNode* built) {
  const JhPopupData* popup = FindJhSettings(EngineSettingsOf(context)).popup;
  if (!built || !popup) return Pair(400, 300);
  if (RecordData<TopicRecord>(built)->level == kPopupLevel) return Pair(popup->pw, popup->ph);
  return Pair(popup->aw, popup->ah);
}

// The starting values stand for whatever neither the class rule nor the link style sets, so each
// font parameter has a value even for a label without styling.
struct LabelFont {
  std::string family = "SansSerif";
  std::string size = "10pt";
  std::string weight = "plain";
  std::string style = "plain";
  std::string color = "blue";
};

// The paragraph's class rule, then the link style, override the defaults.
LabelFont FontOf(BuildContext* context, const RecordNode* link) {
  LabelFont font;
  char className[128] = "";
  // The class comes from the paragraph tag still pending in the writer. Without such a tag, or
  // with an empty class, the rule search is skipped and the defaults go on to the link style.
  const RecordNode* paragraph = context->writer.pendingParagraphTag;
  if (paragraph && GetTagAttribute(paragraph, "class", className, sizeof className) &&
      className[0]) {
    const std::string selector = std::string(".") + className;
    // The first rule whose name matches, in either case, decides: class "Note" finds ".note", and
    // the search ends there. Attributes that rule lacks leave their fields as they were.
    for (const RecordNode* rule = context->cssRecords; rule; rule = rule->next) {
      if (!EqualNoCase(RecordData<TagRecord>(rule)->name, selector)) continue;
      char value[256];
      const std::pair<const char*, std::string*> fields[] = {
          {"font-family", &font.family}, {"font-size", &font.size}, {"font-weight", &font.weight}, {"font-style", &font.style}, {"color", &font.color}};
      for (const auto& [name, field] : fields)
        if (GetTagAttribute(rule, name, value, sizeof value)) *field = value;
      break;
    }
  }
  // Other record types carry no link style, so a null style is handed on for them.
  const RecordNode* style =
      link && link->type == REC_ZEP_LINK ? RecordData<ZepLinkData>(link)->style : nullptr;
  const std::pair<const char*, std::string*> rules[] = {
      {"link:font-family", &font.family}, {"link:font-size", &font.size}, {"link:font-weight", &font.weight}, {"link:font-style", &font.style}, {"link:color", &font.color}};
  // This runs after the class rule so that the link style wins. An empty answer counts as not set:
  // a class colour of red stays unless the style has its own "link:color".
  for (const auto& [name, field] : rules) {
    const std::string value = LinkStyleRule(style, name);
    if (!value.empty()) *field = value;
  }
  return font;
}

// A button is represented by its up picture. A null record or one of another type gives an empty
// name, not null, and the text returned still belongs to the record.
const char* PictureFileOf(const RecordNode* record) {
  if (!record) return "";
  if (record->type == REC_ZEP_PICTURE) return RecordData<ZepPictureData>(record)->file;
  if (record->type == REC_ZEP_BUTTON) return RecordData<ZepButtonData>(record)->up;
  return "";
}

}  // namespace

// The first JavaHelp target among the children decides alone: when its include flag is off the
// answer is null, even if another follows. WriteViewerObject takes a null target to mean a popup.
const RecordNode* IncludedJhTarget(const RecordNode* target) {
  for (const RecordNode* r = target ? target->child : nullptr; r; r = r->next)
    if (r->type == REC_JHTARGET)
      return (RecordData<JhTargetData>(r)->attr & JHTARGET_INCLUDE) ? r : nullptr;
  return nullptr;
}

// The kind is written in decimal and the field's id in hexadecimal, so kind 12 with id 255 gives
// "Popup_Menu_12FF" before the extension. Both numbers at their longest still fit the buffer.
std::string PopupMenuPageName(const BuildContext* context, int kind, uint32_t fieldId) {
  char name[64];
  snprintf(name, sizeof name, "Popup_Menu_%d%X", kind, static_cast<unsigned>(fieldId));
  // The page takes the build's page extension, as every page the search
  // indexer is told to read does.
  return name + PageExtensionOf(context);
}

void WriteSecondaryViewerObject(BuildContext* context, const RecordNode* link,
                                const RecordNode* jhTarget, uint32_t, int kind,
                                const std::string& contentUrl, const char* text) {
  // The built topic serves just to choose a popup's size. It stays null for a link of another
  // type, and PopupSize then answers 400 by 300.
  const RecordNode* built = nullptr;
  if (link && link->type == REC_ZEP_LINK)
    built = BuiltTopicOf(context, RecordData<ZepLinkData>(link)->topic);
  WriteViewerObject(context, link, built, jhTarget, kind, contentUrl, text);
}

void WriteViewerObject(BuildContext* context, const RecordNode* link, const RecordNode* built,
                       const RecordNode* jhTarget, int kind, const std::string& contentUrl,
                       const char* text) {
  AppendToParagraph(context, "<objecx classid=\"java:com.sun.java.help.impl.JHSecondaryViewer\">");
  AppendParam(context, "viewerStyle", jhTarget ? "javax.help.SecondaryWindow" : "javax.help.Popup");
  if (jhTarget) {
    const JhTargetData* place = RecordData<JhTargetData>(jhTarget);
    // Designer units are scaled to pixels of the primary screen of the machine running the build.
    // On a screen 1920 wide, x = 103 becomes 1920 * 103 / 206 = 960. Multiplying before dividing
    // matters: in integers, 103 / 206 alone would be 0.
    const int cx = GetSystemMetrics(SM_CXSCREEN);
    const int cy = GetSystemMetrics(SM_CYSCREEN);
    // The window's name is held by the parent target record, not by the JavaHelp one, and the
    // parameter is left out when the parent is of another type.
    if (jhTarget->parent && jhTarget->parent->type == REC_TARGET)
      AppendParam(context, "viewerName", RecordData<TargetData>(jhTarget->parent)->name);
    AppendParam(context, "viewerLocation",
                Pair(cx * place->x / kScreenUnitsX, cy * place->y / kScreenUnitsY));
    AppendParam(context, "viewerSize",
                Pair(cx * place->width / kScreenUnitsX, cy * place->height / kScreenUnitsY));
  } else {
    // A popup gets a size but no location or name.
    AppendParam(context, "viewerSize", PopupSize(context, built));
  }
  AppendParam(context, "viewerActivator", "javax.help.LinkLabel");
  AppendParam(context, "content", contentUrl);
  // A picture or button is shown by its icon alone, so the text and font parameters are written
  // for the other kinds only. The icon's value is what the copy into the image folder answers.
  if (kind == REC_ZEP_PICTURE || kind == REC_ZEP_BUTTON) {
    AppendParam(context, "iconByName",
                CopyIntoOutput(context, PictureFileOf(link), context->imageFolder));
  } else {
    AppendParam(context, "text", text ? text : "");
    const LabelFont font = FontOf(context, link);
    AppendParam(context, "textFontFamily", font.family);
    AppendParam(context, "textFontSize", font.size);
    AppendParam(context, "textFontWeight", font.weight);
    AppendParam(context, "textFontStyle", font.style);
    AppendParam(context, "textColor", font.color);
  }
  AppendToParagraph(context, "</objecx>");
}

// Builds the page by lending the link writer a buffer of its own in place of the paragraph. The
// link must be a REC_ZEP_LINK record, since its index is read without a check. The page name is
// relative to the output folder.
bool WritePopupMenuPage(BuildContext* context, const RecordNode* link, uint32_t fieldId,
                        int kind, const std::string& pageName) {
  const std::string path = OutputFolderOf(context) + pageName;
  auto file = std::make_unique<BufferedFile>();
  // Written whole: an earlier build's page stays until this one is
  // complete, and stays when it is not. One marked read-only is refused
  // here, with its reason, and not only when this one would replace it.
  if (!tsl::MayReplaceFile(path.c_str()) || !OpenBufferedFile(file.get(), path.c_str(), kWriteWholePage)) {
    Report(REPORT_ERROR, IDS_CANT_CREATE, path.c_str(), tsl::SystemErrorText(GetLastError()).c_str());
    return false;
  }
  WriteHtmlHead(file.get(), context->projectPath ? context->projectPath : pageName.c_str(), 0, 1);
  WriteBufferedLine(file.get(), "<body>");

  // Links are written as from a glossary page, into a buffer of the page's
  // own; the paragraph and the current topic's level come back after.
  TextBuffer* paragraph = ParagraphOf(context);
  // The link writer appends to the context's paragraph, so swapping the buffer's contents
  // redirects it. This copy holds the text gathered so far and must be put back before returning.
  const TextBuffer saved = *paragraph;
  TextBuffer menu{};
  // On failure the loop below is skipped, but the restoring and closing steps still run.
  bool ok = OpenTextBuffer(&menu);
  *paragraph = menu;
  TopicRecord* current = context->currentTopic && context->currentTopic->type == REC_TOPIC
                             ? RecordData<TopicRecord>(context->currentTopic)
                             : nullptr;
  const int32_t savedLevel = current ? current->level : 0;
  if (current) current->level = 10;

  const RecordNode* index = RecordData<ZepLinkData>(link)->index;
  const RecordNode* project = context->kitProject;
  // Without a project or topics the loop has nothing to visit, and the page is still completed
  // with an empty body.
  const RecordNode* topics =
      project && project->type == REC_ZEP_PROJECT ? RecordData<ZepProjectData>(project)->topics
                                                  : nullptr;
  for (RecordNode* topic = topics ? topics->child : nullptr; ok && topic; topic = topic->next) {
    if (topic->type != REC_ZEP_TOPIC && topic->type != REC_ZEP_TOPICTAB) continue;
    // A topic that is not part of this build has no page to link to.
    if (!BuiltTopicOf(context, topic)) continue;
    bool carries = false;
    // A topic can hold its index entries in two places: among its children, chained by next, and
    // in its properties, chained by properties. Both are searched, and one match is enough, so a
    // topic found twice is still listed once.
    for (const RecordNode* entry = topic->child; entry && !carries; entry = entry->next)
      carries = entry->type == REC_ZEP_TOPICINDEX && RecordData<ZepTopicIndexData>(entry)->index == index;
    for (const RecordNode* entry = topic->properties; entry && !carries; entry = entry->properties)
      carries = entry->type == REC_ZEP_TOPICINDEX && RecordData<ZepTopicIndexData>(entry)->index == index;
    if (!carries) continue;
    // A temporary link record, node and data in one block, lets the ordinary link writer produce
    // the entry. It keeps the original link's id but points to this topic, and is freed once
    // written.
    auto* entryLink =
        static_cast<RecordNode*>(AllocateMemory(sizeof(RecordNode) + sizeof(ZepLinkData)));
    if (!entryLink) {
      ok = false;
      break;
    }
    entryLink->type = REC_ZEP_LINK;
    RecordData<ZepLinkData>(entryLink)->flags = 2;
    RecordData<ZepLinkData>(entryLink)->id = RecordData<ZepLinkData>(link)->id;
    RecordData<ZepLinkData>(entryLink)->topic = topic;
    WriteJavaHelpLinkField(nullptr, context, fieldId, "", REC_ZEP_LINK, entryLink, nullptr);
    DeleteAllFromLinkedList(&entryLink);
    AppendToTextBuffer(paragraph, "<br>");
    // Each entry goes to the page as a line of its own. Without the clearing that follows, the
    // second line would repeat the first entry before its own.
    WriteBufferedLine(file.get(), paragraph->text);
    ClearTextBuffer(paragraph);
  }
  // The working buffer is taken back before the saved one returns, because appending may have
  // changed its pointer and sizes since the first copy. Closing the older copy could free the
  // wrong memory.
  menu = *paragraph;
  *paragraph = saved;
  CloseTextBuffer(&menu);
  if (current) current->level = savedLevel;
  (void)kind;

  WriteBufferedLine(file.get(), "</body>");
  WriteBufferedLine(file.get(), "</html>");
  // A menu left short is given up as a failed write is: nothing of it is
  // put in place.
  if (!ok) file->done = 1;
  // Closing comes first in the condition so that it happens even when the menu was left short.
  if (!CloseBufferedFile(file.get()) || !ok) {
    Report(REPORT_ERROR, IDS_CANT_WRITE, path.c_str());
    return false;
  }
  // Reached after a successful close only, so a page that was given up is not added to the build's
  // output.
  ListOutputFile(context, pageName);
  return true;
}

}  // namespace modjavahelp
