// Writing a build's new pages behind the thread that makes them. Under
// Wine each new file costs calls to the server (the staged file's making,
// its move into place, its close) that run side by side, so a few writer
// threads take the files while the build goes on converting. Each page is
// written exactly as a page written at once: whole into the staging
// folder, named in the build's writing record before it is made, and moved
// into place; a failure is kept with the page's path and the reason until
// the build collects it. A file the build copies into its output (a
// picture, the page script), judged already, is copied the same way by a
// writer, in its turn among the pages.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "common/files/buffered_file.h"
#include "common/win/handles.h"

namespace tsl {

// A page or copy a writer could not put in place: the old file, if any,
// stays.
struct PageWriteFailure {
  std::string path;
  DWORD error = 0;      // the system's reason
  bool opened = false;  // false: the page's file could not be made at all
  std::string source;   // a copy's: the file copied; empty for a page
};

class PageWriteBehind {
 public:
  // The writers a build's pages share: more than this win nothing under
  // Wine, whose per-name lookups then wait on each other.
  static constexpr int kWriters = 3;
  // Pages handed over and not yet written; the thread that makes them
  // waits when either bound is reached (one larger page is let through
  // alone).
  static constexpr size_t kQueuedPages = 64;
  static constexpr size_t kQueuedBytes = 8u << 20;

  // The writers start at once, with the build that makes them: a thread's
  // start under Wine costs about as much as a page, and is not paid in
  // the middle of the build's first page.
  explicit PageWriteBehind(int writers = kWriters);
  // Stops the writers as Stop does.
  ~PageWriteBehind();
  PageWriteBehind(const PageWriteBehind&) = delete;
  PageWriteBehind& operator=(const PageWriteBehind&) = delete;

  // Hands the finished page over; waits while the queue is full, and while
  // an earlier page of the same name is still queued or being written, so
  // that pages of one name reach the disk in the order they were made.
  // When no writer can be started, the page is written at once, on the
  // caller's thread, and a failure is kept all the same.
  // foundNew: the page's folder listing showed no file of its name when
  // the page was begun, so the writer does not ask the folder again.
  void Write(const char* path, std::string bytes, bool foundNew = false);
  // Hands over the copy of the file `from` as the whole of `to` (as
  // CopyWholeFile copies it, through the staging folder), in the same
  // order as the pages: it waits like a page of the name `to`.
  void Copy(const char* from, const char* to);
  // Waits until no page of this name is queued or being written (a page
  // about to be written or read by other means).
  void WaitFor(const char* path);
  // Waits until every page handed over is written; the failures since the
  // last collection, in the order the pages were handed over.
  [[nodiscard]] std::vector<PageWriteFailure> Drain();
  // A stopped build: the pages not begun are dropped (their old forms, if
  // any, stay), those being written end whole or not at all; the failures
  // since the last collection, as Drain gives them.
  [[nodiscard]] std::vector<PageWriteFailure> Stop();

 private:
  struct Page {
    uint64_t order = 0;
    std::string path;
    std::string folded;
    std::string bytes;
    std::string source;  // a copy's source; empty for a page
    bool foundNew = false;
  };
  struct Failure {
    uint64_t order;
    PageWriteFailure failure;
  };

  static DWORD WINAPI Run(void* self);
  // Queues the page (or copy) in its turn, or writes it at once when no
  // writer can be started.
  void Hand(Page page);
  // Writes one page (or makes one copy) and keeps its failure.
  void WritePage(BufferedFile* file, Page* page);
  void Loop();
  bool StartWriters();
  bool Pending(const std::string& folded) const;
  std::vector<PageWriteFailure> TakeFailures();
  void Finish(bool dropQueued);

  SRWLOCK lock_ = SRWLOCK_INIT;
  CONDITION_VARIABLE changed_ = CONDITION_VARIABLE_INIT;
  std::vector<Page> queue_;           // handed over, oldest first
  std::vector<std::string> writing_;  // folded names being written now
  std::vector<Failure> failures_;
  // Folders whose staging folder a copy kept, taken away once the writers
  // are idle unless pages are written there too.
  std::set<std::string> stagedCopies_;
  // Folders (folded) the pages were written into: their staging folder
  // stays for the build's sweep, copies or not.
  std::set<std::string> pageFolders_;
  size_t queuedBytes_ = 0;
  uint64_t handedOver_ = 0;
  bool ending_ = false;
  int writerCount_;
  std::vector<KernelHandle> writers_;
};

// Opens a build's page to be written whole (kWriteWholePage), or, with
// `behind`, gathers a page new to its folder (that folder there) in memory
// to be handed to those writers at ClosePage; a page that replaces its
// namesake is opened at once, after any earlier page of its name has
// reached the disk. False (the system's reason kept) when it cannot be
// opened.
[[nodiscard]] bool OpenPage(BufferedFile* file, const char* path, PageWriteBehind* behind);
// Closes a page OpenPage opened with the same `behind`: a gathered one is
// handed over (its failure then theirs to keep), any other closed. False
// when it did not reach the disk whole or could not be handed over.
[[nodiscard]] bool ClosePage(BufferedFile* file, PageWriteBehind* behind);
// Drops a page OpenPage opened: nothing of it is written.
void DropPage(BufferedFile* file);

// Gathers a page's bytes in memory (a BufferedFile writing into a block of
// its own, its path kept) to be handed to PageWriteBehind when it is done.
[[nodiscard]] bool GatherPage(BufferedFile* file, const char* path);
// The gathered bytes, the block freed; false (nothing kept) when the
// memory ran out while gathering.
[[nodiscard]] bool TakeGatheredPage(BufferedFile* file, std::string* bytes);
// Whether the file gathers a page in memory.
bool IsGatheringPage(const BufferedFile* file);

}  // namespace tsl
