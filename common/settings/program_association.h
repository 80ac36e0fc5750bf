// The program the system opens a kind of document with: HKEY_CLASSES_ROOT
// names the document type of an extension, and that type's
// "shell\open\command" the command line whose program is wanted (Word for
// ".doc", the browser for ".htm").
#pragma once

#include <string>
#include <string_view>

namespace tsl {

struct ProgramAssociation {
  enum Step {
    kFound,           // program holds the command line's program
    kNoExtensionKey,  // key names the extension's missing key
    kNoCommandKey,    // key names the type's missing command key
    kNoCommandValue,  // key names the command key whose value cannot be read
  };
  Step step = kNoExtensionKey;
  std::string key;
  std::string program;  // may be empty or name a missing file
};

// Follows the extension's registration to its open command.
ProgramAssociation FindAssociatedProgram(const char* extension);

// The program of a command line: the text after the first double quote up
// to the next one when it holds a double quote, else up to the first blank.
std::string ProgramOfCommandLine(std::string_view commandLine);

}  // namespace tsl
