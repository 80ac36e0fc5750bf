// The mark a publish leaves in the remote start folder while it runs, so
// that a second publish into the same folder does not take the first's
// pages for its own to replace or delete. The mark is a folder, since
// making a folder is the one step every server does only when the name is
// free: two runs never both make it. The name of the one folder in it
// says whose run it is, so that making and taking away the mark needs no
// upload, which a server may refuse or cut. Its name starts with '.', so
// neither side's scan takes it for output.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace kit {

constexpr char kPublishMarkFolder[] = ".tessaline-publishing";
// A publish renews its mark while it runs, whenever this long has passed
// since it last did, between one file and the next.
constexpr uint64_t kPublishMarkRenewMinutes = 10;
// A mark of another computer not renewed for this long is taken for one a
// publish left when it was cut off, and the next publish takes it over:
// one step of a run lasts that long only for an upload of some 300 MB on
// the slowest line an upload's bound allows.
constexpr uint64_t kPublishMarkStaleHours = 12;

struct PublishMark {
  std::string computer;
  std::string user;
  DWORD process = 0;
  uint64_t processStarted = 0;  // the process's creation (FILETIME, UTC)
  uint64_t started = 0;         // when the run began (FILETIME, UTC)
  // When the run last renewed the mark (FILETIME, UTC); a mark an earlier
  // version made, which is never renewed, was renewed when it began.
  uint64_t renewed = 0;
};

// The mark of a run of this process that begins now.
PublishMark ThisRunsMark();

// The name of the folder in the mark that says whose run it is: 'R' and
// the time it was renewed, the time the run began, the process and its
// start in decimal, the computer and the user, separated by blanks (the
// letters a name cannot hold become '_'). Earlier versions wrote no
// renewal; their names are read all the same, and they read ours as a
// mark that names no run, which keeps them out.
std::string WritePublishMark(const PublishMark& mark);
// False when the name is none a publish gives.
bool ReadPublishMark(std::string_view name, PublishMark* mark);

// Whether the run that left theirs may still run, as ours (this process,
// now) sees it: a run of this computer is judged by its process, which a
// publish outlives never; one of another computer by the time since it
// last renewed its mark.
bool MarkedRunMayStillRun(const PublishMark& theirs, const PublishMark& ours);

// Whether ours is due for renewal at now (FILETIME, UTC).
bool MarkDueForRenewal(const PublishMark& ours, uint64_t now);
// Now (FILETIME, UTC).
uint64_t MarkClock();

// The mark's start as "2026-12-16 13:45 UTC", for the messages.
std::string MarkTimeText(uint64_t fileTime);

}  // namespace kit
