// The example project (examples/manual) builds with the console host as
// tools/run.sh builds it: from a copy, without an error, a topic page for
// every heading its page styles name, its baggage and style sheet in the
// output.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "common/files/utf8_files.h"
#include "common/paths/url_path.h"
#include "common/settings/settings.h"
#include "common/tests/support/example_build.h"
#include "common/tests/support/program_folder.h"
#include "common/tests/support/test_support.h"

namespace {

using tsltest::RunLogged;

TEST(ExampleProject, BuildsWithoutAnErrorFromACopy) {
  const char* examples = getenv("TSL_EXAMPLES");
  ASSERT_NE(examples, nullptr);
  tsltest::TempDir folder;
  const std::string manual = folder.file("manual");
  ASSERT_EQ(CopyDirectory((std::string(examples) + "\\manual").c_str(), manual.c_str()), 0);

  const std::string log = folder.file("build.log");
  EXPECT_EQ(RunLogged(tsltest::ConsoleHost() + " --build \"" + manual + "\\manual.tsl\"", log), 0u);

  const std::string output = tsltest::ExampleOutput(manual, "manual");
  EXPECT_EQ(tsltest::ReadFileBytes(output + "\\Images\\toolbar.png"),
            tsltest::ReadFileBytes(manual + "\\chapters\\images\\toolbar.png"));
  EXPECT_TRUE(tsltest::FileExists(output + "\\manual.css"));
  for (const char* page : {"default.htm", "Installing Tessaline.htm", "Your first project.htm",
                           "Working with projects.htm", "Building the help site.htm",
                           "Testing the output.htm", "Reference.htm", "Keyboard shortcuts.htm",
                           "Words used in this manual.htm"})
    EXPECT_TRUE(tsltest::FileExists(output + "\\" + page)) << page;

  // The reference chapter's picture is not there: the log says so, naming
  // the chapter, and the page keeps the chapter's own reference.
  const std::string lines = tsltest::ReadFileBytes(log);
  EXPECT_NE(lines.find("WARNING: The file \"reference_files/image001.png\" that \"reference.htm\" "
                       "refers to is missing"),
            std::string::npos)
      << lines;
  const std::string shortcuts = tsltest::ReadFileBytes(output + "\\Keyboard shortcuts.htm");
  EXPECT_NE(shortcuts.find("src=\"reference_files/image001.png\""), std::string::npos) << shortcuts;
  EXPECT_EQ(shortcuts.find(manual), std::string::npos);
  // Word's hidden page number of the contents entry stays hidden.
  const std::string reference = tsltest::ReadFileBytes(output + "\\Reference.htm");
  EXPECT_NE(reference.find(">Keyboard shortcuts</a>"), std::string::npos) << reference;
  EXPECT_EQ(reference.find("shortcuts. 2"), std::string::npos) << reference;
}

// The contents frame's background picture: DeftTOC's style sheet lies in
// toc\, so its url() must lead out of that folder to the copied picture.
TEST(ExampleProject, TheContentsWatermarkIsFoundFromTheTocStyleSheet) {
  const char* examples = getenv("TSL_EXAMPLES");
  ASSERT_NE(examples, nullptr);
  tsltest::TempDir folder;
  const std::string manual = folder.file("manual");
  ASSERT_EQ(CopyDirectory((std::string(examples) + "\\manual").c_str(), manual.c_str()), 0);
  const std::string project = manual + "\\manual_contents.tsl";
  std::string text = tsltest::ReadFileBytes(project);
  const std::string frame = "<frame name=\"toc\" module=\"9\" item=\"3\"";
  const size_t properties = text.find("<properties>", text.find(frame));
  ASSERT_NE(properties, std::string::npos);
  text.insert(properties + strlen("<properties>"),
              "\r\n        <watermark color=\"#80000000\" "
              "src=\"%base%\\chapters\\images\\toolbar.png\" tile=\"3\" />");
  ASSERT_TRUE(tsltest::WriteFileBytes(project, text));

  const std::string log = folder.file("build.log");
  EXPECT_EQ(RunLogged(tsltest::ConsoleHost() + " --build \"" + project + "\"", log), 0u)
      << tsltest::ReadFileBytes(log);

  const std::string output = tsltest::ExampleOutput(manual, "manual_contents") + "\\";
  const std::string css = tsltest::ReadFileBytes(output + "toc\\DeftTOC.css");
  const size_t url = css.find("url(");
  ASSERT_NE(url, std::string::npos) << css;
  std::string link = css.substr(url + 4, css.find(')', url) - url - 4);
  EXPECT_EQ(link.find(':'), std::string::npos) << link;
  for (char& c : link) {
    if (c == '/') c = '\\';
  }
  EXPECT_EQ(tsltest::ReadFileBytes(output + "toc\\" + link),
            tsltest::ReadFileBytes(manual + "\\chapters\\images\\toolbar.png"))
      << link;
}

// Percent-escapes of a name's UTF-8, as a page links a file named in
// other letters.
std::string Escaped(const std::string& utf8) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : utf8) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  size_t count = 0;
  for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size(), ++count)
    text.replace(at, from.size(), to);
  EXPECT_GT(count, 0u) << from;
  return text;
}

// Names in letters beyond the system's code page, as the project holds
// them (UTF-8, written as character references): the project's folder, a
// chapter and the folder of its pictures. The build finds and reads the
// chapter, copies its pictures, and the next build clears what the first
// one wrote, a file named in those letters included.
TEST(ExampleProject, NamesInOtherLettersAreFoundReadCopiedAndCleared) {
  const char* examples = getenv("TSL_EXAMPLES");
  ASSERT_NE(examples, nullptr);
  const struct {
    const char* name;
    const char* word;       // UTF-8
    const char* reference;  // the same as the project file writes it
  } cases[] = {
      {"accented", "\xC3\xA9", "&#233;"},
      {"Cyrillic", "\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B", "&#1048;&#1075;&#1088;&#1099;"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tsltest::TempDir folder;
    const std::string word = c.word;
    const std::string parent = folder.file(word);
    ASSERT_TRUE(tsl::CreateFolder(parent.c_str()));
    const std::string manual = parent + "\\manual";
    ASSERT_EQ(CopyDirectory((std::string(examples) + "\\manual").c_str(), manual.c_str()), 0);
    const std::string chapters = manual + "\\chapters\\";
    // The first chapter and the pictures' folder take the names.
    ASSERT_TRUE(tsl::MoveFileTo((chapters + "getting_started.htm").c_str(),
                                (chapters + word + ".htm").c_str()));
    ASSERT_TRUE(tsl::MoveFileTo((chapters + "images").c_str(), (chapters + word + " files").c_str()));
    for (const std::string& page : {chapters + word + ".htm", chapters + "working_with_projects.htm"}) {
      ASSERT_TRUE(tsltest::WriteFileBytes(
          page, Replaced(tsltest::ReadFileBytes(page), "src=\"images/",
                         "src=\"" + Escaped(word) + "%20files/")));
    }
    const std::string project = manual + "\\manual.tsl";
    std::string tsl = tsltest::ReadFileBytes(project);
    tsl = Replaced(tsl, "%base%\\chapters\\getting_started.htm",
                   std::string("%base%\\chapters\\") + c.reference + ".htm");
    tsl = Replaced(tsl, "%base%\\chapters\\images\\", std::string("%base%\\chapters\\") + c.reference + " files\\");
    ASSERT_TRUE(tsltest::WriteFileBytes(project, tsl));

    const std::string output = tsltest::ExampleOutput(manual, "manual");
    const std::string stale = output + "\\" + word + " old.htm";
    for (int build = 1; build <= 2; ++build) {
      SCOPED_TRACE(build);
      // A log of its own: a program the build started may still hold the
      // last one open.
      const std::string log = folder.file("build" + std::to_string(build) + ".log");
      const DWORD code = tsltest::RunLogged(tsltest::ConsoleHost() + " --build \"" + project + "\"", log);
      const std::string lines = tsltest::ReadFileBytes(log);
      EXPECT_EQ(code, 0u) << lines;
      EXPECT_EQ(lines.find("ERROR"), std::string::npos) << lines;
      EXPECT_EQ(lines.find("does not exist"), std::string::npos) << lines;
      // The chapter's topics, its picture beside them, the shipped picture.
      EXPECT_TRUE(tsltest::FileExists(output + "\\Installing Tessaline.htm"));
      const std::string page = tsltest::ReadFileBytes(output + "\\Your first project.htm");
      const std::string picture = "help_window.png\"";
      const size_t end = page.find(picture);
      ASSERT_NE(end, std::string::npos) << page;
      const size_t start = page.rfind("src=\"", end) + 5;
      char link[MAX_PATH] = "";
      lstrcpynA(link, page.substr(start, end + picture.size() - 1 - start).c_str(), sizeof link);
      DecodeUrlSpaces(link);
      ConvertToBackslashes(link);
      EXPECT_EQ(tsltest::ReadFileBytes(output + "\\" + link),
                tsltest::ReadFileBytes(chapters + word + " files\\help_window.png"))
          << link;
      EXPECT_EQ(tsltest::ReadFileBytes(output + "\\Images\\toolbar.png"),
                tsltest::ReadFileBytes(chapters + word + " files\\toolbar.png"));
      EXPECT_FALSE(tsltest::FileExists(stale));
      ASSERT_TRUE(tsltest::WriteFileBytes(stale, "left by an earlier build"));
    }
  }
}

}  // namespace
