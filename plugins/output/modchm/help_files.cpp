// The writers' shared pieces.
#include "plugins/output/modchm/help_files.h"

#include <vector>

#include "common/text/text_encoding.h"
#include "plugins/output/modchm/modchm_string_ids.h"

namespace modchm {

UINT HelpCodePage() { return tsl::AnsiCodePageOfLanguage(kHelpLanguage); }

RecordNode* EngineSettingsOf(const BuildContext* context) {
  if (!context || !context->globalProperties) return nullptr;
  return RecordData<GlobalPropertiesData>(context->globalProperties)->engineSettings;
}

void CollectContentsTopics(RecordNode* first, std::vector<RecordNode*>* topics) {
  for (RecordNode* r = first; r; r = r->next) {
    if (r->type == REC_TOPIC) topics->push_back(r);
    CollectContentsTopics(r->child, topics);
  }
}

RecordNode* FirstContentsTopic(const BuildContext* context) {
  if (!context || !context->contentsHead) return nullptr;
  std::vector<RecordNode*> topics;
  CollectContentsTopics(*context->contentsHead, &topics);
  return topics.empty() ? nullptr : topics.front();
}

HelpFile::~HelpFile() {
  if (open_) Close();
}

int HelpFile::Open(const std::string& path) {
  if (!OpenBufferedFile(&file_, path.c_str(), GENERIC_WRITE)) {
    Report(REPORT_ERROR, IDS_CANT_CREATE, path.c_str());
    return 0;
  }
  open_ = true;
  return 1;
}

int HelpFile::Close() {
  if (!open_) return 0;
  open_ = false;
  const bool failed = file_.done != 0;
  const std::string path = file_.path;
  if (!CloseBufferedFile(&file_) || failed) {
    Report(REPORT_ERROR, IDS_CANT_WRITE, path.c_str());
    DeleteFileA(path.c_str());
    return 0;
  }
  return 1;
}

void HelpFile::Line(std::string_view text) { WriteBufferedLine(&file_, std::string(text).c_str()); }

void HelpFile::TextLine(std::string_view utf8) {
  Line(tsl::Utf8ToCodePageClosest(utf8, HelpCodePage()));
}

void HelpFile::Param(const char* name, std::string_view utf8Value) {
  std::string line = "<param name=\"";
  line += name;
  line += "\" value=\"";
  // Bytes 160-255 are letters of the code page here, not Latin-1: only
  // what would end the value or start markup becomes a reference.
  for (unsigned char c : tsl::Utf8ToCodePageClosest(utf8Value, HelpCodePage())) {
    if (c < 32 || c == '"' || c == '&' || c == '<' || c == '>')
      line += "&#" + std::to_string(c) + ";";
    else
      line += static_cast<char>(c);
  }
  line += "\">";
  Line(line);
}

}  // namespace modchm
