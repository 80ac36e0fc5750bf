// New, Open, Save and Save As of publishing projects, with Tessapress's
// own reader and writer: the contents, the global settings and the layout
// of every loaded engine, in one .tsl file.
#include <windows.h>
#include <cstdio>
#include <memory>

#include "winlib/first_error_report.h"
#include "winlib/record_tree.h"
#include "apps/tessapress/tessapress.h"
#include "apps/tessapress/tessapress_ids.h"
#include "common/files/buffered_file.h"
#include "common/files/buffered_file_rest.h"
#include "common/text/text_compare.h"
#include "common/text/system_error_text.h"
#include "common/text/text_format.h"
#include "common/records/project_root.h"
#include "common/records/xml_attributes_parse.h"
#include "host/modbase_internal.h"
#include "common/files/utf8_files.h"
#include "interfaces/layout_messages.h"

namespace press {

namespace {

constexpr const char* kRootFormat = kProjectRootFormat;
const char kEngineFormat[] = "module=\"%d\" item=\"%d\"";
const char kFilter[] = "Tessaline Files|*.tsl|";

struct ReaderBuffers {
  char tagName[kTagNameBytes];
  char token[kTagTokenBytes];
  BufferedFile file;
};

// Mouse captured and the wait cursor for the whole of a read or write.
class BusyCursor {
 public:
  explicit BusyCursor(HWND owner) : old_(SetCursor(LoadCursor(nullptr, IDC_WAIT))) {
    if (owner) SetCapture(owner);
  }
  ~BusyCursor() {
    ReleaseCapture();
    SetCursor(old_);
  }

 private:
  HCURSOR old_;
};

ModuleEntry* InternalProc() { return Table().GetModulePntr(MODULE_MODBASE, 1); }

HWND ContentsTree() { return GetDlgItem(State().pages[0], IDC_PRESS_TREE); }

void WriteSection(BufferedFile* file, TagWriter* writer, const char* name, const char* attributes,
                  RecordNode* list) {
  OpenXmlElement(file, name, attributes && attributes[0] ? attributes : nullptr);
  WriteRecords(list, writer);
  CloseXmlElement(file);
}

// Sections 1-4 and one engine-module per loaded engine; the root stays open.
void WriteDocument(BufferedFile* file, TagWriter* writer) {
  CallbackTable& table = Table();
  char attributes[XmlAttributesBound(sizeof(kEngineFormat), 0, 2)];
  WriteProjectFileStart(file);
  WriteSection(file, writer, "global-settings", nullptr, table.GlobalSettingsList);
  WriteSection(file, writer, "toc-layout", nullptr, table.TocLayoutList);
  for (ModuleEntry* engine : Engines()) {
    RecordNode* layout = reinterpret_cast<RecordNode*>(engine->proc(0, EXTM_GETLAYOUT, 0, 0));
    (void)FormatXmlAttributes(attributes, sizeof(attributes), kEngineFormat, engine->moduleNumber,
                              engine->procId);  // two numbers: the buffer holds any
    WriteSection(file, writer, "engine-module", attributes, layout);
    table.DeleteAllFromLinkedList(&layout);
  }
}

// Writes and, when that fails, says why; the file on disk is kept. The
// reason modbase gives (an element whose values are too long to be written
// whole) is the one told; without one, the system's.
int WriteOrExplain(HWND main, const std::string& path) {
  std::string reported;
  DWORD code = 0;
  {
    FirstErrorReport reasons(Table());
    SetLastError(0);
    if (WritePublishingProject(main, path.c_str())) return 1;
    code = GetLastError();
    reported = reasons.text();
  }
  if (!code) code = ERROR_WRITE_FAULT;
  ShowBox(main,
          reported.empty() ? FormatText(IDS_CANT_SAVE, path.c_str(), tsl::SystemErrorText(code).c_str()) : reported,
          "", MB_OK | MB_ICONERROR);
  return 0;
}

}  // namespace

void WriteProjectFileStart(BufferedFile* file) { OpenProjectRoot(file, Instance(), "tessaline-file"); }

void CreateDefaultProject() {
  CallbackTable& table = Table();
  table.DeleteAllFromLinkedList(&table.TocLayoutList);
  table.DeleteAllFromLinkedList(&table.GlobalSettingsList);
  CreateRecord(REC_TABLE_OF_CONTENTS, 0, nullptr);
  CreateRecord(REC_GLOBAL_PROPERTIES, 1, nullptr);
}

int QuerySavePublishingProject(HWND main) {
  if (!State().modified) return 1;
  SetForegroundWindow(main);
  switch (ShowBox(main, LoadText(IDS_QUERY_SAVE), LoadText(IDS_QUERY_CAPTION), MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES: return SavePublishingProject(main);
    case IDNO: return 1;
    default: return 0;
  }
}

int NewPublishingProject(HWND main) {
  if (!QuerySavePublishingProject(main)) return 0;
  HWND tree = ContentsTree();
  if (tree) TreeView_DeleteAllItems(tree);
  CreateDefaultProject();
  RefillContents();
  if (HWND frame = GetDlgItem(State().pages[1], IDC_PRESS_FRAME)) {
    SendMessageA(frame, LAYOUTWM_CLEAR, 0, 0);
    SendMessageA(frame, LAYOUTWM_RESET, 0, 0);
  }
  ClearBuildLog();
  State().untitled = true;
  State().modified = false;
  UpdateCaption();
  return 1;
}

int OpenPublishingProject(HWND main, const char* path) {
  if (!QuerySavePublishingProject(main)) return 0;
  std::string chosen = path ? path : "";
  if (chosen.empty()) {
    // The dialog opens where the open project lies: its neighbours are
    // what an author opens next.
    std::string folder = State().untitled ? std::string() : ProjectPath();
    const size_t slash = folder.find_last_of('\\');
    folder.erase(slash == std::string::npos ? 0 : slash + 1);
    std::vector<std::string> files =
        AskForFiles({FileDialogKind::Open, main, LoadText(IDS_OPEN_TITLE), kFilter, "tsl", folder});
    if (files.empty()) return 0;
    chosen = files.front();
  }
  // The last project's log does not stand for the one opened now; what
  // the reader reports of the new one follows.
  ClearBuildLog();
  if (!ReadPublishingProject(main, chosen.c_str())) {
    ShowBox(main, FormatText(IDS_CANT_READ, chosen.c_str()), "", MB_OK | MB_ICONERROR);
    return 0;
  }
  PutRecentFirst(chosen);
  State().untitled = false;
  State().modified = false;
  UpdateCaption();
  return 1;
}

int SavePublishingProject(HWND main) {
  if (State().untitled || ProjectPath().empty()) return SavePublishingProjectAs(main);
  return WriteOrExplain(main, ProjectPath());
}

int SavePublishingProjectAs(HWND main) {
  std::vector<std::string> files = AskForFiles({FileDialogKind::Save, main, LoadText(IDS_SAVE_AS_TITLE),
                                                kFilter, "tsl", State().untitled ? "" : ProjectPath()});
  if (files.empty()) return 0;
  if (!WriteOrExplain(main, files.front())) return 0;
  PutRecentFirst(files.front());
  State().untitled = false;
  UpdateCaption();
  return 1;
}

namespace {

// Contents entries whose document reader is not installed (a plug-in
// removed, a damaged number): every build would leave their documents out,
// so the author hears of them as the project opens.
void ReportMissingReaders(const RecordNode* first) {
  for (const RecordNode* record = first; record; record = record->next) {
    if (record->type == REC_TOC_ITEM) {
      const auto* item = RecordData<TocItemData>(record);
      if ((item->module || item->item) && !Table().GetModulePntr(item->module, item->item)) {
        const std::string title(FieldText(item->title));
        // Formatted here: the log takes its arguments only up to the first
        // zero, and item 0 is a number this line must show.
        const std::string line = FormatText(IDS_LOG_READER_MISSING, title.c_str(), static_cast<int>(item->module),
                                            static_cast<int>(item->item));
        AppendBuildLog(REPORT_WARNING, nullptr, "%s", line.c_str());
      }
    }
    ReportMissingReaders(record->child);
  }
}

}  // namespace

int ReadPublishingProject(HWND owner, const char* path) {
  CallbackTable& table = Table();
  ModuleEntry* internal = InternalProc();
  if (!internal || !path) return 0;
  BusyCursor busy(owner);
  auto buffers = std::make_unique<ReaderBuffers>();
  if (!OpenDecodedProjectFile(&buffers->file, path)) return 0;
  ShowProgress(path, static_cast<int>(GetFileSize(buffers->file.handle, nullptr)) | 1, 0, Instance(), IDS_LOADING);
  TagReader reader{};
  reader.file = &buffers->file;
  reader.tagName = buffers->tagName;
  reader.token = buffers->token;

  // Sections are read aside and replace the open project only when the
  // whole file was read: a damaged or foreign file keeps what is open.
  RecordNode* contents = nullptr;
  RecordNode* settings = nullptr;
  bool contentsSeen = false, settingsSeen = false;
  struct Layout {
    ModuleEntry* engine;
    RecordNode* list;
  };
  std::vector<Layout> layouts;
  std::vector<std::pair<int32_t, int32_t>> droppedLayouts;
  int result = 0;
  bool rootClosed = false;
  bool contentAfterRoot = false;
  bool strayBeforeRoot = false;
  const uint32_t ownBuild = ReadModuleVersion(Instance()).productLow;
  while (!reader.failed && internal->proc(0, EXTM_READTAG, reinterpret_cast<WPARAM>(&reader), 0)) {
    if (reader.type == RECORD_TYPE_STRUCTURAL && reader.structuralIndex == STRUCT_TESSALINE_FILE) {
      if (reader.kind == TAG_KIND_END) {
        rootClosed = true;
        // Reading ends with the root. Anything after it (a second project
        // appended to the file) would be gone at the next save: said now.
        contentAfterRoot = RestHoldsMoreThanBlanks(reader.file);
        break;
      }
      if (result == 1) {
        // A second root inside the first: what is left of a damaged file.
        reader.failed = 1;
        break;
      }
      char generator[kTagTokenBytes] = "";
      int32_t version = 0;
      // The generator's field holds a whole token, and the numbers cannot
      // be cut.
      (void)ParseXmlAttributesBounded(reader.token, kRootFormat, generator, sizeof(generator), &version,
                                      &reader.build);
      if (static_cast<uint32_t>(reader.build) > ownBuild) {
        ShowBox(owner, FormatText(IDS_NEWER_FILE, generator), "", MB_OK | MB_ICONERROR);
        result = 0;
        break;
      }
      result = 1;
      continue;
    }
    if (result != 1) {
      if (reader.type != RECORD_TYPE_STRUCTURAL || reader.structuralIndex != STRUCT_XML) strayBeforeRoot = true;
      continue;
    }
    // Inside the root stand only its sections, the contents and the
    // settings once each: a record, an end tag or a second list at this
    // level is what is left of a damaged section, whose records would be
    // gone at the next save.
    const int section = reader.type == RECORD_TYPE_STRUCTURAL && reader.kind != TAG_KIND_END ? reader.structuralIndex : -1;
    const bool again = (section == STRUCT_TOC_LAYOUT && contentsSeen) || (section == STRUCT_GLOBAL_SETTINGS && settingsSeen);
    if ((section != STRUCT_TOC_LAYOUT && section != STRUCT_GLOBAL_SETTINGS && section != STRUCT_ENGINE_MODULE) || again) {
      reader.failed = 1;
      break;
    }
    if (reader.kind != TAG_KIND_START) continue;
    switch (reader.structuralIndex) {
      case STRUCT_TOC_LAYOUT:
        table.DeleteAllFromLinkedList(&contents);
        internal->proc(0, EXTM_PARSECHILDREN, reinterpret_cast<WPARAM>(&reader), reinterpret_cast<LPARAM>(&contents));
        contentsSeen = true;
        break;
      case STRUCT_GLOBAL_SETTINGS:
        table.DeleteAllFromLinkedList(&settings);
        internal->proc(0, EXTM_PARSECHILDREN, reinterpret_cast<WPARAM>(&reader), reinterpret_cast<LPARAM>(&settings));
        settingsSeen = true;
        break;
      case STRUCT_ENGINE_MODULE: {
        int32_t module = 0, item = 0;
        (void)ParseXmlAttributesBounded(reader.token, kEngineFormat, &module, &item);  // numbers only
        ModuleEntry* engine = table.GetModulePntr(module, item);
        RecordNode* list = nullptr;
        internal->proc(0, EXTM_PARSECHILDREN, reinterpret_cast<WPARAM>(&reader), reinterpret_cast<LPARAM>(&list));
        if (engine && engine->kind == PROC_KIND_ENGINE && list) {
          layouts.push_back({engine, list});
        } else if (list) {
          // An engine that is not installed: its section is read and
          // dropped, and the next save writes the project without it, so
          // the author hears of it as the project opens.
          droppedLayouts.push_back({module, item});
          table.DeleteAllFromLinkedList(&list);
        }
        break;
      }
      default:
        break;
    }
  }
  if (!CloseBufferedFile(&buffers->file) || buffers->file.readFailed || reader.failed || !rootClosed || strayBeforeRoot)
    result = 0;
  CloseDecodedPage(&buffers->file);

  if (result == 1 && contentAfterRoot)
    AppendBuildLog(REPORT_WARNING, Instance(), MAKEINTRESOURCEA(IDS_LOG_AFTER_PROJECT), path);
  if (result == 1) {
    for (const auto& [module, item] : droppedLayouts) {
      // Formatted here: the log takes its arguments only up to the first
      // zero, and item 0 is a number this line must show.
      const std::string line = FormatText(IDS_LOG_ENGINE_LAYOUT_DROPPED, path, static_cast<int>(module),
                                          static_cast<int>(item));
      AppendBuildLog(REPORT_WARNING, nullptr, "%s", line.c_str());
    }
  }
  if (result == 1) {
    if (contentsSeen) {
      if (HWND tree = ContentsTree()) TreeView_DeleteAllItems(tree);
      table.DeleteAllFromLinkedList(&table.TocLayoutList);
      table.TocLayoutList = contents;
      contents = nullptr;
      RefillContents();
      ReportMissingReaders(table.TocLayoutList);
    }
    if (settingsSeen) {
      table.DeleteAllFromLinkedList(&table.GlobalSettingsList);
      table.GlobalSettingsList = settings;
      settings = nullptr;
    }
    for (Layout& layout : layouts) {
      layout.engine->proc(0, EXTM_SETLAYOUT, reinterpret_cast<WPARAM>(layout.list), 0);
    }
  }
  table.DeleteAllFromLinkedList(&contents);
  table.DeleteAllFromLinkedList(&settings);
  for (Layout& layout : layouts) table.DeleteAllFromLinkedList(&layout.list);
  if (State().currentPage == 1) SetFocus(GetDlgItem(State().pages[1], IDC_PRESS_FRAME));
  ShowProgress(nullptr, 0, 0, nullptr, 0);
  return result;
}

namespace {

// The two passes of a save; *code is the reason of a failure.
int WriteBothPasses(const char* path, DWORD* code) {
  auto file = std::make_unique<BufferedFile>();
  auto attributes = std::make_unique<char[]>(kTagAttributeBytes);
  TagWriter writer{};
  writer.file = file.get();
  writer.attributes = attributes.get();
  // Pass 1 only counts, so that the progress of pass 2 has a total.
  *file = BufferedFile{};
  file->countOnly = 1;
  lstrcpynA(file->path, path, sizeof(file->path));
  WriteDocument(file.get(), &writer);
  CloseXmlElement(file.get());
  const uint32_t total = file->position;
  *file = BufferedFile{};
  // Pass 2 goes to a temporary file that replaces the old one only when
  // all of it was written.
  if (!OpenBufferedFile(file.get(), path, GENERIC_ALL)) {
    *code = GetLastError();
    return 0;
  }
  ShowProgress(path, static_cast<int>(total) | 1, 0, Instance(), IDS_SAVING);
  WriteDocument(file.get(), &writer);
  CloseXmlElement(file.get());
  const int result = CloseBufferedFile(file.get());
  *code = GetLastError();
  if (!result) (void)tsl::DeleteFileAt(file->tempPath);  // our unfinished copy; the failure is answered
  if (result) State().modified = false;
  ShowProgress(nullptr, 0, 0, nullptr, 0);
  return result;
}

}  // namespace

int WritePublishingProject(HWND owner, const char* path) {
  int result = 0;
  DWORD code = ERROR_SUCCESS;
  {
    BusyCursor busy(owner);
    result = WriteBothPasses(path, &code);
  }
  // Putting the cursor back may set an error of its own: the write's
  // reason is the one the caller tells.
  SetLastError(result ? 0 : code);
  return result;
}

}  // namespace press
