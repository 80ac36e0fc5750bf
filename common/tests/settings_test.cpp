// Options values in the registry and the folder macros of stored paths.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/dialogs/message_box.h"
#include "common/settings/program_association.h"
#include "common/settings/registry_text.h"
#include "common/settings/settings.h"
#include "common/tests/support/test_support.h"
#include "common/win/handles.h"

namespace {

void SetDword(const char* name, DWORD value) {
  tsl::RegKey key;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, TSL_OPTIONS_KEY, 0, nullptr, 0, KEY_WRITE, nullptr, key.out(), nullptr),
            ERROR_SUCCESS);
  RegSetValueExA(key.get(), name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
}

class OptionsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(registry_.active()); }
  tsltest::PrivateUserRegistry registry_;
};

TEST_F(OptionsTest, MissingValuesReadAsDefaults) {
  char out[MAX_PATH] = "stale";
  EXPECT_EQ(ReadOptionDword(nullptr, "Nothing", 77u), 77u);
  EXPECT_EQ(ReadUserString(TSL_OPTIONS_KEY, "Nothing", out, sizeof out), 0);
  EXPECT_STREQ(out, "");
  std::strcpy(out, "stale");
  EXPECT_EQ(ReadOptionPath(out, sizeof out, "Nothing"), 0);
  EXPECT_STREQ(out, "");
}

TEST_F(OptionsTest, TextRoundTrips) {
  struct Case {
    const char* stored;
    const char* text;  // ReadUserString
    int pathResult;    // ReadOptionPath
    const char* path;
  } cases[] = {
      {"C:\\Catalogs\\", "C:\\Catalogs\\", 1, "C:\\Catalogs"},
      {"C:\\Catalogs", "C:\\Catalogs", 1, "C:\\Catalogs"},
      {"C:\\Two\\\\", "C:\\Two\\\\", 1, "C:\\Two\\"},  // only one backslash goes
      {"\\", "\\", 0, ""},                             // empty once the backslash is gone
      {"", "", 0, ""},
      // Text in the ANSI code page (an older caller's) is stored as the
      // letters it means, and read back as every text inside is: UTF-8.
      {"caf\xE9", "caf\xC3\xA9", 1, "caf\xC3\xA9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    ASSERT_EQ(WriteOption(c.stored, "Folder"), 1);
    char out[MAX_PATH];
    EXPECT_EQ(ReadUserString(TSL_OPTIONS_KEY, "Folder", out, sizeof out), static_cast<int>(std::strlen(c.text)));
    EXPECT_STREQ(out, c.text);
    EXPECT_EQ(ReadOptionPath(out, sizeof out, "Folder"), c.pathResult);
    EXPECT_STREQ(out, c.path);
  }
}

// A folder named in any script is stored as the registry's wide text, which
// every other program (an installer, reg.exe, Word's macros) reads, and a
// value another program stored wide is read back as UTF-8 whole.
TEST_F(OptionsTest, TextsInAnyScriptAreStoredAndReadWide) {
  const struct {
    const char* utf8;
    const wchar_t* wide;
  } cases[] = {
      {"Z:\\tmp\\Zo\xC3\xAB \xD0\x9E\xD0\xB1\xD0\xB7\xD0\xBE\xD1\x80 \xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E C# 100% &",
       L"Z:\\tmp\\Zo\u00EB \u041E\u0431\u0437\u043E\u0440 \u65E5\u672C\u8A9E C# 100% &"},
      {"C:\\\xC3\x9C"
       "bung",
       L"C:\\\u00DCbung"},
      {"C:\\It's \xF0\x9F\x98\x80", L"C:\\It's \U0001F600"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.utf8);
    ASSERT_EQ(WriteOption(c.utf8, "ProgramDir"), 1);
    wchar_t stored[MAX_PATH] = L"";
    DWORD bytes = sizeof stored, type = 0;
    tsl::RegKey key;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Hollenbrake\\Tessaline\\Options", 0,
                            KEY_READ | KEY_SET_VALUE, key.out()),
              ERROR_SUCCESS);
    ASSERT_EQ(RegQueryValueExW(key.get(), L"ProgramDir", nullptr, &type, reinterpret_cast<BYTE*>(stored), &bytes),
              ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(std::wstring(stored), std::wstring(c.wide));

    // Stored by another program, wide.
    ASSERT_EQ(RegSetValueExW(key.get(), L"CompanyContent", 0, REG_SZ, reinterpret_cast<const BYTE*>(c.wide),
                             static_cast<DWORD>((wcslen(c.wide) + 1) * sizeof(wchar_t))),
              ERROR_SUCCESS);
    char out[MAX_PATH] = "";
    EXPECT_EQ(ReadOptionPath(out, sizeof out, "CompanyContent"), 1);
    EXPECT_STREQ(out, c.utf8);
    EXPECT_EQ(ReadUserString(TSL_OPTIONS_KEY, "CompanyContent", out, sizeof out), static_cast<int>(strlen(c.utf8)));
    EXPECT_STREQ(out, c.utf8);
  }
}

// A text is read whole whatever its length: those that fit a path's room
// in one call, longer ones by their size, with or without the zero that
// should end them, up to the first zero they hold; a value that is no
// text is refused at any size.
TEST_F(OptionsTest, RegistryTextsAreReadWholeAtAnyLength) {
  tsl::RegKey key;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Hollenbrake\\Tessaline\\Options", 0, nullptr, 0,
                            KEY_READ | KEY_WRITE, nullptr, key.out(), nullptr),
            ERROR_SUCCESS);
  const struct {
    size_t letters;
    bool zeroEnded;
  } cases[] = {{0, true}, {1, false}, {MAX_PATH - 1, true}, {MAX_PATH, false}, {MAX_PATH, true}, {MAX_PATH + 1, true}, {5000, false}, {5000, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.letters << (c.zeroEnded ? " with its zero" : " without"));
    // Letters of two scripts, so that a cut or a half-read value shows.
    std::wstring wide;
    std::string utf8;
    for (size_t i = 0; i < c.letters; ++i) {
      wide += i % 2 ? L'\u00DC' : static_cast<wchar_t>(L'a' + i % 26);
      utf8 += i % 2 ? "\xC3\x9C" : std::string(1, static_cast<char>('a' + i % 26));
    }
    const DWORD bytes = static_cast<DWORD>((wide.size() + (c.zeroEnded ? 1 : 0)) * sizeof(wchar_t));
    ASSERT_EQ(RegSetValueExW(key.get(), L"Long", 0, REG_SZ, reinterpret_cast<const BYTE*>(wide.c_str()), bytes),
              ERROR_SUCCESS);
    std::string text = "stale";
    EXPECT_EQ(tsl::QueryRegistryText(key.get(), "Long", &text), ERROR_SUCCESS);
    EXPECT_EQ(text, utf8);

    // The same bytes stored as no text.
    ASSERT_EQ(RegSetValueExW(key.get(), L"Long", 0, REG_BINARY, reinterpret_cast<const BYTE*>(wide.c_str()), bytes),
              ERROR_SUCCESS);
    EXPECT_EQ(tsl::QueryRegistryText(key.get(), "Long", &text), ERROR_INVALID_DATATYPE);
    EXPECT_EQ(text, "");
  }
  // A zero inside ends the text, as in a short value.
  const wchar_t inner[] = L"C:\\Two\0tail";
  ASSERT_EQ(RegSetValueExW(key.get(), L"Long", 0, REG_SZ, reinterpret_cast<const BYTE*>(inner), sizeof inner),
            ERROR_SUCCESS);
  std::string text;
  EXPECT_EQ(tsl::QueryRegistryText(key.get(), "Long", &text), ERROR_SUCCESS);
  EXPECT_EQ(text, "C:\\Two");
  EXPECT_EQ(tsl::QueryRegistryText(key.get(), "Missing", &text), ERROR_FILE_NOT_FOUND);
}

TEST_F(OptionsTest, LongTextsAreCutButLongFoldersRefused) {
  ASSERT_EQ(WriteOption("C:\\abcdefgh", "Folder"), 1);
  char out[8];
  EXPECT_EQ(ReadUserString(TSL_OPTIONS_KEY, "Folder", out, sizeof out), 7);
  EXPECT_STREQ(out, "C:\\abcd");
  // A cut folder names another folder: not found.
  EXPECT_EQ(ReadOptionPath(out, sizeof out, "Folder"), 0);
  EXPECT_STREQ(out, "");
}

TEST_F(OptionsTest, DwordValues) {
  SetDword("DebugMessages", 0xFFFFFFF8u);
  EXPECT_EQ(ReadOptionDword(nullptr, "DebugMessages", 0), 0xFFFFFFF8u);
  {
    tsl::RegKey key;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, TSL_OPTIONS_KEY, 0, KEY_READ, key.out()), ERROR_SUCCESS);
    EXPECT_EQ(ReadOptionDword(key.get(), "DebugMessages", 0), 0xFFFFFFF8u);
  }
  // A text value is not a number.
  ASSERT_EQ(WriteOption("12", "Text"), 1);
  EXPECT_EQ(ReadOptionDword(nullptr, "Text", 5), 5u);
}

// Folders as a user's installation would hold them.
class PathMacrosTest : public OptionsTest {
 protected:
  void SetUp() override {
    OptionsTest::SetUp();
    ASSERT_TRUE(WriteOption("D:\\Prog\\", "ProgramDir"));
    ASSERT_TRUE(WriteOption("E:\\work\\img", "GlobalCatalogs"));
    ASSERT_TRUE(WriteOption("F:\\Company", "CompanyCatalogs"));
    ASSERT_TRUE(WriteOption("X:\\not a folder macro", "Base"));
    ASSERT_TRUE(WriteOption("secret", "FtpPassword"));
  }
  static constexpr const char* kDocument = "E:\\work\\doc.tsl";
};

std::string Expand(const char* document, const char* path, size_t size = MAX_PATH) {
  char buffer[MAX_PATH * 2];
  std::strcpy(buffer, path);
  if (!ExpandPathMacros(document, buffer, size)) return "<refused>";
  return buffer;
}

std::string Shorten(const char* document, const char* path, size_t size = MAX_PATH) {
  char buffer[MAX_PATH * 2];
  std::strcpy(buffer, path);
  int result = ShortenPathMacros(document, buffer, size);
  EXPECT_EQ(result, *buffer ? static_cast<int>(std::strlen(buffer)) + 1 : 0);
  return buffer;
}

TEST_F(PathMacrosTest, ShortenFoldsTheFirstWholeFolder) {
  struct Case {
    const char* path;
    const char* shortened;
    const char* expandedBack;  // null: the path itself
  } cases[] = {
      {"D:\\Prog\\templates\\a.dot", "%ProgramDir%\\templates\\a.dot", nullptr},
      // base is tried first, also for a path below another Options folder.
      {"E:\\work\\img\\a.gif", "%base%\\img\\a.gif", nullptr},
      {"F:\\Company\\styles.cat", "%CompanyCatalogs%\\styles.cat", nullptr},
      {"d:\\PROG\\a.dot", "%ProgramDir%\\a.dot", "D:\\Prog\\a.dot"},
      {"D:\\Prog", "%ProgramDir%", nullptr},
      // Whole folders only.
      {"D:\\Program Files\\x\\a.dot", "D:\\Program Files\\x\\a.dot", nullptr},
      {"E:\\workshop\\a.gif", "E:\\workshop\\a.gif", nullptr},
      {"G:\\elsewhere\\a.gif", "G:\\elsewhere\\a.gif", nullptr},
      {"", "", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::string shortened = Shorten(kDocument, c.path);
    EXPECT_EQ(shortened, c.shortened);
    EXPECT_EQ(Expand(kDocument, shortened.c_str()), c.expandedBack ? c.expandedBack : c.path);
  }
}

TEST_F(PathMacrosTest, ExpandOnlyKnowsTheFolderMacros) {
  struct Case {
    const char* path;
    const char* expanded;
  } cases[] = {
      {"%base%\\img\\a.gif", "E:\\work\\img\\a.gif"},
      {"%ProgramDir%\\a.dot", "D:\\Prog\\a.dot"},
      {"%programdir%\\a.dot", "D:\\Prog\\a.dot"},
      {"%GlobalCatalogs%", "E:\\work\\img"},
      // base is compared exactly; Base is not a folder macro even though an
      // Options value of that name exists.
      {"%Base%\\a.gif", "%Base%\\a.gif"},
      // Never any other Options value.
      {"%FtpPassword%", "%FtpPassword%"},
      {"x%FtpPassword%\\a", "x%FtpPassword%\\a"},
      {"%Unknown%\\a.gif", "%Unknown%\\a.gif"},
      // A folder macro whose value is not set stays as written.
      {"%CompanyProjects%\\p.tsl", "%CompanyProjects%\\p.tsl"},
      // The closing sign of an unknown name may open the next macro.
      {"a%b%ProgramDir%", "a%bD:\\Prog"},
      {"100%", "100%"},
      {"%%base%", "%E:\\work"},
      {"%ThisNameIsLongerThanThirtyOneChars%", "%ThisNameIsLongerThanThirtyOneChars%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(Expand(kDocument, c.path), c.expanded);
  }
}

TEST_F(PathMacrosTest, BaseNeedsADocumentFolder) {
  EXPECT_EQ(Expand(nullptr, "%base%\\a.gif"), "%base%\\a.gif");
  EXPECT_EQ(Expand("doc.tsl", "%base%\\a.gif"), "%base%\\a.gif");
  EXPECT_EQ(Expand("C:\\doc.tsl", "%base%\\a.gif"), "C:\\a.gif");
  EXPECT_EQ(Shorten("C:\\doc.tsl", "C:\\a.gif"), "%base%\\a.gif");
  EXPECT_EQ(Shorten(nullptr, "C:\\a.gif"), "C:\\a.gif");
}

TEST_F(PathMacrosTest, ResultsThatDoNotFitAreRefused) {
  std::string longFolder = "D:\\" + std::string(240, 'p');
  ASSERT_EQ(WriteOption(longFolder.c_str(), "ProgramDir"), 1);
  // 243 + 17 characters would need 261 bytes.
  std::string path = "%ProgramDir%\\" + std::string(16, 'a');
  EXPECT_EQ(Expand(kDocument, path.c_str()), "<refused>");
  path.pop_back();
  EXPECT_EQ(Expand(kDocument, path.c_str()), longFolder + "\\" + std::string(15, 'a'));
  // The caller's size counts, not the usual 260.
  EXPECT_EQ(Expand(kDocument, "%base%\\a.gif", 13), "<refused>");
  EXPECT_EQ(Expand(kDocument, "%base%\\a.gif", 14), "E:\\work\\a.gif");
  // %base% is longer than "C:": a path that would outgrow its buffer stays.
  std::string nearFull = "C:\\" + std::string(255, 'b');
  EXPECT_EQ(Shorten("C:\\doc.tsl", nearFull.c_str()), nearFull);
}

}  // namespace

namespace {

struct ShownBox {
  std::string text, caption;
  UINT type = 0;
  bool shown = false;
} shownBox;

int CALLBACK RecordBox(HWND, const char* text, const char* caption, UINT type) {
  shownBox = {text ? text : "<null>", caption ? caption : "<null>", type, true};
  return IDOK;
}

// The box shows the system's own words for the code, without the line
// break the system ends them with (an empty line, or a box character, in
// the message); a code the system has no words for is named in figures.
TEST(ShowSystemError, ShowsTheSystemTextWithoutCaption) {
  const DWORD codes[] = {ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND, ERROR_ACCESS_DENIED, ERROR_SHARING_VIOLATION,
                         ERROR_DISK_FULL};
  for (const DWORD code : codes) {
    SCOPED_TRACE(code);
    shownBox = {};
    MessageBoxHook previous = SetMessageBoxHook(RecordBox);
    ShowSystemError(code);
    SetMessageBoxHook(previous);
    char system[256] = "";
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, system,
                   sizeof system, nullptr);
    ASSERT_TRUE(shownBox.shown);
    ASSERT_NE(shownBox.text, "");
    EXPECT_EQ(shownBox.text.find_first_of("\r\n"), std::string::npos) << shownBox.text;
    EXPECT_EQ(std::string(system).rfind(shownBox.text, 0), 0u) << "the system's words: " << system;
    EXPECT_EQ(shownBox.caption, "");
    EXPECT_EQ(shownBox.type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
  }
  const DWORD unknown = 0x2000ABCD;
  MessageBoxHook previous = SetMessageBoxHook(RecordBox);
  ShowSystemError(unknown);
  SetMessageBoxHook(previous);
  EXPECT_NE(shownBox.text.find(std::to_string(unknown)), std::string::npos) << shownBox.text;
}

// The programs register their document type at start: written whole, the
// system's reader finds the program; a key the registry refuses is named
// with the registry's code, and nothing after it is written.
TEST(DocumentAssociation, TheTypeOpensWithTheProgramOrTheRefusedKeyIsNamed) {
  const std::string suffix = std::to_string(GetCurrentProcessId());
  const std::string extension = ".tslt" + suffix;
  const std::string program = "C:\\Program Files\\Tessaline\\Tessapress.exe";
  const struct {
    std::string type;
    bool written;
    std::string key;  // named when refused
  } cases[] = {
      {"Tessaline.Test" + suffix, true, ""},
      // A key name longer than the registry allows.
      {std::string(300, 'T') + suffix, false, "HKEY_CLASSES_ROOT\\" + std::string(300, 'T') + suffix},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type.substr(0, 20));
    const tsl::AssociationWrite written =
        tsl::RegisterDocumentAssociation(extension.c_str(), c.type.c_str(), "Test project", program);
    EXPECT_EQ(written.status == ERROR_SUCCESS, c.written) << written.status;
    EXPECT_EQ(written.key, c.key);
    const tsl::ProgramAssociation found = tsl::FindAssociatedProgram(extension.c_str());
    if (c.written) {
      EXPECT_EQ(found.step, tsl::ProgramAssociation::kFound);
      EXPECT_EQ(found.program, program);
      char type[32] = "";
      DWORD size = sizeof(type);
      EXPECT_EQ(RegGetValueA(HKEY_CLASSES_ROOT, extension.c_str(), "Content type", RRF_RT_REG_SZ, nullptr, type, &size),
                ERROR_SUCCESS);
      EXPECT_STREQ(type, "text/xml");
    } else {
      EXPECT_EQ(found.step, tsl::ProgramAssociation::kNoCommandKey);
    }
    EXPECT_EQ(RegDeleteTreeA(HKEY_CLASSES_ROOT, extension.c_str()), ERROR_SUCCESS);
    if (c.written) {
      EXPECT_EQ(RegDeleteTreeA(HKEY_CLASSES_ROOT, c.type.c_str()), ERROR_SUCCESS);
    }
  }
}

}  // namespace
