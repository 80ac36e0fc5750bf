// Records on the clipboard: one record (with its children, properties and
// file layout) as a project-file fragment in plain text, so that entries
// and settings move between projects, and even through a text editor.
#include <windows.h>

#include <memory>
#include <utility>

#include "winlib/record_tree.h"
#include "apps/tessapress/tessapress.h"
#include "apps/tessapress/tessapress_ids.h"
#include "common/files/buffered_file.h"
#include "host/modbase_internal.h"

namespace press {

namespace {

struct FragmentReader {
  char tagName[kTagNameBytes];
  char token[kTagTokenBytes];
  BufferedFile file;
  TagReader reader;
};

// The clipboard's text copied into a block of our own (the clipboard is
// closed again at once), set up for the tag reader; null when the
// clipboard cannot be opened or holds no text.
std::unique_ptr<FragmentReader> OpenClipboardFragment(HWND owner) {
  if (!IsClipboardFormatAvailable(CF_TEXT) || !OpenClipboard(owner)) return nullptr;
  HGLOBAL copy = nullptr;
  if (HANDLE text = GetClipboardData(CF_TEXT)) {
    const char* source = static_cast<const char*>(GlobalLock(text));
    const SIZE_T size = GlobalSize(text);
    if (source && size) {
      copy = GlobalAlloc(GMEM_MOVEABLE, size + 1);
      if (char* target = copy ? static_cast<char*>(GlobalLock(copy)) : nullptr) {
        memcpy(target, source, size);
        target[size] = 0;  // a text without its zero stops at the block's end
        GlobalUnlock(copy);
      }
    }
    if (source) GlobalUnlock(text);
  }
  CloseClipboard();
  if (!copy) return nullptr;
  auto fragment = std::make_unique<FragmentReader>();
  ZeroMemory(&fragment->file, sizeof(fragment->file));
  fragment->file.memory = copy;
  fragment->file.memoryPointer = static_cast<char*>(GlobalLock(copy));
  fragment->file.memoryCapacity = static_cast<int32_t>(GlobalSize(copy));
  fragment->file.mode = GENERIC_READ;
  // Paths in the fragment are relative to the open project, as written.
  lstrcpynA(fragment->file.path, ProjectPath().c_str(), sizeof(fragment->file.path));
  fragment->reader = TagReader{};
  fragment->reader.file = &fragment->file;
  fragment->reader.tagName = fragment->tagName;
  fragment->reader.token = fragment->token;
  return fragment;
}

void CloseClipboardFragment(FragmentReader* fragment) {
  GlobalUnlock(fragment->file.memory);
  GlobalFree(fragment->file.memory);
  fragment->file.memory = nullptr;
}

// Looking at what the clipboard holds is no reading of a project: text
// another program copied only means there is nothing to paste. The page
// looks at every change of the clipboard, whoever made it, so what the
// reader would say about such text stays out of the author's log. Nor does
// the look show progress: showing it lets the window's waiting messages
// run, and a command among them (a build the author started) would run
// inside the look, its every report to the log dropped with the reader's.
class QuietLook {
 public:
  QuietLook()
      : reports_(std::exchange(Table().ReportMessage, IgnoreReport)),
        progress_(std::exchange(Table().ShowProgress, IgnoreProgress)) {}
  ~QuietLook() {
    Table().ReportMessage = reports_;
    Table().ShowProgress = progress_;
  }
  QuietLook(const QuietLook&) = delete;
  QuietLook& operator=(const QuietLook&) = delete;

 private:
  static int __cdecl IgnoreReport(int, HINSTANCE, LPCSTR, ...) { return 0; }
  static void TSL_API IgnoreProgress(LPCSTR, int, int, HINSTANCE, UINT) {}
  decltype(CallbackTable::ReportMessage) reports_;
  decltype(CallbackTable::ShowProgress) progress_;
};

ModuleEntry* TagReaderProc() { return Table().GetModulePntr(MODULE_MODBASE, 1); }

// Reads up to the start of the fragment's root element; false when the
// text is no project fragment.
bool ReachFragmentRoot(ModuleEntry* internal, TagReader* reader) {
  while (!reader->failed && internal->proc(0, EXTM_READTAG, reinterpret_cast<WPARAM>(reader), 0)) {
    if (reader->type == RECORD_TYPE_STRUCTURAL && reader->structuralIndex == STRUCT_TESSALINE_FILE)
      return reader->kind == TAG_KIND_START;
  }
  return false;
}

}  // namespace

int CopyRecordsToClipboard(HWND owner, RecordNode* record, bool noNesting) {
  if (!record) return 0;
  const auto refused = [owner] {
    ShowBox(owner, LoadText(IDS_CANT_PUT_ON_CLIPBOARD), "", MB_OK | MB_ICONERROR);
    return 0;
  };
  auto file = std::make_unique<BufferedFile>();
  ZeroMemory(file.get(), sizeof(BufferedFile));
  file->memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, kMemoryBlockStep);
  if (!file->memory) return refused();
  file->memoryCapacity = kMemoryBlockStep;
  file->memoryPointer = static_cast<char*>(GlobalLock(file->memory));
  file->mode = GENERIC_WRITE;
  lstrcpynA(file->path, ProjectPath().c_str(), sizeof(file->path));
  auto attributes = std::make_unique<char[]>(kTagAttributeBytes);
  TagWriter writer{};
  writer.file = file.get();
  writer.attributes = attributes.get();

  // Only this record: its later siblings (and, without nesting, its
  // children) are hidden from the writer for the call.
  RecordNode* next = record->next;
  RecordNode* child = record->child;
  record->next = nullptr;
  if (noNesting) record->child = nullptr;
  WriteProjectFileStart(file.get());
  WriteRecords(record, &writer);
  CloseXmlElement(file.get());
  record->next = next;
  record->child = child;

  GlobalUnlock(file->memory);
  if (file->done || !OpenClipboard(owner)) {
    GlobalFree(file->memory);
    return refused();
  }
  EmptyClipboard();
  const bool placed = SetClipboardData(CF_TEXT, file->memory) != nullptr;
  CloseClipboard();
  if (placed) return 1;
  GlobalFree(file->memory);
  return refused();
}

int GetClipboardRecordType(HWND owner) {
  QuietLook quiet;
  ModuleEntry* internal = TagReaderProc();
  std::unique_ptr<FragmentReader> fragment = internal ? OpenClipboardFragment(owner) : nullptr;
  if (!fragment) return -1;
  int type = -1;
  TagReader* reader = &fragment->reader;
  if (ReachFragmentRoot(internal, reader)) {
    while (!reader->failed && internal->proc(0, EXTM_READTAG, reinterpret_cast<WPARAM>(reader), 0)) {
      if (reader->kind == TAG_KIND_END) break;
      if (reader->type != RECORD_TYPE_STRUCTURAL && reader->type != 0) {
        type = reader->type;
        break;
      }
    }
  }
  CloseClipboardFragment(fragment.get());
  return type;
}

RecordNode* ReadClipboardRecords(HWND owner) {
  ModuleEntry* internal = TagReaderProc();
  std::unique_ptr<FragmentReader> fragment = internal ? OpenClipboardFragment(owner) : nullptr;
  if (!fragment) return nullptr;
  RecordNode* list = nullptr;
  TagReader* reader = &fragment->reader;
  if (ReachFragmentRoot(internal, reader))
    internal->proc(0, EXTM_PARSECHILDREN, reinterpret_cast<WPARAM>(reader), reinterpret_cast<LPARAM>(&list));
  // A damaged or cut fragment (its text ends before its root closes) gives
  // nothing rather than part of a record.
  if (reader->failed || fragment->file.done) Table().DeleteAllFromLinkedList(&list);
  CloseClipboardFragment(fragment.get());
  return list;
}

bool ClipboardFitsRecord(HWND owner, RecordNode* target) {
  RecordHandler* handler = target ? Handler(target->type) : nullptr;
  if (!handler) return false;
  const int type = GetClipboardRecordType(owner);
  return type > 0 && SendRecordMessage(handler, target, RECM_CANACCEPT, static_cast<WPARAM>(type), 0) != 0;
}

RecordNode* PasteRecords(HWND tree, RecordNode** head, RecordNode* target) {
  if (!ClipboardFitsRecord(GetParent(tree), target)) return nullptr;
  RecordNode* rest = ReadClipboardRecords(GetParent(tree));
  RecordNode* pasted = rest;
  if (!pasted) return nullptr;
  // The fragment holds one record; it leaves its list before the target's
  // handler takes it.
  rest = pasted->next;
  if (rest) rest->prev = nullptr;
  pasted->next = nullptr;
  Table().DeleteAllFromLinkedList(&rest);
  RecordHandler* handler = Handler(target->type);
  if (!SendRecordMessage(handler, reinterpret_cast<RecordNode*>(head), RECM_ACCEPT,
                         reinterpret_cast<WPARAM>(pasted), reinterpret_cast<LPARAM>(target))) {
    Table().DeleteAllFromLinkedList(&pasted);
    return nullptr;
  }
  ClearEmptyContainers(*head);
  RefillRecordTree(tree, *head);
  SelectRecordInTree(tree, pasted);
  SetModified();
  return pasted;
}

}  // namespace press
