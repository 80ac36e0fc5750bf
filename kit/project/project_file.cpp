// The kit project file (.zep): the writer, two passes over one writer (the
// first counts bytes for the progress), and the reader, which refuses files
// of a newer build and leaves the open project as it was when a file is
// refused, damaged or cut short.
#include <cstring>
#include <string>
#include <utility>

#include "common/files/buffered_file.h"
#include "common/files/buffered_file_rest.h"
#include "common/dialogs/message_box.h"
#include "common/records/project_root.h"
#include "common/records/record_tree_write.h"
#include "winlib/record_tree.h"
#include "common/text/text_format.h"
#include "kit/kit_internal.h"
#include "kit/kit_resource.h"
#include "common/files/utf8_files.h"

namespace kit {

namespace {

struct ReaderBuffers {
  char tagName[kTagNameBytes];
  char token[kTagTokenBytes];
  BufferedFile file;
};

void Report(int level, UINT id, const char* a = nullptr, const char* b = nullptr) {
  if (g_table.ReportMessage) {
    g_table.ReportMessage(level, g_instance, reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(id)),
                          a, b);
  }
}

// Why a file was not read goes to the build messages, and to the author
// too when a window asked for it: one message naming the file and what is
// wrong with it, so no caller guesses the reason afterwards.
void Refuse(KitContext& context, HWND window, std::string* refusal, UINT id, const char* path, const char* detail = nullptr) {
  Report(REPORT_ERROR, id, path, detail);
  if (!window && !refusal) return;
  char format[512];
  LoadKitString(id, format, sizeof(format));
  const std::string text = WholeResourceText(nullptr, format, path, detail ? detail : "");
  if (refusal) *refusal = text;
  if (window) (void)DisplayMessageBox(window, text.c_str(), context.productName, MB_OK | MB_ICONERROR);
}

// The library's instance goes only with a text to load: a position report
// or a pop given the instance would show an empty status text instead,
// and the entry would never leave Word's status area.
void Progress(const char* path, int total, int position, UINT id) {
  if (g_table.ShowProgress) g_table.ShowProgress(path, total, position, id ? g_instance : nullptr, id);
}

// A file's paths are read relative to that file, so the reader makes it
// the current project file while it reads; afterwards the project the kit
// has open is the current one again (a master or slave project read on the
// side must not move it).
class ReadingFile {
 public:
  ReadingFile(KitContext& context, const char* path) : context_(context) {
    lstrcpynA(before_, CurrentZepPath(context_), sizeof(before_));
    SetCurrentZepPath(context_, path);
  }
  ~ReadingFile() { SetCurrentZepPath(context_, before_); }
  ReadingFile(const ReadingFile&) = delete;
  ReadingFile& operator=(const ReadingFile&) = delete;

 private:
  KitContext& context_;
  char before_[MAX_PATH + 1];
};

RecordHandler* TSL_API KitHandlerOf(int type) { return g_table.GetRecordHandlerPntr(type); }

// The progress follows the writer from one container to the next.
void AfterRecord(const RecordTreeWriter&, RecordNode* record, TagWriter* writer) {
  if (record->child) Progress(nullptr, 0, static_cast<int>(writer->file->position), 0);
}

// The shared writer tells of cut attributes without a context: the kit's
// is fetched here.
void ReportAttributesCut(const TagWriter& writer) {
  KitContext& context = Kit();
  Report(REPORT_ERROR, IDS_ZEP_ATTRIBUTES_CUT, writer.file->path, writer.elementName);
  if (!context.zepFile.cutText || !context.zepFile.cutText->empty()) return;
  char format[512];
  LoadKitString(IDS_ZEP_ATTRIBUTES_CUT, format, sizeof(format));
  *context.zepFile.cutText = WholeResourceText(nullptr, format, writer.file->path, writer.elementName);
}

// Points the file state's cut text at the caller's text for one write.
class CutTextFor {
 public:
  CutTextFor(KitContext& context, std::string* text)
      : context_(context), before_(std::exchange(context.zepFile.cutText, text)) {
    if (text) text->clear();
  }
  ~CutTextFor() { context_.zepFile.cutText = before_; }
  CutTextFor(const CutTextFor&) = delete;
  CutTextFor& operator=(const CutTextFor&) = delete;

 private:
  KitContext& context_;
  std::string* before_;
};

const RecordTreeWriter kZepWriter = {KitHandlerOf, AfterRecord, ReportAttributesCut};

void WriteZepFile(TagWriter* writer, RecordNode* project) {
  OpenProjectRoot(writer->file, g_instance, "zep-file");
  WriteRecordTree(kZepWriter, project, writer, false);
  CloseXmlElement(writer->file);
}

// The internal proc of the bound modbase reads the tags.
LRESULT Internal(ModuleEntry* internal, UINT message, WPARAM p1, LPARAM p2) {
  return internal->proc(0, message, p1, p2);
}

enum class RootState { Missing,
                       Accepted,
                       Refused };

// Reads tags up to the zep-file start tag and checks its build.
RootState ReadRoot(ModuleEntry* internal, TagReader* reader, ProjectRoot* root) {
  while (!reader->failed && Internal(internal, EXTM_READTAG, reinterpret_cast<WPARAM>(reader), 0)) {
    if (reader->type != RECORD_TYPE_STRUCTURAL || reader->structuralIndex != STRUCT_ZEP_FILE) continue;
    if (reader->kind == TAG_KIND_END) return RootState::Missing;
    const bool accepted = ReadProjectRoot(reader->token, g_instance, root);
    reader->build = root->build;
    return accepted ? RootState::Accepted : RootState::Refused;
  }
  return RootState::Missing;
}

// The two readers' shared start: buffers, the file, the internal proc.
struct OpenRead {
  ReaderBuffers* buffers = nullptr;
  ModuleEntry* internal = nullptr;
  TagReader reader{};

  bool Open(const char* path) {
    internal = g_table.GetModulePntr ? g_table.GetModulePntr(MODULE_MODBASE, 1) : nullptr;
    if (!internal || !path) return false;
    buffers = static_cast<ReaderBuffers*>(
        HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, sizeof(ReaderBuffers)));
    if (!buffers) return false;
    if (!OpenDecodedProjectFile(&buffers->file, path)) return false;
    reader.file = &buffers->file;
    reader.tagName = buffers->tagName;
    reader.token = buffers->token;
    return true;
  }
  // False when reading failed somewhere.
  bool Close() {
    bool ok = !reader.failed;
    if (buffers && buffers->file.handle) {
      if (!CloseBufferedFile(&buffers->file) || buffers->file.readFailed) ok = false;
    }
    return ok;
  }
  ~OpenRead() {
    if (!buffers) return;
    CloseDecodedPage(&buffers->file);
    HeapFree(GetProcessHeap(), 0, buffers);
  }
};

}  // namespace

int WriteZepProjectFile(KitContext& context, HWND, const char* path, RecordNode* project, std::string* cutText) {
  CutTextFor cut(context, cutText);
  if (!path || !project) return 0;
  HCURSOR cursor = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  auto* file = static_cast<BufferedFile*>(
      HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, sizeof(BufferedFile)));
  auto* attributes = static_cast<char*>(HeapAlloc(GetProcessHeap(), 0, kTagAttributeBytes));
  int result = 0;
  DWORD error = ERROR_NOT_ENOUGH_MEMORY;
  if (file && attributes) {
    SetCurrentZepPath(context, path);
    TagWriter writer{};
    writer.file = file;
    writer.attributes = attributes;
    file->countOnly = 1;
    WriteZepFile(&writer, project);
    const uint32_t total = file->position;
    file->countOnly = 0;
    // A temporary file replaces the old project only when all was written.
    if (OpenBufferedFile(file, path, GENERIC_ALL)) {
      Progress(path, static_cast<int>(total), 0, IDS_SAVING);
      WriteZepFile(&writer, project);
      result = CloseBufferedFile(file);
      error = GetLastError();
      if (!result) (void)tsl::DeleteFileAt(file->tempPath);  // our unfinished copy; the failure is answered
      Progress(nullptr, 0, 0, 0);
    } else {
      error = GetLastError();
    }
    if (result && project == context.project) context.modified = 0;
  }
  if (attributes) HeapFree(GetProcessHeap(), 0, attributes);
  if (file) HeapFree(GetProcessHeap(), 0, file);
  SetCursor(cursor);
  // The reason is the caller's to tell: what ran after the write keeps it.
  if (!result) SetLastError(error == ERROR_SUCCESS ? ERROR_WRITE_FAULT : error);
  return result;
}

int ReadZepProjectFile(KitContext& context, HWND window, const char* path, RecordNode** head, int templateMode,
                       std::string* refusal) {
  if (!head) return 0;
  HCURSOR cursor = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  RecordNode* read = nullptr;
  int result = 0;
  {
    OpenRead open;
    if (open.Open(path)) {
      const ReadingFile reading(context, path);
      Progress(path, static_cast<int>(GetFileSize(open.buffers->file.handle, nullptr)), 0,
               IDS_LOADING);
      ProjectRoot root;
      switch (ReadRoot(open.internal, &open.reader, &root)) {
        case RootState::Refused:
          Refuse(context, window, refusal, IDS_ZEP_NEWER_REPORT, path, root.generator);
          break;
        case RootState::Missing:
          Refuse(context, window, refusal, IDS_ZEP_NO_ROOT, path);
          break;
        case RootState::Accepted: {
          // The tree is read aside: the open project goes only when the
          // whole file was read.
          open.reader.parent = nullptr;
          Internal(open.internal, EXTM_PARSECHILDREN, reinterpret_cast<WPARAM>(&open.reader),
                   reinterpret_cast<LPARAM>(&read));
          // The records end at the root's end tag; anything else is damage.
          const bool closed = open.reader.kind == TAG_KIND_END &&
                              open.reader.structuralIndex == STRUCT_ZEP_FILE;
          const bool project = read && read->type == REC_ZEP_PROJECT && !read->next;
          // Reading ends with the root. Anything after it (a second project
          // appended to the file) would be gone at the next save.
          const bool contentAfterRoot = closed && RestHoldsMoreThanBlanks(&open.buffers->file);
          // A file whose reading ran out of bytes before the root's end
          // was cut short (a copy or save that stopped): said as such, the
          // author looks for the whole file rather than repair this one.
          const bool endsEarly = !closed && !RestHoldsMoreThanBlanks(&open.buffers->file);
          result = open.Close() && closed && project ? 1 : 0;
          if (!result) Refuse(context, window, refusal, endsEarly ? IDS_ZEP_CUT_SHORT : IDS_ZEP_DAMAGED, path);
          if (result && contentAfterRoot) Report(REPORT_WARNING, IDS_ZEP_AFTER_ROOT, path);
          break;
        }
      }
      open.Close();
      Progress(nullptr, 0, 0, 0);
    } else {
      Refuse(context, window, refusal, IDS_ZEP_DAMAGED, path);
    }
  }
  if (result) {
    FreeProject(context, head);
    *head = read;
    LinkProjectFolders(read);
    ResolveRecordReferences(context, read);
    if (templateMode && head == &context.project) ResetProjectContent(read);
    if (context.personality == PERSONALITY_AUTHOR) {
      for (RecordNode* folder = read->child; folder; folder = folder->next) {
        folder->flags |= folder->type == REC_ZEP_TOPICS ? RECORD_CHILDRENONLY : RECORD_HIDDEN;
      }
    }
  } else {
    FreeProject(context, &read);
    ForgetPendingReferences(context);
    // Nothing was open: the holder gets an empty project to work on.
    if (!*head && head == &context.project) CreateNewProject(context, head);
  }
  SetCursor(cursor);
  return result;
}

int ReadZepCompilerOptions(KitContext& context, RecordNode** out, const char* path) {
  if (!out) return 0;
  HCURSOR cursor = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  int result = 0;
  OpenRead open;
  if (open.Open(path)) {
    const ReadingFile reading(context, path);
    ProjectRoot root;
    if (ReadRoot(open.internal, &open.reader, &root) == RootState::Accepted) {
      while (!open.reader.failed &&
             Internal(open.internal, EXTM_READTAG, reinterpret_cast<WPARAM>(&open.reader), 0)) {
        if (open.reader.type == RECORD_TYPE_STRUCTURAL &&
            open.reader.structuralIndex == STRUCT_ZEP_FILE && open.reader.kind == TAG_KIND_END)
          break;
        if (open.reader.type != REC_ZEP_COMPILERS || open.reader.kind == TAG_KIND_END) continue;
        RecordHandler* handler = open.reader.handler;
        if (!handler) break;
        open.reader.descriptor = handler->descriptor;
        auto* record = reinterpret_cast<RecordNode*>(SendRecordMessage(
            handler, nullptr, RECM_READ, reinterpret_cast<WPARAM>(&open.reader), 0));
        if (record) {
          g_table.AppendToLinkedList(out, nullptr, record, nullptr);
          result = 1;
        }
        break;
      }
    }
    open.Close();
  }
  SetCursor(cursor);
  return result;
}

namespace {

int TSL_API RenumberProc(RecordNode* record, LPARAM type, LPARAM slot) {
  if (record->type != type) return 1;
  auto* value = reinterpret_cast<int32_t*>(slot);
  ++*value;
  switch (record->type) {
    case REC_ZEP_TOPICTEXT: RecordData<ZepTopicTextData>(record)->id = *value; break;
    case REC_ZEP_TOPICSTYLE: RecordData<ZepTopicStyleData>(record)->id = *value; break;
    case REC_ZEP_LINKSTYLE: RecordData<ZepLinkStyleData>(record)->id = *value; break;
    case REC_ZEP_INDEX: RecordData<ZepIndexData>(record)->id = *value; break;
    case REC_ZEP_TARGET: RecordData<ZepTargetData>(record)->dId = *value; break;
    default: break;
  }
  return 1;
}

}  // namespace

void ResetProjectContent(RecordNode* project) {
  auto* data = RecordData<ZepProjectData>(project);
  auto clear = [](RecordNode* folder) {
    if (folder && folder->child) g_table.DeleteAllFromLinkedList(&folder->child);
  };
  clear(data->documents);
  data->doc = 0;
  clear(data->inToc);
  clear(data->notInToc);
  clear(data->autoLink);
  clear(data->richText);
  if (data->masterSlave) {
    clear(data->masterSlave);
    RecordData<ZepMasterSlaveData>(data->masterSlave)->href[0] = 0;
  }
  clear(data->headerFiles);
  // Renumber what stays, in tree order: topic styles before link styles.
  data->top = data->sty = data->inx = data->tgt = 0;
  auto renumber = [&](int16_t type, int32_t ZepProjectData::*counter) {
    g_table.EnumLinkedList(project, RenumberProc, type,
                           reinterpret_cast<LPARAM>(&(data->*counter)));
  };
  renumber(REC_ZEP_TOPICTEXT, &ZepProjectData::top);
  renumber(REC_ZEP_TOPICSTYLE, &ZepProjectData::sty);
  renumber(REC_ZEP_LINKSTYLE, &ZepProjectData::sty);
  renumber(REC_ZEP_INDEX, &ZepProjectData::inx);
  renumber(REC_ZEP_TARGET, &ZepProjectData::tgt);
  clear(data->links);
  clear(data->pictures);
  clear(data->buttons);
  clear(data->columns);
  clear(data->tabBars);
  clear(data->addons);
  data->lnk = data->pic = data->btn = data->col = data->tab = data->add = 0;
}

}  // namespace kit
