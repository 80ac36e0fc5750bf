// The build's locale files and help-context map, found where the project
// and the installation keep them.
#include <string>

#include "host/build_driver/program_folder_report.h"
#include "common/settings/settings.h"
#include "common/text/system_error_text.h"
#include "convert/index/word_chars.h"
#include "host/build_driver/build_driver.h"
#include "host/build_driver/build_resource.h"
#include "host/build_driver/locale_tables.h"
#include "host/modbase_internal.h"

namespace modbase {

void LoadStopWords(BuildContext* context, Conversion& conversion) {
  const std::string path =
      FindLocaleFile(context->projectPath, ProgramFolderOrReport("tessaline.stp").c_str(), ".stp");
  if (!path.empty() && !ReadStopWordFile(context, conversion, path.c_str()))
    Report(REPORT_WARNING, IDS_BUILD_CANT_READ_STOP_WORDS, path,
           tsl::SystemErrorText(GetLastError()));
}

void LoadWordCharacters(BuildContext* context, const char* projectPath) {
  std::string unread;
  if (!LoadWordCharTable(context->wordChars, projectPath, ProgramFolderOrReport("tessaline.dlm").c_str(), &unread))
    Report(REPORT_WARNING, IDS_BUILD_CANT_READ_WORD_CHARS, unread,
           tsl::SystemErrorText(GetLastError()));
}

void ReadHelpContextMap(BuildContext* context) {
  RecordNode* links = FindOwnRecord(context->globalProperties, REC_LINKS);
  if (!links) return;
  const auto* data = RecordData<LinksData>(links);
  if (data->inc[0]) ApplyHelpContextMap(data->inc, context->bookmarks);
}

}  // namespace modbase
