// trovix: the desktop entry to the Trovix document tool. It finds Word,
// checks the kit's library and the Trovix global template, registers
// Trovix settings files, and starts Word with a document taken from its
// command line or chosen in its loader dialog. The program is this
// library and a WinMain.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "apps/trovix/trovix_ids.h"
#include "winlib/recent_documents.h"

namespace trovix {

struct LoaderEnvironment {
  std::string windowsFolder;  // where the kit's library is installed
  std::string loaderPath;     // the program registered for settings files
};
LoaderEnvironment SystemEnvironment();

[[nodiscard]] bool RegisterLoaderClasses(HINSTANCE loader);
void UnregisterLoaderClasses(HINSTANCE loader);

// The kit's library, Word's version and the Trovix template; registers
// ".trx". False after the failure's message.
bool CheckTrovixInstallation(HINSTANCE loader, const char* wordPath, const LoaderEnvironment& environment);

// The document a settings file belongs to: same folder and base name,
// extension ".doc".
std::string DocumentOfSettingsFile(const std::string& file);

// The recently used documents (shared with the document add-in).
using winlib::AddToRecentDocuments;
using winlib::ReadRecentDocuments;

// The loader dialog: 1 when Word is to start (document empty for a new
// one), 2 when the user left.
INT_PTR RunLoaderDialog(HINSTANCE loader, std::string* document);

enum class LoaderEnd { kCheckFailed,
                       kLeft,
                       kWordNotStarted,
                       kWordStarted };
LoaderEnd RunTrovixLoader(HINSTANCE loader, const char* commandLine, const LoaderEnvironment& environment);

}  // namespace trovix
