// Publishing without the panel: a console host names a kit project and the
// kit publishes what was built of it with the stored settings.
#include <cstring>

#include "kit/ftp/ftp_publish.h"
#include "kit/ftp/ftp_resource.h"
#include "kit/kit_call.h"
#include "kit/kit_internal.h"

extern "C" int TSL_API ZepPublishProject(CallbackTable* table, const char* path) {
  if (!table || !path) return 0;
  kit::TakeCallerTable(table);
  const kit::KitCall call;
  kit::KitContext& kit = kit::Kit();
  RecordNode* project = nullptr;
  if (!kit::ReadZepProjectFile(kit, nullptr, path, &project, 0) || !project) {
    kit::FreeProject(kit, &project);
    return 0;
  }
  const std::string folder = kit::FindPublishFolder(project, path);
  kit::FreeProject(kit, &project);
  if (folder.empty()) {
    char text[256];
    kit::LoadKitString(IDS_FTP_NO_OUTPUT, text, sizeof(text));
    if (kit::g_table.ReportMessage) kit::g_table.ReportMessage(REPORT_ERROR, nullptr, "%s", text);
    return 0;
  }
  kit::PublishJob job;
  job.outputFolder = folder;
  const char* name = path;
  for (const char* c = path; *c; ++c)
    if (*c == '\\' || *c == '/') name = c + 1;
  job.projectName = name;
  return kit::PublishFiles(kit, nullptr, job).failed ? 0 : 1;
}
