// Word as the kit's templates see it, as a program of its own: Word's
// windows, TslZep.dll loaded by name as the template's declaration loads
// it, and the template's macros played through the library's ZepCommand
// on a document that is a text file. The program is the tests' tool:
//
//   word_standin <settings key> <document> <answers file>
//
// The settings key (under HKEY_CURRENT_USER) becomes this process's
// HKEY_CURRENT_USER, so the kit reads the settings the test made for it and
// no other. The macros dock the kit's panel, register the document, insert
// a topic field on "Getting started" and a link field on "the installation
// notes", save the document and tell the kit it was saved. Each answer goes
// into the answers file as "name=value"; then the program waits until its
// main window is closed, and unloads the library as Word does at exit.
//
//   word_standin --author <settings key> <answers file> <script> [<document>]
//
// plays the authoring templates' macros instead, through TslAuthor.dll's
// TessalineCommand, as the script names them, one a line (RunAuthorScript),
// on the document (or on "Document1" without one); the test answers the
// add-in's windows as an author does. Each line's answer goes into the
// answers file as "call<n>=<answer>", what Word did as "work<n>=..." lines.
//
//   word_standin --trovix <settings key> <document> <answers file>
//
// plays the Trovix template's macros on the document through
// TslTrovix.dll's TrovixCommand: the wizard, which the test answers, and
// each conversion to HTML it asks for. The answers file gets "wizard=" (the
// first answer), "resume<n>=" and what Word did as "work<n>=..." lines.
//
// Started any other way it is Word as a user or a loader starts it:
//
//   word_standin [<document>]
//
// Word's windows with the document's name (or "Document1"); Ctrl+Shift+X
// typed into the document runs the kit's global template, which loads
// TslZep.dll and fetches its request, so the kit docks its panel. The
// environment variable TSL_WORD_SETTINGS names the key that becomes this
// process's HKEY_CURRENT_USER, and each start is appended to the file
// TSL_WORD_LOG names as "<program>|<command line>".
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "kit/tests/program_answers.h"
#include "kit/tests/word_standin.h"

namespace {

using kittest::WordStandIn;

std::string Utf8(const wchar_t* text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<size_t>(size > 0 ? size : 1), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), size, nullptr, nullptr);
  utf8.resize(strlen(utf8.c_str()));
  return utf8;
}

std::string ReadText(const char* path) {
  std::string text;
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return text;
  char block[4096];
  DWORD read = 0;
  while (ReadFile(file, block, sizeof(block), &read, nullptr) && read) text.append(block, read);
  CloseHandle(file);
  return text;
}

// The kit's sheets that a macro waits on are accepted as an author would
// accept them: OK.
BOOL CALLBACK AcceptDialog(HWND window, LPARAM) {
  char name[16] = "";
  GetClassNameA(window, name, sizeof(name));
  HWND ok = GetDlgItem(window, IDOK);
  if (lstrcmpA(name, "#32770") == 0 && IsWindowVisible(window) && ok && IsWindowEnabled(ok)) {
    PostMessageA(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(ok));
  }
  return TRUE;
}
void CALLBACK AcceptSheets(HWND, UINT, UINT_PTR, DWORD) { EnumThreadWindows(GetCurrentThreadId(), AcceptDialog, 0); }

std::string Environment(const char* name) {
  char value[MAX_PATH] = "";
  const DWORD length = GetEnvironmentVariableA(name, value, sizeof(value));
  return length && length < sizeof(value) ? value : "";
}

kittest::ZepCommandFunction LoadKit() {
  HMODULE kit = LoadLibraryA("TslZep.dll");
  return kit ? reinterpret_cast<kittest::ZepCommandFunction>(reinterpret_cast<void*>(GetProcAddress(kit, "ZepCommand")))
             : nullptr;
}

// Word as a user or a loader starts it.
int RunStartedWord() {
  const std::string settings = Environment("TSL_WORD_SETTINGS");
  if (!settings.empty()) {
    HKEY user = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, settings.c_str(), 0, KEY_ALL_ACCESS, &user) != ERROR_SUCCESS) return 65;
    RegOverridePredefKey(HKEY_CURRENT_USER, user);
    RegCloseKey(user);
  }
  const std::string log = Environment("TSL_WORD_LOG");
  if (!log.empty()) {
    // In UTF-8, read wide, so a document named in any script is logged
    // as Word was given it.
    wchar_t self[MAX_PATH] = L"";
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    if (FILE* file = fopen(log.c_str(), "ab")) {
      fprintf(file, "%s|%s\n", Utf8(self).c_str(), Utf8(GetCommandLineW()).c_str());
      fclose(file);
    }
  }
  std::string name = "Document1";
  if (__argc == 2) {
    const char* slash = strrchr(__argv[1], '\\');
    name = slash ? slash + 1 : __argv[1];
  }
  WordStandIn word((name + " - Word").c_str(), 20, 20, 900, 560);
  word.templateLoadsKit = LoadKit;
  MSG message;
  while (IsWindow(word.main()) && GetMessageA(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
  return 0;
}

bool UseSettingsKey(const char* settings) {
  HKEY user = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, settings, 0, KEY_ALL_ACCESS, &user) != ERROR_SUCCESS) return false;
  const bool ok = RegOverridePredefKey(HKEY_CURRENT_USER, user) == ERROR_SUCCESS;
  RegCloseKey(user);
  return ok;
}

// Word's loop until its main window is closed; the library goes with it,
// as at Word's exit.
int CloseWithWord(WordStandIn& word, HMODULE library) {
  MSG message;
  while (IsWindow(word.main()) && GetMessageA(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  FreeLibrary(library);
  RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
  return 0;
}

// The add-in as the authoring templates declare it; 0, or the exit code
// that tells what is missing.
int LoadAuthor(WordStandIn& word, HMODULE* author) {
  *author = LoadLibraryA("TslAuthor.dll");
  if (!*author) return 67;
  word.tessalineCommand = reinterpret_cast<kittest::TessalineCommandFunction>(
      reinterpret_cast<void*>(GetProcAddress(*author, "TessalineCommand")));
  return word.tessalineCommand ? 0 : 68;
}

// The authoring templates' macros as a script names them, one per line:
//   <command> <input>   TessalineCommand called as the macro of that
//                       command calls it, with Word's side of the request
//                       it answers and command 1 after each that continues
//   designer <level> <name>|<selection>
//                       the selection added to the designer's open
//                       catalogue (designer lines in a row are one run,
//                       readied once)
//   open <path>         Word opens the document: the macros work on it
//   select <words>      the author selects the words in the open document
//   save                Word saves the open document
// Each line's answer goes into the answers file as "call<n>=<answer>"
// (save and open: 1 or 0), what Word did as "work<n>=" lines.
int RunAuthorScript(const char* settings, const char* answersPath, const char* script, const char* document) {
  if (!UseSettingsKey(settings)) return 65;
  const char* name = document ? strrchr(document, '\\') : nullptr;
  const std::string caption = std::string(!document ? "Document1" : name ? name + 1
                                                                         : document) +
                              " - Word";
  WordStandIn word(caption.c_str(), 20, 20, 900, 560);
  if (document) word.OpenAuthorDocument(document);
  HMODULE author = nullptr;
  if (const int failed = LoadAuthor(word, &author)) return failed;
  std::string answers;
  const std::string lines = ReadText(script);
  size_t at = 0;
  bool designerRun = false;  // designer lines in a row are one run of items
  for (int call = 0; at < lines.size(); ++call) {
    size_t end = lines.find('\n', at);
    if (end == std::string::npos) end = lines.size();
    std::string line = lines.substr(at, end - at);
    at = end + 1;
    while (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    const size_t blank = line.find(' ');
    const std::string verb = line.substr(0, blank);
    const std::string rest = blank == std::string::npos ? std::string() : line.substr(blank + 1);
    int result = 0;
    const bool inRun = designerRun;
    designerRun = verb == "designer";
    if (verb == "designer") {
      const size_t space = rest.find(' '), bar = rest.find('|');
      result = word.AddToDesigner(atoi(rest.c_str()), rest.substr(space + 1, bar - space - 1),
                                  bar == std::string::npos ? std::string() : rest.substr(bar + 1), !inRun);
    } else if (verb == "save") {
      result = word.SaveAuthorDocument() ? 1 : 0;
    } else if (verb == "open") {
      result = word.OpenAuthorDocument(rest) ? 1 : 0;
    } else if (verb == "select") {
      word.selection = rest;
    } else {
      result = word.AuthorMacro(static_cast<unsigned>(atoi(verb.c_str())), rest);
    }
    answers += "call" + std::to_string(call) + "=" + std::to_string(result) + "\n";
  }
  for (size_t i = 0; i < word.authorWork.size(); ++i) {
    answers += "work" + std::to_string(i) + "=" + word.authorWork[i] + "\n";
  }
  if (!kittest::WriteAnswers(answersPath, answers)) return 69;
  return CloseWithWord(word, author);
}

// The Trovix template's macros on the document.
int RunTrovixMacros(const char* settings, const char* document, const char* answersPath) {
  if (!UseSettingsKey(settings)) return 65;
  const char* name = strrchr(document, '\\');
  const std::string caption = std::string(name ? name + 1 : document) + " - Word";
  WordStandIn word(caption.c_str(), 20, 20, 900, 560);
  word.documentPath = document;
  HMODULE trovix = LoadLibraryA("TslTrovix.dll");
  if (!trovix) return 67;
  word.trovixCommand = reinterpret_cast<kittest::TrovixCommandFunction>(
      reinterpret_cast<void*>(GetProcAddress(trovix, "TrovixCommand")));
  if (!word.trovixCommand) return 68;
  std::string answers = "wizard=" + std::to_string(word.TrovixMacro(document)) + "\n";
  for (size_t i = 0; i < word.trovixAnswers.size(); ++i) {
    answers += "resume" + std::to_string(i) + "=" + std::to_string(word.trovixAnswers[i]) + "\n";
  }
  for (size_t i = 0; i < word.trovixWork.size(); ++i) {
    answers += "work" + std::to_string(i) + "=" + word.trovixWork[i] + "\n";
  }
  if (!kittest::WriteAnswers(answersPath, answers)) return 69;
  return CloseWithWord(word, trovix);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  if ((__argc == 5 || __argc == 6) && strcmp(__argv[1], "--author") == 0) {
    return RunAuthorScript(__argv[2], __argv[3], __argv[4], __argc == 6 ? __argv[5] : nullptr);
  }
  if (__argc == 5 && strcmp(__argv[1], "--trovix") == 0) {
    return RunTrovixMacros(__argv[2], __argv[3], __argv[4]);
  }
  if (__argc != 4) return RunStartedWord();
  const char* settings = __argv[1];
  const char* document = __argv[2];
  const char* answersPath = __argv[3];
  if (!UseSettingsKey(settings)) return 65;

  const char* name = strrchr(document, '\\');
  const std::string caption = std::string(name ? name + 1 : document) + " - Word";
  WordStandIn word(caption.c_str(), 20, 20, 900, 560);
  word.text = ReadText(document);

  HMODULE kit = LoadLibraryA("TslZep.dll");
  if (!kit) return 67;
  word.zepCommand = reinterpret_cast<kittest::ZepCommandFunction>(
      reinterpret_cast<void*>(GetProcAddress(kit, "ZepCommand")));
  if (!word.zepCommand) return 68;

  const UINT_PTR accepting = SetTimer(nullptr, 0, 100, AcceptSheets);
  std::string answers;
  auto answer = [&](const char* what, int value) {
    answers += what;
    answers += "=" + std::to_string(value) + "\n";
  };
  answer("start", word.FetchRequest());
  answer("register", word.RegisterDocument(document));
  answer("topic", word.InsertTopic("Getting started"));
  answer("link", word.InsertLink("the installation notes"));
  answer("document", kittest::WriteTextFile(document, word.text) ? 1 : 0);
  answer("saved", word.DocumentSaved(document));
  KillTimer(nullptr, accepting);
  if (!kittest::WriteAnswers(answersPath, answers)) return 69;
  return CloseWithWord(word, kit);
}
