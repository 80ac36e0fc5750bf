// A BufferedFile writing into a movable memory block, as the clipboard
// writers use it, for tests that look at what a writer produced.
#pragma once

#include <windows.h>

#include <cstring>
#include <memory>
#include <string>

#include "common/files/buffered_file.h"

namespace tsltest {

class MemoryFile {
 public:
  explicit MemoryFile(SIZE_T capacity = kMemoryBlockStep) : file_(std::make_unique<BufferedFile>()) {
    ZeroMemory(file_.get(), sizeof(BufferedFile));
    file_->memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, capacity);
    file_->memoryCapacity = static_cast<int32_t>(capacity);
    file_->memoryPointer = static_cast<char*>(GlobalLock(file_->memory));
  }
  ~MemoryFile() {
    GlobalUnlock(file_->memory);
    GlobalFree(file_->memory);
  }
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;

  BufferedFile* get() const { return file_.get(); }
  // The zero-ended text written so far.
  std::string text() const {
    const char* base = static_cast<const char*>(GlobalLock(file_->memory));
    std::string result(base, strnlen(base, static_cast<size_t>(file_->memoryCapacity)));
    GlobalUnlock(file_->memory);
    return result;
  }

 private:
  std::unique_ptr<BufferedFile> file_;
};

}  // namespace tsltest
