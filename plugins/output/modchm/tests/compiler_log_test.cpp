// The compiler's output as the build log shows it: recorded chmcmd lines go
// through hha.dll's translation into the compiler callbacks, recorded
// compiler texts go to the callbacks directly, and the log lines and
// progress steps that come out are compared.
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "common/tests/support/record_builders.h"
#include "interfaces/record_flags.h"
#include "plugins/output/modchm/compiler_driver.h"
#include "plugins/output/modchm/hha/chmcmd_messages.h"
#include "plugins/output/modchm/modchm.h"

namespace {

// What the callback doubles below record. They are plain globals because the callbacks get no
// context pointer to write through, so a test that reads them has to reset them first.
std::vector<std::string> g_log;
int g_steps = 0;
// Stays 1 from the first error until a test sets it back to 0, as a failed build would.
// RecordReport hands it back to its caller.
int g_error = 0;

// Stands in for the host's ReportMessage: formats the text as printf does and keeps the line,
// headed by the word for its level, so that a test can compare level and text in one string.
int __cdecl RecordReport(int level, HINSTANCE, LPCSTR text, ...) {
  // Level 0 without a text is a question, not a message: it returns whether an error has been
  // reported and logs nothing. It must come before the formatting, which needs a text.
  if (level == 0 && !text) return g_error;
  // vsnprintf keeps at most 19999 characters here, so a composed message has to be shorter than
  // that for the case with the long text to compare it whole.
  char line[20000];
  va_list args;
  va_start(args, text);
  // The text really is used as a format. A compiler message passed as the format itself would have
  // its "%s" read as a missing argument; the case with "Some note about %s and 100%" expects those
  // characters back unchanged.
  vsnprintf(line, sizeof line, text, args);
  va_end(args);
  // Indexed by the level without a check, so the levels passed must lie between 0 and 4. Levels 0
  // and 1 get no prefix, which is why the expected "Compiling..." stands bare.
  static const char* const kPrefixes[] = {"", "", "INFO: ", "WARNING: ", "ERROR: "};
  g_log.push_back(std::string(kPrefixes[level]) + line);
  if (level == REPORT_ERROR) g_error = 1;
  return g_error;
}

// Keeps the position last reported, not the number of calls: a step reported twice with the same
// position leaves the value as it was.
void TSL_API RecordProgress(LPCSTR, int, int position, HINSTANCE, UINT) { g_steps = position; }

// One run of the compiler's output and what must come of it. Feed sends all of chmcmdLines before
// the first of compilerTexts, whatever the case mixes.
struct Case {
  const char* name;
  std::vector<std::string> chmcmdLines;    // through the translation
  std::vector<std::string> compilerTexts;  // straight to the log callback
  std::vector<std::string> expectedLog;
  // The last progress position, or 0 when no progress is reported, since Check sets the recorder
  // to 0 before each case.
  int expectedSteps;
};

// A compiler text "P:..." goes to the progress callback instead.
void Feed(const Case& c, hha::ProjectFiles* files = nullptr) {
  // One translator serves all lines of a case, because meaning carries over from line to line: the
  // exception's text comes a line after its heading, and the page being read is named by an
  // earlier "Scanning file" line. The folder is the one the recorded paths start with, so
  // "/tmp/build/Output files/missing.htm" is expected in the log as "missing.htm".
  hha::ChmcmdTranslator translator("/tmp/build/Output files", files);
  for (const std::string& line : c.chmcmdLines) {
    // One line may give no call, one or several, and their order is kept, since a log message can
    // be split into a head and a text that follows it.
    for (const hha::CompilerCall& call : translator.Translate(line)) {
      if (call.kind == hha::CompilerCall::kLog)
        modchm::CompilerLogProc(call.text.c_str());
      else
        modchm::CompilerProgressProc(call.text.c_str());
    }
  }
  for (const std::string& text : c.compilerTexts) {
    // rfind with position 0 tests only the start of the text. Skipping two characters turns
    // "P:a.htm" into "a.htm" and a bare "P:" into the empty text.
    if (text.rfind("P:", 0) == 0)
      modchm::CompilerProgressProc(text.c_str() + 2);
    else
      modchm::CompilerLogProc(text.c_str());
  }
}

// The case fed through a compile's log; its log lines and progress steps
// compared.
void Check(const Case& c, hha::ProjectFiles* files = nullptr, const RecordNode* copiedFiles = nullptr) {
  SCOPED_TRACE(c.name);
  // The table lives on this function's stack, so it has to be taken back with SetTable(nullptr)
  // before the return. Only the two callbacks set here are there to be called.
  CallbackTable table{};
  table.ReportMessage = RecordReport;
  table.ShowProgress = RecordProgress;
  modchm::SetTable(&table);
  g_log.clear();
  g_steps = 0;
  g_error = 0;
  // The table must be set before the log begins, and the texts fed between begin and end. The
  // results are compared only after the end, so a line written at that point would count too.
  modchm::BeginCompilerLog(copiedFiles);
  Feed(c, files);
  modchm::EndCompilerLog();
  modchm::SetTable(nullptr);
  EXPECT_EQ(g_log, c.expectedLog);
  EXPECT_EQ(g_steps, c.expectedSteps);
}

// Meant to be longer than the compiler text buffer, so that the message composed from it has to be
// cut.
const std::string kLong(20000, 'x');

// Which link targets count as files shows in the "Found file" lines: "JavaScript:..." and
// "vbscript:..." are scripts and "reference.chm::/..." lies in another help, so they are dropped.
// A colon alone does not decide it: "C:/help/gone.htm" starts with a drive letter and in
// "b.htm#x:y" the colon belongs to the anchor, so both stay warnings.
TEST(CompilerLog, RecordedLinesBecomeLogLinesAndProgress) {
  // A compiler message comes as a head and then its text: "HHC3015: Warning: " and the next text
  // make "Warning 3015: ...", with line breaks inside the text removed. A head that is dropped,
  // such as 3004 or one without a kind, takes its text with it. In the last case "Error 5000: "
  // takes 12 characters and the terminating null 1, hence kCompilerTextBytes - 1 - 12 letters of
  // the long text; the "ERROR: " before them is added by RecordReport and takes no room in the
  // buffer.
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
      {"a failure while a page is read names the page",
       {"Note: Scanning file Installing Tessaline.htm.", "Note: Scanning file Gone script.htm.",
        "An unhandled exception occurred at $0000000000416AC9:",
        "EFOpenError: Unable to open file \"/tmp/build/Output files/manual_chm.js\": No such file or directory",
        "  $0000000000416AC9"},
       {},
       {"ERROR: Error 5001: Reading \"Gone script.htm\": Unable to open file \"manual_chm.js\": No such file or "
        "directory"},
       2},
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
  // Without project files and without copied files, so these cases show the translation and the
  // log alone.
  for (const Case& c : cases) Check(c);
}

// The pages of a project, by their paths below its folder.
class PagesInMemory : public hha::ProjectFiles {
 public:
  // Keys are paths with forward slashes and unescaped UTF-8 names, as in "sub/a b.htm".
  explicit PagesInMemory(std::map<std::string, std::string> pages) : pages_(std::move(pages)) {}
  // Finds a path only when it matches byte for byte, so a link must be unescaped and its "sub/../"
  // resolved before the lookup. On a miss it returns false and leaves bytes as they were.
  bool Read(const std::string& path, std::string* bytes) override {
    const auto found = pages_.find(path);
    if (found == pages_.end()) return false;
    *bytes = found->second;
    return true;
  }

 private:
  std::map<std::string, std::string> pages_;
};

// chmcmd takes the escapes of a link for letters of the file's name: it
// finds no page named with a blank or a letter beyond ASCII, and no anchor
// in one, though the compiled file it wrote holds both. Each such link is
// looked up in the project's files; only a link that leads nowhere is
// reported, as a warning (the compiled file is whole), and a link out of
// the project's folder is left to the build that wrote it.
TEST(CompilerLog, LinksChmcmdCannotFollowAreLookedUpInTheProjectsFiles) {
  // The pages differ in how an anchor is written: name or id, with double quotes, single quotes or
  // none. The "in2" inside an HTML comment is no anchor, and a later case expects it to be
  // reported as undefined.
  PagesInMemory files({{"Second topic.htm", "<p class=MsoCaption><a name=\"_Toc222\"></a>Caption two</p>"},
                       {"56 Synth\xC3\xA8ses.htm", "<h1><a name=_Toc198797966>Synth\xE8ses</a></h1>"},
                       {"sub/a b.htm", "<!-- <a name='in2'> --><p id='in'>x</p>"},
                       {"Images/a.png", "PNG"},
                       // A page of a Russian help, an anchor in letters of
                       // its code page and one as a reference.
                       {"\xD0\x9E.htm",
                        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">"
                        "<p id=\"\xD0\xE0\">x</p><a name=\"&#1060;\">y</a>"}});
  // Anchors are compared as letters, not bytes: "%D0%A0%D0%B0" is UTF-8 for the two letters that
  // the windows-1251 page stores as D0 E0, and "%D0%A4" is U+0424, written there as "&#1060;". A
  // link that ends at a folder means the page it stands in: "sub/#in2", first used in "a b.htm",
  // is told as "sub/a b.htm#in2". An anchor in a page that is itself missing adds nothing to the
  // warning about the page.
  const Case cases[] = {
      {"links that resolve say nothing",
       {"Warning: Found file 56 Synth%C3%A8ses.htm while scanning default.htm, but couldn't find it on disk",
        "Warning: Found file Images/a%2Epng while scanning sub/a b.htm, but couldn't find it on disk",
        "Warning: Found file sub/ while scanning sub/a b.htm, but couldn't find it on disk",
        "Writing CHM p.chm",
        "Error: Anchor Second%20topic.htm#_Toc222 undefined; first use First topic.htm",
        "Error: Anchor 56%20Synth%C3%A8ses.htm#_Toc198797966 undefined; first use default.htm",
        "Error: Anchor sub/../56%20Synth%C3%A8ses.htm#_Toc198797966 undefined; first use a b.htm",
        "Error: Anchor sub/#in undefined; first use a b.htm",
        "Error: Anchor sub/a%20b.htm#in undefined; first use a b.htm",
        "Error: Anchor %D0%9E.htm#%D0%A0%D0%B0 undefined; first use default.htm",
        "Error: Anchor %D0%9E.htm#%D0%A4 undefined; first use default.htm"},
       {},
       {},
       1},
      {"a link out of the project's folder is the build's to name",
       {"Warning: Found file ../index.htm while scanning default.htm, but couldn't find it on disk",
        "Error: Anchor ../index.htm#chuu2 undefined; first use default.htm",
        "Error: Anchor sub/../../index.htm#chuu2 undefined; first use a b.htm"},
       {},
       {},
       0},
      {"a missing page is one warning, a missing anchor in a page that is there another",
       {"Warning: Found file Third%20topic.htm while scanning default.htm, but couldn't find it on disk",
        "Error: Anchor Third%20topic.htm#_Toc333 undefined; first use default.htm",
        "Error: Anchor Second%20topic.htm#_Toc999 undefined; first use First topic.htm",
        "Error: Anchor sub/#in2 undefined; first use a b.htm",
        "Error: Anchor C:/help/a.htm#x undefined; first use default.htm"},
       {},
       {"WARNING: Warning 3001: Found file Third topic.htm while scanning default.htm, but couldn't find it "
        "on disk",
        "WARNING: Warning 3001: Anchor Second topic.htm#_Toc999 undefined; first use First topic.htm",
        "WARNING: Warning 3001: Anchor sub/a b.htm#in2 undefined; first use a b.htm",
        "WARNING: Warning 3001: Anchor C:/help/a.htm#x undefined; first use default.htm"},
       0},
  };
  for (const Case& c : cases) {
    Check(c, &files);
    // Check resets the flag only at its start, so it still holds this case's result: even chmcmd's
    // "Error: Anchor" lines must not fail the build.
    EXPECT_EQ(g_error, 0) << c.name;
  }
}

// A page keeps its link to a file the build found missing as the document
// wrote it, and the build warned of the file: the compiler's warning about
// the same link is left out, so the file is told once. A file the build
// copied, or never met, keeps the compiler's warning.
TEST(CompilerLog, AMissingFileTheBuildWarnedOfIsToldOnce) {
  // The list head starts null and is filled in by the first append.
  RecordNode* copied = nullptr;
  const struct {
    const char* source;
    // Decides whether the record gets COPIEDFILE_MISSING_SOURCE, the flag that tells a file the
    // build warned of from one it copied.
    bool missing;
  } files[] = {{"C:\\docs\\Pictures\\Gone.PNG", true}, {"C:\\docs\\kept.png", false}};
  for (const auto& file : files) {
    CopiedFileEntry* entry = nullptr;
    RecordNode* record = tsltest::NewRecord<CopiedFileEntry>(REC_COPIED_FILE, &entry);
    // Copies at most the size of the field, with its terminating null included, so a longer path
    // would be cut and not overrun the record.
    lstrcpynA(entry->source, file.source, sizeof entry->source);
    if (file.missing) record->flags |= COPIEDFILE_MISSING_SOURCE;
    AppendToLinkedList(&copied, nullptr, record, nullptr);
  }
  // The link "pictures/gone.png" has to match the end of "C:\docs\Pictures\Gone.PNG" in spite of
  // its case and slashes. "kept.png" is in the list but not flagged, and "other.png" is not in it,
  // so both warnings stay.
  const Case c{"missing files",
               {"Warning: Found file pictures/gone.png while scanning a.htm, but couldn't find it on disk",
                "Warning: Found file kept.png while scanning a.htm, but couldn't find it on disk",
                "Warning: Found file other.png while scanning b.htm, but couldn't find it on disk"},
               {},
               {"WARNING: Warning 3001: Found file kept.png while scanning a.htm, but couldn't find it on disk",
                "WARNING: Warning 3001: Found file other.png while scanning b.htm, but couldn't find it on disk"},
               0};
  Check(c, nullptr, copied);
  // Freed only once Check has ended the log, which was given this list when it began.
  DeleteAllFromLinkedList(&copied);
}

// The progress callback's result steers the compiler: 1 lets it go on, 0 asks it to stop.
TEST(CompilerLog, ProgressAsksTheCompilerToStopOnceAnErrorIsReported) {
  CallbackTable table{};
  table.ReportMessage = RecordReport;
  table.ShowProgress = RecordProgress;
  modchm::SetTable(&table);
  // Cleared by hand because Check is not used here; an error left by an earlier test would make
  // the first call below return 0.
  g_error = 0;
  modchm::BeginCompilerLog();
  EXPECT_EQ(modchm::CompilerProgressProc("a.htm"), 1);
  // The head alone is not yet a message. The error is reported when its text "broken" follows, so
  // both calls are needed before the next progress call.
  modchm::CompilerLogProc("HHC5000: Error: ");
  modchm::CompilerLogProc("broken");
  EXPECT_EQ(modchm::CompilerProgressProc("b.htm"), 0);
  modchm::EndCompilerLog();
  modchm::SetTable(nullptr);
}

}  // namespace
