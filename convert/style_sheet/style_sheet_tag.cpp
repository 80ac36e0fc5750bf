// The document's style sheets: its style elements and the sheets it
// links are parsed into the build's CSS rules; neither is written.
#include <cstring>
#include <string>

#include "common/paths/path_parts.h"
#include "common/text/small_html_tag_reader.h"
#include "common/text/text_compare.h"
#include "common/paths/url_path.h"
#include "common/text/system_error_text.h"
#include "convert/convert_string_ids.h"
#include "convert/build_services.h"
#include "convert/copy/copy_file.h"
#include "convert/copy/copy_source.h"
#include "convert/style_sheet/style_sheet.h"
#include "convert/style_sheet/style_sheet_differences.h"
#include "convert/reader/tag_values.h"
#include "convert/shared/topic_writer.h"

namespace {

const char* DocumentPath(const BuildContext* context) {
  const RecordNode* tocItem = context->currentTocItem;
  return tocItem && tocItem->type == REC_TOC_ITEM ? RecordData<TocItemData>(tocItem)->src : "";
}

// What copying a sheet's picture takes: the build and its conversion.
struct SheetBuild {
  BuildContext* context;
  Conversion& conversion;
};

bool CopySheetImage(void* opaque, const char* url, char* out, int size) {
  const SheetBuild& build = *static_cast<SheetBuild*>(opaque);
  BuildContext* context = build.context;
  if (!context->services.CopyFileToOutput) return false;
  char path[kLinkPathBytes];
  // A picture named longer than a path can be keeps its url as written (a
  // local one said): cut, it would name another picture or none.
  if (!tsl::StoreIfFits(url, path, sizeof path)) {
    constexpr size_t kShownChars = 60;
    if (IsLocalFileReference(url))
      ReportValueOnce(context, build.conversion, url,
                      ("url(" + std::string(url).substr(0, kShownChars) + "...)").c_str(), IDS_LINK_VALUE_TOO_LONG);
    return false;
  }
  if (!context->services.CopyFileToOutput(context, path, context->imageFolder)) return false;
  lstrcpynA(out, path, size);
  return true;
}

StyleSheetTarget TargetOf(SheetBuild& build) {
  BuildContext* context = build.context;
  StyleSheetTarget target{};
  target.cssList = &context->cssRecords;
  target.rules = &build.conversion.cssRules;
  target.tocItem = context->currentTocItem;
  target.collect = context->pass == 1 || context->kitProject || InIncludedMode(context);
  target.borderPara = context->convertBorders != 0;
  target.copyImage = CopySheetImage;
  target.context = &build;
  // Each document's sheet is read once in the first pass: that is where a
  // class two pages define otherwise is told.
  if (context->pass == 1) target.differences = &TopicWriterHost();
  return target;
}

bool SheetAlreadyRead(BuildContext* context, const char* path) {
  for (const RecordNode* entry = context->styleSheetFiles; entry; entry = entry->next)
    if (EqualNoCase(RecordData<OutputFileEntry>(entry)->path, path)) return true;
  auto* entry = static_cast<RecordNode*>(AllocateMemory(sizeof(RecordNode) + sizeof(OutputFileEntry)));
  if (entry) {
    entry->type = REC_OUTPUT_FILENAME;
    lstrcpynA(RecordData<OutputFileEntry>(entry)->path, path, MAX_PATH + 1);
    AppendToLinkedList(&context->styleSheetFiles, nullptr, entry, nullptr);
  }
  return false;
}

// Parses the sheet into the build's rules; a sheet not taken whole for want
// of memory is reported with its file, as an error: pages written without
// its rules would not look as the author made them.
void ParseSheet(BufferedFile* file, BuildContext* context, Conversion& conversion, const char* sheetPath) {
  SheetBuild build{context, conversion};
  StyleSheetTarget target = TargetOf(build);
  // A pass that takes no rules learns of a sheet only where it ends and
  // what its bytes say: the same bytes the first pass read tell the same.
  StyleSheetFacts facts;
  std::string missing;
  if (target.collect || target.differences || !conversion.keptStyleSheets.Skip(sheetPath, file, &facts)) {
    const KeptStyleSheets::Start start = KeptStyleSheets::StartOf(file);
    missing = ParseStyleSheet(file, &target);
    facts = {target.wordDocument, target.cut};
    if (context->pass == 1 && missing.empty()) conversion.keptStyleSheets.Keep(sheetPath, start, file, facts);
  }
  if (facts.wordDocument) context->writer.wordDocument = 1;
  if (facts.cut) {
    const std::string limit = std::to_string(kStyleSheetBytes);
    ReportConvertMessage(TopicWriterHost(), REPORT_WARNING, IDS_CONVERT_SHEET_CUT, sheetPath, limit.c_str());
  }
  if (missing.empty()) return;
  const std::string reason = tsl::SystemErrorText(ERROR_NOT_ENOUGH_MEMORY);
  ReportConvertMessage(TopicWriterHost(), REPORT_ERROR, IDS_CONVERT_SHEET_NOT_READ, sheetPath, reason.c_str(),
                       missing.c_str());
}

void ParseLinkedSheet(BuildContext* context, Conversion& conversion, const RecordNode* link) {
  char relation[32];
  char path[kLinkPathBytes];
  if (!GetTagValue(link, "rel", relation, sizeof relation) || !EqualNoCase(relation, "StyleSheet"))
    return;
  if (!ReadLinkAttribute(context, conversion, link, "href", path)) return;
  // A sheet whose full path does not fit is not looked for by the
  // relative name, which the process's current folder would answer.
  if (!ResolveLinkOfDocument(context, conversion, DocumentPath(context), path, sizeof path)) return;
  if (SheetAlreadyRead(context, path)) return;
  // A missing sheet is no error. Its rules go into the site as a copied
  // file does, so it passes the same judgement first: a device or a file
  // of the system is never read (a device that never ends would hold the
  // build), and a sheet from outside the document's and the project's
  // folders is read with a warning naming it.
  if (IsMissingSource(path)) return;
  if (JudgeCopySource(context, conversion, path, nullptr) == CopySourceVerdict::kRefused) return;
  BufferedFile sheet;
  if (!OpenBufferedFile(&sheet, path, GENERIC_READ)) return;
  ParseSheet(&sheet, context, conversion, path);
  CloseReadBufferedFile(&sheet);
}

}  // namespace

void HandleStyleSheetTag(BufferedFile* file, BuildContext* context, Conversion& conversion, RecordNode* tag) {
  const TagRecord* data = RecordData<TagRecord>(tag);
  const bool end = data->name[0] == '/';
  const bool link = EqualNoCase(end ? data->name + 1 : data->name, "link");
  if (IsCopyingThrough(context, conversion)) {
    AppendTagToTextBuffer(ParagraphOf(context), tag,
                          link && !end ? EmptyElementEnd(context) : nullptr);
    return;
  }
  if (end) return;
  if (link) {
    ParseLinkedSheet(context, conversion, tag);
    return;
  }
  ParseSheet(file, context, conversion, DocumentPath(context));
}

void ReportStyleSheetDifferences(BuildContext* context) {
  ReportDifferentDefinitions(TopicWriterHost(), context->cssRecords);
}

RecordNode* TSL_API AddStyleToCss(BuildContext* context, RecordNode* css, const char* selector,
                                  RecordNode* style) {
  RecordNode* target = css;
  if (!target) {
    if (!selector || !*selector) return nullptr;
    EntryConversion conversion(context);
    CssRuleTable& rules = conversion.get().cssRules;
    target = FindCssRecord(rules, context->cssRecords, TAG_PARAGRAPH_RULE, selector);
    if (!target) {
      target = NewTagRecord(selector);
      if (!target) return nullptr;
      target->flags = TAG_PARAGRAPH_RULE;
      rules.Append(&context->cssRecords, target);
    }
    target->flags |= RECORD_USED;
  }
  // The style's own records add their declarations through their owners.
  const CallbackTable* callbacks = TopicPageCallbacks();
  if (!style || !callbacks || !callbacks->GetRecordHandlerPntr) return target;
  for (const int type : {REC_CSS_RULES, REC_WATERMARK, REC_ZEP_CSSRULES}) {
    RecordNode* record = FindChildOrProperty(style, type);
    RecordHandler* handler = record ? callbacks->GetRecordHandlerPntr(type) : nullptr;
    if (handler && handler->pageProc)
      SendRecordMessage(handler, record, RECM_ADDCSS, reinterpret_cast<WPARAM>(target),
                        reinterpret_cast<LPARAM>(context));
  }
  return target;
}
