// The compiler's output as the build log shows it: recorded chmcmd lines go
// through hha.dll's translation into the compiler callbacks, recorded
// compiler texts go to the callbacks directly, and the log lines and
// progress steps that come out are compared.
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "plugins/output/modchm/compiler_driver.h"
#include "plugins/output/modchm/hha/chmcmd_messages.h"
#include "plugins/output/modchm/modchm.h"

namespace {

std::vector<std::string> g_log;
int g_steps = 0;
int g_error = 0;

int __cdecl RecordReport(int level, HINSTANCE, LPCSTR text, ...) {
  if (level == 0 && !text) return g_error;
  char line[20000];
  va_list args;
  va_start(args, text);
  vsnprintf(line, sizeof line, text, args);
  va_end(args);
  static const char* const kPrefixes[] = {"", "", "INFO: ", "WARNING: ", "ERROR: "};
  g_log.push_back(std::string(kPrefixes[level]) + line);
  if (level == REPORT_ERROR) g_error = 1;
  return g_error;
}

void TSL_API RecordProgress(LPCSTR, int, int position, HINSTANCE, UINT) { g_steps = position; }

struct Case {
  const char* name;
  std::vector<std::string> chmcmdLines;    // through the translation
  std::vector<std::string> compilerTexts;  // straight to the log callback
  std::vector<std::string> expectedLog;
  int expectedSteps;
};

// A compiler text "P:..." goes to the progress callback instead.
void Feed(const Case& c) {
  hha::ChmcmdTranslator translator("/tmp/build/Output files");
  for (const std::string& line : c.chmcmdLines) {
    for (const hha::CompilerCall& call : translator.Translate(line)) {
      if (call.kind == hha::CompilerCall::kLog)
        modchm::CompilerLogProc(call.text.c_str());
      else
        modchm::CompilerProgressProc(call.text.c_str());
    }
  }
  for (const std::string& text : c.compilerTexts) {
    if (text.rfind("P:", 0) == 0)
      modchm::CompilerProgressProc(text.c_str() + 2);
    else
      modchm::CompilerLogProc(text.c_str());
  }
}

const std::string kLong(20000, 'x');

TEST(CompilerLog, RecordedLinesBecomeLogLinesAndProgress) {
  const Case cases[] = {
      {"a clean compile only advances the progress",
       {"chmcmd, a CHM compiler. (c) 2010-2019 Free Pascal core.", "",
        "Note: Scanning file Installing Tessaline.htm.", "Note: Scanning file Reference.htm.",
        "Note: Scanning TOC file : manual_chm.hhc.", "Note: duplicate url: Reference.htm.",
        "Writing CHM manual_chm.chm"},
       {},
       {},
       5},
      {"a missing topic: the warning, then the abort as an error",
       {"Warning: File missing.htm does not exist", "Writing CHM p.chm",
        "An unhandled exception occurred at $0000000000416AC9:",
        "EFOpenError: Unable to open file \"/tmp/build/Output files/missing.htm\": No such file "
        "or directory",
        "  $0000000000416AC9"},
       {},
       {"WARNING: Warning 3001: File missing.htm does not exist",
        "ERROR: Error 5001: Unable to open file \"missing.htm\": No such file or directory"},
       1},
      {"an access violation names the one cause known for it",
       {"Writing CHM p.chm", "An unhandled exception occurred at $0000000000490CA8:",
        "EAccessViolation: Access violation", "  $0000000000490CA8"},
       {},
       {"ERROR: Error 5001: Access violation in chmcmd, which stops so with full-text search on "
        "when the pages hold no word of ASCII letters or digits."},
       1},
      {"links that name no file of the compiled help are no missing files",
       {"Warning: Found file JavaScript:ZepShowHide('ZEP00000002'); while scanning Getting "
        "started.htm, but couldn't find it on disk",
        "Warning: Found file vbscript:Show() while scanning a.htm, but couldn't find it on disk",
        "Warning: Found file reference.chm::/Keyboard shortcuts.htm while scanning Your first "
        "project.htm, but couldn't find it on disk",
        "Warning: Found file Images/gone.png while scanning a.htm, but couldn't find it on disk",
        "Warning: Found file C:/help/gone.htm while scanning a.htm, but couldn't find it on disk",
        "Warning: Found file b.htm#x:y while scanning a.htm, but couldn't find it on disk"},
       {},
       {"WARNING: Warning 3001: Found file Images/gone.png while scanning a.htm, but couldn't find "
        "it on disk",
        "WARNING: Warning 3001: Found file C:/help/gone.htm while scanning a.htm, but couldn't find "
        "it on disk",
        "WARNING: Warning 3001: Found file b.htm#x:y while scanning a.htm, but couldn't find it on "
        "disk"},
       0},
      {"chmcmd's errors and other notes",
       {"Error: Invalid TOC file", "Note: Some note about %s and 100%", "Error: Html parsing a.htm, failed with a DOM error: EDOMError"},
       {},
       {"ERROR: Error 5000: Invalid TOC file", "INFO: Note 1000: Some note about %s and 100%",
        "ERROR: Error 5000: Html parsing a.htm, failed with a DOM error: EDOMError"},
       0},
      {"compiler heads: levels, dropped numbers, and a head without a kind",
       {},
       {"HHC3015: Warning: ", "An external file was referenced.\r\n", "HHC3004: Warning: ",
        "dropped with its head\r\n", "HHC1002: Note: ", "Not in \r\nthe project\r\n",
        "HHC9999: something", "not a message\r\n", "stray text\r\n"},
       {"WARNING: Warning 3015: An external file was referenced.",
        "INFO: Note 1002: Not in the project"},
       0},
      {"message 5003 about an http link is dropped, any other 5003 is an error",
       {},
       {"HHC5003: Error: ", "Compilation failed while compiling http:\\x.htm", "HHC5003: Error: ",
        "Compilation failed while compiling a.htm"},
       {"ERROR: Error 5003: Compilation failed while compiling a.htm"},
       0},
      {"progress: dots make log lines, repeats count once, the empty text is ignored",
       {},
       {"P:Compiling...", "P:a.htm", "P:a.htm", "P:", "P:b.htm", "P:..."},
       {"Compiling..."},
       3},
      {"a composed message stays within the text buffer",
       {},
       {"HHC5000: Error: ", kLong},
       {"ERROR: Error 5000: " + kLong.substr(0, modchm::kCompilerTextBytes - 1 - 12)},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CallbackTable table{};
    table.ReportMessage = RecordReport;
    table.ShowProgress = RecordProgress;
    modchm::SetTable(&table);
    g_log.clear();
    g_steps = 0;
    g_error = 0;
    modchm::BeginCompilerLog();
    Feed(c);
    modchm::EndCompilerLog();
    modchm::SetTable(nullptr);
    EXPECT_EQ(g_log, c.expectedLog);
    EXPECT_EQ(g_steps, c.expectedSteps);
  }
}

TEST(CompilerLog, ProgressAsksTheCompilerToStopOnceAnErrorIsReported) {
  CallbackTable table{};
  table.ReportMessage = RecordReport;
  table.ShowProgress = RecordProgress;
  modchm::SetTable(&table);
  g_error = 0;
  modchm::BeginCompilerLog();
  EXPECT_EQ(modchm::CompilerProgressProc("a.htm"), 1);
  modchm::CompilerLogProc("HHC5000: Error: ");
  modchm::CompilerLogProc("broken");
  EXPECT_EQ(modchm::CompilerProgressProc("b.htm"), 0);
  modchm::EndCompilerLog();
  modchm::SetTable(nullptr);
}

}  // namespace
