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

// What registering a document type came to: status is ERROR_SUCCESS when
// every key and value was written, else the registry's code for the first
// that was not, and key names it.
struct AssociationWrite {
  long status = 0;
  std::string key;
};

// Registers a document type the way the suite's programs do at start: the
// extension names the type (its "Content type" text/xml), the type carries
// the description and the command that opens a document with the program.
[[nodiscard]] AssociationWrite RegisterDocumentAssociation(const char* extension, const char* typeName,
                                                           const std::string& description,
                                                           const std::string& program);

// The program of a command line: the text after the first double quote up
// to the next one when it holds a double quote, else up to the first blank.
std::string ProgramOfCommandLine(std::string_view commandLine);

}  // namespace tsl
