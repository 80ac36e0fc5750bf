// The publishing project file (.tsl): the table's contents layout, global
// settings and the chosen engine's settings as one XML file, read through
// the record handlers of whatever modules are loaded.
#include <cstdio>
#include <cstring>

#include "common/buffered_file.h"
#include "common/text_format.h"
#include "common/xml_attributes_parse.h"
#include "host/builtin_types.h"
#include "host/modbase_internal.h"
#include "host/modbase_resource.h"
#include "host/record_fields.h"

using namespace modbase;

namespace {

const char kRootFormat[] = "generator=\"%s\" version=\"%d\" build=\"%d\"";
const char kEngineFormat[] = "module=\"%d\" item=\"%d\"";
constexpr int kGeneratorBytes = 160;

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

void ReadRecordTree(TagReader* reader, RecordNode** head) {
  RecordNode* saved = reader->parent;
  reader->parent = nullptr;
  ReadRecordList(head, nullptr, reader);
  reader->parent = saved;
  VerifyRecordList(head, reader->parent);
}

// Writes one record: its element (a container with its children unless
// asEmpty), then its properties block, then (for a toc-item) its
// file-layout block.
void WriteRecord(RecordNode* record, TagWriter* writer, int asEmpty, int childrenInProperties,
                 bool isProperty = false);

void WriteProperties(RecordNode* record, TagWriter* writer) {
  OpenXmlElement(writer->file, "properties", nullptr);
  for (RecordNode* property = record->properties; property; property = property->properties) {
    // A property's own children are written, theirs are not: a container
    // two levels below "properties" becomes an empty element.
    WriteRecord(property, writer, 0, 1, true);
  }
  CloseXmlElement(writer->file);
}

void WriteRecord(RecordNode* record, TagWriter* writer, int asEmpty, int childrenInProperties,
                 bool isProperty) {
  RecordHandler* handler = GetRecordHandlerPntr(record->type);
  // Records without a descriptor (the help page) never reach a file.
  if (handler && handler->descriptor) {
    writer->descriptor = handler->descriptor;
    writer->type = handler->type;
    writer->elementName = handler->descriptor->element;
    writer->attributes[0] = 0;
    writer->parent = record->parent;
    SendRecordMessage(handler, nullptr, RECM_WRITE, reinterpret_cast<WPARAM>(writer),
                      reinterpret_cast<LPARAM>(record));
    if (record->flags & RECORD_SKIPONCE) {
      record->flags &= ~RECORD_SKIPONCE;
    } else {
      const char* attributes = writer->attributes[0] ? writer->attributes : nullptr;
      if ((record->flags & RECORD_CONTAINER) && !asEmpty) {
        OpenXmlElement(writer->file, writer->elementName, attributes);
        WriteRecordList(record->child, writer, childrenInProperties);
        CloseXmlElement(writer->file);
      } else {
        WriteXmlTag(writer->file, writer->elementName, attributes, 1);
      }
      // In a property the link is to the owner's next property.
      if (!isProperty && record->properties && !(record->flags & RECORD_NOPROPERTIES)) {
        WriteProperties(record, writer);
      }
    }
  }
  if (record->type == REC_TOC_ITEM) {
    if (RecordNode* layout = RecordData<TocItemData>(record)->fileLayout) {
      OpenXmlElement(writer->file, "file-layout", nullptr);
      WriteRecordList(layout, writer, 0);
      CloseXmlElement(writer->file);
    }
  }
}

void WriteStructural(TagWriter* writer, const char* name, const char* attributes,
                     RecordNode* list) {
  OpenXmlElement(writer->file, name, attributes && attributes[0] ? attributes : nullptr);
  WriteRecordList(list, writer, 0);
  CloseXmlElement(writer->file);
}

void WriteProject(TagWriter* writer, RecordNode* globalProperties) {
  WriteBufferedLine(writer->file, "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>");
  char generator[kGeneratorBytes];
  ReadGeneratorText(g_instance, generator, sizeof(generator));
  const FileVersion version = ReadModuleVersion(g_instance);
  char attributes[512];
  FormatXmlAttributes(attributes, sizeof(attributes), kRootFormat, generator, version.fileHigh,
                      version.productLow);
  OpenXmlElement(writer->file, "tessaline-file", attributes);
  WriteStructural(writer, "global-settings", nullptr, g_table->GlobalSettingsList);
  WriteStructural(writer, "toc-layout", nullptr, g_table->TocLayoutList);
  const auto* global = RecordData<GlobalPropertiesData>(globalProperties);
  FormatXmlAttributes(attributes, sizeof(attributes), kEngineFormat, global->module,
                      global->item);
  WriteStructural(writer, "engine-module", attributes, global->engineSettings);
  CloseXmlElement(writer->file);
}

}  // namespace

extern "C" {

void TSL_API WriteRecordList(RecordNode* first, TagWriter* writer, int inProperties) {
  // A host writing a project itself: paths are shortened against the file
  // being written (both passes name it), as in WriteProjectFile.
  if (writer->file && writer->file->path[0] && !writer->parent &&
      lstrcmpiA(CurrentProjectPath(), writer->file->path) != 0)
    SetCurrentProjectPath(writer->file->path);
  for (RecordNode* record = first; record; record = record->next) {
    WriteRecord(record, writer, inProperties, inProperties);
  }
}

int TSL_API ReadProjectFile(const char* path) {
  if (!g_table || !path) return 0;
  auto* buffers = static_cast<ReaderBuffers*>(
      HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, sizeof(ReaderBuffers)));
  if (!buffers) return 0;
  if (!OpenBufferedFile(&buffers->file, path, GENERIC_READ)) {
    HeapFree(GetProcessHeap(), 0, buffers);
    return 0;
  }
  SetCurrentProjectPath(path);
  const DWORD size = GetFileSize(buffers->file.handle, nullptr);
  Progress(path, static_cast<int>(size), 0, IDS_LOADING);

  TagReader reader{};
  reader.file = &buffers->file;
  reader.tagName = buffers->tagName;
  reader.token = buffers->token;

  // Lists are read aside and take the table's place only when the whole
  // file was read: a damaged file leaves the open project as it was.
  RecordNode* tocLayout = nullptr;
  RecordNode* globalSettings = nullptr;
  RecordNode* engineSettings = nullptr;
  bool tocSeen = false, globalSeen = false, engineSeen = false;
  int32_t engineModule = 0, engineItem = 0;
  int result = 0;
  bool rootSeen = false;
  bool rootClosed = false;

  const uint32_t ownBuild = ReadModuleVersion(g_instance).productLow;
  while (!reader.failed && ReadTag(&reader)) {
    if (reader.type != RECORD_TYPE_STRUCTURAL) continue;
    if (reader.structuralIndex == STRUCT_TESSALINE_FILE) {
      if (reader.kind == TAG_KIND_END) {
        rootClosed = true;
        break;
      }
      char generator[kGeneratorBytes];
      int32_t version = 0;
      ParseXmlAttributesBounded(reader.token, kRootFormat, generator, sizeof(generator), &version,
                                &reader.build);
      rootSeen = true;
      if (static_cast<uint32_t>(reader.build) > ownBuild) {
        Report(REPORT_ERROR, IDS_NEWER_BUILD, reinterpret_cast<LPARAM>(path),
               reinterpret_cast<LPARAM>(generator));
        result = 0;
        break;
      }
      result = 1;
      continue;
    }
    // Nothing outside an accepted root counts (a kit project, say).
    if (result != 1 || reader.kind != TAG_KIND_START) continue;
    switch (reader.structuralIndex) {
      case STRUCT_TOC_LAYOUT:
        DeleteAllFromLinkedList(&tocLayout);
        ReadRecordTree(&reader, &tocLayout);
        tocSeen = true;
        break;
      case STRUCT_GLOBAL_SETTINGS:
        DeleteAllFromLinkedList(&globalSettings);
        ReadRecordTree(&reader, &globalSettings);
        globalSeen = true;
        break;
      case STRUCT_ENGINE_MODULE:
        // Read whether or not the engine is installed: elements of an
        // engine that is missing today are kept as unknown elements and
        // saved again unchanged.
        ParseXmlAttributesBounded(reader.token, kEngineFormat, &engineModule, &engineItem);
        DeleteAllFromLinkedList(&engineSettings);
        ReadRecordTree(&reader, &engineSettings);
        engineSeen = true;
        break;
      default:
        break;
    }
  }

  if (!CloseBufferedFile(&buffers->file) || buffers->file.readFailed) reader.failed = 1;
  if (reader.failed) {
    Report(REPORT_ERROR, IDS_PROJECT_DAMAGED, reinterpret_cast<LPARAM>(path));
    result = 0;
  } else if (!rootSeen) {
    Report(REPORT_ERROR, IDS_PROJECT_NO_ROOT, reinterpret_cast<LPARAM>(path));
  } else if (result == 1 && !rootClosed) {
    // A file that ends inside the root was cut short.
    Report(REPORT_ERROR, IDS_PROJECT_DAMAGED, reinterpret_cast<LPARAM>(path));
    result = 0;
  }

  if (result == 1) {
    if (tocSeen) {
      DeleteAllFromLinkedList(&g_table->TocLayoutList);
      g_table->TocLayoutList = tocLayout;
      tocLayout = nullptr;
    }
    if (globalSeen) {
      DeleteAllFromLinkedList(&g_table->GlobalSettingsList);
      g_table->GlobalSettingsList = globalSettings;
      globalSettings = nullptr;
    }
    if (engineSeen) {
      RecordNode* global = FirstGlobalProperties();
      auto* data = global ? RecordData<GlobalPropertiesData>(global) : nullptr;
      if (data && data->module == engineModule && data->item == engineItem) {
        DeleteAllFromLinkedList(&data->engineSettings);
        data->engineSettings = engineSettings;
        engineSettings = nullptr;
      }
    }
  }
  DeleteAllFromLinkedList(&tocLayout);
  DeleteAllFromLinkedList(&globalSettings);
  DeleteAllFromLinkedList(&engineSettings);
  PopProgress();
  HeapFree(GetProcessHeap(), 0, buffers);
  return result;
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
    if (!result) DeleteFileA(file->tempPath);
    PopProgress();
  }
  HeapFree(GetProcessHeap(), 0, attributes);
  HeapFree(GetProcessHeap(), 0, file);
  return result;
}

}  // extern "C"
