// The frameset page of a browser build: the frames layout written as
// nested frameset elements, each frame's page made by its proc.
#include <cstdio>
#include <string>

#include "common/files/buffered_file.h"
#include "common/files/replaceable_file.h"
#include "common/helpdata/html_prologue.h"
#include "common/text/system_error_text.h"
#include "interfaces/record_types.h"
#include "common/text/text_compare.h"
#include "common/text/text_encoding.h"
#include "convert/reader/link_text.h"
#include "host/engine/engine_ids.h"
#include "host/engine/engine_internal.h"
#include "host/engine/frameset_layout.h"
#include "host/modbase_internal.h"
#include "host/build_driver/page_services.h"
#include "common/files/utf8_files.h"

using namespace modbase;

namespace {

constexpr char kFramesetDoctype[] =
    "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Frameset//EN\" "
    "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-frameset.dtd\">";

// The size list of one frameset element. Nested framesets of the same
// direction are flattened into it; their frames' shares are scaled by the
// nested frameset's own share, so the page shows the proportions drawn.
void AppendSizes(RecordNode* first, int32_t kind, int basis, std::string& text, bool& firstEntry) {
  for (RecordNode* record = first; record; record = record->next) {
    if (record->type == REC_FRAMESET && record->image == kind) {
      const int share = RecordData<FramesetData>(record)->percent;
      AppendSizes(record->child, kind, share > 0 && share <= 100 ? basis * share / 100 : basis,
                  text, firstEntry);
      continue;
    }
    if (!firstEntry) text += ',';
    firstEntry = false;
    if (record->type == REC_FRAMESET) {
      text += '*';
      continue;
    }
    if (record->type != REC_FRAME) continue;
    if (!record->next && text.find('*') == std::string::npos) {
      text += '*';
      continue;
    }
    const FrameData* frame = RecordData<FrameData>(record);
    SendToProc(frame->module, frame->item, 0, EXTM_SETCONTEXTFLAGS, 0,
               reinterpret_cast<LPARAM>(record));
    char number[16];
    if (frame->attr & FRAME_FIXED_WIDTH) {
      snprintf(number, sizeof(number), "%d", frame->width);
    } else {
      // A share read from a damaged project cannot exceed the pane.
      const int percent = frame->percent < 0 ? 0 : frame->percent > 100 ? 100
                                                                        : frame->percent;
      snprintf(number, sizeof(number), "%d%%", basis * percent / 100);
    }
    text += number;
  }
}

std::string FramesetLine(RecordNode* frameset) {
  const FramesetData* data = RecordData<FramesetData>(frameset);
  std::string sizes;
  bool firstEntry = true;
  AppendSizes(frameset->child, frameset->image, 100, sizes, firstEntry);
  std::string line = "<frameset id=\"" + EscapeXmlText(FieldText(data->name)) + "\" ";
  line += frameset->image == FRAMESET_ABOVE_BELOW ? "rows=\"" : "cols=\"";
  line += sizes + "\"";
  if (data->attr & FRAMESET_NO_BORDERS) line += " frameborder=\"0\" framespacing=\"0\" border=\"0\"";
  return line + ">";
}

std::string FrameLine(RecordNode* frame, const char* source, const BuildContext* context) {
  const std::string name = EscapeXmlText(FieldText(RecordData<FrameData>(frame)->name));
  // A frame's page may lie in a folder of the output (a contents frame's
  // toc pages); a URL separates folders with slashes only.
  std::string url = source;
  for (char& c : url) c = c == '\\' ? '/' : c;
  // A page named in any script: its UTF-8 and blanks as "%XX", which the
  // frame set (it has no head to declare a charset) reads as it is.
  url = tsl::PercentEncodeLink(url);
  std::string line = "<frame name=\"" + name + "\" id=\"" + name + "\" src=\"" +
                     EscapeXmlText(url) + "\"";
  if (RecordNode* border = FindProperty(frame, REC_FRAME_BORDER)) {
    const FrameBorderData* data = RecordData<FrameBorderData>(border);
    if (data->attr & (BORDER_SCROLL_ALWAYS | BORDER_SCROLL_NEVER)) {
      const bool yes = (data->attr & BORDER_SCROLL_ALWAYS) && !(data->attr & BORDER_SCROLL_NEVER);
      line += yes ? " scrolling=\"yes\"" : " scrolling=\"no\"";
    }
    if (data->attr & BORDER_FIXED_HORZ) line += " marginwidth=\"" + std::to_string(data->horz) + "\"";
    if (data->attr & BORDER_FIXED_VERT) line += " marginheight=\"" + std::to_string(data->vert) + "\"";
    if (!(data->attr & BORDER_RESIZABLE)) line += " noresize=\"1\"";
  } else {
    line += " scrolling=\"no\"";
  }
  return line + std::string(FieldText(context->emptyTagEnd));
}

// The frame's proc writes the frame's page and gives its URL.
void FinishFrame(RecordNode* frame, BuildContext* context, char* source) {
  const FrameData* data = RecordData<FrameData>(frame);
  context->writer.currentFrame = frame;
  ModuleEntry* proc = GetModulePntr(data->module, data->item);
  if (proc && proc->proc) {
    proc->proc(reinterpret_cast<LPARAM>(frame), EXTM_FINISH, reinterpret_cast<WPARAM>(source),
               reinterpret_cast<LPARAM>(context));
  } else if (data->module || data->item) {
    const std::string module = std::to_string(data->module), item = std::to_string(data->item);
    ReportText(REPORT_WARNING, IDS_FRAME_MODULE_MISSING, module.c_str(), item.c_str(), data->name);
  }
}

void WriteElements(BufferedFile* file, BuildContext* context, RecordNode* first, int32_t kind) {
  for (RecordNode* record = first; record; record = record->next) {
    if (record->type == REC_FRAMESET) {
      if (record->image == kind) {
        WriteElements(file, context, record->child, kind);
        continue;
      }
      WriteBufferedLine(file, FramesetLine(record).c_str());
      file->indent += 2;
      WriteElements(file, context, record->child, record->image);
      file->indent -= 2;
      WriteBufferedLine(file, "</frameset>");
    } else if (record->type == REC_FRAME) {
      char source[MAX_PATH] = "";
      FinishFrame(record, context, source);
      source[MAX_PATH - 1] = 0;
      WriteBufferedLine(file, FrameLine(record, source, context).c_str());
    }
  }
}

int WritePage(BuildContext* context, RecordNode* root) {
  const std::string path =
      OutputFolderOf(context) +
      HomePageName(RecordData<GlobalPropertiesData>(context->globalProperties));
  BufferedFile* file = static_cast<BufferedFile*>(AllocateHeapMemory(sizeof(BufferedFile)));
  if (!file) return 0;
  // An earlier build's page marked read-only is kept, and the build fails
  // on it, saying why.
  const auto reportNotOpened = [&path](DWORD error) {
    if (error == ERROR_FILE_READ_ONLY)
      ReportText(REPORT_ERROR, IDS_CANT_REPLACE_PAGE, path.c_str(), tsl::SystemErrorText(error).c_str());
    else
      ReportText(REPORT_ERROR, IDS_CANT_CREATE, path.c_str(), tsl::SystemErrorText(error).c_str());
  };
  if (!OpenBufferedFile(file, path.c_str(), kWriteWholePage)) {
    const DWORD error = GetLastError();
    FreeHeapMemory(file);
    reportNotOpened(error);
    return 0;
  }
  if (context->html32) {
    WriteHtmlHead(file, path.c_str(), 0, 0);
  } else {
    WriteBufferedLine(file, kXmlDeclaration);
    WriteBufferedLine(file, kFramesetDoctype);
    WriteBufferedLine(file, kXhtmlStart);
  }
  file->indent += 2;
  WriteElements(file, context, root, 0);
  file->indent -= 2;
  WriteBufferedLine(file, "</html>");
  const int closed = CloseBufferedFile(file);
  FreeHeapMemory(file);
  if (!closed) {
    // A name taken after the folder was listed is refused only now, and
    // is reported as the open would have reported it.
    if (!tsl::MayReplaceFile(path.c_str()))
      reportNotOpened(GetLastError());
    else
      ReportText(REPORT_ERROR, IDS_CANT_WRITE, path.c_str());
    return 0;
  }
  return 1;
}

}  // namespace

namespace modbase {

int WriteFramesetPage(BuildContext* context) {
  RecordNode* root = EngineSettingsOf(context);
  if (!root) return 0;
  context->contentFrameWritten = 0;
  int page = 1;
  if (root->type == REC_FRAME) {
    FinishFrame(root, context, nullptr);
  } else {
    page = WritePage(context, root);
  }
  // A page that was not written wrote no frame: its own error says why.
  if (page && !context->contentFrameWritten) {
    ReportText(REPORT_ERROR, IDS_NO_CONTENT_FRAME);
    return 0;
  }
  const int css = context->services.WriteCssFile
                      ? context->services.WriteCssFile(context, g_instance, nullptr)
                      : WriteCssFile(context, g_instance, nullptr);
  return page && css;
}

}  // namespace modbase
