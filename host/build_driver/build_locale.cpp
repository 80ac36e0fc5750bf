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

// Loads the stop words and word characters of a build and applies its help-context map to the
// bookmarks. A stop word or word character file that cannot be read, or is cut, gives a warning
// and nothing is returned to the caller.
void LoadStopWords(BuildContext* context, Conversion& conversion) {
  const std::string path =
      FindLocaleFile(context->projectPath, ProgramFolderOrReport("tessaline.stp").c_str(), ".stp");
  // Finding no stop word file is no fault: the build goes on without a warning.
  if (path.empty()) return;
  bool cut = false;
  // The system error must be read before another call can replace it; the cut flag counts only
  // after a successful read.
  if (!ReadStopWordFile(context, conversion, path.c_str(), &cut))
    Report(REPORT_WARNING, IDS_BUILD_CANT_READ_STOP_WORDS, path, tsl::SystemErrorText(GetLastError()));
  else if (cut)
    Report(REPORT_WARNING, IDS_BUILD_STOP_WORDS_CUT, path, std::to_string(kStopWordFileBytes));
}

void LoadWordCharacters(BuildContext* context, const char* projectPath) {
  std::string path;
  bool cut = false;
  // The path comes back from the call, so that either warning can name the file.
  if (!LoadWordCharTable(context->wordChars, projectPath, ProgramFolderOrReport("tessaline.dlm").c_str(), &path,
                         &cut))
    Report(REPORT_WARNING, IDS_BUILD_CANT_READ_WORD_CHARS, path, tsl::SystemErrorText(GetLastError()));
  else if (cut)
    Report(REPORT_WARNING, IDS_BUILD_WORD_CHARS_CUT, path, std::to_string(kWordCharFileBytes));
}

void ReadHelpContextMap(BuildContext* context) {
  RecordNode* links = FindOwnRecord(context->globalProperties, REC_LINKS);
  if (!links) return;
  const auto* data = RecordData<LinksData>(links);
  // An empty name means no map, and the bookmarks stay as they are.
  if (data->inc[0]) ApplyHelpContextMap(data->inc, context->bookmarks);
}

}  // namespace modbase
