// SendPreviewCommand and the three requests built on it.
#include "plugins/output/modchm/preview_command.h"

#include <cstring>
#include <string>

#include "common/text/text_format.h"
#include "plugins/output/modchm/modchm.h"
#include "plugins/output/modchm/modchm_string_ids.h"
#include "common/files/utf8_files.h"
#include "common/win/handles.h"

namespace modchm {

namespace {

// Milliseconds StartPreviewProgram waits for the window of a program it has just started.
constexpr DWORD kStartWaitMs = 3000;

HWND FindPreviewWindow() { return FindWindowA(kPreviewWindowClass, nullptr); }

void ShowFailure(HWND owner, UINT textId, const std::string& program) {
  ShowMessageBox(owner, Instance(), MAKEINTRESOURCEA(textId), program.c_str(),
                 MAKEINTRESOURCEA(IDS_PREVIEW_FAILURE), MB_ICONERROR | MB_OK);
}

// Returns null on each failure. A program that can't be started and a window that doesn't appear
// in time are shown to the user; an empty program path is not.
HWND StartPreviewProgram(HWND owner) {
  const std::string program = ProgramFile("modchmpreview.exe");
  if (program.empty()) return nullptr;
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!tsl::StartProcessAt(program.c_str(), nullptr, CREATE_DEFAULT_ERROR_MODE | CREATE_SEPARATE_WOW_VDM, nullptr,
                           startup, nullptr, &process)) {
    ShowFailure(owner, IDS_PREVIEW_CANT_EXECUTE, program);
    return nullptr;
  }
  // Nothing waits for the program itself: its window is what answers.
  const tsl::KernelHandle thread(process.hThread);
  const tsl::KernelHandle started(process.hProcess);
  const DWORD start = GetTickCount();
  HWND window = nullptr;
  // The unsigned subtraction stays right when GetTickCount wraps to zero. The window is looked for
  // before the time is checked, so at least one look takes place.
  while (!(window = FindPreviewWindow()) && GetTickCount() - start < kStartWaitMs) {
    PumpMessages(nullptr);
    Sleep(20);
  }
  if (!window) ShowFailure(owner, IDS_PREVIEW_NO_WINDOW, program);
  return window;
}

// size counts the terminating zero, so a 260-byte field takes at most 259 characters. On refusal
// out is left as it was.
bool StoreText(char* out, size_t size, const std::string& text) {
  if (text.size() >= size) return false;  // refused rather than cut
  memcpy(out, text.c_str(), text.size() + 1);
  return true;
}

// Windows keeps only 32 significant bits in a window handle, so the cast loses nothing in a 64-bit
// build.
uint32_t Handle32(HWND window) {
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(window));
}

}  // namespace

int SendPreviewCommand(HWND owner, int command, const PreviewRecord* record) {
  HWND window = FindPreviewWindow();
  if (!window) {
    // Closing must not start the program merely to close it again.
    if (command == kPreviewClose) return 1;
    window = StartPreviewProgram(owner);
    if (!window) return 0;
  }
  if (!record) {
    SendMessageA(window, HHPM_COMMAND, static_cast<WPARAM>(command), 0);
    return 1;
  }
  // Backed by the paging file, not by a file on disk; the preview program can open it by its name.
  const tsl::KernelHandle mapping(CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                                     kPreviewMappingBytes, kPreviewMappingName));
  if (!mapping) return 0;
  const tsl::MappedView<> view(MapViewOfFile(mapping.get(), FILE_MAP_ALL_ACCESS, 0, 0, 0));
  if (!view) return 0;
  memcpy(view.get(), record, sizeof *record);
  // SendMessageA returns only after the window has handled the command, so mapping and view
  // outlive its reading of the record. A posted message could arrive after both were gone. The
  // window's own answer is ignored.
  SendMessageA(window, HHPM_COMMAND, static_cast<WPARAM>(command), sizeof(PreviewRecord));
  return 1;
}

int PreviewTextPopup(HWND owner, const char* compiledFile, int popupContext) {
  PreviewRecord record{};
  record.owner = Handle32(owner);
  // The suffix takes 17 characters, which leaves 242 for the compiled file's path. A longer one
  // answers 0 before any window is looked for or program started.
  if (!StoreText(record.path, sizeof record.path,
                 std::string(compiledFile ? compiledFile : "") + "::/textpopups.txt"))
    return 0;
  record.controlId = owner ? static_cast<int32_t>(GetWindowLongPtrA(owner, GWLP_ID)) : 0;
  record.popupContext = popupContext;
  return SendPreviewCommand(owner, kPreviewTextPopup, &record);
}

int PreviewTopic(HWND owner, const char* compiledFile, int context) {
  PreviewRecord record{};
  record.owner = Handle32(owner);
  if (!StoreText(record.path, sizeof record.path, compiledFile ? compiledFile : "")) return 0;
  record.context = context;
  return SendPreviewCommand(owner, kPreviewTopic, &record);
}

int PreviewKeyword(HWND owner, const char* compiledFile, const char* keyword) {
  PreviewRecord record{};
  record.owner = Handle32(owner);
  // A null path or keyword is sent as empty text; either one being too long stops the request.
  if (!StoreText(record.path, sizeof record.path, compiledFile ? compiledFile : "") ||
      !StoreText(record.keyword, sizeof record.keyword, keyword ? keyword : ""))
    return 0;
  return SendPreviewCommand(owner, kPreviewKeyword, &record);
}

}  // namespace modchm
