// Answers of the test programs the kit's tests start (word_standin,
// kit_loader): the program writes "name=value" lines aside and renames
// them into place, so that the test reads them whole or not at all.
#pragma once

#include <windows.h>

#include <cstdlib>
#include <map>
#include <string>

namespace kittest {

inline bool WriteTextFile(const char* path, const std::string& text) {
  HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool ok = WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
                  written == text.size();
  CloseHandle(file);
  return ok;
}

// The program's side: the answers go to path + ".part" and are renamed.
inline bool WriteAnswers(const char* path, const std::string& answers) {
  const std::string written = std::string(path) + ".part";
  return WriteTextFile(written.c_str(), answers) && MoveFileExA(written.c_str(), path, MOVEFILE_REPLACE_EXISTING);
}

// The test's side: the "name=value" lines as numbers.
inline std::map<std::string, int> ReadAnswers(const std::string& path) {
  std::map<std::string, int> answers;
  std::string text;
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return answers;
  char block[4096];
  DWORD read = 0;
  while (ReadFile(file, block, sizeof(block), &read, nullptr) && read) text.append(block, read);
  CloseHandle(file);
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    const size_t equals = line.find('=');
    if (equals != std::string::npos) answers[line.substr(0, equals)] = atoi(line.c_str() + equals + 1);
    start = end + 1;
  }
  return answers;
}

}  // namespace kittest
