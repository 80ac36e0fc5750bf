/*
 * Writes and follows the registry entries under HKEY_CLASSES_ROOT that lead from a file extension
 * to its document type and on to the command that opens it. Registering writes the entries in turn
 * and stops at the first failure; finding walks the same chain and takes the program out of the
 * command line at its end. Both answer with the key they had reached, so a caller can name it to
 * the user. Nothing is kept between calls.
 */
#include "common/settings/program_association.h"

#include <windows.h>

#include "common/settings/registry_text.h"
#include "common/win/handles.h"

namespace tsl {

namespace {

bool OpenClassKey(const std::string& name, RegKey* key) {
  return RegOpenKeyExA(HKEY_CLASSES_ROOT, name.c_str(), 0, KEY_READ, key->out()) == ERROR_SUCCESS;
}

// The key's unnamed text value; false when it cannot be read as text.
bool ReadDefaultText(HKEY key, std::string* text) { return ReadRegistryText(key, nullptr, text); }

// The key's value as text; the registry's code.
LONG SetKeyText(const std::string& keyName, const char* name, const std::string& text) {
  RegKey key;
  // Creates the missing keys along the path too, so the type's "shell\open\command" needs no steps
  // of its own.
  LONG status =
      RegCreateKeyExA(HKEY_CLASSES_ROOT, keyName.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, key.out(), nullptr);
  if (status != ERROR_SUCCESS) return status;
  // The program's path may lie in a folder "Zoë Обзор": written wide.
  return WriteRegistryText(key.get(), name, text);
}

}  // namespace

AssociationWrite RegisterDocumentAssociation(const char* extension, const char* typeName,
                                             const std::string& description, const std::string& program) {
  // In the order written. The program and %1 are each quoted, so that blanks in either path do not
  // split the command: "C:\My Apps\p.exe" "%1".
  const struct {
    std::string key;
    const char* name;
    std::string text;
  } values[] = {
      {extension, nullptr, typeName},
      {extension, "Content type", "text/xml"},
      {typeName, nullptr, description},
      {std::string(typeName) + "\\shell\\open\\command", nullptr, "\"" + program + "\" \"%1\""},
  };
  AssociationWrite written;
  for (const auto& value : values) {
    written.status = SetKeyText(value.key, value.name, value.text);
    // Values written before the failure stay in the registry; nothing is taken back.
    if (written.status != ERROR_SUCCESS) {
      written.key = "HKEY_CLASSES_ROOT\\" + value.key;
      break;
    }
  }
  return written;
}

std::string ProgramOfCommandLine(std::string_view commandLine) {
  const size_t quote = commandLine.find('"');
  if (quote != std::string_view::npos) {
    const size_t end = commandLine.find('"', quote + 1);
    // Without a closing quote the rest of the line is taken. "C:\My Apps\p.exe" "%1" gives C:\My
    // Apps\p.exe.
    return std::string(commandLine.substr(quote + 1, end == std::string_view::npos ? end : end - quote - 1));
  }
  return std::string(commandLine.substr(0, commandLine.find(' ')));
}

// step and key are set ahead of each stage, so an early return already names the stage that
// failed.
ProgramAssociation FindAssociatedProgram(const char* extension) {
  ProgramAssociation found;
  RegKey key;
  found.key = extension;
  if (!OpenClassKey(found.key, &key)) return found;
  std::string type;
  ReadDefaultText(key.get(), &type);
  found.key = type + "\\shell\\open\\command";
  found.step = ProgramAssociation::kNoCommandKey;
  // An extension without a type ends here as kNoCommandKey, before a key with no type in its name
  // is opened.
  if (type.empty() || !OpenClassKey(found.key, &key)) return found;
  std::string command;
  const bool read = ReadDefaultText(key.get(), &command);
  found.step = ProgramAssociation::kNoCommandValue;
  if (!read) return found;
  // Found means the command could be read; an empty command still gives an empty program.
  found.step = ProgramAssociation::kFound;
  found.program = ProgramOfCommandLine(command);
  return found;
}

}  // namespace tsl
