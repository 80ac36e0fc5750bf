// The build's CSS rules made from declaration texts, and the project's
// style sheet written from the build's CSS list.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "common/files/buffered_file.h"
#include "common/files/replaceable_file.h"
#include "common/text/small_html_tag_reader.h"
#include "interfaces/record_flags.h"
#include "interfaces/record_types.h"
#include "common/text/text_compare.h"
#include "host/engine/engine_ids.h"
#include "host/engine/engine_internal.h"
#include "host/modbase_internal.h"
#include "host/build_driver/page_services.h"
#include "common/files/utf8_files.h"
#include "common/text/system_error_text.h"
#include "convert/shared/conversion.h"
#include "convert/style_sheet/style_sheet.h"

using namespace modbase;

namespace {

// Turns declaration texts into tag records on the context's CSS list and writes that list out as a
// style sheet. A rule keeps its declarations as a run of zero-ended names and values, which
// AddDeclarations fills and WriteRule walks. Rules must be on the list before WriteCssFile runs,
// since it sorts the list in place and then writes it once from head to end.
constexpr int kCssMinimumBytes = 512;

// Narrows the view without copying, so the result lives only as long as the text behind it. Text
// of blanks alone comes back empty.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r' ||
                           text.front() == '\n'))
    text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' ||
                           text.back() == '\n'))
    text.remove_suffix(1);
  return text;
}

// Declarations are "name:value;" pairs. Only the first ':' of a pair
// separates: values such as url(http://host/a.gif) hold colons of their own.
void AddDeclarations(RecordNode* rule, std::string_view declarations) {
  // "color : red; ;margin:0" gives color/red and margin/0: the blank piece between has no colon
  // and is passed over.
  while (!declarations.empty()) {
    const size_t end = declarations.find(';');
    std::string_view pair = declarations.substr(0, end);
    // Without a last ';' end is npos, and npos + 1 wraps to 0: the same text would be taken again
    // without end.
    declarations = end == std::string_view::npos ? std::string_view() : declarations.substr(end + 1);
    const size_t colon = pair.find(':');
    if (colon == std::string_view::npos) continue;
    const std::string name(Trim(pair.substr(0, colon)));
    const std::string value(Trim(pair.substr(colon + 1)));
    // A pair without a name is dropped because an empty name marks the end of the stored pairs; an
    // empty value is passed on.
    if (!name.empty()) AddTagAttribute(rule, name.c_str(), value.c_str());
  }
}

void WriteRule(BufferedFile* file, const RecordNode* rule) {
  const TagRecord* tag = RecordData<TagRecord>(rule);
  WriteBufferedString(file, tag->name);
  WriteBufferedString(file, "{\r\n");
  // The values "color", "red" and then an empty name write one line, "  color:red;". The step past
  // each value's zero lands on the next name or on the empty one that ends the loop.
  for (const char* pair = tag->values; pair && *pair;) {
    const char* value = pair + strlen(pair) + 1;
    WriteBufferedString(file, "  ");
    WriteBufferedString(file, pair);
    WriteBufferedByte(file, ':');
    WriteBufferedString(file, value);
    WriteBufferedString(file, ";\r\n");
    pair = value + strlen(value) + 1;
  }
  WriteBufferedString(file, "}\r\n");
}

// False both for a rule without a buffer and for one whose first name is empty, so that no empty
// braces are written.
bool HasDeclarations(const RecordNode* rule) {
  const TagRecord* tag = RecordData<TagRecord>(rule);
  return tag->values && tag->values[0];
}

// Descending by selector, without regard to case; equal selectors keep
// their order.
void SortCssList(RecordNode** head) {
  // The pointers are gathered first because relinking overwrites next. The records themselves stay
  // where they are, and pointers to them remain good.
  std::vector<RecordNode*> rules;
  for (RecordNode* rule = *head; rule; rule = rule->next) rules.push_back(rule);
  // Of two rules with one selector the later wins in CSS, so a sort that swapped equals could
  // change how pages look.
  std::stable_sort(rules.begin(), rules.end(), [](RecordNode* a, RecordNode* b) {
    return CompareAsciiNoCase(FieldText(RecordData<TagRecord>(a)->name),
                              FieldText(RecordData<TagRecord>(b)->name)) > 0;
  });
  RecordNode* previous = nullptr;
  for (RecordNode* rule : rules) {
    rule->prev = previous;
    rule->next = nullptr;
    if (previous)
      previous->next = rule;
    else
      *head = rule;
    previous = rule;
  }
}

// Offers the global settings' HTML tag rules to the context's AddStyleToCss, only those with
// cssMode 1 or 2. Without that service, the table or the settings folder it does nothing.
void AddHtmlTagStyles(BuildContext* context) {
  if (!context->services.AddStyleToCss || !g_table) return;
  RecordNode* folder = FindInLinkedList(g_table->GlobalSettingsList, FindRecordType, 0,
                                        REC_HTML_TAGS);
  if (!folder) return;
  for (RecordNode* rule = folder->child; rule; rule = rule->next) {
    if (rule->type != REC_HTML_TAG) continue;
    const HtmlTagData* data = RecordData<HtmlTagData>(rule);
    if (data->cssMode == 1 || data->cssMode == 2)
      context->services.AddStyleToCss(context, nullptr, data->name, rule);
  }
}

}  // namespace

extern "C" RecordNode* TSL_API AddCssStringRecord(BuildContext* context, const char* selector,
                                                  const char* declarations) {
  if (!context || !selector) return nullptr;
  // The rules are found and linked through the table the build keeps
  // beside them, as the style sheets' rules are.
  EntryConversion conversion(context);
  CssRuleTable& rules = conversion.get().cssRules;
  // A paragraph or span rule already there is returned as it stands: the declarations passed in
  // are not merged into it.
  if (RecordNode* existing =
          FindCssRecord(rules, context->cssRecords, uint32_t{TAG_PARAGRAPH_RULE} | TAG_SPAN_RULE, selector))
    return existing;
  RecordNode* rule = NewTagRecord(selector);
  if (!rule) return nullptr;
  // Marked used from the start, so the rule is written even when usedCssOnly is set.
  rule->flags = uint32_t{TAG_PARAGRAPH_RULE} | RECORD_USED;
  const std::string_view text = declarations ? declarations : "";
  // A text of 600 characters gets 601 bytes, a short or missing one 512.
  const int capacity = std::max<int>(kCssMinimumBytes, static_cast<int>(text.size()) + 1);
  TagRecord* tag = RecordData<TagRecord>(rule);
  tag->values = static_cast<char*>(AllocateHeapMemory(capacity));
  if (tag->values) tag->valuesCapacity = capacity;
  AddDeclarations(rule, text);
  rules.Append(&context->cssRecords, rule);
  return rule;
}

int TSL_API WriteCssFile(BuildContext* context, HINSTANCE module, const char* path) {
  if (!context) return 0;
  std::string target = path ? path : "";
  // Only the project's own sheet takes in the HTML tag styles, and before the sort below. For a
  // project file "guide.v2.prj" it is "guide.v2.css" in the output folder, as only the last
  // extension goes.
  if (!path) {
    AddHtmlTagStyles(context);
    std::string name = context->projectPath ? FileNameOf(context->projectPath) : "";
    if (const size_t dot = name.rfind('.'); dot != std::string::npos) name.resize(dot);
    target = OutputFolderOf(context) + name + ".css";
  }
  const HINSTANCE reporter = module ? module : g_instance;
  BufferedFile* file = static_cast<BufferedFile*>(AllocateHeapMemory(sizeof(BufferedFile)));
  if (!file) return 0;
  if (!OpenBufferedFile(file, target.c_str(), kWriteWholePage)) {
    // The reason is read before the report and the release of the memory, as either could change
    // the last error.
    const std::string reason = tsl::SystemErrorText(GetLastError());
    if (g_table && g_table->ReportMessage)
      g_table->ReportMessage(REPORT_ERROR, reporter, MAKEINTRESOURCEA(IDS_CANT_CREATE), target.c_str(),
                             reason.c_str());
    FreeHeapMemory(file);
    return 0;
  }
  SortCssList(&context->cssRecords);
  for (RecordNode* rule = context->cssRecords; rule; rule = rule->next) {
    if (!HasDeclarations(rule)) continue;
    if (context->usedCssOnly && !(rule->flags & RECORD_USED)) continue;
    WriteRule(file, rule);
  }
  // The writes above go unchecked; this result alone decides whether the sheet counts as written.
  const int closed = CloseBufferedFile(file);
  FreeHeapMemory(file);
  if (!closed) {
    // A name taken after the folder was listed (a file marked read-only, a
    // folder) is refused only now: said as the open would have said it.
    const bool refused = !tsl::MayReplaceFile(target.c_str());
    const std::string reason = refused ? tsl::SystemErrorText(GetLastError()) : std::string();
    if (g_table && g_table->ReportMessage) {
      if (refused)
        g_table->ReportMessage(REPORT_ERROR, reporter, MAKEINTRESOURCEA(IDS_CANT_CREATE), target.c_str(),
                               reason.c_str());
      else
        g_table->ReportMessage(REPORT_ERROR, reporter, MAKEINTRESOURCEA(IDS_CANT_WRITE), target.c_str());
    }
    return 0;
  }
  return 1;
}
