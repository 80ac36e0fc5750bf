// FooterAlinkProc (module 3, proc 4): the related-topics button at the end
// of each topic page. Compiled HTML Help and Help 2 resolve the page's
// ALink keywords themselves; for any other engine the button's menu lists
// the related topics of the build directly.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/helpdata/footer_class.h"
#include "common/text/string_resource.h"
#include "common/text/xml_attributes_text.h"
#include "plugins/output/modchm/hh_records.h"
#include "plugins/output/modchm/modchm_string_ids.h"
#include "plugins/output/modchm/page_objects.h"
#include "common/text/text_compare.h"

namespace modchm {

namespace {

constexpr LRESULT kAlinkFooterOrder = 201;
constexpr int kEngineHelp2 = 5;
// Creating defaults and repairing a loaded footer both go through this list, so a type added here
// is handled by both messages.
const int16_t kFooterTypes[] = {REC_HHALINK, REC_CSS_RULES, REC_WATERMARK};

// The type must be the single letter A in either case: "A" and "a" match, while "AB" and an empty
// type do not.
bool IsAlinkKey(const RecordNode* key) {
  const auto* entry = RecordData<IndexEntry>(key);
  return (entry->indexType[0] == 'A' || entry->indexType[0] == 'a') && !entry->indexType[1];
}

// The current topic's ALink keys, in slot order.
std::vector<const char*> AlinkKeys(const BuildContext* context) {
  std::vector<const char*> keys;
  const RecordNode* topic = context ? context->currentTopic : nullptr;
  // No context, no current topic or a record of another type gives an empty list, which makes the
  // count 0 and keeps the button off the page.
  if (!topic || topic->type != REC_TOPIC) return keys;
  for (const RecordNode* key : RecordData<TopicRecord>(topic)->keywords) {
    // Slots are filled from the front, so the first empty one ends the list.
    if (!key) break;
    // The list holds pointers into the key records, not copies, so it must not outlive them.
    if (IsAlinkKey(key)) keys.push_back(RecordData<IndexEntry>(key)->keyword);
  }
  return keys;
}

// Reads the record as a topic, so the caller must check its type first. Keywords are compared
// without regard to case.
bool HoldsKey(const RecordNode* topic, const char* key) {
  for (const RecordNode* slot : RecordData<TopicRecord>(topic)->keywords) {
    if (!slot) break;
    if (IsAlinkKey(slot) && EqualNoCase(RecordData<IndexEntry>(slot)->keyword, key)) return true;
  }
  return false;
}

// Every other topic of the contents tree that holds `key`, in contents order.
void CollectRelated(const RecordNode* first, const RecordNode* current, const char* key,
                    std::vector<const RecordNode*>* out) {
  // Siblings are walked by the loop and children by recursion, a parent before its children. Only
  // the current topic itself is skipped: what lies below it, or below a record that is no topic,
  // is still searched.
  for (const RecordNode* r = first; r; r = r->next) {
    if (r->type == REC_TOPIC && r != current && HoldsKey(r, key)) out->push_back(r);
    CollectRelated(r->child, current, key, out);
  }
}

// Works for one key at a time, so a topic that shares two keys with the current one is found once
// for each.
std::vector<const RecordNode*> RelatedTopics(const BuildContext* context, const char* key) {
  std::vector<const RecordNode*> related;
  if (context->contentsHead) CollectRelated(*context->contentsHead, context->currentTopic, key, &related);
  return related;
}

int EngineModule(const BuildContext* context) {
  const RecordNode* global = context ? context->globalProperties : nullptr;
  return global ? RecordData<GlobalPropertiesData>(global)->module : 0;
}

bool ResolvedByTheHelp(int engine) { return engine == MODULE_MODCHM || engine == kEngineHelp2; }

// Where the help resolves the keys, its matches are not known here, so each key counts as 1.
// Otherwise the topics are counted: two keys with three and no related topics give 2 in the first
// case and 3 in the second.
int RelatedCount(const BuildContext* context) {
  const int engine = EngineModule(context);
  int count = 0;
  for (const char* key : AlinkKeys(context))
    count += ResolvedByTheHelp(engine) ? 1 : static_cast<int>(RelatedTopics(context, key).size());
  return count;
}

// A number unique per footer record, for the control's name.
uint32_t FooterIdentity(const RecordNode* footer) {
  // Kept between calls, so a footer has the same number on every page: the first one seen gets 1,
  // the next new one 2.
  static std::vector<const RecordNode*> footers;
  for (size_t i = 0; i < footers.size(); ++i) {
    if (footers[i] == footer) return static_cast<uint32_t>(i + 1);
  }
  footers.push_back(footer);
  return static_cast<uint32_t>(footers.size());
}

std::string Formatted(const char* format, const char* a, const char* b = "") {
  return XmlAttributesText(format, a, b);
}

void Write(BuildContext* context, const std::string& text) {
  context->services.WriteToHtmlFile(context, text.c_str());
}

// Keeps what follows the last slash of either kind: "sub\a.htm" gives "a.htm", and a path without
// a slash is returned whole.
std::string FileNameOf(const char* path) {
  const char* name = path;
  for (const char* c = path; *c; ++c) {
    if (*c == '\\' || *c == '/') name = c + 1;
  }
  return name;
}

bool HasButtonText(RecordNode* footer) {
  const RecordNode* alink = footer ? FindPropertyOf(footer, REC_HHALINK) : nullptr;
  return alink && RecordData<HhAlinkData>(alink)->text[0];
}

// The related-topics count, 0 when the button would not be written.
int ButtonCount(RecordNode* footer, const BuildContext* context) {
  return HasButtonText(footer) ? RelatedCount(context) : 0;
}

void WriteButton(RecordNode* pageStyle, RecordNode* footer, BuildContext* context) {
  // A count above 0 also means that the footer has its text and that the current topic is a topic
  // record, so the lines below use them without further checks.
  if (!context || !context->services.WriteToHtmlFile || ButtonCount(footer, context) == 0) return;
  const RecordNode* alink = FindPropertyOf(footer, REC_HHALINK);
  const char* text = RecordData<HhAlinkData>(alink)->text;
  const std::string className = FooterClassName(pageStyle, "AlinkBody");
  // The flag lets the footer's style rule be added once, with the first button written, and not
  // again on each page.
  if (!(footer->flags & RECORD_USED)) {
    if (context->services.AddStyleToCss)
      context->services.AddStyleToCss(context, nullptr, ("." + className).c_str(), footer);
    footer->flags |= RECORD_USED;
  }
  // The topic's number and the footer's, eight hex digits each: topic 12 with footer 1 gives
  // "R0000000C_00000001", 18 characters.
  char control[32];
  snprintf(control, sizeof control, "R%08X_%08X",
           static_cast<unsigned>(RecordData<TopicRecord>(context->currentTopic)->number),
           static_cast<unsigned>(FooterIdentity(footer)));
  Write(context, Formatted("<p class=\"%s\">", className.c_str()));
  const std::vector<const char*> keys = AlinkKeys(context);
  const int engine = EngineModule(context);
  if (engine == kEngineHelp2) {
    std::string joined;
    // The separator goes only between keys: "a" and "b" give "a;b".
    for (const char* key : keys) joined += (joined.empty() ? "" : ";") + std::string(key);
    Write(context, Formatted("<MSHelp:link keywords=\"%s\" tabindex=\"0\" disambiguator=\"menu\" "
                             "indexMoniker=\"!DefaultAssociativeIndex\">",
                             joined.c_str()));
    Write(context, Formatted("%s</MSHelp:link>", text));
  } else {
    Write(context, std::string("<object id=\"") + control +
                       "\" type=\"application/x-oleobject\""
                       " classid=\"clsid:adb880a6-d8ff-11cf-9377-00aa003b7a11\""
                       " codebase=\"hhctrl.ocx#Version=4,74,8793,0\" width=\"12\" height=\"12\">");
    const char* frame = context->writer.targetFrame;
    if (engine == MODULE_MODCHM) {
      WriteObjectParam(context, "Command", "ALink,Menu");
      WriteObjectParam(context, "Button", "");
      WriteObjectParam(context, "Frame", frame);
      WriteObjectParam(context, "Item1", "");
      // Item1 is written empty above, so the keywords start at Item2.
      int item = 2;
      for (const char* key : keys) {
        const std::string name = "Item" + std::to_string(item++);
        WriteObjectParam(context, name.c_str(), key);
      }
    } else {
      WriteObjectParam(context, "Command", "Related Topics,MENU");
      WriteObjectParam(context, "Button", "");
      WriteObjectParam(context, "Frame", frame);
      // One counter runs across all keys: two topics for the first key and one for the second
      // become Item1 to Item3.
      int item = 1;
      for (const char* key : keys) {
        for (const RecordNode* topic : RelatedTopics(context, key)) {
          const auto* data = RecordData<TopicRecord>(topic);
          const std::string name = "Item" + std::to_string(item++);
          const std::string value = std::string(data->title) + ";" + FileNameOf(data->file);
          WriteObjectParam(context, name.c_str(), value.c_str());
        }
      }
    }
    // The link clicks the object through its id, so both must use the same `control` string.
    Write(context, Formatted("</object>&#160;<a href=\"JavaScript:%s.Click();\">%s</a>", control, text));
  }
  Write(context, "</p>");
}

}  // namespace

}  // namespace modchm

using namespace modchm;

// What p1 holds depends on the message: the callback table, a buffer size or the owning record.
// `owner` is therefore meaningful only in the record messages.
extern "C" LRESULT TSL_API FooterAlinkProc(LPARAM context, UINT message, WPARAM p1, LPARAM p2) {
  auto* owner = reinterpret_cast<RecordNode*>(p1);
  switch (message) {
    case EXTM_INIT:
      SetTable(reinterpret_cast<CallbackTable*>(p1));
      RegisterFooterRecords();
      return 0;
    case EXTM_GETNAME:
      // Here p1 is the size of the buffer and p2 the buffer itself; without them the call still
      // answers with the record type.
      if (p1 && p2)
        LoadStringUtf8(Instance(), IDS_ALINK_FOOTER_NAME, reinterpret_cast<char*>(p2), static_cast<int>(p1));
      return REC_HHALINK;
    case EXTM_GETORDER:
      return kAlinkFooterOrder;
    case EXTM_CREATEDEFAULTS:
      for (int16_t type : kFooterTypes) tslplugin::CreateRecordUnder(owner, type);
      return 0;
    case EXTM_ENSURERECORDS:
      for (int16_t type : kFooterTypes) tslplugin::EnsureRecordUnder(owner, type);
      return 0;
    case EXTM_WRITEBODY:
      // For this message the first parameter carries the page style's record, and the build
      // context comes in p2.
      WriteButton(reinterpret_cast<RecordNode*>(context), owner, reinterpret_cast<BuildContext*>(p2));
      return 0;
    case EXTM_ISINUSE:
      // The same count decides whether WriteButton writes, so a footer reported as unused, with 0,
      // puts nothing on the page.
      return ButtonCount(owner, reinterpret_cast<BuildContext*>(p2));
    default:
      return 0;
  }
}
