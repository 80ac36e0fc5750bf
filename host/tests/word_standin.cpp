// Word's part in the tests: registered as the ".doc" open command of the
// test prefix, started the way the Word input starts Word (its quoted path
// and the macro document), it does what the macro document asks of Word:
// reads the conversion request, saves the document as Word HTML and quits.
// The documents of the tests hold the page Word would write; a document
// that is not markup is wrapped into a page with one heading.
// Every start is appended to "word_standin.log" beside the HTML page.
#include <windows.h>

#include <cstdio>
#include <string>

#include "common/win/handles.h"

namespace {

const char kConvertKey[] = "Software\\VB and VBA Program Settings\\Tessaline\\Convert";

std::string ReadRequest(HKEY key, const char* name) {
  char value[MAX_PATH + 1] = "";
  DWORD size = sizeof(value) - 1;
  DWORD type = 0;
  if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(value), &size) !=
          ERROR_SUCCESS ||
      type != REG_SZ)
    return {};
  return value;
}

bool ReadAll(const std::string& path, std::string* text) {
  FILE* file = fopen(path.c_str(), "rb");
  if (!file) return false;
  char buffer[4096];
  size_t got;
  while ((got = fread(buffer, 1, sizeof(buffer), file)) > 0) text->append(buffer, got);
  fclose(file);
  return true;
}

bool WriteAll(const std::string& path, const std::string& text, const char* mode) {
  FILE* file = fopen(path.c_str(), mode);
  if (!file) return false;
  const bool written = fwrite(text.data(), 1, text.size(), file) == text.size();
  return fclose(file) == 0 && written;
}

}  // namespace

int main() {
  std::string document, html;
  {
    tsl::RegKey key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kConvertKey, 0, KEY_READ, key.out()) != ERROR_SUCCESS) return 2;
    document = ReadRequest(key.get(), "doc");
    html = ReadRequest(key.get(), "htm");
  }
  if (document.empty() || html.empty()) return 2;

  const std::string folder = html.substr(0, html.find_last_of('\\') + 1);
  WriteAll(folder + "word_standin.log", std::string(GetCommandLineA()) + "\r\n", "ab");

  std::string text;
  if (!ReadAll(document, &text)) return 3;
  if (text.compare(0, 1, "<") != 0) {
    text = "<html>\r\n<body>\r\n<h1>" + text + "</h1>\r\n<p class=MsoNormal>" + text +
           "</p>\r\n</body>\r\n</html>\r\n";
  }
  return WriteAll(html, text, "wb") ? 0 : 4;
}
