// What the writers of the HTML Help project, contents, index and popup
// files share: names from the build, the output folder, and a text file
// that reports its own failures.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/files/buffered_file.h"
#include "common/helpdata/build_context_text.h"
#include "plugins/shared/contents_pages.h"
#include "plugins/shared/plugin_output_path.h"
#include "plugins/output/modchm/hh_records.h"

namespace modchm {

// The language of the help. The project file declares it, and the help
// compiler and viewer read the project, contents and index files, and the
// pages inside the compiled file, in its ANSI code page, while the build
// keeps UTF-8: the writers convert. Each build sets it from the language
// its pages are written in (LanguageOfPages) before it writes the first
// of these files.
using tslplugin::kDefaultHelpLanguage;
void SetHelpLanguage(LCID language);
LCID HelpLanguage();
UINT HelpCodePage();
// The project file's "Language=" value: the number and the language's
// English name ("0x419 Russian (Russia)").
std::string HelpLanguageValue(LCID language);

// Names from the project's path (plugins/shared).
using tslplugin::FileNameOf;
using tslplugin::ProjectNameOf;
// The output folder of the build, ending in a backslash (the one every
// writer of a build uses).
using ::OutputFolderOf;
// The engine's settings list (head: the contents pane).
RecordNode* EngineSettingsOf(const BuildContext* context);
// The topics of the contents tree, depth first (REC_TOPIC only).
using tslplugin::CollectContentsTopics;
RecordNode* FirstContentsTopic(const BuildContext* context);

// A help file written whole (kWriteWholePage): the earlier file stays until
// the new one is complete. Open reports 20903 when the file cannot be
// created (one marked read-only among the reasons); Close reports 20904,
// with the system's reason, when a write, the close or the move into place
// failed, leaving the earlier file and nothing of the new one. Both answer
// 1 on success.
class HelpFile {
 public:
  HelpFile() = default;
  ~HelpFile();
  HelpFile(const HelpFile&) = delete;
  HelpFile& operator=(const HelpFile&) = delete;

  [[nodiscard]] int Open(const std::string& path);
  [[nodiscard]] int Close();
  BufferedFile* file() { return &file_; }

  // A line at the current indent, the text as written.
  void Line(std::string_view text);
  // A line converted to the help's code page (a character it lacks takes
  // its closest form, else "?").
  void TextLine(std::string_view utf8);
  // <param name="name" value="value"> at the current indent: control
  // characters, '"', '&', '<', '>' and every character the help's code
  // page lacks as "&#N;", the code page's own characters as its bytes.
  void Param(const char* name, std::string_view utf8Value);
  // The same for a link (a file of the compiled help or a contents
  // entry's address): the file names there are UTF-8, so the bytes of
  // other than ASCII characters are written as %XX, the form in which a
  // link names them in every code page; so are control characters, '"',
  // '<' and '>', which a link cannot hold as they are. Blanks stay: chmcmd
  // takes a file's link here as its name, and finds no "a%20b.htm" (so a
  // name's own '%' and '#' come escaped by tsl::EscapeNameDelimiters).
  void LinkParam(const char* name, std::string_view utf8Link);
  void Indent(int levels) { file_.indent += 2 * levels; }

 private:
  BufferedFile file_{};
  bool open_ = false;
};

// The contents and index files' site-properties object (the index writes
// only the frame name and the font).
void WriteSitePropertiesObject(HelpFile& out, const BuildContext* context, const HhSettings& s,
                               bool contents);

}  // namespace modchm
