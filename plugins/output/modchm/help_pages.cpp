// The pages inside the compiled file in the help's code page. The build
// writes UTF-8 pages; the HTML Help viewer reads a page in the code page it
// declares, and the compiler's search index splits words by the help's
// code page, so each page goes in converted, a character the code page
// lacks as a character reference, which still shows.
#include "plugins/output/modchm/help_pages.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

#include "common/files/buffered_file.h"
#include "common/text/text_encoding.h"
#include "plugins/output/modchm/help_files.h"
#include "plugins/output/modchm/modchm_string_ids.h"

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
  HANDLE file = CreateFileW(tsl::WidePath(path.c_str()).c_str(), GENERIC_READ, FILE_SHARE_READ,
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

}  // namespace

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
    // Pages in ASCII are the same in every code page; text that is no UTF-8
    // was written in a code page already.
    if (!ReadPage(path, &bytes) || !tsl::IsValidUtf8(bytes)) continue;
    bool ascii = true;
    for (unsigned char c : bytes) ascii = ascii && c < 0x80;
    if (ascii) continue;
    const std::string page = PageInCodePage(bytes, codePage);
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
