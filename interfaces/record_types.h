// Type data of the record types that more than one module reads: what
// follows the RecordNode header of a record of each type. Texts are
// zero-terminated byte buffers; the buffer sizes and field order are part of
// the project and catalogue formats that every module shares, so they are
// pinned below for the 32-bit target.
#pragma once

#include "interfaces/records.h"

// Record type numbers read across modules.
enum : int16_t {
  REC_CLASS = 2,
  REC_PATTERN = 3,
  REC_TABLE_OF_CONTENTS = 4,
  REC_PAGE_STYLES = 5,
  REC_PARA_STYLES = 6,
  REC_CHAR_STYLES = 7,
  REC_HEADERS = 8,
  REC_FOOTERS = 9,
  REC_META_TAGS = 10,
  REC_SCRIPTS = 11,
  REC_PAGE_PROPERTIES = 12,
  REC_HTML_TAGS = 14,
  REC_SEARCH_FOLDER = 15,
  REC_BAGGAGE_FILES = 16,
  REC_STYLESHEET_FILES = 17,
  REC_HELP_PAGE = 18,
  REC_TOPIC_BLOCK = 19,
  REC_WORD = 20,
  REC_TOC_ITEM = 21,
  REC_INDEX_ENTRY = 22,
  REC_TOPIC = 23,
  REC_URL = 24,
  REC_META = 25,
  REC_SCRIPT_FILE = 26,
  REC_SCRIPT_INLINE = 27,
  REC_BKCOLOR = 28,
  REC_WATERMARK = 29,
  REC_ACTION = 30,
  REC_OUTPUT_FILENAME = 31,
  REC_BAGGAGE_FILE = 32,
  REC_STYLESHEET = 33,
  REC_LINKS = 35,
  REC_HEADFOOT = 36,
  REC_GLOBAL_PROPERTIES = 37,
  REC_HTML_TAG = 38,
  REC_SEARCH = 39,
  REC_UNKNOWN = 40,  // keeps an element no handler knows
  // Records that live only during a build.
  REC_INPUT_DOCUMENT = 41,  // one document of the input tree (the build driver's own)
  REC_CONTENTS_LINK = 42,   // ContentsLinkData: a URL entry of the contents tree
  REC_BOOKMARK = 45,
  REC_OPTIONS = 46,
  REC_EVENT = 47,
  REC_PARAMETER = 48,
  REC_CSS_RULES = 49,
  REC_CSS_RULE = 50,
  REC_TARGETS = 51,
  REC_TARGET = 52,

  REC_CATALOGUE_PROMPT = 100,
  REC_CATALOGUE_ITEM = 101,
  REC_CATALOGUE_STYLE = 102,
  REC_CATALOGUE_ENTRY = 103,
  REC_CATALOGUE_RECORD = 104,
  REC_HOTSPOT = 105,
  // A property of a catalogue record: the attributes of its element that
  // this build does not know, written back as they were read.
  REC_CATALOGUE_ATTRIBUTES = 106,

  REC_ZEP_DOCUMENTS = 201,
  REC_ZEP_TOPICS = 202,
  REC_ZEP_INCONTENTS = 203,
  REC_ZEP_NOTINCONTENTS = 204,
  REC_ZEP_AUTOLINK = 205,
  REC_ZEP_RICHTEXT = 206,
  REC_ZEP_TEXTONLY = 207,
  REC_ZEP_STYLES = 208,
  REC_ZEP_TOPICSTYLES = 209,
  REC_ZEP_LINKSTYLES = 210,
  REC_ZEP_INDEXES = 211,
  REC_ZEP_STANDARDINDEXES = 212,
  REC_ZEP_ASSOCINDEXES = 213,
  REC_ZEP_HELPINDEXES = 214,
  REC_ZEP_OTHERFILES = 215,
  REC_ZEP_GLOBALPROPERTIES = 216,
  REC_ZEP_SHIPPINGFILES = 217,
  REC_ZEP_LINKS = 218,
  REC_ZEP_PICTURES = 219,
  REC_ZEP_BUTTONS = 220,
  REC_ZEP_TARGETS = 221,
  REC_ZEP_TABBARS = 222,
  REC_ZEP_COLUMNS = 223,
  REC_ZEP_ADDONS = 224,
  REC_ZEP_MASTERSLAVE = 225,
  REC_ZEP_HEADERFILES = 226,
  REC_ZEP_COMPILERS = 227,
  REC_ZEP_COMPILER = 228,
  REC_ZEP_DOCUMENT = 229,
  REC_ZEP_TARGET = 230,
  REC_ZEP_URL = 231,
  REC_ZEP_TOPICTEXT = 232,
  REC_ZEP_TOPICSTYLE = 233,
  REC_ZEP_TOPICFILE = 234,
  REC_ZEP_LINKSTYLE = 235,
  REC_ZEP_INDEX = 236,
  REC_ZEP_SLAVEFILE = 237,
  REC_ZEP_TOPIC = 238,
  REC_ZEP_HEADERFILE = 239,
  REC_ZEP_CONTEXTSTRING = 240,
  REC_ZEP_STYLEASSIGN = 241,
  REC_ZEP_BAGGAGEFILE = 242,
  REC_ZEP_LINK = 243,
  REC_ZEP_PICTURE = 244,
  REC_ZEP_PICOBJECT = 245,
  REC_ZEP_BUTTON = 246,
  REC_ZEP_TABBAR = 247,
  REC_ZEP_COLUMN = 248,
  REC_ZEP_TOPICINDEX = 249,
  REC_ZEP_CSSRULES = 250,
  REC_ZEP_EXTERNAL = 251,
  REC_ZEP_TOPICTAB = 252,
  REC_ZEP_TABHEADER = 253,
  REC_ZEP_TABRULE = 254,
  REC_ZEP_TOPICMETAHEADER = 255,
  REC_ZEP_TOPICMETARULE = 256,
  REC_ZEP_ADDON = 257,
  REC_ZEP_PROJECT = 258,

  REC_CITATION = 1000,
  REC_RELATED_LIST = 1001,
  // The related list's two style records (children of the headfoot), with
  // no data of their own.
  REC_RELATED_HEAD_STYLE = 1002,
  REC_RELATED_BODY_STYLE = 1003,
  REC_FOOTFILE = 1004,
  REC_FRAME_BORDER = 1005,
  REC_FRAME_FILE = 1009,
  REC_FRAMESET = 1011,
  REC_FRAME = 1012,
  REC_FRAMETARGET = 1013,
  // The bread-crumb trail, with no data of its own: its children are its
  // link rules (css-rule records named "<state>:<property>").
  REC_BREAD_CRUMB_TRAIL = 1014,
  REC_HHBUTTONS = 1207,
  REC_TSL_TOOLBAR = 1306,
  REC_TSL_TOC_TBAR = 1307,
  REC_MENU_LAYOUT = 1312,
  REC_PATHWAY = 1401,
  REC_PRINT_PROP = 1503,
  REC_ADD_PHOTO = 1600,

  REC_TAG = 2000,
  REC_COPIED_FILE = 2001,
};

// ---- The publishing project's own types (modbase) ----

struct ClassData {  // 2 class
  char tag[129];
  char className[129];
  char wordStyle[70];
};

struct PatternData {  // 3 pattern
  char face[68];
  int32_t size;
  COLORREF color;
  uint32_t attr;
  char tag[129];
  char className[131];
};

struct TocItemData {  // 21 toc-item
  RecordNode* fileLayout;
  RecordNode* headings;
  char src[264];
  int32_t module;
  int32_t item;
  char title[132];
  uint32_t attr;
};

struct TopicRecord {  // 23 topic
  RecordNode* document;
  int32_t number;
  int32_t level;
  int32_t options;
  RecordNode* pageStyle;
  char title[129];
  char file[261];
  RecordNode* keywords[128];
  RecordNode* kitTopic;
  // Kit builds: the lines of the title area its topic style gives it (1 to
  // 5), which the page's banner call keeps at the top; 0 elsewhere.
  int32_t titleLines;
};

struct UrlData {  // 24 url
  TopicRecord topic;
  char url[261];
};

// 42 contents link: a URL entry of the contents tree, laid out as a topic so
// that contents writers walk it with the topics: the title and the target
// (in `file` and in `url`: the URL, or the output link of a copied "file:"
// target). The header's image is the toc-item's.
using ContentsLinkData = UrlData;

struct MetaData {  // 25 meta
  int32_t kind;
  char name[33];
  char content[1027];
};

struct ScriptFileData {  // 26 script-file
  char src[264];
};

struct ScriptInlineData {  // 27 script-inline
  int32_t language;
  char text[516];
};

struct BkColorData {  // 28 bkcolor
  COLORREF color;
};

struct WatermarkData {  // 29 watermark
  COLORREF color;
  int32_t mode;
  int32_t align;
  int32_t tile;
  char src[264];
};

struct ActionData {  // 30 action
  int32_t level;
  int32_t type;
};

struct OutputFilenameData {  // 31 output-filename
  int32_t kind;
  char src[261];
  char ext[527];
};

struct BaggageFileData {  // 32 baggage-file
  char src[261];
  char dst[263];
};

struct StylesheetData {  // 33 stylesheet
  char src[264];
  int32_t kind;
  int32_t media;
  char exe[261];
  char cmd[263];
};

struct LinksData {  // 35 links
  uint32_t flags;
  char page[33];
  char inc[261];
  char mask[130];
};

struct HeadFootData {  // 36 headfoot
  int32_t module;
  int32_t item;
};

struct GlobalPropertiesData {  // 37 global-properties
  int32_t module;
  int32_t item;
  RecordNode* engineSettings;
  int32_t size;
  uint32_t attr;
  int32_t coding;
  char src[261];
  char name[257];
  char ext[266];
};

struct HtmlTagData {  // 38 html-tag
  int32_t cssMode;
  char name[132];
};

struct SearchData {  // 39 search
  uint32_t flags;
  char find[129];
  char end[129];
  char contain[129];
  char replace[129];
};

struct UnknownData {  // 40 unknown element
  char element[129];
  char attributes[1031];
};

struct BookmarkRecord {  // 45 bookmark
  RecordNode* topic;
  RecordNode* document;
  char name[260];
  int32_t contextNumber;
};

// ---- Records a build makes while it converts documents ----

// 22 index entry: on the build's index list, sorted by keyword without
// regard to case, and referenced from the keyword slots of the topics.
// Writers may use the counter freely and hang TopicBlocks on the header's
// child while they work (freeing them after use).
constexpr int kIndexTextBytes = 256;

struct IndexEntry {                 // 22 index entry
  char keyword[kIndexTextBytes];    // levels separated by ", "
  char seeAlso[kIndexTextBytes];    // the field's \t argument
  char indexType[kIndexTextBytes];  // the field's \f argument ("", "K", "A", ...)
  int32_t counter;
};

// REC_OUTPUT_FILENAME on the build's path lists (output files, file names
// taken, style sheets read, image maps, ...): one text. An OutputFileEntry holds the
// output-relative path of a file placed in the output ("./Images/a.gif",
// "topic.htm").
struct OutputFileEntry {  // REC_OUTPUT_FILENAME
  char path[MAX_PATH + 1];
};

// REC_OUTPUT_FILENAME on the per-document image-map list: the map page
// beside a picture.
// scale: width percent in the low 16 bits, height percent in the high 16.
struct ImageMapEntry {  // REC_OUTPUT_FILENAME
  int32_t number;
  int32_t scale;
  char path[MAX_PATH];
};

// REC_COPIED_FILE on the build's copied-file list: one source file copied
// into the output; the header's order holds the file's checksum.

struct CopiedFileEntry {  // REC_COPIED_FILE
  char source[MAX_PATH + 1];
  char output[MAX_PATH + 1];  // "Images\a.gif" or "a.gif"
};

// Header flag of a BookmarkRecord: it stands in its topic's heading
// paragraph (a link to it is a link to the topic itself).
constexpr uint32_t BOOKMARK_AT_TOPIC_START = 0x1;

struct OptionsData {  // 46 options
  uint32_t flags;
};

struct EventData {  // 47 event
  char name[33];
  char script[515];
};

struct ParameterData {  // 48 parameter
  char name[33];
  char value[131];
};

struct CssRuleData {  // 50 css-rule
  int32_t rowId;
  char name[32];
  char value[260];
};

struct TargetData {  // 52 target
  char name[33];
  int32_t dId;
};

// Footer and frame types of modbase's procs.
struct CitationData {  // 1000 citation
  char message[257];
};

struct RelatedListData {  // 1001 related-list
  int32_t mode;
  char caption[129];
};

// RelatedListData::mode: the topics the list names beside the current one.
enum : int32_t {
  RELATED_LIST_CHILDREN = 0,
  RELATED_LIST_SIBLINGS = 1,
};

struct FootFileData {  // 1004 footfile
  char src[261];
};

struct FrameBorderData {  // 1005 frame-border
  uint32_t attr;
  int32_t horz;
  int32_t vert;
};

struct FrameFileData {  // 1009 frame-file
  char src[261];
};

struct FramesetData {  // 1011 frameset
  HWND window;
  uint32_t attr;
  int32_t percent;
  int32_t width;
  char name[36];
};

struct FrameData {  // 1012 frame
  HWND window;
  uint32_t attr;
  int32_t percent;
  int32_t width;
  char name[36];
  int32_t module;
  int32_t item;
};

struct FrameTargetData {  // 1013 frametarget
  int32_t module;
  int32_t item;
  uint32_t attr;
};

// The link block edited by the link-selector services; the kit keeps the
// id of its zeplink in the first word of `reserved`.
struct LinkFields {
  int32_t kind;
  unsigned char reserved[137];
  char url[261];
  char file[261];
  char target[33];
};

// ---- Build-time types ----

// The full-text word index: one WordRecord per distinct word, each with
// the numbers of the topics holding it in blocks of 64, chained by next.
constexpr int kWordChars = 31;
constexpr int kTopicBlockTopics = 64;

struct TopicBlock {  // 19 topic block
  uint16_t count;
  uint32_t topics[kTopicBlockTopics];
};

struct WordRecord {  // 20 word
  char word[kWordChars + 1];
  int16_t topicCount;
  RecordNode* blocks;
};

struct TagRecord {  // 2000 tag or CSS rule
  RecordNode* style;
  char name[132];
  int32_t outlineLevel;
  int32_t valuesCapacity;
  char* values;
  RecordNode* styleClass;
};

// ---- Catalogue types ----

struct CatalogueTree {
  RecordNode* lists[9];
  char directory[261];
  char templatePath[261];
  char exefile[261];
  char footerLayout[129];
  char windowLayout[129];
  char styleLayout[65];
  char htmldir[261];
  char htmlname[261];
  char htmlext[261];
  char inc[261];
  uint32_t flags;
  uint32_t print;
  uint32_t online;
  int32_t max;
  int32_t coding;
};
constexpr int kCatalogueListCount = 9;

struct CataloguePromptData {  // 100 prompt
  int32_t controlId;
  char prompt[129];
  char tooltip[513];
  char designPrompt[129];
  char value[261];
};

struct CatalogueItemData {  // 101 item
  int32_t level;
  char name[129];
  char href[261];
  char online[261];
  char image[261];
  char style[68];
};

struct CatalogueStyleData {  // 102 style; 104 keeps its name in the same place
  char name[65];
  char face[67];
  int32_t size;
  COLORREF color;
};

struct CatalogueEntryData {  // 103 catalogue entry
  int32_t kind;
  char extension[8];
  char name[257];
  char path[260];
  CatalogueTree* catalogue;
};

// ---- The kit's types ----

struct ZepProjectData {  // 258 zepproject
  int32_t top;
  int32_t lnk;
  int32_t pic;
  int32_t btn;
  int32_t inx;
  int32_t sty;
  int32_t doc;
  int32_t tgt;
  int32_t tab;
  int32_t col;
  int32_t add;
  RecordNode* documents;
  RecordNode* topics;
  RecordNode* inToc;
  RecordNode* notInToc;
  RecordNode* autoLink;
  RecordNode* richText;
  RecordNode* textOnly;
  RecordNode* topicStyles;
  RecordNode* linkStyles;
  RecordNode* indexes;
  RecordNode* standardIndexes;
  RecordNode* assocIndexes;
  RecordNode* helpIndexes;
  RecordNode* compilers;
  RecordNode* targets;
  RecordNode* globalProperties;
  RecordNode* masterSlave;
  RecordNode* headerFiles;
  RecordNode* shippingFiles;
  RecordNode* stylesheetFiles;
  RecordNode* links;
  RecordNode* pictures;
  RecordNode* buttons;
  RecordNode* tabBars;
  RecordNode* columns;
  RecordNode* addons;
  char templatePath[261];
  // Not in the project file: the topic (238 or 252) a preview build shows,
  // set by the kit for one build; null for a full build.
  RecordNode* previewTopic;
};

struct ZepMasterSlaveData {  // 225 zepmasterslave
  char href[261];
};

struct ZepHeaderFilesData {  // 226 zepheaderfiles
  uint32_t attrib;
  char inc[261];
};

// The kit's output settings keep every field where a global-properties
// record (37) has it, so engines read either one the same way.
struct ZepCompilersData {  // 227 zepcompilers
  int32_t module;
  int32_t item;
  RecordNode* unused;  // the engine settings of a publishing project
  int32_t size;
  uint32_t attr;
  int32_t coding;
  char src[261];
  char name[257];
  char ext[266];
};

struct ZepCompilerData {  // 228 zepcompiler
  int32_t module;
  int32_t item;
};

struct ZepDocumentData {  // 229 zepdocument
  char href[261];
  int32_t id;
  int32_t type;
};

struct ZepTargetData {  // 230 zeptarget
  char name[33];
  int32_t dId;
};

struct ZepUrlData {  // 231 zepurl
  char title[129];
  char url[261];
};

struct ZepTopicTextData {  // 232 zeptopictext
  char title[129];
  char text[513];
  int32_t id;
};

struct ZepTopicStyleData {  // 233 zeptopicstyle
  char title[129];
  int32_t id;
  uint32_t flags;
  int32_t lines;
  char file[261];
};

struct ZepTopicFileData {  // 234 zeptopicfile
  char file[261];
  uint32_t flags;
  char ext[257];
  char dir[257];
};

struct ZepLinkStyleData {  // 235 zeplinkstyle
  char title[129];
  int32_t id;
  uint32_t flags;
};

struct ZepIndexData {  // 236 zepindex
  char index[256];
  int32_t id;
};

struct ZepSlaveFileData {  // 237 zepslavefile
  char href[261];
};

struct ZepTopicData {  // 238 zeptopic
  char title[129];
  RecordNode* style;
  RecordNode* document;
  int32_t id;
  int32_t type;
  // Not in the project file: the topic's page as the last build or naming
  // (modbase's EXTM_SETUPBUILDCONTEXT) gave it, which the kit opens.
  char page[261];
};

struct ZepHeaderFileData {  // 239 zepheaderfile
  char href[261];
};

struct ZepContextStringData {  // 240 zepcontextstring
  char name[260];
  RecordNode* topic;
};

struct ZepBaggageFileData {  // 242 zepbaggagefile
  char href[261];
  char dir[261];
};

struct ZepLinkData {  // 243 zeplink
  uint32_t flags;
  int32_t id;
  RecordNode* topic;
  RecordNode* target;
  RecordNode* index;
  char href[261];
  char alt[129];
  char name[33];
  RecordNode* style;
  char show[261];
  char hide[261];
};

struct ZepPictureData {  // 244 zeppicture
  uint32_t flags;
  int32_t id;
  RecordNode* topic;
  RecordNode* target;
  RecordNode* index;
  char href[261];
  char alt[129];
  char name[33];
  char file[261];
  int32_t trans;
  int32_t delay;
};

struct ZepPicObjectData {  // 245 zeppicobject (its flags are the header's)
  int32_t type;
  char name[65];
  char value[1025];
};

struct ZepButtonData {  // 246 zepbutton
  uint32_t flags;
  int32_t id;
  RecordNode* topic;
  RecordNode* target;
  RecordNode* index;
  char href[261];
  char alt[129];
  char name[33];
  char up[261];
  char over[261];
  char down[261];
};

struct ZepTabBarData {  // 247 zeptabbar
  int32_t id;
  COLORREF atext;
  COLORREF aback;
  COLORREF itext;
  COLORREF iback;
  COLORREF tbrdr;
  COLORREF tback;
  char text[496];
  char font[67];
  int32_t size;
};

struct ZepColumnData {  // 248 zepcolumn
  int32_t id;
  COLORREF text;
  COLORREF back;
  COLORREF high;
  COLORREF shadow;
  char caption[129];
  char font[67];
  int32_t size;
  int32_t order;
};

struct ZepTopicIndexData {  // 249 zeptopicindex
  RecordNode* index;
};

struct ZepExternalData {  // 251 zepexternal
  char title[132];
  int32_t external;
  int32_t id;
};

struct ZepTopicTabData {  // 252 zeptopictab
  char title[129];
  RecordNode* style;
  int32_t id;
  COLORREF atext;
  COLORREF aback;
  COLORREF itext;
  COLORREF iback;
  COLORREF tbrdr;
  char font[68];
  int32_t size;
  char page[261];  // as ZepTopicData's
};

struct ZepTabRuleData {  // 254 zeptabrule
  char name[33];
  char url[263];
  RecordNode* topic;
};

struct ZepTopicMetaRuleData {  // 256 zeptopicmetarule
  char name[33];
  char content[1027];
};

struct ZepAddonData {  // 257 zepaddon
  int32_t id;
  int32_t module;
  int32_t sub;
};

// ---- Plug-in types ----

struct HhButtonsData {  // 1207 hhbuttons (modchm)
  uint32_t attrib;
  char text1[33];
  char url1[261];
  char text2[33];
  char url2[261];
};

struct TslToolbarData {  // 1306 tsl-toolbar (modtoc)
  int32_t attr;
  char home[25];
  char previous[25];
  char next[25];
  char up[25];
  char glossary[25];
  char href[261];
};

struct TslTocTbarData {  // 1307 tsl-toc-tbar (modtoc)
  uint32_t attrib;
  int32_t type;
  char name[33];
  char value[261];
};

struct MenuLayoutData {  // 1312 menu-layout (modtoc)
  int32_t attr;
  char text[65];
  char img[261];
  LinkFields link;
};

struct PathwayData {  // 1401 pathway (modtrail)
  uint32_t attr;
  char text[257];
  char sep[9];
  char src[261];
  char alt[129];
};

struct PrintPropData {  // 1503 print-prop (modprint)
  char name[33];
  char value[263];
};

struct AddPhotoData {  // 1600 add-photo (modgallery)
  int32_t attr;
  int32_t tw;
  int32_t th;
  int32_t iw;
  int32_t ih;
  int32_t images;
  COLORREF fore;
  COLORREF back;
  COLORREF high;
  COLORREF low;
  char prev[261];
  char next[261];
  char text[261];
  char dir[261];
  char caption[257];
};

// Pool item size of a record whose type data is T.
template <typename T>
constexpr unsigned RecordSize() {
  return static_cast<unsigned>(sizeof(RecordNode) + sizeof(T));
}

#if !defined(_WIN64)
// Record sizes and offsets the plug-ins' formats fix.
static_assert(RecordSize<HhButtonsData>() == 632);
static_assert(sizeof(RecordNode) + offsetof(HhButtonsData, url1) == 77);
static_assert(sizeof(RecordNode) + offsetof(HhButtonsData, text2) == 338);
static_assert(sizeof(RecordNode) + offsetof(HhButtonsData, url2) == 371);
static_assert(RecordSize<PrintPropData>() == 336);
static_assert(sizeof(RecordNode) + offsetof(PrintPropData, value) == 73);
static_assert(RecordSize<PathwayData>() == 700);
static_assert(offsetof(LinkFields, url) == 141);
static_assert(offsetof(TopicBlock, topics) == 4);
static_assert(offsetof(WordRecord, topicCount) == 32);
static_assert(RecordSize<IndexEntry>() == 40 + 3 * 256 + 4);
static_assert(RecordSize<CopiedFileEntry>() == 40 + 2 * 261);
#endif

static_assert(offsetof(ZepCompilersData, size) == offsetof(GlobalPropertiesData, size));
static_assert(offsetof(ZepCompilersData, attr) == offsetof(GlobalPropertiesData, attr));
static_assert(offsetof(ZepCompilersData, coding) == offsetof(GlobalPropertiesData, coding));
static_assert(offsetof(ZepCompilersData, src) == offsetof(GlobalPropertiesData, src));
static_assert(offsetof(ZepCompilersData, name) == offsetof(GlobalPropertiesData, name));
static_assert(offsetof(ZepCompilersData, ext) == offsetof(GlobalPropertiesData, ext));
static_assert(sizeof(ZepCompilersData) == sizeof(GlobalPropertiesData));
