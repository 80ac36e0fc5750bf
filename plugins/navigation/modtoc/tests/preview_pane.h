// The pane of the frames designer for the contents styles' previews: the
// frame's property records made by their types' RECM_CREATE, the preview
// painted by a proc's EXTM_DRAWPREVIEW as the designer paints it, and the
// pixels it shows.
#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "interfaces/record_types.h"
#include "common/tests/support/test_support.h"
#include "common/tests/support/test_window.h"
#include "host/records/builtin_types.h"
#include "interfaces/modbase.h"
#include "plugins/shared/plugin_module.h"

namespace previewtest {

using PreviewProc = LRESULT(TSL_API*)(LPARAM, UINT, WPARAM, LPARAM);

// The pane: one shared window per suite, painted by a proc's preview.
class PreviewWindow : public testing::Test {
 public:
  static void SetUpTestSuite() { window_ = new tsltest::TestWindow(200, 110); }
  static void TearDownTestSuite() {
    delete window_;
    window_ = nullptr;
  }
  void SetUp() override { window_->Reset(); }
  void TearDown() override { window_->handler = nullptr; }

  // Paints the pane with the frame's preview as the designer does and saves
  // what it shows.
  void Paint(PreviewProc proc, RecordNode* frame, const char* screenshot) {
    window_->handler = [proc, frame](HWND pane, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
      if (message != WM_PAINT) return std::nullopt;
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(pane, &paint);
      proc(reinterpret_cast<LPARAM>(pane), EXTM_DRAWPREVIEW, reinterpret_cast<WPARAM>(dc),
           reinterpret_cast<LPARAM>(frame));
      EndPaint(pane, &paint);
      return 0;
    };
    InvalidateRect(window_->hwnd(), nullptr, TRUE);
    UpdateWindow(window_->hwnd());
    EXPECT_FALSE(tsltest::SaveScreenshotAfterPaint(window_->hwnd(), screenshot).empty());
  }
  COLORREF Pixel(int x, int y) { return tsltest::ClientPixel(window_->hwnd(), x, y); }
  // Pixels of the colour within the rectangle.
  int Count(COLORREF color, int left, int top, int right, int bottom) {
    int count = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) count += Pixel(x, y) == color;
    return count;
  }

  static inline tsltest::TestWindow* window_ = nullptr;
};

// The pane with a frame whose property records come from the pool.
class PreviewPane : public PreviewWindow {
 public:
  void SetUp() override {
    table_.AllocateMemory = ::AllocateMemory;
    table_.AppendToLinkedList = ::AppendToLinkedList;
    tslplugin::SetTable(&table_);
    PreviewWindow::SetUp();
  }
  void TearDown() override {
    PreviewWindow::TearDown();
    // The frame owns its property records and frees them as any owner does;
    // deleting one of them as a list would also take the frame's properties
    // that follow it on the chain, freeing those twice.
    ::FreeRecordLists(&frame_);
    tslplugin::SetTable(nullptr);
  }

  // A property record of the frame made by its type's RECM_CREATE.
  template <typename Data>
  Data& Property(DLGPROC proc) {
    auto* record = reinterpret_cast<RecordNode*>(proc(nullptr, RECM_CREATE, 0, 0));
    EXPECT_NE(record, nullptr);
    record->properties = frame_.properties;
    frame_.properties = record;
    return *RecordData<Data>(record);
  }
  WatermarkData& Watermark() {
    auto* record = static_cast<RecordNode*>(::AllocateMemory(RecordSize<WatermarkData>()));
    record->type = REC_WATERMARK;
    record->properties = frame_.properties;
    frame_.properties = record;
    return *RecordData<WatermarkData>(record);
  }
  RecordNode* FirstProperty() { return frame_.properties; }

  // Paints the frame's preview.
  void Paint(PreviewProc proc, const char* screenshot) { PreviewWindow::Paint(proc, &frame_, screenshot); }

  CallbackTable table_{};
  RecordNode frame_{};
};

}  // namespace previewtest
