// A build made by hand for the help-set writers: modbase bound, the
// engine's records registered and its default settings in the global
// properties, topics, keywords and output files added by the tests.
#pragma once

#include <string>
#include <vector>

#include "host/tests/engine_context_double.h"
#include "plugins/output/modjavahelp/help_set_files.h"
#include "plugins/output/modjavahelp/jh_records.h"
#include "plugins/shared/plugin_records.h"

namespace jhtest {

class HelpSetDouble {
 public:
  HelpSetDouble() {
    if (!build_.ok()) return;
    tslplugin::SetTable(&build_.host().table);
    modjavahelp::RegisterEngineRecords();
    settings_ = modjavahelp::CreateDefaultSettings();
    RecordData<GlobalPropertiesData>(build_.global())->engineSettings = settings_;
    lstrcpyA(RecordData<GlobalPropertiesData>(build_.global())->ext, ".htm");
  }
  ~HelpSetDouble() {
    CallbackTable& table = build_.host().table;
    for (RecordNode** list : {&build_.context()->indexEntries, &build_.context()->outputFiles,
                              &build_.context()->looseTopics, &build_.context()->glossaryTopics,
                              &settings_}) {
      if (*list) table.DeleteAllFromLinkedList(list);
    }
    tslplugin::SetTable(nullptr);
  }

  bool ok() { return build_.ok() && settings_; }
  enginetest::BuildDouble& build() { return build_; }
  BuildContext* context() { return build_.context(); }
  RecordNode* settings() { return settings_; }
  JhTabsData* tabs() {
    return RecordData<JhTabsData>(tslplugin::FindPropertyOf(settings_, REC_JHTABS));
  }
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
  // A topic outside the contents (level 9 popup, 10 glossary).
  RecordNode* AddLooseTopic(const char* title, const char* file, int level) {
    RecordNode** list =
        level == 10 ? &build_.context()->glossaryTopics : &build_.context()->looseTopics;
    auto* topic = New(REC_TOPIC, sizeof(TopicRecord), list);
    lstrcpyA(RecordData<TopicRecord>(topic)->title, title);
    lstrcpyA(RecordData<TopicRecord>(topic)->file, file);
    RecordData<TopicRecord>(topic)->level = level;
    return topic;
  }
  void AddOutputFile(const char* path) {
    auto* entry = New(31, sizeof(OutputFileEntry), &build_.context()->outputFiles);
    lstrcpyA(RecordData<OutputFileEntry>(entry)->path, path);
  }

  std::string Read(const std::string& name) { return build_.Read(name); }
  // The lines of a file between its root's start and end tags, without
  // their CR LF.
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
  RecordNode* New(int type, size_t size, RecordNode** head) {
    CallbackTable& table = build_.host().table;
    auto* record = static_cast<RecordNode*>(
        table.AllocateMemory(static_cast<unsigned>(sizeof(RecordNode) + size)));
    record->type = static_cast<int16_t>(type);
    table.AppendToLinkedList(head, nullptr, record, nullptr);
    return record;
  }

  enginetest::BuildDouble build_;
  RecordNode* settings_ = nullptr;
  std::string project_;
};

}  // namespace jhtest
