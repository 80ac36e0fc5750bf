// The style scan of an input page: which Word styles (or, in plain HTML,
// which elements) a document uses, so that the contents editor can offer
// them for mapping to contents levels. Linked style sheets are read once
// while modbase is loaded.
#include <cctype>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "common/files/buffered_file.h"
#include "common/paths/path_parts.h"
#include "common/text/system_error_text.h"
#include "common/text/text_compare.h"
#include "common/text/text_encoding.h"
#include "common/paths/url_path.h"
#include "host/build_driver/build_resource.h"
#include "host/records/builtin_records.h"
#include "host/input/input_procs.h"
#include "host/modbase_internal.h"

using namespace modbase;

namespace {

struct ScannedClass {
  std::string tag;
  std::string className;
  std::string styleName;
  int level = 0;
};

struct StyleSheetScan {
  std::vector<ScannedClass> classes;
  bool word = false;
};

struct CachedSheet {
  std::string path;
  StyleSheetScan scan;
};

std::vector<CachedSheet> g_sheets;

// "MsoBodyText" is the style "body text", "MsoHeading1" "heading 1".
std::string NameFromClass(std::string_view className) {
  std::string name;
  std::string_view rest = className.substr(3);
  for (size_t i = 0; i < rest.size(); ++i) {
    const char c = rest[i];
    const bool digit = isdigit(static_cast<unsigned char>(c)) != 0;
    const bool startsRun = digit && (i == 0 || !isdigit(static_cast<unsigned char>(rest[i - 1])));
    if (i > 0 && (isupper(static_cast<unsigned char>(c)) || startsRun)) name += ' ';
    name += static_cast<char>(tolower(static_cast<unsigned char>(c)));
  }
  return name;
}

std::string DerivedStyleName(const ScannedClass& rule) {
  std::string className = rule.className;
  if (className.empty() && rule.tag.size() == 2 && rule.tag[0] == 'h' && rule.tag[1] >= '1' &&
      rule.tag[1] <= '6')
    className = std::string("MsoHeading") + rule.tag[1];
  if (StartsWithNoCase(className, "Mso") && className.size() > 3) return NameFromClass(className);
  return {};
}

// Rules up to "</style>" or the end: comments and markup comment markers
// are passed over; a property "mso-..." makes the sheet a Word style sheet.
StyleSheetScan ReadWordStyleSheet(std::string_view css) {
  StyleSheetScan scan;
  std::string text;
  text.reserve(css.size());
  for (size_t i = 0; i < css.size(); ++i) {
    if (css.compare(i, 2, "/*") == 0) {
      const size_t end = css.find("*/", i + 2);
      if (end == std::string_view::npos) break;
      i = end + 1;
    } else if (css.compare(i, 4, "<!--") == 0) {
      i += 3;
    } else if (css.compare(i, 3, "-->") == 0) {
      i += 2;
    } else {
      text += css[i];
    }
  }
  size_t at = 0;
  while (at < text.size()) {
    const size_t open = text.find('{', at);
    if (open == std::string::npos) break;
    const size_t close = text.find('}', open);
    const std::string_view selectors(text.data() + at, open - at);
    const std::string_view body(text.data() + open + 1,
                                (close == std::string::npos ? text.size() : close) - open - 1);
    at = close == std::string::npos ? text.size() : close + 1;

    ScannedClass rule;
    bool dropped = false;
    size_t start = 0;
    while (start <= body.size()) {
      size_t end = body.find(';', start);
      if (end == std::string_view::npos) end = body.size();
      const std::string_view declaration = body.substr(start, end - start);
      start = end + 1;
      const size_t colon = declaration.find(':');
      if (colon == std::string_view::npos) continue;
      const std::string name = AsciiLower(TrimmedSpace(declaration.substr(0, colon)));
      std::string_view value = TrimmedSpace(declaration.substr(colon + 1));
      if (name.compare(0, 4, "mso-") == 0) scan.word = true;
      if (name == "behavior") dropped = true;
      if (name == "mso-style-name") {
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
          value = value.substr(1, value.size() - 2);
        for (char c : value) {
          if (c != '\\') rule.styleName += c;
        }
      } else if (name == "mso-outline-level") {
        rule.level = static_cast<int>(TextToNumber(std::string(value).c_str(), 10));
      }
    }
    if (dropped) continue;
    size_t from = 0;
    while (from < selectors.size()) {
      size_t comma = selectors.find(',', from);
      if (comma == std::string_view::npos) comma = selectors.size();
      const std::string_view selector = TrimmedSpace(selectors.substr(from, comma - from));
      from = comma + 1;
      if (selector.empty()) continue;
      ScannedClass entry = rule;
      const size_t dot = selector.find('.');
      entry.tag = AsciiLower(selector.substr(0, dot));
      if (dot != std::string_view::npos) entry.className = std::string(selector.substr(dot + 1));
      scan.classes.push_back(std::move(entry));
    }
  }
  if (scan.word) {
    std::vector<ScannedClass> named;
    for (ScannedClass& rule : scan.classes) {
      if (rule.styleName.empty()) rule.styleName = DerivedStyleName(rule);
      if (!rule.styleName.empty()) named.push_back(std::move(rule));
    }
    scan.classes = std::move(named);
  }
  return scan;
}

// The file's bytes into *text. ERROR_SUCCESS when it was read to its end;
// ERROR_FILE_NOT_FOUND or ERROR_PATH_NOT_FOUND when there is no such file;
// otherwise the reason why it could not be opened or read whole (held by
// another program, a read that failed midway, no memory for the text):
// never a text cut short that would pass for the whole.
[[nodiscard]] DWORD ReadWholeFile(const char* path, std::string* text, bool progress) {
  std::unique_ptr<BufferedFile> file;
  try {
    file = std::make_unique<BufferedFile>();
  } catch (const std::bad_alloc&) {
    return ERROR_NOT_ENOUGH_MEMORY;
  }
  if (!OpenBufferedFile(file.get(), path, GENERIC_READ)) {
    const DWORD reason = GetLastError();
    return reason != ERROR_SUCCESS ? reason : ERROR_OPEN_FAILED;
  }
  const DWORD size = GetFileSize(file->handle, nullptr);
  if (progress) Progress(path, static_cast<int>(size), 0, IDS_INPUT_PARSING);
  DWORD reason = ERROR_SUCCESS;
  try {
    if (size != INVALID_FILE_SIZE) text->reserve(size);
    char c;
    while (ReadBufferedByte(file.get(), &c)) {
      *text += c;
      if (progress && (text->size() & 0xFFFF) == 0) Progress(nullptr, 0, static_cast<int>(text->size()), 0);
    }
    if (file->readFailed) {
      reason = GetLastError();
      if (reason == ERROR_SUCCESS) reason = ERROR_READ_FAULT;
    }
  } catch (const std::bad_alloc&) {
    reason = ERROR_NOT_ENOUGH_MEMORY;
  }
  CloseReadBufferedFile(file.get());
  if (progress) PopProgress();
  return reason;
}

bool IsMissing(DWORD reason) { return reason == ERROR_FILE_NOT_FOUND || reason == ERROR_PATH_NOT_FOUND; }

// The scan of a linked sheet, read once while modbase is loaded; *reason
// is why it could not be read whole (a missing sheet scans as an empty
// one: the page's conversion takes a missing sheet as none, too). A sheet
// not read whole is not kept, so that the next scan reads it again.
const StyleSheetScan* LinkedSheet(const std::string& path, DWORD* reason) {
  *reason = ERROR_SUCCESS;
  for (const CachedSheet& sheet : g_sheets) {
    if (EqualNoCase(sheet.path, path)) return &sheet.scan;
  }
  std::string css;
  Progress(path.c_str(), 1, 0, IDS_INPUT_READING);
  const DWORD read = ReadWholeFile(path.c_str(), &css, false);
  PopProgress();
  if (read != ERROR_SUCCESS && !IsMissing(read)) {
    *reason = read;
    return nullptr;
  }
  g_sheets.push_back({path, ReadWordStyleSheet(css)});
  return &g_sheets.back().scan;
}

// Character references and the few entities Word writes; any other entity
// stands as "_".
std::string DecodeText(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '&') {
      out += text[i];
      continue;
    }
    size_t end = i + 1;
    while (end < text.size() && end - i < 12 && (isalnum(static_cast<unsigned char>(text[end])) || text[end] == '#'))
      ++end;
    const std::string name = AsciiLower(text.substr(i + 1, end - i - 1));
    if (end < text.size() && text[end] == ';') ++end;
    if (name == "nbsp") out += ' ';
    else if (name == "gt") out += '>';
    else if (name == "lt") out += '<';
    else if (name == "amp") out += '&';
    else if (name == "quot") out += '"';
    else if (!name.empty() && name[0] == '#') {
      const uint32_t code = TextToNumber(name.c_str() + 1, 10);
      out += code > 0 && code < 256 ? static_cast<char>(code) : '_';
    } else out += '_';
    i = end - 1;
  }
  return out;
}

struct Element {
  std::string name;  // lower case, "/" before end tags
  std::vector<std::pair<std::string, std::string>> attributes;

  const std::string* Find(const char* attribute) const {
    for (const auto& pair : attributes) {
      if (pair.first == attribute) return &pair.second;
    }
    return nullptr;
  }
};

// Reads the element starting at text[at] == '<'; returns the index after it.
size_t ReadElement(const std::string& text, size_t at, Element* element) {
  size_t i = at + 1;
  const size_t nameStart = i;
  while (i < text.size() && !isspace(static_cast<unsigned char>(text[i])) && text[i] != '>' &&
         !(text[i] == '/' && i > nameStart))
    ++i;
  element->name = AsciiLower(std::string_view(text).substr(nameStart, i - nameStart));
  while (i < text.size() && text[i] != '>') {
    if (isspace(static_cast<unsigned char>(text[i])) || text[i] == '/') {
      ++i;
      continue;
    }
    const size_t start = i;
    while (i < text.size() && text[i] != '=' && text[i] != '>' &&
           !isspace(static_cast<unsigned char>(text[i])))
      ++i;
    std::string name = AsciiLower(std::string_view(text).substr(start, i - start));
    std::string value;
    if (i < text.size() && text[i] == '=') {
      ++i;
      if (i < text.size() && (text[i] == '"' || text[i] == '\'')) {
        const char quote = text[i++];
        const size_t end = text.find(quote, i);
        const size_t stop = end == std::string::npos ? text.size() : end;
        value = DecodeText(std::string_view(text).substr(i, stop - i));
        i = stop < text.size() ? stop + 1 : stop;
      } else {
        const size_t start2 = i;
        while (i < text.size() && text[i] != '>' && !isspace(static_cast<unsigned char>(text[i]))) ++i;
        value = DecodeText(std::string_view(text).substr(start2, i - start2));
      }
    }
    if (!name.empty()) element->attributes.emplace_back(std::move(name), std::move(value));
  }
  return i < text.size() ? i + 1 : i;
}

// False when the pool had no memory for the record.
[[nodiscard]] bool AddClassRecord(RecordNode** list, const ScannedClass& scanned) {
  RecordNode* record = NewRecord(REC_CLASS);
  if (!record) return false;
  auto* data = RecordData<ClassData>(record);
  lstrcpynA(data->tag, scanned.tag.c_str(), sizeof(data->tag));
  lstrcpynA(data->className, scanned.className.c_str(), sizeof(data->className));
  lstrcpynA(data->wordStyle, scanned.styleName.c_str(), sizeof(data->wordStyle));
  record->order = scanned.level;
  AppendToLinkedList(list, nullptr, record, nullptr);
  return true;
}

// False when the pool had no memory for the record; a reference too long
// for a path is left out (cut, it would name another document).
[[nodiscard]] bool AddSubdocument(RecordNode** list, const std::string& href) {
  char path[MAX_PATH + 1];
  if (!tsl::StoreIfFits(href, path, sizeof(path))) return true;
  RecordNode* record = NewRecord(REC_OUTPUT_FILENAME);
  if (!record) return false;
  DecodeUrlSpaces(path);
  lstrcpynA(RecordData<OutputFilenameData>(record)->src, path, sizeof(OutputFilenameData::src));
  AppendToLinkedList(list, nullptr, record, nullptr);
  return true;
}

// Moves every record of *from to the end of *to.
void MoveRecords(RecordNode** from, RecordNode** to) {
  while (RecordNode* record = *from) {
    *from = record->next;
    if (*from) (*from)->prev = nullptr;
    AppendToLinkedList(to, nullptr, record, nullptr);
  }
}

bool IsPlainStyleTag(const std::string& name) {
  static const char* const kTags[] = {"h1", "h2", "h3", "h4", "h5", "h6", "p", "li", "span", "a"};
  for (const char* tag : kTags) {
    if (name == tag) return true;
  }
  return false;
}

}  // namespace

namespace modbase {

void ClearStyleSheetCache() { g_sheets.clear(); }

ScanFailure ExtractStylesFromHtml(const char* path, RecordNode** classes, RecordNode** subdocuments) {
  if (!classes) return {};
  std::string text;
  if (const DWORD read = ReadWholeFile(path, &text, true); read != ERROR_SUCCESS) {
    // A page that is not there has no styles; the build says it is missing.
    if (IsMissing(read)) return {};
    return {path, read};
  }
  std::vector<ScannedClass> found;
  std::vector<std::string> references;
  bool wordStyles = false;
  size_t at = 0;
  while ((at = text.find('<', at)) != std::string::npos) {
    if (text.compare(at, 4, "<!--") == 0) {
      const size_t end = text.find("-->", at + 4);
      at = end == std::string::npos ? text.size() : end + 3;
      continue;
    }
    Element element;
    at = ReadElement(text, at, &element);
    const std::string& name = element.name;
    if (name == "style") {
      size_t end = at;
      while ((end = text.find("</", end)) != std::string::npos && !StartsWithNoCase(std::string_view(text).substr(end + 2), "style"))
        end += 2;
      if (end == std::string::npos) end = text.size();
      const StyleSheetScan scan = ReadWordStyleSheet(std::string_view(text).substr(at, end - at));
      wordStyles = wordStyles || scan.word;
      found.insert(found.end(), scan.classes.begin(), scan.classes.end());
      at = end;
    } else if (name == "link") {
      const std::string* rel = element.Find("rel");
      const std::string* href = element.Find("href");
      if (rel && href && EqualNoCase(*rel, "stylesheet")) {
        char sheet[MAX_PATH];
        if (tsl::StoreIfFits(*href, sheet, sizeof(sheet))) {
          // A sheet whose full path does not fit is not read by its
          // relative name from the current folder; the conversion of the
          // document reports it.
          if (ResolveLinkPath(path, sheet, sizeof(sheet)) >= 0) {
            DWORD reason = ERROR_SUCCESS;
            const StyleSheetScan* scan = LinkedSheet(sheet, &reason);
            if (!scan) return {sheet, reason};
            wordStyles = wordStyles || scan->word;
            found.insert(found.end(), scan->classes.begin(), scan->classes.end());
          }
        }
      }
    } else if (name == "title") {
      // The title names the page where the author sees it (a contents
      // entry), so it is read as the page's text: from its code page, with
      // its character references decoded, cut only between characters.
      const size_t end = text.find('<', at);
      std::string title = tsl::DecodeToUtf8(
          TrimmedSpace(std::string_view(text).substr(at, (end == std::string::npos ? text.size() : end) - at)),
          tsl::DetectPageCodePage(text, nullptr));
      tsl::DecodeCharacterReferences(title.data());
      title = std::string(TrimmedSpace(title.c_str()));
      title.resize(tsl::Utf8PrefixLength(title, sizeof(ClassData::className) - 1));
      found.push_back(ScannedClass{"title", title, {}, 0});
    } else if (!wordStyles && IsPlainStyleTag(name) && !element.Find("class")) {
      found.push_back(ScannedClass{name, {}, {}, 0});
    } else if (wordStyles && name == "a" && subdocuments) {
      const std::string* style = element.Find("style");
      const std::string* href = element.Find("href");
      if (style && href && AsciiLower(*style).find("mso-subdocument:yes") != std::string::npos)
        references.push_back(*href);
    }
  }
  // The records are made aside and handed over only when all of them
  // could be: a list cut short would pass for the page's whole list.
  RecordNode* madeClasses = nullptr;
  RecordNode* madeReferences = nullptr;
  bool made = true;
  for (const ScannedClass& rule : found) made = made && AddClassRecord(&madeClasses, rule);
  for (const std::string& href : references) made = made && AddSubdocument(&madeReferences, href);
  if (!made) {
    DeleteAllFromLinkedList(&madeClasses);
    DeleteAllFromLinkedList(&madeReferences);
    return {path, ERROR_NOT_ENOUGH_MEMORY};
  }
  MoveRecords(&madeClasses, classes);
  if (subdocuments) MoveRecords(&madeReferences, subdocuments);
  return {};
}

void ReportScanFailure(const ScanFailure& failure) {
  if (failure.reason == ERROR_SUCCESS) return;
  const std::string reason = tsl::SystemErrorText(failure.reason);
  Report(REPORT_ERROR, IDS_INPUT_CANT_SCAN, failure.path,
         reason);
}

}  // namespace modbase
