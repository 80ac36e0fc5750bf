/*
 * Arms an overlapped directory watch before the action runs, so that the system collects changes
 * while it works. Afterwards it makes an end file in the same folder and reads reports, arming the
 * watch again after each one, until that file's name turns up. Other names met on the way go into
 * the result; a failed wait, read or arming leaves it marked as not watched.
 */
#include "common/tests/support/names_made.h"

#include <windows.h>

namespace tsltest {

namespace {

constexpr char kEndName[] = "names-made.end";
// Only a watch that never reports meets this.
constexpr DWORD kReportLimitMs = 30000;

// The text has no terminator and its length counts bytes, so 10 bytes are 5 characters; an empty
// or unconvertible name gives an empty string.
std::string Utf8(const WCHAR* text, DWORD bytes) {
  const int length = static_cast<int>(bytes / sizeof(WCHAR));
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
  std::string name(size > 0 ? size : 0, '\0');
  if (size > 0) WideCharToMultiByte(CP_UTF8, 0, text, length, name.data(), size, nullptr, nullptr);
  return name;
}

}  // namespace

NamesMade NamesMadeDuring(const std::string& folder, const std::function<void()>& action) {
  NamesMade made;
  HANDLE watch = CreateFileA(folder.c_str(), FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                             nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OVERLAPPED, nullptr);
  HANDLE event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  // ReadDirectoryChangesW needs DWORD alignment here. The buffer is static, so two calls must not
  // run at once.
  alignas(DWORD) static BYTE buffer[64 * 1024];
  OVERLAPPED overlapped{};
  const auto arm = [&] {
    ResetEvent(event);
    overlapped = OVERLAPPED{};
    overlapped.hEvent = event;
    return ReadDirectoryChangesW(watch, buffer, sizeof buffer, FALSE,
                                 FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME, nullptr, &overlapped,
                                 nullptr) != 0;
  };
  bool armed = watch != INVALID_HANDLE_VALUE && event && arm();
  bool pending = armed;  // a read the system may still fill
  action();
  const std::string end = folder + "\\" + kEndName;
  HANDLE endFile = CreateFileA(end.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (endFile != INVALID_HANDLE_VALUE) CloseHandle(endFile);
  bool ended = false;
  while (armed && endFile != INVALID_HANDLE_VALUE && !ended) {
    DWORD got = 0;
    if (WaitForSingleObject(event, kReportLimitMs) != WAIT_OBJECT_0) {
      armed = false;  // no report
      break;
    }
    pending = false;
    if (!GetOverlappedResult(watch, &overlapped, &got, FALSE) || got == 0) {
      armed = false;  // a report too long for the buffer: names were lost
      break;
    }
    for (DWORD at = 0; at + sizeof(FILE_NOTIFY_INFORMATION) <= got;) {
      const auto* change = reinterpret_cast<const FILE_NOTIFY_INFORMATION*>(buffer + at);
      if (change->Action == FILE_ACTION_ADDED || change->Action == FILE_ACTION_RENAMED_NEW_NAME) {
        const std::string name = Utf8(change->FileName, change->FileNameLength);
        if (name == kEndName) {
          ended = true;
        } else {
          made.names.push_back(name);
          if (change->Action == FILE_ACTION_ADDED) made.created.push_back(name);
        }
      }
      if (change->NextEntryOffset == 0) break;
      at += change->NextEntryOffset;
    }
    // The system keeps changes made between two reads for the open handle, so none is missed while
    // the buffer is parsed.
    if (!ended) pending = armed = arm();
  }
  made.watched = armed && ended;
  if (watch != INVALID_HANDLE_VALUE) {
    CancelIo(watch);
    DWORD got = 0;
    // A cancelled read still completes into overlapped and buffer. Waiting for it keeps the system
    // from writing to this stack frame after the return.
    if (pending) GetOverlappedResult(watch, &overlapped, &got, TRUE);
    CloseHandle(watch);
  }
  if (event) CloseHandle(event);
  DeleteFileA(end.c_str());
  return made;
}

}  // namespace tsltest
