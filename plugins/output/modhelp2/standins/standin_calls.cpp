#include "plugins/output/modhelp2/standins/standin_calls.h"

#include <windows.h>

#include <shellapi.h>

#include "common/text/text_encoding.h"
#include "common/files/utf8_files.h"
#include "common/win/handles.h"
#include "common/text/text_compare.h"

namespace help2standin {

std::vector<std::string> ProgramArguments() {
  int count = 0;
  wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> arguments;
  for (int i = 1; words && i < count; ++i) arguments.push_back(tsl::WideToUtf8(words[i]));
  if (words) LocalFree(words);
  return arguments;
}

void RecordCall(const char* program, const std::vector<std::string>& arguments) {
  char path[MAX_PATH] = "";
  if (!GetEnvironmentVariableA("TSL_HELP2_CALLS", path, sizeof path) || !path[0]) return;
  std::string line = program;
  for (const std::string& argument : arguments) line += "\t" + argument;
  line += "\r\n";
  // Append access puts each line after the earlier ones, and OPEN_ALWAYS creates the file at the
  // first call. If it can't be opened, the call goes unrecorded.
  const tsl::FileHandle file(tsl::OpenFileHandle(path, FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                                                 FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return;
  DWORD written = 0;
  WriteFile(file.get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

std::string OptionValue(const std::vector<std::string>& arguments, const char* option) {
  // The bound leaves out the last word, which has no value after it. The first match wins, in
  // either case.
  for (size_t i = 0; i + 1 < arguments.size(); ++i) {
    if (EqualNoCase(arguments[i].c_str(), option)) return arguments[i + 1];
  }
  return {};
}

}  // namespace help2standin
