// What helpdesk makes of its command line and what its mail body holds:
// the template's placeholders, the module version list and the registry
// dump.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "apps/helpdesk/helpdesk.h"
#include "common/settings/settings.h"
#include "common/tests/support/program_folder.h"
#include "common/tests/support/test_support.h"
#include "common/win/handles.h"

namespace {

using helpdesk::Arguments;

// Each row holds a command line and the three values expected from it: the -e value goes to
// engine, the -t value to contents and whatever text follows the options to module. An option that
// is absent leaves its string empty, as the first row shows for all three.
TEST(HelpdeskArguments, OptionsAndTheCallersPathAreRead) {
  struct Case {
    const char* line;
    Arguments expected;
  };
  const std::vector<Case> cases = {
      {"", {"", "", ""}},
      {"-e\"Kit HTML Help\" -t\"Not applicable\" \"C:\\Program Files\\Kit\\TslZep.dll\"",
       {"Kit HTML Help", "Not applicable", "C:\\Program Files\\Kit\\TslZep.dll"}},
      // Without quotes a value ends at the first blank; the rest is the path.
      {"-eKit HTML -tDeft C:\\Kit\\TslZep.dll", {"Kit", "", "HTML -tDeft C:\\Kit\\TslZep.dll"}},
      {"  -tDeftTOC   -eHelp2  C:\\My Files\\TslTrovix.dll  ", {"Help2", "DeftTOC", "C:\\My Files\\TslTrovix.dll"}},
      // Other letters are skipped with their values.
      {"-x\"one two\" -eJava \"C:\\a b\\c.dll\"", {"Java", "", "C:\\a b\\c.dll"}},
      // A quote left open runs to the end.
      {"-e\"Kit engine", {"Kit engine", "", ""}},
  };
  // The line is streamed into each check so that a failure names the row it came from.
  for (const Case& c : cases) {
    const Arguments got = helpdesk::ParseArguments(c.line);
    EXPECT_EQ(got.engine, c.expected.engine) << c.line;
    EXPECT_EQ(got.contents, c.expected.contents) << c.line;
    EXPECT_EQ(got.module, c.expected.module) << c.line;
  }
}

// The values differ from one another, so a placeholder wired to the wrong field changes the body.
// The premium number is left unset, which is the state the banner test starts from.
class SupportTemplate : public testing::Test {
 protected:
  void SetUp() override {
    fields_.product = "Tessaline 5.2.2026.1212";
    fields_.word = "11.0.1.2";
    fields_.windows = "NT 6.1 (Service Pack 1)";
    fields_.browser = "Browser 1.2.3.4";
    fields_.building = "HTML Help";
    fields_.contents = "DeftTOC";
    fields_.name = "Ann Author";
    fields_.company = "Acme";
    fields_.email = "ann@acme.example";
    fields_.phone = "555 0100";
    fields_.details = "It fails.";
    // One-digit numbers on purpose: the body must show 9:5 3/7/2026, with no padding zeros and the
    // day ahead of the month.
    parts_.now.wHour = 9;
    parts_.now.wMinute = 5;
    parts_.now.wDay = 3;
    parts_.now.wMonth = 7;
    parts_.now.wYear = 2026;
    // This text ends with its own line break and the registry text starts with one, so a template
    // can set %M%N side by side and still get a blank line between them.
    parts_.modules = "modbase.dll: Version=5.2, Build=261212, Format=261212\r\n";
    parts_.registry = "\r\n[HKEY_CURRENT_USER\\Software\\Hollenbrake]\r\n";
  }
  // Writes the text as a template file and returns the body filled from it. The checks are EXPECT
  // because an ASSERT needs a function returning void. fields_ and parts_ are read at the time of
  // the call, so a test may change them between two calls.
  std::string Fill(const std::string& text) {
    const std::string path = folder_.file("support request form.txt");
    EXPECT_TRUE(tsltest::WriteFileBytes(path, text));
    std::string body;
    EXPECT_TRUE(helpdesk::FillSupportTemplate(path.c_str(), fields_, parts_, &body));
    return body;
  }

  tsltest::TempDir folder_;
  helpdesk::SupportFields fields_;
  helpdesk::BodyParts parts_;
};

// %L stands first and leaves nothing, as no premium number is set. The bars between the others
// show where one value ends, so an empty or swapped value can't go unnoticed.
TEST_F(SupportTemplate, EveryPlaceholderIsReplaced) {
  const std::string body = Fill(
      "%L%A|%B|%C|%E|%F|%G|%H|%I|%J|%K|%O|%P\r\n%M%N");
  EXPECT_EQ(body,
            "9:5 3/7/2026|ann@acme.example|Ann Author|Tessaline 5.2.2026.1212|11.0.1.2|NT 6.1 (Service Pack 1)|"
            "HTML Help|DeftTOC|Browser 1.2.3.4|It fails.|Acme|555 0100\r\n"
            "modbase.dll: Version=5.2, Build=261212, Format=261212\r\n"
            "\r\n[HKEY_CURRENT_USER\\Software\\Hollenbrake]\r\n");
}

// The character after the percent sign is lost along with it: "% " takes the blank, which joins
// 100 and "of", %Z vanishes whole, and the percent sign that ends the text goes alone.
TEST_F(SupportTemplate, AnUnknownPlaceholderGoesWithItsPercentSign) {
  EXPECT_EQ(Fill("Works 100% of the time%Z.%"), "Works 100of the time.");
}

// The brackets make the banner's extent visible: without a number nothing stands between them, and
// with one the banner brings its own blank line at the end.
TEST_F(SupportTemplate, ThePremiumBannerStandsOnlyWithANumber) {
  EXPECT_EQ(Fill("[%L]"), "[]");
  fields_.premium = "P-42";
  EXPECT_EQ(Fill("[%L]"),
            "[***** URGENT PRIORITY SUPPORT REQUEST *****\r\nPremium support number: P-42\r\n\r\n]");
}

// The sizes are far beyond the limits of the short fields, and the "end" after the dump proves
// that filling goes on once a large value has been copied.
TEST_F(SupportTemplate, LongDetailsAndALargeDumpArriveWhole) {
  fields_.details = std::string(29999, 'd');
  parts_.registry = std::string(40000, 'r');
  const std::string body = Fill("%K|%N|end");
  EXPECT_EQ(body, fields_.details + "|" + parts_.registry + "|end");
  // The phone goes in with at most 31 characters, other fields with 127.
  fields_.phone = std::string(40, '5');
  // Both values are longer than their limits, so 40 digits come out as 31 and 200 letters as 127,
  // with the bar still between them.
  fields_.name = std::string(200, 'n');
  EXPECT_EQ(Fill("%P|%C"), std::string(31, '5') + "|" + std::string(127, 'n'));
}

// The two bytes FF FE mark the text as UTF-16 with the low byte first. The text is plain ASCII, so
// a zero byte after each character is all the conversion it needs, and the body must come back in
// single bytes.
TEST_F(SupportTemplate, AUtf16TemplateIsReadAsText) {
  const std::string text = "Name: %C\r\n";
  std::string utf16 = "\xFF\xFE";
  for (char c : text) {
    utf16 += c;
    utf16 += '\0';
  }
  EXPECT_EQ(Fill(utf16), "Name: Ann Author\r\n");
}

TEST_F(SupportTemplate, AMissingTemplateFails) {
  std::string body = "kept";
  EXPECT_FALSE(helpdesk::FillSupportTemplate(folder_.file("none.txt").c_str(), fields_, parts_, &body));
}

// Three outcomes are told apart: a module with version data, a file that exists without any, and a
// file that isn't there. The last gives an empty string rather than a message, so a missing module
// adds no line.
TEST(ModuleVersions, ALineNamesVersionBuildAndFormatOrSaysThereIsNone) {
  tsltest::TempDir folder;
  const std::string text = folder.file("modchm.dll");
  ASSERT_TRUE(tsltest::WriteFileBytes(text, "not a module"));
  EXPECT_EQ(helpdesk::ModuleVersionLine("TslZep.dll", tsltest::TestProgramFolder() + "\\TslZep.dll"),
            "TslZep.dll: Version=5.2, Build=261212, Format=261212\r\n");
  EXPECT_EQ(helpdesk::ModuleVersionLine("modchm.dll", text), "modchm.dll: No version information\r\n");
  EXPECT_EQ(helpdesk::ModuleVersionLine("zep.exe", folder.file("zep.exe")), "");
}

// The lines of the list that name modules of the program folder (those of
// the Windows folder depend on the machine).
std::vector<std::string> ProgramFolderLines(const std::string& list) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < list.size()) {
    const size_t end = list.find("\r\n", start);
    // If no line break is left, end is npos and the count becomes huge; substr cuts it to what
    // remains, so a last line without a break is still taken.
    const std::string line = list.substr(start, end - start);
    // A search backwards from position 0 can match just at the start, which makes this a test for
    // the prefix "Tsl"; lines with it are dropped.
    if (line.rfind("Tsl", 0) != 0) lines.push_back(line);
    start = end == std::string::npos ? list.size() : end + 2;
  }
  return lines;
}

// The check that the private registry is active comes first because the test writes the ProgramDir
// option later. Before that write, the list is a single line naming the missing key.
TEST(ModuleVersions, TheListFollowsTheSuitesOrderAndSkipsMissingModules) {
  tsltest::PrivateUserRegistry registry;
  ASSERT_TRUE(registry.active());
  EXPECT_EQ(helpdesk::ModuleVersionList(),
            "No HKEY_CURRENT_USER\\Software\\Hollenbrake\\Tessaline\\Options\\ProgramDir key\r\n");

  tsltest::TempDir folder;
  // The copies are made in another order than the expected one, so the result can't come from the
  // order of creation. All three carry the version data of the same library.
  for (const char* name : {"zep.exe", "modtoc.dll", "modbase.dll"})
    ASSERT_TRUE(CopyFileA((tsltest::TestProgramFolder() + "\\TslZep.dll").c_str(), folder.file(name).c_str(), FALSE));
  // Two bytes are enough for a file that exists but has no version data.
  ASSERT_TRUE(tsltest::WriteFileBytes(folder.file("Editor.exe"), "MZ"));
  ASSERT_TRUE(WriteOption((folder.path() + "\\").c_str(), "ProgramDir"));
  const std::vector<std::string> expected = {
      "modbase.dll: Version=5.2, Build=261212, Format=261212",
      "modtoc.dll: Version=5.2, Build=261212, Format=261212",
      "Editor.exe: No version information",
      "zep.exe: Version=5.2, Build=261212, Format=261212",
  };
  EXPECT_EQ(ProgramFolderLines(helpdesk::ModuleVersionList()), expected);
}

// The size counts bytes and, for text, includes the closing zero: "hunter2" is passed as 8. A null
// name sets the key's default value. A failed ASSERT leaves this helper but not the test that
// called it.
void SetValue(HKEY key, const char* name, DWORD type, const void* data, DWORD size) {
  ASSERT_EQ(RegSetValueExA(key, name, 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS);
}

TEST(RegistryDump, ValuesAndSubkeysAreListedAndSecretsAreNot) {
  tsltest::PrivateUserRegistry registry;
  ASSERT_TRUE(registry.active());
  tsl::RegKey options;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Hollenbrake\\Tessaline\\Options", 0, nullptr, 0,
                            KEY_ALL_ACCESS, nullptr, options.out(), nullptr),
            ERROR_SUCCESS);
  // Made in the order of their names, which is the order the registry
  // lists them in here and where it keeps the order of creation.
  SetValue(options.get(), "FtpPassword", REG_SZ, "hunter2", 8);
  SetValue(options.get(), "FtpServer", REG_SZ, "ftp.example.com", 16);
  // Binary data isn't printed; the dump is expected to say (Bad type) in its place.
  SetValue(options.get(), "Layout", REG_BINARY, "\x01\x02", 2);
  SetValue(options.get(), "ProgramDir", REG_SZ, "C:\\Tessaline", 13);
  // A folder in other scripts, as an installation writes it: wide.
  const wchar_t projects[] = L"C:\\Zo\u00EB \u041E\u0431\u0437\u043E\u0440 \u65E5\u672C\u8A9E";
  ASSERT_EQ(RegSetValueExW(options.get(), L"Projects", 0, REG_SZ, reinterpret_cast<const BYTE*>(projects),
                           sizeof projects),
            ERROR_SUCCESS);
  // Shown in both bases: 20000 is 0x4E20, padded to eight digits in the dump.
  const DWORD delay = 20000;
  SetValue(options.get(), "ZepAutoDelay", REG_DWORD, &delay, sizeof(delay));
  options.reset();
  tsl::RegKey root;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Hollenbrake", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                            root.out(), nullptr),
            ERROR_SUCCESS);
  SetValue(root.get(), nullptr, REG_SZ, "suite", 6);
  root.reset();

  const std::string dump = helpdesk::RegistryDump("Software\\Hollenbrake");
  EXPECT_EQ(dump,
            "\r\n[HKEY_CURRENT_USER\\Software\\Hollenbrake]\r\n"
            "  (default) = \"suite\"\r\n"
            "\r\n[HKEY_CURRENT_USER\\Software\\Hollenbrake\\Tessaline]\r\n"
            "\r\n[HKEY_CURRENT_USER\\Software\\Hollenbrake\\Tessaline\\Options]\r\n"
            "  FtpPassword = (not shown)\r\n"
            "  FtpServer = \"ftp.example.com\"\r\n"
            "  Layout = (Bad type)\r\n"
            "  ProgramDir = \"C:\\Tessaline\"\r\n"
            "  Projects = \"C:\\Zo\xC3\xAB \xD0\x9E\xD0\xB1\xD0\xB7\xD0\xBE\xD1\x80 \xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\"\r\n"
            "  ZepAutoDelay = 20000 (0x00004E20)\r\n");
  // The whole dump is searched, so the password may not turn up under another name or heading
  // either.
  EXPECT_EQ(dump.find("hunter2"), std::string::npos);
  // A key that doesn't exist gives an empty text, without even a heading.
  EXPECT_EQ(helpdesk::RegistryDump("Software\\Nobody"), "");
}

}  // namespace
