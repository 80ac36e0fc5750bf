// Answers that every proc of the module gives the same way.
#include "plugins/navigation/modtoc/modtoc_proc_common.h"

#include "plugins/navigation/modtoc/modtoc_string_ids.h"
#include "common/text/string_resource.h"

namespace modtoc {

void LoadProcName(UINT stringId, WPARAM size, LPARAM buffer) {
  if (!buffer || size == 0) return;
  LoadStringUtf8(Instance(), stringId, reinterpret_cast<char*>(buffer), static_cast<int>(size));
}

void ReportNoMasterSlave(UINT nameId) {
  char name[128] = "";
  LoadStringUtf8(Instance(), nameId, name, sizeof name);
  Report(REPORT_WARNING, IDS_MODTOC_NO_MASTER_SLAVE, name);
}

}  // namespace modtoc
