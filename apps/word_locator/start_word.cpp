// Registering the loader's document type and starting Word.
#include <windows.h>

#include <string>

#include "apps/word_locator/word_locator.h"

namespace loader {

namespace {

void SetText(HKEY root, const std::string& key, const char* name, const std::string& text) {
  HKEY opened = nullptr;
  if (RegCreateKeyExA(root, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &opened, nullptr) != ERROR_SUCCESS)
    return;
  RegSetValueExA(opened, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                 static_cast<DWORD>(text.size() + 1));
  RegCloseKey(opened);
}

}  // namespace

void RegisterDocumentType(HINSTANCE loader, const char* extension, const char* typeName,
                          const std::string& loaderPath) {
  SetText(HKEY_CLASSES_ROOT, extension, nullptr, typeName);
  SetText(HKEY_CLASSES_ROOT, extension, "Content type", "text/xml");
  char description[128] = "";
  LoadStringA(loader, IDS_LOADER_FILE_TYPE, description, sizeof(description));
  SetText(HKEY_CLASSES_ROOT, typeName, nullptr, description);
  SetText(HKEY_CLASSES_ROOT, std::string(typeName) + "\\shell\\open\\command", nullptr,
          "\"" + loaderPath + "\" \"%1\"");
}

std::string WindowsFolder() {
  char folder[MAX_PATH] = "";
  const UINT length = GetWindowsDirectoryA(folder, sizeof(folder));
  if (!length || length >= sizeof(folder)) return {};
  std::string windows = folder;
  if (windows.back() == '\\') windows.pop_back();
  return windows;
}

std::string RunningProgramPath() {
  char self[MAX_PATH] = "";
  GetModuleFileNameA(nullptr, self, sizeof(self));
  return self;
}

std::string WordCommandLine(const std::string& program, const std::string& document) {
  std::string line = "\"" + program + "\"";
  if (!document.empty()) line += " \"" + document + "\"";
  return line;
}

bool StartWord(const std::string& program, const std::string& document, PROCESS_INFORMATION* process) {
  std::string line = WordCommandLine(program, document);
  STARTUPINFOA startup{};
  startup.cb = sizeof(startup);
  startup.lpTitle = const_cast<char*>(program.c_str());
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWNORMAL;
  *process = PROCESS_INFORMATION{};
  return CreateProcessA(program.c_str(), line.data(), nullptr, nullptr, FALSE,
                        CREATE_DEFAULT_ERROR_MODE | CREATE_SEPARATE_WOW_VDM, nullptr, nullptr, &startup,
                        process) != FALSE;
}

}  // namespace loader
