#include "convert/reader/group_stack.h"

#include "interfaces/modbase.h"
#include "interfaces/record_types.h"
#include "convert/convert_string_ids.h"
#include "convert/reader/word_html_tag_reader.h"

int PushPopGroup(GroupStack* stack, const ConvertHost& host, const RecordNode* tag) {
  const char* name = RecordData<TagRecord>(tag)->name;
  if (name[0] != '/') {
    if (stack->count < kGroupDepth) {
      // A copy closed before at this depth is made into the new one; one
      // that memory refused is no group, as it always was.
      (void)CopyTagRecordOver(&stack->groups[stack->count], tag);
    } else if (stack->count == kGroupDepth) {
      char depth[16];
      wsprintfA(depth, "%d", kGroupDepth);
      ReportConvertMessage(host, REPORT_WARNING, IDS_CONVERT_GROUPS_TOO_DEEP, depth);
    }
    ++stack->count;
    return 1;
  }
  if (stack->count <= 0) {
    ReportConvertMessage(host, REPORT_WARNING, IDS_CONVERT_GROUPS_UNBALANCED, nullptr);
    return 1;
  }
  if (--stack->count >= kGroupDepth) return 1;
  // The closed group's copy stays past the count, for the next group
  // opened at this depth to be copied over; only the count tells the open.
  const RecordNode* group = stack->groups[stack->count];
  return group && (group->flags & TAG_SUPPRESSED) ? 0 : 1;
}

RecordNode* InnermostGroup(const GroupStack* stack) {
  if (stack->count <= 0 || stack->count > kGroupDepth) return nullptr;
  return stack->groups[stack->count - 1];
}

void ClearGroupStack(GroupStack* stack) {
  // The copies of closed groups too.
  for (RecordNode*& group : stack->groups) DeleteTagRecord(&group);
  stack->count = 0;
}

bool PushSpanFlags(SpanFlags* spans, const ConvertHost& host, unsigned char bits) {
  if (spans->depth >= spans->capacity) {
    void* grown = nullptr;
    const int capacity = spans->capacity + kSpanFlagsStep;
    if (capacity <= kSpanDepthLimit)
      grown = spans->flags ? ReallocateHeapMemory(spans->flags, capacity)
                           : AllocateHeapMemory(capacity);
    if (!grown) {
      if (!spans->reported) {
        char count[16];
        wsprintfA(count, "%d", spans->capacity);
        ReportConvertMessage(host, REPORT_WARNING, IDS_CONVERT_SPANS_TOO_DEEP, count);
        spans->reported = 1;
      }
      return false;
    }
    spans->flags = static_cast<unsigned char*>(grown);
    spans->capacity = capacity;
  }
  spans->flags[spans->depth++] = bits;
  return true;
}

unsigned char PopSpanFlags(SpanFlags* spans) {
  if (spans->depth <= 0) return 0;
  return spans->flags[--spans->depth];
}

void FreeSpanFlags(SpanFlags* spans) {
  if (spans->flags) FreeHeapMemory(spans->flags);
  *spans = SpanFlags{};
}
