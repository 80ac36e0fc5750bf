// The two frame-content procs of modbase.
#include <windows.h>
#include <commctrl.h>

#include <cstring>
#include <iterator>

#include "common/imaging/image_files.h"
#include "common/settings/settings.h"
#include "common/win/handles.h"
#include "host/records/builtin_records.h"
#include "host/records/builtin_types.h"
#include "host/engine/engine_ids.h"
#include "host/engine/engine_internal.h"
#include "host/engine/frame_contents.h"
#include "host/modbase_internal.h"
#include "host/modbase_resource.h"
#include "host/pages/prop_footer_pages.h"
#include "host/engine/standard_procs.h"
#include "interfaces/record_flags.h"
#include "common/controls/drawn_text.h"
#include "common/text/string_resource.h"

using namespace modbase;

namespace {

// Answers the engine's EXTM messages for the two kinds of frame content, the topic pane and an
// external page. The meaning of context, p1 and p2 changes with the message, so each case casts
// them for itself. The defaults and ensure cases give a frame its property record, a watermark or
// a frame file, which the preview and the page writing look up later. Messages without a case
// answer 0.
constexpr int32_t kContentOrder = 400;
constexpr int32_t kExternalOrder = 410;

// Takes the buffer and its size in the order the EXTM_GETNAME cases pass them, p2 then p1. With no
// buffer or a size of 0 nothing is loaded.
void LoadInto(UINT id, LPARAM buffer, WPARAM size) {
  if (buffer && size > 0) LoadStringUtf8(g_instance, id, reinterpret_cast<char*>(buffer), static_cast<int>(size));
}

void FillPane(HWND pane, HDC dc, COLORREF color) {
  RECT area;
  GetClientRect(pane, &area);
  const tsl::BrushHandle brush(CreateSolidBrush(color));
  FillRect(dc, &area, brush.get());
}

// The pane shows the page background the topics will get.
void DrawContentPreview(HWND pane, HDC dc, RecordNode* frame) {
  RecordNode* watermark = FindProperty(frame, REC_WATERMARK);
  // The stored colour counts only when BKCOLOR_CHOSEN is set; otherwise the system window colour
  // is used.
  const bool colored = watermark && (watermark->flags & BKCOLOR_CHOSEN);
  const COLORREF color =
      colored ? RecordData<WatermarkData>(watermark)->color : GetSysColor(COLOR_WINDOW);
  // Filled before the picture is drawn, so the pane has its background even when there is no
  // picture or it cannot be loaded.
  FillPane(pane, dc, color);
  if (!watermark || !RecordData<WatermarkData>(watermark)->src[0]) return;
  const WatermarkData* data = RecordData<WatermarkData>(watermark);
  const tsl::BitmapHandle picture(CreateImageThumbnail(pane, data->src, color));
  if (!picture) return;
  RECT area;
  GetClientRect(pane, &area);
  DrawBackgroundBitmap(dc, &area, picture.get(), data->align, data->tile);
}

void DrawExternalPreview(HWND pane, HDC dc, RecordNode* frame) {
  FillPane(pane, dc, GetSysColor(COLOR_WINDOW));
  RecordNode* file = FindProperty(frame, REC_FRAME_FILE);
  // Shows the file name without its folder, or a label when the record is missing or its path is
  // empty.
  const std::string text = file && RecordData<FrameFileData>(file)->src[0]
                               ? std::string(FileNameOf(RecordData<FrameFileData>(file)->src))
                               : LoadModbaseString(IDS_LABEL_NO_FILE);
  SetBkMode(dc, TRANSPARENT);
  tsl::TextOutUtf8(dc, 2, 2, text);
}

}  // namespace

extern "C" {

// Here context is the preview window for EXTM_DRAWPREVIEW but the frame record for
// EXTM_ADDDEFAULTCSS.
LRESULT TSL_API TocContentProc(LPARAM context, UINT message, WPARAM p1, LPARAM p2) {
  switch (message) {
    case EXTM_GETNAME:
      LoadInto(IDS_CONTENT_FRAME_NAME, p2, p1);
      return 0;
    case EXTM_DRAWPREVIEW:
      if (p1 && p2)
        DrawContentPreview(reinterpret_cast<HWND>(context), reinterpret_cast<HDC>(p1),
                           reinterpret_cast<RecordNode*>(p2));
      return 0;
    case EXTM_GETORDER:
      return kContentOrder;
    case EXTM_CREATEDEFAULTS:
      if (p1) CreateRecord(REC_WATERMARK, 0, reinterpret_cast<RecordNode*>(p1));
      return 0;
    case EXTM_FINISH:
      // The source buffer in p1 may be null: WriteFramesetPage passes none when the layout is a
      // single frame. Without a build context the answer is 0, the same as a failure.
      return p2 ? WriteContentFrameSource(reinterpret_cast<BuildContext*>(p2),
                                          reinterpret_cast<char*>(p1))
                : 0;
    case EXTM_ENSURERECORDS:
      // Sent when a frame is verified, so a frame read without a watermark record gets one.
      if (p1) EnsurePropertyRecord(reinterpret_cast<RecordNode*>(p1), REC_WATERMARK, 0);
      return 0;
    case EXTM_ADDDEFAULTCSS:
      // A null watermark is passed on deliberately: it drops only the page background, and the
      // other default rules are still added.
      if (p2)
        AddDefaultCssRules(reinterpret_cast<BuildContext*>(p2),
                           context ? FindProperty(reinterpret_cast<RecordNode*>(context), REC_WATERMARK)
                                   : nullptr);
      return 0;
    default:
      return 0;
  }
}

LRESULT TSL_API TocHtmlProc(LPARAM context, UINT message, WPARAM p1, LPARAM p2) {
  switch (message) {
    case EXTM_INIT:
      RegisterProcRecordTypes(3);
      return 0;
    case EXTM_GETNAME:
      LoadInto(IDS_EXTERNAL_PAGE_NAME, p2, p1);
      return 0;
    case EXTM_DRAWPREVIEW:
      if (p1 && p2)
        DrawExternalPreview(reinterpret_cast<HWND>(context), reinterpret_cast<HDC>(p1),
                            reinterpret_cast<RecordNode*>(p2));
      return 0;
    case EXTM_GETORDER:
      return kExternalOrder;
    case EXTM_CREATEDEFAULTS:
      if (p1) CreateRecord(REC_FRAME_FILE, 0, reinterpret_cast<RecordNode*>(p1));
      return 0;
    case EXTM_FINISH:
      // The writer takes the frame from context->writer.currentFrame, not from the context
      // argument, so the caller must set that field first, as FinishFrame does.
      return p2 ? WriteExternalFrameSource(reinterpret_cast<BuildContext*>(p2),
                                           reinterpret_cast<char*>(p1))
                : 0;
    case EXTM_ENSURERECORDS:
      if (p1) EnsurePropertyRecord(reinterpret_cast<RecordNode*>(p1), REC_FRAME_FILE, 0);
      return 0;
    default:
      return 0;
  }
}

}  // extern "C"
