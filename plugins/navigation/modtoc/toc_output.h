// What the contents and toolbar writers share: pages written through the
// buffered file with the module's failure reports, the entries of the
// build's contents tree, CSS colour texts, and the escaping of texts for
// markup, script strings and file names.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <cstring>

#include "common/files/buffered_file.h"
#include "common/files/page_write_behind.h"
#include "common/helpdata/css_color.h"
#include "common/text/script_string.h"
#include "common/helpdata/build_context_text.h"
#include "common/files/xml_escape.h"
#include "common/text/xml_attributes_text.h"
#include "plugins/navigation/modtoc/modtoc.h"

namespace modtoc {

// One generated page. Opening reports "Can't create" on failure, closing
// reports "Can't write to" and deletes the half-written file. With
// `behind`, a page new to its folder is handed to those writers at its
// close, and its failure is reported when they are collected
// (CollectPagesWritten).
class PageFile {
 public:
  explicit PageFile(std::string path, tsl::PageWriteBehind* behind = nullptr);
  ~PageFile();
  PageFile(const PageFile&) = delete;
  PageFile& operator=(const PageFile&) = delete;

  bool IsOpen() const { return open_; }
  const std::string& path() const { return path_; }
  BufferedFile* file() { return file_.get(); }
  // An indented line and its line end.
  void Line(std::string_view text);
  // Text as it stands, without line end.
  void Text(std::string_view text);
  void Indent(int delta) { file_->indent += delta; }
  // 1 when the page was written whole.
  [[nodiscard]] bool Close();

 private:
  std::string path_;
  std::unique_ptr<BufferedFile> file_;
  tsl::PageWriteBehind* behind_;
  bool open_ = false;
};

// Waits for the pages handed to the writers and reports each that could
// not be put in place as PageFile::Close reports its page; false when one
// was reported.
[[nodiscard]] bool CollectPagesWritten(tsl::PageWriteBehind& writer);

// The script that writes one piece of markup for Netscape 4 and older
// (which needed other frame sizes and margins) and another for the rest.
void WriteNetscapeTest(PageFile& page, const std::string& oldMarkup, const std::string& markup);

// FormatXmlAttributes into a string (texts escaped, empty attributes left
// out, %S unchanged). Texts are passed as const char*, numbers as unsigned.
template <typename... Args>
std::string FormatMarkup(const char* format, Args... args) {
  return XmlAttributesText(format, args...);
}

// A file name part made of letters, digits, "-" and "_" only; any other
// byte becomes "_".
std::string SafeFileNamePart(std::string_view text);
// Eight hexadecimal digits of a hash of the text (FNV-1a).
std::string HashText(std::string_view text);
// A path relative to the output folder as a URL path (forward slashes).
std::string UrlPath(std::string_view path);

// The build's settings the writers read.
const GlobalPropertiesData* GlobalProperties(const BuildContext* context);
// The name of the frame that shows the topics ("_top" when none is set).
std::string TopicFrame(const BuildContext* context);
bool WritesScript(const BuildContext* context);

// Contents entries.
RecordNode* ContentsRoot(const BuildContext* context);
bool IsLinkEntry(const RecordNode* entry);
std::string EntryTitle(const RecordNode* entry);
// A link entry's target, or a topic's output path (relative to the output
// folder) with its extension.
std::string EntryTarget(const RecordNode* entry);
// EntryTarget as an href of a page in the output folder: a topic named by
// its full path is linked from that folder, and blanks are escaped.
std::string EntryLink(const BuildContext* context, const RecordNode* entry);
// A URL path with the output folder's URL path in front taken off (whole
// folders, case ignored); any other path unchanged.
std::string BelowOutputFolder(const BuildContext* context, std::string urlPath);
// Every entry of the tree in pre-order (children before the next sibling).
void CollectPreOrder(RecordNode* first, std::vector<RecordNode*>* entries);
int EntryDepth(const RecordNode* entry);

// Colours: "#RRGGBB" of a COLORREF.
std::string ColorHex(COLORREF color);
// The colour, or the system colour's value when it is automatic.
COLORREF ColorOr(COLORREF color, int systemColor);
// "color:#RRGGBB;" with the system colour standing in for automatic.
std::string CssColor(COLORREF color, int systemColor);

// CSS rules of the build (the context's CSS list) through its services.
RecordNode* AddCssRule(BuildContext* context, const std::string& selector,
                       const std::string& declarations);
// The style record's declarations added to the rule (RECM_ADDCSS).
void AddStyleRecordCss(BuildContext* context, RecordNode* css, RecordNode* style);

}  // namespace modtoc
