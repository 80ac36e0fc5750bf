// A build double for the page writer's tests: a zeroed build context with
// an output folder, a project whose global settings the test fills, an
// engine and header/footer procs that record every message they get (in
// order, Wine-style), the real topic file writer behind WriteToHtmlFile,
// and a file copier that copies into the output folder.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "common/settings/settings.h"
#include "common/tests/support/record_builders.h"
#include "common/tests/support/test_support.h"
#include "convert/build_services.h"
#include "convert/tests/convert_test_support.h"
#include "convert/shared/topic_handlers.h"
#include "convert/shared/topic_page.h"
#include "interfaces/record_flags.h"

namespace pagetest {

// One message a proc received: "engine 33", "footer 35" ...
struct ProcCall {
  std::string proc;
  UINT message;
  // Lets a test compare the whole list of calls, order included, with an expected one.
  bool operator==(const ProcCall&) const = default;
};

// The procs and services are plain functions without a pointer to the double, so they find it
// through the static current_. Hence one double at a time: a second would take over the calls of
// the first, and its destructor would clear current_ and the registered callbacks for both.
class PageDouble {
 public:
  PageDouble() {
    current_ = this;
    folder = output_.path() + "\\";
    projectPath = project_.file("My Help.tsl");
    programDir_ = project_.path() + "\\program";
    CreateDirectoryA(programDir_.c_str(), nullptr);
    tsltest::WriteFileBytes(programDir_ + "\\Tessaline.js", "// runtime\r\n");
    tsltest::WriteFileBytes(programDir_ + "\\ZEP.js", "// kit runtime\r\n");
    // Members are constructed before this body runs, so registry_ and both temporary folders are
    // already in place when the option is written.
    EXPECT_TRUE(WriteOption(programDir_.c_str(), "ProgramDir"));

    context = std::make_unique<BuildContext>();
    ZeroMemory(context.get(), sizeof(BuildContext));
    // Made after the zeroing, which would wipe anything the owner puts into the context.
    conversionOwner_ = std::make_unique<ConversionOwner>(context.get());
    context->pass = 2;
    // The context points into the member string, so projectPath must stay unchanged while the
    // context is in use.
    context->projectPath = projectPath.c_str();
    context->imageFolder = "Images";
    lstrcpyA(context->emptyTagEnd, " />");
    // Zero, as the clearing left it, could pass for the handle of an open file.
    context->writer.htmlFile = -1;
    // The first two services are the real writers; the copier and the file list are the doubles
    // below.
    context->services.WriteToHtmlFile = WriteToHtmlFile;
    context->services.WriteDoctype = WriteDoctype;
    context->services.CopyFileToOutput = CopyIntoOutput;
    context->services.AddToOutputFileList = ListOutputFile;

    GlobalPropertiesData* global = nullptr;
    context->globalProperties = tsltest::NewRecord<GlobalPropertiesData>(REC_GLOBAL_PROPERTIES, &global);
    tsltest::SetText(global->src, output_.path().c_str());
    tsltest::SetText(global->name, "default");
    tsltest::SetText(global->ext, ".htm");

    engine_.moduleNumber = MODULE_MODBASE;
    engine_.procId = 7;
    engine_.proc = EngineProc;
    context->engine = &engine_;
    // The ids are 1 for the header and 2 for the footer, the same numbers HeadFoot takes as its
    // item and FindProc looks up.
    for (int i = 0; i < 2; ++i) {
      furniture_[i].moduleNumber = MODULE_MODTRAIL;
      furniture_[i].procId = i + 1;
      furniture_[i].proc = i == 0 ? HeaderProc : FooterProc;
    }
    table.GetModulePntr = FindProc;
    table.GetVersionText = VersionText;
    SetTopicPageCallbacks(&table);
    SetTopicWriterHost(log.host());
  }

  ~PageDouble() {
    // A page left half written is dropped first, while its records and the output folder still
    // exist; the folder members go only after this body.
    if (TopicFileWriter(context.get())) DiscardTopicFile(context.get());
    DeleteAllFromLinkedList(&context->globalProperties);
    DeleteAllFromLinkedList(&context->writer.metaTags);
    DeleteAllFromLinkedList(&context->writer.scripts);
    DeleteAllFromLinkedList(&context->bodyTag);
    DeleteAllFromLinkedList(&topic_);
    // The table is a member, so its registration must not outlive the double.
    SetTopicPageCallbacks(nullptr);
    SetTopicWriterHost(ConvertHost{});
    current_ = nullptr;
  }
  // The context, the registered table and current_ hold addresses inside this object, which a copy
  // would not carry over.
  PageDouble(const PageDouble&) = delete;
  PageDouble& operator=(const PageDouble&) = delete;

  // A container under owner (children list) of the given type.
  static RecordNode* Folder(RecordNode* owner, int16_t type) {
    // The new record joins the owner's children and is freed with them; the pointer returned is
    // only for filling it.
    RecordNode* folder = tsltest::NewPlainRecord(0, type);
    folder->flags |= RECORD_CONTAINER;
    AppendToLinkedList(&owner->child, owner, folder, nullptr);
    return folder;
  }
  static RecordNode* Meta(RecordNode* metaTags, const char* name, const char* content,
                          int kind = 0) {
    MetaData* data = nullptr;
    RecordNode* meta = tsltest::NewRecord<MetaData>(REC_META, &data);
    data->kind = kind;
    tsltest::SetText(data->name, name);
    tsltest::SetText(data->content, content);
    AppendToLinkedList(&metaTags->child, metaTags, meta, nullptr);
    return meta;
  }
  // A headfoot record choosing the header proc (item 1) or footer proc (2).
  static RecordNode* HeadFoot(RecordNode* list, int item) {
    HeadFootData* data = nullptr;
    RecordNode* record = tsltest::NewRecord<HeadFootData>(REC_HEADFOOT, &data);
    // Module and item together are the key by which FindProc finds the proc; an item other than 1
    // or 2 finds none.
    data->module = MODULE_MODTRAIL;
    data->item = item;
    AppendToLinkedList(&list->child, list, record, nullptr);
    return record;
  }
  RecordNode* Project(int16_t type) {
    // Asking twice for the same type gives the same folder, so a test can add to it in several
    // steps.
    for (RecordNode* child = context->globalProperties->child; child; child = child->next)
      if (child->type == type) return child;
    return Folder(context->globalProperties, type);
  }
  LinksData* Links() {
    LinksData* data = nullptr;
    RecordNode* links = tsltest::NewRecord<LinksData>(REC_LINKS, &data);
    // This record hangs from properties instead of the child list, so no append sets its parent
    // and Project does not find it.
    links->parent = context->globalProperties;
    context->globalProperties->properties = links;
    return data;
  }

  // The current topic, with its file in the output folder.
  TopicRecord* Topic(const char* title, int level = 1, const char* file = "topic.htm") {
    // Frees the previous topic, so pointers from an earlier call are dead after this one.
    DeleteAllFromLinkedList(&topic_);
    TopicRecord* data = nullptr;
    topic_ = tsltest::NewRecord<TopicRecord>(REC_TOPIC, &data);
    tsltest::SetText(data->title, title);
    tsltest::SetText(data->file, (folder + file).c_str());
    data->level = level;
    data->options = TOPIC_OPTION_SHOWS_TITLE | TOPIC_OPTION_SEARCHABLE;
    data->number = 1;
    context->currentTopic = topic_;
    return data;
  }

  // Writes a whole page of the current topic with the given body text and
  // returns the file's bytes.
  std::string WritePage(const std::string& text = "<p>Text</p>") {
    // Needs a topic set by Topic beforehand. The steps follow the order of the page, and the file
    // is read back only after the end is written. A failed open returns a text that shows up in
    // the failing comparison.
    if (!OpenTopicFile(context.get())) return "(not opened)";
    WriteTopicHead(context.get(), conversion());
    WriteBodyTag(context.get(), conversion(), 0);
    WriteToHtmlFile(context.get(), text.c_str());
    WriteTopicEnd(context.get(), conversion(), 0);
    return tsltest::ReadFileBytes(RecordData<TopicRecord>(context->currentTopic)->file);
  }

  CallbackTable table{};
  std::unique_ptr<BuildContext> context;
  // The conversion the double owns for its context.
  Conversion& conversion() { return conversionOwner_->get(); }
  std::string folder;  // output folder, with a trailing backslash
  std::string projectPath;
  converttest::ReportLog log;
  std::vector<ProcCall> calls;
  std::vector<std::string> outputFiles;
  LRESULT headerLines = 0;  // the header proc's answer to EXTM_ISINUSE
  // How the engine answers EXTM_WRITEDOCTYPE: not at all, by writing its
  // prologue into the page, or into the work buffer.
  enum class Prologue { None,
                        ThroughPage,
                        IntoBuffer } enginePrologue = Prologue::None;
  static constexpr char kEnginePrologue[] = "<!DOCTYPE html><html>";

 private:
  static PageDouble* current_;
  // Declared after context and so destroyed before it, while the context it was built on still
  // exists.
  std::unique_ptr<ConversionOwner> conversionOwner_;

  static LRESULT Record(const char* proc, UINT message) {
    current_->calls.push_back({proc, message});
    // Only HeaderProc passes this answer on; the engine and the footer drop it and return 0.
    return message == EXTM_ISINUSE ? current_->headerLines : 0;
  }
  static LRESULT TSL_API EngineProc(LPARAM, UINT message, WPARAM p1, LPARAM p2) {
    Record("engine", message);
    // Here p2 carries the build context, and the prologue takes the same service as the rest of
    // the page. The proc returns 0 in each mode, so the caller learns of a prologue only from the
    // page or the buffer.
    if (message == EXTM_WRITEDOCTYPE && current_->enginePrologue == Prologue::ThroughPage)
      reinterpret_cast<BuildContext*>(p2)->services.WriteToHtmlFile(
          reinterpret_cast<BuildContext*>(p2), kEnginePrologue);
    // In this mode p1 is the work buffer, which must have room for the prologue and its
    // terminator.
    if (message == EXTM_WRITEDOCTYPE && current_->enginePrologue == Prologue::IntoBuffer)
      lstrcpyA(reinterpret_cast<char*>(p1), kEnginePrologue);
    return 0;
  }
  static LRESULT TSL_API HeaderProc(LPARAM, UINT message, WPARAM, LPARAM) {
    return Record("header", message);
  }
  static LRESULT TSL_API FooterProc(LPARAM, UINT message, WPARAM, LPARAM) {
    Record("footer", message);
    return 0;
  }
  static ModuleEntry* TSL_API FindProc(int moduleNumber, int procId) {
    // Searches the header and footer only; the engine is reached through the context.
    for (ModuleEntry& entry : current_->furniture_)
      if (entry.moduleNumber == moduleNumber && entry.procId == procId) return &entry;
    return nullptr;
  }
  // lstrcpyA returns its target, so the result is the length of the copied text, 13 characters.
  static int TSL_API VersionText(char* text) { return lstrlenA(lstrcpyA(text, "Tessaline 5.2")); }
  static int TSL_API CopyIntoOutput(BuildContext*, char* path, const char*) {
    const char* slash = strrchr(path, '\\');
    // A copy of the name, so writing it back into path below does not overlap its source.
    // "C:\pics\a.png" becomes "a.png", which always fits since it is no longer than the path. The
    // folder argument is ignored: files land directly in the output folder, replacing one of the
    // same name. On failure the path stays as it was.
    const std::string name = slash ? slash + 1 : path;
    if (!CopyFileA(path, (current_->folder + name).c_str(), FALSE)) return 0;
    lstrcpyA(path, name.c_str());
    return 1;
  }
  static void TSL_API ListOutputFile(BuildContext*, const char* path) {
    current_->outputFiles.push_back(path);
  }

  tsltest::PrivateUserRegistry registry_;
  tsltest::TempDir output_;
  tsltest::TempDir project_;
  std::string programDir_;
  ModuleEntry engine_{};
  ModuleEntry furniture_[2]{};
  RecordNode* topic_ = nullptr;
};

// Inline, so that several test files can include this header without defining the variable twice.
inline PageDouble* PageDouble::current_ = nullptr;

// The page's lines (CR LF removed), for comparisons that show the line.
inline std::vector<std::string> PageLines(const std::string& page) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < page.size()) {
    size_t end = page.find("\r\n", start);
    // A last line without CR LF still counts, while a closing CR LF adds no empty line.
    // "a\r\n\r\nb" gives "a", "" and "b"; start then moves past the size and ends the loop.
    if (end == std::string::npos) end = page.size();
    lines.push_back(page.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

inline bool Contains(const std::string& text, const std::string& part) {
  // An empty part is found in every text.
  return text.find(part) != std::string::npos;
}

}  // namespace pagetest
