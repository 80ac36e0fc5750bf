// The Help 2 collection the engine writes at the end of a build: the
// collection project (.HxC) naming the attribute (.HxA), contents (.HxT),
// index (.HxK, one per index letter) and include (.HxF) files. Every file
// is declared Windows-1252: the build's UTF-8 text is converted at the
// writer, a character the code page lacks written as its reference.
#pragma once

#include <string>
#include <string_view>

#include "common/helpdata/build_context_text.h"
#include "common/text/xml_attributes_text.h"
#include "plugins/output/modhelp2/h2_records.h"
#include "plugins/shared/contents_pages.h"
#include "plugins/shared/plugin_output_path.h"
#include "plugins/shared/plugin_xml_file.h"

namespace modhelp2 {

using tslplugin::FileNameOf;
using tslplugin::LanguageOfPages;
using tslplugin::ProjectNameOf;

constexpr char kXmlDeclaration[] = "<?xml version=\"1.0\" encoding=\"Windows-1252\"?>";

// The engine's settings list of the build (head: the contents pane).
RecordNode* EngineSettingsOf(const BuildContext* context);
// Adds a file the build wrote, by its output-relative name, to the list.
void ListOutputFile(BuildContext* context, const std::string& name);

// Text of the build (UTF-8) as the files' code page holds it.
std::string CollectionText(std::string_view utf8);

// Attributes formatted as FormatXmlAttributes does (values escaped, an
// empty or zero value leaves its attribute out), in the files' code page.
template <typename... Values>
std::string CollectionAttributes(const char* format, Values... values) {
  return CollectionText(XmlAttributesText(format, values...));
}

// One collection file: the declaration and the document type line written
// when it opens; reports as every engine file does.
class CollectionFile : public tslplugin::ReportedXmlFile {
 public:
  [[nodiscard]] bool Open(const BuildContext* context, const std::string& name, UINT progressId,
                          const char* doctype);
};

// The files; each answers whether it was written, the writers of the
// named files hand back the file name.
[[nodiscard]] bool WriteHxcCollection(BuildContext* context);
[[nodiscard]] bool WriteHxaAttributes(BuildContext* context, std::string* name);
// The contents and index files name the help's language (LanguageOfPages)
// as the collection does.
[[nodiscard]] bool WriteHxtToc(BuildContext* context, LCID language, std::string* name);
[[nodiscard]] bool WriteHxkIndex(BuildContext* context, LCID language, char letter, std::string* name);
[[nodiscard]] bool WriteHxfFileList(BuildContext* context);

// The stop-word file the full-text index names: the project's own
// ("<folder>\<name>.stp"), the program folder's for the system's language
// ("tessaline_<LANG>.stp"), else the program folder's "tessaline.stp".
std::string StopWordFileFor(const BuildContext* context);

}  // namespace modhelp2
