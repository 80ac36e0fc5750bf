// The project file being read or written (kit_records.cpp): its path,
// against which the paths in it are relative, and the ids its references
// name until the whole file is read, and where a write says why it
// failed. Kept in the kit's context.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "interfaces/records.h"

namespace kit {

// Ids read from a file wait here, by the record that holds them, until the
// whole project is read: until then the reference field itself holds no
// record. Whatever is asked of a record while the file is read (a label,
// when a folder sorts its children as a missing one is made) then meets an
// empty reference, never an id taken for a record's address.
struct PendingId {
  uint32_t offset;
  int32_t id;
};
using PendingIdMap = std::unordered_map<const RecordNode*, std::vector<PendingId>>;

struct ZepFileState {
  char path[MAX_PATH + 1];
  PendingIdMap pendingIds;
  // While a write runs for a caller that asked: why it failed, when an
  // element's values were too long to be written (project_file.cpp).
  std::string* cutText;
};

}  // namespace kit
