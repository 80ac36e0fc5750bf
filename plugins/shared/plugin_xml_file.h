// One XML file an engine writes in the output folder: a progress line
// names it when it is opened, and its failures are reported with the
// module's own texts: "cannot create" when it cannot be opened, "cannot
// write" (and the partial file deleted) when a write or the close failed.
#pragma once

#include <windows.h>

#include <string>

#include "common/files/buffered_file.h"

namespace tslplugin {

// The string ids of an engine's texts for the file's reports.
struct XmlFileTexts {
  UINT progress;    // "%s": the file's name
  UINT cantCreate;  // "%s": its path, then "%s": the reason
  UINT cantWrite;   // "%s": its path
};

class ReportedXmlFile {
 public:
  ReportedXmlFile() = default;
  ~ReportedXmlFile();
  ReportedXmlFile(const ReportedXmlFile&) = delete;
  ReportedXmlFile& operator=(const ReportedXmlFile&) = delete;

  // Creates folder + name (plain write mode).
  [[nodiscard]] bool Open(const std::string& folder, const std::string& name, const XmlFileTexts& texts);
  // Answers whether every byte reached the file.
  [[nodiscard]] bool Close();

  // Lines at the current indent: a text as it stands, an element's start
  // tag (the indent grows), its end tag, and an empty element. Attributes
  // are the text between the name and the tag's end, or null.
  void Line(const std::string& text);
  void Start(const char* element, const char* attributes);
  void End();
  void Empty(const char* element, const char* attributes);
  BufferedFile* file() { return &file_; }

 private:
  BufferedFile file_{};
  UINT cantCreate_ = 0;
  UINT cantWrite_ = 0;
  bool open_ = false;
};

}  // namespace tslplugin
