// Small helpers of the engine's files; see engine_internal.h.
#include <cstring>

#include "interfaces/record_types.h"
#include "common/paths/path_parts.h"
#include "common/text/string_resource.h"
#include "common/text/text_compare.h"
#include "host/build_driver/build_resource.h"
#include "host/build_driver/build_driver.h"
#include "host/engine/engine_internal.h"
#include "host/modbase_internal.h"

namespace modbase {

const char* FileNameOf(const char* path) {
  const char* name = path;
  for (const char* p = path; *p; ++p) {
    if (*p == '\\' || *p == '/') name = p + 1;
  }
  return name;
}

void CheckOutputNames(GlobalPropertiesData* settings, bool report) {
  // Both become part of paths the build writes and deletes (the home
  // page): one plain name, one plain extension, or the defaults.
  if (!settings->name[0] || !tsl::IsSafeFileName(settings->name)) {
    if (settings->name[0] && report)
      ReportText(REPORT_WARNING, IDS_BUILD_NAME_OUTSIDE, settings->name);
    strcpy(settings->name, "default");
  }
  // "htm" has always meant ".htm".
  std::string extension(settings->ext, strnlen(settings->ext, sizeof(settings->ext)));
  if (!extension.empty() && extension[0] != '.') extension.insert(0, 1, '.');
  if (!extension.empty() && !tsl::IsSafeExtension(extension)) {
    if (report)
      ReportText(REPORT_WARNING, IDS_BUILD_EXTENSION_UNSAFE, settings->ext);
    extension.clear();
  }
  // One too long for the field with its dot is refused as an unsafe one.
  if (!tsl::StoreIfFits(extension, settings->ext, sizeof(settings->ext))) {
    if (report) ReportText(REPORT_WARNING, IDS_BUILD_EXTENSION_UNSAFE, settings->ext);
    settings->ext[0] = 0;
  }
  if (!settings->ext[0]) strcpy(settings->ext, ".htm");
  if (settings->size < 8 || settings->size > 256) settings->size = 256;
}

std::string HomePageName(const char* name, const char* ext) {
  // The name the build gives the page, whatever the settings say.
  GlobalPropertiesData settings{};
  lstrcpynA(settings.name, name ? name : "", sizeof(settings.name));
  lstrcpynA(settings.ext, ext ? ext : "", sizeof(settings.ext));
  CheckOutputNames(&settings, false);
  return std::string(settings.name) + settings.ext;
}

std::string HomePageName(const GlobalPropertiesData* settings) {
  return settings ? HomePageName(settings->name, settings->ext) : HomePageName(nullptr, nullptr);
}

RecordNode* EngineSettingsOf(const BuildContext* context) {
  if (!context || !context->globalProperties) return nullptr;
  return RecordData<GlobalPropertiesData>(context->globalProperties)->engineSettings;
}

int ErrorReported() {
  if (!g_table || !g_table->ReportMessage) return 0;
  return g_table->ReportMessage(0, nullptr, nullptr);
}

int ReportText(int level, UINT stringId, const char* a, const char* b, const char* c) {
  if (!g_table || !g_table->ReportMessage) return 0;
  return g_table->ReportMessage(level, g_instance, MAKEINTRESOURCEA(stringId), a, b, c);
}

LRESULT SendToProc(int moduleNumber, int procId, LPARAM context, UINT message, WPARAM p1,
                   LPARAM p2) {
  ModuleEntry* entry = GetModulePntr(moduleNumber, procId);
  return entry && entry->proc ? entry->proc(context, message, p1, p2) : 0;
}

std::string LoadModbaseString(UINT id) {
  char text[512] = "";
  LoadStringUtf8(g_instance, id, text, sizeof(text));
  return text;
}

}  // namespace modbase
