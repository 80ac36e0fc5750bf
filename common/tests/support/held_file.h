// A file another program holds open, as an editor, a viewer or a virus
// checker does: it can be read, but it cannot be deleted or replaced while
// held. A writer that makes its new file beside the old one meets the
// refusal only when the new file would take the old one's place.
#pragma once

#include <windows.h>

#include <string>

namespace tsltest {

class HeldFile {
 public:
  explicit HeldFile(const std::string& path);
  ~HeldFile();
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;
  bool held() const { return handle_ != INVALID_HANDLE_VALUE; }
  // The system's words for the refusal of a move over the held file (the
  // reason a writer reports), found by trying one; empty when the move was
  // let through, which replaced the file.
  std::string ReplaceRefusal() const;
  void Release();

 private:
  std::string path_;
  HANDLE handle_ = INVALID_HANDLE_VALUE;
};

}  // namespace tsltest
