// The login dialog of publishing (1379) filled from and stored to the
// registry, its required fields and the radio pair that counts only while
// replacing; and the progress window (1380) with its step, file and bar.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/dialogs/message_box.h"
#include "common/settings/settings.h"
#include "common/tests/support/settled_waits.h"
#include "common/tests/support/test_support.h"
#include "common/tests/support/test_window.h"
#include "kit/ftp/ftp_progress.h"
#include "kit/ftp/ftp_publish.h"
#include "kit/ftp/ftp_resource.h"
#include "kit/ftp/ftp_settings.h"
#include "kit/tests/kit_in_process.h"

namespace {

// Bits of the options value above the login dialog's byte: others' own.
constexpr DWORD kOthersBits = 0x300;

// The hook is a plain function with no context argument, so the texts it catches go into a global.
// SetUp empties it, so a test sees only its own boxes, in the order shown.
std::vector<std::string> g_boxes;

// Takes the place of the message box: a real one would wait for a user and hang the test. It
// answers OK at once and keeps only the text.
int CALLBACK AnswerBox(HWND, const char* text, const char*, UINT) {
  g_boxes.push_back(text);
  return IDOK;
}

class FtpDialogs : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(registry_.active());
    // Loaded as data, the module gives its dialog templates and strings but none of its code runs;
    // the dialog procedure comes from the test program.
    kit::g_instance = LoadLibraryExA("TslZep.dll", nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(kit::g_instance, nullptr);
    previous_ = SetMessageBoxHook(AnswerBox);
    g_boxes.clear();
  }
  // Google Test calls this even after a failed assertion in SetUp, so the dialog and the module
  // may be null here. The window was created on the module's handle and goes before the module
  // does.
  void TearDown() override {
    SetMessageBoxHook(previous_);
    if (dialog_) DestroyWindow(dialog_);
    if (kit::g_instance) FreeLibrary(kit::g_instance);
    kit::g_instance = nullptr;
  }
  // Opened modeless, so the call returns and the test can drive the dialog. The fixture owns one
  // window: a second call in a test would lose the first handle, and TearDown would not destroy
  // it.
  HWND OpenLogin() {
    dialog_ = CreateDialogParamA(kit::g_instance, MAKEINTRESOURCEA(IDD_FTP_LOGIN), nullptr, kit::DoFtpLoginMsgs, 0);
    tsltest::PumpPendingMessages();
    return dialog_;
  }
  std::string Text(int id) {
    char text[300] = "";
    GetDlgItemTextA(dialog_, id, text, sizeof(text));
    return text;
  }
  bool Checked(int id) { return IsDlgButtonChecked(dialog_, id) == BST_CHECKED; }
  bool Enabled(int id) { return IsWindowEnabled(GetDlgItem(dialog_, id)) != 0; }
  // Sends the notice a button sends its parent. SendMessage returns once the dialog has handled
  // it, so results can be checked on the next line. The button's own mark does not change.
  void Click(int id) {
    SendMessageA(dialog_, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog_, id)));
  }
  // The sent notice bypasses the button, which would otherwise flip its own mark; the mark is
  // flipped first so that the handler already finds the new state.
  void ClickCheck(int id) {
    CheckDlgButton(dialog_, id, Checked(id) ? BST_UNCHECKED : BST_CHECKED);
    Click(id);
  }

  // As a member it is destroyed only after TearDown, when the dialog is gone.
  tsltest::PrivateUserRegistry registry_;
  MessageBoxHook previous_ = nullptr;
  HWND dialog_ = nullptr;
};

TEST_F(FtpDialogs, TheLoginShowsTheStoredSettings) {
  kit::FtpSettings settings;
  settings.server = "ftp.example.com:2121";
  settings.user = "author";
  settings.password = "secret";
  settings.startFolder = "web/help";
  settings.options = kit::FTP_REPLACE | kit::FTP_REPLACE_ALWAYS | kit::FTP_RESCAN;  // no adding, no removing
  ASSERT_TRUE(kit::WriteFtpSettings(settings));
  ASSERT_NE(OpenLogin(), nullptr);
  EXPECT_EQ(Text(IDC_FTP_SERVER), "ftp.example.com:2121");
  EXPECT_EQ(Text(IDC_FTP_USER), "author");
  EXPECT_EQ(Text(IDC_FTP_PASSWORD), "secret");
  EXPECT_EQ(Text(IDC_FTP_START_FOLDER), "web/help");
  EXPECT_TRUE(Checked(IDC_FTP_REPLACE));
  EXPECT_TRUE(Checked(IDC_FTP_ALWAYS));
  EXPECT_FALSE(Checked(IDC_FTP_CHANGED));
  EXPECT_FALSE(Checked(IDC_FTP_ADD));
  EXPECT_FALSE(Checked(IDC_FTP_REMOVE));
  EXPECT_TRUE(Checked(IDC_FTP_RESCAN));
  // The limit matches the 260 characters a setting holds, so no typed server text is too long to
  // store.
  EXPECT_EQ(SendDlgItemMessageA(dialog_, IDC_FTP_SERVER, EM_GETLIMITTEXT, 0, 0), 260);
  // The password is never shown in the clear.
  EXPECT_NE(GetWindowLongA(GetDlgItem(dialog_, IDC_FTP_PASSWORD), GWL_STYLE) & ES_PASSWORD, 0);
  tsltest::SaveScreenshotAfterPaint(dialog_, "ftp_login_dialog.bmp");
}

TEST_F(FtpDialogs, WithoutSettingsTheDefaultsAreChecked) {
  ASSERT_NE(OpenLogin(), nullptr);
  EXPECT_EQ(Text(IDC_FTP_SERVER), "");
  EXPECT_TRUE(Checked(IDC_FTP_REPLACE));
  EXPECT_TRUE(Checked(IDC_FTP_CHANGED));
  EXPECT_TRUE(Checked(IDC_FTP_ADD));
  EXPECT_TRUE(Checked(IDC_FTP_REMOVE));
  EXPECT_FALSE(Checked(IDC_FTP_RESCAN));
  // The radio pair says how to replace: it counts only while replacing.
  EXPECT_TRUE(Enabled(IDC_FTP_ALWAYS));
  // Replacing is checked by default, so this click clears it and the next one sets it again.
  ClickCheck(IDC_FTP_REPLACE);
  EXPECT_FALSE(Enabled(IDC_FTP_ALWAYS));
  EXPECT_FALSE(Enabled(IDC_FTP_CHANGED));
  ClickCheck(IDC_FTP_REPLACE);
  EXPECT_TRUE(Enabled(IDC_FTP_CHANGED));
}

TEST_F(FtpDialogs, OkNeedsServerAndUserAndStoresTheChoice) {
  ASSERT_NE(OpenLogin(), nullptr);
  Click(IDOK);
  // Comparing the whole list shows that exactly one box came up: the server is asked for first,
  // and the missing user name is not reported with it.
  EXPECT_EQ(g_boxes, std::vector<std::string>{"Please enter the address of the FTP server."});
  EXPECT_TRUE(IsWindowVisible(dialog_));
  EXPECT_EQ(GetFocus(), GetDlgItem(dialog_, IDC_FTP_SERVER));
  // A folder path is accepted as the server too, so the next complaint is about the user name.
  SetDlgItemTextA(dialog_, IDC_FTP_SERVER, "D:\\web");
  Click(IDOK);
  EXPECT_EQ(g_boxes.back(), "Please enter the user name for login to the FTP server.");
  EXPECT_TRUE(IsWindowVisible(dialog_));
  SetDlgItemTextA(dialog_, IDC_FTP_USER, "author");
  SetDlgItemTextA(dialog_, IDC_FTP_PASSWORD, "pass word");
  SetDlgItemTextA(dialog_, IDC_FTP_START_FOLDER, "site");
  // This sets the marks without sending the dialog a click, so OK has to read the buttons
  // themselves.
  CheckRadioButton(dialog_, IDC_FTP_ALWAYS, IDC_FTP_CHANGED, IDC_FTP_ALWAYS);
  // From the defaults, this turns adding off and the next line turns rescanning on.
  ClickCheck(IDC_FTP_ADD);
  ClickCheck(IDC_FTP_RESCAN);
  // Bits above the dialog's own byte are kept.
  HKEY key;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, TSL_OPTIONS_KEY, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  // Written while the dialog is already open, so the high bits survive only if OK reads the value
  // again when storing. FTP_ADD is set here but unchecked in the dialog: it must disappear, which
  // shows that the low byte is replaced and not merged.
  const DWORD before = kOthersBits | kit::FTP_ADD;
  RegSetValueExA(key, "FtpOptions", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&before), sizeof(before));
  RegCloseKey(key);
  Click(IDOK);
  EXPECT_EQ(g_boxes.size(), 2u);
  // Ending a modeless dialog hides its window without destroying it, so the handle is still good
  // here and in TearDown.
  EXPECT_FALSE(IsWindowVisible(dialog_));  // ended
  const kit::FtpSettings stored = kit::ReadFtpSettings();
  EXPECT_EQ(stored.server, "D:\\web");
  EXPECT_EQ(stored.user, "author");
  EXPECT_EQ(stored.password, "pass word");
  EXPECT_EQ(stored.startFolder, "site");
  // Replacing and removing come from the defaults, always from the radio button and rescanning
  // from the click; 0x300 comes from the registry.
  EXPECT_EQ(stored.options, kOthersBits | kit::FTP_REPLACE | kit::FTP_REPLACE_ALWAYS | kit::FTP_REMOVE | kit::FTP_RESCAN);
}

TEST_F(FtpDialogs, TheProgressWindowShowsStepFileAndBar) {
  kit::PublishProgress progress;
  progress.Create(nullptr, 10);
  // The handle is copied because the last check needs it after Destroy.
  HWND window = progress.window();
  ASSERT_NE(window, nullptr);
  char caption[64] = "";
  GetWindowTextA(window, caption, sizeof(caption));
  EXPECT_STREQ(caption, "Transferring files to server");
  // The step is passed as a string resource's number, and the label must show that string's text.
  progress.SetStep(IDS_FTP_TRANSFERRING);
  progress.SetLine(".\\sub\\page.htm");
  progress.SetPosition(4);
  char text[64] = "";
  GetDlgItemTextA(window, IDC_FTP_PROGRESS_LABEL, text, sizeof(text));
  EXPECT_STREQ(text, "Transferring");
  GetDlgItemTextA(window, IDC_FTP_PROGRESS_LINE, text, sizeof(text));
  EXPECT_STREQ(text, ".\\sub\\page.htm");
  EXPECT_EQ(SendDlgItemMessageA(window, IDC_FTP_PROGRESS_BAR, PBM_GETPOS, 0, 0), 4);
  // With FALSE, PBM_GETRANGE returns the upper limit: the 10 given to Create.
  EXPECT_EQ(SendDlgItemMessageA(window, IDC_FTP_PROGRESS_BAR, PBM_GETRANGE, FALSE, 0), 10);
  // The animation across the top plays while the run handles its
  // messages: the folder's yellow shows within a few frames.
  HWND animation = GetDlgItem(window, IDC_FTP_PROGRESS_ANIMATION);
  ASSERT_NE(animation, nullptr);
  // Each call reads the screen anew, so it sees what is really painted. More than 50 pixels of the
  // exact colour are needed, so a few stray ones do not count.
  auto folderShown = [&] {
    const tsltest::ScreenPixels shown = tsltest::ReadScreenOver(animation);
    return std::count(shown.rgb.begin(), shown.rgb.end(), DWORD{0xFFCC00}) > 50;
  };
  EXPECT_TRUE(tsltest::PumpUntil(folderShown, 5000)) << "the animation shows nothing";
  tsltest::SaveScreenshotAfterPaint(window, "ftp_progress_dialog.bmp");
  // TearDown destroys only the login dialog, so this window has to be closed here.
  progress.Destroy();
  EXPECT_FALSE(IsWindow(window));
}

}  // namespace
