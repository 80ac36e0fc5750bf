// The header file a build writes for the help's application: one constant
// per topic and text-only popup of the project, holding the number by
// which the help shows it, in the syntax of the application's language.
// Every form written here reads back through the header file reader.
#include <windows.h>

#include <cctype>
#include <cstdio>
#include <string>

#include "common/files/whole_file_writer.h"
#include "common/text/system_error_text.h"
#include "kit/records/field_records.h"
#include "kit/kit_internal.h"
#include "kit/panel/panel.h"
#include "kit/panel/panel_resource.h"
#include "interfaces/record_flags.h"

namespace kit {

namespace {

std::string Hex8(int32_t value) {
  char text[16];
  snprintf(text, sizeof(text), "%08X", static_cast<unsigned>(value));
  return text;
}

// A constant's name keeps only what every language takes in a name.
std::string IdentifierOf(std::string name) {
  for (char& c : name) {
    const unsigned char u = static_cast<unsigned char>(c);
    c = std::isalnum(u) ? static_cast<char>(std::toupper(u)) : '_';
  }
  return name;
}

// A comment's text on one line, without what would end the comment.
std::string CommentText(std::string text, int syntax) {
  for (char& c : text) {
    if (c == '\r' || c == '\n' || c == '\t') c = ' ';
    if (syntax == HEADERFILES_SYNTAX_PASCAL && c == '}') c = ')';
  }
  return text;
}

struct Writer {
  std::string text;
  int syntax;
  bool pageNames;
};

int TSL_API WriteContextHeaderLine(RecordNode* record, LPARAM writer, LPARAM) {
  auto* out = reinterpret_cast<Writer*>(writer);
  const std::string line = ContextHeaderLine(record, out->syntax, out->pageNames);
  if (!line.empty()) out->text += line + "\r\n";
  return 1;
}

void Report(int level, UINT id, const char* argument, const char* reason = nullptr) {
  char format[256] = "";
  LoadKitString(id, format, sizeof(format));
  if (g_table.ReportMessage) g_table.ReportMessage(level, nullptr, format, argument, reason, nullptr);
}

}  // namespace

std::string ContextHeaderLine(RecordNode* record, int syntax, bool pageNames) {
  if (!record || (record->type != REC_ZEP_TOPIC && record->type != REC_ZEP_TOPICTEXT)) return "";
  int32_t value = 0;
  std::string name = "IDH_";
  std::string text;
  if (record->type == REC_ZEP_TOPICTEXT) {
    const auto* data = RecordData<ZepTopicTextData>(record);
    value = data->id;
    name += "ZEP" + Hex8(value);
    text = data->title;
  } else {
    const auto* data = RecordData<ZepTopicData>(record);
    value = data->id;
    text = data->title;
    std::string page = NameAndExtension(data->page);
    const size_t dot = page.rfind('.');
    if (dot != std::string::npos) page.resize(dot);
    name = pageNames && !page.empty() ? IdentifierOf(name + page) : name + "ZEP" + Hex8(value);
  }
  const std::string number = std::to_string(value);
  text = CommentText(text, syntax);
  switch (syntax) {
    case HEADERFILES_SYNTAX_C: return "#define " + name + " " + number + " //" + text;
    case HEADERFILES_SYNTAX_PASCAL: return "  " + name + " = " + number + "; { " + text + " }";
    case HEADERFILES_SYNTAX_BASIC: return "GLOBAL CONST " + name + " = " + number + " ' " + text;
    case HEADERFILES_SYNTAX_DATAFLEX: return "DEFINE " + name + " FOR " + number + " //" + text;
    default: return text;
  }
}

void WriteContextHeaderFiles(RecordNode* project, const char* projectPath) {
  if (!project || project->type != REC_ZEP_PROJECT || !projectPath) return;
  ZepProjectData* data = RecordData<ZepProjectData>(project);
  if (!data->headerFiles) return;
  const auto* folder = RecordData<ZepHeaderFilesData>(data->headerFiles);
  const int syntax = static_cast<int>((folder->attrib & HEADERFILES_SYNTAX_MASK) >> HEADERFILES_SYNTAX_SHIFT);
  if (syntax == HEADERFILES_SYNTAX_NONE || !folder->inc[0]) return;
  std::string path = projectPath;
  const size_t slash = path.find_last_of('\\');
  path.resize(slash == std::string::npos ? 0 : slash + 1);
  path += folder->inc;
  Report(REPORT_PLAIN, IDS_CREATING_HEADER, folder->inc);
  Writer writer{"", syntax, (folder->attrib & HEADERFILES_TITLE_CONTEXTS) != 0};
  if (syntax == HEADERFILES_SYNTAX_C) writer.text = "#ifdef _CONTEXTHELP\r\n#define _CONTEXTHELP\r\n\r\n";
  if (syntax == HEADERFILES_SYNTAX_PASCAL) writer.text = "const\r\n";
  for (RecordNode* topics : {data->inToc, data->notInToc, data->textOnly}) {
    if (topics && topics->child) g_table.EnumLinkedList(topics->child, WriteContextHeaderLine, reinterpret_cast<LPARAM>(&writer), 0);
  }
  if (syntax == HEADERFILES_SYNTAX_C) writer.text += "\r\n#endif\r\n";
  // The file is put in place whole or not at all: a failed save leaves
  // the file that was there (perhaps the author's own header) as it was,
  // and one marked read-only is not saved over.
  if (!tsl::SaveWholeFile(path, writer.text)) {
    const std::string reason = tsl::SystemErrorText(GetLastError());
    Report(REPORT_WARNING, IDS_CANT_CREATE_HEADER, path.c_str(), reason.c_str());
  }
}

}  // namespace kit
