#include "common/files/page_write_behind.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <set>
#include <utility>

#include "common/files/folder_listing.h"
#include "common/paths/path_parts.h"
#include "common/files/whole_file_writer.h"
#include "common/text/text_compare.h"

namespace tsl {

namespace {

// A gathered page starts with room for most pages, so that its block is
// seldom grown (each growth copies it).
constexpr int32_t kGatheredPageStart = 32 * 1024;

// Writes the page as any page of a build is written, on the writer's own
// BufferedFile; false, with what failed, leaves the old page as it was.
// foundNew: the page's folder listing showed it new (OpenNewPageFile).
bool WriteWholePage(BufferedFile* file, const std::string& path, const std::string& bytes, bool foundNew,
                    PageWriteFailure* failure) {
  const bool opened =
      foundNew ? OpenNewPageFile(file, path.c_str()) : OpenBufferedFile(file, path.c_str(), kWriteWholePage) != 0;
  if (!opened) {
    *failure = {path, GetLastError(), false, {}};
    return false;
  }
  WriteBufferedBytes(file, bytes.data(), static_cast<uint32_t>(bytes.size()));
  if (!CloseBufferedFile(file)) {
    *failure = {path, GetLastError(), true, {}};
    return false;
  }
  return true;
}

class Exclusive {
 public:
  explicit Exclusive(SRWLOCK* lock) : lock_(lock) { AcquireSRWLockExclusive(lock_); }
  ~Exclusive() { ReleaseSRWLockExclusive(lock_); }
  Exclusive(const Exclusive&) = delete;
  Exclusive& operator=(const Exclusive&) = delete;

 private:
  SRWLOCK* lock_;
};

}  // namespace

PageWriteBehind::PageWriteBehind(int writers) : writerCount_(writers) {
  // None started: each page is written at once when it comes.
  (void)StartWriters();
}

PageWriteBehind::~PageWriteBehind() { (void)Stop(); }

bool PageWriteBehind::StartWriters() {
  if (!writers_.empty()) return true;
  {
    const Exclusive held(&lock_);
    ending_ = false;
  }
  for (int i = 0; i < writerCount_; ++i) {
    KernelHandle thread(CreateThread(nullptr, 0, Run, this, 0, nullptr));
    if (!thread) break;
    writers_.push_back(std::move(thread));
  }
  return !writers_.empty();
}

DWORD WINAPI PageWriteBehind::Run(void* self) {
  static_cast<PageWriteBehind*>(self)->Loop();
  return 0;
}

bool PageWriteBehind::Pending(const std::string& folded) const {
  return std::find(writing_.begin(), writing_.end(), folded) != writing_.end() ||
         std::any_of(queue_.begin(), queue_.end(), [&](const Page& page) { return page.folded == folded; });
}

void PageWriteBehind::Loop() {
  // The writer's own file object (its buffer is 16 KB: not on the stack).
  auto file = std::make_unique<BufferedFile>();
  AcquireSRWLockExclusive(&lock_);
  for (;;) {
    while (queue_.empty() && !ending_) SleepConditionVariableSRW(&changed_, &lock_, INFINITE, 0);
    if (queue_.empty()) break;
    Page page = std::move(queue_.front());
    queue_.erase(queue_.begin());
    queuedBytes_ -= page.bytes.size();
    writing_.push_back(page.folded);
    WakeAllConditionVariable(&changed_);
    ReleaseSRWLockExclusive(&lock_);

    WritePage(file.get(), &page);

    AcquireSRWLockExclusive(&lock_);
    writing_.erase(std::find(writing_.begin(), writing_.end(), page.folded));
    WakeAllConditionVariable(&changed_);
  }
  ReleaseSRWLockExclusive(&lock_);
}

void PageWriteBehind::WritePage(BufferedFile* file, Page* page) {
  PageWriteFailure failure;
  if (!page->source.empty()) {
    // The staging folder is kept for the pages and copies that follow:
    // taking it away after each copy had the next page make it again,
    // which under Wine reads the whole folder. Where no page is written,
    // it goes once the writers are idle (Finish), before the build, which
    // may empty the folder, goes on.
    const bool copied = CopyWholeFile(page->source, page->path, TemporaryPlace::kStagingKept);
    const DWORD error = GetLastError();
    {
      const Exclusive held(&lock_);
      stagedCopies_.insert(DocumentFolder(page->path.c_str()));
    }
    if (copied) return;
    failure = {page->path, error, true, page->source};
  } else {
    const bool written = WriteWholePage(file, page->path, page->bytes, page->foundNew, &failure);
    {
      const Exclusive held(&lock_);
      pageFolders_.insert(FoldedNoCase(DocumentFolder(page->path.c_str())));
    }
    if (written) return;
  }
  NoteNotMadeInFolder(page->path.c_str());
  const Exclusive held(&lock_);
  failures_.push_back({page->order, std::move(failure)});
}

void PageWriteBehind::Write(const char* path, std::string bytes, bool foundNew) {
  Hand({0, path, FoldedNoCase(path), std::move(bytes), {}, foundNew});
}

void PageWriteBehind::Copy(const char* from, const char* to) { Hand({0, to, FoldedNoCase(to), {}, from}); }

void PageWriteBehind::Hand(Page page) {
  if (!StartWriters()) {
    auto file = std::make_unique<BufferedFile>();
    page.order = ++handedOver_;
    WritePage(file.get(), &page);
    return;
  }
  const Exclusive held(&lock_);
  while (Pending(page.folded) || (!queue_.empty() && (queue_.size() >= kQueuedPages ||
                                                      queuedBytes_ + page.bytes.size() > kQueuedBytes)))
    SleepConditionVariableSRW(&changed_, &lock_, INFINITE, 0);
  // The folder's listing expects the file: the change the writer makes is
  // not taken for another's.
  NoteComingToFolder(page.path.c_str());
  queuedBytes_ += page.bytes.size();
  page.order = ++handedOver_;
  queue_.push_back(std::move(page));
  WakeAllConditionVariable(&changed_);
}

void PageWriteBehind::WaitFor(const char* path) {
  const std::string folded = FoldedNoCase(path);
  const Exclusive held(&lock_);
  while (Pending(folded)) SleepConditionVariableSRW(&changed_, &lock_, INFINITE, 0);
}

std::vector<PageWriteFailure> PageWriteBehind::TakeFailures() {
  std::vector<Failure> taken;
  {
    const Exclusive held(&lock_);
    taken.swap(failures_);
  }
  // Writers finish in any order; the build reports in the order it made
  // the pages, the same from run to run.
  std::sort(taken.begin(), taken.end(), [](const Failure& a, const Failure& b) { return a.order < b.order; });
  std::vector<PageWriteFailure> failures;
  failures.reserve(taken.size());
  for (Failure& failure : taken) failures.push_back(std::move(failure.failure));
  return failures;
}

void PageWriteBehind::Finish(bool dropQueued) {
  std::vector<Page> dropped;
  std::set<std::string> staged;
  {
    const Exclusive held(&lock_);
    if (dropQueued) {
      dropped.swap(queue_);
      queuedBytes_ = 0;
      ending_ = true;
      WakeAllConditionVariable(&changed_);
    }
    while (!queue_.empty() || !writing_.empty()) SleepConditionVariableSRW(&changed_, &lock_, INFINITE, 0);
    // A folder the pages are written into keeps its staging folder for
    // the pages to come and the build's sweep, which takes it away with
    // the pages' own: taking it away here had each pass's first page make
    // it again, and cost the collection a removal.
    for (const std::string& folder : stagedCopies_)
      if (!pageFolders_.count(FoldedNoCase(folder))) staged.insert(folder);
    stagedCopies_.clear();
  }
  // Left where a file still stands in it (another writer's), as always.
  for (const std::string& folder : staged) RemoveEmptyStaging(folder);
  for (const Page& page : dropped) NoteNotMadeInFolder(page.path.c_str());
  if (!dropQueued) return;
  for (KernelHandle& thread : writers_) WaitForSingleObject(thread.get(), INFINITE);
  writers_.clear();
}

std::vector<PageWriteFailure> PageWriteBehind::Drain() {
  Finish(false);
  return TakeFailures();
}

std::vector<PageWriteFailure> PageWriteBehind::Stop() {
  Finish(true);
  return TakeFailures();
}

bool OpenPage(BufferedFile* file, const char* path, PageWriteBehind* behind) {
  if (behind) {
    if (ListingOfName(path) == FolderHolds::kNotTheName && GatherPage(file, path)) return true;
    behind->WaitFor(path);
  }
  return OpenBufferedFile(file, path, kWriteWholePage) != 0;
}

bool ClosePage(BufferedFile* file, PageWriteBehind* behind) {
  if (!IsGatheringPage(file)) return CloseBufferedFile(file) != 0;
  std::string bytes;
  if (!TakeGatheredPage(file, &bytes) || !behind) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return false;
  }
  // Only a page its folder's listing showed new is gathered (OpenPage).
  behind->Write(file->path, std::move(bytes), true);
  return true;
}

void DropPage(BufferedFile* file) {
  file->done = 1;  // nothing pending is written
  if (IsGatheringPage(file))
    (void)TakeGatheredPage(file, nullptr);
  else
    (void)CloseBufferedFile(file);  // dropped: what it held is not wanted
}

bool GatherPage(BufferedFile* file, const char* path) {
  ZeroMemory(file, sizeof(*file));
  const size_t length = strlen(path);
  if (length >= sizeof(file->path)) return false;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, kGatheredPageStart);
  char* base = block ? static_cast<char*>(GlobalLock(block)) : nullptr;
  if (!base) {
    if (block) GlobalFree(block);
    return false;
  }
  memcpy(file->path, path, length + 1);
  file->mode = kWriteWholePage;
  file->memory = block;
  file->memoryPointer = base;
  file->memoryCapacity = kGatheredPageStart;
  return true;
}

bool IsGatheringPage(const BufferedFile* file) {
  return file->mode == kWriteWholePage && file->memory && !file->handle;
}

bool TakeGatheredPage(BufferedFile* file, std::string* bytes) {
  if (!IsGatheringPage(file)) return false;
  // The pointer stands after the last byte written; a failed growth may
  // have left none.
  const bool whole = !file->done && file->memoryPointer;
  if (whole && bytes) bytes->assign(file->memoryPointer - file->position, file->position);
  GlobalUnlock(file->memory);
  GlobalFree(file->memory);
  file->memory = nullptr;
  file->memoryPointer = nullptr;
  return whole;
}

}  // namespace tsl
