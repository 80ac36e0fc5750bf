// A test of the kit's code in the test's own process (kit_in_process.h)
// with a new, saved project at manual.zep in the test's folder; the boxes
// the kit shows are answered OK and kept in g_boxes.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "common/dialogs/message_box.h"
#include "common/tests/support/test_support.h"
#include "kit/tests/kit_in_process.h"

namespace kittest {

inline std::vector<std::string> g_boxes;

class KitBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    project_ = folder_.file("manual.zep");
    ASSERT_TRUE(StartKitInProcess(host_, folder_.path(), project_, NoSheet));
    previous_ = SetMessageBoxHook(RecordBox);
    g_boxes.clear();
  }
  void TearDown() override {
    SetMessageBoxHook(previous_);
    StopKitInProcess();
  }

  tsltest::TempDir folder_;
  hosttest::HostBinding host_;
  std::string project_;

 private:
  static INT_PTR TSL_API NoSheet(RecordNode*, LPCSTR) { return IDCANCEL; }
  static int CALLBACK RecordBox(HWND, const char* text, const char*, UINT) {
    g_boxes.emplace_back(text ? text : "");
    return IDOK;
  }
  MessageBoxHook previous_ = nullptr;
};

}  // namespace kittest
