// File names of topics: provisional numbers in pass 1, final names from
// titles, bookmarks or fixed names at each topic's end, unique across the
// build and never the home page's unless the topic is the home page.
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "common/files/temporary_file.h"
#include "common/paths/path_parts.h"
#include "common/text/text_encoding.h"
#include "common/text/text_compare.h"
#include "convert/build_services.h"
#include "convert/convert_string_ids.h"
#include "convert/shared/link_handlers.h"
#include "convert/shared/topic_page.h"
#include "convert/topics/topic_split.h"
#include "convert/shared/topic_writer.h"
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
bool NameTaken(const BuildContext* context, Conversion& conversion, std::string_view base) {
  return InLine(conversion.takenNames, context->fileNames).Holds(base);
}

void TakeName(BuildContext* context, Conversion& conversion, const std::string& base) {
  InLine(conversion.takenNames, context->fileNames).Add(&context->fileNames, base);
}

std::string BaseNameOf(std::string_view name) {
  const size_t dot = name.rfind('.');
  return std::string(name.substr(0, dot));
}

// The home page's name stays the home page's: a topic titled like it gets
// another name, and no build writes a topic over the start page.
void ReserveHomeName(BuildContext* context, Conversion& conversion) {
  TakeName(context, conversion, BaseNameOf(HomePageNameOf(context)));
}

bool IsHomeTopic(const BuildContext* context, const RecordNode* topic) {
  if (context->kitProject) return false;
  if (RecordData<TopicRecord>(topic)->number != 1) return false;
  // With a frame set the start page is the frame set itself.
  const GlobalPropertiesData* properties = PropertiesOf(context);
  return !(properties && properties->engineSettings &&
           FindInLinkedList(properties->engineSettings, FindRecordType, 0, REC_FRAMESET));
}

std::string FirstBookmarkName(BuildContext* context, Conversion& conversion, const RecordNode* topic) {
  const RecordNode* bookmark = AuthorsBookmarkInTopic(context, conversion, topic);
  return bookmark ? RecordData<BookmarkRecord>(bookmark)->name : "";
}

std::string WithExtension(std::string name, const char* extension, const BuildContext* context) {
  if (name.find('.') != std::string::npos) return name;
  if (extension && *extension) return name + (extension[0] == '.' ? "" : ".") + extension;
  return name + PageExtensionOf(context);
}

}  // namespace

void ReportNoRoomForPage(std::string folder, const char* name) {
  while (folder.size() > 1 && tsl::IsPathSeparator(folder.back())) folder.pop_back();
  ReportConvertMessage(TopicWriterHost(), REPORT_ERROR, IDS_CONVERT_NO_ROOM_FOR_PAGE, folder.c_str(), name);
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

size_t ShortestPageNameChars() { return static_cast<size_t>(kShortestNameChars); }

size_t PageNameRoom(std::string_view folder) {
  const size_t longest = tsl::LongestPathWrittenWhole();
  return folder.size() < longest ? longest - folder.size() : 0;
}

bool FolderHoldsPageNames(std::string_view folder, std::string_view homePage, std::string_view extension) {
  const size_t room = PageNameRoom(folder);
  return homePage.size() <= room && ShortestPageNameChars() + extension.size() <= room;
}

void CopyNameForNaming(std::string_view name, char* buffer, size_t size) {
  if (!size) return;
  std::string copy(name);
  if (copy.size() >= size) {
    const size_t dot = copy.rfind('.');
    const std::string extension = dot == std::string::npos ? "" : copy.substr(dot);
    const size_t baseRoom = size - 1 > extension.size() ? size - 1 - extension.size() : 0;
    copy = copy.substr(0, tsl::Utf8PrefixLength(copy.substr(0, dot), baseRoom)) + extension;
    if (copy.size() >= size) copy.resize(tsl::Utf8PrefixLength(copy, size - 1));
  }
  memcpy(buffer, copy.c_str(), copy.size() + 1);
}

int TSL_API CreateUniqueFilename(BuildContext* context, char* name) {
  // A service slot: engines, footers and plug-ins call it with the
  // context alone.
  EntryConversion entry(context);
  return CreateUniqueFilenameIn(context, entry.get(), OutputFolderOf(context), name, true);
}

int CreateUniqueFilenameIn(BuildContext* context, Conversion& conversion, const std::string& folder, char* name,
                           bool report) {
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
  // The page's whole path must be one Windows takes: a deep folder leaves
  // a shorter name, cut at a whole character before its extension (the
  // page written for the style-sheet step is named ".xml" first). A cut
  // name would be another page's, or none at all.
  const size_t extensionRoom = std::max(extension.size(), context->xslTransform ? strlen(".xml") : 0);
  const size_t room = PageNameRoom(folder);
  if (room < extensionRoom + ShortestPageNameChars()) {
    if (report) ReportNoRoomForPage(folder, name);
    name[0] = 0;
    return 0;
  }
  const size_t maximum = std::min(static_cast<size_t>(MaximumNameChars(context)), room - extensionRoom);
  clean.resize(tsl::Utf8PrefixLength(clean, maximum));
  std::string unique = clean;
  // A device name ("Con", "LPT1") is numbered like a clash.
  for (int number = 2; NameTaken(context, conversion, unique) || tsl::IsDeviceName(unique); ++number) {
    const std::string suffix = "_" + std::to_string(number);
    unique = clean.substr(0, tsl::Utf8PrefixLength(clean, maximum > suffix.size() ? maximum - suffix.size() : 0)) + suffix;
  }
  TakeName(context, conversion, unique);
  // Shorter than the room, which is shorter than a path.
  const std::string result = unique + extension;
  memcpy(name, result.c_str(), result.size() + 1);
  return unique == clean ? 1 : 0;
}

void NameTopicFile(BuildContext* context, Conversion& conversion, RecordNode* topic) {
  TopicRecord* data = RecordData<TopicRecord>(topic);
  ReserveHomeName(context, conversion);
  std::string name;
  // Nothing is written under a provisional or cut name: a topic whose
  // page cannot be named whole keeps none (reported).
  data->file[0] = 0;
  if (IsHomeTopic(context, topic)) {
    name = HomePageNameOf(context);
  } else {
    name = std::string(data->title[0] ? data->title : "Untitled") + PageExtensionOf(context);
    bool chosen = false;  // a bookmark or fixed name
    RecordNode* properties = FindChildOrProperty(data->pageStyle, REC_PAGE_PROPERTIES);
    if (RecordNode* naming = FindChildOrProperty(properties, REC_OUTPUT_FILENAME)) {
      const OutputFilenameData* rule = RecordData<OutputFilenameData>(naming);
      if (rule->kind == kNameFromBookmark) {
        const std::string bookmark = FirstBookmarkName(context, conversion, topic);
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
    CopyNameForNaming(name, unique, sizeof unique);
    const CreateUniqueFilenameProc create = context->services.CreateUniqueFilename
                                                ? context->services.CreateUniqueFilename
                                                : CreateUniqueFilename;
    const int unchanged = create(context, unique);
    if (!unique[0]) return;
    if (!unchanged && chosen)
      ReportConvertMessage(TopicWriterHost(), REPORT_WARNING, IDS_CONVERT_NAME_CHANGED, unique);
    name = unique;
  }
  // A page of an earlier build under this name stays until this build's
  // page replaces it whole: an interrupted build leaves the old site. One
  // that cannot be named whole is reported and gets no page.
  (void)StorePagePath(context, name, data->file, sizeof data->file);
}

bool StorePagePath(const BuildContext* context, const std::string& name, char* field, size_t size) {
  const std::string folder = OutputFolderOf(context);
  if (name.size() <= PageNameRoom(folder) && tsl::StoreIfFits(folder + name, field, size)) return true;
  ReportNoRoomForPage(folder, name.c_str());
  if (size) field[0] = 0;
  return false;
}
