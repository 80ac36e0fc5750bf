// Shared pieces of modtoc's writers.
#include "common/text/text_compare.h"
#include "plugins/navigation/modtoc/toc_output.h"

#include <cstdio>
#include <cstring>

#include "common/files/replaceable_file.h"
#include "common/text/text_format.h"
#include "common/paths/url_path.h"
#include "common/text/text_encoding.h"
#include "common/files/xml_escape.h"
#include "plugins/navigation/modtoc/modtoc_string_ids.h"
#include "common/files/utf8_files.h"
#include "common/text/system_error_text.h"

namespace modtoc {

namespace {

// A page that did not reach the disk whole. A name taken after the folder
// was listed (a file marked read-only, a folder) is refused only at the
// close: said as the open would have said it.
void ReportPageNotWritten(const std::string& path, bool opened) {
  // A page that never opened takes the first branch without the second test. The reason is read
  // from GetLastError, so no call that changes it may come between the failure and this report.
  if (!opened || !tsl::MayReplaceFile(path.c_str()))
    Report(REPORT_ERROR, IDS_MODTOC_CANT_CREATE, path.c_str(), tsl::SystemErrorText(GetLastError()).c_str());
  else
    Report(REPORT_ERROR, IDS_MODTOC_CANT_WRITE, path.c_str());
}

}  // namespace

// Opening zeroes the file object first, whether the page is gathered for
// the writers or opened at once: it is not zeroed twice, which a contents
// of thousands of pages would pay for each.
PageFile::PageFile(std::string path, tsl::PageWriteBehind* behind)
    : path_(std::move(path)), file_(new BufferedFile), behind_(behind) {
  // Without a writer the page is opened at once. After a failure, reported here, open_ stays
  // false: Line and Text then do nothing, and Close answers false without a second report.
  open_ = tsl::OpenPage(file_.get(), path_.c_str(), behind_);
  if (!open_) ReportPageNotWritten(path_, false);
}

PageFile::~PageFile() {
  // Close reports a failure itself; the caller that did not close has no
  // use for the answer.
  if (open_) (void)Close();
}

void PageFile::Line(std::string_view text) {
  // The view need not end in a null, which the C string call needs, so the text is copied first.
  if (open_) WriteBufferedLine(file_.get(), std::string(text).c_str());
}

void PageFile::Text(std::string_view text) {
  // Written by its length, without a copy and without a line end, so null bytes within the text do
  // not cut it short.
  if (open_) WriteBufferedBytes(file_.get(), text.data(), static_cast<uint32_t>(text.size()));
}

bool PageFile::Close() {
  if (!open_) return false;
  // Cleared before the close, so that neither the destructor nor a second call closes the file
  // again. A second call therefore answers false even if the first succeeded.
  open_ = false;
  // With a writer, true means only that the page was handed over; a later failure comes out in
  // CollectPagesWritten.
  if (tsl::ClosePage(file_.get(), behind_)) return true;
  ReportPageNotWritten(path_, true);
  return false;
}

bool CollectPagesWritten(tsl::PageWriteBehind& writer) {
  const std::vector<tsl::PageWriteFailure> failures = writer.Drain();
  for (const tsl::PageWriteFailure& failure : failures) {
    // ReportPageNotWritten takes its reason from the thread's last error, so the error kept with
    // each failure is put back first.
    SetLastError(failure.error);
    ReportPageNotWritten(failure.path, failure.opened);
  }
  return failures.empty();
}

// Both markups are put between single quotes in the script as they are, so they must hold no
// apostrophe and no line break.
void WriteNetscapeTest(PageFile& page, const std::string& oldMarkup, const std::string& markup) {
  page.Line("<script type=\"text/javascript\">");
  page.Line("<!--");
  page.Line("if ((navigator.appName.indexOf(\"Netscape\") != -1) && (parseInt(navigator.appVersion) <= 4))");
  page.Line("document.write('" + oldMarkup + "');");
  page.Line("else");
  page.Line("document.write('" + markup + "');");
  page.Line("//-->");
  page.Line("</script>");
}

// Works byte by byte: "a b.htm" becomes "a_b_htm", and a UTF-8 letter of two bytes becomes two
// underscores. Different texts can give the same result.
std::string SafeFileNamePart(std::string_view text) {
  std::string out;
  for (const char c : text) {
    const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '-' || c == '_';
    out += keep ? c : '_';
  }
  return out;
}

std::string HashText(std::string_view text) {
  uint32_t hash = 2166136261u;
  for (const char c : text) {
    // FNV-1a: the byte is mixed in before the multiplication, which wraps at 32 bits. The cast
    // keeps bytes from 0x80 up from being sign-extended over the whole hash.
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  char out[9];
  snprintf(out, sizeof out, "%08X", static_cast<unsigned>(hash));
  return out;
}

std::string UrlPath(std::string_view path) {
  // Changes the separators only; blanks and other characters are left for FileNameLink to escape.
  std::string out(path);
  for (char& c : out) {
    if (c == '\\') c = '/';
  }
  return out;
}

const GlobalPropertiesData* GlobalProperties(const BuildContext* context) {
  return context && context->globalProperties
             ? RecordData<GlobalPropertiesData>(context->globalProperties)
             : nullptr;
}

std::string TopicFrame(const BuildContext* context) {
  return context->writer.targetFrame[0] ? context->writer.targetFrame : "_top";
}

bool WritesScript(const BuildContext* context) { return !context->noScript; }

RecordNode* ContentsRoot(const BuildContext* context) {
  return context->contentsHead ? *context->contentsHead : nullptr;
}

bool IsLinkEntry(const RecordNode* entry) { return entry->type != REC_TOPIC; }

std::string EntryTitle(const RecordNode* entry) {
  switch (entry->type) {
    case REC_TOPIC:
      return RecordData<TopicRecord>(entry)->title;
    case REC_URL:
    case REC_CONTENTS_LINK:
      // Both link types keep their data as UrlData, whose title lies in the topic within it.
      return RecordData<UrlData>(entry)->topic.title;
    default:
      return "";
  }
}

std::string EntryTarget(const RecordNode* entry) {
  switch (entry->type) {
    case REC_TOPIC:
      return UrlPath(RecordData<TopicRecord>(entry)->file);
    case REC_URL:
    case REC_CONTENTS_LINK:
      return RecordData<UrlData>(entry)->url;
    default:
      return "";
  }
}

std::string BelowOutputFolder(const BuildContext* context, std::string urlPath) {
  const std::string root = UrlPath(OutputFolderOf(context));
  // With the root "C:/out/", "C:/out/sub/Tips.htm" becomes "sub/Tips.htm". A path outside the
  // root, or equal to it, is returned unchanged, so the result is not emptied. Case is ignored, as
  // Windows file names do.
  if (!root.empty() && urlPath.size() > root.size() &&
      StartsWithNoCase(urlPath, root)) {
    urlPath.erase(0, root.size());
  }
  return urlPath;
}

std::string EntryLink(const BuildContext* context, const RecordNode* entry) {
  std::string link = EntryTarget(entry);
  // Link entries keep what the author wrote; only the topics' own file
  // names are made into links here.
  if (entry->type != REC_TOPIC) return link;
  // The folder is taken off before escaping: once its blanks were escaped, a path would no longer
  // match the root.
  return tsl::FileNameLink(BelowOutputFolder(context, link));
}

void CollectPreOrder(RecordNode* first, std::vector<RecordNode*>* entries) {
  for (RecordNode* entry = first; entry; entry = entry->next) {
    entries->push_back(entry);
    // An entry comes before its children, and they come before its next sibling. Only children
    // recurse, so the stack grows with the nesting and not with the length of a list.
    CollectPreOrder(entry->child, entries);
  }
}

int EntryDepth(const RecordNode* entry) {
  // A top entry has depth 1. Counting stops at the first parent that is not a contents entry, so a
  // container above the tree adds nothing.
  int depth = 1;
  for (const RecordNode* parent = entry->parent; parent; parent = parent->parent) {
    if (parent->type != REC_TOPIC && parent->type != REC_URL && parent->type != REC_CONTENTS_LINK)
      break;
    ++depth;
  }
  return depth;
}

std::string ColorHex(COLORREF color) {
  char text[kColorTextSize];
  // A COLORREF keeps red in its lowest byte, so the parts are taken out one by one: RGB(0x10,
  // 0x20, 0x30) gives "#102030".
  snprintf(text, sizeof text, "#%02X%02X%02X", GetRValue(color), GetGValue(color),
           GetBValue(color));
  return text;
}

COLORREF ColorOr(COLORREF color, int systemColor) {
  return color == kNoColor ? GetSysColor(systemColor) : color;
}

std::string CssColor(COLORREF color, int systemColor) {
  // Ends in a semicolon so that further declarations can be appended directly.
  return "color:" + ColorHex(ColorOr(color, systemColor)) + ";";
}

RecordNode* AddCssRule(BuildContext* context, const std::string& selector,
                       const std::string& declarations) {
  // Null also when the build offers no such service, so callers must expect it; AddStyleRecordCss
  // accepts a null rule.
  if (!context->services.AddCssStringRecord) return nullptr;
  return context->services.AddCssStringRecord(context, selector.c_str(), declarations.c_str());
}

void AddStyleRecordCss(BuildContext* context, RecordNode* css, RecordNode* style) {
  if (!css || !style || !Table()) return;
  // The style's own type adds its declarations to the rule; a type without a handler leaves the
  // rule as it is.
  if (RecordHandler* handler = Table()->GetRecordHandlerPntr(style->type)) {
    SendRecordMessage(handler, style, RECM_ADDCSS, reinterpret_cast<WPARAM>(css),
                      reinterpret_cast<LPARAM>(context));
  }
}

}  // namespace modtoc
