// The module's report helpers over the shared plug-in state.
#include "plugins/output/modjavahelp/modjavahelp.h"
#include "common/text/string_resource.h"

namespace modjavahelp {

void Report(int level, UINT stringId, const char* a, const char* b) {
  if (!Table() || !Table()->ReportMessage) return;
  Table()->ReportMessage(level, Instance(), MAKEINTRESOURCEA(stringId), a ? a : "", b ? b : "");
}

std::string LoadModuleString(UINT id) {
  char text[512] = "";
  LoadStringUtf8(Instance(), id, text, sizeof text);
  return text;
}

}  // namespace modjavahelp
