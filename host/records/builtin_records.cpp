// The built-in record types: their descriptors and attribute fields in
// registration order, the header values of new records, and RECM_READ and
// RECM_WRITE for all of them.
#include "host/records/builtin_records.h"

#include <cstring>
#include <iterator>

#include "common/records/record_tree_write.h"
#include "common/settings/settings.h"
#include "common/text/text_format.h"
#include "common/records/entry_title.h"
#include "common/records/xml_attributes_parse.h"
#include "host/pages/builtin_pages.h"
#include "host/modbase_internal.h"
#include "host/modbase_resource.h"
#include "host/records/record_fields.h"
#include "interfaces/record_flags.h"

namespace modbase {

namespace {

// Files of this build or an earlier one get their footer module numbers translated in
// ReadBuiltinRecord.
constexpr int32_t kOldNavigationBuild = 513313;
// Room for a path with its macros folded in.
constexpr size_t kPathScratchBytes = 600;

// In each of these lists the order and conversions must match the format string of the same type
// in kDescriptors, because values and fields are paired by position. A field added here needs its
// attribute at the same place there. FIELD_PATH marks values that are file paths.
const FieldSpec kTocItemFields[] = {
    HEADER_FIELD('d', image),
    DATA_FIELD('X', TocItemData, attr, 0),
    DATA_FIELD('s', TocItemData, title, 0),
    DATA_FIELD('d', TocItemData, module, 0),
    DATA_FIELD('d', TocItemData, item, 0),
    DATA_FIELD('s', TocItemData, src, FIELD_PATH),
};
// The same without the title, which the reader takes on its own.
constexpr char kTocItemReadFormat[] =
    "symbol=\"%d\" attr=\"#%X\" module=\"%d\" item=\"%d\" src=\"%s\"";
// Pairs with kTocItemReadFormat, not with the descriptor, and so has five fields instead of six. A
// new attribute of a contents entry belongs in both lists and both formats.
const FieldSpec kTocItemReadFields[] = {
    HEADER_FIELD('d', image),
    DATA_FIELD('X', TocItemData, attr, 0),
    DATA_FIELD('d', TocItemData, module, 0),
    DATA_FIELD('d', TocItemData, item, 0),
    DATA_FIELD('s', TocItemData, src, FIELD_PATH),
};
const FieldSpec kSymbolFields[] = {HEADER_FIELD('d', image)};
const FieldSpec kUrlFields[] = {DATA_FIELD('s', UrlData, url, 0)};
const FieldSpec kClassFields[] = {
    DATA_FIELD('s', ClassData, tag, 0),
    DATA_FIELD('s', ClassData, className, 0),
    DATA_FIELD('s', ClassData, wordStyle, 0),
};
const FieldSpec kPatternFields[] = {
    DATA_FIELD('s', PatternData, face, 0),
    DATA_FIELD('d', PatternData, size, 0),
    DATA_FIELD('X', PatternData, attr, 0),
    DATA_FIELD('X', PatternData, color, 0),
    DATA_FIELD('s', PatternData, tag, 0),
    DATA_FIELD('s', PatternData, className, 0),
};
const FieldSpec kActionFields[] = {
    DATA_FIELD('X', ActionData, type, 0),
    DATA_FIELD('d', ActionData, level, 0),
};
const FieldSpec kCssRuleFields[] = {
    DATA_FIELD('s', CssRuleData, name, 0),
    DATA_FIELD('s', CssRuleData, value, 0),
};
// The colour must stay the first member of both BkColorData and WatermarkData: reading and writing
// reach it through a plain COLORREF pointer.
const FieldSpec kBkColorFields[] = {DATA_FIELD('X', BkColorData, color, 0)};
const FieldSpec kWatermarkFields[] = {
    DATA_FIELD('X', WatermarkData, color, 0),
    DATA_FIELD('s', WatermarkData, src, FIELD_PATH),
    DATA_FIELD('d', WatermarkData, mode, 0),
    DATA_FIELD('d', WatermarkData, tile, 0),
    DATA_FIELD('d', WatermarkData, align, 0),
};
// The path field here serves reading only. WriteBuiltinRecord formats this type itself, so a
// change to the fields has to be repeated in that code.
const FieldSpec kOutputFilenameFields[] = {
    DATA_FIELD('d', OutputFilenameData, kind, 0),
    DATA_FIELD('s', OutputFilenameData, src, FIELD_PATH),
    DATA_FIELD('s', OutputFilenameData, ext, 0),
};
const FieldSpec kOptionsFields[] = {DATA_FIELD('X', OptionsData, flags, 0)};
// The script text itself is stored in the attribute that the descriptor calls "src".
const FieldSpec kScriptInlineFields[] = {
    DATA_FIELD('d', ScriptInlineData, language, 0),
    DATA_FIELD('s', ScriptInlineData, text, 0),
};
const FieldSpec kScriptFileFields[] = {DATA_FIELD('s', ScriptFileData, src, FIELD_PATH)};
const FieldSpec kMetaFields[] = {
    DATA_FIELD('d', MetaData, kind, 0),
    DATA_FIELD('s', MetaData, name, 0),
    DATA_FIELD('s', MetaData, content, 0),
};
const FieldSpec kHeadFootFields[] = {
    DATA_FIELD('d', HeadFootData, module, 0),
    DATA_FIELD('d', HeadFootData, item, 0),
};
const FieldSpec kGlobalPropertiesFields[] = {
    DATA_FIELD('d', GlobalPropertiesData, module, 0),
    DATA_FIELD('d', GlobalPropertiesData, item, 0),
    DATA_FIELD('s', GlobalPropertiesData, src, FIELD_PATH),
    DATA_FIELD('s', GlobalPropertiesData, name, 0),
    DATA_FIELD('s', GlobalPropertiesData, ext, 0),
    DATA_FIELD('d', GlobalPropertiesData, size, 0),
    DATA_FIELD('d', GlobalPropertiesData, coding, 0),
    DATA_FIELD('X', GlobalPropertiesData, attr, 0),
};
const FieldSpec kHtmlTagFields[] = {
    DATA_FIELD('s', HtmlTagData, name, 0),
    DATA_FIELD('X', HtmlTagData, cssMode, 0),
};
// The value of a parameter is a path only when the entry says so; the
// reader and writer handle that flag themselves.
const FieldSpec kParameterFields[] = {
    HEADER_FIELD('X', flags),
    DATA_FIELD('s', ParameterData, name, 0),
    DATA_FIELD('s', ParameterData, value, 0),
};
const FieldSpec kEventFields[] = {
    HEADER_FIELD('X', flags),
    DATA_FIELD('s', EventData, name, 0),
    DATA_FIELD('s', EventData, script, 0),
};
const FieldSpec kSearchFields[] = {
    DATA_FIELD('s', SearchData, find, 0),
    DATA_FIELD('s', SearchData, end, 0),
    DATA_FIELD('s', SearchData, contain, 0),
    DATA_FIELD('s', SearchData, replace, 0),
    DATA_FIELD('X', SearchData, flags, 0),
};
const FieldSpec kLinksFields[] = {
    DATA_FIELD('X', LinksData, flags, 0),
    DATA_FIELD('s', LinksData, page, 0),
    DATA_FIELD('s', LinksData, inc, FIELD_PATH),
    DATA_FIELD('s', LinksData, mask, 0),
};
const FieldSpec kBaggageFileFields[] = {
    DATA_FIELD('s', BaggageFileData, src, FIELD_PATH),
    DATA_FIELD('s', BaggageFileData, dst, 0),
};
// The flags lie in the record header, so a value in the file replaces the default that
// SetBuiltinHeader has set before.
const FieldSpec kTargetFields[] = {
    DATA_FIELD('s', TargetData, name, 0),
    DATA_FIELD('d', TargetData, dId, 0),
    HEADER_FIELD('X', flags),
};
const FieldSpec kStylesheetFields[] = {
    DATA_FIELD('d', StylesheetData, kind, 0),
    DATA_FIELD('d', StylesheetData, media, 0),
    DATA_FIELD('s', StylesheetData, src, FIELD_PATH),
    DATA_FIELD('s', StylesheetData, exe, FIELD_PATH),
    DATA_FIELD('s', StylesheetData, cmd, 0),
};

// A whole title has no page and no element: only record messages.
INT_PTR CALLBACK WholeTitleMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam) {
  return HandleBuiltinRecordMessage(kWholeTitleType, context, message, wParam, lParam);
}

// Ties a type number to its dialog, its message procedure and its attribute fields. dataSize
// counts the bytes that follow the RecordNode header, so NewRecord allocates both together; it is
// 0 for types that consist of a header only.
struct BuiltinType {
  int16_t type;
  int32_t dialog;
  RecordPageProc proc;
  uint16_t dataSize;
  const FieldSpec* fields;
  int fieldCount;
};

// Expands to two initializers, the array and its length, for the last two members of BuiltinType.
// It needs a real array: std::size does not accept a pointer.
#define FIELDS(list) list, static_cast<int>(std::size(list))
#define NO_FIELDS nullptr, 0

// Registration order; the descriptors below follow the same order.
const BuiltinType kTypes[] = {
    {REC_HELP_PAGE, 4031, DoHelpMsgs, 0, NO_FIELDS},
    {REC_TABLE_OF_CONTENTS, 0, DoFileFolderMsgs, 0, NO_FIELDS},
    {REC_TOC_ITEM, 0, DoFileMsgs, sizeof(TocItemData), FIELDS(kTocItemFields)},
    {REC_TOPIC, 4028, DoTopicMsgs, sizeof(TopicRecord), FIELDS(kSymbolFields)},
    {REC_URL, 4032, DoUrlMsgs, sizeof(UrlData), FIELDS(kUrlFields)},
    {REC_PAGE_STYLES, 4015, DoPageFolderMsgs, 0, NO_FIELDS},
    {REC_PARA_STYLES, 4015, DoParaFolderMsgs, 0, NO_FIELDS},
    {REC_CHAR_STYLES, 4015, DoCharFolderMsgs, 0, NO_FIELDS},
    {REC_CLASS, 0, DoClassMsgs, sizeof(ClassData), FIELDS(kClassFields)},
    {REC_PATTERN, 4020, DoPatternMsgs, sizeof(PatternData), FIELDS(kPatternFields)},
    {REC_HEADERS, 4015, DoHeadFolderMsgs, 0, NO_FIELDS},
    {REC_FOOTERS, 4015, DoFootFolderMsgs, 0, NO_FIELDS},
    {REC_META_TAGS, 4015, DoMetaFolderMsgs, 0, NO_FIELDS},
    {REC_SCRIPTS, 4015, DoScriptFolderMsgs, 0, NO_FIELDS},
    {REC_PAGE_PROPERTIES, 0, DoPropFolderMsgs, 0, NO_FIELDS},
    {REC_ACTION, 4025, DoActionMsgs, sizeof(ActionData), FIELDS(kActionFields)},
    {REC_CSS_RULES, 4037, DoCssHeaderMsgs, 0, NO_FIELDS},
    {REC_CSS_RULE, 0, DoCssRuleMsgs, sizeof(CssRuleData), FIELDS(kCssRuleFields)},
    {REC_BKCOLOR, 4011, DoBkColorMsgs, sizeof(BkColorData), FIELDS(kBkColorFields)},
    {REC_WATERMARK, 4026, DoWatermarkMsgs, sizeof(WatermarkData), FIELDS(kWatermarkFields)},
    {REC_OUTPUT_FILENAME, 4018, DoHtmlFileMsgs, sizeof(OutputFilenameData),
     FIELDS(kOutputFilenameFields)},
    {REC_OPTIONS, 4033, DoOptionsMsgs, sizeof(OptionsData), FIELDS(kOptionsFields)},
    {REC_SCRIPT_INLINE, 4021, DoScriptInlineMsgs, sizeof(ScriptInlineData),
     FIELDS(kScriptInlineFields)},
    {REC_SCRIPT_FILE, 4029, DoScriptFileMsgs, sizeof(ScriptFileData), FIELDS(kScriptFileFields)},
    {REC_META, 4019, DoMetaMsgs, sizeof(MetaData), FIELDS(kMetaFields)},
    {REC_HEADFOOT, 0, DoFooterMsgs, sizeof(HeadFootData), FIELDS(kHeadFootFields)},
    {REC_GLOBAL_PROPERTIES, 4027, DoOutputMsgs, sizeof(GlobalPropertiesData),
     FIELDS(kGlobalPropertiesFields)},
    {REC_HTML_TAGS, 4015, DoTagFolderMsgs, 0, NO_FIELDS},
    {REC_HTML_TAG, 4024, DoTagMsgs, sizeof(HtmlTagData), FIELDS(kHtmlTagFields)},
    {REC_PARAMETER, 4036, DoParameterMsgs, sizeof(ParameterData), FIELDS(kParameterFields)},
    {REC_EVENT, 4035, DoEventMsgs, sizeof(EventData), FIELDS(kEventFields)},
    {REC_SEARCH_FOLDER, 4015, DoSearchFolderMsgs, 0, NO_FIELDS},
    {REC_SEARCH, 4022, DoSearchMsgs, sizeof(SearchData), FIELDS(kSearchFields)},
    {REC_LINKS, 4034, DoLinkMsgs, sizeof(LinksData), FIELDS(kLinksFields)},
    {REC_BAGGAGE_FILES, 0, DoBaggageFolderMsgs, 0, NO_FIELDS},
    {REC_BAGGAGE_FILE, 4038, DoBaggageFileMsgs, sizeof(BaggageFileData),
     FIELDS(kBaggageFileFields)},
    {REC_TARGETS, 0, DoTargetFolderMsgs, 0, NO_FIELDS},
    {REC_TARGET, 4039, DoTargetMsgs, sizeof(TargetData), FIELDS(kTargetFields)},
    {REC_STYLESHEET_FILES, 0, DoStylesheetFolderMsgs, 0, NO_FIELDS},
    {REC_STYLESHEET, 4042, DoStylesheetMsgs, sizeof(StylesheetData), FIELDS(kStylesheetFields)},
    {REC_UNKNOWN, 4030, DoUnknownMsgs, sizeof(UnknownData), NO_FIELDS},
    {kWholeTitleType, 0, WholeTitleMsgs, sizeof(WholeTitleData), NO_FIELDS},
};

// Descriptor of each type, in the order of kTypes (types 18 and 53 have
// none).
const RecordDescriptor kDescriptors[] = {
    {nullptr, nullptr, REC_HELP_PAGE},
    {"table-of-contents", nullptr, REC_TABLE_OF_CONTENTS},
    {"toc-item", "symbol=\"%d\" attr=\"#%X\" title=\"%s\" module=\"%d\" item=\"%d\" src=\"%s\"",
     REC_TOC_ITEM},
    {"topic", "symbol=\"%d\"", REC_TOPIC},
    {"url", "src=\"%s\"", REC_URL},
    {"page-styles", nullptr, REC_PAGE_STYLES},
    {"para-styles", nullptr, REC_PARA_STYLES},
    {"char-styles", nullptr, REC_CHAR_STYLES},
    {"class", "tag=\"%s\" class=\"%s\" style=\"%s\"", REC_CLASS},
    {"pattern",
     "face=\"%s\" size=\"%d\" attr=\"#%X\" color=\"#%X\" tag=\"%s\" class=\"%s\"", REC_PATTERN},
    {"headers", nullptr, REC_HEADERS},
    {"footers", nullptr, REC_FOOTERS},
    {"meta-tags", nullptr, REC_META_TAGS},
    {"scripts", nullptr, REC_SCRIPTS},
    {"page-properties", nullptr, REC_PAGE_PROPERTIES},
    {"action", "type=\"#%X\" level=\"%d\"", REC_ACTION},
    {"css-rules", nullptr, REC_CSS_RULES},
    {"css-rule", "name=\"%s\" value=\"%s\"", REC_CSS_RULE},
    {"bkcolor", "color=\"#%X\"", REC_BKCOLOR},
    {"watermark", "color=\"#%X\" src=\"%s\" mode=\"%d\" tile=\"%d\" align=\"%d\"", REC_WATERMARK},
    {"output-filename", "type=\"%d\" src=\"%s\" ext=\"%s\"", REC_OUTPUT_FILENAME},
    {"options", "flags=\"#%X\"", REC_OPTIONS},
    {"script-inline", "lang=\"%d\" src=\"%s\"", REC_SCRIPT_INLINE},
    {"script-file", "src=\"%s\"", REC_SCRIPT_FILE},
    {"meta", "type=\"%d\" name=\"%s\" content=\"%s\"", REC_META},
    {"headfoot", "module=\"%d\" item=\"%d\"", REC_HEADFOOT},
    {"global-properties",
     "module=\"%d\" item=\"%d\" src=\"%s\" name=\"%s\" ext=\"%s\" size=\"%d\" coding=\"%d\" "
     "attr=\"#%X\"",
     REC_GLOBAL_PROPERTIES},
    {"html-tags", nullptr, REC_HTML_TAGS},
    {"html-tag", "name=\"%s\" attr=\"#%X\"", REC_HTML_TAG},
    {"parameter", "flags=\"#%X\" name=\"%s\" value=\"%s\"", REC_PARAMETER},
    {"event", "flags=\"#%X\" name=\"%s\" script=\"%s\"", REC_EVENT},
    {"search-and-replace", nullptr, REC_SEARCH_FOLDER},
    {"search", "find=\"%s\" end=\"%s\" contain=\"%s\" replace=\"%s\" attrib=\"#%X\"", REC_SEARCH},
    {"links", "attrib=\"#%X\" page=\"%s\" inc=\"%s\" mask=\"%s\"", REC_LINKS},
    {"baggage-files", nullptr, REC_BAGGAGE_FILES},
    {"baggage-file", "src=\"%s\" dst=\"%s\"", REC_BAGGAGE_FILE},
    {"targets", nullptr, REC_TARGETS},
    {"target", "name=\"%s\" dId=\"%d\" flags=\"#%X\"", REC_TARGET},
    {"stylesheet-files", nullptr, REC_STYLESHEET_FILES},
    {"stylesheet", "type=\"%d\" media=\"%d\" src=\"%s\" exe=\"%s\" cmd=\"%s\"", REC_STYLESHEET},
    {"????????", nullptr, REC_UNKNOWN},
    {nullptr, nullptr, kWholeTitleType},
};
// This guards the lengths only. One index is used for both tables, so entry i must be the same
// type in each; two swapped rows would still compile and then read one type with the format of
// another. A new type therefore goes into both tables at the same place, and the two counts go up
// with it.
static_assert(std::size(kTypes) == 42 && std::size(kDescriptors) == 42);

// Gives the common index into kTypes and kDescriptors, or -1 for a type that is not built in.
// Callers must test for -1 before they use it.
int IndexOfType(int16_t type) {
  for (int i = 0; i < static_cast<int>(std::size(kTypes)); ++i) {
    if (kTypes[i].type == type) return i;
  }
  return -1;
}

// The start values of a record header. The number goes into the order member, which for classes
// and patterns also tells the kind of style.
struct HeaderValues {
  int16_t type;
  int32_t image;
  uint32_t flags;
  int32_t number;
};

// Header values shared by reading and creating; types whose values depend
// on where the record lies are finished in SetBuiltinHeader.
const HeaderValues kHeaders[] = {
    {REC_TABLE_OF_CONTENTS, 4, RECORD_EXPANDED | RECORD_CONTAINER | RECORD_ACCEPTSDROP | RECORD_HASMENU | RECORD_FIXED, 1},
    {REC_PAGE_STYLES, 4, RECORD_CONTAINER | RECORD_HASMENU | RECORD_FIXED, 5},
    {REC_PARA_STYLES, 4, RECORD_CONTAINER | RECORD_HASMENU | RECORD_FIXED, 6},
    {REC_CHAR_STYLES, 4, RECORD_CONTAINER | RECORD_HASMENU | RECORD_FIXED, 7},
    {REC_HEADERS, 4, RECORD_CONTAINER | RECORD_ACCEPTSDROP | RECORD_HASMENU | RECORD_FIXED, 25},
    {REC_FOOTERS, 4, RECORD_CONTAINER | RECORD_ACCEPTSDROP | RECORD_HASMENU | RECORD_FIXED, 26},
    {REC_META_TAGS, 4, RECORD_CONTAINER | RECORD_HASMENU | RECORD_FIXED, 30},
    {REC_SCRIPTS, 4, RECORD_CONTAINER | RECORD_HASMENU | RECORD_FIXED, 27},
    {REC_PAGE_PROPERTIES, 40, RECORD_HASMENU | RECORD_FIXED, 24},
    {REC_HTML_TAGS, 4, RECORD_CONTAINER | RECORD_HASMENU | RECORD_FIXED, 32},
    {REC_SEARCH_FOLDER, 4, RECORD_CONTAINER | RECORD_HASMENU | RECORD_FIXED, 36},
    {REC_BAGGAGE_FILES, 4, RECORD_CONTAINER | RECORD_HASMENU | RECORD_FIXED, 40},
    {REC_STYLESHEET_FILES, 4, RECORD_CONTAINER | RECORD_ACCEPTSDROP | RECORD_HASMENU | RECORD_FIXED, 45},
    {REC_TARGETS, 4, RECORD_CONTAINER | RECORD_HASMENU | RECORD_FIXED, 43},
    {REC_TOC_ITEM, 10, RECORD_MOVABLE | RECORD_ACCEPTSDROP | RECORD_HASMENU, 2},
    {REC_TOPIC, 40, RECORD_SHOWFULL | RECORD_FIXED, 3},
    {REC_URL, 40, RECORD_SHOWFULL | RECORD_FIXED, 4},
    {REC_CLASS, 40, RECORD_SIBLINGSONLY | RECORD_HASMENU, STYLE_NUMBER_PAGE_CLASS},
    {REC_PATTERN, 40, RECORD_SIBLINGSONLY | RECORD_HASMENU | RECORD_SHOWFULL, STYLE_NUMBER_PAGE_PATTERN},
    {REC_ACTION, 40, 0, STYLE_NUMBER_ACTION},
    {REC_CSS_RULES, 4, RECORD_CONTAINER | RECORD_FIXED, 19},
    {REC_CSS_RULE, 40, 0, 19},
    {REC_BKCOLOR, 40, 0, 20},
    {REC_WATERMARK, 40, 0, 21},
    {REC_OUTPUT_FILENAME, 40, 0, 22},
    {REC_OPTIONS, 40, 0, 23},
    {REC_SCRIPT_FILE, 38, RECORD_HASMENU | RECORD_SHOWFULL, 28},
    {REC_SCRIPT_INLINE, 38, RECORD_HASMENU | RECORD_SHOWFULL, 29},
    {REC_META, 26, RECORD_HASMENU | RECORD_SHOWFULL, 31},
    {REC_HEADFOOT, 40, RECORD_MOVABLE | RECORD_ACCEPTSDROP | RECORD_SIBLINGSONLY | RECORD_HASMENU, 0},
    {REC_GLOBAL_PROPERTIES, 4, RECORD_EXPANDED | RECORD_CONTAINER | RECORD_SHOWFULL | RECORD_FIXED, 38},
    {REC_HTML_TAG, 20, RECORD_HASMENU | RECORD_SHOWFULL, 33},
    {REC_PARAMETER, 40, 0, 34},
    {REC_EVENT, 40, 0, 35},
    {REC_SEARCH, 36, RECORD_HASMENU | RECORD_SHOWFULL, 37},
    {REC_LINKS, 40, 0, 39},
    {REC_BAGGAGE_FILE, 40, RECORD_HASMENU | RECORD_SHOWFULL, 41},
    {REC_TARGET, 40, 0, 44},
    {REC_STYLESHEET, 40, RECORD_MOVABLE | RECORD_ACCEPTSDROP | RECORD_HASMENU | RECORD_SHOWFULL, 46},
    {REC_UNKNOWN, 8, RECORD_SHOWFULL | RECORD_FIXED, 42},
};

// Keeps an element that has no type of its own, with its name and attributes, so that
// WriteUnknownElement can put it back into the file. Returns null when no record can be allocated.
RecordNode* ReadUnknownElement(TagReader* reader) {
  RecordNode* record = NewRecord(REC_UNKNOWN);
  if (!record) return nullptr;
  SetBuiltinHeader(record, reader->parent, false);
  auto* data = RecordData<UnknownData>(record);
  lstrcpynA(data->element, reader->tagName, sizeof(data->element));
  // The pairs come from the reader's token buffer, which is larger than
  // the store: what does not fit is cut, and said, for the element is
  // written back as it was read (an engine missing today).
  size_t at = 0;
  // The token buffer holds names and values as consecutive strings and ends with an empty name:
  // a="1" b="2" lies there as a, 1, b, 2 and then an empty string. The store of the record uses
  // the same layout.
  const char* pair = reader->token;
  bool whole = true;
  while (*pair) {
    const size_t nameLength = strlen(pair);
    const char* value = pair + nameLength + 1;
    // Leaves room for the name, at least an empty value and the final null. With a store of 10
    // bytes and a name of 7, 0 + 7 + 2 = 9 passes: the name ends at 8, the value gets 10 - 8 - 1 =
    // 1 byte for its null, and the closing null goes to index 9, the last one. A name of 8 would
    // be refused.
    if (at + nameLength + 2 >= sizeof(data->attributes)) {
      whole = false;
      break;
    }
    memcpy(data->attributes + at, pair, nameLength + 1);
    at += nameLength + 1;
    // Values of an unknown element keep their text with character
    // references decoded, as the attribute parser decodes them.
    if (!DecodeXmlText(value, data->attributes + at, sizeof(data->attributes) - at - 1)) whole = false;
    // The two positions advance by different lengths, because the stored value is decoded and the
    // source is not: "&amp;" takes five characters in the token buffer and one in the store.
    at += strlen(data->attributes + at) + 1;
    pair = value + strlen(value) + 1;
  }
  // The empty name ends the list; the loop in WriteUnknownElement stops at it. With no attributes
  // at all it is the only byte written.
  data->attributes[at] = 0;
  // One warning covers the element, however many of its values were cut or left out.
  if (!whole) Report(REPORT_WARNING, IDS_VALUE_CUT, reader->tagName);
  return record;
}

// The counterpart of ReadUnknownElement: walks the stored pairs and formats each as an attribute,
// encoding them again for XML. If one does not fit, the writer is marked as failed instead of
// producing a shorter element.
void WriteUnknownElement(TagWriter* writer, const RecordNode* record) {
  const auto* data = RecordData<UnknownData>(record);
  // The descriptor of this type has only a placeholder for a name, so the element name has to come
  // from the record.
  writer->elementName = data->element;
  char* out = writer->attributes;
  size_t room = kTagAttributeBytes;
  for (const char* pair = data->attributes; *pair;) {
    const char* value = pair + strlen(pair) + 1;
    char* at = out;
    // The element is written back as it was read: without some of its
    // attributes it would lose them.
    if (room < 2) return FailCutAttributes(writer);
    // A space goes before each pair but the first. The start of the pair moves on to at, while out
    // stays on the space so that the space can still be taken back.
    if (out != writer->attributes) *at++ = ' ', --room;
    if (!FormatXmlAttributes(at, room, "%s=\"%s\"", pair, value)) return FailCutAttributes(writer);
    const size_t length = strlen(at);
    // Nothing was written after the separator, so out stays where it is and the next pair
    // overwrites the space.
    if (length == 0 && at != out) {
      *out = 0;  // the pair was dropped (empty value): no separator either
    } else {
      room -= length;
      out = at + length;
    }
    pair = value + strlen(value) + 1;
  }
}

// Creates a record from the element the reader stands on. Defaults come first, then the attributes
// of the file, then the steps that need the values just read. Returns null for a type that is not
// built in or when allocation fails.
RecordNode* ReadBuiltinRecord(int16_t type, TagReader* reader) {
  if (type == REC_UNKNOWN) return ReadUnknownElement(reader);
  const int index = IndexOfType(type);
  if (index < 0) return nullptr;
  RecordNode* record = NewRecord(type);
  if (!record) return nullptr;
  // This has to come before the fields are read: image and flags are attributes of some types, and
  // setting the defaults later would overwrite what the file says.
  SetBuiltinHeader(record, reader->parent, false);
  const BuiltinType& info = kTypes[index];
  // A contents entry's title is read on its own: one that its field cannot
  // hold is kept whole beside it.
  if (type == REC_TOC_ITEM)
    ReadRecordFields(record, reader, kTocItemReadFormat, FIELDS(kTocItemReadFields));
  else
    ReadRecordFields(record, reader, kDescriptors[index].format, info.fields, info.fieldCount);

  switch (type) {
    case REC_TOC_ITEM: {
      auto* item = RecordData<TocItemData>(record);
      // As large as the store for a whole title, so a title is cut here only if it would not fit
      // there either.
      char whole[sizeof(WholeTitleData::text)];
      if (!ParseXmlAttributesBounded(reader->token, "title=\"%s\"", whole, sizeof(whole)))
        Report(REPORT_WARNING, IDS_VALUE_CUT, reader->tagName);
      // A title that was cut is still stored as far as it was read; the warning above is the only
      // other effect.
      StoreEntryTitle(record, whole);
      // Headings are scanned only where the host offers this query and answers 1. The query is
      // optional in the table, hence the test of the pointer first.
      if (g_table->IsTocEditorHost && g_table->IsTocEditorHost() == 1) {
        if (ModuleEntry* input = GetModulePntr(item->module, item->item)) {
          // The scan needs a list to put records in, but only the headings value is wanted, so the
          // list is deleted right after the call.
          RecordNode* scratch = nullptr;
          ScanInputRequest request{item->src, &item->headings, &scratch};
          input->proc(0, EXTM_SCANINPUT, 0, reinterpret_cast<LPARAM>(&request));
          DeleteAllFromLinkedList(&scratch);
        }
      }
      break;
    }
    case REC_TOPIC:
    case REC_URL:
      // Both types are reached through TopicRecord, so UrlData must keep its document member at
      // the same offset as TopicRecord does.
      RecordData<TopicRecord>(record)->document = reader->parent;
      break;
    case REC_BKCOLOR:
    case REC_WATERMARK: {
      // Both types start with the colour.
      auto* color = RecordData<COLORREF>(record);
      // In the file, kNoColor means that no colour was chosen. The record then gets the window
      // colour of the system, so the page has something to show, and the cleared flag is what says
      // it is not a choice. Code that uses the colour must ask the flag first, as the CSS code
      // does.
      if (*color == kNoColor) {
        *color = GetSysColor(COLOR_WINDOW);
        record->flags &= ~BKCOLOR_CHOSEN;
      } else {
        record->flags |= BKCOLOR_CHOSEN;
      }
      break;
    }
    case REC_PARAMETER:
      // The flag is itself an attribute of the element, so it can be tested only after the fields
      // have been read.
      if (record->flags & VALUE_IS_PATH) {
        auto* data = RecordData<ParameterData>(record);
        (void)ExpandReadPath(reader, data->value, sizeof(data->value));  // reported
      }
      break;
    case REC_HEADFOOT: {
      auto* data = RecordData<HeadFootData>(record);
      // Files up to that build name this footer as item 4 of MODULE_MODTOCPLUS; it is now item 1
      // of MODULE_MODTOC. The change must come before the lookup below, which would otherwise
      // search for the old pair.
      if (reader->build <= kOldNavigationBuild && data->module == MODULE_MODTOCPLUS &&
          data->item == 4) {
        data->module = MODULE_MODTOC;
        data->item = 1;
      }
      if (ModuleEntry* footer = GetModulePntr(data->module, data->item)) {
        // The module decides where its footer stands among the others; the default order of this
        // type is 0.
        record->order = static_cast<int32_t>(footer->proc(0, EXTM_GETORDER, 0, 0));
      } else {
        // The record is kept with its numbers even though no module answers for it, and the flag
        // notes that. Its order stays 0.
        record->flags |= HEADFOOT_MISSING_PROC;
      }
      break;
    }
    default:
      break;
  }
  return record;
}

// Writes the attributes of a record into the writer. Types whose stored values differ from what
// the file should contain are formatted here and return; the others leave the switch and go
// through WriteRecordFields with the fields of their type. Apart from the skip flag of an empty
// CSS rule, the record is not changed.
void WriteBuiltinRecord(int16_t type, TagWriter* writer, RecordNode* record) {
  if (type == REC_UNKNOWN) {
    WriteUnknownElement(writer, record);
    return;
  }
  const int index = IndexOfType(type);
  if (index < 0) return;
  const BuiltinType& info = kTypes[index];
  const char* format = kDescriptors[index].format;

  switch (type) {
    case REC_TOC_ITEM: {
      // The title as the author wrote it, whole where its field holds only
      // its start.
      const std::string_view title = EntryTitle(record);
      const auto* data = RecordData<TocItemData>(record);
      // When the field holds the full title, the common path below can write it. Only a longer
      // title, say 300 characters with 255 of them in the field, is formatted here.
      if (title.size() <= strnlen(data->title, sizeof(data->title))) break;
      char path[kPathScratchBytes];
      // The path is shortened in a copy, because the record goes on using the expanded one after
      // the project is saved.
      lstrcpynA(path, data->src, sizeof(path));
      ShortenPathMacros(CurrentProjectPath(), path, sizeof(path));
      // EntryTitle returns a view, which need not end in a null, while the formatter takes a C
      // string.
      const std::string whole(title);
      // The arguments follow the toc-item format by position, so a change of that descriptor must
      // be repeated here.
      if (!FormatXmlAttributes(writer->attributes, kTagAttributeBytes, format, record->image, data->attr,
                               whole.c_str(), data->module, data->item, path))
        FailCutAttributes(writer);
      return;
    }
    case REC_CSS_RULE:
      if (RecordData<CssRuleData>(record)->value[0] == 0) {
        // A rule with an empty value gets no attributes; the flag marks the record as one to skip.
        record->flags |= RECORD_SKIPONCE;
        return;
      }
      break;
    case REC_BKCOLOR:
    case REC_WATERMARK:
      // The reverse of the step in ReadBuiltinRecord: a colour that was not chosen goes to the
      // file as kNoColor, not as the window colour of this system. The next reader then fills in
      // the window colour of its own system.
      if (!(record->flags & BKCOLOR_CHOSEN)) {
        // Written without touching the record: the colour stays for the page.
        const size_t size = sizeof(RecordNode) + info.dataSize;
        // Sized for WatermarkData, the larger of the two types handled here. Another type added to
        // this case must fit as well, since memcpy copies by the data size of the type.
        unsigned char copy[sizeof(RecordNode) + sizeof(WatermarkData)];
        memcpy(copy, record, size);
        *RecordData<COLORREF>(reinterpret_cast<RecordNode*>(copy)) = kNoColor;
        WriteRecordFields(reinterpret_cast<RecordNode*>(copy), writer, format, info.fields,
                          info.fieldCount);
        return;
      }
      break;
    case REC_OUTPUT_FILENAME: {
      // Only a fixed name is written, and always with an extension.
      const auto* data = RecordData<OutputFilenameData>(record);
      // The eight extra bytes take the ".htm" that may be added to a name that fills src.
      char path[sizeof(data->src) + 8] = "";
      // For any other kind the path is written empty, even if src still holds a name.
      if (data->kind == 2) {
        lstrcpynA(path, data->src, sizeof(data->src));
        // The dot is looked for after the last backslash only, so one in a folder name does not
        // count: "C:\site.v2\index" becomes "C:\site.v2\index.htm". An empty path gets no
        // extension.
        const char* name = strrchr(path, '\\');
        if (path[0] && !strchr(name ? name : path, '.')) lstrcatA(path, ".htm");
        // Comes after the extension has been added, so the file holds the complete name with its
        // macros.
        ShortenPathMacros(CurrentProjectPath(), path, sizeof(path));
      }
      if (!FormatXmlAttributes(writer->attributes, kTagAttributeBytes, format, data->kind, path, data->ext))
        FailCutAttributes(writer);
      return;
    }
    case REC_PARAMETER:
      // The field list treats the value as plain text, so a path is shortened here. It mirrors the
      // expansion in ReadBuiltinRecord, and both depend on the same flag.
      if (record->flags & VALUE_IS_PATH) {
        const auto* data = RecordData<ParameterData>(record);
        char path[MAX_PATH * 2];
        lstrcpynA(path, data->value, sizeof(path));
        ShortenPathMacros(CurrentProjectPath(), path, sizeof(path));
        if (!FormatXmlAttributes(writer->attributes, kTagAttributeBytes, format, record->flags, data->name, path))
          FailCutAttributes(writer);
        return;
      }
      break;
    default:
      break;
  }
  WriteRecordFields(record, writer, format, info.fields, info.fieldCount);
}

}  // namespace

// Allocates the header and the data of a type in one block, through the host's function table.
// Sets nothing but the type: the header values come from SetBuiltinHeader. Returns null for a type
// that is not built in, before the table is there, or when memory runs out.
RecordNode* NewRecord(int16_t type) {
  const int index = IndexOfType(type);
  if (index < 0 || !g_table) return nullptr;
  auto* record = static_cast<RecordNode*>(
      g_table->AllocateMemory(static_cast<unsigned>(sizeof(RecordNode) + kTypes[index].dataSize)));
  if (record) record->type = type;
  return record;
}

// Goes through the registered handler instead of calling CreateBuiltinRecord, so it works for any
// registered type, not only the built-in ones. Null means that no handler is registered or that
// the handler created nothing.
RecordNode* CreateRecord(int type, WPARAM wParam, RecordNode* parent) {
  RecordHandler* handler = GetRecordHandlerPntr(type);
  if (!handler) return nullptr;
  return reinterpret_cast<RecordNode*>(
      SendRecordMessage(handler, nullptr, RECM_CREATE, wParam, reinterpret_cast<LPARAM>(parent)));
}

// Starts with the record itself, so a style folder returns its own type. 0 means that neither the
// record nor a parent is one; a null record gives 0 too. The range test needs the three style
// folder types to be consecutive.
int StyleFolderTypeOf(const RecordNode* record) {
  for (; record; record = record->parent) {
    if (record->type >= REC_PAGE_STYLES && record->type <= REC_CHAR_STYLES) return record->type;
  }
  return 0;
}

// Sets image, flags and order from kHeaders, then adjusts the types that depend on their place.
// The place is passed in because the record need not be linked to a parent yet. A type without an
// entry in the table keeps the header it came with.
void SetBuiltinHeader(RecordNode* record, RecordNode* parentContext, bool created) {
  for (const HeaderValues& values : kHeaders) {
    if (values.type != record->type) continue;
    record->image = values.image;
    record->flags = values.flags;
    record->order = values.number;
  }
  // Reading: the file's values replace what it carries.
  const int folder = StyleFolderTypeOf(parentContext);
  switch (record->type) {
    case REC_TOC_ITEM:
      // A read entry starts with image 0, which its symbol attribute then replaces; a new entry
      // keeps the 10 of the table.
      if (!created) record->image = 0;
      break;
    case REC_CLASS:
    case REC_PATTERN: {
      const int base = record->type == REC_CLASS ? STYLE_NUMBER_PAGE_CLASS : STYLE_NUMBER_PAGE_PATTERN;
      if (folder == REC_PAGE_STYLES) {
        // Only a style in the page styles can hold children, the page parts, so only there is it a
        // container.
        record->image = 0;
        record->flags |= RECORD_CONTAINER;
      }
      // The distance from REC_PAGE_STYLES is added to the page number: 0 for page, 1 for paragraph
      // and 2 for character styles. The style numbers must run in the same order as the folders,
      // and MappingNumberFolder turns them back. Outside a style folder the page number of the
      // table stays.
      if (folder) record->order = base + folder - REC_PAGE_STYLES;
      break;
    }
    case REC_ACTION:
      record->order = folder == REC_PAGE_STYLES ? STYLE_NUMBER_PAGE_ACTION : STYLE_NUMBER_ACTION;
      break;
    case REC_TARGET:
      // A new target gets its full header here. One that is read keeps the image of the table and
      // takes its flags from the file.
      if (created) {
        record->image = 46;
        record->flags = RECORD_CONTAINER | RECORD_SIBLINGSONLY | RECORD_HASMENU | RECORD_SHOWFULL;
      }
      break;
    default:
      break;
  }
}

// Registers the types in the order of kTypes. A type whose descriptor has no element name is
// registered without a descriptor. The handlers receive pointers into the static table, which
// stays valid as long as the module is loaded.
void RegisterBuiltinRecordTypes() {
  for (size_t i = 0; i < std::size(kTypes); ++i) {
    RegisterRecordHandler(kTypes[i].type, g_instance, kTypes[i].dialog, kTypes[i].proc,
                          kDescriptors[i].element ? &kDescriptors[i] : nullptr);
  }
}

// The common message procedure of the built-in types; a page procedure passes its own type along
// with the message. What context, wParam and lParam hold depends on the message, and READ and
// CREATE return the new record as a pointer in the result. An unknown message returns 0.
INT_PTR HandleBuiltinRecordMessage(int16_t type, HWND context, UINT message, WPARAM wParam,
                                   LPARAM lParam) {
  // Holds for the messages that act on one record. For RECM_ACCEPT the same parameter is the
  // address of the list head, so this pointer must not be used there.
  auto* record = reinterpret_cast<RecordNode*>(context);
  switch (message) {
    case RECM_READ:
      return reinterpret_cast<INT_PTR>(ReadBuiltinRecord(type, reinterpret_cast<TagReader*>(wParam)));
    case RECM_WRITE:
      WriteBuiltinRecord(type, reinterpret_cast<TagWriter*>(wParam),
                         reinterpret_cast<RecordNode*>(lParam));
      return 0;
    case RECM_CREATE:
      return reinterpret_cast<INT_PTR>(
          CreateBuiltinRecord(type, wParam, reinterpret_cast<RecordNode*>(lParam)));
    case RECM_VERIFY:
      if (record) VerifyBuiltinRecord(type, record, reinterpret_cast<RecordNode*>(wParam));
      return 0;
    case RECM_GETLABEL: {
      auto* request = reinterpret_cast<NMTVDISPINFOA*>(lParam);  // ansi: record text request
      // LabelBuiltinRecord writes a null to the text before it checks anything, so a missing or
      // empty buffer has to be stopped here.
      if (!request || !request->item.pszText || request->item.cchTextMax <= 0) return 0;
      // The record to be labelled comes with the request, not with context.
      LabelBuiltinRecord(type, reinterpret_cast<RecordNode*>(request->item.lParam),
                         request->item.pszText, request->item.cchTextMax);
      return 0;
    }
    case RECM_CANACCEPT:
      return record ? CanAcceptBuiltinRecord(type, record, static_cast<int>(wParam)) : 0;
    // Here wParam is the dropped record and lParam the target, while RECM_CANACCEPT gets only the
    // type number of the dropped one in wParam.
    case RECM_ACCEPT:
      return AcceptBuiltinRecord(type, reinterpret_cast<RecordNode**>(context),
                                 reinterpret_cast<RecordNode*>(wParam),
                                 reinterpret_cast<RecordNode*>(lParam));
    case RECM_ADDCSS:
      if (record) {
        AddBuiltinRecordCss(type, record, reinterpret_cast<RecordNode*>(wParam),
                            reinterpret_cast<BuildContext*>(lParam));
      }
      return 0;
    case RECM_PICTUREPATH:
      if (type == REC_WATERMARK && record && lParam) {
        auto* data = RecordData<WatermarkData>(record);
        // A nonzero wParam stores the path from lParam in the record, cut to the size of the
        // field. With 0 the path is copied out, and the buffer of the caller must hold MAX_PATH
        // bytes.
        if (wParam) {
          lstrcpynA(data->src, reinterpret_cast<const char*>(lParam), sizeof(data->src));
        } else {
          lstrcpynA(reinterpret_cast<char*>(lParam), data->src, MAX_PATH);
        }
      }
      return 0;
    default:
      return 0;
  }
}

}  // namespace modbase
