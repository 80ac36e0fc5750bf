// A build as the standard engine and its procs see it, made by hand: modbase
// bound and its modules loaded, global properties with an output folder,
// and a zeroed BuildContext whose service slots are recording doubles (page
// text, copied files) or modbase's own exports.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "common/text/small_html_tag_reader.h"
#include "interfaces/record_types.h"
#include "common/tests/support/test_support.h"
#include "host_binding.h"

namespace enginetest {

class BuildDouble {
 public:
  BuildDouble() {
    ok_ = host_.Bind(hosttest::CopyModbase(folder_.path())) == 1;
    if (!ok_) return;
    host_.LoadModules();
    current_ = this;
    output_ = folder_.path() + "\\out\\";
    CreateDirectoryA(output_.c_str(), nullptr);
    global_ = Create(REC_GLOBAL_PROPERTIES, 1, nullptr);
    lstrcpyA(RecordData<GlobalPropertiesData>(global_)->src, output_.c_str());
    context_ = static_cast<BuildContext*>(calloc(1, sizeof(BuildContext)));
    context_->globalProperties = global_;
    context_->engine = host_.table.GetModulePntr(1, 7);
    projectPath_ = folder_.path() + "\\manual.tsl";
    context_->projectPath = projectPath_.c_str();
    context_->imageFolder = "Images";
    context_->pass = 2;
    lstrcpyA(context_->emptyTagEnd, " />");
    BuildServices& services = context_->services;
    services.WriteToHtmlFile = RecordPageText;
    services.SetTagValue = SetValue;
    services.RemoveTagValue = RemoveValue;
    services.CopyFileToOutput = CopyIntoOutput;
    services.AddCssStringRecord = host_.Export<AddCssStringRecordProc>("AddCssStringRecord");
    services.AddStyleToCss = RecordStyle;
    services.AddToOutputFileList = RecordOutputFile;
  }
  ~BuildDouble() {
    if (!context_) return;
    for (RecordNode** list : {&context_->cssRecords, &context_->outputFiles, &contents_}) {
      if (*list) host_.table.DeleteAllFromLinkedList(list);
    }
    free(context_);
    current_ = nullptr;
  }
  BuildDouble(const BuildDouble&) = delete;
  BuildDouble& operator=(const BuildDouble&) = delete;

  bool ok() const { return ok_; }
  hosttest::HostBinding& host() { return host_; }
  BuildContext* context() { return context_; }
  RecordNode* global() { return global_; }
  const std::string& output() const { return output_; }
  const std::string& folder() const { return folder_.path(); }
  // Text written into the page through slot 29, in order.
  std::string page;
  // Paths given to slot 35, with the subfolder: "Execute|C:\x\a.txt".
  std::vector<std::string> copies;
  // Rules asked of slot 30: "selector<style record type" (no "<" without
  // a style record); each becomes an empty rule of the CSS list.
  std::vector<std::string> styles;
  // Paths given to slot 40, the build's list of the files it wrote.
  std::vector<std::string> outputFiles;
  // Slot 35 answers this (and then rewrites the path to "<sub>/<name>").
  bool copySucceeds = true;
  // The copier's answer for a missing file: its path completed, 1, no copy.
  bool copyOnlyCompletesPath = false;

  RecordNode* Create(int type, WPARAM wParam, RecordNode* parent) {
    RecordHandler* handler = host_.table.GetRecordHandlerPntr(type);
    if (!handler) return nullptr;
    return reinterpret_cast<RecordNode*>(SendRecordMessage(handler, nullptr, RECM_CREATE, wParam,
                                                           reinterpret_cast<LPARAM>(parent)));
  }
  LRESULT Send(int module, int proc, LPARAM context, UINT message, WPARAM p1, LPARAM p2) {
    ModuleEntry* entry = host_.table.GetModulePntr(module, proc);
    return entry ? entry->proc(context, message, p1, p2) : -12345;
  }
  LRESULT Engine(UINT message, WPARAM p1, LPARAM p2, LPARAM context = 0) {
    return Send(1, 7, context, message, p1, p2);
  }
  // A topic of the contents tree; children hang below their parent.
  RecordNode* AddTopic(const char* title, const char* file, int level, RecordNode* parent = nullptr) {
    auto* topic = static_cast<RecordNode*>(
        host_.table.AllocateMemory(sizeof(RecordNode) + sizeof(TopicRecord)));
    topic->type = REC_TOPIC;
    TopicRecord* data = RecordData<TopicRecord>(topic);
    lstrcpyA(data->title, title);
    lstrcpyA(data->file, file);
    data->level = level;
    if (parent) {
      host_.table.AppendToLinkedList(&parent->child, parent, topic, nullptr);
    } else {
      host_.table.AppendToLinkedList(&contents_, nullptr, topic, nullptr);
      context_->contentsHead = &contents_;
    }
    return topic;
  }
  std::string Read(const std::string& name) const { return tsltest::ReadFileBytes(output_ + name); }

 private:
  static int TSL_API RecordPageText(BuildContext*, const char* text) {
    current_->page += text;
    return 1;
  }
  static void TSL_API SetValue(RecordNode* tag, const char* name, const char* value) {
    AddTagAttribute(tag, name, value);
  }
  static void TSL_API RemoveValue(RecordNode* tag, const char* name) {
    RemoveTagAttribute(tag, name);
  }
  static RecordNode* TSL_API RecordStyle(BuildContext* context, RecordNode*, const char* selector,
                                         RecordNode* style) {
    current_->styles.push_back(std::string(selector) +
                               (style ? "<" + std::to_string(style->type) : std::string()));
    return context->services.AddCssStringRecord(context, selector, "");
  }
  // Listed as modbase lists them, for the writers that read the list back.
  static void TSL_API RecordOutputFile(BuildContext* context, const char* path) {
    current_->outputFiles.push_back(path);
    auto* entry = static_cast<RecordNode*>(
        current_->host_.table.AllocateMemory(sizeof(RecordNode) + sizeof(OutputFileEntry)));
    entry->type = REC_OUTPUT_FILENAME;
    lstrcpynA(RecordData<OutputFileEntry>(entry)->path, path, sizeof(OutputFileEntry::path));
    current_->host_.table.AppendToLinkedList(&context->outputFiles, nullptr, entry, nullptr);
  }
  static int TSL_API CopyIntoOutput(BuildContext*, char* path, const char* subfolder) {
    current_->copies.push_back(std::string(subfolder ? subfolder : "") + "|" + path);
    if (!current_->copySucceeds) return 0;
    if (current_->copyOnlyCompletesPath) {
      lstrcpyA(path, (std::string("C:\\docs\\") + path).c_str());
      return 1;
    }
    const char* name = strrchr(path, '\\');
    const std::string link = std::string(subfolder ? subfolder : "") + "/" + (name ? name + 1 : path);
    lstrcpyA(path, link.c_str());
    return 1;
  }

  static inline BuildDouble* current_ = nullptr;
  tsltest::TempDir folder_;
  hosttest::HostBinding host_;
  bool ok_ = false;
  std::string output_;
  std::string projectPath_;
  RecordNode* global_ = nullptr;
  RecordNode* contents_ = nullptr;
  BuildContext* context_ = nullptr;
};

// Compares text with a golden file of host/tests/golden; on a difference
// the text is saved under the same name in the artifacts folder, to be
// looked at (and taken as the new golden file when it is right).
inline ::testing::AssertionResult MatchesGolden(const std::string& text, const char* name) {
  std::string path = TSL_HOST_TESTS_DIR;
  if (!path.empty() && path[0] == '/') path = "Z:" + path;
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  if (!tsltest::FileExists(path + "\\golden\\" + name)) {
    tsltest::WriteFileBytes(tsltest::ArtifactPath(name), text);
    return ::testing::AssertionFailure() << "missing golden file " << name
                                         << "; the text is written to the artifacts folder";
  }
  const std::string golden = tsltest::ReadFileBytes(path + "\\golden\\" + name);
  if (text == golden) return ::testing::AssertionSuccess();
  tsltest::WriteFileBytes(tsltest::ArtifactPath(name), text);
  return ::testing::AssertionFailure() << name << " differs; written to the artifacts folder:\n"
                                       << text;
}

// The values of a CSS rule as "name:value;" pairs.
inline std::string Declarations(const RecordNode* rule) {
  std::string text;
  for (const char* pair = RecordData<TagRecord>(rule)->values; pair && *pair;) {
    const char* value = pair + strlen(pair) + 1;
    text += std::string(pair) + ":" + value + ";";
    pair = value + strlen(value) + 1;
  }
  return text;
}

inline std::string Selector(const RecordNode* rule) { return RecordData<TagRecord>(rule)->name; }

}  // namespace enginetest
