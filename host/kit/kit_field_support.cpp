// The kit field writers' shared steps: finding and marking records, the
// built topics, element ids, the warning routine and the paragraph.
#include <cstdio>
#include <cstring>
#include <vector>

#include "common/text/small_html_tag_reader.h"
#include "common/paths/url_path.h"
#include "convert/convert_string_ids.h"
#include "convert/reader/link_text.h"
#include "convert/reader/text_buffer.h"
#include "convert/shared/topic_handlers.h"
#include "host/engine/engine_internal.h"
#include "host/kit/kit_build.h"
#include "host/kit/kit_fields.h"
#include "host/modbase_internal.h"

namespace modbase {

namespace {

KitBuildState g_kitBuild;

// The prefix is three letters for each type, so with eight hexadecimal digits a locator takes 11
// characters and its terminator. A link with id 0x1A2B is reported as LNK00001A2B.
const char* LocatorPrefix(int type) {
  switch (type) {
    case REC_ZEP_TOPIC: return "TOP";
    case REC_ZEP_LINK: return "LNK";
    case REC_ZEP_PICTURE: return "PIC";
    case REC_ZEP_BUTTON: return "BTN";
    case REC_ZEP_TABBAR: return "TAB";
    case REC_ZEP_COLUMN: return "COL";
    case REC_ZEP_ADDON: return "ADD";
    default: return "ZEP";
  }
}

}  // namespace

KitBuildState& CurrentKitBuild() { return g_kitBuild; }

RecordNode* TakeKitRecord(const BuildContext* context, int type, uint32_t id, UINT missingId) {
  RecordNode* record = FindKitRecord(context, type, id);
  if (!record) {
    ReportKitElementWarning(type, id, missingId, nullptr, 0);
    return nullptr;
  }
  MarkKitRecordUsed(record);
  return record;
}

// WriteLinkField reads RECORD_USED before it calls this, to warn only at a record's first use;
// marking a link earlier would silence its warnings.
void MarkKitRecordUsed(RecordNode* record) {
  if (!record) return;
  record->flags |= RECORD_USED;
  // A topic met in several documents keeps the last one, as each call overwrites the field.
  const KitBuildState& build = CurrentKitBuild();
  if (!build.previewTopic && build.currentDocument && record->type == REC_ZEP_TOPIC)
    RecordData<ZepTopicData>(record)->document = build.currentDocument;
}

std::string KitProjectFile(const BuildContext* context, const char* path) {
  char full[MAX_PATH * 2];
  lstrcpynA(full, path ? path : "", sizeof(full));
  // An empty path skips this step and stays empty. Without a context or project path, the path is
  // returned as it was given.
  if (full[0] && context && context->projectPath && !MakeAbsolutePath(context->projectPath, full, sizeof(full))) {
    Report(REPORT_ERROR, IDS_CONVERT_MACRO_NOT_FILLED, path);
    return {};
  }
  return full;
}

// The digits are padded to a fixed width: 0x2F gives ZEP0000002F. WriteSection puts the same
// string in the script call and in the element it shows or hides, so both must come from here.
std::string KitElementId(uint32_t id) {
  char text[16];
  snprintf(text, sizeof(text), "ZEP%08X", static_cast<unsigned>(id));
  return text;
}

const TopicRecord* CurrentBuiltTopic(const BuildContext* context) {
  RecordNode* current = context ? context->currentTopic : nullptr;
  return current && current->type == REC_TOPIC ? RecordData<TopicRecord>(current) : nullptr;
}

RecordNode* AddKitCssRule(BuildContext* context, const std::string& selector,
                          const std::string& declarations) {
  AddCssStringRecordProc add = context->services.AddCssStringRecord;
  // The slot may be empty; the null returned then makes AddRecordCss do nothing.
  return add ? add(context, selector.c_str(), declarations.c_str()) : nullptr;
}

void AddRecordCss(BuildContext* context, RecordNode* record, RecordNode* rule) {
  RecordHandler* handler = record && rule ? GetRecordHandlerPntr(record->type) : nullptr;
  if (handler)
    SendRecordMessage(handler, record, RECM_ADDCSS, reinterpret_cast<WPARAM>(rule),
                      reinterpret_cast<LPARAM>(context));
}

// Properties are searched before children and the first match ends the search. True means a
// css-rules record was found, even if its type has no handler or rule is null.
bool AddCssRulesOf(BuildContext* context, RecordNode* record, RecordNode* rule) {
  if (!record) return false;
  for (RecordNode* p = record->properties; p; p = p->properties)
    if (p->type == REC_CSS_RULES || p->type == REC_ZEP_CSSRULES) {
      AddRecordCss(context, p, rule);
      return true;
    }
  for (RecordNode* c = record->child; c; c = c->next)
    if (c->type == REC_CSS_RULES || c->type == REC_ZEP_CSSRULES) {
      AddRecordCss(context, c, rule);
      return true;
    }
  return false;
}

}  // namespace modbase

extern "C" void TSL_API ReportKitElementWarning(int recordType, uint32_t id, UINT stringId,
                                                const char* text, int plainText) {
  char locator[16];
  snprintf(locator, sizeof(locator), "%s%08X", modbase::LocatorPrefix(recordType),
           static_cast<unsigned>(id));
  // Declared outside the block because text may point into it until ReportText returns.
  std::vector<char> plain;
  if (text && plainText) {
    const size_t length = strlen(text);
    // The extra byte is zero and lies beyond the size passed on, so it ends the text even when the
    // converted text fills the rest.
    plain.resize(length + 1);
    HtmlToPlainText(text, plain.data(), static_cast<int>(length));
    text = plain.data();
  }
  modbase::ReportText(REPORT_WARNING, stringId, locator, text);
}
