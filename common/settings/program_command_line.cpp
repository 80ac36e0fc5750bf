#include "common/settings/program_command_line.h"

#include <windows.h>
#include <shellapi.h>

#include "common/text/text_encoding.h"

namespace tsl {

std::vector<std::string> ProgramArguments() {
  std::vector<std::string> arguments;
  int count = 0;
  wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!words) return arguments;
  for (int i = 1; i < count; ++i) arguments.push_back(WideToUtf8(words[i]));
  LocalFree(words);
  return arguments;
}

std::wstring CommandLineTail(const wchar_t* commandLine) {
  if (!commandLine) return {};
  const wchar_t* at = commandLine;
  // The program's name ends at its closing quote when it is quoted, else at
  // the first blank; it holds no quote of its own either way.
  if (*at == L'"') {
    ++at;
    while (*at && *at != L'"') ++at;
    if (*at == L'"') ++at;
  } else {
    while (*at && *at != L' ' && *at != L'\t') ++at;
  }
  while (*at == L' ' || *at == L'\t') ++at;
  return at;
}

std::string ProgramCommandLineTail() { return WideToUtf8(CommandLineTail(GetCommandLineW())); }

}  // namespace tsl
