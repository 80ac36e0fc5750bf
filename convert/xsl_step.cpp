/*
 * Runs a project's style sheet program over the topic page just written. TransformTopicXml works
 * out the input and target paths from the current topic, ChosenSheet picks the record and its
 * program, and RunSheetProgram builds the command line, waits for the run and judges it by whether
 * the target exists. With xml set, the input is the page's .xml twin and the program makes the
 * page from it; otherwise the program works on the finished page in place. Whichever way the XML
 * case ends, the .xml file is then deleted or moved to become the page.
 */
#include <windows.h>

#include <shellapi.h>

#include <string>

#include "common/files/file_checks.h"
#include "common/settings/settings.h"
#include "convert/convert_string_ids.h"
#include "convert/topic_handlers.h"
#include "convert/topic_page.h"
#include "convert/xsl_program.h"
#include "common/files/utf8_files.h"

namespace {

// The program a record runs: its own, or the system's XSLT program for a
// style sheet that names none.
std::string ProgramOf(const BuildContext* context, const StylesheetData* sheet) {
  if (sheet->exe[0]) return ProjectFilePath(context, sheet->exe);
  return sheet->kind == SHEET_PROGRAM_AFTER ? std::string() : DefaultXsltProgram();
}

// The first record in list order that has a fitting kind and a program that exists wins; later
// ones are not tried, even if its run fails. On nullptr, *program may still hold the last path
// that was rejected.
RecordNode* ChosenSheet(const BuildContext* context, int xml, std::string* program) {
  for (RecordNode* record = ProjectList(context, REC_STYLESHEET_FILES); record;
       record = record->next) {
    if (record->type != REC_STYLESHEET) continue;
    const auto* sheet = RecordData<StylesheetData>(record);
    const bool wanted = xml ? sheet->kind == SHEET_XSL_APPLIED || sheet->kind == SHEET_XSL_BOTH
                            : sheet->kind == SHEET_PROGRAM_AFTER;
    if (!wanted) continue;
    *program = ProgramOf(context, sheet);
    if (tsl::IsExistingFile(*program)) return record;
  }
  return nullptr;
}

UINT StartFailureMessage(int result) {
  switch (result) {
    case SE_ERR_OOM:
      return IDS_CONVERT_EXEC_OUT_OF_MEMORY;
    case SE_ERR_SHARE:
      return IDS_CONVERT_EXEC_SHARE_VIOLATION;
    case SE_ERR_NOASSOC:
    case SE_ERR_ASSOCINCOMPLETE:
      return IDS_CONVERT_EXEC_NO_ASSOCIATION;
    default:
      return IDS_CONVERT_EXEC_FAILED;
  }
}

// Runs the record's program; true when the target exists afterwards.
bool RunSheetProgram(BuildContext* context, RecordNode* record, const std::string& program,
                     const std::string& input, const std::string& target) {
  const auto* sheet = RecordData<StylesheetData>(record);
  const bool host = IsHostSystemProgram(program.c_str());
  const std::string styleSheet = sheet->src[0] ? ProjectFilePath(context, sheet->src) : "";
  // A record that names its own program keeps its own arguments even when they are empty; the
  // default ones are for xsltproc only. Empty arguments end the run below without a message.
  const char* pattern = sheet->cmd[0] || sheet->exe[0] ? sheet->cmd : kDefaultXsltArguments;
  const std::string arguments =
      ExpandXslArguments(pattern, ProgramPath(input.c_str(), host), ProgramPath(target.c_str(), host),
                         styleSheet.empty() ? "" : ProgramPath(styleSheet.c_str(), host));
  if (arguments.empty()) return false;

  const ProgramRun run = RunOutsideProgram(program.c_str(), arguments.c_str(), kXslTimeLimit);
  if (run.started <= 32) {
    // The flag stays on the record, so a program that cannot start is reported once and not again
    // for each topic.
    if (!(record->flags & kSheetFailed)) {
      record->flags |= kSheetFailed;
      ReportConvertMessage(TopicWriterHost(), REPORT_WARNING, StartFailureMessage(run.started),
                           program.c_str());
    }
    return false;
  }
  // A program stopped at the time limit may have left half a page.
  if (run.timedOut && input != target) tsl::DeleteFileAt(target.c_str());
  if (tsl::IsExistingFile(target)) return true;
  const size_t dot = target.find_last_of('.');
  const std::string extension = dot == std::string::npos ? "" : target.substr(dot + 1);
  ReportConvertMessage(TopicWriterHost(), REPORT_WARNING, IDS_CONVERT_XML_NOT_TRANSFORMED,
                       extension.c_str());
  return false;
}

}  // namespace

void TransformTopicXml(BuildContext* context, int xml) {
  if (!context->currentTopic) return;
  const std::string target = RecordData<TopicRecord>(context->currentTopic)->file;
  std::string input = target;
  if (xml) {
    const size_t slash = target.find_last_of("\\/");
    const size_t dot = target.find_last_of('.');
    // A dot counts only after the last slash: "out\page.htm" gives "out\page.xml", while
    // "out.v2\page" gives "out.v2\page.xml".
    input = (dot != std::string::npos && (slash == std::string::npos || dot > slash)
                 ? target.substr(0, dot)
                 : target) +
            ".xml";
    // The page of an earlier build must not pass for this build's result.
    if (input != target) tsl::DeleteFileAt(target.c_str());
  }

  std::string program;
  bool transformed = false;
  if (RecordNode* record = ChosenSheet(context, xml, &program))
    transformed = RunSheetProgram(context, record, program, input, target);

  // Here input and target are one file, so deleting or moving the input would touch the page
  // itself.
  if (!xml || input == target) return;
  if (transformed)
    tsl::DeleteFileAt(input.c_str());
  else
    tsl::MoveFileTo(input.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED);
}
