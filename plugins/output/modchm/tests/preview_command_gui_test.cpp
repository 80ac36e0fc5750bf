// The preview protocol between modchm and modchmpreview, both ways. First
// a preview window of the test's own takes modchm's commands and reads the
// 544-byte record from the shared block at the byte offsets the two
// programs agree on. Then the real modchmpreview is started from the
// program folder by the first command, takes each request (its title
// tells what it read) and closes on 103. A program folder without the
// program gives the author the failure box.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "common/dialogs/message_box.h"
#include "common/settings/settings.h"
#include "common/tests/support/test_support.h"
#include "plugins/output/modchm/modchm.h"
#include "plugins/output/modchm/preview_command.h"
#include "common/win/handles.h"

namespace {

// Drives modchm's preview calls against two receivers found by the same window class name: a
// window in this process, whose handler copies what arrives, and a separate program started from
// the registry's ProgramDir. The window procedure and message box hook can't reach the fixture, so
// they append to g_received and g_boxes, which SetUp empties. Each test sets ProgramDir before its
// first preview request, then checks return values, the recorded bytes or the program's window
// title.
constexpr char kCompiled[] = "C:\\help\\guide.chm";

// What the test's own preview window received.
struct Received {
  WPARAM command;
  LPARAM size;
  std::string record;  // the block's first 544 bytes, copied while handling
};
std::vector<Received> g_received;

LRESULT CALLBACK OwnPreviewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != HHPM_COMMAND) return DefWindowProcA(window, message, wParam, lParam);
  Received received{wParam, lParam, {}};
  // A close command carries size 0, so the block is not opened and the record stays empty. The
  // tests therefore assert a size of 544 before reading any offset.
  if (lParam == 544) {
    const tsl::KernelHandle mapping(OpenFileMappingA(FILE_MAP_READ, FALSE, "ZEP_CHMPREVIEWMAP"));
    const void* view = mapping ? MapViewOfFile(mapping.get(), FILE_MAP_READ, 0, 0, 544) : nullptr;
    if (view) received.record.assign(static_cast<const char*>(view), 544);
    if (view) UnmapViewOfFile(view);
  }
  g_received.push_back(received);
  return 0;
}

// There is no bounds check: offset + 4 must not exceed the record's size. The memcpy reads the int
// at any alignment.
int32_t IntAt(const std::string& record, size_t offset) {
  int32_t value = 0;
  memcpy(&value, record.data() + offset, sizeof(value));
  return value;
}
std::string TextAt(const std::string& record, size_t offset) { return std::string(record.c_str() + offset); }

struct BoxCall {
  std::string text, caption;
};
std::vector<BoxCall> g_boxes;
// Answers IDOK without showing anything, so a failure box can't halt the test waiting for a click.
int CALLBACK RecordBox(HWND, const char* text, const char* caption, UINT) {
  g_boxes.push_back({text ? text : "", caption ? caption : ""});
  return IDOK;
}

// The result has no trailing backslash: "C:\out\test.exe" gives "C:\out".
std::string ProgramFolderOfTest() {
  char path[MAX_PATH] = "";
  GetModuleFileNameA(nullptr, path, sizeof(path));
  std::string folder = path;
  return folder.substr(0, folder.find_last_of('\\'));
}

std::string TitleOf(HWND window) {
  char text[700] = "";
  GetWindowTextA(window, text, sizeof(text));
  return text;
}

class PreviewProtocol : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(user_.active());
    modchm::SetInstance(GetModuleHandleA(nullptr));
    g_received.clear();
    g_boxes.clear();
    previousHook_ = SetMessageBoxHook(RecordBox);
    // The window the requests belong to, with a control id.
    owner_ = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    SetWindowLongPtrA(owner_, GWLP_ID, 100);
  }
  void TearDown() override {
    // A failed assertion can end a test with the preview program still running. Later tests would
    // find its window by class name, so it is closed here.
    if (HWND left = FindWindowA("ZEP_CHMPREVIEW", nullptr)) SendMessageA(left, HHPM_COMMAND, kPreviewClose, 0);
    DestroyWindow(owner_);
    SetMessageBoxHook(previousHook_);
  }
  void SetProgramDir(const std::string& folder) {
    // A failed assertion here leaves only this helper; the calling test goes on.
    tsl::RegKey key;
    ASSERT_EQ(
        RegCreateKeyExA(HKEY_CURRENT_USER, TSL_OPTIONS_KEY, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, key.out(), nullptr),
        ERROR_SUCCESS);
    // The size of a REG_SZ value counts the terminating null, hence the + 1.
    RegSetValueExA(key.get(), "ProgramDir", 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.c_str()),
                   static_cast<DWORD>(folder.size() + 1));
  }

  tsltest::PrivateUserRegistry user_;
  tsltest::TempDir folder_;
  // GoogleTest runs TearDown even when SetUp stops at its first assertion, so this and
  // previousHook_ need defined values from the start.
  HWND owner_ = nullptr;
  MessageBoxHook previousHook_ = nullptr;
};

TEST_F(PreviewProtocol, TheRecordReachesAPreviewWindowAtItsOffsets) {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = OwnPreviewProc;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = "ZEP_CHMPREVIEW";
  ASSERT_TRUE(RegisterClassA(&windowClass));
  // This thread runs no message loop, so the commands must be sent, not posted: a sent message
  // calls OwnPreviewProc directly, and g_received is filled when each call returns.
  HWND preview = CreateWindowA("ZEP_CHMPREVIEW", "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(preview, nullptr);
  // No program is started while the window is there.
  SetProgramDir(folder_.path());

  EXPECT_EQ(modchm::PreviewTextPopup(owner_, kCompiled, 42), 1);
  EXPECT_EQ(modchm::PreviewTopic(owner_, kCompiled, 1234), 1);
  EXPECT_EQ(modchm::PreviewKeyword(owner_, kCompiled, "Getting started"), 1);
  EXPECT_EQ(modchm::SendPreviewCommand(nullptr, 103, nullptr), 1);
  // A path longer than its field is refused, not cut.
  EXPECT_EQ(modchm::PreviewTopic(owner_, (std::string("C:\\") + std::string(300, 'a') + ".chm").c_str(), 1), 0);

  // Five calls but four messages: the refused path has 3 + 300 + 4 = 307 characters, while its
  // field runs from offset 4 to 264, 260 bytes.
  ASSERT_EQ(g_received.size(), 4u);
  // Window handles have only 32 significant bits, so the record's 4-byte field loses nothing in a
  // 64-bit build.
  const uint32_t owner = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(owner_));
  const Received& popup = g_received[0];
  EXPECT_EQ(popup.command, 100u);
  EXPECT_EQ(popup.size, 544);
  ASSERT_EQ(popup.record.size(), 544u);
  EXPECT_EQ(static_cast<uint32_t>(IntAt(popup.record, 0)), owner);
  EXPECT_EQ(TextAt(popup.record, 4), std::string(kCompiled) + "::/textpopups.txt");
  // Offsets 268 to 283 hold two pairs of ints: 100, the same number as the owner's control id,
  // with topic 42, then a pair of zeros.
  EXPECT_EQ(IntAt(popup.record, 268), 100);
  EXPECT_EQ(IntAt(popup.record, 272), 42);
  EXPECT_EQ(IntAt(popup.record, 276), 0);
  EXPECT_EQ(IntAt(popup.record, 280), 0);

  const Received& topic = g_received[1];
  EXPECT_EQ(topic.command, 101u);
  ASSERT_EQ(topic.record.size(), 544u);
  EXPECT_EQ(static_cast<uint32_t>(IntAt(topic.record, 0)), owner);
  EXPECT_EQ(TextAt(topic.record, 4), kCompiled);
  EXPECT_EQ(IntAt(topic.record, 264), 1234);

  const Received& keyword = g_received[2];
  EXPECT_EQ(keyword.command, 102u);
  ASSERT_EQ(keyword.record.size(), 544u);
  EXPECT_EQ(TextAt(keyword.record, 4), kCompiled);
  // The keyword is the last field, with 544 - 284 = 260 bytes left for it.
  EXPECT_EQ(TextAt(keyword.record, 284), "Getting started");

  EXPECT_EQ(g_received[3].command, 103u);
  EXPECT_EQ(g_received[3].size, 0);
  EXPECT_TRUE(g_boxes.empty());
  // The window goes first, because a class can't be unregistered while a window of it exists.
  DestroyWindow(preview);
  UnregisterClassA("ZEP_CHMPREVIEW", GetModuleHandleA(nullptr));
}

TEST_F(PreviewProtocol, ThePreviewProgramStartsOnTheFirstRequestAndClosesOn103) {
  ASSERT_EQ(FindWindowA("ZEP_CHMPREVIEW", nullptr), nullptr);
  SetProgramDir(ProgramFolderOfTest());
  // Closing what is not running starts nothing.
  EXPECT_EQ(modchm::SendPreviewCommand(nullptr, 103, nullptr), 1);
  EXPECT_EQ(FindWindowA("ZEP_CHMPREVIEW", nullptr), nullptr);

  // The window is looked up right after this call with no wait, so the call may return 1 only once
  // the started program's window exists.
  ASSERT_EQ(modchm::PreviewTopic(owner_, kCompiled, 1234), 1);
  HWND preview = FindWindowA("ZEP_CHMPREVIEW", nullptr);
  ASSERT_NE(preview, nullptr);
  DWORD process = 0;
  GetWindowThreadProcessId(preview, &process);
  EXPECT_NE(process, GetCurrentProcessId());
  EXPECT_EQ(TitleOf(preview), std::string("101|") + kCompiled + "|1234|0|");

  // The running program takes the next requests.
  EXPECT_EQ(modchm::PreviewKeyword(owner_, kCompiled, "Getting started"), 1);
  // The topic is 0 again, not the 1234 of the request before: nothing carries over between
  // requests.
  EXPECT_EQ(TitleOf(preview), std::string("102|") + kCompiled + "|0|0|Getting started");
  EXPECT_EQ(modchm::PreviewTextPopup(owner_, kCompiled, 42), 1);
  EXPECT_EQ(TitleOf(preview), std::string("100|") + kCompiled + "::/textpopups.txt|0|42|");
  // The same handle shows that no second program was started.
  EXPECT_EQ(FindWindowA("ZEP_CHMPREVIEW", nullptr), preview);

  EXPECT_EQ(modchm::SendPreviewCommand(nullptr, 103, nullptr), 1);
  // The program ends in its own process, so its window may outlast the close call for a moment.
  // The wait is bounded, and the next check decides.
  tsltest::WaitUntil([&] { return !IsWindow(preview); }, 10000);
  EXPECT_FALSE(IsWindow(preview));
  EXPECT_TRUE(g_boxes.empty());
}

TEST_F(PreviewProtocol, AFolderWithoutTheProgramTellsTheAuthor) {
  // The temporary folder is empty, so the start fails and the request returns 0 after exactly one
  // box.
  SetProgramDir(folder_.path());
  EXPECT_EQ(modchm::PreviewTopic(owner_, kCompiled, 1), 0);
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0].text, "Can't execute \"" + folder_.path() + "\\modchmpreview.exe\"");
  EXPECT_EQ(g_boxes[0].caption, "HTML Help test failure");
  EXPECT_EQ(FindWindowA("ZEP_CHMPREVIEW", nullptr), nullptr);
}

}  // namespace
