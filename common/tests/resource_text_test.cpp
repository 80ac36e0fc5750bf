/*
 * Checks the texts made from string resources and the message boxes that show them. A text
 * argument may be a real string or a string table id packed into a pointer, and both go through
 * the same calls. The formatting tests compare output for fixed buffers and for strings of any
 * length. The box tests install a hook that records each box and answers in its place, so nothing
 * waits for a user.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "common/tests/text_format_string_ids.h"
#include "common/text/string_resource.h"
#include "common/text/text_format.h"

namespace {

// The string table is looked up in the running program itself, so the test strings have to be
// linked into it.
HINSTANCE Module() { return GetModuleHandleA(nullptr); }
// The id travels as the pointer's value. Such a pointer must not be read as text.
const char* Id(int id) { return MAKEINTRESOURCEA(id); }

// %f prints only the file name of a path, %d is unsigned, and %X gives eight hexadecimal digits,
// so 255 becomes 000000FF. An unknown letter such as %q loses only its percent sign. A null
// pointer or an id without a string counts as empty text, and the call still answers 1.
TEST(FormatResourceText, Placeholders) {
  struct Case {
    const char* format;
    const char* text;
    unsigned number;
    const char* expected;
  };
  // Longer than any fixed buffer a loaded text once had: it arrives whole.
  const std::string longText =
      "0123456789012345678901234567890123456789012345678901234567890123456789"
      "012345678901234567890123456789012345678901234567890123456789 the end";
  const Case cases[] = {
      {"%f", "D:\\a\\b\\page.htm", 0, "page.htm"},
      {"%f", "page.htm", 0, "page.htm"},
      {"%s=%d", "n", 0xFFFFFFFF, "n=4294967295"},
      {"%s %X", "", 255, " 000000FF"},
      {"100%% %q", "", 0, "100% q"},
      {"<%s>", Id(IDS_TEST_WORD), 0, "<topics>"},
      {"<%s>", Id(IDS_TEST_MISSING), 0, "<>"},
      {"<%s>", nullptr, 0, "<>"},
      {Id(IDS_TEST_CANT_OPEN), "C:\\x.tsl", 0, "Can't open \"C:\\x.tsl\""},
      {Id(IDS_TEST_LONG), "", 0, longText.c_str()},
      {"%s", Id(IDS_TEST_LONG), 0, longText.c_str()},
      {Id(IDS_TEST_MISSING), "", 0, ""},
      {"", "x", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    char out[256];
    EXPECT_EQ(FormatResourceText(out, sizeof(out), Module(), c.format, c.text, c.number), 1);
    EXPECT_STREQ(out, c.expected);
  }
  char out[256];
  EXPECT_EQ(FormatResourceText(out, sizeof(out), Module(), Id(IDS_TEST_COUNTS), Id(IDS_TEST_WORD),
                               12, 0x4000, "C:\\out\\t1.htm"),
            1);
  EXPECT_STREQ(out, "topics: 12 topics, flags 00004000, page t1.htm");
}

// The size includes the terminating null, so a room of 10 holds nine characters. Text that had to
// be cut answers 0, while exactly nine characters answer 1. With size 0 there is no room even for
// the null, and the answer is 0.
TEST(FormatResourceText, BoundedOutput) {
  std::string out(20, '#');
  EXPECT_EQ(FormatResourceText(out.data(), 10, Module(), "%s and more", "0123456789"), 0);
  EXPECT_STREQ(out.c_str(), "012345678");
  // The string is longer than the size passed, so a write past the tenth byte would change one of
  // these marks.
  EXPECT_EQ(out.substr(10), "##########");
  EXPECT_EQ(FormatResourceText(out.data(), 10, Module(), "%s", "012345678"), 1);
  EXPECT_EQ(FormatResourceText(out.data(), 0, Module(), "x"), 0);
}

// However long the arguments, the text comes whole, the same as a buffer
// large enough would hold; lengths around the first room it is made in too.
TEST(WholeResourceText, ArgumentsOfAnyLengthComeWhole) {
  struct Case {
    const char* format;
    std::string text;
    std::string expected;
  };
  const std::string longPath = "D:\\" + std::string(5000, 'd') + "\\page.htm";
  const Case cases[] = {
      {"%s", std::string(255, 'a'), std::string(255, 'a')},
      {"%s", std::string(256, 'b'), std::string(256, 'b')},
      {"%s", std::string(257, 'c'), std::string(257, 'c')},
      {"<%s>", std::string(511, 'e'), "<" + std::string(511, 'e') + ">"},
      {Id(IDS_TEST_CANT_OPEN), longPath, "Can't open \"" + longPath + "\""},
      {"%f in %s", longPath, "page.htm in " + longPath},
      {"", longPath, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected.substr(0, 40));
    // The text is passed twice because "%f in %s" takes two arguments; the other formats leave the
    // surplus unused.
    EXPECT_EQ(WholeResourceText(Module(), c.format, c.text.c_str(), c.text.c_str()), c.expected);
  }
  EXPECT_EQ(WholeResourceText(Module(), Id(IDS_TEST_COUNTS), Id(IDS_TEST_WORD), 12, 0x4000, longPath.c_str()),
            "topics: 12 topics, flags 00004000, page page.htm");
}

// What one call would have shown. A null caption and an empty one both store empty text, so
// hasCaption tells them apart.
struct ShownBox {
  HWND owner;
  std::string text;
  bool hasCaption;
  std::string caption;
  UINT type;
};
std::vector<ShownBox> g_shown;
// Keeps its value from one test to the next. A test that checks the answer sets it first.
int g_answer = IDOK;

// Copies the texts, because the caller's buffers may be gone by the time a test looks at them.
int CALLBACK RecordBox(HWND owner, const char* text, const char* caption, UINT type) {
  g_shown.push_back({owner, text, caption != nullptr, caption ? caption : "", type});
  return g_answer;
}

// Puts the recording hook in place for each test and gives back the one found before it, so other
// tests are not affected.
class MessageBoxes : public ::testing::Test {
 protected:
  void SetUp() override {
    g_shown.clear();
    previous_ = SetMessageBoxHook(RecordBox);
  }
  void TearDown() override { SetMessageBoxHook(previous_); }
  MessageBoxHook previous_ = nullptr;
};

TEST_F(MessageBoxes, HookSeesEveryBoxAndIsRestored) {
  g_answer = IDRETRY;
  EXPECT_EQ(DisplayMessageBox(nullptr, "t", "c", MB_RETRYCANCEL), IDRETRY);
  ASSERT_EQ(g_shown.size(), 1u);
  EXPECT_EQ(g_shown[0].type, static_cast<UINT>(MB_RETRYCANCEL));
  // Setting a hook returns the one it replaces: first RecordBox, then null. The second call also
  // puts the recorder back in place.
  EXPECT_EQ(SetMessageBoxHook(nullptr), RecordBox);
  EXPECT_EQ(SetMessageBoxHook(RecordBox), nullptr);
}

// Without an argument the text is shown as it stands, with %s and %% left in it. With one, each %s
// takes the same argument and %% becomes a single percent sign, but %d stays because there is no
// number for it. A missing id gives an empty text or caption, whereas a null caption is passed on
// as null.
TEST_F(MessageBoxes, MessageBoxTexts) {
  struct Case {
    const char* text;
    const char* argument;
    const char* caption;
    const char* expectedText;
    const char* expectedCaption;  // null: no caption
  };
  const Case cases[] = {
      {nullptr, nullptr, nullptr, "", nullptr},
      {Id(IDS_TEST_SAVE), nullptr, Id(IDS_TEST_CAPTION), "Save changes to %s? (100%%, %d left)",
       "Tessaline test"},
      {Id(IDS_TEST_SAVE), "C:\\a.tsl", "Own caption", "Save changes to C:\\a.tsl? (100%, %d left)",
       "Own caption"},
      {"%s and %s", "x", nullptr, "x and x", nullptr},
      {Id(IDS_TEST_MISSING), "x", Id(IDS_TEST_MISSING), "", ""},
  };
  g_answer = IDNO;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expectedText);
    g_shown.clear();
    EXPECT_EQ(ShowMessageBox(nullptr, Module(), c.text, c.argument, c.caption, MB_YESNO), IDNO);
    ASSERT_EQ(g_shown.size(), 1u);
    EXPECT_EQ(g_shown[0].text, c.expectedText);
    EXPECT_EQ(g_shown[0].hasCaption, c.expectedCaption != nullptr);
    if (c.expectedCaption) {
      EXPECT_EQ(g_shown[0].caption, c.expectedCaption);
    }
    EXPECT_EQ(g_shown[0].type, static_cast<UINT>(MB_YESNO));
  }
}

// The shown text is limited to 519 characters: the opening bracket and 518 letters. The closing
// bracket falls away with the rest.
TEST_F(MessageBoxes, LongArgumentIsCut) {
  std::string argument(2000, 'a');
  ShowMessageBox(nullptr, Module(), "<%s>", argument.c_str(), nullptr, MB_OK);
  ASSERT_EQ(g_shown.size(), 1u);
  EXPECT_EQ(g_shown[0].text, "<" + std::string(518, 'a'));
}

// Takes a format with several arguments, unlike the box above, and has the warning icon and a
// single OK button. Formatted text is cut to 511 characters, as the 600 letters show. The long
// resource text is 130 digits and the eight characters of " the end", 138 in all.
TEST_F(MessageBoxes, WarningBox) {
  ShowWarningBox(nullptr, Module(), Id(IDS_TEST_CAPTION), Id(IDS_TEST_COUNTS), Id(IDS_TEST_WORD), 3,
                 0xAB);
  ShowWarningBox(nullptr, Module(), nullptr, "%s", std::string(600, 'w').c_str());
  ShowWarningBox(nullptr, Module(), Id(IDS_TEST_LONG), Id(IDS_TEST_LONG));
  ASSERT_EQ(g_shown.size(), 3u);
  EXPECT_EQ(g_shown[0].text, "topics: 3 topics, flags 000000AB, page f");  // no %f here
  EXPECT_EQ(g_shown[0].caption, "Tessaline test");
  EXPECT_EQ(g_shown[0].type, static_cast<UINT>(MB_OK | MB_ICONWARNING));
  EXPECT_EQ(g_shown[1].text, std::string(511, 'w'));
  EXPECT_FALSE(g_shown[1].hasCaption);
  // Format and caption given by long ids come whole.
  EXPECT_EQ(g_shown[2].text.size(), 138u);
  EXPECT_EQ(g_shown[2].text.substr(130), " the end");
  EXPECT_EQ(g_shown[2].caption, g_shown[2].text);
}

// A string table holds UTF-16: a text in any script arrives in UTF-8,
// whole or cut before a letter that does not fit, never as the system's
// code page makes of it.
TEST(LoadStringUtf8, ATextInAnyScriptArrivesAsUtf8CutToWholeLetters) {
  // The literal is split after \x9C because a hexadecimal escape takes in as many hex digits as
  // follow, and the b of "bung" is one.
  const std::string whole =
      "\xC3\x9C"
      "bung \xD0\x9E\xD0\xB1 \xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E";
  EXPECT_EQ(LoadStringResource(Module(), IDS_TEST_SCRIPTS), whole);
  EXPECT_EQ(LoadStringResource(Module(), IDS_TEST_MISSING), "");
  // The whole text is 21 bytes, so 22 with the null is the smallest size that holds it. A size of
  // 21 leaves room for 20 bytes, and the last letter needs three, so 18 are kept. The first letter
  // needs two bytes: size 3 keeps it, size 2 keeps nothing.
  const struct {
    int size;
    size_t kept;  // bytes of `whole`
  } kCases[] = {{64, whole.size()}, {22, whole.size()}, {21, whole.size() - 3}, {3, 2}, {2, 0}, {1, 0}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.size);
    char out[64];
    // Fills the buffer with marks so that the terminating null has to come from the call itself.
    std::fill(std::begin(out), std::end(out), '#');
    EXPECT_EQ(LoadStringUtf8(Module(), IDS_TEST_SCRIPTS, out, c.size), static_cast<int>(c.kept));
    EXPECT_EQ(std::string(out), whole.substr(0, c.kept));
  }
  // Starts with text in the buffer to show that a missing string empties it.
  char out[8] = "x";
  EXPECT_EQ(LoadStringUtf8(Module(), IDS_TEST_MISSING, out, sizeof out), 0);
  EXPECT_STREQ(out, "");
  // Through the texts made of string ids too.
  EXPECT_EQ(WholeResourceText(Module(), Id(IDS_TEST_SCRIPTS)), whole);
  char formatted[64];
  ASSERT_EQ(FormatResourceText(formatted, sizeof formatted, Module(), "<%s>", Id(IDS_TEST_SCRIPTS)), 1);
  EXPECT_EQ(std::string(formatted), "<" + whole + ">");
}

}  // namespace
