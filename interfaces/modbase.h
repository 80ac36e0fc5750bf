// modbase: the binding between host programs, plug-ins and the base
// module. Every other directory includes this header for the callback table,
// record handlers and record messages, module entries and module messages,
// the project reader's and writer's state, and the build context.
//
// Everything here crosses module boundaries: plain structs in a fixed field
// order, __stdcall function pointers, message numbers. The shipped layouts
// are those of the 32-bit target and are pinned below.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "interfaces/help_messages.h"  // HELPM_SHOWCONTEXT, sent to the help page
#include "interfaces/record_types.h"
#include "interfaces/records.h"

struct BufferedFile;
struct BuildContext;
struct ModuleEntry;
struct RecordHandler;
struct TagReader;
struct TagWriter;

// ---------------------------------------------------------------------------
// Record types with a fixed meaning for the project reader and writer, beside
// REC_UNKNOWN (an element no handler knows) and REC_TAG (a build's CSS
// record, never registered).

enum : int {
  RECORD_TYPE_STRUCTURAL = 997,  // a structural element of the project file
  RECORD_TYPE_ALL = 998,         // GetRecordHandlerPntr: the whole handler list
};

// Header flag: the writer skips the record (and its properties) once.
// (RECORD_SKIPONCE in common/records.h.)

// ---------------------------------------------------------------------------
// Record handlers and record messages.

// A record type's page procedure: the dialog procedure of its property page,
// which also answers the record messages. For record messages the first
// argument is a record (or 0), cast to HWND.
typedef INT_PTR(CALLBACK* RecordPageProc)(HWND context, UINT message, WPARAM wParam,
                                          LPARAM lParam);

struct RecordDescriptor {
  const char* element;  // element name in project files
  const char* format;   // FormatXmlAttributes format, or null
  int32_t typeWord;     // equal to the registered type; nobody reads it
};

struct RecordHandler {
  RecordHandler* next;
  int32_t type;
  HINSTANCE module;  // dialogs and strings of the type come from here
  int32_t dialogId;  // 0: no page of its own
  RecordPageProc pageProc;
  const RecordDescriptor* descriptor;  // null only for type 18
};

enum : UINT {
  RECM_WRITE = 2037,        // wParam TagWriter*, lParam record
  RECM_READ = 2038,         // wParam TagReader*; returns the new record (unlinked)
  RECM_GETLABEL = 2047,     // lParam NMTVDISPINFOA* (item.lParam is the record)
  RECM_CONTEXTMENU = 2055,  // to a page or dialog: wParam a command for the selection or 0 (menu), lParam x | y << 16
  RECM_CHANGED = 2056,      // a tree label changed: to a page's grandparent, redraws its tree's selected item
  RECM_CREATE = 2057,       // wParam type-specific, lParam parent; returns the new record
  RECM_VERIFY = 2068,       // context record, wParam parent, lParam list head address
  RECM_ADDCSS = 2069,       // context record, wParam RecordNode*, lParam BuildContext*
  RECM_PICTUREPATH = 2070,  // type 29: wParam nonzero sets the path from lParam, 0 copies it out
  RECM_CANACCEPT = 2071,    // context record, wParam a record type
  RECM_ACCEPT = 2072,       // context head of the top-level list, wParam dropped, lParam this record
};

inline INT_PTR SendRecordMessage(const RecordHandler* handler, RecordNode* context, UINT message,
                                 WPARAM wParam, LPARAM lParam) {
  return handler->pageProc(reinterpret_cast<HWND>(context), message, wParam, lParam);
}

// ---------------------------------------------------------------------------
// Modules and module messages.

// A proc of a module, in window-procedure shape; 0 for messages it ignores.
typedef LRESULT(TSL_API* PluginProc)(LPARAM context, UINT message, WPARAM p1, LPARAM p2);

enum : int32_t {
  PROC_KIND_CONTENTS = 0,
  PROC_KIND_INPUT = 1,
  PROC_KIND_FOOTER = 2,
  PROC_KIND_ENGINE = 3,
  PROC_KIND_INTERNAL = 4,
  PROC_KIND_ADDON = 5,
};

enum : int32_t {
  MODULE_MODBASE = 1,
  MODULE_MODCHM = 3,
  MODULE_MODTOCPLUS = 4,
  MODULE_MODHELP2 = 5,
  MODULE_MODTRAIL = 6,
  MODULE_MODPRINT = 7,
  MODULE_MODJAVAHELP = 8,
  MODULE_MODTOC = 9,
  MODULE_MODGALLERY = 10,
  MODULE_MODDATES = 11,
};

struct ModuleEntry {
  ModuleEntry* next;
  HINSTANCE module;
  int32_t moduleNumber;
  int32_t procId;
  PluginProc proc;
  int32_t kind;
};

// A module's static table of procs, ended by a row with proc id 0.
struct ModuleTableRow {
  int32_t kind;
  int32_t procId;
  PluginProc proc;
};

// Module messages: context, p1, p2 and the answer of each are listed beside
// the senders in the host's documentation; unused numbers: 9, 10, 15, 38.
enum : UINT {
  EXTM_INIT = 1,  // p1 CallbackTable*, p2 modbase's instance
  EXTM_UNLOAD = 2,
  EXTM_GETNAME = 3,      // p1 buffer size, p2 buffer
  EXTM_DRAWPREVIEW = 4,  // context pane window, p1 HDC, p2 frame record
  EXTM_GETNOTE = 5,      // p1 buffer (260) or 0, p2 source path
  EXTM_GETFILTER = 6,    // p1 buffer size, p2 buffer
  EXTM_ACCEPTSITEM = 7,  // p2 extension with its dot, or "<dir>"
  EXTM_GETORDER = 8,
  EXTM_CREATELAYOUTWINDOW = 11,  // context parent window, p1 layout record, p2 control id
  EXTM_ADDIMAGES = 12,           // p1 image list
  EXTM_GETPAGEINFO = 13,         // p1 item index, p2 buffer
  EXTM_SCANINPUT = 14,           // context 0 or owner, p2 ScanInputRequest*
  EXTM_CREATEDEFAULTS = 16,      // p1 owner record
  EXTM_GETTOOLBAR = 17,
  EXTM_GETLAYOUT = 18,
  EXTM_SETLAYOUT = 19,      // p1 layout record tree
  EXTM_PARSECHILDREN = 20,  // p1 TagReader*, p2 list head address
  EXTM_READTAG = 21,        // p1 TagReader*
  EXTM_READPROJECT = 22,    // p2 project path
  EXTM_BUILD = 23,          // p1 kit project record or 0, p2 path or BuildContext*
  EXTM_COLLECTINPUT = 24,   // p1 toc-item, p2 list head address
  EXTM_CHECKRECURSION = 25,
  EXTM_WRITEPROJECT = 26,       // p2 project path
  EXTM_GETOUTPUTFILE = 27,      // context kit project or 0, p1 project path, p2 buffer (260)
  EXTM_WRITETOPICS = 28,        // p2 BuildContext*
  EXTM_FINISH = 29,             // p1 0 or frame source buffer, p2 BuildContext*
  EXTM_GETONLOADSCRIPT = 30,    // p1 buffer, p2 BuildContext*
  EXTM_PREPARE = 31,            // p2 BuildContext*
  EXTM_WRITEDOCTYPE = 32,       // p1 buffer (1024), p2 BuildContext*
  EXTM_WRITEHEAD = 33,          // p1 buffer or headfoot record, p2 BuildContext*
  EXTM_ENSURERECORDS = 34,      // p1 owner record
  EXTM_WRITEBODY = 35,          // p1 add-on or headfoot record, p2 BuildContext*
  EXTM_BODYSTARTED = 36,        // p2 BuildContext*
  EXTM_WRITEBODYEND = 37,       // p1 0 or headfoot record, p2 BuildContext*
  EXTM_POPUPLINK = 39,          // p1 href buffer, p2 BuildContext*
  EXTM_ADDDEFAULTCSS = 40,      // p2 BuildContext*
  EXTM_REWRITELINK = 41,        // p1 href buffer, p2 BuildContext*
  EXTM_CREATESETTINGS = 42,     // p2 layout request or 0; returns the settings tree
  EXTM_SETUPBUILDCONTEXT = 43,  // p1 kit project record, p2 project path
  EXTM_CANPREVIEW = 44,         // context window, p1 main output file, p2 buffer (512)
  EXTM_PREVIEWOPEN = 45,        // context test window, p1 main output file, p2 context number
  EXTM_PREVIEWSHOW = 46,        // context window, p1 main output file, p2 context number
  EXTM_PREVIEWTEST = 47,        // context window, p1 main output file, p2 index term
  EXTM_GETTARGETTYPE = 48,
  EXTM_WRITETARGETATTR = 49,       // context target record, p1 link tag, p2 BuildContext*
  EXTM_RESOLVEEXTERNALTOPIC = 50,  // context RecordNode*, p1 project path, p2 BuildContext*
  EXTM_SUPPORTSMASTERSLAVE = 51,   // p2 BuildContext*
  EXTM_ISTOC = 52,                 // context frame record or 0, p1 settings list or 0, p2 buffer or 0
  EXTM_WRITETABBEDTOPIC = 53,      // p1 tabbed topic record, p2 BuildContext*
  EXTM_FILECOPIED = 54,            // p1 output link of the copied file, p2 BuildContext*
  EXTM_SETCONTEXTFLAGS = 55,       // p2 frame record
  EXTM_SETUP = 56,                 // p2 BuildContext*
  EXTM_ISINUSE = 57,               // p1 headfoot record, p2 BuildContext*
  EXTM_GETSAVEFORMAT = 58,         // p1 extension buffer, p2 Word save format
};

// Sort keys answered to EXTM_GETORDER.
enum : int32_t {
  PROC_ORDER_ENGINE_BROWSER = 100,
  PROC_ORDER_ENGINE_HTMLHELP = 200,
  PROC_ORDER_ENGINE_HELP2 = 300,
  PROC_ORDER_ENGINE_JAVAHELP = 320,
  PROC_ORDER_ENGINE_PRINT = 350,
};

// What EXTM_GETPAGEINFO asks for (its p1): the hosts building their menus,
// tabs and flow chart ask each engine, and an add-on describes its page.
enum : WPARAM {
  PAGEINFO_DESCRIPTION = 0,  // p2 a page description: module instance and caption id
  PAGEINFO_BUILD_TEXT = 1,   // the Build menu's text (128 characters)
  PAGEINFO_LAYOUT_TEXT = 2,  // the layout menu's text (128)
  PAGEINFO_TAB_TEXT = 3,     // the engine's tab caption (64)
  PAGEINFO_HELP_STEP = 4,    // answered: the flow chart's step (a string id)
  PAGEINFO_FIELD_TEXT = 6,   // an add-on's description of its field; answers the length
};

// The request of EXTM_SCANINPUT: the input proc lists the headings and
// styles of the source into the lists.
struct ScanInputRequest {
  const char* path;
  RecordNode** headings;  // the toc-item's heading list head
  RecordNode** scratch;   // referenced documents; freed by the sender
};

// ---------------------------------------------------------------------------
// The callback table. Slots 0-3 are list heads owned by the host, 4-32 are
// filled by ExtCallBacks, 33-43 by the host after the call.

typedef RecordNode*(TSL_API* RecordWalkProc)(RecordNode* record, LPARAM a, LPARAM b);

struct CallbackTable {
  // Data slots: the list operations take the address of the slot as head.
  RecordNode* TocLayoutList;
  RecordNode* GlobalSettingsList;
  ModuleEntry* ModuleList;
  RecordHandler* HandlerList;

  // modbase's services.
  void*(TSL_API* AllocateHeapMemory)(unsigned size);
  void(TSL_API* FreeHeapMemory)(void* block);
  void*(TSL_API* ReallocateHeapMemory)(void* block, unsigned size);
  void*(TSL_API* AllocateMemory)(unsigned size);
  void(TSL_API* FreeMemory)(void* item);
  unsigned(TSL_API* GetMemoryItemSize)(const void* pointer);
  uint32_t(TSL_API* GetMemoryStats)(uint32_t* bytes, uint32_t* pages);
  RecordNode*(TSL_API* AppendToLinkedList)(RecordNode** head, RecordNode* parent, RecordNode* node,
                                           RecordNode* last);
  void(TSL_API* DeleteAllFromLinkedList)(RecordNode** head);
  RecordNode*(TSL_API* DeleteFromLinkedList)(RecordNode** head, RecordNode* first,
                                             RecordNode* last, int promote);
  RecordNode*(TSL_API* UnlinkFromLinkedList)(RecordNode** head, RecordNode* first,
                                             RecordNode* last, int promote);
  void(TSL_API* MoveInLinkedList)(RecordNode** head, RecordNode* first, RecordNode* last,
                                  RecordNode* target, int before, int into, int unlink);
  void(TSL_API* CopyLinkedList)(RecordNode* first, RecordNode** head, RecordNode* parent);
  int(TSL_API* EnumLinkedList)(RecordNode* first, RecordVisitProc proc, LPARAM a, LPARAM b);
  void(TSL_API* WalkLinkedList)(RecordNode* first, RecordWalkProc proc, LPARAM a, LPARAM b);
  RecordNode*(TSL_API* FindInLinkedList)(RecordNode* first, RecordPredicate predicate, LPARAM key,
                                         LPARAM arg);
  RecordNode*(TSL_API* AppendProperty)(RecordNode** head, RecordNode* owner, RecordNode* record,
                                       RecordNode* after);
  RecordNode*(TSL_API* FindProperty)(RecordNode* record, int type);
  RecordHandler*(TSL_API* RegisterRecordHandler)(int type, HINSTANCE module, int dialogId,
                                                 RecordPageProc pageProc,
                                                 const RecordDescriptor* descriptor);
  RecordHandler*(TSL_API* GetRecordHandlerPntr)(int type);
  void(TSL_API* UnregisterAllRecordHandlers)();
  void(TSL_API* LoadExternalModules)();
  void(TSL_API* UnloadExternalModules)();
  ModuleEntry*(TSL_API* GetModulePntr)(int moduleNumber, int procId);
  void(TSL_API* InitLinkControls)(HWND dialog, int firstId);
  void(TSL_API* ReadLinkControls)(HWND dialog, int firstId, LinkFields* link);
  void(TSL_API* ShowLinkControls)(HWND dialog, int firstId, LinkFields* link);
  int(TSL_API* HandleLinkCommand)(HWND dialog, WPARAM command, HWND control, int firstId,
                                  LinkFields* link, int store);
  int(TSL_API* ResolveLinkTarget)(BuildContext* context, LinkFields* link, LPARAM unused,
                                  char* url, char* target);

  // Host services.
  INT_PTR(TSL_API* ShowGenericProperties)
  (RecordNode* record, LPCSTR title);
  void(TSL_API* SwitchProperties)(HWND page, RecordNode* record, ModuleEntry* owner);
  void(TSL_API* GetDefaultOutputDirectory)(char* path);
  // Applies the page now and refreshes the host's layout window; answers
  // the layout window's answer to its redraw (0 without one).
  LRESULT(TSL_API* UpdateFrameWindow)
  (HWND page);
  void(TSL_API* UpdateTocWindow)();
  void(TSL_API* SetDirtyFlag)();
  void(TSL_API* SetHelpId)(int helpId);
  void(TSL_API* ShowProgress)(LPCSTR text, int total, int position, HINSTANCE module,
                              UINT stringId);
  int(TSL_API* IsTocEditorHost)();
  // Varargs: the C calling convention. Level 1 plain, 2 information,
  // 3 warning, 4 error; text is a string id of module, or with module 0 a
  // format; up to three printf arguments. Returns the sticky error flag.
  int(__cdecl* ReportMessage)(int level, HINSTANCE module, LPCSTR text, ...);
  // The host's product name, a blank and its file version; answers the
  // text's length.
  int(TSL_API* GetVersionText)(char* text);
};

enum : int {
  REPORT_PLAIN = 1,
  REPORT_INFO = 2,
  REPORT_WARNING = 3,
  REPORT_ERROR = 4,
};

// ---------------------------------------------------------------------------
// The project reader's and writer's state (record messages RECM_READ and
// RECM_WRITE receive them).

constexpr int kTagNameBytes = 128;
// A tag's attribute pairs: as large as the attribute text a writer may
// produce, so every element the suite writes (kit buttons and links carry
// a dozen texts) reads back whole.
constexpr int kTagTokenBytes = 16384;
constexpr int kTagAttributeBytes = 16384;

enum : int32_t {
  TAG_KIND_EMPTY = 0,  // the declaration or an empty element "/>"
  TAG_KIND_END = 1,
  TAG_KIND_START = 2,
};

enum : int32_t {
  STRUCT_XML = 0,
  STRUCT_TESSALINE_FILE = 1,
  STRUCT_TOC_LAYOUT = 2,
  STRUCT_GLOBAL_SETTINGS = 3,
  STRUCT_FILE_LAYOUT = 4,
  STRUCT_PROPERTIES = 5,
  STRUCT_ENGINE_MODULE = 6,
  STRUCT_ZEP_FILE = 7,
  STRUCT_NONE = 8,
};

struct TagReader {
  BufferedFile* file;
  RecordNode* parent;
  const RecordDescriptor* descriptor;
  char* tagName;  // kTagNameBytes
  char* token;    // kTagTokenBytes: name, 0, value, 0, ..., empty name
  int32_t type;   // 0 unknown element, 997 structural, else the record type
  int32_t kind;   // TAG_KIND_*
  int32_t structuralIndex;
  RecordHandler* handler;
  int32_t build;  // the root's build; handlers compare it to convert old files
  // Set by the reader when the file is damaged (a tag too long for the
  // token buffer, nesting too deep); the file then fails to load. Readers
  // that make their own TagReader zero it with the rest.
  int32_t failed;
  int32_t depth;  // records open around the current tag
};

struct TagWriter {
  BufferedFile* file;
  RecordNode* parent;
  const RecordDescriptor* descriptor;
  const char* elementName;  // from the descriptor; a handler may point it elsewhere
  char* attributes;         // kTagAttributeBytes, emptied before each RECM_WRITE
  int32_t type;
};

// ---------------------------------------------------------------------------
// The build context: one shared definition, read and changed by the build
// driver, the engines, the procs and every copy of the topic writer.

typedef int(TSL_API* WriteToHtmlFileProc)(BuildContext* context, const char* text);
typedef RecordNode*(TSL_API* AddStyleToCssProc)(BuildContext* context, RecordNode* css,
                                                const char* selector, RecordNode* style);
typedef RecordNode*(TSL_API* AddCssStringRecordProc)(BuildContext* context, const char* selector,
                                                     const char* declarations);
typedef void(TSL_API* SetTagValueProc)(RecordNode* tag, const char* name, const char* value);
// Its answer tells a value that is missing or cut from one read whole, so
// every call looks at it (g++ warns through the pointer type).
typedef int(TSL_API* GetTagValueProc)(RecordNode* tag, const char* name, char* buffer, int size)
    __attribute__((warn_unused_result));
typedef void(TSL_API* RemoveTagValueProc)(RecordNode* tag, const char* name);
typedef int(TSL_API* CopyFileToOutputProc)(BuildContext* context, char* path,
                                           const char* subfolder);
typedef int(TSL_API* CopyDirectoryToOutputProc)(BuildContext* context, const char* folder,
                                                const char* subfolder);
typedef void(TSL_API* ConvertHtmlFileToPageProc)(BuildContext* context, char* path);
typedef void(TSL_API* IncludeHtmlFileProc)(BuildContext* context, const char* path, int head);
typedef int(TSL_API* CreateUniqueFilenameProc)(BuildContext* context, char* name);
typedef void(TSL_API* AddToOutputFileListProc)(BuildContext* context, const char* path);
typedef int(TSL_API* WriteCssFileProc)(BuildContext* context, HINSTANCE module, const char* path);
typedef void(TSL_API* WriteDoctypeProc)(BuildContext* context);
typedef void(TSL_API* KitFieldProc)(BufferedFile* reader, BuildContext* context, uint32_t fieldId,
                                    const char* fieldText);
typedef RecordNode*(TSL_API* WriteLinkFieldProc)(BufferedFile* reader, BuildContext* context,
                                                 uint32_t fieldId, const char* fieldText,
                                                 int callingType, RecordNode* link,
                                                 RecordNode* tag);
typedef void(TSL_API* RewriteLinkHrefProc)(BufferedFile* reader, BuildContext* context,
                                           RecordNode* anchor, const char* linkText, char* href);
// linkText is the link's plain text, or null for an image-map area; an
// engine may replace the element by markup of its own and set *anchor to
// null, and the caller then writes nothing more of the link.
typedef int(TSL_API* ResolveBookmarkLinkProc)(BuildContext* context, RecordNode** anchor,
                                              char* href, const char* bookmark,
                                              const char* linkText);

// Service slots 29 to 53, in slot order. An engine may replace slots at
// EXTM_SETUP; everybody calls them through the context.
struct BuildServices {
  WriteToHtmlFileProc WriteToHtmlFile;              // 29
  AddStyleToCssProc AddStyleToCss;                  // 30
  AddCssStringRecordProc AddCssStringRecord;        // 31
  SetTagValueProc SetTagValue;                      // 32
  GetTagValueProc GetTagValue;                      // 33
  RemoveTagValueProc RemoveTagValue;                // 34
  CopyFileToOutputProc CopyFileToOutput;            // 35
  CopyDirectoryToOutputProc CopyDirectoryToOutput;  // 36
  ConvertHtmlFileToPageProc ConvertHtmlFileToPage;  // 37
  IncludeHtmlFileProc IncludeHtmlFile;              // 38
  CreateUniqueFilenameProc CreateUniqueFilename;    // 39
  AddToOutputFileListProc AddToOutputFileList;      // 40
  WriteCssFileProc WriteCssFile;                    // 41
  WriteDoctypeProc WriteDoctype;                    // 42
  KitFieldProc WriteTopicField;                     // 43
  WriteLinkFieldProc WriteLinkField;                // 44
  KitFieldProc EndCollapsibleSection;               // 45
  KitFieldProc WritePictureField;                   // 46
  KitFieldProc WriteButtonField;                    // 47
  KitFieldProc WriteTabBarField;                    // 48
  KitFieldProc StartNextTabPage;                    // 49
  KitFieldProc WriteColumnField;                    // 50
  KitFieldProc WriteAddonField;                     // 51
  RewriteLinkHrefProc RewriteLinkHref;              // 52
  ResolveBookmarkLinkProc ResolveBookmarkLink;      // 53
};

constexpr int kWordBuckets = 28;
constexpr int kLevelTopics = 10;
constexpr int kParagraphChars = 65534;
constexpr int kGroupStackDepth = 128;
constexpr int kAnchorGroupDepth = 16;
constexpr int kListDepth = 16;
constexpr int kListClassBytes = 129;

// One level of a Word list in the topic writer.
struct ListLevelState {
  char tag[kListClassBytes];
  char cssClass[kListClassBytes];
};

// The topic writer's per-document state (zeroed before each document
// except the last two words in pass 2).
struct TopicWriterState {
  RecordNode* pendingIndexEntries;
  char* paragraph;  // TextBuffer of kParagraphChars + 1 bytes
  int32_t paragraphPosition;
  int32_t paragraphRoom;
  RecordNode* pendingBookmarks;
  intptr_t htmlFile;  // HtmlFileWriter of the current topic; -1 when closed
  RecordNode* metaTags;
  RecordNode* scripts;
  RecordNode* pendingParagraphTag;
  int32_t singlePage;  // set by ConvertHtmlFileToPage
  int32_t wordDocument;
  int32_t quiet;  // no progress
  int32_t noHeadingYet;
  int32_t headingSeen;
  int32_t continueLevels;
  RecordNode* deferredTopic;
  uint32_t spanFlags;
  int32_t groupDepth;
  RecordNode* groupStack[kGroupStackDepth];
  int32_t lastStyleKind;
  RecordNode* imageMaps;
  int32_t tableDepth;
  RecordNode* currentFrame;  // frame record (type 1012) being asked for its page
  char targetFrame[33];      // set by engines at EXTM_WRITETOPICS; "_top" when none
  RecordNode* divBookmarks;
  int32_t anchorGroupDepth;
  int32_t anchorGroupKinds[kAnchorGroupDepth];
  RecordNode* pendingKitTopic;
  RecordNode* provisionalKitTopic;
  RecordNode* pendingSection;
  int32_t listDepth;
  int32_t listStart;
  ListLevelState listLevels[kListDepth];
  // Survive between documents in pass 2.
  RecordNode* pendingElement;
  int32_t rawHtmlSpan;
};

struct BuildContext {
  // Build-wide lists and tables.
  RecordNode* looseTopics;
  RecordNode* glossaryTopics;
  RecordNode* bookmarks;
  RecordNode* cssRecords;
  RecordNode* styleSheetFiles;
  RecordNode* fileNames;
  RecordNode* indexEntries;
  RecordNode* outputFiles;
  RecordNode* copiedFiles;
  RecordNode* topicStyleClasses;
  RecordNode* slaveProjects;
  RecordNode* words;
  RecordNode* wordBuckets[kWordBuckets];
  RecordNode* stopWords;
  RecordNode* stopWordBuckets[kWordBuckets];
  unsigned char wordChars[256];
  unsigned char letterBuckets[256];

  // Build-wide settings.
  RecordNode* levelTopics[kLevelTopics];
  RecordNode* globalProperties;
  ModuleEntry* engine;
  const char* projectPath;
  const char* imageFolder;
  RecordNode* bodyTag;
  intptr_t topicCount;
  intptr_t imageMapCount;
  intptr_t pass;
  int32_t contentFrameWritten;
  int32_t xslTransform;
  int32_t convertBorders;
  int32_t ascii127;
  int32_t html32;
  int32_t noScript;
  int32_t usedCssOnly;
  char emptyTagEnd[4];
  RecordNode* kitProject;
  // Read by the plug-ins: the engine writes no link styles (set at
  // EXTM_SETUP; footers read it); the settings record of the proc being
  // served; two lists an engine may use per page; the page-style list.
  int32_t noLinkStyles;
  RecordNode* procSettings;
  RecordNode* pageLists[2];
  RecordNode* pageStyles;

  BuildServices services;

  // Per-document fields, zeroed by the driver before each document.
  RecordNode** contentsHead;
  RecordNode* contentsParent;
  int32_t headingLevel;
  RecordNode* currentTocItem;
  FILETIME sourceTime;
  ModuleEntry* inputProc;
  RecordNode* currentTopic;
  TopicWriterState writer;
};

// ---------------------------------------------------------------------------
// modbase's exports.

#if defined(TSL_BUILDING_MODBASE)
#define MODBASE_API __declspec(dllexport)
#else
#define MODBASE_API
#endif

extern "C" {

MODBASE_API int TSL_API ExtCallBacks(CallbackTable* table, HINSTANCE host);
MODBASE_API int TSL_API ExtInitialize(int index, ModuleEntry* entry);
MODBASE_API void TSL_API LoadExternalModules();
MODBASE_API void TSL_API UnloadExternalModules();
MODBASE_API ModuleEntry* TSL_API GetModulePntr(int moduleNumber, int procId);

MODBASE_API RecordHandler* TSL_API RegisterRecordHandler(int type, HINSTANCE module, int dialogId,
                                                         RecordPageProc pageProc,
                                                         const RecordDescriptor* descriptor);
MODBASE_API RecordHandler* TSL_API GetRecordHandlerPntr(int type);
MODBASE_API void TSL_API UnregisterAllRecordHandlers();

MODBASE_API unsigned TSL_API GetMemoryItemSize(const void* pointer);
MODBASE_API uint32_t TSL_API GetMemoryStats(uint32_t* bytes, uint32_t* pages);
// Records and buffers of modbase's pool that are handed out now: what a
// leak check compares, since the statistics above only move by pages.
MODBASE_API uint32_t TSL_API GetMemoryItemCount();
MODBASE_API void TSL_API MoveInLinkedList(RecordNode** head, RecordNode* first, RecordNode* last,
                                          RecordNode* target, int before, int into, int unlink);
MODBASE_API void TSL_API CopyLinkedList(RecordNode* first, RecordNode** head, RecordNode* parent);
MODBASE_API void TSL_API WalkLinkedList(RecordNode* first, RecordWalkProc proc, LPARAM a, LPARAM b);
MODBASE_API RecordNode* TSL_API AppendProperty(RecordNode** head, RecordNode* owner, RecordNode* record,
                                               RecordNode* after);
MODBASE_API RecordNode* TSL_API FindProperty(RecordNode* record, int type);

// Helpers of the record pages.
MODBASE_API RecordNode* TSL_API EnsurePropertyRecord(RecordNode* record, int type, WPARAM wParam);
MODBASE_API RecordNode* TSL_API EnsureChildRecord(RecordNode* record, int type, WPARAM wParam);

// The project file (also reached through the internal proc, messages 20-26).
MODBASE_API int TSL_API ReadTagToken(TagReader* reader, char* out, int size, char* delimiter);
MODBASE_API int TSL_API ReadTag(TagReader* reader);
MODBASE_API void TSL_API ReadRecordList(RecordNode** head, RecordNode* parent, TagReader* reader);
MODBASE_API void TSL_API VerifyRecordList(RecordNode** head, RecordNode* parent);
MODBASE_API void TSL_API WriteRecordList(RecordNode* first, TagWriter* writer, int inProperties);
MODBASE_API int TSL_API ReadProjectFile(const char* path);
MODBASE_API int TSL_API WriteProjectFile(const char* path);

MODBASE_API LRESULT TSL_API InternalRecordHandlersProc(LPARAM context, UINT message, WPARAM p1, LPARAM p2);

}  // extern "C"

// ---------------------------------------------------------------------------
// Shipped 32-bit layouts; the 64-bit test build keeps the field order.

static_assert(offsetof(CallbackTable, TocLayoutList) == 0);
static_assert(offsetof(CallbackTable, AllocateHeapMemory) == 4 * kPtr);
static_assert(offsetof(CallbackTable, AppendToLinkedList) == 11 * kPtr);
static_assert(offsetof(CallbackTable, RegisterRecordHandler) == 22 * kPtr);
static_assert(offsetof(CallbackTable, InitLinkControls) == 28 * kPtr);
static_assert(offsetof(CallbackTable, ShowGenericProperties) == 33 * kPtr);
static_assert(offsetof(CallbackTable, ReportMessage) == 42 * kPtr);
static_assert(sizeof(CallbackTable) == 44 * kPtr);
static_assert(offsetof(RecordHandler, type) == kPtr);
static_assert(offsetof(ModuleEntry, moduleNumber) == 2 * kPtr);
static_assert(offsetof(TagWriter, elementName) == 3 * kPtr);
static_assert(sizeof(BuildServices) == 25 * kPtr);
#if !defined(_WIN64)
static_assert(offsetof(CallbackTable, GlobalSettingsList) == 0x04);
static_assert(offsetof(CallbackTable, ModuleList) == 0x08);
static_assert(offsetof(CallbackTable, HandlerList) == 0x0C);
static_assert(offsetof(CallbackTable, AllocateHeapMemory) == 0x10);
static_assert(offsetof(CallbackTable, AllocateMemory) == 0x1C);
static_assert(offsetof(CallbackTable, GetMemoryStats) == 0x28);
static_assert(offsetof(CallbackTable, MoveInLinkedList) == 0x3C);
static_assert(offsetof(CallbackTable, WalkLinkedList) == 0x48);
static_assert(offsetof(CallbackTable, AppendProperty) == 0x50);
static_assert(offsetof(CallbackTable, FindProperty) == 0x54);
static_assert(offsetof(CallbackTable, RegisterRecordHandler) == 0x58);
static_assert(offsetof(CallbackTable, UnregisterAllRecordHandlers) == 0x60);
static_assert(offsetof(CallbackTable, LoadExternalModules) == 0x64);
static_assert(offsetof(CallbackTable, GetModulePntr) == 0x6C);
static_assert(offsetof(CallbackTable, InitLinkControls) == 0x70);
static_assert(offsetof(CallbackTable, ResolveLinkTarget) == 0x80);
static_assert(offsetof(CallbackTable, ShowGenericProperties) == 0x84);
static_assert(offsetof(CallbackTable, SwitchProperties) == 0x88);
static_assert(offsetof(CallbackTable, GetDefaultOutputDirectory) == 0x8C);
static_assert(offsetof(CallbackTable, UpdateFrameWindow) == 0x90);
static_assert(offsetof(CallbackTable, UpdateTocWindow) == 0x94);
static_assert(offsetof(CallbackTable, SetDirtyFlag) == 0x98);
static_assert(offsetof(CallbackTable, SetHelpId) == 0x9C);
static_assert(offsetof(CallbackTable, ShowProgress) == 0xA0);
static_assert(offsetof(CallbackTable, IsTocEditorHost) == 0xA4);
static_assert(offsetof(CallbackTable, ReportMessage) == 0xA8);
static_assert(offsetof(CallbackTable, GetVersionText) == 0xAC);
static_assert(sizeof(CallbackTable) == 0xB0);
static_assert(sizeof(RecordHandler) == 24);
static_assert(sizeof(RecordDescriptor) == 12);
static_assert(sizeof(ModuleEntry) == 24);
static_assert(sizeof(ModuleTableRow) == 12);
static_assert(offsetof(TagReader, type) == 20);
static_assert(offsetof(TagReader, handler) == 32);
static_assert(offsetof(TagReader, build) == 36);
static_assert(sizeof(TagWriter) == 24);
static_assert(sizeof(BuildServices) == 100);
static_assert(offsetof(BuildContext, wordChars) == 276);
static_assert(offsetof(BuildContext, levelTopics) == 788);
static_assert(offsetof(BuildContext, emptyTagEnd) == 888);
static_assert(offsetof(BuildContext, services) == 916);
static_assert(offsetof(BuildContext, contentsHead) == 1016);
static_assert(offsetof(BuildContext, writer) == 1048);
#endif
