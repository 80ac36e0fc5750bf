/*
 * Builds one warning from the quoted picture name and the system's text for the error, and sends
 * it only if a report callback is set.
 */
#include "kit/records/picture_copy_report.h"

#include "common/text/system_error_text.h"
#include "kit/kit_internal.h"
#include "kit/records/picture_copy_resource.h"

namespace kit {

void ReportPictureNotCopied(const std::string& picture, DWORD error) {
  const std::string what = "\"" + picture + "\" (" + tsl::SystemErrorText(error) + ")";
  if (g_table.ReportMessage)
    g_table.ReportMessage(REPORT_WARNING, g_instance, MAKEINTRESOURCEA(IDS_PICTURE_NOT_COPIED), what.c_str());
}

}  // namespace kit
