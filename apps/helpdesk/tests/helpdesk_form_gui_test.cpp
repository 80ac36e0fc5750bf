// The support form in-process: what it starts with, the required fields,
// and the mail handed to the tests' Simple MAPI client (mapi32.dll of the
// material folder mapi_recorder), which records the message.
#include <gtest/gtest.h>

#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "apps/helpdesk/helpdesk.h"
#include "apps/helpdesk/helpdesk_ids.h"
#include "common/dialogs/message_box.h"
#include "common/settings/settings.h"
#include "common/text/system_error_text.h"
#include "common/text/text_encoding.h"
#include "apps/zeploader/tests/loader_fixtures.h"
#include "common/tests/support/program_folder.h"
#include "common/tests/support/script_names.h"
#include "common/tests/support/test_support.h"
#include "common/tests/support/test_window.h"
#include "common/win/handles.h"

namespace {

// Drives the support form through window messages in the test's own process and checks what comes
// out: field texts, message boxes, a recorded mail and the remembered options. A test that sends
// calls Open, Complete and Send in that order. Boxes land in g_boxes through a hook, and the mail
// lands in a file that ReadRecord takes apart. Which MAPI client answers, and with what result, is
// chosen through the DLL directory and an environment variable, so a test can change either
// between two sends. The options live in a private registry and the template in a temporary
// folder, both owned by the fixture.
struct Box {
  std::string text;
  UINT type;
};
// Global because the hook is a plain function without a context argument. SetUp empties it, and a
// test that counts the boxes of one send clears it before that send.
std::vector<Box> g_boxes;
// Answers at once, so a box never waits for a user and the code under test runs on as after OK. A
// null text is kept as "", since a std::string must not be built from a null pointer.
int CALLBACK RecordBox(HWND, const char* text, const char*, UINT type) {
  g_boxes.push_back({text ? text : "", type});
  return IDOK;
}

// Reads through the ANSI call and keeps at most 511 characters, which is enough for the short
// texts compared here. Letters outside the system's code page do not survive it, so the tests of
// other scripts read the wide text instead.
std::string Field(HWND form, int id) {
  char text[512] = "";
  GetDlgItemTextA(form, id, text, sizeof(text));
  return text;
}

// The recorder's "name=value" lines up to "body=", and the body.
std::map<std::string, std::string> ReadRecord(const std::string& path) {
  std::map<std::string, std::string> record;
  const std::string text = tsltest::ReadFileBytes(path);
  size_t start = 0;
  while (start < text.size()) {
    const size_t equals = text.find('=', start);
    if (equals == std::string::npos) break;
    const std::string name = text.substr(start, equals - start);
    // The body is taken to the end of the file, because it has line breaks and equals signs of its
    // own that would otherwise be read as further entries.
    if (name == "body") {
      record[name] = text.substr(equals + 1);
      break;
    }
    // For "call=MAPISendMailW\n" the equals sign is at 4 and the line end at 18, so 18 - 4 - 1 =
    // 13 characters are kept and the next line starts at 19. A last line without a line end gives
    // npos; the count is then huge, substr stops at the end of the text and the loop ends.
    const size_t end = text.find('\n', equals);
    record[name] = text.substr(equals + 1, end - equals - 1);
    start = end == std::string::npos ? text.size() : end + 1;
  }
  return record;
}

// Each test gets its own fixture object, so options, template and record of one test are not seen
// by the next. The process-wide settings (hook, DLL directory, environment) are not covered by
// that and have to be put back in TearDown.
class SupportForm : public testing::Test {
 protected:
  void SetUp() override {
    // Checked before anything is written: without the private registry WriteOption would change
    // the options of the user who runs the tests.
    ASSERT_TRUE(registry_.active());
    ASSERT_TRUE(helpdesk::RegisterFormClass(GetModuleHandleA(nullptr)));
    previous_ = SetMessageBoxHook(RecordBox);
    g_boxes.clear();
    // LoadLibrary looks in this folder before the system's, so SendSupportMail gets the recorder
    // and not the mail client installed on the machine.
    ASSERT_TRUE(SetDllDirectoryA((tsltest::TestMaterialFolder() + "\\mapi_recorder").c_str()));
    SetEnvironmentVariableA("TSL_MAPI_RECORD", record_.c_str());
    // A null value removes the variable, so the client starts without a result prescribed by an
    // earlier test.
    SetEnvironmentVariableA("TSL_MAPI_RESULT", nullptr);
    // The form looks for "support request form.txt" in this folder. No template is written here; a
    // test whose mail should go out writes its own.
    ASSERT_TRUE(WriteOption(folder_.path().c_str(), "ProgramDir"));
  }
  // googletest runs this even after a failed assertion, so it copes with a form that was never
  // opened or has already closed. The window goes before its class, because Windows does not
  // unregister a class that still has a window.
  void TearDown() override {
    if (IsWindow(form_)) DestroyWindow(form_);
    SetMessageBoxHook(previous_);
    SetDllDirectoryA(nullptr);
    SetEnvironmentVariableA("TSL_MAPI_RECORD", nullptr);
    SetEnvironmentVariableA("TSL_MAPI_RESULT", nullptr);
    helpdesk::UnregisterFormClass(GetModuleHandleA(nullptr));
  }
  // Replaces form_ without closing the earlier window, so a test that opens twice must first have
  // destroyed, cancelled or sent the first form. The assertion on a null window leaves this
  // function, not the calling test.
  void Open(const std::string& commandLine) {
    form_ = helpdesk::CreateSupportForm(GetModuleHandleA(nullptr), commandLine.c_str());
    ASSERT_NE(form_, nullptr);
    tsltest::PumpPendingMessages();
  }
  // Every required field given a text.
  void Complete() {
    // These four may already be filled by what the form found on the machine, and that is kept.
    // The fields below are overwritten so that their texts are known. Premium number, building-for
    // and contents system stay as they are.
    for (int id : {IDC_SUPPORT_PRODUCT, IDC_SUPPORT_WORD, IDC_SUPPORT_WINDOWS, IDC_SUPPORT_BROWSER})
      if (Field(form_, id).empty()) SetDlgItemTextA(form_, id, "given");
    SetDlgItemTextA(form_, IDC_SUPPORT_NAME, "Ann Author");
    SetDlgItemTextA(form_, IDC_SUPPORT_EMAIL, "ann@acme.example");
    SetDlgItemTextA(form_, IDC_SUPPORT_COMPANY, "Acme");
    SetDlgItemTextA(form_, IDC_SUPPORT_PHONE, "555 0100");
    SetDlgItemTextA(form_, IDC_SUPPORT_DETAILS, "The build stops.");
  }
  void Send() {
    // Sent, not posted: the handler, with the mail call or the box inside it, has finished when
    // this returns, and the caller can look at g_boxes and the record right away.
    SendMessageA(form_, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(form_, IDOK)));
    tsltest::PumpPendingMessages();
  }

  tsltest::PrivateUserRegistry registry_;
  tsltest::TempDir folder_;
  // Its initializer uses folder_, so it must stay declared after it: members are initialized in
  // the order of declaration.
  const std::string record_ = folder_.file("mail.txt");
  HWND form_ = nullptr;
  MessageBoxHook previous_ = nullptr;
};

TEST_F(SupportForm, TheFormStartsWithTheCallerTheSoftwareAndTheRememberedUser) {
  ASSERT_TRUE(WriteOption("Sam Support", "SupportUser"));
  // Stored with a backslash at the end; the form is expected to show "Acme" without it.
  ASSERT_TRUE(WriteOption("Acme\\", "SupportCompany"));
  ASSERT_TRUE(WriteOption("555 0199", "SupportPhone"));
  tsl::RegKey account;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Microsoft\\Internet Account Manager\\Accounts\\00000001", 0,
                            nullptr, 0, KEY_ALL_ACCESS, nullptr, account.out(), nullptr),
            ERROR_SUCCESS);
  // The size counts the terminating null: 9 characters and 1 here, 16 and 1 for the address below.
  RegSetValueExA(account.get(), "SMTP Display Name", 0, REG_SZ, reinterpret_cast<const BYTE*>("Mail Name"), 10);
  RegSetValueExA(account.get(), "SMTP Email Address", 0, REG_SZ, reinterpret_cast<const BYTE*>("sam@acme.example"), 17);
  account.reset();

  // Word is the kit's stand-in (Word 2003).
  loadertest::ClassKeys classes({".doc", loadertest::kWordProgId});
  loadertest::RegisterWord("\"" + tsltest::TestProgramFolder() + "\\word_standin.exe\" /n");
  Open("-e\"Kit HTML Help\" -t\"Not applicable\" \"" + tsltest::TestProgramFolder() + "\\TslZep.dll\"");
  char caption[128] = "";
  GetWindowTextA(form_, caption, sizeof(caption));
  EXPECT_STREQ(caption, "Hollenbrake helpdesk request form");
  char className[32] = "";
  GetClassNameA(form_, className, sizeof(className));
  EXPECT_STREQ(className, "DD_TECHSUPPORT");
  EXPECT_EQ(Field(form_, IDC_SUPPORT_PRODUCT), "Tessaline 5.2.2026.1212");
  EXPECT_EQ(Field(form_, IDC_SUPPORT_BUILDING), "Kit HTML Help");
  EXPECT_EQ(Field(form_, IDC_SUPPORT_CONTENTS), "Not applicable");
  EXPECT_EQ(Field(form_, IDC_SUPPORT_NAME), "Sam Support");
  EXPECT_EQ(Field(form_, IDC_SUPPORT_COMPANY), "Acme");
  // No SupportAddress was remembered, so the address comes from the mail account, while the
  // remembered name above wins over the account's "Mail Name".
  EXPECT_EQ(Field(form_, IDC_SUPPORT_EMAIL), "sam@acme.example");
  EXPECT_EQ(Field(form_, IDC_SUPPORT_PHONE), "555 0199");
  EXPECT_EQ(Field(form_, IDC_SUPPORT_WORD), "11.0.0.1");
  // rfind with position 0 matches at the start or not at all. What follows "NT " depends on the
  // machine.
  EXPECT_EQ(Field(form_, IDC_SUPPORT_WINDOWS).rfind("NT ", 0), 0u) << Field(form_, IDC_SUPPORT_WINDOWS);
  EXPECT_EQ(Field(form_, IDC_SUPPORT_PREMIUM), "");
  EXPECT_EQ(Field(form_, IDC_SUPPORT_DETAILS), "");
  EXPECT_EQ(GetFocus(), GetDlgItem(form_, IDC_SUPPORT_DETAILS));
  EXPECT_EQ(SendDlgItemMessageA(form_, IDC_SUPPORT_PHONE, EM_GETLIMITTEXT, 0, 0), 32);
  EXPECT_EQ(SendDlgItemMessageA(form_, IDC_SUPPORT_DETAILS, EM_GETLIMITTEXT, 0, 0), 30000);
  // Paints the form and its controls at once, so the picture does not depend on paint messages
  // still waiting.
  RedrawWindow(form_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  tsltest::SaveScreenshotAfterPaint(form_, "helpdesk_form.bmp");

  // Without a remembered user the mail account's names are offered.
  DestroyWindow(form_);
  RegDeleteKeyValueA(HKEY_CURRENT_USER, "Software\\Hollenbrake\\Tessaline\\Options", "SupportUser");
  // Present to show the order of the sources: the account's "Mail Name" is expected below, not
  // this one.
  ASSERT_TRUE(WriteOption("Options User", "User"));
  // Word 2000 is named as such.
  loadertest::RegisterWord("\"" + tsltest::WordStandinFolder() + "\\word_standin9.exe\"");
  Open("");
  EXPECT_EQ(Field(form_, IDC_SUPPORT_WORD), "9.0.0.1 (2000)");
  EXPECT_EQ(Field(form_, IDC_SUPPORT_NAME), "Mail Name");
  // Started by hand, no caller named: the product is the helpdesk's own.
  EXPECT_EQ(Field(form_, IDC_SUPPORT_PRODUCT), "Tessaline 5.2.2026.1212");
  EXPECT_EQ(Field(form_, IDC_SUPPORT_BUILDING), "");
  // A caller named but not there leaves the field to the user.
  DestroyWindow(form_);
  Open("\"" + folder_.file("Gone.dll") + "\"");
  EXPECT_EQ(Field(form_, IDC_SUPPORT_PRODUCT), "");
}

// The browser is the program that opens web pages, with its version; a
// program whose version cannot be read (a launcher without a version
// block) is said to be of a version not known, not of version 0.0.0.0.
TEST_F(SupportForm, TheBrowserWithoutAVersionIsSaidToBeNotKnown) {
  constexpr char kBrowserProgId[] = "Tessaline.HelpdeskTestBrowser";
  loadertest::ClassKeys classes({".htm", kBrowserProgId});
  const std::string launcher = folder_.file("browser launcher.exe");
  ASSERT_TRUE(tsltest::WriteFileBytes(launcher, "#!/bin/sh\nexec chromium \"$@\"\n"));
  const struct {
    const char* name;
    std::string program;
    std::string shown;  // "*" + text: the field ends with text
  } cases[] = {
      {"a program with a version", tsltest::TestProgramFolder() + "\\word_standin.exe", "* 11.0.0.1"},
      {"a program without one", launcher, "not known"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RegSetValueA(HKEY_CLASSES_ROOT, ".htm", REG_SZ, kBrowserProgId, 0);
    // Windows gets from ".htm" to the ProgId and from there to this command. The program is in
    // quotes because the launcher's name has a space, at which an unquoted path could be cut.
    RegSetValueA(HKEY_CLASSES_ROOT, (std::string(kBrowserProgId) + "\\shell\\open\\command").c_str(), REG_SZ,
                 ("\"" + c.program + "\" \"%1\"").c_str(), 0);
    Open("");
    const std::string browser = Field(form_, IDC_SUPPORT_BROWSER);
    if (c.shown[0] == '*') {
      const std::string end = c.shown.substr(1);
      EXPECT_TRUE(browser.size() >= end.size() && browser.compare(browser.size() - end.size(), end.size(), end) == 0)
          << browser;
    } else {
      EXPECT_EQ(browser, c.shown);
    }
    EXPECT_EQ(browser.find("0.0.0.0"), std::string::npos) << browser;
    DestroyWindow(form_);
  }
}

TEST_F(SupportForm, SendNamesTheFirstEmptyRequiredFieldInItsOrder) {
  Open("");
  Complete();
  // Each field emptied alone is the one that takes the focus.
  const struct {
    int id;
    const char* name;
  } kFields[] = {{IDC_SUPPORT_PRODUCT, "Product"}, {IDC_SUPPORT_WORD, "Word version"}, {IDC_SUPPORT_WINDOWS, "Windows version"}, {IDC_SUPPORT_BROWSER, "Browser used"}, {IDC_SUPPORT_NAME, "Your name"}, {IDC_SUPPORT_EMAIL, "Email address"}, {IDC_SUPPORT_COMPANY, "Company name"}, {IDC_SUPPORT_PHONE, "Phone number"}, {IDC_SUPPORT_DETAILS, "Details of the problem"}};
  for (const auto& [id, name] : kFields) {
    // The text is put back at the end of the pass, so exactly one required field is empty at each
    // Send and the box can name no other.
    const std::string kept = Field(form_, id);
    SetDlgItemTextA(form_, id, "");
    g_boxes.clear();
    Send();
    ASSERT_EQ(g_boxes.size(), 1u) << id;
    EXPECT_EQ(g_boxes[0].text, "Please fill in all fields first: \"" + std::string(name) + "\" is empty.");
    EXPECT_EQ(g_boxes[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONEXCLAMATION));
    EXPECT_EQ(GetFocus(), GetDlgItem(form_, id)) << id;
    SetDlgItemTextA(form_, id, kept.c_str());
  }
  // Two empty: the earlier of the order is named, though it lies lower.
  SetDlgItemTextA(form_, IDC_SUPPORT_PHONE, "");
  // The browser comes fourth in kFields and the phone eighth, so the focus must go to the browser
  // although the phone was emptied first.
  SetDlgItemTextA(form_, IDC_SUPPORT_BROWSER, "");
  Send();
  EXPECT_EQ(GetFocus(), GetDlgItem(form_, IDC_SUPPORT_BROWSER));
  // Covers all ten sends of this test: a missing field must stop the form before the mail client
  // is called.
  EXPECT_FALSE(tsltest::FileExists(record_)) << "nothing was sent";
  // The premium number, building-for and contents system are not needed.
  EXPECT_EQ(Field(form_, IDC_SUPPORT_PREMIUM), "");
}

TEST_F(SupportForm, SendMailsTheFilledTemplateWithoutSecretsAndRemembersTheUser) {
  // %L stands directly before %E because the premium banner brings its own blank line; without a
  // premium number nothing of it is left in the mail. %N at the end adds the registry dump.
  ASSERT_TRUE(tsltest::WriteFileBytes(folder_.file("support request form.txt"),
                                      "From %C <%B> of %O, %P\r\n%L%E for %H with %I\r\n---\r\n%K\r\n%N"));
  // Put among the options that the dump lists, to see that the value's name gets into the mail and
  // its text does not.
  ASSERT_TRUE(WriteOption("secret-ftp-word", "FtpPassword"));
  Open("-e\"Kit HTML Help\" -tDeftTOC \"" + tsltest::TestProgramFolder() + "\\TslZep.dll\"");
  Complete();
  SetDlgItemTextA(form_, IDC_SUPPORT_PREMIUM, "P-7");
  Send();

  // The text after << is evaluated when the check fails, and then there is a first box to read.
  EXPECT_TRUE(g_boxes.empty()) << g_boxes[0].text;
  EXPECT_FALSE(IsWindow(form_)) << "the form closes once the mail went out";
  const std::map<std::string, std::string> mail = ReadRecord(record_);
  ASSERT_FALSE(mail.empty()) << "the client got no mail";
  EXPECT_EQ(mail.at("call"), "MAPISendMailW");
  EXPECT_EQ(mail.at("session"), "0");
  EXPECT_EQ(mail.at("window"), "form");
  // MAPI_LOGON_UI (1) and MAPI_DIALOG (8): the client may ask for a logon and shows its compose
  // window.
  EXPECT_EQ(mail.at("flags"), "9");
  EXPECT_EQ(mail.at("subject"), "Hollenbrake product support request");
  // The leading number is the recipient class: 0 is MAPI_ORIG for the sender, and the 1 under "to"
  // is MAPI_TO. ConvertMail puts the "SMTP:" before both addresses.
  EXPECT_EQ(mail.at("from"), "0|Ann Author|SMTP:ann@acme.example");
  EXPECT_EQ(mail.at("recipients"), "1");
  EXPECT_EQ(mail.at("to"), std::string("1|Hollenbrake|SMTP:") + helpdesk::kSupportMailbox);
  EXPECT_EQ(mail.at("files"), "0");
  const std::string& body = mail.at("body");
  const std::string head =
      "From Ann Author <ann@acme.example> of Acme, 555 0100\r\n"
      "***** URGENT PRIORITY SUPPORT REQUEST *****\r\nPremium support number: P-7\r\n\r\n"
      "Tessaline 5.2.2026.1212 for Kit HTML Help with DeftTOC\r\n---\r\nThe build stops.\r\n"
      "\r\n[HKEY_CURRENT_USER\\Software\\Hollenbrake]\r\n";
  // Compared up to the first line of the dump; the values after it are searched for one by one, so
  // their order does not matter.
  EXPECT_EQ(body.substr(0, head.size()), head);
  EXPECT_NE(body.find("  ProgramDir = \"" + folder_.path() + "\"\r\n"), std::string::npos) << body;
  EXPECT_NE(body.find("  FtpPassword = (not shown)\r\n"), std::string::npos) << body;
  EXPECT_EQ(body.find("secret-ftp-word"), std::string::npos) << "the password went into the mail";

  char value[64] = "";
  EXPECT_GT(ReadUserString(TSL_OPTIONS_KEY, "SupportUser", value, sizeof(value)), 0);
  EXPECT_STREQ(value, "Ann Author");
  EXPECT_GT(ReadUserString(TSL_OPTIONS_KEY, "SupportAddress", value, sizeof(value)), 0);
  EXPECT_STREQ(value, "ann@acme.example");
  EXPECT_GT(ReadUserString(TSL_OPTIONS_KEY, "SupportCompany", value, sizeof(value)), 0);
  EXPECT_STREQ(value, "Acme");
  EXPECT_GT(ReadUserString(TSL_OPTIONS_KEY, "SupportPhone", value, sizeof(value)), 0);
  EXPECT_STREQ(value, "555 0100");
}

// What a user typed in any script reaches the mail whole through the wide
// call; a client without it gets the texts in the system's code page, never
// the UTF-8 bytes the form keeps them in.
TEST_F(SupportForm, NamesTypedInAnyScriptReachTheMailWholeOrInTheSystemsCodePage) {
  ASSERT_TRUE(tsltest::WriteFileBytes(folder_.file("support request form.txt"), "%C of %O: %K"));
  // The three texts mix accented Latin, Cyrillic and Japanese letters, so one mail tries several
  // scripts at once.
  const wchar_t kName[] = L"Zo\u00EB \u041E\u0431\u0437\u043E\u0440";
  const wchar_t kCompany[] = L"\u00DCbung \u65E5\u672C\u8A9E";
  const wchar_t kDetails[] = L"\u65E5\u672C\u8A9E \u00FC \u043E";
  const std::wstring body = std::wstring(kName) + L" of " + kCompany + L": " + kDetails;
  auto inCodePage = [](const std::wstring& text, UINT codePage) {
    // Four bytes for each UTF-16 unit are more than UTF-8 needs. The length is passed explicitly,
    // so the returned count includes no terminating null and resize leaves just the converted
    // bytes. The last two arguments have to be null for CP_UTF8.
    std::string bytes(text.size() * 4, '\0');
    bytes.resize(static_cast<size_t>(WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()),
                                                         bytes.data(), static_cast<int>(bytes.size()), nullptr,
                                                         nullptr)));
    return bytes;
  };
  const struct {
    const char* client;
    const char* call;
    // The code page the record is expected in: UTF-8 for the wide call, the system's own for the
    // ANSI call.
    UINT codePage;
  } kClients[] = {{"mapi_recorder", "MAPISendMailW", CP_UTF8}, {"mapi_ansi_only", "MAPISendMail", CP_ACP}};
  for (const auto& client : kClients) {
    SCOPED_TRACE(client.client);
    // SendSupportMail loads the library for each send and frees it afterwards, so the next send
    // picks up the client of the new folder.
    ASSERT_TRUE(SetDllDirectoryA((tsltest::TestMaterialFolder() + "\\" + client.client).c_str()));
    // Otherwise the first client's record could be read as the second one's.
    DeleteFileA(record_.c_str());
    Open("");
    Complete();
    // Set after Complete, which would overwrite them with its own texts.
    SetDlgItemTextW(form_, IDC_SUPPORT_NAME, kName);
    SetDlgItemTextW(form_, IDC_SUPPORT_COMPANY, kCompany);
    SetDlgItemTextW(form_, IDC_SUPPORT_DETAILS, kDetails);
    Send();
    EXPECT_TRUE(g_boxes.empty()) << g_boxes[0].text;
    const std::map<std::string, std::string> mail = ReadRecord(record_);
    ASSERT_FALSE(mail.empty()) << "the client got no mail";
    EXPECT_EQ(mail.at("call"), client.call);
    EXPECT_EQ(mail.at("body"), inCodePage(body, client.codePage));
    EXPECT_EQ(mail.at("from"), "0|" + inCodePage(kName, client.codePage) + "|SMTP:ann@acme.example");
  }
}

// The user's name and company in any script: the form starts with them as
// the Options keep them, and what is typed over them is remembered in
// UTF-8 (wide in the registry) and shown again the next time.
TEST_F(SupportForm, TheUserInAnyScriptIsShownRememberedAndShownAgain) {
  ASSERT_TRUE(tsltest::WriteFileBytes(folder_.file("support request form.txt"), "%C"));
  // Reads the wide text, since Field would lose letters the system's code page lacks.
  std::wstring (*shown)(HWND, int) = [](HWND form, int id) {
    wchar_t text[256] = L"";
    GetDlgItemTextW(form, id, text, 256);
    return std::wstring(text);
  };
  // The reference binds to an array of exactly three, so a change in the number of names stops the
  // build here rather than shifting the indexes below.
  const tsltest::ScriptName(&names)[3] = tsltest::kScriptNames;
  ASSERT_TRUE(WriteOption(names[0].name, "SupportUser"));
  ASSERT_TRUE(WriteOption(names[1].name, "SupportCompany"));
  Open("");
  EXPECT_EQ(shown(form_, IDC_SUPPORT_NAME), names[0].wide);
  EXPECT_EQ(shown(form_, IDC_SUPPORT_COMPANY), names[1].wide);

  Complete();
  // Both typed texts differ from the stored ones and join two scripts, so an option left at its
  // old value cannot pass the checks below.
  const std::wstring typedName = std::wstring(names[2].wide) + L" " + names[1].wide;
  const std::wstring typedCompany = std::wstring(names[0].wide) + L" " + names[2].wide;
  SetDlgItemTextW(form_, IDC_SUPPORT_NAME, typedName.c_str());
  SetDlgItemTextW(form_, IDC_SUPPORT_COMPANY, typedCompany.c_str());
  Send();
  // The form may also stay open without a box, as after a cancelled mail, so the message looks
  // before it reads the first one.
  ASSERT_FALSE(IsWindow(form_)) << (g_boxes.empty() ? "" : g_boxes[0].text);
  char value[256] = "";
  EXPECT_GT(ReadUserString(TSL_OPTIONS_KEY, "SupportUser", value, sizeof(value)), 0);
  EXPECT_EQ(std::string(value), tsl::WideToUtf8(typedName));
  EXPECT_GT(ReadUserString(TSL_OPTIONS_KEY, "SupportCompany", value, sizeof(value)), 0);
  EXPECT_EQ(std::string(value), tsl::WideToUtf8(typedCompany));
  // Read past the settings helpers, to see the wide text that is really in the registry. The size
  // is in bytes, not characters.
  wchar_t kept[256] = L"";
  DWORD size = sizeof kept;
  ASSERT_EQ(RegGetValueW(HKEY_CURRENT_USER, tsl::Utf8ToWide(TSL_OPTIONS_KEY).c_str(), L"SupportUser", RRF_RT_REG_SZ,
                         nullptr, kept, &size),
            ERROR_SUCCESS);
  EXPECT_EQ(std::wstring(kept), typedName);

  Open("");
  EXPECT_EQ(shown(form_, IDC_SUPPORT_NAME), typedName);
  EXPECT_EQ(shown(form_, IDC_SUPPORT_COMPANY), typedCompany);
  tsltest::SaveWindowScreenshot(form_, "helpdesk_form_scripts.bmp");
}

TEST_F(SupportForm, AMailNotSentKeepsTheForm) {
  ASSERT_TRUE(tsltest::WriteFileBytes(folder_.file("support request form.txt"), "%K"));
  Open("");
  Complete();
  // The user cancelled the compose window: no message.
  SetEnvironmentVariableA("TSL_MAPI_RESULT", "1");
  Send();
  EXPECT_TRUE(IsWindow(form_));
  EXPECT_TRUE(g_boxes.empty());
  // The client was really called, so the form stayed because of its answer and not because the
  // send stopped earlier.
  EXPECT_TRUE(tsltest::FileExists(record_));
  // The client failed: an error box.
  SetEnvironmentVariableA("TSL_MAPI_RESULT", "2");
  Send();
  EXPECT_TRUE(IsWindow(form_));
  // g_boxes was not cleared between the sends, so the one box belongs to the second.
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_FALSE(g_boxes[0].text.empty());
  EXPECT_EQ(g_boxes[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
}

TEST_F(SupportForm, AFailedMailShowsTheSystemsWordsWithoutLineBreakOrTheNumberInAFullSentence) {
  ASSERT_TRUE(tsltest::WriteFileBytes(folder_.file("support request form.txt"), "%K"));
  Open("");
  Complete();
  // MAPI_E_FAILURE shares its number with a system error that has words;
  // a number of MAPI's own range has none.
  const struct {
    const char* result;
    std::string box;
  } kCases[] = {
      {"2", tsl::SystemErrorText(2)},
      {"536870913", "The mail could not be sent (MAPI error 536870913)."},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.result);
    g_boxes.clear();
    SetEnvironmentVariableA("TSL_MAPI_RESULT", c.result);
    Send();
    EXPECT_TRUE(IsWindow(form_));
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(g_boxes[0].text, c.box);
    EXPECT_EQ(g_boxes[0].text.find_first_of("\r\n"), std::string::npos);
  }
}

TEST_F(SupportForm, AMissingTemplateMailClientOrMailFunctionIsReportedAndTheFormStays) {
  Open("");
  Complete();
  // A program folder too long to be held whole: the template is not taken
  // from another folder, and the box names the folder and the reason.
  const std::string tooLong = folder_.file(std::string(MAX_PATH, 'p'));
  ASSERT_TRUE(WriteOption(tooLong.c_str(), "ProgramDir"));
  Send();
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0].text, "Can't look for \"support request form.txt\" in the program folder \"" + tooLong +
                                 "\": its path is longer than the 259 characters a path can hold");
  EXPECT_FALSE(tsltest::FileExists(record_));
  EXPECT_TRUE(IsWindow(form_));

  // The folder can be used again but has no template yet, so the send gets one step further and
  // fails at opening the file.
  ASSERT_TRUE(WriteOption(folder_.path().c_str(), "ProgramDir"));
  g_boxes.clear();
  Send();
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0].text, "Can't open \"" + folder_.path() + "\\support request form.txt\"");
  EXPECT_TRUE(IsWindow(form_));

  // The template is read before the mail client is loaded, so it has to be there for the next two
  // failures to be reached.
  ASSERT_TRUE(tsltest::WriteFileBytes(folder_.file("support request form.txt"), "%K"));
  // No client at all.
  tsltest::TempDir empty;
  // There is one such directory at a time, so naming an empty one takes the recorder away. The
  // system's folders are still searched, so the check below expects no MAPI32.DLL there either.
  SetDllDirectoryA(empty.path().c_str());
  g_boxes.clear();
  Send();
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0].text, "Can't load MAPI32.DLL library");
  EXPECT_TRUE(IsWindow(form_));
  // A library of that name without the function.
  SetDllDirectoryA((tsltest::TestMaterialFolder() + "\\mapi_without_send").c_str());
  g_boxes.clear();
  Send();
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0].text, "No MAPISendMail function found in MAPI.DLL");
  EXPECT_TRUE(IsWindow(form_));
}

TEST_F(SupportForm, CancelAndCloseEndTheForm) {
  Open("");
  SendMessageA(form_, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  EXPECT_FALSE(IsWindow(form_));
  Open("");
  // What the close box in the title bar sends; the default handling turns it into WM_CLOSE.
  SendMessageA(form_, WM_SYSCOMMAND, SC_CLOSE, 0);
  tsltest::PumpPendingMessages();
  EXPECT_FALSE(IsWindow(form_));
  EXPECT_FALSE(tsltest::FileExists(record_));
}

}  // namespace
