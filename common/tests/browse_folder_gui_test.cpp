/*
 * Checks that the folder browser callback selects the current directory once the browser is ready.
 * It must also show the path of a newly selected folder as status text. A test window records the
 * messages sent to it, and the test compares that record with the expected list.
 */
#include "common/dialogs/browse_folder.h"

#include <gtest/gtest.h>
#include <shlobj.h>

#include <string>
#include <vector>

#include "common/files/utf8_files.h"
#include "common/tests/support/test_support.h"
#include "common/tests/support/test_window.h"
#include "common/text/text_encoding.h"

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
      if (msg != BFFM_SETSELECTIONW && msg != BFFM_SETSTATUSTEXTW) return std::nullopt;
      // lParam points to text that belongs to the sender, so it is copied into a string before the
      // handler returns.
      calls_.push_back({msg, wParam, tsl::WideToUtf8(reinterpret_cast<const wchar_t*>(lParam))});
      return 0;
    };
  }
  tsltest::TestWindow browser_{200, 100};
  std::vector<BrowserCall> calls_;
};

// In a folder named in another script, whose path the ANSI messages would
// hand the browser as a row of '?'.
TEST_F(BrowseFolderTest, OpensAtTheCurrentDirectoryAndShowsEachSelectedPath) {
  tsltest::TempDir top;
  const std::string path = top.file("\xD0\x9E\xD0\xB1\xD0\xB7\xD0\xBE\xD1\x80 \xE6\x97\xA5\xE6\x9C\xAC");
  ASSERT_TRUE(CreateDirectoryW(tsl::Utf8ToWide(path).c_str(), nullptr));
  const std::string previous = tsl::CurrentFolder();
  ASSERT_TRUE(tsl::SetCurrentFolder(path.c_str()));
  EXPECT_EQ(BrowseFolderCallbackProc(browser_.hwnd(), BFFM_INITIALIZED, 0, 0), 0);
  // Put back before the temporary folder goes out of scope, as Windows does not remove a process's
  // current directory.
  ASSERT_TRUE(tsl::SetCurrentFolder(previous.c_str()));

  PIDLIST_ABSOLUTE folder = ILCreateFromPathW(tsl::Utf8ToWide(path).c_str());
  ASSERT_NE(folder, nullptr);
  EXPECT_EQ(BrowseFolderCallbackProc(browser_.hwnd(), BFFM_SELCHANGED, reinterpret_cast<LPARAM>(folder), 0), 0);
  ILFree(folder);
  // CSIDL_DRIVES is a virtual folder with no file-system path, which is why the third expected
  // text is empty.
  PIDLIST_ABSOLUTE computer = nullptr;
  ASSERT_EQ(SHGetSpecialFolderLocation(nullptr, CSIDL_DRIVES, &computer), S_OK);
  BrowseFolderCallbackProc(browser_.hwnd(), BFFM_SELCHANGED, reinterpret_cast<LPARAM>(computer), 0);
  CoTaskMemFree(computer);
  // TRUE says the selection is given as a path, not an item list; comparing whole lists also fixes
  // the order and the count.
  EXPECT_EQ(calls_, (std::vector<BrowserCall>{{BFFM_SETSELECTIONW, TRUE, path},
                                              {BFFM_SETSTATUSTEXTW, 0, path},
                                              {BFFM_SETSTATUSTEXTW, 0, ""}}));
}

}  // namespace
