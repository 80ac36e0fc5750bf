// The pages inside the compiled file in the help's code page. The build
// writes UTF-8 pages; the HTML Help viewer reads a page in the code page it
// declares, and the compiler's search index splits words by the help's
// code page, so each page goes in converted, a character the code page
// lacks as a character reference, which still shows.
#include "plugins/output/modchm/help_pages.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/files/buffered_file.h"
#include "common/text/script_string.h"
#include "common/text/text_encoding.h"
#include "plugins/output/modchm/help_files.h"
#include "plugins/output/modchm/modchm_string_ids.h"
#include "common/files/utf8_files.h"

namespace modchm {

namespace {

bool EndsWithNoCase(std::string_view text, std::string_view end) {
  return !end.empty() && text.size() >= end.size() &&
         CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, text.data() + text.size() - end.size(),
                        static_cast<int>(end.size()), end.data(),
                        static_cast<int>(end.size())) == CSTR_EQUAL;
}

bool IsPage(std::string_view path, const char* pageExtension) {
  return EndsWithNoCase(path, pageExtension) || EndsWithNoCase(path, ".htm") ||
         EndsWithNoCase(path, ".html");
}

bool ReadPage(const std::string& path, std::string* bytes) {
  // Page names are UTF-8, as the buffered file that writes them back reads them.
  HANDLE file = tsl::OpenFileHandle(path.c_str(), GENERIC_READ, FILE_SHARE_READ,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER size{};
  bool ok = GetFileSizeEx(file, &size) && size.QuadPart < 0x40000000;
  if (ok) {
    bytes->resize(static_cast<size_t>(size.QuadPart));
    DWORD read = 0;
    ok = bytes->empty() ||
         (ReadFile(file, bytes->data(), static_cast<DWORD>(bytes->size()), &read, nullptr) &&
          read == bytes->size());
  }
  CloseHandle(file);
  return ok;
}

// Replaces the name that follows `key` (quoted or not) by charset.
void ReplaceNameAfter(std::string* page, size_t at, size_t limit, const std::string& charset) {
  size_t start = at;
  if (start < limit && ((*page)[start] == '"' || (*page)[start] == '\'')) ++start;
  size_t end = start;
  while (end < limit && (isalnum(static_cast<unsigned char>((*page)[end])) ||
                         (*page)[end] == '-' || (*page)[end] == '_' || (*page)[end] == '.'))
    ++end;
  if (end > start) page->replace(start, end - start, charset);
}

size_t FindNoCase(const std::string& text, std::string_view what, size_t from, size_t limit) {
  for (size_t i = from; i + what.size() <= limit; ++i) {
    if (CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, text.data() + i,
                       static_cast<int>(what.size()), what.data(),
                       static_cast<int>(what.size())) == CSTR_EQUAL)
      return i;
  }
  return std::string::npos;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

using Attributes = std::vector<std::pair<std::string, std::string>>;

// The attributes of a tag as the page writes them (name="value", values
// with character references), decoded; a name without a value has an
// empty one.
Attributes ReadAttributes(std::string_view text) {
  Attributes list;
  size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && (IsBlank(text[at]) || text[at] == '/')) ++at;
    const size_t name = at;
    while (at < text.size() && !IsBlank(text[at]) && text[at] != '=' && text[at] != '/') ++at;
    if (at == name) break;
    std::string key(text.substr(name, at - name));
    std::string value;
    while (at < text.size() && IsBlank(text[at])) ++at;
    if (at < text.size() && text[at] == '=') {
      ++at;
      while (at < text.size() && IsBlank(text[at])) ++at;
      const char quote = at < text.size() && (text[at] == '"' || text[at] == '\'') ? text[at] : 0;
      if (quote) ++at;
      const size_t start = at;
      while (at < text.size() && (quote ? text[at] != quote : !IsBlank(text[at]))) ++at;
      value.assign(text.substr(start, at - start));
      if (quote && at < text.size()) ++at;
      tsl::DecodeCharacterReferences(value.data());
      value.resize(strlen(value.c_str()));
    }
    for (char& c : key) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    list.emplace_back(std::move(key), std::move(value));
  }
  return list;
}

// A handler's code as a function the script makes from a string, so that
// nothing in the code can end the script or the function early.
std::string HandlerFunction(std::string code) {
  if (FindNoCase(code, "javascript:", 0, code.size()) == 0) code.erase(0, 11);
  return "new Function(\"" + ScriptString(code) + "\")";
}

std::string BodyScript(const Attributes& attributes) {
  std::string load;
  std::string script = "<script type=\"text/javascript\">\r\n";
  std::string setters;
  for (const auto& [name, value] : attributes) {
    if (name.compare(0, 2, "on") == 0) {
      if (name == "onload")
        load = value;
      else
        script += "window." + name + " = " + HandlerFunction(value) + ";\r\n";
    } else if (name == "class") {
      setters += "  document.body.className = \"" + ScriptString(value) + "\";\r\n";
    } else {
      setters += "  document.body.setAttribute(\"" + ScriptString(name) + "\", \"" +
                 ScriptString(value) + "\");\r\n";
    }
  }
  script += "window.onload = function () {\r\n" + setters;
  if (!load.empty()) script += "  " + HandlerFunction(load) + "();\r\n";
  script += "};\r\n</script>\r\n";
  return script;
}

// "<body" followed by a blank or the end of the tag, in any case.
size_t FindBodyTag(const std::string& page, size_t from) {
  for (size_t at = FindNoCase(page, "<body", from, page.size()); at != std::string::npos;
       at = FindNoCase(page, "<body", at + 5, page.size())) {
    const char next = at + 5 < page.size() ? page[at + 5] : 0;
    if (next == '>' || IsBlank(next)) return at;
  }
  return std::string::npos;
}

// Windows' number of a language tag as Word writes it on a body ("RU",
// "EN-US", "zh-cn"); 0 for a tag Windows does not know ("X-NONE"). A tag
// without a country stands for the language's main country.
LCID LanguageOfTag(const std::string& tag) {
  if (tag.empty() || tag.size() >= LOCALE_NAME_MAX_LENGTH) return 0;
  std::wstring name;
  for (char c : tag) {
    if (!isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return 0;
    name += static_cast<wchar_t>(c == '_' ? '-' : tolower(static_cast<unsigned char>(c)));
  }
  LCID language = LocaleNameToLCID(name.c_str(), 0);
  if (PRIMARYLANGID(LANGIDFROMLCID(language)) == LANG_NEUTRAL) return 0;
  if (SUBLANGID(LANGIDFROMLCID(language)) == SUBLANG_NEUTRAL)
    language = MAKELCID(MAKELANGID(PRIMARYLANGID(language), SUBLANG_DEFAULT), SORT_DEFAULT);
  return language;
}

// The language a page's body tag names; 0 for none.
LCID BodyLanguage(const std::string& page) {
  const size_t headEnd = FindNoCase(page, "</head>", 0, page.size());
  const size_t body = FindBodyTag(page, headEnd == std::string::npos ? 0 : headEnd);
  const size_t close = body == std::string::npos ? std::string::npos : page.find('>', body);
  if (close == std::string::npos) return 0;
  const Attributes attributes =
      ReadAttributes(std::string_view(page).substr(body + 5, close - body - 5));
  for (const auto& [name, value] : attributes)
    if (name == "lang" || name == "xml:lang") return LanguageOfTag(value);
  return 0;
}

}  // namespace

LCID LanguageOfPages(const BuildContext* context) {
  std::vector<RecordNode*> topics;
  if (context && context->contentsHead) CollectContentsTopics(*context->contentsHead, &topics);
  const std::string folder = OutputFolderOf(context);
  // Each language in the order first met, with its count of pages.
  std::vector<std::pair<LCID, int>> counts;
  for (RecordNode* topic : topics) {
    std::string page;
    if (!ReadPage(folder + FileNameOf(RecordData<TopicRecord>(topic)->file), &page)) continue;
    const LCID language = BodyLanguage(page);
    if (!language) continue;
    auto known = std::find_if(counts.begin(), counts.end(),
                              [language](const auto& c) { return c.first == language; });
    if (known == counts.end())
      counts.emplace_back(language, 1);
    else
      ++known->second;
  }
  LCID chosen = kDefaultHelpLanguage;
  int most = 0;
  for (const auto& [language, count] : counts) {
    if (count > most) {
      chosen = language;
      most = count;
    }
  }
  return chosen;
}

std::string PageForIndexer(std::string_view input) {
  std::string page(input);
  if (page.compare(0, 5, "<?xml") == 0) {
    size_t end = page.find("?>");
    if (end != std::string::npos) {
      end += 2;
      while (end < page.size() && (page[end] == '\r' || page[end] == '\n')) ++end;
      page.erase(0, end);
    }
  }
  const size_t headEnd = FindNoCase(page, "</head>", 0, page.size());
  const size_t body = FindBodyTag(page, headEnd == std::string::npos ? 0 : headEnd);
  // Attribute values of the writer's pages hold no ">": it is a reference.
  const size_t close = body == std::string::npos ? std::string::npos : page.find('>', body);
  if (close == std::string::npos) return page;
  const Attributes attributes = ReadAttributes(std::string_view(page).substr(body + 5, close - body - 5));
  page.replace(body, close + 1 - body, "<body>");
  if (attributes.empty()) return page;
  page.insert(body + 6, "\r\n" + BodyScript(attributes));
  return page;
}

std::string PageInCodePage(std::string_view utf8Page, UINT codePage) {
  std::string page = tsl::Utf8ToCodePageReferences(utf8Page, codePage);
  const std::string charset = tsl::CharsetOfCodePage(codePage);
  if (charset.empty()) return page;
  // The declarations stand near the start: the XML declaration first, the
  // Content-Type meta in the head.
  if (page.compare(0, 5, "<?xml") == 0) {
    const size_t close = page.find("?>");
    const size_t encoding = FindNoCase(page, "encoding=", 0, close == std::string::npos ? 0 : close);
    if (encoding != std::string::npos) ReplaceNameAfter(&page, encoding + 9, close, charset);
  }
  const size_t head = FindNoCase(page, "</head>", 0, page.size());
  const size_t limit = head == std::string::npos ? std::min(page.size(), size_t{16384}) : head;
  for (size_t at = FindNoCase(page, "charset=", 0, limit); at != std::string::npos;
       at = FindNoCase(page, "charset=", at + 8, limit)) {
    ReplaceNameAfter(&page, at + 8, limit, charset);
  }
  return page;
}

int ConvertPagesToHelpCodePage(BuildContext* context) {
  if (!context || !context->globalProperties) return 0;
  const char* pageExtension = RecordData<GlobalPropertiesData>(context->globalProperties)->ext;
  const std::string folder = OutputFolderOf(context);
  const UINT codePage = HelpCodePage();
  int ok = 1;
  for (RecordNode* entry = context->outputFiles; entry; entry = entry->next) {
    std::string path = RecordData<OutputFileEntry>(entry)->path;
    if (!IsPage(path, pageExtension)) continue;
    if (path.compare(0, 2, "./") == 0) path.erase(0, 2);
    for (char& c : path)
      if (c == '/') c = '\\';
    path = folder + path;
    std::string bytes;
    if (!ReadPage(path, &bytes)) continue;
    // Pages in ASCII are the same in every code page; text that is no UTF-8
    // was written in a code page already.
    bool ascii = true;
    for (unsigned char c : bytes) ascii = ascii && c < 0x80;
    const std::string page =
        PageForIndexer(ascii || !tsl::IsValidUtf8(bytes) ? bytes : PageInCodePage(bytes, codePage));
    if (page == bytes) continue;
    // Written beside the page and put in its place on close: a failed write
    // leaves the UTF-8 page as it was.
    BufferedFile file{};
    if (!OpenBufferedFile(&file, path.c_str(), GENERIC_ALL)) {
      Report(REPORT_ERROR, IDS_CANT_CREATE, path.c_str());
      ok = 0;
      continue;
    }
    WriteBufferedBytes(&file, page.data(), static_cast<uint32_t>(page.size()));
    if (!CloseBufferedFile(&file)) {
      Report(REPORT_ERROR, IDS_CANT_WRITE, path.c_str());
      ok = 0;
    }
  }
  return ok;
}

}  // namespace modchm
