// What the zep and trovix loaders share: finding Word through the ".doc"
// registration, its options key, its windows, registering a document type
// for the loader, and starting Word. Messages come from the string table
// of the loader that shows them (ids below), each with the loader's
// caption and the error icon.
#pragma once

#include <windows.h>

#include <string>

#include "apps/word_locator/loader_ids.h"

namespace loader {

// The loader's message with its argument (may be null).
void ShowLoaderMessage(HINSTANCE loader, int id, const char* argument);

// Word's program (at most 260 characters) into path; also left for the
// Word-side macros as "exe" under
// "Software\VB and VBA Program Settings\Tessaline\Convert".
// False after the failure's message.
bool LocateWord(HINSTANCE loader, char* path);

// The major file version of a program (0 without a version resource).
int ProgramMajorVersion(const char* path);

// Word's options key below HKEY_CURRENT_USER for its major version: every
// version since Word 2000 has its own
// ("Software\Microsoft\Office\<n>.0\Word\Options").
std::string WordOptionsKey(int major);

// Word's startup folder without a trailing backslash, from the options key
// of the major version. False after the message IDS_LOADER_NO_USER_KEY (no
// key, when reportMissingKey) or IDS_LOADER_CANT_READ_USER_KEY (no value).
[[nodiscard]] bool ReadWordStartupFolder(HINSTANCE loader, int major, bool reportMissingKey, std::string* folder);

// Registers the document type: ".ext" naming typeName ("text/xml" content),
// typeName described by the loader's string IDS_LOADER_FILE_TYPE and opened by the loader
// ("<loader path>" "%1"). A loader works without it, so what could not be
// written goes to the debug output with the key and the reason.
void RegisterDocumentType(HINSTANCE loader, const char* extension, const char* typeName,
                          const std::string& loaderPath);

// True when a visible top-level Word window exists; it is brought to the
// foreground.
bool FindWordWindow();
// True when Word's frame holds the kit's panel (the splitter beside it).
bool FindKitPanel();
// The pane of Word's active document, where typed keys go; null without one.
HWND FindWordPane();

// Starts Word: its program as the application (so a path with blanks can
// never name another program), the quoted program path and, when given,
// the quoted document as the command line. False when it did not start;
// process gets the handles otherwise.
[[nodiscard]] bool StartWord(const std::string& program, const std::string& document, PROCESS_INFORMATION* process);

// The command line StartWord passes.
std::string WordCommandLine(const std::string& program, const std::string& document);

// The Windows folder without a trailing backslash (empty when it cannot
// be had): where a loader looks for the kit's library.
std::string WindowsFolder();

// The first path of a loader's command line: a leading double quote
// removed and the text cut at the next one, then leading blanks skipped.
std::string CommandLineFile(const char* commandLine);

}  // namespace loader
