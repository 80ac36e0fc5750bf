#include "common/files/file_as_read.h"

#include <windows.h>

#include "common/files/file_checks.h"
#include "common/files/utf8_files.h"
#include "common/win/handles.h"
#include "common/text/fnv_digest.h"

namespace tsl {

namespace {

// The bytes are compared and not the size and time of the last write: a
// copy keeps the time of its source, and a file rewritten with the bytes
// it held takes nothing from anyone.
bool DigestOf(const char* path, uint64_t* size, uint64_t* digest) {
  const FileHandle file(OpenFileHandle(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  uint64_t hash = kFnvDigestStart;
  uint64_t total = 0;
  unsigned char buffer[16384];
  for (;;) {
    DWORD read = 0;
    if (!ReadFile(file.get(), buffer, sizeof buffer, &read, nullptr)) return false;
    if (read == 0) break;
    hash = FnvDigest(buffer, read, hash);
    total += read;
  }
  *size = total;
  *digest = hash;
  return true;
}

}  // namespace

FileAsRead FileAsRead::Of(const char* path) {
  FileAsRead taken;
  taken.present_ = PathExists(path);
  taken.known_ = !taken.present_ || DigestOf(path, &taken.size_, &taken.digest_);
  return taken;
}

bool FileAsRead::OtherFileAt(const char* path) const {
  if (!IsExistingFile(path)) return false;
  if (!present_ || !known_) return true;
  uint64_t size = 0;
  uint64_t digest = 0;
  return !DigestOf(path, &size, &digest) || size != size_ || digest != digest_;
}

}  // namespace tsl
