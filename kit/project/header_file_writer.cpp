// The header file a build writes for the help's application: one constant
// per topic and text-only popup of the project, holding the number by
// which the help shows it, in the syntax of the application's language.
// Every form written here reads back through the header file reader.
//
// The file name comes from the project file, which may come from anyone:
// the header goes only inside the project's folder (by its name and on the
// disk, so that no link below the folder leads it elsewhere), and only
// where no file stands or over a header the kit wrote, told by its first
// line or, for a header of an earlier kit that had none, by every line
// being one the kit writes, so that a project cannot have the build
// replace an author's own header or any file elsewhere.
#include <windows.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "common/files/folder_identity.h"
#include "common/files/run_log_file.h"
#include "common/paths/path_parts.h"
#include "kit/records/field_records.h"
#include "kit/kit_internal.h"
#include "kit/panel/panel.h"
#include "kit/panel/panel_resource.h"
#include "kit/project/context_header_forms.h"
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

std::string KitText(UINT id) {
  char text[256] = "";
  LoadKitString(id, text, sizeof(text));
  return text;
}

// The first line of every header the kit writes, a comment in the header's
// language (no '=' in it, so the reader takes nothing from it).
std::string ContextHeaderMark(int syntax) {
  const std::string text = "Help context ids written by the Tessaline kit: each build replaces this file";
  switch (syntax) {
    case HEADERFILES_SYNTAX_C:
    case HEADERFILES_SYNTAX_DATAFLEX: return "// " + text;
    case HEADERFILES_SYNTAX_PASCAL: return "{ " + text + " }";
    case HEADERFILES_SYNTAX_BASIC: return "' " + text;
    default: return text;
  }
}

// An earlier header of any syntax is the kit's: the author may have
// changed the language since.
std::vector<std::string> ContextHeaderMarks() {
  std::vector<std::string> marks;
  for (int syntax : {HEADERFILES_SYNTAX_NONE, HEADERFILES_SYNTAX_C, HEADERFILES_SYNTAX_PASCAL, HEADERFILES_SYNTAX_BASIC,
                     HEADERFILES_SYNTAX_DATAFLEX})
    marks.push_back(ContextHeaderMark(syntax));
  return marks;
}

// The header's path: the file name the project gives, taken in the
// project's folder, or a full path below it. False for a name that leads
// out of it ("..\", another folder or drive, a link below the folder to
// elsewhere), with `path` naming where it led.
bool HeaderPathInProject(const char* projectPath, const char* name, std::string* path) {
  const std::string folder = tsl::DocumentFolder(projectPath);
  *path = tsl::IsFullPath(name) ? std::string(name) : folder + "\\" + name;
  const bool named = tsl::IsFullPath(name) ? tsl::LiesBelow(name, folder) : tsl::StaysInside(name);
  return !folder.empty() && named && tsl::LiesInsideOnDisk(path->c_str(), folder.c_str());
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
  text = CommentText(text, syntax);
  const ContextHeaderForm* form = ContextHeaderFormOf(syntax);
  if (!form) return text;
  return form->before + name + form->afterName + std::to_string(value) + form->afterNumber + text + form->after;
}

void WriteContextHeaderFiles(RecordNode* project, const char* projectPath) {
  if (!project || project->type != REC_ZEP_PROJECT || !projectPath) return;
  ZepProjectData* data = RecordData<ZepProjectData>(project);
  if (!data->headerFiles) return;
  const auto* folder = RecordData<ZepHeaderFilesData>(data->headerFiles);
  const int syntax = static_cast<int>((folder->attrib & HEADERFILES_SYNTAX_MASK) >> HEADERFILES_SYNTAX_SHIFT);
  if (syntax == HEADERFILES_SYNTAX_NONE || !folder->inc[0]) return;
  Report(REPORT_PLAIN, IDS_CREATING_HEADER, folder->inc);
  std::string path;
  if (!HeaderPathInProject(projectPath, folder->inc, &path)) {
    Report(REPORT_WARNING, IDS_CANT_CREATE_HEADER, path.c_str(), KitText(IDS_HEADER_OUTSIDE_PROJECT).c_str());
    return;
  }
  Writer writer{ContextHeaderMark(syntax) + "\r\n", syntax, (folder->attrib & HEADERFILES_TITLE_CONTEXTS) != 0};
  const ContextHeaderForm* form = ContextHeaderFormOf(syntax);
  if (form)
    for (const std::string& line : form->opening) writer.text += line + "\r\n";
  for (RecordNode* topics : {data->inToc, data->notInToc, data->textOnly}) {
    if (topics && topics->child) g_table.EnumLinkedList(topics->child, WriteContextHeaderLine, reinterpret_cast<LPARAM>(&writer), 0);
  }
  if (form)
    for (const std::string& line : form->closing) writer.text += line + "\r\n";
  // The header is kept as a run's log is: put in place whole or not at
  // all, only where nothing stands or over an earlier header of the kit's
  // (asked again as it is written), never over one marked read-only.
  tsl::RunLogFile header;
  tsl::RunLogWrite done = header.Begin(path, ContextHeaderMarks(), IsEarlierKitContextHeader);
  if (done == tsl::RunLogWrite::kDone) {
    header.Append(writer.text);
    done = header.Finish();
  }
  if (done == tsl::RunLogWrite::kDone) return;
  const std::string reason =
      done == tsl::RunLogWrite::kNotOwn ? KitText(IDS_HEADER_NOT_THE_KITS) : tsl::RunLogReason(g_instance, done);
  Report(REPORT_WARNING, IDS_CANT_CREATE_HEADER, path.c_str(), reason.c_str());
}

}  // namespace kit
