// The kit's settings: Options flags and folders, the recent projects,
// tutorials and manuals of the personality, and the active flag the
// template macros read.
#include <shlobj.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "common/files/utf8_files.h"
#include "common/files/whole_file_writer.h"
#include "common/paths/path_parts.h"
#include "common/settings/program_folder.h"
#include "common/settings/runtime_files.h"
#include "common/settings/settings.h"
#include "common/text/system_error_text.h"
#include "common/text/text_compare.h"
#include "common/settings/registry_text.h"
#include "common/text/text_encoding.h"
#include "common/win/handles.h"
#include "kit/kit_internal.h"
#include "kit/project/kit_options.h"

namespace kit {

namespace {

const char* RecentKey(KitContext& context) {
  return context.personality == PERSONALITY_AUTHOR ? "Software\\Hollenbrake\\Tessaline\\Author2"
                                                   : "Software\\Hollenbrake\\Tessaline\\ZEP";
}
const char* TutorialsKey(KitContext& context) {
  return context.personality == PERSONALITY_AUTHOR ? "Software\\Hollenbrake\\Tessaline\\Author2Tutorials"
                                                   : "Software\\Hollenbrake\\Tessaline\\ZepTutorials";
}
const char* ManualsKey(KitContext& context) {
  return context.personality == PERSONALITY_AUTHOR ? "Software\\Hollenbrake\\Tessaline\\Author2Manuals"
                                                   : "Software\\Hollenbrake\\Tessaline\\ZepManuals";
}
const char* ActiveValue(KitContext& context) {
  return context.personality == PERSONALITY_AUTHOR ? "Author2Active" : "ZepActive";
}

char* NewList() {
  return static_cast<char*>(HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, kListBytes));
}

// Appends a text to a list; a text that no longer fits (with the list's
// closing empty text) is left out rather than cut.
bool AppendToList(char* list, const char* text) {
  size_t used = 0;
  while (list[used]) used += strlen(list + used) + 1;
  const size_t length = strlen(text);
  if (length == 0 || used + length + 2 > static_cast<size_t>(kListBytes)) return false;
  memcpy(list + used, text, length + 1);
  list[used + length + 1] = 0;
  return true;
}

bool FileExists(const char* path) {
  const DWORD attributes = tsl::FileAttributesOf(path);
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void ReadNumberedValues(const char* key, char* list, bool onlyExisting, bool stopAtGap) {
  for (int n = 1; n <= kRecentMax; ++n) {
    char name[4], value[MAX_PATH];
    snprintf(name, sizeof(name), "%d", n);
    if (!ReadUserString(key, name, value, sizeof(value))) {
      if (stopAtGap) break;
      continue;
    }
    if (!onlyExisting || FileExists(value)) AppendToList(list, value);
  }
}

void ReadManuals(KitContext& context, char* list) {
  tsl::RegKey opened;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, ManualsKey(context), 0, KEY_READ, opened.out()) != ERROR_SUCCESS) return;
  HKEY key = opened.get();
  for (int n = 1; n <= kRecentMax; ++n) {
    for (DWORD index = 0;; ++index) {
      char name[300], data[MAX_PATH];
      DWORD nameSize = sizeof(name), dataSize = sizeof(data) - 1, type = 0;
      if (RegEnumValueA(key, index, name, &nameSize, nullptr, &type,
                        reinterpret_cast<BYTE*>(data), &dataSize) != ERROR_SUCCESS)
        break;
      data[dataSize < sizeof(data) ? dataSize : sizeof(data) - 1] = 0;
      const char* dot = strchr(name, '.');
      if (!dot || type != REG_SZ || !data[0]) continue;
      char number[8];
      snprintf(number, sizeof(number), "%d", n);
      if (static_cast<size_t>(dot - name) != strlen(number) || strncmp(name, number, dot - name) != 0)
        continue;
      AppendToList(list, dot + 1);
      AppendToList(list, data);
    }
  }
}

// A text value of the current user whole: empty when missing; *tooLong
// when it does not fit in size bytes (a path of MAX_PATH bytes).
std::string ReadWholeUserText(const char* key, const char* name, size_t size, bool* tooLong) {
  std::string text(4 * MAX_PATH, '\0');
  const int length = ReadUserString(key, name, text.data(), text.size());
  text.resize(length > 0 ? static_cast<size_t>(length) : 0);
  *tooLong = text.size() >= size;
  return text;
}

// A folder of the options, or its default below the program folder when
// none is stored. A folder too long for `out` is no folder: `out` stays
// empty and *tooLong names it; a stored one keeps its value, for the
// author to mend, and a default is not stored. With no program folder
// known the default has no place either: built on nothing it would be a
// folder at the root of the current drive. `out` stays empty, nothing is
// stored, and *unplaced says why.
void ReadFolderOption(const char* name, const char* below, char* out, size_t size, std::string* tooLong,
                      std::string* unplaced) {
  tooLong->clear();
  unplaced->clear();
  if (ReadOptionPath(out, size, name) && out[0]) return;
  out[0] = '\0';
  bool storedTooLong = false;
  const std::string stored = ReadWholeUserText(TSL_OPTIONS_KEY, name, size, &storedTooLong);
  if (storedTooLong) {
    *tooLong = stored;
    return;
  }
  const tsl::ProgramFolderAnswer program = tsl::ProgramFolder();
  if (!program.tooLong.empty()) {
    *tooLong = program.tooLong + "\\" + below;
    return;
  }
  if (!program.found()) {
    *unplaced = program.Problem(below);
    return;
  }
  const std::string folder = program.File(below);
  if (!tsl::StoreIfFits(folder, out, size)) {
    *tooLong = folder;
    return;
  }
  // The default is found again the same way when it was not stored.
  (void)WriteOption(out, name);
}

// Word's templates folder as the macros store it (their own setting).
std::string MacroTemplatesFolder(bool* tooLong) {
  return ReadWholeUserText(kMacroOptionsKey, "ZepTemplates", MAX_PATH, tooLong);
}

std::string TooLongProblem(const std::string& folder) {
  return "can't use the folder \"" + folder + "\": it is longer than the " + std::to_string(MAX_PATH - 1) +
         " characters a path can hold";
}

// A registry value as a line names it.
std::string ValueName(const char* key, const char* name) {
  return std::string("\"HKEY_CURRENT_USER\\") + key + "\\" + name + "\"";
}

// Makes the folder an option names; one that cannot be made, or that has
// no place (ReadFolderOption), is a problem line saying why.
void MakeOptionFolder(const char* folder, const std::string& tooLong, const std::string& unplaced,
                      std::vector<std::string>* problems) {
  if (!tooLong.empty()) {
    problems->push_back(TooLongProblem(tooLong));
    return;
  }
  if (!unplaced.empty()) {
    problems->push_back(unplaced);
    return;
  }
  if (!CreatePath(folder))
    problems->push_back(std::string("can't create the folder \"") + folder + "\": " +
                        tsl::SystemErrorText(GetLastError()));
}

// Takes the one-shot value out of Options, so that the next start does not
// open the project again.
void ConsumeAutoOpen(std::vector<std::string>* problems) {
  tsl::RegKey key;
  LONG result = RegOpenKeyExA(HKEY_CURRENT_USER, TSL_OPTIONS_KEY, 0, KEY_SET_VALUE, key.out());
  if (result == ERROR_SUCCESS) result = RegDeleteValueA(key.get(), "ZepAutoOpen");
  if (result != ERROR_SUCCESS && result != ERROR_FILE_NOT_FOUND)
    problems->push_back("can't delete " + ValueName(TSL_OPTIONS_KEY, "ZepAutoOpen") +
                        ", so the project is opened again at the next start: " +
                        tsl::SystemErrorText(static_cast<DWORD>(result)));
}

// Copies the kit's document template into Word's templates folder where
// that has none. The copy takes the template's name only once complete: a
// cut one standing there would be kept by every later start, as a template
// is never replaced. An existing template is kept, so that refusal is the
// usual answer; any other failure leaves Word without the template the
// macros name, and is a problem line with both files and the reason.
void CopyTemplateIfMissing(const char* from, const char* to, std::vector<std::string>* problems) {
  if (tsl::CopyWholeNewFile(from, to)) return;
  const DWORD error = GetLastError();
  if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) return;
  problems->push_back(std::string("can't copy the template \"") + from + "\" to \"" + to + "\": " +
                      tsl::SystemErrorText(error));
}

// Opens the macros' key to change the active flag; false when the key is
// not there, which is no failure: no macros read the flag then.
bool OpenMacroKey(tsl::RegKey* key, LONG* result) {
  *result = RegOpenKeyExA(HKEY_CURRENT_USER, kMacroOptionsKey, 0, KEY_SET_VALUE, key->out());
  return *result == ERROR_SUCCESS;
}

bool ActiveFlagResult(KitContext& context, LONG result, std::string* why) {
  if (result == ERROR_SUCCESS) return true;
  if (why) *why = ValueName(kMacroOptionsKey, ActiveValue(context)) + " (" + tsl::SystemErrorText(static_cast<DWORD>(result)) + ")";
  return false;
}

}  // namespace

void AddToRecentProjects(char** list, const char* path) {
  if (!list || !path || !path[0]) return;
  char* fresh = NewList();
  if (!fresh) return;
  AppendToList(fresh, path);
  int count = 1;
  for (const char* entry = *list ? *list : ""; *entry && count < kRecentMax;
       entry += strlen(entry) + 1) {
    if (EqualNoCase(entry, path)) continue;
    if (AppendToList(fresh, entry)) ++count;
  }
  if (*list) HeapFree(GetProcessHeap(), 0, *list);
  *list = fresh;
}

std::string KitProgramFolder(std::string* tooLong) {
  const tsl::ProgramFolderAnswer program = tsl::ProgramFolder();
  *tooLong = program.tooLong;
  return program.folder;
}

std::vector<std::string> LoadKitOptions(KitContext& context) {
  std::vector<std::string> problems;
  std::string programTooLong;
  (void)KitProgramFolder(&programTooLong);
  if (!programTooLong.empty()) problems.push_back(TooLongProblem(programTooLong));
  char** recent = context.personality == PERSONALITY_AUTHOR ? &context.options.recentAuthor : &context.options.recent;
  context.options.recent = NewList();
  if (context.personality == PERSONALITY_AUTHOR) context.options.recentAuthor = NewList();
  if (*recent) ReadNumberedValues(RecentKey(context), *recent, true, true);
  context.options.tutorials = NewList();
  if (context.options.tutorials) ReadNumberedValues(TutorialsKey(context), context.options.tutorials, false, false);
  context.options.manuals = NewList();
  if (context.options.manuals) ReadManuals(context, context.options.manuals);

  context.options.autoClose = ReadOptionDword(nullptr, "ZepAutoClose", 0) != 0;
  context.options.autoInsert = ReadOptionDword(nullptr, "ZepAutoInsert", 0) != 0;
  context.options.autoDelete = ReadOptionDword(nullptr, "ZepAutoDelete", 0) != 0;
  context.options.linkSmart = ReadOptionDword(nullptr, "ZepLinkSmart", 0) != 0;
  context.options.linkStyle = ReadOptionDword(nullptr, "ZepLinkStyle", 0) != 0;
  context.options.showLinks = ReadOptionDword(nullptr, "ZepShowLinks", 0) != 0;
  context.options.debug = ReadOptionDword(nullptr, "DebugMessages", 0) != 0;
  char autoOpen[MAX_PATH];
  if (ReadUserString(TSL_OPTIONS_KEY, "ZepAutoOpen", autoOpen, sizeof(autoOpen))) {
    AddToRecentProjects(recent, autoOpen);
    context.options.openAtStart = 1;
    ConsumeAutoOpen(&problems);
  }
  // Names for display: one not set stays empty, a long one is cut to its field.
  (void)ReadUserString(TSL_OPTIONS_KEY, "User", context.options.user, sizeof(context.options.user));
  (void)ReadUserString(TSL_OPTIONS_KEY, "Company", context.options.company, sizeof(context.options.company));
  std::string unplaced;
  ReadFolderOption("ZepGallery", kDefaultGalleryFolder, context.options.gallery, sizeof(context.options.gallery), &context.options.galleryTooLong,
                   &unplaced);
  MakeOptionFolder(context.options.gallery, context.options.galleryTooLong, unplaced, &problems);
  ReadFolderOption("ZepTemplates", kDefaultTemplatesFolder, context.options.templates, sizeof(context.options.templates),
                   &context.options.templatesTooLong, &unplaced);
  MakeOptionFolder(context.options.templates, context.options.templatesTooLong, unplaced, &problems);
  bool macrosTooLong = false;
  const std::string macroTemplates = MacroTemplatesFolder(&macrosTooLong);
  if (macrosTooLong) {
    problems.push_back(TooLongProblem(macroTemplates));
  } else if (!macroTemplates.empty() && context.options.templates[0]) {
    CopyTemplateIfMissing((std::string(context.options.templates) + "\\zep.dot").c_str(), (macroTemplates + "\\zep.dot").c_str(),
                          &problems);
  }
  return problems;
}

std::string KitTemplatesFolder(const KitContext& context, std::string* tooLong) {
  tooLong->clear();
  // The macros' own setting comes first.
  bool macrosTooLong = false;
  const std::string macros = MacroTemplatesFolder(&macrosTooLong);
  if (macrosTooLong) {
    *tooLong = macros;
    return std::string();
  }
  if (!macros.empty()) return macros;
  *tooLong = context.options.templatesTooLong;
  return context.options.templates;
}

bool SaveKitOptions(KitContext& context) {
  bool stored = true;
  if (!context.untitled && context.projectPath[0]) SHAddToRecentDocs(SHARD_PATHW, tsl::WidePath(context.projectPath).c_str());
  char* list = context.personality == PERSONALITY_AUTHOR ? context.options.recentAuthor : context.options.recent;
  tsl::RegKey recentKey;
  if (list && RegCreateKeyExA(HKEY_CURRENT_USER, RecentKey(context), 0, nullptr, 0, KEY_WRITE, nullptr,
                              recentKey.out(), nullptr) == ERROR_SUCCESS) {
    const HKEY key = recentKey.get();
    const char* entry = list;
    for (int n = 1; n <= kRecentMax; ++n) {
      char name[4];
      snprintf(name, sizeof(name), "%d", n);
      if (*entry) {
        stored = tsl::WriteRegistryText(key, name, entry) == ERROR_SUCCESS && stored;
        entry += strlen(entry) + 1;
      } else {
        const LONG removed = RegDeleteValueA(key, name);
        stored = (removed == ERROR_SUCCESS || removed == ERROR_FILE_NOT_FOUND) && stored;
      }
    }
  } else if (list) {
    stored = false;
  }
  for (char** owned : {&context.options.recent, &context.options.recentAuthor, &context.options.tutorials, &context.options.manuals}) {
    if (*owned) HeapFree(GetProcessHeap(), 0, *owned);
    *owned = nullptr;
  }
  tsl::RegKey optionsKey;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, TSL_OPTIONS_KEY, 0, nullptr, 0, KEY_WRITE, nullptr, optionsKey.out(),
                      nullptr) == ERROR_SUCCESS) {
    const HKEY key = optionsKey.get();
    const struct {
      const char* name;
      int value;
    } flags[] = {{"ZepAutoClose", context.options.autoClose}, {"ZepAutoInsert", context.options.autoInsert}, {"ZepAutoDelete", context.options.autoDelete}, {"ZepLinkSmart", context.options.linkSmart}, {"ZepLinkStyle", context.options.linkStyle}};
    for (const auto& flag : flags) {
      const DWORD value = flag.value ? 1 : 0;
      stored = RegSetValueExA(key, flag.name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value)) ==
                   ERROR_SUCCESS &&
               stored;
    }
  } else {
    stored = false;
  }
  return stored;
}

bool SetKitActiveFlag(KitContext& context, std::string* why) {
  tsl::RegKey key;
  LONG result;
  if (!OpenMacroKey(&key, &result)) return result == ERROR_FILE_NOT_FOUND || ActiveFlagResult(context, result, why);
  result = RegSetValueExA(key.get(), ActiveValue(context), 0, REG_SZ, reinterpret_cast<const BYTE*>("1"), 2);
  return ActiveFlagResult(context, result, why);
}

bool ClearKitActiveFlag(KitContext& context, std::string* why) {
  tsl::RegKey key;
  LONG result;
  if (!OpenMacroKey(&key, &result)) return result == ERROR_FILE_NOT_FOUND || ActiveFlagResult(context, result, why);
  result = RegDeleteValueA(key.get(), ActiveValue(context));
  return result == ERROR_FILE_NOT_FOUND || ActiveFlagResult(context, result, why);
}

}  // namespace kit
