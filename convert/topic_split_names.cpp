// File names of topics: provisional numbers in pass 1, final names from
// titles, bookmarks or fixed names at each topic's end, unique across the
// build and never the home page's unless the topic is the home page.
#include <cstring>
#include <mutex>
#include <string>
#include <string_view>

#include "common/paths/path_parts.h"
#include "common/text/text_encoding.h"
#include "common/text/text_compare.h"
#include "convert/build_services.h"
#include "convert/convert_string_ids.h"
#include "convert/list_tables.h"
#include "convert/topic_page.h"
#include "convert/topic_split.h"
#include "convert/topic_writer.h"
#include "common/files/utf8_files.h"
#include "interfaces/record_flags.h"

namespace {

constexpr int kDefaultNameChars = 128;
constexpr int kShortestNameChars = 8;
constexpr int kLongestNameChars = 256;
// Global-properties attributes read here.
// Output-filename kinds.
constexpr int32_t kNameFromBookmark = 1;
constexpr int32_t kFixedName = 2;

const GlobalPropertiesData* PropertiesOf(const BuildContext* context) {
  const RecordNode* properties = context->globalProperties;
  if (!properties || properties->type != REC_GLOBAL_PROPERTIES) return nullptr;
  return RecordData<GlobalPropertiesData>(properties);
}

int MaximumNameChars(const BuildContext* context) {
  const GlobalPropertiesData* properties = PropertiesOf(context);
  const int size = properties && properties->size ? properties->size : kDefaultNameChars;
  return size < kShortestNameChars  ? kShortestNameChars
         : size > kLongestNameChars ? kLongestNameChars
                                    : size;
}

// The build's taken names are checked for every topic: through the table
// beside the list, not by walking it.
bool NameTaken(const BuildContext* context, std::string_view base) {
  ListTables<FoldedPathList>& tables = PathListTables();
  std::lock_guard<std::mutex> lock(tables.mutex());
  return tables.Of(&context->fileNames).Holds(base);
}

void TakeName(BuildContext* context, const std::string& base) {
  ListTables<FoldedPathList>& tables = PathListTables();
  std::lock_guard<std::mutex> lock(tables.mutex());
  tables.Of(&context->fileNames).Add(&context->fileNames, base);
}

std::string BaseNameOf(std::string_view name) {
  const size_t dot = name.rfind('.');
  return std::string(name.substr(0, dot));
}

// The home page's name stays the home page's: a topic titled like it gets
// another name, and no build writes a topic over the start page.
void ReserveHomeName(BuildContext* context) { TakeName(context, BaseNameOf(HomePageNameOf(context))); }

bool IsHomeTopic(const BuildContext* context, const RecordNode* topic) {
  if (context->kitProject) return false;
  if (RecordData<TopicRecord>(topic)->number != 1) return false;
  // With a frame set the start page is the frame set itself.
  const GlobalPropertiesData* properties = PropertiesOf(context);
  return !(properties && properties->engineSettings &&
           FindInLinkedList(properties->engineSettings, FindRecordType, 0, REC_FRAMESET));
}

std::string FirstBookmarkName(const BuildContext* context, const RecordNode* topic) {
  for (const RecordNode* bookmark = context->bookmarks; bookmark; bookmark = bookmark->next) {
    const BookmarkRecord* data = RecordData<BookmarkRecord>(bookmark);
    if (data->topic == topic && data->name[0] && data->name[0] != '_') return data->name;
  }
  return "";
}

std::string WithExtension(std::string name, const char* extension, const BuildContext* context) {
  if (name.find('.') != std::string::npos) return name;
  if (extension && *extension) return name + (extension[0] == '.' ? "" : ".") + extension;
  return name + PageExtensionOf(context);
}

}  // namespace

std::string OutputPathOf(const BuildContext* context, const std::string& name) {
  return OutputFolderOf(context) + name;
}

std::string OutputRelativePath(const BuildContext* context, const char* path) {
  const std::string folder = OutputFolderOf(context);
  const std::string_view full = path;
  if (!folder.empty() && full.size() > folder.size() && StartsWithNoCase(full, folder))
    return std::string(full.substr(folder.size()));
  return std::string(full);
}

std::string HomePageNameOf(const BuildContext* context) {
  const GlobalPropertiesData* properties = PropertiesOf(context);
  const std::string name = properties && properties->name[0] ? properties->name : "default";
  return name + PageExtensionOf(context);
}

void SanitizeFileName(const char* source, char* destination, int keepBlanks, int capitalise,
                      int dropHighBytes) {
  // Without blanks each word starts with a capital, the first one too.
  // Titles are UTF-8: letters and digits of every script are kept (a page
  // may be named "Игры с природой.htm"), unless the names must be ASCII.
  bool upper = !keepBlanks && capitalise;
  std::string out;
  const std::string_view text(source);
  for (size_t at = 0; at < text.size();) {
    size_t length = 1;
    uint32_t code = tsl::DecodeUtf8At(text, at, &length);
    at += length;
    if (code == ' ') {
      if (keepBlanks)
        out += ' ';
      else
        upper = capitalise != 0;
      continue;
    }
    if (dropHighBytes && code > 126) continue;
    if (!(tsl::IsLetterOrDigitCode(code) || code == '-' || code == '_')) continue;
    if (upper) {
      code = tsl::UpperCode(code);
      upper = false;
    }
    tsl::AppendUtf8(out, code);
  }
  // Never longer than the source: every kept character is copied as it was
  // or as its capital, which UTF-8 writes in as many bytes or fewer.
  const size_t room = strlen(source);
  out.resize(tsl::Utf8PrefixLength(out, room));
  memcpy(destination, out.c_str(), out.size() + 1);
}

int TSL_API CreateUniqueFilename(BuildContext* context, char* name) {
  const GlobalPropertiesData* properties = PropertiesOf(context);
  const uint32_t attributes = properties ? properties->attr : 0;
  std::string full = name;
  if ((attributes & GLOBAL_PROJECT_NAME_PREFIX) && full != HomePageNameOf(context))
    full = ProjectBaseName(context) + full;
  const size_t dot = full.rfind('.');
  std::string extension = dot == std::string::npos ? "" : full.substr(dot);
  const std::string base = full.substr(0, dot);
  // An extension from the project (a naming rule's, the page extension)
  // must not carry a path in with it.
  if (!extension.empty() && !tsl::IsSafeExtension(extension)) extension = PageExtensionOf(context);
  if (!tsl::IsSafeExtension(extension) && !extension.empty()) extension = ".htm";
  std::string clean(base.size() + 1, '\0');
  SanitizeFileName(base.c_str(), clean.data(), !(attributes & GLOBAL_NO_BLANKS_IN_NAMES), 1,
                   context->ascii127);
  clean.resize(strlen(clean.c_str()));
  // Blanks at either end name no file of their own: one left where a
  // character was dropped ("» Next steps") would start the page's name
  // with it, and Windows drops those at its end ("NUL   ").
  const size_t first = clean.find_first_not_of(' ');
  clean = first == std::string::npos ? std::string() : clean.substr(first, clean.find_last_not_of(' ') - first + 1);
  // A title of nothing but punctuation still needs a name.
  if (clean.empty()) clean = "Untitled";
  const size_t maximum = static_cast<size_t>(MaximumNameChars(context));
  clean.resize(tsl::Utf8PrefixLength(clean, maximum));
  std::string unique = clean;
  // A device name ("Con", "LPT1") is numbered like a clash.
  for (int number = 2; NameTaken(context, unique) || tsl::IsDeviceName(unique); ++number) {
    const std::string suffix = "_" + std::to_string(number);
    unique = clean.substr(0, tsl::Utf8PrefixLength(clean, maximum > suffix.size() ? maximum - suffix.size() : 0)) + suffix;
  }
  TakeName(context, unique);
  const std::string result = unique + extension;
  lstrcpynA(name, result.c_str(), MAX_PATH);
  return unique == clean ? 1 : 0;
}

void NameTopicFile(BuildContext* context, RecordNode* topic) {
  TopicRecord* data = RecordData<TopicRecord>(topic);
  ReserveHomeName(context);
  std::string name;
  if (IsHomeTopic(context, topic)) {
    name = HomePageNameOf(context);
  } else {
    name = std::string(data->title[0] ? data->title : "Untitled") + PageExtensionOf(context);
    bool chosen = false;  // a bookmark or fixed name
    RecordNode* properties = FindChildOrProperty(data->pageStyle, REC_PAGE_PROPERTIES);
    if (RecordNode* naming = FindChildOrProperty(properties, REC_OUTPUT_FILENAME)) {
      const OutputFilenameData* rule = RecordData<OutputFilenameData>(naming);
      if (rule->kind == kNameFromBookmark) {
        const std::string bookmark = FirstBookmarkName(context, topic);
        if (!bookmark.empty()) {
          name = WithExtension(bookmark, rule->ext, context);
          chosen = true;
        }
      } else if (rule->kind == kFixedName && rule->src[0]) {
        if (!(naming->flags & OUTPUTNAME_ASSIGNED)) {
          naming->flags |= OUTPUTNAME_ASSIGNED;
          name = WithExtension(rule->src, rule->ext, context);
          chosen = true;
        } else if (!(naming->flags & OUTPUTNAME_CLASH_REPORTED)) {
          naming->flags |= OUTPUTNAME_CLASH_REPORTED;
          ReportConvertMessage(TopicWriterHost(), REPORT_WARNING, IDS_CONVERT_FIXED_NAME_TAKEN, rule->src);
        }
      }
    }
    char unique[MAX_PATH + 1];
    lstrcpynA(unique, name.c_str(), sizeof unique);
    const CreateUniqueFilenameProc create = context->services.CreateUniqueFilename
                                                ? context->services.CreateUniqueFilename
                                                : CreateUniqueFilename;
    if (!create(context, unique) && chosen)
      ReportConvertMessage(TopicWriterHost(), REPORT_WARNING, IDS_CONVERT_NAME_CHANGED, unique);
    name = unique;
  }
  const std::string path = OutputPathOf(context, name);
  // A page of an earlier build under this name stays until this build's
  // page replaces it whole: an interrupted build leaves the old site.
  lstrcpynA(data->file, path.c_str(), sizeof data->file);
}
