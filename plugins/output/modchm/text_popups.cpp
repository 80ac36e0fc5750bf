// The text-popup files of kit builds: textpopups.txt holds the text of
// each text-only topic under its context string (and under its generated
// symbol when the project generates header files), textpopups.h numbers
// them for the compiler.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/paths/url_path.h"
#include "common/text/text_encoding.h"
#include "plugins/output/modchm/help_files.h"
#include "plugins/output/modchm/modchm_string_ids.h"
#include "plugins/output/modchm/project_files.h"
#include "common/files/utf8_files.h"
#include "common/text/system_error_text.h"
#include "interfaces/record_flags.h"

namespace modchm {

namespace {

struct Popup {
  std::string name;
  uint32_t number;
  std::string text;
};

std::string TrimmedText(const RecordNode* topic) {
  std::string text = RecordData<ZepTopicTextData>(topic)->text;
  while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.pop_back();
  return text;
}

// Context strings lie under the header-file records of the header-files
// record.
void CollectContextStrings(const RecordNode* first, std::vector<const RecordNode*>* names) {
  for (const RecordNode* r = first; r; r = r->next) {
    if (r->type == REC_ZEP_CONTEXTSTRING) names->push_back(r);
    CollectContextStrings(r->child, names);
  }
}

bool WriteText(const std::string& path, const std::string& bytes) {
  HelpFile out;
  if (!out.Open(path)) return false;
  WriteBufferedBytes(out.file(), bytes.data(), static_cast<uint32_t>(bytes.size()));
  return out.Close() != 0;
}

// The number the application's header gives a popup's context string:
// the build numbered the string's bookmark so (one without a page); 0 when
// the header does not give the name.
uint32_t PopupNumber(const BuildContext* context, const char* name) {
  for (const RecordNode* b = context->bookmarks; b; b = b->next) {
    const auto* bookmark = RecordData<BookmarkRecord>(b);
    if (b->type == REC_BOOKMARK && !bookmark->topic && strcmp(bookmark->name, name) == 0)
      return static_cast<uint32_t>(bookmark->contextNumber);
  }
  return 0;
}

}  // namespace

int WriteTextPopups(BuildContext* context) {
  if (!EngineSettingsOf(context)) return 0;
  RecordNode* project = context->kitProject;
  if (!project || project->type != REC_ZEP_PROJECT) return 1;
  const std::string folder = OutputFolderOf(context);
  // The popups of an earlier build must not pass for this one's.
  if (!tsl::RemoveFileIfPresent(folder + "textpopups.txt")) {
    Report(REPORT_ERROR, IDS_CANT_DELETE, (folder + "textpopups.txt").c_str(), tsl::SystemErrorText(GetLastError()).c_str());
    return 0;
  }
  const auto* kit = RecordData<ZepProjectData>(project);
  const RecordNode* textOnly = kit->textOnly;
  if (!textOnly || !textOnly->child) return 1;
  Report(REPORT_PLAIN, IDS_CREATING_POPUPS, "textpopups.txt");

  std::vector<Popup> popups;
  std::vector<const RecordNode*> names;
  if (kit->headerFiles) CollectContextStrings(kit->headerFiles->child, &names);
  for (const RecordNode* name : names) {
    const auto* data = RecordData<ZepContextStringData>(name);
    if (!data->topic || data->topic->parent != textOnly || data->topic->type != REC_ZEP_TOPICTEXT)
      continue;
    const std::string text = TrimmedText(data->topic);
    if (text.empty()) {
      Report(REPORT_INFO, IDS_EMPTY_POPUP, RecordData<ZepTopicTextData>(data->topic)->title);
      continue;
    }
    const uint32_t number = PopupNumber(context, data->name);
    if (number) popups.push_back({data->name, number, text});
  }
  const auto* header = kit->headerFiles ? RecordData<ZepHeaderFilesData>(kit->headerFiles) : nullptr;
  if (header && (header->attrib & HEADERFILES_SYNTAX_MASK) && header->inc[0]) {
    for (const RecordNode* topic = textOnly->child; topic; topic = topic->next) {
      if (topic->type != REC_ZEP_TOPICTEXT) continue;
      const std::string text = TrimmedText(topic);
      if (text.empty()) continue;
      char name[32];
      const auto id = static_cast<uint32_t>(RecordData<ZepTopicTextData>(topic)->id);
      snprintf(name, sizeof name, "IDH_ZEP%08X", static_cast<unsigned>(id));
      popups.push_back({name, id, text});
    }
  }

  std::string topics;
  std::string defines;
  for (const Popup& popup : popups) {
    if (!topics.empty()) topics += "\r\n";
    topics += ".topic " + popup.name + "\r\n" + tsl::Utf8ToCodePageClosest(popup.text, HelpCodePage());
    defines += "#define " + popup.name + " " + std::to_string(popup.number) + "\r\n";
  }
  const bool written = WriteText(folder + "textpopups.txt", topics);
  if (written) context->services.AddToOutputFileList(context, "textpopups.txt");
  if (!tsl::RemoveFileIfPresent(folder + "textpopups.h")) {
    Report(REPORT_ERROR, IDS_CANT_DELETE, (folder + "textpopups.h").c_str(), tsl::SystemErrorText(GetLastError()).c_str());
    return 0;
  }
  const bool numbered = WriteText(folder + "textpopups.h", defines);
  if (numbered) context->services.AddToOutputFileList(context, "textpopups.h");
  return written && numbered ? 1 : 0;
}

}  // namespace modchm
