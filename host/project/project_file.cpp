// The publishing project file (.tsl): the table's contents layout, global
// settings and the chosen engine's settings as one XML file, read through
// the record handlers of whatever modules are loaded.
#include <cstdio>
#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include "common/files/buffered_file.h"
#include "common/files/buffered_file_rest.h"
#include "common/records/project_root.h"
#include "common/records/record_tree_write.h"
#include "common/text/text_format.h"
#include "common/records/xml_attributes_parse.h"
#include "host/records/builtin_types.h"
#include "host/modbase_internal.h"
#include "host/modbase_resource.h"
#include "host/records/record_fields.h"
#include "common/files/utf8_files.h"
#include "common/text/text_compare.h"

using namespace modbase;

namespace {

// The root's attributes (common/records/project_root.h opens the root).
constexpr const char* kRootFormat = kProjectRootFormat;
const char kEngineFormat[] = "module=\"%d\" item=\"%d\"";
constexpr int kGeneratorBytes = kProjectGeneratorBytes;

RecordNode* FirstGlobalProperties() {
  return FindInLinkedList(g_table->GlobalSettingsList, FindRecordType, 0,
                          REC_GLOBAL_PROPERTIES);
}

// Buffers of one read or write, freed together.
struct ReaderBuffers {
  char tagName[kTagNameBytes];
  char token[kTagTokenBytes];
  BufferedFile file;
};

void ReadRecordTree(TagReader* reader, RecordNode** head, const char* element) {
  RecordNode* saved = reader->parent;
  reader->parent = nullptr;
  ReadRecordListClosedBy(head, nullptr, reader, element);
  reader->parent = saved;
  VerifyRecordList(head, reader->parent);
}

void ReportOutOfPlace(const TagReader& reader) {
  Report(REPORT_ERROR, IDS_ELEMENT_OUT_OF_PLACE, reader.tagName);
}

// After a toc-item: its file-layout block.
void WriteFileLayout(const RecordTreeWriter& how, RecordNode* record, TagWriter* writer) {
  if (record->type != REC_TOC_ITEM) return;
  if (RecordNode* layout = RecordData<TocItemData>(record)->fileLayout) {
    OpenXmlElement(writer->file, "file-layout", nullptr);
    WriteRecordTree(how, layout, writer, false);
    CloseXmlElement(writer->file);
  }
}

void ReportAttributesCut(const TagWriter& writer) {
  Report(REPORT_ERROR, IDS_ATTRIBUTES_CUT, writer.file->path,
         writer.elementName);
}

const RecordTreeWriter kProjectWriter = {GetRecordHandlerPntr, WriteFileLayout, ReportAttributesCut};

void WriteStructural(TagWriter* writer, const char* name, const char* attributes,
                     RecordNode* list) {
  OpenXmlElement(writer->file, name, attributes && attributes[0] ? attributes : nullptr);
  WriteRecordList(list, writer, 0);
  CloseXmlElement(writer->file);
}

void WriteProject(TagWriter* writer, RecordNode* globalProperties) {
  OpenProjectRoot(writer->file, g_instance, "tessaline-file");
  WriteStructural(writer, "global-settings", nullptr, g_table->GlobalSettingsList);
  WriteStructural(writer, "toc-layout", nullptr, g_table->TocLayoutList);
  const auto* global = RecordData<GlobalPropertiesData>(globalProperties);
  char attributes[XmlAttributesBound(sizeof(kEngineFormat), 0, 2)];
  (void)FormatXmlAttributes(attributes, sizeof(attributes), kEngineFormat, global->module,
                            global->item);  // two numbers: the buffer holds any
  WriteStructural(writer, "engine-module", attributes, global->engineSettings);
  CloseXmlElement(writer->file);
}

// One engine's settings per section: Tessapress saves every loaded
// engine's, this writer only the chosen one's. The chosen engine's are
// taken once the global properties are known; the others are let go.
struct EngineSection {
  int32_t module = 0, item = 0;
  RecordNode* settings = nullptr;
};

// One read of a project file. Lists are read aside and take the table's
// place only when the whole file was read: a damaged file leaves the open
// project as it was.
struct ProjectRead {
  explicit ProjectRead(const char* file) : path(file) {}
  const char* path;
  TagReader reader{};
  RecordNode* tocLayout = nullptr;
  RecordNode* globalSettings = nullptr;
  std::vector<EngineSection> engines;
  std::set<std::pair<int32_t, int32_t>> enginesSeen;
  bool tocSeen = false, globalSeen = false;
  int result = 0;
  bool rootSeen = false;
  bool rootClosed = false;
  bool contentAfterRoot = false;
  bool strayBeforeRoot = false;
};

// The root element: its start tag, once, names the build that wrote the
// file (a newer build's file is refused); its end tag ends the reading.
// Answers whether to read on.
bool ReadRootTag(ProjectRead& read, uint32_t ownBuild) {
  TagReader& reader = read.reader;
  if (reader.kind == TAG_KIND_END) {
    read.rootClosed = read.result == 1;
    if (!read.rootClosed) {
      ReportOutOfPlace(reader);
      reader.failed = 1;
    }
    // Reading ends with the root. Anything after it (a second project
    // appended to the file) would be gone at the next save: said now.
    if (read.rootClosed) read.contentAfterRoot = RestHoldsMoreThanBlanks(reader.file);
    return false;
  }
  if (read.rootSeen) {
    ReportOutOfPlace(reader);
    reader.failed = 1;
    return false;
  }
  char generator[kGeneratorBytes];
  int32_t version = 0;
  // The generator is only shown (in the message about a newer file):
  // one too long for its field is shown cut; the numbers cannot be cut.
  (void)ParseXmlAttributesBounded(reader.token, kRootFormat, generator, sizeof(generator), &version,
                                  &reader.build);
  read.rootSeen = true;
  if (static_cast<uint32_t>(reader.build) > ownBuild) {
    Report(REPORT_ERROR, IDS_NEWER_BUILD, read.path,
           generator);
    read.result = 0;
    return false;
  }
  read.result = 1;
  return true;
}

// A section inside the root: everything there must be one of the three
// lists, each once, and each engine's settings once; a record or end tag
// at this level is what is left of a damaged list. Answers whether to
// read on.
bool ReadSection(ProjectRead& read) {
  TagReader& reader = read.reader;
  bool* seen = nullptr;
  bool isEngine = false, engineTwice = false;
  EngineSection engine;
  switch (reader.type == RECORD_TYPE_STRUCTURAL ? reader.structuralIndex : -1) {
    case STRUCT_TOC_LAYOUT: seen = &read.tocSeen; break;
    case STRUCT_GLOBAL_SETTINGS: seen = &read.globalSeen; break;
    case STRUCT_ENGINE_MODULE: {
      isEngine = true;
      (void)ParseXmlAttributesBounded(reader.token, kEngineFormat, &engine.module, &engine.item);  // numbers only
      engineTwice = !read.enginesSeen.insert({engine.module, engine.item}).second;
      break;
    }
    default: break;
  }
  if ((!seen && !isEngine) || (seen && *seen) || engineTwice || reader.kind == TAG_KIND_END) {
    ReportOutOfPlace(reader);
    reader.failed = 1;
    return false;
  }
  if (seen) *seen = true;
  // An empty element is an empty list.
  const bool hasContent = reader.kind == TAG_KIND_START;
  switch (reader.structuralIndex) {
    case STRUCT_TOC_LAYOUT:
      if (hasContent) ReadRecordTree(&reader, &read.tocLayout, "toc-layout");
      break;
    case STRUCT_GLOBAL_SETTINGS:
      if (hasContent) ReadRecordTree(&reader, &read.globalSettings, "global-settings");
      break;
    default:
      // Read whether or not the engine is installed: elements of an
      // engine that is missing today are kept as unknown elements and
      // saved again unchanged.
      read.engines.push_back(engine);
      if (hasContent) ReadRecordTree(&reader, &read.engines.back().settings, "engine-module");
      break;
  }
  return true;
}

// The file's tags up to the root's end, or to the first fault.
void ReadTags(ProjectRead& read) {
  TagReader& reader = read.reader;
  const uint32_t ownBuild = ReadModuleVersion(g_instance).productLow;
  while (!reader.failed && ReadTag(&reader)) {
    if (reader.type == RECORD_TYPE_STRUCTURAL && reader.structuralIndex == STRUCT_TESSALINE_FILE) {
      if (!ReadRootTag(read, ownBuild)) break;
      continue;
    }
    // Nothing outside an accepted root counts (a kit project, say).
    if (read.result != 1) {
      if (reader.type != RECORD_TYPE_STRUCTURAL || reader.structuralIndex != STRUCT_XML)
        read.strayBeforeRoot = true;
      continue;
    }
    if (!ReadSection(read)) break;
  }
  if (read.rootSeen && read.strayBeforeRoot && !reader.failed) {
    Report(REPORT_ERROR, IDS_ELEMENT_OUT_OF_PLACE, "tessaline-file");
    reader.failed = 1;
  }
}

// Closes the file and settles whether it was read whole: without a read
// error, its root found and closed. Says why not.
void FinishRead(ProjectRead& read, BufferedFile* file) {
  const bool readFailed = file->readFailed != 0;
  if (!CloseBufferedFile(file) || readFailed) read.reader.failed = 1;
  CloseDecodedPage(file);
  if (read.reader.failed) {
    Report(REPORT_ERROR, IDS_PROJECT_DAMAGED, read.path);
    read.result = 0;
  } else if (!read.rootSeen) {
    Report(REPORT_ERROR, IDS_PROJECT_NO_ROOT, read.path);
  } else if (read.result == 1 && !read.rootClosed) {
    // A file that ends inside the root was cut short.
    Report(REPORT_ERROR, IDS_PROJECT_DAMAGED, read.path);
    read.result = 0;
  }
}

// A whole read takes the table's place: the lists it read and the chosen
// engine's settings.
void TakeReadLists(ProjectRead& read) {
  if (read.contentAfterRoot)
    Report(REPORT_WARNING, IDS_CONTENT_AFTER_ROOT, read.path);
  if (read.tocSeen) {
    DeleteAllFromLinkedList(&g_table->TocLayoutList);
    g_table->TocLayoutList = std::exchange(read.tocLayout, nullptr);
  }
  if (read.globalSeen) {
    DeleteAllFromLinkedList(&g_table->GlobalSettingsList);
    g_table->GlobalSettingsList = std::exchange(read.globalSettings, nullptr);
  }
  RecordNode* global = FirstGlobalProperties();
  auto* data = global ? RecordData<GlobalPropertiesData>(global) : nullptr;
  bool chosenFound = false;
  for (EngineSection& engine : read.engines) {
    if (data && data->module == engine.module && data->item == engine.item) {
      DeleteAllFromLinkedList(&data->engineSettings);
      data->engineSettings = std::exchange(engine.settings, nullptr);
      chosenFound = true;
    }
  }
  // Settings nobody will use: said aloud, since saving loses them. A file
  // that holds the chosen engine's among every installed engine's (as
  // Tessapress saves it) loses only what its writer keeps for itself.
  for (const EngineSection& engine : read.engines)
    if (!chosenFound && engine.settings)
      Report(REPORT_WARNING, IDS_ENGINE_SETTINGS_DROPPED, engine.module, engine.item);
}

// What a read gathered and the table did not take.
void FreeReadLists(ProjectRead& read) {
  DeleteAllFromLinkedList(&read.tocLayout);
  DeleteAllFromLinkedList(&read.globalSettings);
  for (EngineSection& engine : read.engines) DeleteAllFromLinkedList(&engine.settings);
}

}  // namespace

extern "C" {

void TSL_API WriteRecordList(RecordNode* first, TagWriter* writer, int inProperties) {
  // A host writing a project itself: paths are shortened against the file
  // being written (both passes name it), as in WriteProjectFile.
  if (writer->file && writer->file->path[0] && !writer->parent &&
      !EqualNoCase(CurrentProjectPath(), writer->file->path))
    SetCurrentProjectPath(writer->file->path);
  WriteRecordTree(kProjectWriter, first, writer, inProperties != 0);
}

int TSL_API ReadProjectFile(const char* path) {
  if (!g_table || !path) return 0;
  auto* buffers = static_cast<ReaderBuffers*>(
      HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, sizeof(ReaderBuffers)));
  if (!buffers) return 0;
  if (!OpenDecodedProjectFile(&buffers->file, path)) {
    HeapFree(GetProcessHeap(), 0, buffers);
    return 0;
  }
  SetCurrentProjectPath(path);
  const DWORD size = GetFileSize(buffers->file.handle, nullptr);
  Progress(path, static_cast<int>(size), 0, IDS_LOADING);

  ProjectRead read(path);
  read.reader.file = &buffers->file;
  read.reader.tagName = buffers->tagName;
  read.reader.token = buffers->token;
  ReadTags(read);
  FinishRead(read, &buffers->file);
  if (read.result == 1) TakeReadLists(read);
  FreeReadLists(read);
  PopProgress();
  HeapFree(GetProcessHeap(), 0, buffers);
  return read.result;
}

int TSL_API WriteProjectFile(const char* path) {
  if (!g_table || !path) return 0;
  RecordNode* global = FirstGlobalProperties();
  if (!global) return 0;
  auto* file = static_cast<BufferedFile*>(
      HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, sizeof(BufferedFile)));
  auto* attributes = static_cast<char*>(HeapAlloc(GetProcessHeap(), 0, kTagAttributeBytes));
  if (!file || !attributes) {
    if (file) HeapFree(GetProcessHeap(), 0, file);
    if (attributes) HeapFree(GetProcessHeap(), 0, attributes);
    return 0;
  }
  SetCurrentProjectPath(path);
  TagWriter writer{};
  writer.file = file;
  writer.attributes = attributes;

  // Pass 1 counts, so that the progress of pass 2 has a total.
  file->countOnly = 1;
  WriteProject(&writer, global);
  const uint32_t total = file->position;

  // Pass 2 writes through a temporary file that replaces the old project
  // only when everything was written: a failed save keeps the old file.
  int result = 0;
  if (OpenBufferedFile(file, path, GENERIC_ALL)) {
    Progress(path, static_cast<int>(total), 0, IDS_SAVING);
    WriteProject(&writer, global);
    result = CloseBufferedFile(file);
    const DWORD error = GetLastError();
    if (!result) (void)tsl::DeleteFileAt(file->tempPath);  // our unfinished copy; the failure is answered
    // The host's progress window may set an error of its own as it goes;
    // the caller names the reason the save failed, not that one.
    PopProgress();
    SetLastError(error);
  }
  const DWORD error = GetLastError();
  HeapFree(GetProcessHeap(), 0, attributes);
  HeapFree(GetProcessHeap(), 0, file);
  SetLastError(error);
  return result;
}

}  // extern "C"
