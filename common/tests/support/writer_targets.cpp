/*
 * Writes a target's bytes before setting its read-only attribute, since a file already marked
 * would refuse the write, and later resets the attributes so the file can be deleted.
 */
#include "common/tests/support/writer_targets.h"

#include <windows.h>

#include "common/tests/support/test_support.h"

namespace tsltest {

bool PlaceTarget(const std::string& path, TargetKind kind, std::string_view bytes) {
  if (kind == TargetKind::kMissing) return true;
  if (!WriteFileBytes(path, bytes)) return false;
  return kind != TargetKind::kReadOnly || SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY);
}

void ReleaseTarget(const std::string& path) { (void)SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL); }

}  // namespace tsltest
