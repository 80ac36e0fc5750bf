// TocHtmlHelpActiveXProc (3,2) and TocHtmlHelpJavaProc (3,3): contents
// styles for browser help that show the HTML Help contents control, or its
// Java applet, in the contents frame. Their settings live on the contents
// frame's record; their preview is the designer's sample contents.
#include "plugins/output/modchm/help_files.h"
#include "plugins/output/modchm/help_pages.h"
#include "plugins/output/modchm/hh_contents_pages.h"
#include "plugins/output/modchm/hh_designer.h"
#include "plugins/output/modchm/hh_records.h"
#include "plugins/output/modchm/modchm_string_ids.h"
#include "common/text/string_resource.h"

namespace modchm {

namespace {

// Both plug-in procedures hand their messages to StyleProc with a flag that tells the Java applet
// from the ActiveX control. The flag picks the name, the order, the list of settings records and
// the kind of control written into the pages. EXTM_INIT stores the host's callback table; other
// messages create the records under their owner, and DrawPreview turns those records into a sample
// tree. At the end of a build Finish writes the contents pages first and then copies the control's
// run-time folder.
constexpr LRESULT kActiveXOrder = 420;
constexpr LRESULT kJavaOrder = 430;
constexpr uint32_t kPreviewTreeBits = HHXFORMAT_PLUS_MINUS | HHXFORMAT_LINES | HHXFORMAT_ROOT_LINES | HHXFORMAT_SHOW_SELECTION;
constexpr uint32_t kNoFormatTreeBits = HHXFORMAT_PLUS_MINUS | HHXFORMAT_ROOT_LINES;

// The Java list has no background or font record, which is why DrawPreview does not look for a
// background when java is set.
const int16_t kActiveXTypes[] = {REC_BKCOLOR, REC_HHFONT, REC_HHPAGES, REC_HHXFORMAT};
const int16_t kJavaTypes[] = {REC_HHPAGES, REC_HHXFORMAT};

void DrawPreview(HWND window, HDC dc, RecordNode* settings, bool java) {
  if (!window || !dc) return;
  RECT client{};
  GetClientRect(window, &client);
  const RecordNode* background = java ? nullptr : FindPropertyOf(settings, REC_BKCOLOR);
  const RecordNode* format = FindPropertyOf(settings, REC_HHXFORMAT);
  const RecordNode* pages = FindPropertyOf(settings, REC_HHPAGES);
  tsldesigner::SampleTocStyle style{};
  // The stored colour counts only while BKCOLOR_CHOSEN is set, and that bit lies in the record's
  // own flags, not in its data. Without it the preview takes the system's window colour.
  style.background = background && (background->flags & BKCOLOR_CHOSEN)
                         ? RecordData<BkColorData>(background)->color
                         : GetSysColor(COLOR_WINDOW);
  // The mask drops attribute bits the sample does not show, such as borders or right-to-left
  // order. Without a format record the sample has plus/minus signs and root lines but no
  // connecting lines.
  style.flags = format ? RecordData<HhXFormatData>(format)->attrib & kPreviewTreeBits : kNoFormatTreeBits;
  style.focused = true;
  style.toolbarBand = pages && (RecordData<HhPagesData>(pages)->attrib & HHPAGES_TOOLBAR);
  tsldesigner::DrawSampleToc(dc, client, style, HhSamplePictures());
}

// The contents frame's pages, then the control's run-time files: beside
// the pages, or beside the master's pages for a slave, whose output folder
// lies below its master's.
LRESULT Finish(RecordNode* frame, char* framePage, BuildContext* context, bool java) {
  if (!context) return 0;
  if (!frame) frame = context->writer.currentFrame;
  // The contents and index files are read in the code page of the pages'
  // language, as in compiled help.
  SetHelpLanguage(LanguageOfPages(context));
  if (!WriteHhTocFrames(context, frame, java ? ContentsControl::kJava : ContentsControl::kActiveX,
                        framePage))
    return 0;
  // The pages are written by now, so a host without the copy service, or a program folder that is
  // not found, still counts as success (1). Once a copy is tried, its result decides.
  if (!context->services.CopyDirectoryToOutput) return 1;
  const std::string runtime = ProgramFile(java ? "Javahhlp" : "ActiveXHHlp");
  if (runtime.empty()) return 1;
  return context->services.CopyDirectoryToOutput(context, runtime.c_str(),
                                                 IsSlaveBuild(context) ? ".." : "");
}

template <size_t N>
void CreateAll(RecordNode* owner, const int16_t (&types)[N]) {
  for (int16_t type : types) tslplugin::CreateRecordUnder(owner, type);
}

template <size_t N>
void EnsureAll(RecordNode* owner, const int16_t (&types)[N]) {
  for (int16_t type : types) tslplugin::EnsureRecordUnder(owner, type);
}

LRESULT StyleProc(bool java, LPARAM context, UINT message, WPARAM p1, LPARAM p2) {
  // The parameters change meaning with the message: p1 is an owner record only for the two record
  // messages, while for others it is a table, a buffer size, a device context or a path.
  auto* owner = reinterpret_cast<RecordNode*>(p1);
  switch (message) {
    case EXTM_INIT:
      SetTable(reinterpret_cast<CallbackTable*>(p1));
      // The record types are shared by both styles, so only the ActiveX procedure registers them.
      if (!java) RegisterContentsStyleRecords();
      return 0;
    case EXTM_GETNAME:
      if (p1 && p2)
        LoadStringUtf8(Instance(), java ? IDS_JAVA_TOC_NAME : IDS_ACTIVEX_TOC_NAME,
                       reinterpret_cast<char*>(p2), static_cast<int>(p1));
      return 0;
    case EXTM_DRAWPREVIEW:
      DrawPreview(reinterpret_cast<HWND>(context), reinterpret_cast<HDC>(p1),
                  reinterpret_cast<RecordNode*>(p2), java);
      return 0;
    case EXTM_GETORDER:
      return java ? kJavaOrder : kActiveXOrder;
    case EXTM_CREATEDEFAULTS:
      if (java) CreateAll(owner, kJavaTypes);
      else CreateAll(owner, kActiveXTypes);
      return 0;
    case EXTM_FINISH:
      return Finish(reinterpret_cast<RecordNode*>(context), reinterpret_cast<char*>(p1),
                    reinterpret_cast<BuildContext*>(p2), java);
    case EXTM_ENSURERECORDS:
      if (java) EnsureAll(owner, kJavaTypes);
      else EnsureAll(owner, kActiveXTypes);
      return 0;
    case EXTM_SUPPORTSMASTERSLAVE:
      // The Java style answers 1 after a warning that carries its name; the ActiveX style answers
      // 0 and reports nothing.
      if (!java) return 0;
      Report(REPORT_WARNING, IDS_NO_MASTER_SLAVE, LoadModuleString(IDS_JAVA_TOC_NAME).c_str());
      return 1;
    case EXTM_ISTOC:
      return 1;
    default:
      return 0;
  }
}

}  // namespace

}  // namespace modchm

extern "C" LRESULT TSL_API TocHtmlHelpActiveXProc(LPARAM context, UINT message, WPARAM p1, LPARAM p2) {
  return modchm::StyleProc(false, context, message, p1, p2);
}

extern "C" LRESULT TSL_API TocHtmlHelpJavaProc(LPARAM context, UINT message, WPARAM p1, LPARAM p2) {
  return modchm::StyleProc(true, context, message, p1, p2);
}
