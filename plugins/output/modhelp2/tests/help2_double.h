// A build made by hand for the Help 2 writers: modbase bound, the engine's
// records registered and its default settings in the global properties,
// topics, keywords, bookmarks and output files added by the tests.
#pragma once

#include <string>
#include <vector>

#include "host/tests/engine_context_double.h"
#include "plugins/output/modhelp2/collection_files.h"
#include "plugins/output/modhelp2/h2_records.h"
#include "plugins/shared/plugin_records.h"

namespace h2test {

class Help2Double {
 public:
  Help2Double() {
    if (!build_.ok()) return;
    tslplugin::SetTable(&build_.host().table);
    modhelp2::RegisterEngineRecords();
    settings_ = modhelp2::CreateDefaultSettings();
    RecordData<GlobalPropertiesData>(build_.global())->engineSettings = settings_;
    lstrcpyA(RecordData<GlobalPropertiesData>(build_.global())->ext, ".htm");
    build_.context()->services.AddToOutputFileList = ListFile;
    current_ = this;
  }
  ~Help2Double() {
    CallbackTable& table = build_.host().table;
    for (RecordNode** list : {&build_.context()->indexEntries, &build_.context()->outputFiles,
                              &build_.context()->bookmarks, &build_.context()->looseTopics,
                              &settings_}) {
      if (*list) table.DeleteAllFromLinkedList(list);
    }
    tslplugin::SetTable(nullptr);
    current_ = nullptr;
  }

  bool ok() { return build_.ok() && settings_; }
  enginetest::BuildDouble& build() { return build_; }
  BuildContext* context() { return build_.context(); }
  RecordNode* settings() { return settings_; }
  modhelp2::H2Settings found() { return modhelp2::FindH2Settings(settings_); }
  // Names the project (its file name without extension names the files).
  void SetProject(const std::string& name) {
    project_ = build_.folder() + "\\" + name + ".tsl";
    build_.context()->projectPath = project_.c_str();
  }

  // An index entry of the sorted list, of kind "" unless given.
  RecordNode* AddKeyword(const char* keyword, const char* kind = "") {
    auto* entry = New(REC_INDEX_ENTRY, sizeof(IndexEntry), &build_.context()->indexEntries);
    lstrcpyA(RecordData<IndexEntry>(entry)->keyword, keyword);
    lstrcpyA(RecordData<IndexEntry>(entry)->indexType, kind);
    return entry;
  }
  static void Refer(RecordNode* topic, RecordNode* entry) {
    RecordNode** keys = RecordData<TopicRecord>(topic)->keywords;
    while (*keys) ++keys;
    *keys = entry;
  }
  RecordNode* AddBookmark(const char* name, RecordNode* topic) {
    auto* bookmark = New(REC_BOOKMARK, sizeof(BookmarkRecord), &build_.context()->bookmarks);
    lstrcpyA(RecordData<BookmarkRecord>(bookmark)->name, name);
    RecordData<BookmarkRecord>(bookmark)->topic = topic;
    return bookmark;
  }
  std::vector<std::string> listed;  // AddToOutputFileList, in order
  void AddOutputFile(const char* path) {
    auto* entry = New(31, sizeof(OutputFileEntry), &build_.context()->outputFiles);
    lstrcpyA(RecordData<OutputFileEntry>(entry)->path, path);
  }

  std::string Read(const std::string& name) { return build_.Read(name); }
  // The lines of a file inside its root element, without their CR LF.
  std::vector<std::string> Body(const std::string& name) {
    const std::string text = Read(name);
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
      lines.push_back(text.substr(start, end - start));
    if (lines.size() < 4) return {};
    return std::vector<std::string>(lines.begin() + 3, lines.end() - 1);
  }

 private:
  // Listed files also join the build's output-file list, which the
  // include file is written from.
  static void TSL_API ListFile(BuildContext*, const char* path) {
    current_->listed.push_back(path);
    current_->AddOutputFile(path);
  }
  RecordNode* New(int type, size_t size, RecordNode** head) {
    CallbackTable& table = build_.host().table;
    auto* record = static_cast<RecordNode*>(
        table.AllocateMemory(static_cast<unsigned>(sizeof(RecordNode) + size)));
    record->type = static_cast<int16_t>(type);
    table.AppendToLinkedList(head, nullptr, record, nullptr);
    return record;
  }

  static inline Help2Double* current_ = nullptr;
  enginetest::BuildDouble build_;
  RecordNode* settings_ = nullptr;
  std::string project_;
};

}  // namespace h2test
