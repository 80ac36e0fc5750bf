// The root element of the suite's project files.
#include "common/records/project_root.h"

#include <string>

#include "common/settings/module_version.h"
#include "common/text/text_format.h"
#include "common/records/xml_attributes_parse.h"

void OpenProjectRoot(BufferedFile* file, HMODULE module, const char* element, const char* more) {
  // Texts are UTF-8 and go out as they are (markup characters escaped).
  WriteBufferedLine(file, "<?xml version=\"1.0\" encoding=\"utf-8\"?>");
  char generator[kProjectGeneratorBytes];
  ReadGeneratorText(module, generator, sizeof(generator));
  const FileVersion version = ReadModuleVersion(module);
  char attributes[XmlAttributesBound(sizeof(kProjectRootFormat), sizeof(generator), 2)];
  // Sized for the longest generator text, every byte of it escaped.
  (void)FormatXmlAttributes(attributes, sizeof(attributes), kProjectRootFormat, generator, version.fileHigh,
                            version.productLow);
  if (!more || !*more) {
    OpenXmlElement(file, element, attributes);
    return;
  }
  OpenXmlElement(file, element, (std::string(attributes) + " " + more).c_str());
}

bool ReadProjectRoot(const char* token, HMODULE module, ProjectRoot* root) {
  *root = ProjectRoot{};
  // The generator is only shown (in the message about a newer file): one
  // too long for its field is shown cut; the numbers cannot be cut.
  (void)ParseXmlAttributesBounded(token, kProjectRootFormat, root->generator, sizeof(root->generator),
                                  &root->version, &root->build);
  return static_cast<uint32_t>(root->build) <= ReadModuleVersion(module).productLow;
}
