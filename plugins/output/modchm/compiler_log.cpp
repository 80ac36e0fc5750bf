// The compiler's log and progress callbacks. A message comes as a head text
// "HHCnnnn: Warning: " (or "Note:", "Error:") and then its text; the two
// become one report "Warning nnnn: text" (or "Note", "Error") at the
// head's level.
#include <cstdio>
#include <cstring>
#include <string>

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
};

CompilerLogState g_log;

int HeadLevel(const char* text) {
  if (strstr(text, "Warning:")) return REPORT_WARNING;
  if (strstr(text, "Note:")) return REPORT_INFO;
  if (strstr(text, "Error:")) return REPORT_ERROR;
  return REPORT_PLAIN;
}

}  // namespace

void BeginCompilerLog() {
  g_log = CompilerLogState{};
  g_log.active = true;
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
