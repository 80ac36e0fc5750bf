// The Trovix tool's files: the kit's library in the Windows folder and the
// Trovix global template in Word's startup folder.
#include <windows.h>

#include <string>

#include "apps/trovix/trovix_loader.h"
#include "apps/word_locator/word_locator.h"
#include "common/files/file_checks.h"

namespace trovix {

// Stops at the first failure, so the user gets one message at a time, and registers the document
// type only when everything was found.
bool CheckTrovixInstallation(HINSTANCE loader, const char* wordPath, const LoaderEnvironment& environment) {
  std::string windows = environment.windowsFolder;
  if (!windows.empty() && windows.back() == '\\') windows.pop_back();
  const std::string library = windows + "\\TslZep.dll";
  if (!tsl::IsExistingFile(library)) {
    loader::ShowLoaderMessage(loader, IDS_LOADER_MISSING_FILE, library.c_str());
    return false;
  }
  const int major = loader::ProgramMajorVersion(wordPath);
  // Word 2000 is version 9. A program without a version resource counts as 0 and is turned down as
  // well.
  if (major < 9) {
    loader::ShowLoaderMessage(loader, IDS_LOADER_OLD_WORD, nullptr);
    return false;
  }
  std::string startup;
  // The message has been shown by then, so nothing is added here.
  if (!loader::ReadWordStartupFolder(loader, major, false, &startup)) return false;
  const std::string globalTemplate = startup + "\\Trovix.dot";
  if (!tsl::IsExistingFile(globalTemplate)) {
    loader::ShowLoaderMessage(loader, IDS_LOADER_MISSING_FILE, globalTemplate.c_str());
    return false;
  }
  loader::RegisterDocumentType(loader, ".trx", "Trovix.Document", environment.loaderPath);
  return true;
}

std::string DocumentOfSettingsFile(const std::string& file) {
  const size_t slash = file.find_last_of("\\/");
  const size_t dot = file.find_last_of('.');
  // A dot before the last slash belongs to a folder: "C:\my.files\plan" becomes
  // "C:\my.files\plan.doc", while "C:\files\plan.trx" becomes "C:\files\plan.doc".
  const std::string base = dot != std::string::npos && (slash == std::string::npos || dot > slash) ? file.substr(0, dot)
                                                                                                   : file;
  return base + ".doc";
}

}  // namespace trovix
