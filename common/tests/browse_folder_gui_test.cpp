#include "common/dialogs/browse_folder.h"

#include <gtest/gtest.h>
#include <shlobj.h>

#include <string>
#include <vector>

#include "common/tests/support/test_support.h"
#include "common/tests/support/test_window.h"

namespace {

struct BrowserCall {
  UINT msg;
  WPARAM wParam;
  std::string text;
  bool operator==(const BrowserCall&) const = default;
};
void PrintTo(const BrowserCall& c, std::ostream* os) { *os << "{" << c.msg << ", " << c.wParam << ", " << c.text << "}"; }

// A stand-in for the folder browser's window that records what the
// callback asks of it.
class BrowseFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    browser_.handler = [this](HWND, UINT msg, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
      if (msg != BFFM_SETSELECTIONA && msg != BFFM_SETSTATUSTEXTA) return std::nullopt;
      calls_.push_back({msg, wParam, reinterpret_cast<const char*>(lParam)});
      return 0;
    };
  }
  tsltest::TestWindow browser_{200, 100};
  std::vector<BrowserCall> calls_;
};

TEST_F(BrowseFolderTest, OpensAtTheCurrentDirectoryAndShowsEachSelectedPath) {
  tsltest::TempDir dir;
  char previous[MAX_PATH];
  GetCurrentDirectoryA(sizeof previous, previous);
  ASSERT_TRUE(SetCurrentDirectoryA(dir.path().c_str()));
  EXPECT_EQ(BrowseFolderCallbackProc(browser_.hwnd(), BFFM_INITIALIZED, 0, 0), 0);
  SetCurrentDirectoryA(previous);

  PIDLIST_ABSOLUTE folder = ILCreateFromPathA(dir.path().c_str());
  ASSERT_NE(folder, nullptr);
  EXPECT_EQ(BrowseFolderCallbackProc(browser_.hwnd(), BFFM_SELCHANGED, reinterpret_cast<LPARAM>(folder), 0), 0);
  ILFree(folder);
  PIDLIST_ABSOLUTE computer = nullptr;
  ASSERT_EQ(SHGetSpecialFolderLocation(nullptr, CSIDL_DRIVES, &computer), S_OK);
  BrowseFolderCallbackProc(browser_.hwnd(), BFFM_SELCHANGED, reinterpret_cast<LPARAM>(computer), 0);
  CoTaskMemFree(computer);
  EXPECT_EQ(calls_, (std::vector<BrowserCall>{{BFFM_SETSELECTIONA, TRUE, dir.path()},
                                              {BFFM_SETSTATUSTEXTA, 0, dir.path()},
                                              {BFFM_SETSTATUSTEXTA, 0, ""}}));
}

}  // namespace
