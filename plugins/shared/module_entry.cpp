/*
 * Serves a plug-in's proc table one row per call, counting the rows up to the terminator first so
 * that the index can be checked.
 */
#include "plugins/shared/module_entry.h"

namespace tslplugin {

int FillModuleEntry(const ModuleTableRow* rows, int32_t moduleNumber, int index, ModuleEntry* entry) {
  int count = 0;
  while (rows[count].procId != 0) ++count;
  if (!entry || index < 0 || index >= count) return 0;
  const ModuleTableRow& row = rows[index];
  entry->moduleNumber = moduleNumber;
  entry->procId = row.procId;
  entry->proc = row.proc;
  entry->kind = row.kind;
  return index + 1 < count ? index + 1 : 0;
}

}  // namespace tslplugin
