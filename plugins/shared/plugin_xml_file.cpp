#include "plugins/shared/plugin_xml_file.h"

#include "common/files/replaceable_file.h"
#include "plugins/shared/plugin_module.h"
#include "common/files/utf8_files.h"
#include "common/text/system_error_text.h"

namespace tslplugin {

ReportedXmlFile::~ReportedXmlFile() {
  // Close reports a failure itself; the caller that did not close has no
  // use for the answer.
  if (open_) (void)Close();
}

bool ReportedXmlFile::Open(const std::string& folder, const std::string& name,
                           const XmlFileTexts& texts) {
  Report(REPORT_PLAIN, texts.progress, name.c_str());
  const std::string path = folder + name;
  cantWrite_ = texts.cantWrite;
  cantCreate_ = texts.cantCreate;
  if (!OpenBufferedFile(&file_, path.c_str(), kWriteWholePage)) {
    Report(REPORT_ERROR, cantCreate_, path.c_str(), tsl::SystemErrorText(GetLastError()).c_str());
    return false;
  }
  open_ = true;
  return true;
}

bool ReportedXmlFile::Close() {
  if (!open_) return false;
  open_ = false;
  const bool failed = file_.done != 0;
  const std::string path = file_.path;
  if (CloseBufferedFile(&file_) && !failed) return true;
  // A name taken after the folder was listed (a file marked read-only, a
  // folder) is refused only now: said as the open would have said it.
  if (!tsl::MayReplaceFile(path.c_str()))
    Report(REPORT_ERROR, cantCreate_, path.c_str(), tsl::SystemErrorText(GetLastError()).c_str());
  else
    Report(REPORT_ERROR, cantWrite_, path.c_str());
  return false;
}

void ReportedXmlFile::Line(const std::string& text) { WriteBufferedLine(&file_, text.c_str()); }

void ReportedXmlFile::Start(const char* element, const char* attributes) {
  OpenXmlElement(&file_, element, attributes && attributes[0] ? attributes : nullptr);
}

void ReportedXmlFile::End() { CloseXmlElement(&file_); }

void ReportedXmlFile::Empty(const char* element, const char* attributes) {
  WriteXmlTag(&file_, element, attributes && attributes[0] ? attributes : nullptr, 1);
}

}  // namespace tslplugin
