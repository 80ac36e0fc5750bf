// A build made by hand for an output engine's file writers: modbase bound,
// the engine's records registered and its default settings in the global
// properties; topics, keywords, bookmarks and output files are added by the
// tests. Also the round trip of an example project's engine settings
// through the host's project reader and writer.
#pragma once

#include <string>
#include <vector>

#include "host/tests/engine_context_double.h"
#include "plugins/shared/plugin_records.h"

namespace enginetest {

class EngineWritersDouble {
 public:
  // The engine's record registration and its default settings (the
  // contents pane's share given, 0 for the engine's default).
  EngineWritersDouble(void (*registerRecords)(), RecordNode* (*createSettings)(int32_t)) {
    if (!build_.ok()) return;
    tslplugin::SetTable(&build_.host().table);
    registerRecords();
    settings_ = createSettings(0);
    RecordData<GlobalPropertiesData>(build_.global())->engineSettings = settings_;
    lstrcpyA(RecordData<GlobalPropertiesData>(build_.global())->ext, ".htm");
  }
  ~EngineWritersDouble() {
    CallbackTable& table = build_.host().table;
    // The settings are not freed here: they were given to the global
    // properties record, which frees them when the host deletes its global
    // settings (at unbind, or when a project read replaces them).
    for (RecordNode** list : {&build_.context()->indexEntries, &build_.context()->outputFiles,
                              &build_.context()->bookmarks, &build_.context()->looseTopics,
                              &build_.context()->glossaryTopics}) {
      if (*list) table.DeleteAllFromLinkedList(list);
    }
    tslplugin::SetTable(nullptr);
    if (current_ == this) current_ = nullptr;
  }
  EngineWritersDouble(const EngineWritersDouble&) = delete;
  EngineWritersDouble& operator=(const EngineWritersDouble&) = delete;

  bool ok() { return build_.ok() && settings_; }
  BuildDouble& build() { return build_; }
  BuildContext* context() { return build_.context(); }
  // The default settings made at the start; a project read by the host
  // replaces (and frees) them.
  RecordNode* settings() { return settings_; }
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
  // From here on the files the writers list (AddToOutputFileList) are kept
  // in `listed`, in order, and join the build's output-file list.
  void KeepListedFiles() {
    current_ = this;
    build_.context()->services.AddToOutputFileList = ListFile;
  }
  std::vector<std::string> listed;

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

  static inline EngineWritersDouble* current_ = nullptr;
  BuildDouble build_;
  RecordNode* settings_ = nullptr;
  std::string project_;
};

// The project's engine-module element, its lines ended by LF alone (the
// writer ends them with CR LF, the example in the source tree need not).
inline std::string EngineModuleOf(std::string project) {
  std::erase(project, '\r');
  const size_t start = project.find("<engine-module");
  const size_t end = project.find("</engine-module>");
  if (start == std::string::npos || end == std::string::npos) return {};
  return project.substr(start, end - start);
}

// An example project copied into the build's folder, read and written
// again by the host: its engine-module element before and after (both
// empty when the example or the host failed).
struct EngineModuleRoundTrip {
  std::string before;
  std::string after;
};
inline EngineModuleRoundTrip RoundTripEngineModule(BuildDouble& build, const std::string& example) {
  const std::string original = tsltest::ReadFileBytes(example);
  const std::string copy = build.folder() + "\\round_trip.tsl";
  if (original.empty() || !tsltest::WriteFileBytes(copy, original)) return {};
  if (build.host().ReadProject(copy) != 1 || build.host().WriteProject(copy) != 1) return {};
  return {EngineModuleOf(original), EngineModuleOf(tsltest::ReadFileBytes(copy))};
}

}  // namespace enginetest
