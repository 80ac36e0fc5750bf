// The pages inside the compiled file in the help's code page. The build
// writes UTF-8 pages; the HTML Help viewer reads a page in the code page it
// declares, and the compiler's search index splits words by the help's
// code page, so each page goes in converted, a character the code page
// lacks as a character reference, which still shows.
#include "common/text/text_compare.h"
#include "plugins/output/modchm/help_pages.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/text/page_attributes.h"
#include "common/text/script_string.h"
#include "common/text/text_compare.h"
#include "common/text/text_encoding.h"
#include "plugins/output/modchm/help_files.h"
#include "plugins/output/modchm/modchm_string_ids.h"
#include "plugins/shared/page_body.h"
#include "common/files/utf8_files.h"
#include "common/files/whole_file_writer.h"
#include "common/text/system_error_text.h"

namespace modchm {

namespace {

using tslplugin::Attributes;
using tslplugin::FindBodyTag;
using tslplugin::FindNoCase;
using tslplugin::ReadAttributes;
using tslplugin::ReadPage;

bool EndsWithNoCase(std::string_view text, std::string_view end) {
  return !end.empty() && text.size() >= end.size() &&
         EqualNoCase(text.substr(text.size() - end.size()), end);
}

bool IsPage(std::string_view path, const char* pageExtension) {
  return EndsWithNoCase(path, pageExtension) || EndsWithNoCase(path, ".htm") ||
         EndsWithNoCase(path, ".html");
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

bool IsLinkAttribute(std::string_view name) {
  for (std::string_view link : {"href", "src", "background"})
    if (CompareAsciiNoCase(name, link) == 0) return true;
  return false;
}

// A link's value with the file names' letters beyond ASCII as the %XX
// escapes of their UTF-8, references to them decoded first, as every link
// is written (the page's links are links already: their escapes stay). A
// script's text keeps its letters: the page's own code page and
// references carry them there, and the compiler does not follow it.
std::string EscapedLink(std::string_view value) {
  if (StartsWithNoCase(value, "javascript:") || StartsWithNoCase(value, "vbscript:")) return std::string(value);
  return tsl::PercentEncodeLink(tsl::DecodeCharacterReferencesInPage(value));
}

}  // namespace

std::string LinksInUtf8Escapes(std::string_view page) {
  std::string out;
  size_t copied = 0;
  tsl::ForEachPageAttribute(page, [&](const tsl::PageAttribute& attribute) {
    if (!IsLinkAttribute(attribute.name)) return true;
    const std::string_view value = page.substr(attribute.valueStart, attribute.valueEnd - attribute.valueStart);
    const std::string escaped = EscapedLink(value);
    if (escaped != value) {
      out.append(page.substr(copied, attribute.valueStart - copied));
      out += escaped;
      copied = attribute.valueEnd;
    }
    return true;
  });
  out.append(page.substr(copied));
  return out;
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
  std::string page = tsl::Utf8ToCodePageReferences(LinksInUtf8Escapes(utf8Page), codePage);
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
  // The folders whose staging folder the rewritten pages keep until the
  // last.
  std::set<std::string> staged;
  for (RecordNode* entry = context->outputFiles; entry; entry = entry->next) {
    std::string path = RecordData<OutputFileEntry>(entry)->path;
    if (!IsPage(path, pageExtension)) continue;
    if (path.compare(0, 2, "./") == 0) path.erase(0, 2);
    for (char& c : path)
      if (c == '/') c = '\\';
    path = folder + path;
    std::string bytes;
    // A page that cannot be read goes into the help as the build left it,
    // unready for the compiler: the author learns which and why, and the
    // other pages are still readied.
    if (!ReadPage(path, &bytes)) {
      Report(REPORT_ERROR, IDS_CANT_READ, path.c_str(), tsl::SystemErrorText(GetLastError()).c_str());
      ok = 0;
      continue;
    }
    // Pages in ASCII are the same in every code page, but for references
    // in their links; text that is no UTF-8 was written in a code page
    // already.
    bool ascii = true;
    for (unsigned char c : bytes) ascii = ascii && c < 0x80;
    const std::string page = PageForIndexer(ascii                      ? LinksInUtf8Escapes(bytes)
                                            : !tsl::IsValidUtf8(bytes) ? bytes
                                                                       : PageInCodePage(bytes, codePage));
    if (page == bytes) continue;
    // Written whole in the staging folder and put in its place only then:
    // a page that cannot be replaced or written stays as it was, in UTF-8,
    // and a build stopped while it writes leaves no unfinished file among
    // the pages (the build's end clears the staging folder).
    if (!tsl::SaveWholeFile(path.c_str(), page.data(), page.size(), FILE_ATTRIBUTE_NORMAL,
                            tsl::TemporaryPlace::kStagingKept)) {
      Report(REPORT_ERROR, IDS_CANT_CREATE, path.c_str(), tsl::SystemErrorText(GetLastError()).c_str());
      ok = 0;
    }
    staged.insert(path.substr(0, path.find_last_of('\\')));
  }
  for (const std::string& pageFolder : staged) tsl::RemoveEmptyStaging(pageFolder);
  return ok;
}

}  // namespace modchm
