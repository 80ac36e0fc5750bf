// What the build copied, found without walking its list (a manual's
// pictures are asked for on every page that shows them): the copies by
// source and by checksum, each in list order so that the first match is
// the one a walk would find; the output names given out; the sources found
// missing; and the outputs this build has put in place, copied or found
// current, which need no second look at the disk. Also the folder the
// page scripts come from, a setting read once per build, and what the
// build found looking into its pictures, each read once. The build's
// conversion holds it for as long as the build lives.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "interfaces/records.h"

struct CopiedFileTable {
  RecordNode* head = nullptr;  // the list as the table last left it
  RecordNode* last = nullptr;
  std::unordered_map<std::string, std::vector<RecordNode*>> bySource;
  std::unordered_map<uint32_t, std::vector<RecordNode*>> byChecksum;
  std::unordered_set<std::string> outputs;
  std::unordered_set<std::string> missing;
  std::unordered_set<std::string> placed;
  std::unordered_map<std::string, bool> readablePictures;
  std::string scriptFolder;
  bool scriptFolderRead = false;

  // An empty list is always read afresh: a new build starts with one.
  bool InLineWith(RecordNode* list) const { return list && head == list && !last->next; }
  // Indexes the list anew; what the build read once beside it stays.
  void Rebuild(RecordNode* list);
  // Takes in an entry that was just put at the end of the list.
  void Index(RecordNode* record);
};
