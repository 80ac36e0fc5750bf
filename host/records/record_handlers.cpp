// The record-handler registry: one handler per record type, kept in the
// table's HandlerList with the latest registration first. The first
// registration of a type wins, so a later module cannot take over a type.
#include "host/modbase_internal.h"

using namespace modbase;

extern "C" {

RecordHandler* TSL_API GetRecordHandlerPntr(int type) {
  if (!g_table) return nullptr;
  if (type == RECORD_TYPE_ALL) return g_table->HandlerList;
  for (RecordHandler* handler = g_table->HandlerList; handler; handler = handler->next) {
    if (handler->type == type) return handler;
  }
  return nullptr;
}

RecordHandler* TSL_API RegisterRecordHandler(int type, HINSTANCE module, int dialogId,
                                             RecordPageProc pageProc,
                                             const RecordDescriptor* descriptor) {
  if (!g_table) return nullptr;
  if (RecordHandler* existing = GetRecordHandlerPntr(type)) return existing;
  auto* handler = static_cast<RecordHandler*>(g_table->AllocateMemory(sizeof(RecordHandler)));
  if (!handler) return nullptr;
  handler->type = type;
  handler->module = module;
  handler->dialogId = dialogId;
  handler->pageProc = pageProc;
  handler->descriptor = descriptor;
  handler->next = g_table->HandlerList;
  g_table->HandlerList = handler;
  return handler;
}

void TSL_API UnregisterAllRecordHandlers() {
  if (!g_table) return;
  while (RecordHandler* handler = g_table->HandlerList) {
    g_table->HandlerList = handler->next;
    g_table->FreeMemory(handler);
  }
}

}  // extern "C"
