// Finding Word and its startup folder.
#include <windows.h>

#include <cstdio>
#include <string>

#include "apps/word_locator/word_locator.h"
#include "common/files/file_checks.h"
#include "common/settings/module_version.h"
#include "common/settings/program_association.h"
#include "common/settings/settings.h"
#include "common/text/system_error_text.h"
#include "common/text/text_format.h"
#include "common/settings/registry_text.h"
#include "common/win/handles.h"

namespace loader {

namespace {

constexpr char kConvertKey[] = "Software\\VB and VBA Program Settings\\Tessaline\\Convert";
// Counts the terminating zero, so the longest path that fits has 259 characters.
constexpr size_t kPathCharacters = 260;

}  // namespace

// The box belongs to the thread's active window, or to none when there is no such window, as
// before the dialog opens. Text and caption are passed as resource ids of the given loader.
void ShowLoaderMessage(HINSTANCE loader, int id, const char* argument) {
  ShowMessageBox(GetActiveWindow(), loader, MAKEINTRESOURCEA(id), argument, MAKEINTRESOURCEA(IDS_LOADER_CAPTION),
                 MB_OK | MB_ICONERROR);
}

// The high word of the upper half of the file version: 0x000B0000 gives 11.
int ProgramMajorVersion(const char* path) { return static_cast<int>(HIWORD(ReadFileVersion(path).fileHigh)); }

// The buffer must hold 260 characters. It is emptied first, so after a failure it holds an empty
// string.
bool LocateWord(HINSTANCE loader, char* path) {
  *path = 0;
  const tsl::ProgramAssociation word = tsl::FindAssociatedProgram(".doc");
  // A missing key and a key without a readable command get different messages, each naming the key
  // where the search ended.
  switch (word.step) {
    case tsl::ProgramAssociation::kNoExtensionKey:
    case tsl::ProgramAssociation::kNoCommandKey:
      ShowLoaderMessage(loader, IDS_LOADER_NO_CLASS_KEY, word.key.c_str());
      return false;
    case tsl::ProgramAssociation::kNoCommandValue:
      ShowLoaderMessage(loader, IDS_LOADER_CANT_READ_CLASS_KEY, word.key.c_str());
      return false;
    case tsl::ProgramAssociation::kFound:
      break;
  }
  // A path that is too long is refused here, because the copy below would cut it short and so name
  // another file.
  if (word.program.empty() || word.program.size() >= kPathCharacters || !tsl::IsExistingFile(word.program)) {
    ShowLoaderMessage(loader, IDS_LOADER_NO_WORD, word.program.c_str());
    return false;
  }
  if (ProgramMajorVersion(word.program.c_str()) <= 8) {
    ShowLoaderMessage(loader, IDS_LOADER_OLD_WORD, nullptr);
    return false;
  }
  lstrcpynA(path, word.program.c_str(), kPathCharacters);
  // Word's macros find Word here; a build stores it again before each
  // conversion and reports a failure there, so the loader only notes it.
  tsl::RegKey convert;
  // Opens the key when it already exists, so this works on the first run and on later ones.
  LONG status = RegCreateKeyExA(HKEY_CURRENT_USER, kConvertKey, 0, nullptr, 0, KEY_WRITE, nullptr, convert.out(),
                                nullptr);
  // The result of the write replaces that of the open, so the one report below covers both.
  if (status == ERROR_SUCCESS)
    status = tsl::WriteRegistryText(convert.get(), "exe", word.program);
  if (status != ERROR_SUCCESS)
    DebugTraceLine("Tessaline: can't note Word's program at HKEY_CURRENT_USER\\", kConvertKey,
                   (": " + tsl::SystemErrorText(static_cast<DWORD>(status))).c_str());
  return true;
}

// For 11 the key is "Software\Microsoft\Office\11.0\Word\Options". Even the longest int needs only
// 53 of the 96 characters.
std::string WordOptionsKey(int major) {
  char key[96];
  snprintf(key, sizeof(key), "Software\\Microsoft\\Office\\%d.0\\Word\\Options", major);
  return key;
}

bool ReadWordStartupFolder(HINSTANCE loader, int major, bool reportMissingKey, std::string* folder) {
  const std::string key = WordOptionsKey(major);
  const std::string value = key + "\\STARTUP-PATH";
  tsl::RegKey options;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, options.out()) != ERROR_SUCCESS) {
    // With reportMissingKey the message names the key itself; without it a missing key reads just
    // like a missing value.
    ShowLoaderMessage(loader, reportMissingKey ? IDS_LOADER_NO_USER_KEY : IDS_LOADER_CANT_READ_USER_KEY,
                      reportMissingKey ? key.c_str() : value.c_str());
    return false;
  }
  // Read wide: Word's startup folder lies in the user's profile, named as
  // the user is.
  if (!tsl::ReadRegistryText(options.get(), "STARTUP-PATH", folder)) folder->clear();
  // The key is closed before a message can be shown, so it is not held open while the box waits
  // for an answer.
  options.reset();
  // Callers append "\" and a name: "C:\Startup\" becomes "C:\Startup". A value of just "\" becomes
  // empty and is reported as missing.
  if (!folder->empty() && folder->back() == '\\') folder->pop_back();
  if (folder->empty()) {
    ShowLoaderMessage(loader, IDS_LOADER_CANT_READ_USER_KEY, value.c_str());
    return false;
  }
  return true;
}

// For "C:\My Files\a.trx" in quotes with more text after it, the result is the path alone. Without
// a leading quote nothing is cut, so blanks inside the path survive; without a closing quote the
// rest of the text is taken.
std::string CommandLineFile(const char* commandLine) {
  std::string text = commandLine ? commandLine : "";
  if (!text.empty() && text[0] == '"') {
    text.erase(0, 1);
    const size_t quote = text.find('"');
    if (quote != std::string::npos) text.resize(quote);
  }
  const size_t start = text.find_first_not_of(' ');
  // Text made up only of blanks gives an empty string.
  return start == std::string::npos ? std::string() : text.substr(start);
}

}  // namespace loader
