#include <cctype>
#include <cstring>
#include <string>
#include <string_view>

#include "common/settings/settings.h"
#include "common/text/text_compare.h"
#include "common/paths/url_path.h"
#include "convert/convert_string_ids.h"
#include "convert/copy/copy_file.h"
#include "convert/reader/tag_values.h"
#include "convert/shared/topic_handlers.h"
#include "convert/shared/topic_page.h"
#include "common/files/temporary_file.h"
#include "common/files/utf8_files.h"
#include "common/text/system_error_text.h"
#include "common/win/handles.h"

namespace {

// Script text is passed on in pieces of this size.
constexpr size_t kScriptPiece = 16384;

template <size_t N>
void CopyText(char (&field)[N], const char* text) {
  lstrcpynA(field, text, static_cast<int>(N));
}

bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && EqualNoCase(text.substr(text.size() - suffix.size()), suffix);
}

// The document being converted, as a full path (links in it are relative
// to its folder).
std::string DocumentPath(const BuildContext* context) {
  if (!context->currentTocItem) return {};
  return ProjectFilePath(context, RecordData<TocItemData>(context->currentTocItem)->src);
}

// Adds a script-file record for the path to the document's scripts unless
// one is there already.
void AddDocumentScript(BuildContext* context, const std::string& path) {
  for (RecordNode* record = context->writer.scripts; record; record = record->next)
    if (record->type == REC_SCRIPT_FILE &&
        EqualNoCase(RecordData<ScriptFileData>(record)->src, path))
      return;
  auto* record =
      static_cast<RecordNode*>(AllocateMemory(sizeof(RecordNode) + sizeof(ScriptFileData)));
  if (!record) return;
  record->type = REC_SCRIPT_FILE;
  CopyText(RecordData<ScriptFileData>(record)->src, path.c_str());
  AppendToLinkedList(&context->writer.scripts, nullptr, record, nullptr);
}

// The project's file that gathers the documents' inline scripts: one for
// JavaScript, one for any other language. Its name in the output folder.
std::string InlineScriptName(const BuildContext* context, bool javaScript) {
  return ProjectBaseName(context) + (javaScript ? ".js" : ".vb");
}

std::string InlineScriptName(const BuildContext* context, RecordNode* tag) {
  char language[64] = {};
  // A script that names no language is JavaScript, as browsers take it.
  const bool named = GetTagValue(tag, "lang", language, sizeof(language)) ||
                     GetTagValue(tag, "language", language, sizeof(language));
  return InlineScriptName(context, !named || !language[0] || EqualNoCase(language, "JavaScript"));
}

// Appends to the staged form of a script file (emptied first when
// `fresh`); the handle is closed on scope exit. What could not be opened
// or written is remembered for the caller to report.
class AppendFile {
 public:
  explicit AppendFile(const std::string& path, bool fresh)
      : handle_(tsl::OpenStagedForm(path.c_str(), fresh)) {
    if (!handle_) failed_ = true;
  }
  void Write(std::string_view bytes) {
    if (!handle_ || bytes.empty()) return;
    DWORD written = 0;
    if (!WriteFile(handle_.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
        written != bytes.size())
      failed_ = true;
  }
  bool failed() const { return failed_; }

 private:
  tsl::FileHandle handle_;
  bool failed_ = false;
};

// The pages name the script file whole: one that could not be written so
// is an error of the build.
void ReportScriptFile(const AppendFile& file, const std::string& path) {
  if (file.failed()) ReportConvertMessage(TopicWriterHost(), REPORT_ERROR, IDS_CONVERT_CANT_WRITE, path.c_str());
}

// Reads the script element up to its "</script" end tag: the text inside
// HTML comments goes to *kept, everything else is dropped; *dropped says
// whether that was more than blanks.
void ReadScriptText(BufferedFile* file, std::string* kept, bool* dropped) {
  std::string recent;  // the last bytes outside a comment, lower case
  bool inComment = false;
  *dropped = false;
  char c = 0;
  while (ReadBufferedByte(file, &c)) {
    if (inComment) {
      *kept += c;
      if (kept->size() >= 3 && kept->compare(kept->size() - 3, 3, "-->") == 0) {
        kept->resize(kept->size() - 3);
        inComment = false;
      }
      continue;
    }
    recent += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (recent.size() > 8) recent.erase(0, recent.size() - 8);
    if (recent.size() >= 4 && recent.compare(recent.size() - 4, 4, "<!--") == 0) {
      inComment = true;
      recent.clear();
    } else if (recent == "</script") {
      while (ReadBufferedByte(file, &c) && c != '>') {
      }
      break;
    } else if (c != '<' && !isspace(static_cast<unsigned char>(c))) {
      *dropped = true;
    }
  }
}

}  // namespace

void HandleScriptTag(BufferedFile* file, BuildContext* context, Conversion& conversion, RecordNode* tag) {
  if (RecordData<TagRecord>(tag)->name[0] == '/') return;
  char source[kLinkPathBytes] = {};
  if (ReadLinkAttribute(context, conversion, tag, "src", source, IDS_LINK_SCRIPT_TOO_LONG)) {
    const std::string document = DocumentPath(context);
    // A script whose full path does not fit (reported) is not looked for
    // by its relative name.
    if (!document.empty() &&
        !ResolveLinkOfDocument(context, conversion, document.c_str(), source, sizeof(source)))
      return;
    AddDocumentScript(context, source);
    return;
  }
  // One loaded by a name too long to hold (reported) is no inline script.
  char first[2];
  if (GetTagValue(tag, "src", first, sizeof(first)) && first[0]) return;
  // Every document's inline scripts meet in one file of the project. The
  // build's first script empties it and lists it among the build's files,
  // so each build writes each script exactly once, in the writing pass:
  // documents have an analysing pass before, but a page copied as it
  // stands (a frame's page) has only the writing one, before or after them.
  // It is filled in its staged form and takes the earlier build's place
  // whole only when the build is done (PlaceInlineScripts): until then the
  // pages find the earlier file as it was, and a build that stops or fails
  // leaves it so.
  const std::string name = InlineScriptName(context, tag);
  const std::string path = OutputFolderOf(context) + name;
  if (!file) {
    AddDocumentScript(context, path);
    return;
  }
  std::string text;
  bool dropped = false;
  ReadScriptText(file, &text, &dropped);
  if (TrimmedSpace(text).empty()) {
    // A script of nothing but blanks is no file's worth; one whose text
    // stands outside a comment is left out, which the author hears of once,
    // in the writing pass.
    if (dropped && context->pass == 2)
      ReportConvertMessage(TopicWriterHost(), REPORT_WARNING, IDS_CONVERT_SCRIPT_LEFT_OUT,
                           std::string(FileNameOf(DocumentPath(context))).c_str());
    return;
  }
  AddDocumentScript(context, path);
  const bool firstThisBuild = ListOutputFile(context, conversion, name.c_str());
  if (context->pass != 2) {
    if (firstThisBuild) {
      const AppendFile emptied(path, true);
      ReportScriptFile(emptied, path);
    }
    return;
  }
  AppendFile out(path, firstThisBuild);
  for (size_t at = 0; at < text.size(); at += kScriptPiece)
    out.Write(std::string_view(text).substr(at, kScriptPiece));
  out.Write("\r\n\r\n");
  ReportScriptFile(out, path);
}

bool PlaceInlineScripts(BuildContext* context) {
  bool placed = true;
  for (const bool javaScript : {true, false}) {
    const std::string name = InlineScriptName(context, javaScript);
    // Only a file this build filled: a staged form an interrupted build
    // left is no part of this one.
    bool listed = false;
    for (const RecordNode* entry = context->outputFiles; entry && !listed; entry = entry->next)
      listed = EqualNoCase(RecordData<OutputFileEntry>(entry)->path, name);
    if (!listed) continue;
    const std::string path = OutputFolderOf(context) + name;
    if (tsl::ReplaceWithTemporary(tsl::StagedFormOf(path.c_str()), path.c_str())) continue;
    ReportConvertMessage(TopicWriterHost(), REPORT_ERROR, IDS_CONVERT_CANT_REPLACE_FILE, path.c_str(),
                         tsl::SystemErrorText(GetLastError()).c_str());
    placed = false;
  }
  return placed;
}

void WriteScriptElements(BuildContext* context, Conversion& conversion, RecordNode* scripts) {
  for (RecordNode* record = scripts; record; record = record->next) {
    if (record->type == REC_SCRIPT_FILE) {
      const char* src = RecordData<ScriptFileData>(record)->src;
      if (!src[0]) continue;
      std::string link;
      LinkFileIntoOutput(context, conversion, ProjectFilePath(context, src), &link);
      const char* type = EndsWithNoCase(src, ".js") ? "text/javascript" : "text/vbscript";
      WritePageText(context, std::string("<script type=\"") + type + "\" src=\"" +
                                 EscapeXmlText(link) + "\"></script>");
    } else if (record->type == REC_SCRIPT_INLINE) {
      const auto* script = RecordData<ScriptInlineData>(record);
      const char* type = script->language == 0 ? "text/javascript" : "text/vbscript";
      WritePageText(context, std::string("<script type=\"") + type + "\"><!--\r\n" +
                                 script->text + "//-->\r\n</script>");
    }
  }
}
