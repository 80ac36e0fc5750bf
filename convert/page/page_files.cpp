#include <algorithm>
#include <string>

#include "common/settings/settings.h"
#include "common/text/text_compare.h"
#include "common/paths/url_path.h"
#include "common/text/text_encoding.h"
#include "convert/convert_string_ids.h"
#include "convert/copy/copy_file.h"
#include "convert/shared/topic_handlers.h"
#include "convert/shared/topic_page.h"

namespace {

bool IsWebAddress(const std::string& path) {
  const size_t scheme = path.find("://");
  return scheme != std::string::npos && scheme > 1;
}

// A link as pages write it: a web address as it is written, a file's
// path below the output with forward slashes and as a name is linked.
std::string UrlOf(const std::string& path, bool slashes) {
  if (!slashes) return tsl::PercentEncodeLink(path);
  std::string url = path;
  std::replace(url.begin(), url.end(), '\\', '/');
  return tsl::FileNameLink(url);
}

}  // namespace

std::string ProjectBaseName(const BuildContext* context) {
  std::string name = context->projectPath ? context->projectPath : "";
  const size_t slash = name.find_last_of("\\/:");
  if (slash != std::string::npos) name.erase(0, slash + 1);
  const size_t dot = name.find_last_of('.');
  if (dot != std::string::npos) name.erase(dot);
  return name;
}

std::string ProjectFilePath(const BuildContext* context, const char* path) {
  char full[MAX_PATH * 2] = {};
  lstrcpynA(full, path ? path : "", MAX_PATH);
  // A path too long with its folder filled in names no file of the
  // author's; made absolute it would name one in a folder "%base%" beside
  // the project.
  if (!ExpandPathMacros(context->projectPath, full, sizeof(full))) {
    ReportConvertMessage(TopicWriterHost(), REPORT_ERROR, IDS_CONVERT_MACRO_NOT_FILLED, path);
    return {};
  }
  // Nor is one whose full path would not fit named by its relative path,
  // which the process's current folder would answer.
  if (context->projectPath && full[0] && !IsWebAddress(full) &&
      !MakeAbsolutePath(context->projectPath, full, sizeof(full))) {
    ReportConvertMessage(TopicWriterHost(), REPORT_ERROR, IDS_CONVERT_MACRO_NOT_FILLED, path);
    return {};
  }
  return full;
}

bool LinkFileIntoOutput(BuildContext* context, Conversion& conversion, const std::string& path, std::string* link) {
  if (IsWebAddress(path)) {
    *link = UrlOf(path, false);
    return true;
  }
  const std::string folder = OutputFolderOf(context);
  if (!folder.empty() && path.size() > folder.size() &&
      StartsWithNoCase(path, folder)) {
    *link = UrlOf(path.substr(folder.size()), true);
    return true;
  }
  const size_t slash = path.find_last_of("\\/");
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // A missing file is named, never linked by its disk path: such a link
  // would work on the author's machine only and hide the fault there.
  if (!WasPlacedThisBuild(context, conversion, path) && !tsl::IsExistingFile(path.c_str())) {
    ReportConvertMessage(TopicWriterHost(), REPORT_WARNING, IDS_CONVERT_FILE_MISSING, path.c_str());
    *link = UrlOf(name, true);
    return false;
  }
  char copied[1024] = {};
  lstrcpynA(copied, path.c_str(), MAX_PATH);
  const bool ok = context->services.CopyFileToOutput &&
                  context->services.CopyFileToOutput(context, copied, nullptr) != 0;
  *link = UrlOf(ok ? copied : name, true);
  return ok;
}
