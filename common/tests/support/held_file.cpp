/*
 * Keeps a file open so that moves over it are refused, and tries such a move to learn the system's
 * words for the refusal.
 */
#include "common/tests/support/held_file.h"

#include "common/tests/support/test_support.h"
#include "common/text/system_error_text.h"

namespace tsltest {

HeldFile::HeldFile(const std::string& path) : path_(path) {
  // FILE_SHARE_DELETE is left out: that is what makes the system refuse a deletion or replacement.
  handle_ = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                        FILE_ATTRIBUTE_NORMAL, nullptr);
}

HeldFile::~HeldFile() { Release(); }

void HeldFile::Release() {
  if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  handle_ = INVALID_HANDLE_VALUE;
}

std::string HeldFile::ReplaceRefusal() const {
  const std::string probe = path_ + ".held-probe";
  if (!WriteFileBytes(probe, "probe")) return "the probe could not be written";
  if (MoveFileExA(probe.c_str(), path_.c_str(), MOVEFILE_REPLACE_EXISTING)) return {};
  // Read before DeleteFileA, which may set an error of its own.
  const DWORD error = GetLastError();
  DeleteFileA(probe.c_str());
  return tsl::SystemErrorText(error);
}

}  // namespace tsltest
