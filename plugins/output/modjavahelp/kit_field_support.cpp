// The kit field writers' shared steps.
#include "plugins/output/modjavahelp/kit_field_support.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "common/paths/url_path.h"
#include "common/text/text_encoding.h"
#include "convert/reader/link_text.h"
#include "convert/shared/link_context.h"
#include "convert/reader/text_buffer.h"
#include "convert/shared/topic_handlers.h"
#include "plugins/output/modjavahelp/help_set_files.h"
#include "plugins/output/modjavahelp/kit_fields.h"
#include "plugins/output/modjavahelp/modjavahelp.h"
#include "common/text/text_compare.h"

namespace modjavahelp {

namespace {

// Must match the signature of modbase's export exactly: the address is cast to this type, so the
// compiler cannot notice a difference.
typedef void(TSL_API* KitWarningProc)(int recordType, uint32_t id, UINT stringId,
                                      const char* text, int plainText);

}  // namespace

// The export is looked up on every call. If it is not found, the warning is dropped and the caller
// is not told.
void ReportKitWarning(int recordType, uint32_t id, UINT stringId, const char* text,
                      bool plainText) {
  const auto routine =
      reinterpret_cast<KitWarningProc>(tslplugin::ModbaseExport("ReportKitElementWarning"));
  if (routine) routine(recordType, id, stringId, text, plainText ? 1 : 0);
}

// The topic must not be null, since its data is read without a check.
std::string TopicPageName(const RecordNode* topic) {
  return tsl::PercentEncodeLink(FileNameOf(RecordData<TopicRecord>(topic)->file));
}

// Searches depth first, children before properties, and answers the record that directly holds a
// css rule, not the rule itself. The first such record wins.
const RecordNode* LinkStyleRules(const RecordNode* style) {
  if (!style) return nullptr;
  for (const RecordNode* r = style->child; r; r = r->next) {
    if (r->type == REC_CSS_RULE) return style;
    if (const RecordNode* found = LinkStyleRules(r)) return found;
  }
  for (const RecordNode* p = style->properties; p; p = p->properties)
    if (const RecordNode* found = LinkStyleRules(p)) return found;
  return nullptr;
}

// The name is compared without regard to case and the first match counts. A rule with an empty
// value looks the same as a missing one.
std::string LinkStyleRule(const RecordNode* style, const char* name) {
  const RecordNode* rules = LinkStyleRules(style);
  for (const RecordNode* r = rules ? rules->child : nullptr; r; r = r->next)
    if (r->type == REC_CSS_RULE && EqualNoCase(RecordData<CssRuleData>(r)->name, name))
      return RecordData<CssRuleData>(r)->value;
  return "";
}

std::string PlainTextOf(const char* html) {
  if (!html || !*html) return "";
  // The buffer starts zeroed and its last byte is withheld from the conversion, so the text stays
  // terminated: "<b>Hi</b>" has 9 characters, giving 10 bytes of which 9 are offered.
  std::vector<char> plain(strlen(html) + 1);
  HtmlToPlainText(html, plain.data(), static_cast<int>(plain.size() - 1));
  return plain.data();
}

std::string CopyIntoOutput(BuildContext* context, const char* path, const char* subfolder,
                           bool* copied) {
  char link[kLinkPathBytes];
  // The copy service gets a local buffer, whose content after success is the answer. A path longer
  // than the buffer is cut.
  lstrcpynA(link, path ? path : "", sizeof link);
  const bool done = link[0] && context->services.CopyFileToOutput &&
                    context->services.CopyFileToOutput(context, link, subfolder) != 0;
  if (copied) *copied = done;
  return done ? link : (path ? path : "");
}

}  // namespace modjavahelp
