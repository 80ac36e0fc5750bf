// The compiler's log and progress callbacks. A message comes as a head text
// "HHCnnnn: Warning: " (or "Note:", "Error:") and then its text; the two
// become one report "Warning nnnn: text" (or "Note", "Error") at the
// head's level.
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "interfaces/record_flags.h"
#include "interfaces/record_types.h"
#include "plugins/output/modchm/compiler_driver.h"
#include "plugins/output/modchm/modchm.h"

namespace modchm {

namespace {

struct CompilerLogState {
  bool active = false;
  std::string text;  // the last progress text (at most kCompilerTextBytes - 1 bytes)
  bool pending = false;
  int number = 0;
  int level = 0;
  int progress = 0;
  // The sources the build found missing: lower case, "/" between folders.
  std::vector<std::string> missing;
};

CompilerLogState g_log;

std::string Folded(std::string_view path) {
  std::string folded;
  for (const char c : path) folded += c == '\\' ? '/' : static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return folded;
}

// A missing file the compiler names (below the project's folder, as the
// page links it) that the build warned of already: a page keeps a link to
// a missing file as the document wrote it, so the file is the missing
// source named from the document's folder as the page is from the output.
bool WarnedByTheBuild(std::string_view message) {
  constexpr std::string_view kFound = "Found file ";
  constexpr std::string_view kScanning = " while scanning ";
  if (message.substr(0, kFound.size()) != kFound || message.find("couldn't find it on disk") == std::string::npos)
    return false;
  const size_t scanning = message.find(kScanning);
  if (scanning == std::string_view::npos) return false;
  const std::string file = "/" + Folded(message.substr(kFound.size(), scanning - kFound.size()));
  for (const std::string& source : g_log.missing)
    if (source.size() >= file.size() && source.compare(source.size() - file.size(), file.size(), file) == 0)
      return true;
  return false;
}

int HeadLevel(const char* text) {
  if (strstr(text, "Warning:")) return REPORT_WARNING;
  if (strstr(text, "Note:")) return REPORT_INFO;
  if (strstr(text, "Error:")) return REPORT_ERROR;
  return REPORT_PLAIN;
}

}  // namespace

void BeginCompilerLog(const RecordNode* copiedFiles) {
  g_log = CompilerLogState{};
  g_log.active = true;
  for (const RecordNode* r = copiedFiles; r; r = r->next)
    if (r->type == REC_COPIED_FILE && (r->flags & COPIEDFILE_MISSING_SOURCE))
      g_log.missing.push_back(Folded(RecordData<CopiedFileEntry>(r)->source));
}

void EndCompilerLog() { g_log = CompilerLogState{}; }

int TSL_API CompilerLogProc(const char* text) {
  if (!text) return 0;
  if (strncmp(text, "HHC", 3) == 0) {
    g_log.pending = false;
    int number = 0;
    for (int i = 3; i < 7 && text[i] >= '0' && text[i] <= '9'; ++i) number = number * 10 + (text[i] - '0');
    const int level = HeadLevel(text);
    if (level == REPORT_PLAIN || number == 3003 || number == 3004 || number == 3005) return 0;
    g_log.number = number;
    g_log.level = level;
    g_log.pending = true;
    return 0;
  }
  if (!g_log.pending) return 0;
  g_log.pending = false;
  // The word follows the level: a note or a warning called "Error" reads
  // as a failure in the log.
  const char* word = g_log.level == REPORT_INFO ? "Note" : g_log.level == REPORT_WARNING ? "Warning"
                                                                                         : "Error";
  char head[32];
  snprintf(head, sizeof head, "%s %04d: ", word, g_log.number);
  std::string message = head;
  for (const char* c = text; *c; ++c) {
    if (*c == '\r' || *c == '\n') continue;
    // The composed text stays within the compiler's text buffer.
    if (message.size() >= kCompilerTextBytes - 1) break;
    message += *c;
  }
  if (g_log.number == 5003 && message.find("http:\\") != std::string::npos) return 0;
  if (g_log.number == 3001 && WarnedByTheBuild(std::string_view(message).substr(strlen(head)))) return 0;
  ReportText(g_log.level, message.c_str());
  return 0;
}

int TSL_API CompilerProgressProc(const char* text) {
  if (text && text[0] && g_log.text != text) {
    g_log.text.assign(text, strnlen(text, kCompilerTextBytes - 1));
    const size_t length = g_log.text.size();
    if (length > 3 && g_log.text.compare(length - 3, 3, "...") == 0) {
      ReportText(REPORT_PLAIN, g_log.text.c_str());
    } else if (Table() && Table()->ShowProgress) {
      Table()->ShowProgress(nullptr, 0, ++g_log.progress, nullptr, 0);
    }
  }
  return ErrorReported() ? 0 : 1;
}

}  // namespace modchm
