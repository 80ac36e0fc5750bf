/*
 * Makes the current run's mark, turns it into a folder name and back, and judges from a mark read
 * back whether its run may still be going. Data passes from ThisRunsMark through WritePublishMark
 * into a name, then through ReadPublishMark to MarkedRunMayStillRun, which weighs it against the
 * caller's own mark. No state is kept between calls, so the caller stores the name and updates
 * renewed itself. Times are 64-bit FILETIME counts of 100 ns.
 */
#include "kit/ftp/publish_mark.h"
#include "common/text/text_compare.h"
#include "common/win/handles.h"

#include <cstdio>
#include <cstring>

namespace kit {

namespace {

// How much of a user's name the mark keeps.
constexpr size_t kMaxUserChars = 100;
constexpr uint64_t kFileTimeMinute = 600000000ull;
constexpr uint64_t kFileTimeHour = 60 * kFileTimeMinute;

uint64_t FromFileTime(const FILETIME& time) {
  // The cast comes before the shift, since shifting a 32-bit value by 32 is undefined.
  return static_cast<uint64_t>(time.dwHighDateTime) << 32 | time.dwLowDateTime;
}

uint64_t ProcessStarted(HANDLE process) {
  FILETIME created{}, exited{}, kernel{}, user{};
  return GetProcessTimes(process, &created, &exited, &kernel, &user) ? FromFileTime(created) : 0;
}

bool ParseNumber(std::string_view text, uint64_t* value) {
  if (text.empty() || text.size() > 20) return false;
  uint64_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    const uint64_t next = v * 10 + static_cast<unsigned>(c - '0');
    // A wrapped result no longer divides back to v: 18446744073709551616 wraps to 0 at its last
    // digit, so it is refused.
    if (next / 10 != v) return false;
    v = next;
  }
  *value = v;
  return true;
}

// Whether the process of that id on this computer is the one that
// started at that time (an id is given again once its process ended).
bool ProcessRuns(DWORD id, uint64_t started) {
  const tsl::KernelHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id));
  if (!process) return GetLastError() == ERROR_ACCESS_DENIED;  // another user's: taken to run
  DWORD code = 0;
  // An ended process can still be opened while a handle to it is held, hence the exit code; the
  // start time tells it from a later process given the same id.
  return GetExitCodeProcess(process.get(), &code) && code == STILL_ACTIVE && ProcessStarted(process.get()) == started;
}

// A computer's or user's name as one word of a folder name: no blank, no
// dot (which some servers drop at a name's end) and none of the letters a
// name cannot hold.
std::string SafeWord(const std::string& text) {
  // An empty name becomes "_" so that its field still holds a word; "my.pc 1" becomes "my_pc_1".
  std::string word = text.empty() ? "_" : text;
  for (char& c : word)
    if (static_cast<unsigned char>(c) < 32 || std::strchr(" \\/:*?\"<>|.", c)) c = '_';
  return word;
}

}  // namespace

PublishMark ThisRunsMark() {
  PublishMark mark;
  char name[MAX_COMPUTERNAME_LENGTH + 1] = "";
  DWORD size = sizeof(name);
  if (GetComputerNameA(name, &size)) mark.computer = name;
  char user[260] = "";
  // GetComputerNameA stored a length in size, so it is set anew for this buffer.
  size = sizeof(user);
  if (GetUserNameA(user, &size)) mark.user = user;
  mark.process = GetCurrentProcessId();
  mark.processStarted = ProcessStarted(GetCurrentProcess());
  mark.started = MarkClock();
  mark.renewed = mark.started;
  return mark;
}

uint64_t MarkClock() {
  FILETIME now{};
  GetSystemTimeAsFileTime(&now);
  return FromFileTime(now);
}

bool MarkDueForRenewal(const PublishMark& ours, uint64_t now) {
  // A clock set back to before the last renewal makes the mark due at once.
  return now < ours.renewed || now - ours.renewed >= kPublishMarkRenewMinutes * kFileTimeMinute;
}

std::string WritePublishMark(const PublishMark& mark) {
  char numbers[96];
  snprintf(numbers, sizeof(numbers), "R%llu %llu %lu %llu ", static_cast<unsigned long long>(mark.renewed),
           static_cast<unsigned long long>(mark.started),
           static_cast<unsigned long>(mark.process), static_cast<unsigned long long>(mark.processStarted));
  std::string name = numbers + SafeWord(mark.computer) + " " + SafeWord(mark.user.substr(0, kMaxUserChars));
  return name;
}

// "R50 40 12 30 PC ann" gives renewed 50, started 40, process 12, processStarted 30, computer PC
// and user ann; without "R50 " renewed becomes 40. On false, *mark may be partly filled.
bool ReadPublishMark(std::string_view name, PublishMark* mark) {
  *mark = PublishMark();
  bool renews = false;
  if (!name.empty() && name[0] == 'R') {
    const size_t blank = name.find(' ');
    if (blank == std::string_view::npos || !ParseNumber(name.substr(1, blank - 1), &mark->renewed)) return false;
    name.remove_prefix(blank + 1);
    renews = true;
  }
  uint64_t numbers[3] = {};
  for (uint64_t& number : numbers) {
    const size_t blank = name.find(' ');
    if (blank == std::string_view::npos || !ParseNumber(name.substr(0, blank), &number)) return false;
    name.remove_prefix(blank + 1);
  }
  const size_t blank = name.find(' ');
  if (blank == std::string_view::npos || numbers[1] > 0xFFFFFFFFu) return false;
  mark->started = numbers[0];
  if (!renews) mark->renewed = mark->started;
  mark->process = static_cast<DWORD>(numbers[1]);
  mark->processStarted = numbers[2];
  mark->computer = std::string(name.substr(0, blank));
  mark->user = std::string(name.substr(blank + 1));
  return true;
}

bool MarkedRunMayStillRun(const PublishMark& theirs, const PublishMark& ours) {
  if (!theirs.computer.empty() && EqualNoCase(theirs.computer.c_str(), ours.computer.c_str())) {
    // One process publishes once at a time: its earlier run is over.
    if (theirs.process == ours.process && theirs.processStarted == ours.processStarted) return false;
    return ProcessRuns(theirs.process, theirs.processStarted);
  }
  const uint64_t renewed = theirs.renewed > theirs.started ? theirs.renewed : theirs.started;
  // A renewal later than our start, as from a clock running ahead, counts as running. That test
  // comes first because the unsigned difference would wrap to a huge age. An age of exactly 12
  // hours still counts as running.
  return ours.started < renewed || ours.started - renewed <= kPublishMarkStaleHours * kFileTimeHour;
}

std::string MarkTimeText(uint64_t fileTime) {
  FILETIME time{static_cast<DWORD>(fileTime), static_cast<DWORD>(fileTime >> 32)};
  SYSTEMTIME parts{};
  // The conversion fails for values from 2^63 up, which a number read from a name can reach.
  if (!FileTimeToSystemTime(&time, &parts)) return "an unknown time";
  char text[40];
  snprintf(text, sizeof(text), "%04u-%02u-%02u %02u:%02u UTC", parts.wYear, parts.wMonth, parts.wDay, parts.wHour,
           parts.wMinute);
  return text;
}

}  // namespace kit
