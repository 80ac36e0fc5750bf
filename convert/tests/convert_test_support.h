// Doubles and helpers of the topic writer's tests: a host that records
// reports, documents read from temporary files, fixture paths.
#pragma once

#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/files/buffered_file.h"
#include "common/records/node_pool_source.h"
#include "common/text/small_html_tag_reader.h"
#include "common/tests/support/record_builders.h"
#include "common/tests/support/test_support.h"
#include "convert/build_services.h"
#include "convert/convert_host.h"
#include "convert/list_tables.h"
#include "convert/reader/word_html_tag_reader.h"
#include "convert/shared/topic_handlers.h"
#include "convert/index/word_chars.h"
#include "convert/topics/topic_split.h"
#include "convert/index/word_index.h"
#include "interfaces/modbase.h"

namespace converttest {

struct Report {
  int level;
  UINT id;
  std::string argument;
  std::string second = {};
  std::string third = {};
  bool operator==(const Report&) const = default;
};

// A host that records every report; level 0 answers whether an error
// (level 4) was reported.
class ReportLog {
 public:
  ReportLog() : host_{&ReportLog::Record, this} {}
  const ConvertHost& host() const { return host_; }
  const std::vector<Report>& reports() const { return reports_; }

 private:
  static int __stdcall Record(void* self, int level, UINT id, const char* argument,
                              const char* second, const char* third) {
    auto* log = static_cast<ReportLog*>(self);
    if (level == 0) {
      for (const Report& r : log->reports_)
        if (r.level >= 4) return 1;
      return 0;
    }
    log->reports_.push_back(
        {level, id, argument ? argument : "", second ? second : "", third ? third : ""});
    return 0;
  }
  ConvertHost host_;
  std::vector<Report> reports_;
};

// A document on disk opened for reading as the build reads it: decoded
// from its code page (its declaration, else UTF-8 or ANSI) into UTF-8.
class Document {
 public:
  explicit Document(std::string_view bytes) : file_(std::make_unique<BufferedFile>()) {
    const std::string path = dir_.file("document.htm");
    tsltest::WriteFileBytes(path, bytes);
    opened_ = OpenDecodedPage(file_.get(), path.c_str());
  }
  ~Document() {
    if (opened_) CloseDecodedPage(file_.get());
  }
  BufferedFile* get() const { return file_.get(); }
  bool opened() const { return opened_; }

 private:
  tsltest::TempDir dir_;
  std::unique_ptr<BufferedFile> file_;
  bool opened_ = false;
};

// The node pool with room for exactly `room` more tag records and no page
// to be had beyond: the reader runs out of memory at the tag record after
// those. Everything held goes back, and pages come again, at the end.
class TagPoolRoom {
 public:
  explicit TagPoolRoom(int room) {
    // One tag first, with pages to be had, so that a page of their size is
    // there to be filled.
    if (RecordNode* first = NewTagRecord("")) held_.push_back(first);
    previous_ = SetNodePoolPageSource(NoPages);
    while (RecordNode* tag = NewTagRecord("")) held_.push_back(tag);
    for (int i = 0; i < room && !held_.empty(); ++i) {
      DeleteAllFromLinkedList(&held_.back());
      held_.pop_back();
    }
  }
  ~TagPoolRoom() {
    for (RecordNode*& tag : held_) DeleteAllFromLinkedList(&tag);
    SetNodePoolPageSource(previous_);
  }
  TagPoolRoom(const TagPoolRoom&) = delete;
  TagPoolRoom& operator=(const TagPoolRoom&) = delete;

 private:
  static void* TSL_API NoPages(unsigned) { return nullptr; }
  std::vector<RecordNode*> held_;
  NodePoolPageSource previous_ = nullptr;
};

// A folder named by an environment variable of the test, or empty.
inline std::string FolderFromEnvironment(const char* name) {
  const char* value = getenv(name);
  return value ? value : "";
}

inline std::string FixturePath(const std::string& name) {
  return FolderFromEnvironment("TSL_CONVERT_FIXTURES") + "\\" + name;
}

// The pages Word saved, kept beside the repository (none when the folder
// is not there).
inline std::vector<std::string> WordPages() {
  std::vector<std::string> pages;
  const std::string folder = FolderFromEnvironment("TSL_WORDHTML");
  WIN32_FIND_DATAA found;
  HANDLE search = folder.empty() ? INVALID_HANDLE_VALUE
                                 : FindFirstFileA((folder + "\\*.htm").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return pages;
  do pages.push_back(folder + "\\" + found.cFileName);
  while (FindNextFileA(search, &found));
  FindClose(search);
  return pages;
}

// Picture names around a path's length: one that fits, and a local one
// and a web one longer than a path can be.
struct PictureNamesAroundAPath {
  std::string fits = "pictures/" + std::string(200, 'f') + ".gif";
  std::string local = "pictures/" + std::string(300, 'p') + ".gif";
  std::string web = "http://example.com/" + std::string(300, 'w') + ".gif";
};

// A zeroed build context around one Word HTML document: global
// properties with an output folder in a fresh temporary folder, the
// document's toc-item with its page styles, and the service slots the
// writer calls: WriteToHtmlFile records the pass-2 text of each topic page,
// AddToOutputFileList the paths, CreateUniqueFilename is the real one.
// Reports go to the log given.
class BuildContextDouble {
 public:
  explicit BuildContextDouble(const ReportLog& log) {
    current_ = this;
    SetTopicWriterHost(log.host());
    context_ = static_cast<BuildContext*>(calloc(1, sizeof(BuildContext)));
    conversion_ = std::make_unique<ConversionOwner>(context_);
    properties_ = tsltest::NewRecord<GlobalPropertiesData>(REC_GLOBAL_PROPERTIES, &global_);
    tsltest::SetText(global_->src, (output_.path() + "\\").c_str());
    tsltest::SetText(global_->name, "default");
    tsltest::SetText(global_->ext, ".htm");
    global_->size = 128;
    TocItemData* item = nullptr;
    tocItem_ = tsltest::NewRecord<TocItemData>(REC_TOC_ITEM, &item);
    tsltest::SetText(item->src, (output_.path() + "\\document.htm").c_str());
    tsltest::SetText(item->title, "Document title");
    pageStyles_ = tsltest::NewPlainRecord(0, REC_PAGE_STYLES);
    AppendToLinkedList(&item->fileLayout, tocItem_, pageStyles_, nullptr);
    context_->globalProperties = properties_;
    context_->emptyTagEnd[0] = ' ';
    context_->emptyTagEnd[1] = '/';
    context_->emptyTagEnd[2] = '>';
    context_->imageFolder = "Images";
    context_->projectPath = "C:\\Projects\\Manual.tsl";
    context_->services.WriteToHtmlFile = &BuildContextDouble::RecordWrite;
    context_->services.AddToOutputFileList = &BuildContextDouble::RecordOutputFile;
    context_->services.CopyFileToOutput = &BuildContextDouble::RecordCopy;
    context_->services.CreateUniqueFilename = CreateUniqueFilename;
    // No locale file is looked for: the standard characters always load.
    (void)LoadWordCharTable(context_->wordChars, nullptr, nullptr);
    BuildLetterBucketTable(context_->letterBuckets);
  }
  ~BuildContextDouble() {
    for (RecordNode* rule = context_->cssRecords; rule;) {
      RecordNode* next = rule->next;
      rule->next = rule->prev = nullptr;
      DeleteTagRecord(&rule);
      rule = next;
    }
    RecordNode** lists[] = {&contents_, &context_->looseTopics, &context_->glossaryTopics,
                            &context_->bookmarks, &context_->styleSheetFiles,
                            &context_->fileNames, &context_->indexEntries,
                            &context_->outputFiles, &context_->copiedFiles, &context_->words,
                            &tocItem_, &properties_};
    conversion_->get().ForgetListTables();
    for (RecordNode** list : lists) DeleteAllFromLinkedList(list);
    conversion_.reset();
    free(context_);
    current_ = nullptr;
  }
  BuildContextDouble(const BuildContextDouble&) = delete;
  BuildContextDouble& operator=(const BuildContextDouble&) = delete;

  BuildContext* get() const { return context_; }
  // The conversion the double owns for its context, which the walk is handed.
  Conversion& conversion() const { return conversion_->get(); }
  GlobalPropertiesData* properties() const { return global_; }
  const std::string& outputFolder() const { return output_.path(); }
  RecordNode* contents() const { return contents_; }

  // Where the document is read from: its links and pictures are looked for
  // beside it (by default a document.htm in the output folder).
  void SetDocumentPath(const std::string& path) {
    tsltest::SetText(RecordData<TocItemData>(tocItem_)->src, path.c_str());
  }

  // A paragraph style of the document that starts topics of that level.
  RecordNode* AddPageStyle(const char* tag, const char* className, int level) {
    ClassData* data = nullptr;
    RecordNode* style = tsltest::NewRecord<ClassData>(REC_CLASS, &data);
    tsltest::SetText(data->tag, tag);
    tsltest::SetText(data->className, className);
    ActionData* action = nullptr;
    RecordNode* record = tsltest::NewRecord<ActionData>(REC_ACTION, &action);
    action->level = level;
    action->type = REC_PAGE_STYLES;
    AppendToLinkedList(&style->child, style, record, nullptr);
    AppendToLinkedList(&pageStyles_->child, pageStyles_, style, nullptr);
    return style;
  }

  // A record of the project's global settings, after the global properties.
  RecordNode* AddGlobalSetting(RecordNode* record) {
    AppendToLinkedList(&properties_, nullptr, record, nullptr);
    return record;
  }
  // A style class of the document under para-styles (6) or char-styles (7).
  RecordNode* AddStyleClass(int16_t folderType, const char* tag, const char* className) {
    RecordNode* folder = nullptr;
    for (RecordNode* f = RecordData<TocItemData>(tocItem_)->fileLayout; f; f = f->next)
      if (f->type == folderType) folder = f;
    if (!folder) {
      folder = tsltest::NewPlainRecord(0, folderType);
      AppendToLinkedList(&RecordData<TocItemData>(tocItem_)->fileLayout, tocItem_, folder, nullptr);
    }
    ClassData* data = nullptr;
    RecordNode* style = tsltest::NewRecord<ClassData>(REC_CLASS, &data);
    tsltest::SetText(data->tag, tag);
    tsltest::SetText(data->className, className);
    AppendToLinkedList(&folder->child, folder, style, nullptr);
    return style;
  }
  // Files the writer copied into the output, as it named them.
  const std::vector<std::string>& copiedFiles() const { return copied_; }

  // Runs one pass over the document as the build driver does: the topic
  // counter restarts, the per-document state is zeroed.
  // mode: how the walk runs (TOPIC_WALK_COPY for a page copied as it stands).
  void RunPass(int pass, const std::string& html, int mode = 0) {
    Document document(html);
    RunPass(pass, document.get(), mode);
  }
  // A pass over a document opened beforehand (a benchmark times the walk
  // alone).
  void RunPass(int pass, BufferedFile* document, int mode = 0) {
    context_->pass = pass;
    context_->topicCount = 0;
    memset(&context_->contentsHead, 0,
           sizeof(BuildContext) - offsetof(BuildContext, contentsHead));
    context_->contentsHead = &contents_;
    context_->headingLevel = 1;
    context_->currentTocItem = tocItem_;
    context_->writer.noHeadingYet = 1;
    context_->writer.htmlFile = -1;
    WalkWordHtml(document, context_, conversion_->get(), mode);
  }
  // Both passes, as a build runs them.
  void Build(const std::string& html) {
    RunPass(1, html);
    RunPass(2, html);
  }

  // The text written into each page in pass 2, by output file name; the
  // page frame (head, body start and end) is left out, so that only the
  // topic's own content is compared.
  std::map<std::string, std::string> PageBodies() const {
    std::map<std::string, std::string> bodies;
    for (const auto& [file, text] : pages_) {
      size_t begin = text.find("<body");
      begin = begin == std::string::npos ? 0 : text.find('>', begin) + 1;
      const size_t end = text.find("</body>", begin);
      bodies[file] = text.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
    }
    return bodies;
  }
  // Everything written into each page in pass 2, frame included.
  const std::map<std::string, std::string>& pages() const { return pages_; }
  const std::vector<std::string>& outputFiles() const { return outputList_; }

  // Every topic of the build in contents order (pre-order), then the
  // topics outside the contents.
  std::vector<const RecordNode*> Topics() const {
    std::vector<const RecordNode*> topics;
    AddTopics(contents_, &topics);
    AddTopics(context_->looseTopics, &topics);
    return topics;
  }
  // A file's name without the output folder.
  std::string NameOf(const RecordNode* topic) const {
    std::string file = RecordData<TopicRecord>(topic)->file;
    const size_t slash = file.find_last_of('\\');
    return slash == std::string::npos ? file : file.substr(slash + 1);
  }

 private:
  static void AddTopics(const RecordNode* first, std::vector<const RecordNode*>* topics) {
    for (; first; first = first->next) {
      topics->push_back(first);
      AddTopics(first->child, topics);
    }
  }
  static int TSL_API RecordWrite(BuildContext* context, const char* text) {
    if (context->pass != 2) return 1;
    const RecordNode* topic = context->currentTopic;
    current_->pages_[topic ? current_->NameOf(topic) : ""] += text;
    return 1;
  }
  static void TSL_API RecordOutputFile(BuildContext*, const char* path) {
    current_->outputList_.push_back(path);
  }
  // Copies nothing: the link becomes "<subfolder>/<name>".
  static int TSL_API RecordCopy(BuildContext*, char* path, const char* subfolder) {
    current_->copied_.push_back(path);
    std::string name = path;
    name = name.substr(name.find_last_of("\\/") == std::string::npos ? 0 : name.find_last_of("\\/") + 1);
    const std::string link = (subfolder ? std::string(subfolder) + "/" : std::string()) + name;
    lstrcpynA(path, link.c_str(), MAX_PATH);
    return 1;
  }

  static inline BuildContextDouble* current_ = nullptr;
  tsltest::TempDir output_;
  BuildContext* context_ = nullptr;
  std::unique_ptr<ConversionOwner> conversion_;
  RecordNode* properties_ = nullptr;
  GlobalPropertiesData* global_ = nullptr;
  RecordNode* tocItem_ = nullptr;
  RecordNode* pageStyles_ = nullptr;
  RecordNode* contents_ = nullptr;
  std::map<std::string, std::string> pages_;
  std::vector<std::string> outputList_;
  std::vector<std::string> copied_;
};

}  // namespace converttest
