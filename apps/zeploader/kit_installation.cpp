// The kit's files: its library in the Windows folder and its global
// template in Word's startup folder.
#include <windows.h>

#include <string>

#include "apps/word_locator/word_locator.h"
#include "apps/zeploader/zep_loader.h"
#include "common/files/file_checks.h"

namespace zep {

namespace {

// Takes off one backslash at most, so "C:\Windows\" and "C:\Windows" both lead to
// "C:\Windows\TslZep.dll". The empty check comes first because back() needs a character.
std::string WithoutTrailingBackslash(std::string folder) {
  if (!folder.empty() && folder.back() == '\\') folder.pop_back();
  return folder;
}

}  // namespace

// Stops at the first failed check, so one message is shown at a time, and registers the document
// type only after all have passed.
bool CheckKitInstallation(HINSTANCE loader, const char* wordPath, const LoaderEnvironment& environment) {
  const std::string library = WithoutTrailingBackslash(environment.windowsFolder) + "\\TslZep.dll";
  if (!tsl::IsExistingFile(library)) {
    loader::ShowLoaderMessage(loader, IDS_LOADER_MISSING_FILE, library.c_str());
    return false;
  }
  std::string startup;
  // No message is added here: ReadWordStartupFolder reports its own failures.
  if (!loader::ReadWordStartupFolder(loader, loader::ProgramMajorVersion(wordPath), true, &startup)) return false;
  const std::string globalTemplate = startup + "\\zepglobal.dot";
  if (!tsl::IsExistingFile(globalTemplate)) {
    loader::ShowLoaderMessage(loader, IDS_LOADER_MISSING_FILE, globalTemplate.c_str());
    return false;
  }
  loader::RegisterDocumentType(loader, ".zep", "ZEP.Document", environment.loaderPath);
  return true;
}

}  // namespace zep
