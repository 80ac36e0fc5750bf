// Trace texts for an outside debug monitor window ("DBWin").
#include <algorithm>
#include <cstring>
#include <string>

#include "common/files/buffered_file.h"
#include "common/settings/settings.h"
#include "common/text/text_format.h"

namespace {

constexpr size_t kMaxTraceText = 4095;
constexpr size_t kMaxTraceNumberText = 1023;
// The monitor is another program, which may be busy or hung: a message it
// does not answer within this time is given up, and the text with it, so
// that tracing never stops the program that traces.
constexpr UINT kMonitorAnswerMs = 500;

bool SendToMonitor(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR* answer) {
  return SendMessageTimeoutA(window, message, wParam, lParam, SMTO_ABORTIFHUNG, kMonitorAnswerMs, answer) != 0;
}

std::string JoinTexts(const char* text1, const char* text2, const char* text3) {
  std::string joined;
  for (const char* text : {text1, text2, text3})
    if (text) joined += text;
  if (joined.size() > kMaxTraceText) joined.resize(kMaxTraceText);
  return joined;
}

}  // namespace

int TSL_API WriteToDebugWindow(const char* text, BOOL pump) {
  HWND monitor = FindWindowA("DBWin", nullptr);
  if (!monitor) return 0;
  HWND edit = GetWindow(monitor, GW_CHILD);
  if (!edit) return 0;
  DWORD_PTR end = 0;
  DWORD_PTR ignored = 0;
  if (!SendToMonitor(edit, WM_GETTEXTLENGTH, 0, 0, &end) ||
      !SendToMonitor(edit, EM_SETSEL, end, static_cast<LPARAM>(end), &ignored) ||
      !SendToMonitor(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text ? text : ""), &ignored))
    return 0;
  if (pump) PumpMessages(edit);
  return 1;
}

// A trace that no monitor took is lost: tracing never stops the traced.
void TSL_API DebugTrace(const char* text1, const char* text2, const char* text3) {
  (void)WriteToDebugWindow(JoinTexts(text1, text2, text3).c_str(), FALSE);
}

void TSL_API DebugTraceLine(const char* text1, const char* text2, const char* text3) {
  std::string line = JoinTexts(text1, text2, text3) + "\r\n";
  (void)WriteToDebugWindow(line.c_str(), TRUE);
}

void TSL_API DebugTraceNumber(const char* text, DWORD value, int radix, int width) {
  std::string trace = text ? text : "";
  // NumberToText needs max(width, 32) + 1 bytes; the whole trace is cut to
  // its limit anyway.
  unsigned digitsWidth = width > 0 ? static_cast<unsigned>(width) : 0;
  if (digitsWidth > kMaxTraceNumberText) digitsWidth = kMaxTraceNumberText;
  std::string digits(std::max<size_t>(digitsWidth, 32) + 1, '\0');
  int length = NumberToText(digits.data(), value, static_cast<unsigned>(radix), digitsWidth);
  trace.append(digits.data(), static_cast<size_t>(length));
  if (trace.size() > kMaxTraceNumberText) trace.resize(kMaxTraceNumberText);
  (void)WriteToDebugWindow(trace.c_str(), FALSE);
}
