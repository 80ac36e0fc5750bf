/*
 * Takes the reader back to a mark and reports a failed return as an error.
 */
#include "convert/reader/page_marks.h"

#include <string>

#include "common/text/system_error_text.h"
#include "convert/convert_string_ids.h"
#include "interfaces/modbase.h"

bool ReturnToPageMark(BufferedFile* file, const BufferedFileMark& mark, const ConvertHost& host) {
  if (ReturnToBufferedMark(file, mark)) return true;
  // The system's error is read first, before another call can replace it.
  const std::string reason = tsl::SystemErrorText(GetLastError());
  ReportConvertMessage(host, REPORT_ERROR, IDS_CONVERT_CANT_READ_AGAIN, file->path, reason.c_str());
  return false;
}
