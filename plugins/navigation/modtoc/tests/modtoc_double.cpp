// The build double of modtoc's tests.
#include "modtoc_double.h"

#include <gtest/gtest.h>
#include <shlwapi.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <map>
#include <regex>
#include <string>

#include "common/settings/settings.h"
#include "common/tests/support/test_support.h"
#include "common/text/text_format.h"
#include "common/win/handles.h"

namespace modtoctest {

// Plays the build for modtoc's plug-ins. The constructor fills a callback table and a build
// context with doubles, InitProcs hands the table to the plug-ins, and the builder methods add the
// topics, keywords, words and frames a test needs. What the plug-ins produce lands in the output
// folder or in the object's page, rules and reports. Several callbacks get no object to work on,
// so they reach the test's state through BuildDouble::current, which allows one live instance at a
// time. ExpectMatchesGolden compares the resulting folder with a stored one.
BuildDouble* BuildDouble::current = nullptr;

namespace {

// Owns the handlers by record type. It is global, not part of BuildDouble, so UnregisterDouble has
// to empty it before the next test.
std::map<int, RecordHandler*> g_handlers;

// Properties form a singly linked chain through their properties field, apart from the next/prev
// list of siblings. Without a given predecessor the record goes to the end of the chain, or
// becomes the head of an empty one.
RecordNode* TSL_API AppendPropertyDouble(RecordNode** head, RecordNode* owner, RecordNode* record,
                                         RecordNode* after) {
  if (!after && *head) {
    after = *head;
    while (after->properties) after = after->properties;
  }
  record->parent = owner;
  record->properties = record->next = record->prev = record->child = nullptr;
  if (after) {
    after->properties = record;
  } else {
    *head = record;
  }
  return record;
}

// Returns the first property of the type, or null if there is none or the record itself is null.
// The wanted type is narrowed to 16 bits before it is compared with the stored one.
RecordNode* TSL_API FindPropertyDouble(RecordNode* record, int type) {
  for (RecordNode* p = record ? record->properties : nullptr; p; p = p->properties) {
    if (p->type == static_cast<int16_t>(type)) return p;
  }
  return nullptr;
}

RecordHandler* TSL_API RegisterHandlerDouble(int type, HINSTANCE module, int dialogId,
                                             RecordPageProc pageProc,
                                             const RecordDescriptor* descriptor) {
  // The first registration of a type wins: a later one gets the existing handler back and its own
  // arguments are ignored.
  if (g_handlers.count(type)) return g_handlers[type];
  auto* handler = new RecordHandler{nullptr, type, module, dialogId, pageProc, descriptor};
  g_handlers[type] = handler;
  return handler;
}

RecordHandler* TSL_API GetHandlerDouble(int type) {
  auto found = g_handlers.find(type);
  return found == g_handlers.end() ? nullptr : found->second;
}

// modbase's css-rule handler as the rule grids call it: RECM_CREATE makes
// a css-rule the last child of the given record.
INT_PTR CALLBACK CssRuleDouble(HWND, UINT message, WPARAM, LPARAM parent) {
  if (message != RECM_CREATE) return 0;
  auto* rule = static_cast<RecordNode*>(::AllocateMemory(RecordSize<CssRuleData>()));
  if (!rule) return 0;
  rule->type = REC_CSS_RULE;
  rule->image = 40;
  rule->order = 19;
  // With a null parent the rule is still created and returned, but belongs to no list.
  if (auto* owner = reinterpret_cast<RecordNode*>(parent)) ::AppendToLinkedList(&owner->child, owner, rule, nullptr);
  return reinterpret_cast<INT_PTR>(rule);
}

// Pointers handed out earlier by RegisterHandlerDouble or GetHandlerDouble dangle after this call.
void TSL_API UnregisterDouble() {
  for (auto& entry : g_handlers) delete entry.second;
  g_handlers.clear();
}

// Turns the text into a format string with ResolveResourceText, expands it with the variable
// arguments and keeps the result in reports as "level: message". Level 2 with "Missing %s" and
// "a.gif" would be kept as "2: Missing a.gif", provided the text resolves to itself. Overlong
// messages are cut to the buffers.
int __cdecl ReportDouble(int level, HINSTANCE module, LPCSTR text, ...) {
  char format[512] = "";
  ResolveResourceText(module, text, format, sizeof format);
  char line[1024];
  char expanded[1024];
  va_list args;
  va_start(args, text);
  vsnprintf(expanded, sizeof expanded, format, args);
  va_end(args);
  snprintf(line, sizeof line, "%d: %s", level, expanded);
  BuildDouble::current->reports.push_back(line);
  return 0;
}

RecordNode* NewTagRecord(const char* selector) {
  auto* record = static_cast<RecordNode*>(AllocateMemory(RecordSize<TagRecord>()));
  record->type = 2000;
  snprintf(RecordData<TagRecord>(record)->name, sizeof RecordData<TagRecord>(record)->name, "%s",
           selector);
  return record;
}

// Compares the whole selector and its case, so "A" and "a" are separate rules.
RecordNode* FindRule(BuildContext* context, const char* selector) {
  for (RecordNode* r = context->cssRecords; r; r = r->next) {
    if (strcmp(RecordData<TagRecord>(r)->name, selector) == 0) return r;
  }
  return nullptr;
}

// Finds or creates the rule for the selector, then appends to its text. Calls with "a:1;" and
// "b:2;" for one selector leave a single record holding "a:1;b:2;". The text is kept twice:
// cssText by record, for the other callbacks, and rules by selector, for the tests to look up.
// Both must be updated together.
RecordNode* TSL_API AddCssStringRecordDouble(BuildContext* context, const char* selector,
                                             const char* declarations) {
  RecordNode* record = FindRule(context, selector);
  if (!record) {
    record = NewTagRecord(selector);
    AppendToLinkedList(&context->cssRecords, nullptr, record, nullptr);
  }
  BuildDouble::current->cssText[record] += declarations;
  BuildDouble::current->rules[selector] = BuildDouble::current->cssText[record];
  return record;
}

// Appends "name:value;" and does not replace an earlier value of the same name, so setting a
// property twice leaves both in the text, in call order.
void TSL_API SetTagValueDouble(RecordNode* tag, const char* name, const char* value) {
  std::string& text = BuildDouble::current->cssText[tag];
  text += std::string(name) + ":" + value + ";";
  BuildDouble::current->rules[RecordData<TagRecord>(tag)->name] = text;
}

RecordNode* TSL_API AddStyleToCssDouble(BuildContext* context, RecordNode* css, const char* selector,
                                        RecordNode* style) {
  // An empty declaration string finds or creates the rule without changing its text. If the caller
  // passes a rule, the selector is not used.
  if (!css) css = AddCssStringRecordDouble(context, selector, "");
  css->flags |= RECORD_USED;
  if (style) {
    // Only the children of REC_CSS_RULES properties reach the rule; other kinds of property in the
    // style are passed over.
    for (RecordNode* p = style->properties; p; p = p->properties) {
      if (p->type == REC_CSS_RULES) {
        for (RecordNode* rule = p->child; rule; rule = rule->next) {
          SetTagValueDouble(css, RecordData<CssRuleData>(rule)->name,
                            RecordData<CssRuleData>(rule)->value);
        }
      }
    }
  }
  return css;
}

int TSL_API WriteCssFileDouble(BuildContext* context, HINSTANCE, const char* path) {
  std::vector<std::pair<std::string, std::string>> sorted;
  for (RecordNode* r = context->cssRecords; r; r = r->next) {
    sorted.emplace_back(RecordData<TagRecord>(r)->name, BuildDouble::current->cssText[r]);
  }
  // Sorting by selector makes the file independent of the order in which the plug-ins created
  // their rules, so it can be compared with a golden copy.
  std::sort(sorted.begin(), sorted.end());
  std::string text;
  for (const auto& [selector, declarations] : sorted) {
    text += selector + " {\r\n" + declarations + "\r\n}\r\n";
  }
  return tsltest::WriteFileBytes(path, text) ? 1 : 0;
}

// Copies the file under its own name and rewrites path to the link a page should use. With
// subfolder "Images", "C:\pics\a.gif" is copied to Images\a.gif in the output folder and path
// becomes "Images/a.gif". The caller's buffer must hold MAX_PATH characters. If the copy fails,
// path stays as it was and 0 is returned.
int TSL_API CopyFileToOutputDouble(BuildContext*, char* path, const char* subfolder) {
  std::string folder = BuildDouble::current->folder;
  std::string link;
  if (subfolder && *subfolder) {
    folder += std::string(subfolder) + "\\";
    link = std::string(subfolder) + "/";
    // The result is not checked because the folder may exist from an earlier copy; if it could not
    // be made, CopyFileA fails below.
    CreateDirectoryA(folder.c_str(), nullptr);
  }
  const char* name = PathFindFileNameA(path);
  const std::string target = folder + name;
  // The name points into path, so the link is completed in its own string before path is
  // overwritten.
  link += name;
  if (!CopyFileA(path, target.c_str(), FALSE)) return 0;
  snprintf(path, MAX_PATH, "%s", link.c_str());
  return 1;
}

int TSL_API CopyDirectoryToOutputDouble(BuildContext*, const char* source, const char* subfolder) {
  std::string target = BuildDouble::current->folder;
  if (subfolder && *subfolder) target += subfolder;
  return CopyDirectory(source, target.c_str()) == 0 ? 1 : 0;  // it counts failures
}

// Accepts the name unchanged, which keeps output names predictable for the golden comparison.
int TSL_API CreateUniqueFilenameDouble(BuildContext*, char*) { return 1; }

int TSL_API WriteToHtmlFileDouble(BuildContext*, const char* text) {
  BuildDouble::current->page += text;
  return 1;
}

}  // namespace

// Returns one static handler, separate from those in g_handlers, so it stays valid after
// UnregisterDouble and must not be deleted.
RecordHandler* CssRuleHandler() {
  static RecordHandler handler{nullptr, REC_CSS_RULE, nullptr, 0, CssRuleDouble, nullptr};
  return &handler;
}

BuildDouble::BuildDouble(const std::string& outputFolder) {
  // Set first, because the callbacks reach this object only through current.
  current = this;
  // The trailing backslash matters: paths are built by appending names straight to folder.
  folder = outputFolder + "\\";
  projectPath = folder + "project.tsl";
  tsltest::WriteFileBytes(projectPath, "<tessaline-file/>");

  table.AllocateMemory = ::AllocateMemory;
  table.FreeMemory = ::FreeMemory;
  table.AppendToLinkedList = ::AppendToLinkedList;
  table.DeleteAllFromLinkedList = ::DeleteAllFromLinkedList;
  table.DeleteFromLinkedList = ::DeleteFromLinkedList;
  table.AppendProperty = AppendPropertyDouble;
  table.FindProperty = FindPropertyDouble;
  table.RegisterRecordHandler = RegisterHandlerDouble;
  table.GetRecordHandlerPntr = GetHandlerDouble;
  table.UnregisterAllRecordHandlers = UnregisterDouble;
  table.ReportMessage = ReportDouble;
  RegisterHandlerDouble(REC_CSS_RULE, nullptr, 0, CssRuleDouble, nullptr);

  // The zeroed block leaves each field and service not set below null. It comes from calloc, so
  // the destructor releases it with free.
  context = static_cast<BuildContext*>(calloc(1, sizeof(BuildContext)));
  // The context points into this object, here at contents_ and below at the buffer of projectPath.
  // The object must therefore stay in place, and projectPath must not change while the context is
  // in use.
  context->contentsHead = &contents_;
  context->imageFolder = "Images";
  context->projectPath = projectPath.c_str();
  snprintf(context->emptyTagEnd, sizeof context->emptyTagEnd, " />");
  snprintf(context->writer.targetFrame, sizeof context->writer.targetFrame, "TslTopic");

  global_ = static_cast<RecordNode*>(AllocateMemory(RecordSize<GlobalPropertiesData>()));
  global_->type = REC_GLOBAL_PROPERTIES;
  settings_ = static_cast<RecordNode*>(AllocateMemory(sizeof(RecordNode)));
  auto* data = RecordData<GlobalPropertiesData>(global_);
  data->engineSettings = settings_;
  snprintf(data->src, sizeof data->src, "%s", folder.c_str());
  snprintf(data->name, sizeof data->name, "default");
  snprintf(data->ext, sizeof data->ext, ".htm");
  context->globalProperties = global_;

  BuildServices& s = context->services;
  s.WriteToHtmlFile = WriteToHtmlFileDouble;
  s.AddStyleToCss = AddStyleToCssDouble;
  s.AddCssStringRecord = AddCssStringRecordDouble;
  s.SetTagValue = SetTagValueDouble;
  s.CopyFileToOutput = CopyFileToOutputDouble;
  s.CopyDirectoryToOutput = CopyDirectoryToOutputDouble;
  s.CreateUniqueFilename = CreateUniqueFilenameDouble;
  s.WriteCssFile = WriteCssFileDouble;
}

BuildDouble::~BuildDouble() {
  // The plug-ins' table pointer refers to a member of this object, so it is cleared before that
  // member goes away.
  modtoc::SetTable(nullptr);
  UnregisterDouble();
  free(context);
  current = nullptr;
}

// Kept apart from the constructor, so a test can still change entries of table before the plug-ins
// receive it.
void BuildDouble::InitProcs() {
  for (PluginProc proc : {FooterToolbarProc, TocTessalineToolbarProc, TocDeftTOCProc}) {
    proc(0, EXTM_INIT, reinterpret_cast<WPARAM>(&table), 0);
  }
}

// Appends a topic under the parent, or at the top of the contents without one. The level is stored
// as given and is not derived from the parent, so the caller must keep the two consistent. Numbers
// come from a counter shared with LooseTopic, so no two topics of one BuildDouble get the same
// number.
RecordNode* BuildDouble::Topic(const char* title, const char* file, RecordNode* parent, int level) {
  auto* record = static_cast<RecordNode*>(AllocateMemory(RecordSize<TopicRecord>()));
  record->type = REC_TOPIC;
  auto* data = RecordData<TopicRecord>(record);
  snprintf(data->title, sizeof data->title, "%s", title);
  snprintf(data->file, sizeof data->file, "%s", file);
  data->number = ++topicNumber_;
  data->level = level;
  if (parent) {
    // A parent becomes a container with its first child topic; Link does not set this flag.
    parent->flags |= RECORD_CONTAINER;
    AppendToLinkedList(&parent->child, parent, record, nullptr);
  } else {
    AppendToLinkedList(&contents_, nullptr, record, nullptr);
  }
  return record;
}

RecordNode* BuildDouble::Link(const char* title, const char* target, RecordNode* parent) {
  // Laid out as the build lays out a web-link entry of the contents.
  auto* record = static_cast<RecordNode*>(AllocateMemory(RecordSize<UrlData>()));
  record->type = REC_CONTENTS_LINK;
  auto* data = RecordData<UrlData>(record);
  // The target is stored both as the topic's file and as the url, so code that treats the entry as
  // a plain topic finds it too.
  snprintf(data->topic.title, sizeof data->topic.title, "%s", title);
  snprintf(data->topic.file, sizeof data->topic.file, "%s", target);
  snprintf(data->url, sizeof data->url, "%s", target);
  if (parent) {
    AppendToLinkedList(&parent->child, parent, record, nullptr);
  } else {
    AppendToLinkedList(&contents_, nullptr, record, nullptr);
  }
  return record;
}

// Makes a topic that is numbered like the others but hangs in looseTopics, so a walk through the
// contents does not meet it.
RecordNode* BuildDouble::LooseTopic(const char* title, const char* file, int level) {
  auto* record = static_cast<RecordNode*>(AllocateMemory(RecordSize<TopicRecord>()));
  record->type = REC_TOPIC;
  auto* data = RecordData<TopicRecord>(record);
  snprintf(data->title, sizeof data->title, "%s", title);
  snprintf(data->file, sizeof data->file, "%s", file);
  data->number = ++topicNumber_;
  data->level = level;
  AppendToLinkedList(&context->looseTopics, nullptr, record, nullptr);
  return record;
}

RecordNode* BuildDouble::GlossaryTopic(const char* title, const char* file) {
  RecordNode* record = LooseTopic(title, file, 10);
  // A record has one pair of list links, so it must leave looseTopics before it can join
  // glossaryTopics.
  UnlinkFromLinkedList(&context->looseTopics, record, record, 0);
  AppendToLinkedList(&context->glossaryTopics, nullptr, record, nullptr);
  return record;
}

// Adds the index entry and links it from the topics' side: each topic keeps a pointer to it in its
// first free keyword slot. An empty topic list gives an entry that no topic refers to, such as one
// with only a see-also text.
RecordNode* BuildDouble::Keyword(const char* text, const std::vector<RecordNode*>& topics,
                                 const char* seeAlso) {
  auto* record = static_cast<RecordNode*>(AllocateMemory(RecordSize<IndexEntryData>()));
  record->type = REC_INDEX_ENTRY;
  auto* data = RecordData<IndexEntryData>(record);
  snprintf(data->keyword, sizeof data->keyword, "%s", text);
  snprintf(data->seeAlso, sizeof data->seeAlso, "%s", seeAlso);
  AppendToLinkedList(&context->indexEntries, nullptr, record, nullptr);
  for (RecordNode* topic : topics) {
    RecordNode** slots = RecordData<TopicRecord>(topic)->keywords;
    // A topic has 128 slots. If all are taken, the loop ends without storing the entry for that
    // topic.
    for (int i = 0; i < 128; ++i) {
      if (!slots[i]) {
        slots[i] = record;
        break;
      }
    }
  }
  return record;
}

// Stores the topics of a word as numbers in a list of fixed-size blocks, in the order given. One
// topic more than kTopicBlockTopics gives a full block and a second one with a count of 1; no
// topics give no block at all.
RecordNode* BuildDouble::Word(const char* text, const std::vector<RecordNode*>& topics) {
  auto* record = static_cast<RecordNode*>(AllocateMemory(RecordSize<WordRecord>()));
  record->type = REC_WORD;
  auto* data = RecordData<WordRecord>(record);
  snprintf(data->word, sizeof data->word, "%s", text);
  data->topicCount = static_cast<int16_t>(topics.size());
  RecordNode* block = nullptr;
  for (RecordNode* topic : topics) {
    if (!block || RecordData<TopicBlock>(block)->count == kTopicBlockTopics) {
      block = static_cast<RecordNode*>(AllocateMemory(RecordSize<TopicBlock>()));
      block->type = REC_TOPIC_BLOCK;
      AppendToLinkedList(&data->blocks, nullptr, block, nullptr);
    }
    auto* topicsOf = RecordData<TopicBlock>(block);
    // The count is not set anywhere here, so this relies on AllocateMemory returning zeroed
    // memory.
    topicsOf->topics[topicsOf->count++] = static_cast<uint32_t>(RecordData<TopicRecord>(topic)->number);
  }
  AppendToLinkedList(&context->words, nullptr, record, nullptr);
  return record;
}

RecordNode* BuildDouble::Frame(const char* name) {
  auto* record = static_cast<RecordNode*>(AllocateMemory(RecordSize<FrameData>()));
  record->type = REC_FRAME;
  snprintf(RecordData<FrameData>(record)->name, sizeof RecordData<FrameData>(record)->name, "%s",
           name);
  auto* border = static_cast<RecordNode*>(AllocateMemory(RecordSize<FrameBorderData>()));
  border->type = REC_FRAME_BORDER;
  AppendPropertyDouble(&record->properties, record, border, nullptr);
  // The newest frame becomes the writer's current one, so the order of calls matters when a test
  // makes several.
  context->writer.currentFrame = record;
  return record;
}

// Reads a folder and its subfolders into a map from relative path to content. Keys use forward
// slashes, as in "Images/a.gif", whatever the depth. A missing folder gives an empty map, and
// empty subfolders leave no entry.
std::map<std::string, std::string> ReadTree(const std::string& folder) {
  std::map<std::string, std::string> files;
  WIN32_FIND_DATAA found;
  const tsl::FindHandle search(FindFirstFileA((folder + "\\*").c_str(), &found));
  if (!search) return files;
  do {
    const std::string name = found.cFileName;
    // Without this the recursion would enter the same folder again and again.
    if (name == "." || name == "..") continue;
    const std::string path = folder + "\\" + name;
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      for (auto& [child, bytes] : ReadTree(path)) files[name + "/" + child] = bytes;
    } else {
      files[name] = tsltest::ReadFileBytes(path);
    }
  } while (FindNextFileA(search.get(), &found));
  return files;
}

namespace {

// Button pictures are as wide and high as their captions in the fonts the
// machine has, so the sizes written beside them cannot be golden: each is
// checked against the picture it names, then masked on both sides.
std::string MaskPictureSizes(const std::string& page, const std::string& pageName,
                             const std::map<std::string, std::string>* pictures) {
  static const std::regex image("<img src=\"([^\"]+\\.gif)\" width=\"(\\d+)\" height=\"(\\d+)\"");
  // Picture links are relative to their page, while the map's keys are relative to the output
  // folder. For the page "sub/a.htm" the prefix is "sub/"; a page at the top needs none.
  const std::string folder = pageName.find('/') == std::string::npos
                                 ? std::string()
                                 : pageName.substr(0, pageName.find_last_of('/') + 1);
  std::string masked;
  auto last = page.cbegin();
  for (std::sregex_iterator it(page.begin(), page.end(), image), end; it != end; ++it) {
    const std::smatch& m = *it;
    // The golden side passes null, since its stored pictures are empty and have no size to check.
    if (pictures) {
      auto found = pictures->find(folder + m[1].str());
      // The size is read from bytes 6 to 9, so a shorter file counts as missing.
      if (found == pictures->end() || found->second.size() < 10) {
        ADD_FAILURE() << pageName << " names a missing picture " << m[1];
      } else {
        const auto& gif = found->second;
        // A GIF header stores width and height as 16-bit values, low byte first: bytes 0x2C and
        // 0x01 give 0x012C, or 300. The casts keep bytes above 0x7F from turning negative.
        const int width = static_cast<unsigned char>(gif[6]) | static_cast<unsigned char>(gif[7]) << 8;
        const int height = static_cast<unsigned char>(gif[8]) | static_cast<unsigned char>(gif[9]) << 8;
        EXPECT_EQ(std::to_string(width), m[2].str()) << pageName << ": " << m[1];
        EXPECT_EQ(std::to_string(height), m[3].str()) << pageName << ": " << m[1];
      }
    }
    // Copies the text between the previous match and this one unchanged; the rest after the last
    // match follows behind the loop.
    masked.append(last, m[0].first);
    masked += "<img src=\"" + m[1].str() + "\" width=\"#\" height=\"#\"";
    last = m[0].second;
  }
  masked.append(last, page.cend());
  return masked;
}

}  // namespace

void ExpectMatchesGolden(const std::string& folder, const std::string& name) {
  ExpectMatchesGoldenIn(MODTOC_TESTS_DIR, folder, name);
}

void ExpectMatchesGoldenIn(const std::string& testsFolder, const std::string& folder,
                           const std::string& name) {
  const std::string golden = testsFolder + "\\golden\\" + name;
  std::map<std::string, std::string> actual = ReadTree(folder);
  // With TSL_UPDATE_GOLDEN starting with "1", the actual output is written as the new golden
  // folder and nothing is compared.
  char update[8] = "";
  GetEnvironmentVariableA("TSL_UPDATE_GOLDEN", update, sizeof update);
  if (update[0] == '1') {
    for (const auto& [file, bytes] : actual) {
      std::string path = golden + "\\" + file;
      for (char& c : path) {
        if (c == '/') c = '\\';
      }
      std::string dir = path.substr(0, path.find_last_of('\\'));
      ASSERT_TRUE(CreatePath(dir.c_str()));
      if (file.size() > 4 && file.substr(file.size() - 4) == ".gif") {
        // Pictures depend on the machine's fonts, so only their names are kept: an empty file
        // holds the place in the list of files.
        tsltest::WriteFileBytes(path, "");
      } else {
        tsltest::WriteFileBytes(path, bytes);
      }
    }
    return;
  }
  const std::map<std::string, std::string> expected = ReadTree(golden);
  // Stops here if the golden folder is absent or misnamed, instead of reporting each produced file
  // as a difference.
  ASSERT_FALSE(expected.empty()) << "missing golden folder " << golden;
  std::vector<std::string> actualNames, expectedNames;
  for (const auto& entry : actual) actualNames.push_back(entry.first);
  for (const auto& entry : expected) expectedNames.push_back(entry.first);
  // Comparing the sorted names first reports missing and surplus files alike, so the loop below
  // can skip a file that was not produced.
  EXPECT_EQ(actualNames, expectedNames) << "files of " << name;
  for (const auto& [file, bytes] : expected) {
    if (file.size() > 4 && file.substr(file.size() - 4) == ".gif") continue;
    auto found = actual.find(file);
    if (found == actual.end()) continue;
    EXPECT_EQ(MaskPictureSizes(found->second, file, &actual), MaskPictureSizes(bytes, file, nullptr))
        << name << "/" << file;
  }
}

}  // namespace modtoctest
