// Registering the loader's document type and starting Word.
#include <windows.h>

#include <string>

#include "apps/word_locator/word_locator.h"
#include "common/settings/program_association.h"
#include "common/settings/settings.h"
#include "common/text/system_error_text.h"
#include "common/files/utf8_files.h"
#include "common/text/string_resource.h"

namespace loader {

// Has no result to check: CheckTrovixInstallation passes whether or not the type could be
// registered.
void RegisterDocumentType(HINSTANCE loader, const char* extension, const char* typeName,
                          const std::string& loaderPath) {
  // Without its own whole path the loader would register another program.
  if (loaderPath.empty()) {
    DebugTraceLine("Tessaline: ", typeName, " not registered: the loader's own path is not known whole");
    return;
  }
  char description[128] = "";
  LoadStringUtf8(loader, IDS_LOADER_FILE_TYPE, description, sizeof(description));
  const tsl::AssociationWrite written = tsl::RegisterDocumentAssociation(extension, typeName, description, loaderPath);
  if (written.status != ERROR_SUCCESS)
    DebugTraceLine(("Tessaline: can't register " + std::string(typeName) + " at ").c_str(), written.key.c_str(),
                   (": " + tsl::SystemErrorText(static_cast<DWORD>(written.status))).c_str());
}

std::string WindowsFolder() {
  char folder[MAX_PATH] = "";
  // On success the length excludes the terminating zero. When the buffer is too small it is the
  // size needed and the buffer is not filled, hence the second test.
  const UINT length = GetWindowsDirectoryA(folder, sizeof(folder));
  if (!length || length >= sizeof(folder)) return {};
  std::string windows = folder;
  // Windows adds a backslash only when the folder is the root of a drive. The text cannot be empty
  // here, since a length of 0 has returned already.
  if (windows.back() == '\\') windows.pop_back();
  return windows;
}

// Quotes keep a path with blanks in one argument: program "C:\Word\w.exe" and document "C:\My
// Files\a.doc" give "C:\Word\w.exe" "C:\My Files\a.doc".
std::string WordCommandLine(const std::string& program, const std::string& document) {
  std::string line = "\"" + program + "\"";
  if (!document.empty()) line += " \"" + document + "\"";
  return line;
}

bool StartWord(const std::string& program, const std::string& document, PROCESS_INFORMATION* process) {
  // The document's path is UTF-8 (a project in "Обзор"), which the ANSI
  // call would hand Word as a row of '?'.
  STARTUPINFOA startup{};
  startup.cb = sizeof(startup);
  // Without this flag Windows ignores wShowWindow.
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWNORMAL;
  *process = PROCESS_INFORMATION{};
  // CREATE_DEFAULT_ERROR_MODE keeps Word from inheriting the loader's error mode. After a success
  // the caller owns the process and thread handles and has to close both, as RunTrovixLoader does.
  return tsl::StartProcessAt(program.c_str(), WordCommandLine(program, document).c_str(),
                             CREATE_DEFAULT_ERROR_MODE | CREATE_SEPARATE_WOW_VDM, nullptr, startup, program.c_str(),
                             process) != FALSE;
}

}  // namespace loader
