// Where the links of a browser build open, and how the engine passes build
// messages on to the procs of its frames.
#include <cstring>

#include "interfaces/record_types.h"
#include "common/text/text_compare.h"
#include "common/paths/url_path.h"
#include "host/engine/engine_browser.h"
#include "host/engine/engine_internal.h"
#include "host/engine/frameset_layout.h"
#include "host/modbase_internal.h"
#include "convert/link_string_ids.h"

namespace modbase {

// Settles where links lead and open, and relays build messages to the procs of the frames. Both
// relays walk a record list with EnumLinkedList, passing a pointer to their request or buffer
// through its LPARAM, and their callbacks skip records that are not frames.
void KeepOrRemoveTarget(RecordNode* target, RecordNode* link, BuildContext* context) {
  if (!link) return;
  bool keep = false;
  if (target && target->type == REC_TARGET) {
    RecordNode* engineTarget = FindInLinkedList(target->child, FindRecordType, 0, REC_FRAMETARGET);
    const std::string_view name = FieldText(RecordData<TargetData>(target)->name);
    // A target equal to the writer's targetFrame, ignoring case, is dropped unless it begins with
    // an underscore. With targetFrame "main", a link to "Main" loses its attribute, while "_top"
    // keeps it whatever targetFrame holds.
    keep = engineTarget && (RecordData<FrameTargetData>(engineTarget)->attr & FRAMETARGET_INCLUDED) &&
           (!EqualNoCase(name, FieldText(context->writer.targetFrame)) ||
            (!name.empty() && name[0] == '_'));
  }
  if (keep) return;
  if (context->services.RemoveTagValue)
    context->services.RemoveTagValue(link, "target");
}

void ResolveExternalTopic(RecordNode* topic, BuildContext* context) {
  if (!topic) return;
  std::string folder = OutputFolderOf(context);
  // pop_back on an empty string is undefined, hence the check before it.
  if (!folder.empty()) folder.pop_back();
  TopicRecord* data = RecordData<TopicRecord>(topic);
  if (!MakeRelativeUrl(folder.c_str(), data->file, sizeof(data->file)))
    Report(REPORT_WARNING, IDS_LINK_RELATIVE_TOO_LONG, data->file);
}

namespace {

// Lives on the stack of PassToFrames, so the pointer to it is good only during the walk.
struct FrameMessage {
  UINT message;
  WPARAM p1;
  LPARAM p2;
  LRESULT answers;
};

int TSL_API SendToFrameProc(RecordNode* record, LPARAM request, LPARAM) {
  if (record->type != REC_FRAME) return 1;
  auto* message = reinterpret_cast<FrameMessage*>(request);
  const FrameData* frame = RecordData<FrameData>(record);
  // Answers are merged bit by bit: frames replying 1 and 2 give 3, and a frame without a proc adds
  // 0.
  message->answers |= SendToProc(frame->module, frame->item, reinterpret_cast<LPARAM>(record),
                                 message->message, message->p1, message->p2);
  return 1;
}

int TSL_API TakeTocName(RecordNode* record, LPARAM out, LPARAM) {
  if (record->type != REC_FRAME) return 1;
  const FrameData* frame = RecordData<FrameData>(record);
  ModuleEntry* proc = GetModulePntr(frame->module, frame->item);
  // The 80 is passed as the buffer's size, so out needs room for that many bytes.
  if (proc && proc->proc && proc->proc(reinterpret_cast<LPARAM>(record), EXTM_ISTOC, 0, 0))
    proc->proc(0, EXTM_GETNAME, 80, out);
  return 1;
}

}  // namespace

LRESULT PassToFrames(BuildContext* context, UINT message, WPARAM p1, LPARAM p2) {
  FrameMessage request{message, p1, p2, 0};
  EnumLinkedList(EngineSettingsOf(context), SendToFrameProc, reinterpret_cast<LPARAM>(&request), 0);
  return request.answers;
}

// The buffer stays untouched when no frame's proc answers EXTM_ISTOC, so a caller should set it
// beforehand.
void FindTocFrameName(RecordNode* layout, char* out) {
  if (!out) return;
  EnumLinkedList(layout, TakeTocName, reinterpret_cast<LPARAM>(out), 0);
}

}  // namespace modbase
