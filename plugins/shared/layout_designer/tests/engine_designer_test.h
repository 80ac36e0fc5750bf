// The window-layout designer as an engine hands it to the host, for the
// engines' designer tests under Xvfb: modbase bound alone in a folder of
// its own (its built-in records, the watermark, registered), the engine
// initialised with that table, and for each test the engine's frame made
// in a host window of 406 by 273 pixels. The pane properties the frame
// opens are recorded instead of shown.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/tests/support/test_support.h"
#include "common/tests/support/test_window.h"
#include "host/engine/frameset_layout.h"
#include "host/tests/host_binding.h"
#include "plugins/shared/layout_designer/layout_designer.h"
#include "plugins/shared/plugin_module.h"

namespace designertest {

using EngineProc = LRESULT(TSL_API*)(LPARAM context, UINT message, WPARAM p1, LPARAM p2);

struct PropertiesCall {
  RecordNode* record;
  std::string title;
};
inline std::vector<PropertiesCall> g_properties;
inline INT_PTR TSL_API RecordProperties(RecordNode* record, LPCSTR title) {
  g_properties.push_back({record, title ? title : ""});
  return 1;
}

// A pixel of the whole window (non-client area included) as drawn.
inline COLORREF WindowPixel(HWND window, int x, int y) {
  HDC dc = GetWindowDC(window);
  const COLORREF color = GetPixel(dc, x, y);
  ReleaseDC(window, dc);
  return color;
}

inline std::string ClassOf(HWND window) {
  char name[32] = "";
  GetClassNameA(window, name, sizeof name);
  return name;
}

// The test suite of one engine's designer; kFrameId is the frame's
// control id.
template <EngineProc kEngine, int kFrameId>
class EngineDesignerTest : public testing::Test {
 public:
  static constexpr int kLayoutId = kFrameId;

  static void SetUpTestSuite() {
    folder_ = new tsltest::TempDir;
    host_ = new hosttest::HostBinding;
    ASSERT_EQ(host_->Bind(hosttest::CopyModbase(folder_->path())), 1);
    host_->LoadModules();
    host_->table.ShowGenericProperties = RecordProperties;
    Engine(EXTM_INIT, reinterpret_cast<WPARAM>(&host_->table),
           reinterpret_cast<LPARAM>(host_->module()));
    window_ = new tsltest::TestWindow(406, 273);
  }
  static void TearDownTestSuite() {
    delete window_;
    Engine(EXTM_UNLOAD);
    tslplugin::SetTable(nullptr);
    delete host_;
    delete folder_;
  }
  void SetUp() override {
    window_->Reset();
    g_properties.clear();
    frame_ = reinterpret_cast<HWND>(
        Engine(EXTM_CREATELAYOUTWINDOW, 0, kLayoutId, reinterpret_cast<LPARAM>(window_->hwnd())));
    ASSERT_NE(frame_, nullptr);
    ShowWindow(frame_, SW_SHOW);
    tsltest::PumpPendingMessages();
  }
  void TearDown() override {
    DestroyWindow(frame_);
    tsltest::PumpPendingMessages();
  }

  static LRESULT Engine(UINT message, WPARAM p1 = 0, LPARAM p2 = 0, LPARAM context = 0) {
    return kEngine(context, message, p1, p2);
  }
  // EXTM_ADDIMAGES: each call adds the engine's picture to the host's
  // image list and answers its index there. Tessapress puts each engine's
  // picture on its tool bar by that index: an engine that adds nothing
  // shifts every later engine's picture onto the wrong button.
  static void ExpectEachCallAddsThePicture() {
    HIMAGELIST images = ImageList_Create(19, 17, ILC_COLOR8 | ILC_MASK, 2, 2);
    ASSERT_NE(images, nullptr);
    EXPECT_EQ(Engine(EXTM_ADDIMAGES, reinterpret_cast<WPARAM>(images)), 0);
    EXPECT_EQ(Engine(EXTM_ADDIMAGES, reinterpret_cast<WPARAM>(images)), 1);
    EXPECT_EQ(ImageList_GetImageCount(images), 2);
    ImageList_Destroy(images);
  }
  HWND Contents() { return GetWindow(frame_, GW_CHILD); }
  HWND Bar() { return GetDlgItem(frame_, tsldesigner::kSplitterId); }
  HWND Main() { return GetWindow(Bar(), GW_HWNDNEXT); }
  // The engine's EXTM_GETLAYOUT answer, which the caller frees.
  RecordNode* Layout() { return reinterpret_cast<RecordNode*>(Engine(EXTM_GETLAYOUT)); }
  void Refresh() {
    SendMessageA(frame_, LAYOUTWM_REDRAW, 0, 0);
    RedrawWindow(frame_, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    tsltest::PumpPendingMessages();
  }

  static inline tsltest::TempDir* folder_ = nullptr;
  static inline hosttest::HostBinding* host_ = nullptr;
  static inline tsltest::TestWindow* window_ = nullptr;
  HWND frame_ = nullptr;
};

}  // namespace designertest
