#include "addins/tslauthor/project/build_log_file.h"

#include <vector>

#include "addins/tslauthor/author_messages.h"
#include "addins/tslauthor/author_state.h"
#include "addins/tslauthor/wizard/author_page_ids.h"
#include "common/files/run_log_file.h"
#include "common/text/string_resource.h"

namespace author {

namespace {

tsl::RunLogFile g_log;

std::string NotWritten(tsl::RunLogWrite outcome) {
  if (outcome == tsl::RunLogWrite::kDone) return std::string();
  const std::string reason = tsl::RunLogReason(Instance(), outcome);
  return AuthorText(IDS_PROJECT_LOG_NOT_WRITTEN, g_log.path().c_str(), reason.c_str()) + "\r\n";
}

// A build's log begins with the scan of its first document, or, with no
// document to scan, with the build itself.
std::vector<std::string> FirstLines() {
  std::vector<std::string> firstLines;
  for (UINT id : {IDS_PROJECT_SCANNING, IDS_PROJECT_BUILDING}) firstLines.push_back(LoadStringResource(Instance(), id));
  return firstLines;
}

}  // namespace

std::string StartBuildLogFile(const std::string& path) { return NotWritten(g_log.Begin(path, FirstLines())); }

void AddToBuildLogFile(std::string_view text) { g_log.Append(text); }

std::string EndBuildLogFile() { return NotWritten(g_log.Finish()); }

bool IsBuildLogFile(const std::string& path) { return tsl::IsRunLog(path, FirstLines()); }

}  // namespace author
