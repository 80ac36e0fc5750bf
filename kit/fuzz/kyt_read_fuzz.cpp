// libFuzzer target for the predecessor project reader (built natively, see
// run_kyt_fuzz.sh). Any input must be read or refused with a reason,
// without a crash, a leak or a hang; a read may hold no more memory than in
// proportion to the file; every reference of an accepted file points into
// the chain it names, and a file cut short before the end of what was read
// is refused.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "common/fuzz/held_memory.h"
#include "kit/kyt/kyt_project.h"

namespace {

// A record costs its own structure, a body, a few texts and references; a
// record is at least a 12-byte header in the file, and records may overlap.
constexpr size_t kFixedReadBytes = 1u << 20;
constexpr size_t kReadBytesPerByte = 160;

void CheckRef(const kyt::KytRef& ref) {
  if (ref.to && (ref.to->chain != ref.chain || ref.to->offset != ref.offset)) std::abort();
}

void CheckRecord(const kyt::KytRecord& record, size_t size) {
  if (record.offset == 0 || record.offset + 12 > size) std::abort();
  for (const kyt::KytRef& ref : record.refs) CheckRef(ref);
  for (const kyt::KytRef* ref : {&record.macroList, &record.topic, &record.file, &record.style, &record.link})
    CheckRef(*ref);
  for (const kyt::KytBlockPtr& block : record.blocks) {
    if (!block) continue;
    if (!block->values.empty() && block->values.size() * 6 + 2 > block->data.size()) std::abort();
  }
  if (record.topicBody) {
    CheckRef(record.topicBody->body.file);
    CheckRef(record.topicBody->body.window);
    CheckRef(record.topicBody->style);
    if (record.topicBody->body.keywords.size() > 81) std::abort();
  }
  if (record.window) CheckRef(record.window->tabFont);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  heldmemory::StartCountingHeldMemory();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kyt::KytReadOptions options;
  options.fileFolder = "E:\\moved\\";
  heldmemory::MarkHeldMemory();
  kyt::KytProject project;
  const int result = kyt::ReadKytProject(data, size, options, &project);
  if (heldmemory::PeakHeldSinceMark() > kFixedReadBytes + kReadBytesPerByte * size) {
    fprintf(stderr, "a file of %zu bytes held %zu bytes\n", size, heldmemory::PeakHeldSinceMark());
    std::abort();
  }
  if (!result) {
    if (project.error == kyt::KytError::kNone) std::abort();
    return 0;
  }
  if (project.error != kyt::KytError::kNone) std::abort();
  for (const auto& record : project.records) CheckRecord(*record, size);
  for (const auto& [chain, records] : project.chains) {
    for (const kyt::KytRecord* record : records) {
      if (kyt::FindKytRecordByOffset(project.Chain(chain), record->offset) != record) std::abort();
      kyt::FindKytRecordById(project.Chain(chain), record->id);
      kyt::FindKytRecordByName(project.Chain(chain), record->name);
    }
  }
  // The last byte is part of what was read when the file ends in a record
  // or the header: cutting it must be refused.
  size_t lastRead = 0;
  for (const auto& record : project.records) lastRead = record->offset > lastRead ? record->offset : lastRead;
  if (size > 0 && lastRead + 12 <= size) {
    kyt::KytProject cut;
    if (kyt::ReadKytProject(data, lastRead + 11, options, &cut) != 0) std::abort();
  }
  kyt::FreeKytProject(&project);
  if (!project.records.empty() || !project.chains.empty()) std::abort();
  return 0;
}
