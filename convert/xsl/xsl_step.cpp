#include <windows.h>

#include <shellapi.h>

#include <string>

#include "common/files/file_checks.h"
#include "common/files/temporary_file.h"
#include "common/settings/settings.h"
#include "convert/convert_string_ids.h"
#include "convert/shared/topic_handlers.h"
#include "convert/shared/topic_page.h"
#include "convert/xsl/xsl_program.h"
#include "common/files/utf8_files.h"
#include "common/files/writing_record.h"
#include "common/text/system_error_text.h"
#include "common/win/handles.h"
#include "interfaces/record_flags.h"

namespace {

// The program a record runs: its own, or the system's XSLT program for a
// style sheet that names none.
std::string ProgramOf(const BuildContext* context, const StylesheetData* sheet) {
  if (sheet->exe[0]) return ProjectFilePath(context, sheet->exe);
  return sheet->kind == SHEET_PROGRAM_AFTER ? std::string() : DefaultXsltProgram();
}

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

// Whether the program left something in the file it was given: the file
// is made empty before the program starts, so an empty one is no result.
bool HoldsOutput(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  return tsl::FileAttributeDataOf(path.c_str(), &data) && !(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
         (data.nFileSizeHigh != 0 || data.nFileSizeLow != 0);
}

// Runs the record's program into `output`; true when it left a result there.
bool RunSheetProgram(BuildContext* context, RecordNode* record, const std::string& program,
                     const std::string& input, const std::string& output, const std::string& target) {
  const auto* sheet = RecordData<StylesheetData>(record);
  const bool host = IsHostSystemProgram(program.c_str());
  const std::string styleSheet = sheet->src[0] ? ProjectFilePath(context, sheet->src) : "";
  const char* pattern = sheet->cmd[0] || sheet->exe[0] ? sheet->cmd : kDefaultXsltArguments;
  const std::string arguments =
      ExpandXslArguments(pattern, ProgramPath(input.c_str(), host), ProgramPath(output.c_str(), host),
                         styleSheet.empty() ? "" : ProgramPath(styleSheet.c_str(), host));
  if (arguments.empty()) return false;

  const ProgramRun run = RunOutsideProgram(program.c_str(), arguments.c_str(), kXslTimeLimit);
  if (run.started <= 32) {
    if (!(record->flags & STYLESHEET_FAILED)) {
      record->flags |= STYLESHEET_FAILED;
      ReportConvertMessage(TopicWriterHost(), REPORT_WARNING, StartFailureMessage(run.started),
                           program.c_str());
    }
    return false;
  }
  // A program stopped at the time limit may have left half a page.
  if (!run.timedOut && HoldsOutput(output)) return true;
  const size_t dot = target.find_last_of('.');
  const std::string extension = dot == std::string::npos ? "" : target.substr(dot + 1);
  ReportConvertMessage(TopicWriterHost(), REPORT_WARNING, IDS_CONVERT_XML_NOT_TRANSFORMED,
                       extension.c_str());
  return false;
}

// Where the program writes the page: a new file in the page folder's
// staging folder, so that the earlier build's page stays in place until the
// new one is whole (and an interrupted build leaves it). Empty when no such
// file can be made; the program then writes nothing.
std::string NewOutputFile(const std::string& target) {
  std::string output;
  const tsl::FileHandle file(tsl::CreateTemporaryInStaging(target.c_str(), &output));
  if (!file) return {};
  return output;
}

}  // namespace

void TransformTopicXml(BuildContext* context, int xml) {
  if (!context->currentTopic) return;
  const std::string target = RecordData<TopicRecord>(context->currentTopic)->file;
  std::string input = target;
  if (xml) {
    const size_t slash = target.find_last_of("\\/");
    const size_t dot = target.find_last_of('.');
    input = (dot != std::string::npos && (slash == std::string::npos || dot > slash)
                 ? target.substr(0, dot)
                 : target) +
            ".xml";
  }

  std::string program;
  bool transformed = false;
  if (!xml || input == target) {
    if (RecordNode* record = ChosenSheet(context, xml, &program)) {
      WaitForTopicPage(context, target);
      (void)RunSheetProgram(context, record, program, input, target, target);
    }
    return;
  }
  // The page's XML is read, moved or deleted below, and the page it
  // becomes replaces the earlier one: both stand written first.
  WaitForTopicPage(context, input);
  WaitForTopicPage(context, target);
  if (RecordNode* record = ChosenSheet(context, xml, &program)) {
    const std::string output = NewOutputFile(target);
    if (output.empty()) {
      ReportConvertMessage(TopicWriterHost(), REPORT_ERROR, IDS_CONVERT_CANT_REPLACE, target.c_str(),
                           tsl::SystemErrorText(GetLastError()).c_str());
      return;
    }
    transformed = RunSheetProgram(context, record, program, input, output, target);
    if (transformed && !tsl::ReplaceWithTemporary(output, target.c_str())) {
      ReportConvertMessage(TopicWriterHost(), REPORT_ERROR, IDS_CONVERT_CANT_REPLACE, target.c_str(),
                           tsl::SystemErrorText(GetLastError()).c_str());
      transformed = false;
    }
    // What is left in the staging folder goes with it at the build's end.
    if (!transformed) (void)tsl::DeleteFileAt(output.c_str());
  }
  if (transformed) {
    // The page is in place; the XML it came from is the build's leftover.
    if (!tsl::DeleteFileAt(input.c_str()))
      ReportConvertMessage(TopicWriterHost(), REPORT_WARNING, IDS_CONVERT_CANT_DELETE, input.c_str(),
                           tsl::SystemErrorText(GetLastError()).c_str());
    return;
  }
  // Without a transformed page the topic's XML becomes the page, moved over
  // the earlier one in one step.
  if (!tsl::NoteFileToBeMade(target.c_str()) ||
      !tsl::MoveFileTo(input.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED))
    ReportConvertMessage(TopicWriterHost(), REPORT_ERROR, IDS_CONVERT_CANT_REPLACE, target.c_str(),
                         tsl::SystemErrorText(GetLastError()).c_str());
}
