// Titles and captions in the compiler project's quoted window fields and
// in its plain "key=value" lines: a quote, a comma inside the quotes, a CR
// or a LF in the text must leave every field where the compiler looks for
// it and every line whole. The .hhp is written from a build made by hand
// and read back field by field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/tests/engine_context_double.h"
#include "plugins/output/modchm/help_files.h"
#include "plugins/output/modchm/hh_records.h"
#include "plugins/output/modchm/modchm.h"
#include "plugins/output/modchm/tests/test_records.h"
#include "plugins/output/modchm/project_files.h"

namespace {

using namespace modchm;
using modchmtest::NewRecord;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

// The fields of a window line after its "key=", split at commas outside
// quotes and outside the position's brackets, quotes kept.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  bool position = false;
  for (char c : line.substr(line.find('=') + 1)) {
    if (c == '"') quoted = !quoted;
    if (!quoted && (c == '[' || c == ']')) position = c == '[';
    if (c == ',' && !quoted && !position)
      fields.emplace_back();
    else
      fields.back() += c;
  }
  return fields;
}

std::string LineStarting(const std::vector<std::string>& lines, const std::string& start) {
  for (const std::string& line : lines)
    if (line.compare(0, start.size(), start) == 0) return line;
  return {};
}

TEST(HhpFields, TitlesAndCaptionsKeepEveryFieldAndLineWhole) {
  struct Case {
    const char* text;      // the title, caption or button text as the project holds it
    const char* inQuotes;  // what a quoted window field holds
    const char* inLine;    // what a "Title=" line holds
  } cases[] = {
      {"Plain manual", "\"Plain manual\"", "Plain manual"},
      {"The \"Quick\" guide", "\"The 'Quick' guide\"", "The \"Quick\" guide"},
      {"One, two, three", "\"One, two, three\"", "One, two, three"},
      {"First line\r\nsecond", "\"First line''second\"", "First line  second"},
      {"Lone\rCR and\nLF", "\"Lone'CR and'LF\"", "Lone CR and LF"},
      {"\"", "\"'\"", "\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    enginetest::BuildDouble build;
    ASSERT_TRUE(build.ok());
    hosttest::HostBinding& host = build.host();
    SetTable(&host.table);
    RegisterEngineRecords();
    RecordNode* settings = CreateDefaultSettings();
    ASSERT_NE(settings, nullptr);
    RecordData<GlobalPropertiesData>(build.global())->engineSettings = settings;
    HhSettings s = FindHhSettings(settings);
    ASSERT_NE(s.size, nullptr);
    ASSERT_NE(s.buttons, nullptr);
    // The main window's caption, both jump buttons and a target window's
    // caption carry the text; the first topic's title goes into the map.
    lstrcpynA(const_cast<HhSizeData*>(s.size)->caption, c.text, 129);
    auto* buttons = const_cast<HhButtonsData*>(s.buttons);
    buttons->attrib |= HHBUTTONS_JUMP1 | HHBUTTONS_JUMP2;
    lstrcpynA(buttons->text1, c.text, 33);
    lstrcpyA(buttons->url1, "http://example.com/a");
    lstrcpynA(buttons->text2, c.text, 33);
    lstrcpyA(buttons->url2, "b.htm");

    RecordNode* globalSettings = nullptr;
    RecordNode* targets = NewRecord(host, REC_TARGETS, 0, nullptr, &globalSettings);
    RecordNode* target = NewRecord(host, REC_TARGET, sizeof(TargetData), targets, &targets->child);
    lstrcpyA(RecordData<TargetData>(target)->name, "side");
    RecordNode* hh = NewRecord(host, REC_HHTARGET, sizeof(HhTargetData), target, &target->child);
    auto* hhData = RecordData<HhTargetData>(hh);
    hhData->attr = HHTARGET_INCLUDE;
    hhData->width = 100;
    hhData->height = 100;
    lstrcpynA(hhData->caption, c.text, 129);
    RecordNode* savedGlobal = host.table.GlobalSettingsList;
    host.table.GlobalSettingsList = globalSettings;

    build.AddTopic(c.text, "first.htm", 1);
    ASSERT_EQ(WriteHhpProject(build.context()), 1);
    host.table.GlobalSettingsList = savedGlobal;
    host.table.DeleteAllFromLinkedList(&globalSettings);
    RecordData<GlobalPropertiesData>(build.global())->engineSettings = nullptr;
    host.table.DeleteAllFromLinkedList(&settings);

    const std::vector<std::string> lines = Lines(build.Read("manual.hhp"));
    EXPECT_EQ(LineStarting(lines, "Title="), std::string("Title=") + c.inLine);
    // The main line: caption, contents, index, default topic, home, jump 1
    // URL and text, jump 2 URL and text, then the numbers: 20 fields.
    const std::vector<std::string> main = Fields(LineStarting(lines, "main="));
    ASSERT_EQ(main.size(), 20u) << LineStarting(lines, "main=");
    EXPECT_EQ(main[0], c.inQuotes);
    EXPECT_EQ(main[1], "\"manual.hhc\"");
    EXPECT_EQ(main[3], "\"first.htm\"");
    EXPECT_EQ(main[5], "\"http://example.com/a\"");
    EXPECT_EQ(main[6], c.inQuotes);
    EXPECT_EQ(main[7], "\"b.htm\"");
    EXPECT_EQ(main[8], c.inQuotes);
    EXPECT_EQ(main[9], "0x2520");
    const std::vector<std::string> side = Fields(LineStarting(lines, "side="));
    ASSERT_EQ(side.size(), 20u) << LineStarting(lines, "side=");
    EXPECT_EQ(side[0], c.inQuotes);
    EXPECT_EQ(side[3], "\"first.htm\"");
    EXPECT_EQ(side[9], "0x2000");
    // Every line of a section is a key line, a list entry or a blank line
    // before the next section: no line was split in two.
    for (const std::string& line : lines) {
      if (line.empty() || line[0] == '[') continue;
      EXPECT_TRUE(line.find('=') != std::string::npos || line.find(".htm") != std::string::npos ||
                  line.compare(0, 8, "#define ") == 0)
          << line;
    }
  }
  SetTable(nullptr);
}

}  // namespace
