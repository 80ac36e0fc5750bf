// The Help 2 settings records: their defaults, a pane saved without some
// of its records gets them back (the options with the full-text index
// on), and the example project's engine settings read and written again
// come out as they went in.
#include <gtest/gtest.h>

#include <string>

#include "plugins/output/modhelp2/tests/help2_double.h"

namespace {

using namespace modhelp2;
using h2test::Help2Double;

TEST(H2Records, DefaultSettingsHoldBothPanesWithTheirRecords) {
  Help2Double help;
  ASSERT_TRUE(help.ok());
  RecordNode* contents = help.settings();
  RecordNode* main = contents->next;
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->next, nullptr);
  EXPECT_EQ(contents->image, kH2ContentsPaneImage);
  EXPECT_EQ(contents->order, 301);
  EXPECT_EQ(contents->flags, 1024u);
  EXPECT_EQ(RecordData<H2WindowData>(contents)->percent, 33);
  EXPECT_EQ(main->image, kH2MainPaneImage);
  EXPECT_EQ(main->order, 302);
  EXPECT_EQ(RecordData<H2WindowData>(main)->percent, 67);

  const H2Settings s = help.found();
  ASSERT_NE(s.toc, nullptr);
  EXPECT_STREQ(s.toc->font, "MS Sans Serif");
  EXPECT_EQ(s.toc->size, 8);
  EXPECT_EQ(s.toc->attrib, 0u);
  EXPECT_EQ(s.toc->charset, 0);
  ASSERT_NE(s.options, nullptr);
  EXPECT_EQ(s.options->attrib, static_cast<uint32_t>(H2OPTIONS_FULL_TEXT));
  ASSERT_NE(s.name, nullptr);
  EXPECT_STREQ(s.name->name, "");
  EXPECT_STREQ(s.name->desc, "");
  EXPECT_NE(s.watermark, nullptr);

  RecordNode* wide = CreateDefaultSettings(40);
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(RecordData<H2WindowData>(wide)->percent, 40);
  EXPECT_EQ(RecordData<H2WindowData>(wide->next)->percent, 60);
  help.build().host().table.DeleteAllFromLinkedList(&wide);
}

// The project file keeps what the test sets; a main pane saved without its
// options, name and watermark and a contents pane without its look get
// them back when the project is read; a read main pane has the order a
// new one has.
TEST(H2Records, ProjectsReadBackWithMissingRecordsRestored) {
  Help2Double help;
  ASSERT_TRUE(help.ok());
  hosttest::HostBinding& host = help.build().host();
  const std::string example =
      std::string(MODHELP2_TESTS_DIR) + "/../../../../examples/manual/manual_help2.tsl";
  std::string text = tsltest::ReadFileBytes(example);
  const size_t start = text.find("  <engine-module");
  const size_t end = text.find("</tessaline-file>");
  ASSERT_TRUE(start != std::string::npos && end != std::string::npos) << "example project missing";
  text.replace(start, end - start,
               "  <engine-module module=\"5\" item=\"1\">\r\n"
               "    <help2-window type=\"47\" percent=\"25\" />\r\n"
               "    <help2-window type=\"46\" percent=\"75\" />\r\n"
               "    <properties>\r\n"
               "      <h2name name=\"R&#38;D.Guide\" desc=\"&#34;Q&#34;\" />\r\n"
               "    </properties>\r\n"
               "  </engine-module>\r\n");
  const std::string project = help.build().folder() + "\\p.tsl";
  tsltest::WriteFileBytes(project, text);
  ASSERT_EQ(host.ReadProject(project), 1);
  ASSERT_EQ(host.WriteProject(project), 1);
  const std::string written = tsltest::ReadFileBytes(project);
  for (const char* line : {"<help2-window type=\"47\" percent=\"25\" />",
                           "<h2toc font=\"MS Sans Serif\" size=\"8\" />",
                           "<help2-window type=\"46\" percent=\"75\" />",
                           "<h2name name=\"R&#38;D.Guide\" desc=\"&#34;Q&#34;\" />",
                           "<h2options attrib=\"#00000002\" />"})
    EXPECT_NE(written.find(line), std::string::npos) << line << "\n"
                                                     << written;
}

TEST(H2Records, TheExampleProjectsSettingsReadAndWriteBackUnchanged) {
  Help2Double help;
  ASSERT_TRUE(help.ok());
  const auto trip = enginetest::RoundTripEngineModule(
      help.build(),
      std::string(MODHELP2_TESTS_DIR) + "/../../../../examples/manual/manual_help2.tsl");
  EXPECT_FALSE(trip.before.empty()) << "example project missing or not read back";
  EXPECT_EQ(trip.after, trip.before);
}

}  // namespace
