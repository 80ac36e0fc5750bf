#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "common/files/page_write_behind.h"
#include "common/files/replaceable_file.h"
#include "common/settings/settings.h"
#include "common/text/system_error_text.h"
#include "common/files/xml_escape.h"
#include "convert/build_services.h"
#include "convert/convert_string_ids.h"
#include "convert/copy/copy_file.h"
#include "convert/page/topic_file_writer.h"
#include "convert/shared/conversion.h"
#include "convert/shared/topic_handlers.h"
#include "convert/shared/topic_page.h"

namespace {

constexpr intptr_t kNoTopicFile = -1;

// A page that did not reach the disk whole was not put in place and must
// not pass for written. One whose name was taken after its folder was
// listed (a file marked read-only, a folder) is refused only now, and is
// reported as its open would have reported it, with the reason.
void ReportPageNotPlaced(const char* path) {
  if (!tsl::MayReplaceFile(path))
    ReportPageNotOpened(path);
  else
    ReportConvertMessage(TopicWriterHost(), REPORT_ERROR, IDS_CONVERT_CANT_WRITE, path);
}

std::string TopicFilePath(const BuildContext* context) {
  if (!context->currentTopic) return {};
  return RecordData<TopicRecord>(context->currentTopic)->file;
}

// The topic file with ".xml" in place of its extension.
std::string XmlTwinOf(const std::string& path) {
  const size_t slash = path.find_last_of("\\/");
  const size_t dot = path.find_last_of('.');
  const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return (hasExtension ? path.substr(0, dot) : path) + ".xml";
}

// Collected in pieces so that one call of the slot carries a run of text.
class PieceWriter {
 public:
  explicit PieceWriter(BuildContext* context) : context_(context) {}
  void Add(std::string_view text) { text_.append(text); }
  void AddEscaped(const char* text) {
    // Most names and values need no reference: those are appended as they
    // are, without an escaped copy made first.
    const std::string_view given(text ? text : "");
    const auto plain = [](char c) { return !IsXmlReferencedByte(static_cast<unsigned char>(c)); };
    if (std::all_of(given.begin(), given.end(), plain))
      text_.append(given);
    else
      text_ += EscapeXmlText(given);
  }
  int Flush() { return text_.empty() ? 1 : WritePageText(context_, text_); }

 private:
  BuildContext* context_;
  std::string text_;
};

}  // namespace

int WritePageText(BuildContext* context, const char* text) {
  if (!text || !*text) return 1;
  return context->services.WriteToHtmlFile ? context->services.WriteToHtmlFile(context, text)
                                           : WriteToHtmlFile(context, text);
}

int WritePageText(BuildContext* context, const std::string& text) { return WritePageText(context, text.c_str()); }

HtmlFileWriter* TopicFileWriter(const BuildContext* context) {
  const intptr_t handle = context->writer.htmlFile;
  return handle == kNoTopicFile || handle == 0 ? nullptr
                                               : reinterpret_cast<HtmlFileWriter*>(handle);
}

int OpenTopicFile(BuildContext* context, Conversion* conversion) {
  if (TopicFileWriter(context)) CloseTopicFile(context, conversion);
  context->writer.htmlFile = kNoTopicFile;
  std::string path = TopicFilePath(context);
  if (path.empty()) {
    SetLastError(ERROR_INVALID_NAME);
    return 0;
  }
  if (InXmlMode(context)) path = XmlTwinOf(path);
  SpareHtmlFileWriter* spare = conversion ? &conversion->spareWriter : nullptr;
  if (conversion && conversion->pages == PageTarget::kCounted) {
    HtmlFileWriter* counting = OpenCountingHtmlFileWriter(path.c_str(), spare);
    context->writer.htmlFile = counting ? reinterpret_cast<intptr_t>(counting) : kNoTopicFile;
    return counting ? 1 : 0;
  }
  // The page's folder is made only when the page cannot be made without
  // it: a build writes thousands of pages into folders that are there.
  tsl::PageWriteBehind* const behind = EntryConversion(context).get().pageWriter;
  HtmlFileWriter* writer = OpenHtmlFileWriter(path.c_str(), behind, spare);
  DWORD error = GetLastError();
  const size_t slash = path.find_last_of("\\/");
  if (!writer && slash != std::string::npos && CreatePath(path.substr(0, slash).c_str())) {
    writer = OpenHtmlFileWriter(path.c_str(), behind, spare);
    error = GetLastError();
  }
  if (!writer) {
    // The reason of the open, which the caller tells.
    SetLastError(error);
    return 0;
  }
  context->writer.htmlFile = reinterpret_cast<intptr_t>(writer);
  return 1;
}

void ReportPageNotOpened(const char* file) {
  const DWORD error = GetLastError();
  ReportConvertMessage(TopicWriterHost(), REPORT_ERROR,
                       error == ERROR_FILE_READ_ONLY ? IDS_CONVERT_CANT_REPLACE : IDS_CONVERT_CANT_CREATE, file,
                       tsl::SystemErrorText(error).c_str());
}

int CloseTopicFile(BuildContext* context, Conversion* conversion) {
  HtmlFileWriter* writer = TopicFileWriter(context);
  context->writer.htmlFile = kNoTopicFile;
  if (!writer) return 1;
  const std::string path = writer->file.path;
  if (CloseHtmlFileWriter(writer, conversion ? &conversion->spareWriter : nullptr)) return 1;
  ReportPageNotPlaced(path.c_str());
  return 0;
}

void WaitForTopicPage(const BuildContext* context, const std::string& path) {
  if (tsl::PageWriteBehind* writer = EntryConversion(context).get().pageWriter) writer->WaitFor(path.c_str());
}

bool CollectWrittenPages(tsl::PageWriteBehind* writer, bool stopped) {
  if (!writer) return true;
  const std::vector<tsl::PageWriteFailure> failures = stopped ? writer->Stop() : writer->Drain();
  bool pagesPlaced = true;
  for (const tsl::PageWriteFailure& failure : failures) {
    SetLastError(failure.error);
    // A copy that failed is warned of as one made at once is: the build
    // goes on without it.
    if (!failure.source.empty()) {
      ReportCopyFailure(failure.source.c_str(), failure.path.c_str(), failure.error);
      continue;
    }
    pagesPlaced = false;
    if (failure.opened)
      ReportPageNotPlaced(failure.path.c_str());
    else
      ReportPageNotOpened(failure.path.c_str());
  }
  return pagesPlaced;
}

void DiscardTopicFile(BuildContext* context, Conversion* conversion) {
  HtmlFileWriter* writer = TopicFileWriter(context);
  context->writer.htmlFile = kNoTopicFile;
  DiscardHtmlFileWriter(writer, conversion ? &conversion->spareWriter : nullptr);
}

int TSL_API WriteToHtmlFile(BuildContext* context, const char* text) {
  if (context->pass != 2) return 1;
  HtmlFileWriter* writer = TopicFileWriter(context);
  if (!writer) return 0;
  if (!text || !*text) return 1;
  const int length = static_cast<int>(strlen(text));
  int taken = 0;
  WriteFormattedHtml(writer, text, length, &taken);
  if (taken == length) return 1;
  // The disk is full or gone: the page is dropped whole rather than left
  // half written, and the error stops the walk.
  const std::string path = writer->file.path;
  DiscardTopicFile(context);
  ReportConvertMessage(TopicWriterHost(), REPORT_ERROR, IDS_CONVERT_CANT_WRITE, path.c_str());
  return 0;
}

int WriteEscapedToHtmlFile(BuildContext* context, const char* text) {
  PieceWriter out(context);
  out.AddEscaped(text);
  return out.Flush();
}

int WriteTagToHtmlFile(BuildContext* context, const RecordNode* tag, int start) {
  const TagRecord* data = RecordData<TagRecord>(tag);
  const char* name = data->name[0] == '/' ? data->name + 1 : data->name;
  PieceWriter out(context);
  if (!start) {
    out.Add("</");
    out.Add(name);
    out.Add(">");
    return out.Flush();
  }
  out.Add("<");
  out.Add(name);
  const char* declarations = data->style ? RecordData<TagRecord>(data->style)->values : nullptr;
  if (declarations && *declarations) {
    out.Add(" style=\"");
    for (const char* p = declarations; *p;) {
      const char* value = p + strlen(p) + 1;
      out.AddEscaped(p);
      out.Add(":");
      // A value of several words (a two-word font name) stays one value.
      const bool quoted =
          strchr(value, ' ') != nullptr && value[0] != '\'' && value[0] != '"';
      if (quoted) out.Add("'");
      out.AddEscaped(value);
      if (quoted) out.Add("'");
      out.Add(";");
      p = value + strlen(value) + 1;
    }
    out.Add("\"");
  }
  for (const char* p = data->values; p && *p;) {
    const char* value = p + strlen(p) + 1;
    out.Add(" ");
    out.Add(p);
    out.Add("=\"");
    out.AddEscaped(value);
    out.Add("\"");
    p = value + strlen(value) + 1;
  }
  out.Add(">");
  return out.Flush();
}
