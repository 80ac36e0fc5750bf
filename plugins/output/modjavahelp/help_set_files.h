// What the writers of the help set, map, contents and index files and the
// search step share: names from the build, map identifiers, and an XML
// file that reports its own failures.
#pragma once

#include <string>
#include <string_view>

#include "common/files/buffered_file.h"
#include "plugins/shared/plugin_output_path.h"
#include "plugins/output/modjavahelp/jh_records.h"

namespace modjavahelp {

// Names from the project's path (plugins/shared).
using tslplugin::FileNameOf;
using tslplugin::ProjectNameOf;
// The output folder of the build, ending in a backslash.
std::string OutputFolderOf(const BuildContext* context);
// The build's page extension, with its dot (".htm", ".html").
std::string PageExtensionOf(const BuildContext* context);
// Adds a file the build wrote, by its name, to the build's output list.
void ListOutputFile(BuildContext* context, const std::string& name);
// The engine's settings list (head: the contents pane).
RecordNode* EngineSettingsOf(const BuildContext* context);

// The name the help set's files give a topic: the first bookmark of the
// topic that has a context number, else its page's file name without the
// extension, made a plain name.
std::string JavaHelpMapId(const BuildContext* context, const RecordNode* topic);
// The identity of a contents link entry: its place in the contents tree
// (depth first, from 1) as eight hexadecimal digits, the same in every
// file and in every build of the same contents.
std::string ContentsLinkId(const BuildContext* context, const RecordNode* entry);

// Text for the help set's XML files, which are UTF-8: control characters,
// quote, "&", "<" and ">" become "&#N;"; every other character stays as it
// is (JavaHelp's own reader of these files fails on a reference to a
// letter); a byte that starts no UTF-8 character is taken as Latin-1.
std::string JhXmlText(std::string_view utf8);
// ' name="value"' with the value as JhXmlText; nothing for an empty value.
std::string JhAttribute(const char* name, std::string_view utf8Value);

// One of the help set's XML files, written directly in the output folder.
// Open reports the progress line and, when the file cannot be created,
// 20903; Close reports 20904 and deletes the file when writing failed.
class JhXmlFile {
 public:
  JhXmlFile() = default;
  ~JhXmlFile();
  JhXmlFile(const JhXmlFile&) = delete;
  JhXmlFile& operator=(const JhXmlFile&) = delete;

  // Creates outputFolder + name; writes the XML declaration and the
  // document type of root with the public and system identifiers.
  [[nodiscard]] bool Open(const std::string& outputFolder, const std::string& name, UINT progressId,
                          const char* root, const char* publicId, const char* systemId);
  [[nodiscard]] bool Close();

  // attributes: " name=\"value\"" pieces as JhAttribute makes them.
  void Start(const char* element, const std::string& attributes = {});
  void End();
  void Empty(const char* element, const std::string& attributes);
  // A line at the current indent, written as it stands (empty: a blank line).
  void Line(const std::string& text);

 private:
  BufferedFile file_{};
  bool open_ = false;
};

// The files of the help set (help_set_writer.cpp and beside it). Each
// answers whether its file was written.
[[nodiscard]] bool WriteHelpSet(BuildContext* context);
[[nodiscard]] bool WriteJavaHelpMap(BuildContext* context);
[[nodiscard]] bool WriteJavaHelpToc(BuildContext* context);
[[nodiscard]] bool WriteJavaHelpIndex(BuildContext* context);
void WriteJavaHelpIndexItems(JhXmlFile& out, const BuildContext* context);
// The search database through the JavaHelp indexer.
void RunJavaHelpIndexer(BuildContext* context);
// JavaHelpFontSizeAdd applied to the build's style rules.
void ApplyFontSizeOffset(BuildContext* context);
// The font-size value with the offset added ("10pt" + 2 -> "12pt"), or the
// value unchanged when it is no size in points.
std::string OffsetFontSize(std::string_view value, int offset);

}  // namespace modjavahelp
