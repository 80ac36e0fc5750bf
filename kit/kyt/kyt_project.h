// The in-memory image of a predecessor project file (.kyt): its header and
// the chains of records that point at each other by file offset, with the
// offsets resolved into pointers. Plain C++ without Windows headers, so the
// reader can be fuzzed natively; the import turns the image into kit
// records.
//
// A .kyt file comes from anywhere: every offset, count, length and text is
// checked against the file, every record is read at most once (a chain
// that loops back or reaches a record twice is refused) and nesting is
// capped, so a hostile file gives a reason and never a crash or a hang.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kyt {

// Chains by their default record type; the two chains without a number
// take ids of their own.
enum ChainId : int {
  kChainU1 = 1001,
  kChainU2 = 1002,
};

// HashFileName of the object blocks' class names (pinned against the
// common library's hash by the tests).
constexpr uint32_t kClassMacro = 0x5E1F482Eu;          // "KYTMACRO"
constexpr uint32_t kClassEmbed = 0x5C8C7817u;          // "KYTEMBED"
constexpr uint32_t kClassExtension = 0x5C9A5274u;      // "KYTEXTEN"
constexpr uint32_t kClassWeb = 0x2BE00DFFu;            // "KYTOWEB"
constexpr uint32_t kClassWindowCommand = 0x6031709Au;  // "KYTWHCOM"

constexpr int kOldestVersion = 37;
constexpr int kNewestVersion = 63;
// Record flag the reader sets on a font name that something refers to.
constexpr uint32_t kReferencedFlag = 0x80000000u;

// KytRecord::subkind values the import tells apart.
enum : uint16_t {
  kTopicSubkindLeftOut = 4,    // a topic the import passes over, with its children
  kTopicSubkindChildren = 13,  // a topic whose first children stand in its place
  kMacroSubkindRenumbered = 69,
  kWindowSubkindTarget = 114,  // a window the help opens topics in
};

// The header flags of a record (KytRecord::flags) mean what its type gives
// them; the bits each type has are below, beside its type.

// Type 2, a picture or button: where it stands in its line, and whether the
// document shows it (else its file's name stands in the text).
enum : uint32_t {
  kPictureAlignBits = 0x300000u,
  kPictureAlignLeft = 0,
  kPictureAlignRight = 0x200000u,
  kPictureShownBits = 0x3000000u,  // all clear: the file's name stands for it
};

// Type 5, a button of a window's button bar: shown on the bar.
enum : uint32_t {
  kButtonShown = 0x20000u,
};
// The record's own type names a button of one of the four bars; a bar's
// first button and its home button both take the viewer to the start.
enum KytButtonType : uint16_t {
  kBar1Contents = 100,
  kBar1Back = 102,
  kBar1Previous = 110,
  kBar1Next = 111,
  kBar1Home = 120,
  kBar2Contents = 200,
  kBar2Back = 204,
  kBar2Print = 206,
  kBar2Previous = 210,
  kBar2Next = 211,
  kBar2Home = 220,
  kBar3Contents = 300,
  kBar3Back = 301,
  kBar3Previous = 310,
  kBar3Next = 311,
  kBar4Hide = 400,
  kBar4Locate = 401,
  kBar4Back = 402,
  kBar4Forward = 403,
  kBar4Stop = 404,
  kBar4Refresh = 405,
  kBar4Home = 406,
  kBar4Print = 407,
  kBar4Options = 408,
  kBar4Previous = 410,
  kBar4Next = 411,
};

// Type 6, a macro (of a link, picture or button): a jump to a topic linked
// on the topic's title rather than on its text.
enum : uint32_t {
  kMacroOnTitle = 0x1000000u,
};

// Type 9, a file: one shipped with the help (copied into the project), one
// whose path the reader keeps as saved, one the import leaves out, and one
// it cannot use at all (neither moved, imported nor drawn).
enum : uint32_t {
  kFileShipped = 0x100u,
  kFileKeepsPath = 0x1000u,
  kFileLeftOut = 0x2000u,
  kFileUnusable = 0x8000u,
};

// Type 11, a group link: its low bits are its kind. Files before version
// 52 gave kind 5 the number 4.
enum : uint32_t {
  kGroupKindBits = 0x7u,
  kGroupChildren = 1,
  kGroupSiblings = 2,
  kGroupKindBefore52 = 4,
  kGroupKindSince52 = 5,
};

// Type 17, a style: one that stands for the project's first style of its
// kind; and a link style's look.
enum : uint32_t {
  kStyleIsDefault = 0x20u,
  kLinkStyleUnderlined = 0x40000u,
  kLinkStyleBold = 0x80000u,
  kLinkStyleColourBits = 0x300000u,
  kLinkStyleBlack = 0x100000u,
  kLinkStyleOwnColour = 0x200000u,  // the style's colour
  kLinkStyleItalic = 0x400000u,
};

// Type 19, a topic: one whose first children stand in its place (the
// reader sets it on a topic of kTopicSubkindChildren), a mark the reader
// clears, and a jump topic (to a file or URL).
enum : uint32_t {
  kTopicChildrenInstead = 0x40u,
  kTopicClearedOnRead = 0x20u,
  kTopicJump = 0x800000u,
};

// Type 20, a window (its viewer's options are KytWindow::windowFlags): the
// bits of its contents tree's look that the viewer's settings take as they
// are (the contents pane's own keep the first four and the last, and take
// its raised edge), whether it stays on top or opens maximised, where its
// size and place come from, and the contents pane's share and place.
enum : uint32_t {
  kWindowTreeBits = 0x1u | 0x2u | 0x4u | 0x20u | 0x100u | 0x200u | 0x400u | 0x1000u | 0x800000u,
  kWindowContentsTreeBits = 0x1u | 0x2u | 0x4u | 0x20u | 0x800000u,
  kWindowRaisedEdge = 0x100u,
  kWindowOnTop = 0x10u,
  kWindowMaximised = 0x20000u,
  kWindowOwnSizeBits = 0x40000u | 0x80000u,  // either: not the viewer's own size and place
  kWindowShareInFifth = 0x4000000u,          // the pane's share is its fifth value against the main window
  kWindowContentsSecond = 0x8000000u,
};

// Type 32, a meta tag: an HTTP header (http-equiv) rather than a name.
enum : uint32_t {
  kMetaHttpEquiv = 0x20000u,
};

// Deepest nesting of child chains the reader follows.
constexpr int kMaxDepth = 64;
// Largest file the reader takes.
constexpr size_t kMaxFileBytes = 64u << 20;

struct KytRecord;

// A field that holds the file offset of a record of a given chain.
struct KytRef {
  int chain = 0;
  uint32_t offset = 0;
  KytRecord* to = nullptr;
};

// One entry of a block's value list: a record of the chain the value type
// names (none when the offset does not resolve).
struct KytValue {
  uint16_t type = 0;
  uint32_t offset = 0;
  KytRecord* to = nullptr;
};

// The texts of a predecessor project, read into UTF-8 from the one code
// page they were saved in: the system's of the author who saved them, which
// the file does not name (0 stands for this system's ANSI code page). A
// Cyrillic project read in the Western code page would hold "Îáçîð" where
// its author wrote "Обзор". Control characters other than tab and line ends
// are no text's, and no XML file may hold them: they are left out, and
// which of them were is kept, so that the import says so once.
class KytTexts {
 public:
  explicit KytTexts(unsigned codePage = 0) : codePage_(codePage) {}
  std::string Decode(std::string_view saved);
  unsigned codePage() const { return codePage_; }
  // The control characters left out, each once, in the order first met.
  const std::string& leftOut() const { return leftOut_; }

 private:
  unsigned codePage_;
  std::string leftOut_;
};

struct KytObjectBlock {
  uint32_t classHash = 0;
  uint16_t kind = 0;
  uint16_t statedLength = 0;
  std::vector<uint8_t> data;     // as kept after the block rules
  std::vector<KytValue> values;  // the value list at the start of the data
  // Little-endian reads inside the data; 0 beyond its end.
  uint16_t U16(size_t at) const;
  uint32_t U32(size_t at) const;
  int16_t I16(size_t at) const { return static_cast<int16_t>(U16(at)); }
  // The NUL-ended text at `at`, at most `limit` bytes and never past the data.
  std::string Text(size_t at, size_t limit) const;
  // The whole NUL-ended text at `at` (never past the data) in UTF-8, as
  // the reader gives every text of the file (KytTexts): for a value that
  // the import keeps whole or refuses, never cuts.
  std::string Letters(size_t at) const;
  KytTexts* texts = nullptr;  // the project's, which the reader set
};
using KytBlockPtr = std::shared_ptr<KytObjectBlock>;

// Background of a window or a format topic.
struct KytBackground {
  uint32_t colour = 0;
  uint8_t mode = 0;   // kWatermarkModeBits, kWatermarkTransparent
  uint8_t flags = 0;  // kBackgroundColourSet
  KytRef watermark;   // -> 9
};
enum : uint8_t {
  kWatermarkModeBits = 0x0F,
  kWatermarkTransparent = 0x80,
  kBackgroundColourSet = 0x1,
};

// Topic body items 1 to 19: what an alias copies from its topic.
struct KytTopicBody {
  std::string title;
  uint32_t id = 0;
  KytRef file;  // -> 9
  uint32_t topicFlags = 0;
  KytRef window;  // -> 20
  uint16_t lineCount = 0;
  uint16_t value7 = 0;
  uint32_t value8 = 0;
  KytRef macroList;              // -> 16
  std::vector<KytRef> keywords;  // -> 14
  uint32_t colour = 0;
  uint32_t value12 = 0;
  uint16_t styleFlags = 0;
  uint32_t value14 = 0;
  uint16_t value14b = 0;
  KytRef file15;  // -> 9
  KytBackground background;
  KytBlockPtr blocks[2];
  KytRef file18;  // -> 9
  KytRef ref33;   // -> 33
};

// KytTopicBody::topicFlags (a format topic's give its style's options).
// Files before version 54 hold 16 bits, read with kFlagsOf16Bits added.
enum : uint32_t {
  kTopicFindAll = 0x80u,  // all its words on the Find tab
  kTopicAutoLink = 0x200u,
  kTopicFirstOnly = 0x400u,  // auto-links only the first occurrence
  kTopicHidesTitle = 0x1000u,
  kTopicTitleArea = 0x2000u,
  kTopicOwnColour = 0x4000u,  // the body's colour is its text's
};
constexpr uint32_t kFlagsOf16Bits = 0x10000u;

// KytTopicBody::styleFlags of a style's format topic: where the style's
// topics go.
enum : uint16_t {
  kStyleTopicsInContents = 0x1,  // they stay in the contents tree
  kStyleTopicsAutoLink = 0x2,    // they are auto-link topics
};

struct KytTopic {
  KytTopicBody body;
  KytRef style;  // -> 17
  KytRef alias;  // -> 19
};

struct KytWindow {
  std::string caption;
  uint16_t left = 0, top = 0, width = 0, height = 0, fifth = 0;
  uint32_t value5a = 0;
  uint16_t value5b = 0;
  KytRef file5;  // -> 9
  KytBackground background;
  KytRef macroList;  // -> 16
  uint16_t value7 = 0;
  KytRef other;  // -> 20
  uint16_t value9 = 0;
  uint32_t windowFlags = 0;
  KytRef file11;  // -> 9
  std::string text12;
  KytRef file13;  // -> 9
  uint16_t value13 = 0;
  KytRef font;  // -> 10
  uint16_t fontSize = 0;
  uint32_t value14 = 0;
  KytRef file15;  // -> 9
  uint32_t value16 = 0;
  uint32_t value17a = 0, value17b = 0;
  KytRef tabFont;            // -> 10
  uint16_t tabFontSize = 0;  // half points
  uint32_t colours[3] = {};  // first, second, third
};

// KytWindow::windowFlags, the options of the help viewer the window is.
// Files before version 49 hold 16 bits, read with kFlagsOf16Bits added;
// before 46 also with kViewerBefore46.
enum : uint32_t {
  kViewerContentsShown = 0x4u,  // clear: the contents pane hidden on start
  kViewerSingleIndexTopic = 0x8u,
  kViewerOnTop = 0x10u,
  kViewerBefore46 = 0x80u,
  kViewerSearchTab = 0x1000u,
  kViewerIndexTab = 0x2000u,
  kViewerFavoritesTab = 0x80000u,
  kViewerAdvancedSearch = 0x100000u,
  kViewerBinaryContents = 0x400000u,
  kViewerButtonsWithoutText = 0x40000000u,
};

// KytStyle::kind, of a group of styles.
enum : uint16_t {
  kTopicStyleGroup = 176,
  kLinkStyleGroup = 177,
};

struct KytStyle {
  uint16_t kind = 0;  // kTopicStyleGroup or kLinkStyleGroup
  uint32_t colour = 0;
  KytRef window;  // -> 20
  KytBlockPtr block;
  KytRef font;  // -> 10
  uint16_t fontSize = 0;
  std::vector<KytRecord*> formatTopic;  // a chain of type 19
};

struct KytGroup {
  KytRef link;    // -> 13
  KytRef topic;   // -> 19
  KytRef window;  // -> 20
  KytRef style;   // -> 17 (a link style)
  uint16_t value4 = 0;
  std::vector<KytRef> keywords;  // -> 14
};

struct KytRecord {
  uint32_t offset = 0;
  int chain = 0;  // the chain (default type) it was read in
  uint16_t type = 0;
  uint16_t subkind = 0;
  uint32_t flags = 0;
  KytRecord* parent = nullptr;
  void* kitRecord = nullptr;  // what the import made of it

  std::string name;                // the first text: name, path, title, face name
  std::vector<std::string> texts;  // the other texts, in file order
  uint32_t id = 0;
  uint16_t fileKind = 0;                        // type 9
  std::vector<uint32_t> values;                 // numbers the import does not use
  std::vector<KytRef> refs;                     // references the import does not use
  KytRef macroList;                             // -> 16 (window buttons, 12, 15, 25)
  KytRef topic;                                 // -> 19 (context strings, 33)
  KytRef file;                                  // -> 9 (context strings, window buttons, U2)
  KytRef style;                                 // -> 17 (links, pictures, 3, 7)
  KytRef link;                                  // -> 13 (pictures)
  KytRef target;                                // -> 10 (type 26), 29 (type 28)
  KytBlockPtr blocks[2];                        // links, pictures, macros, U1
  uint16_t pictureTrans = 0, pictureDelay = 0;  // pictures at 62 and later

  std::vector<KytRecord*> firstChildren;
  std::vector<KytRecord*> secondChildren;  // topics only
  std::vector<KytRecord*> subChain;        // 16 -> 6, 20 -> 5
  std::vector<KytRecord*> subChain2;       // 20 -> 15

  std::unique_ptr<KytTopic> topicBody;  // type 19
  std::unique_ptr<KytWindow> window;    // type 20
  std::unique_ptr<KytStyle> styleBody;  // type 17
  std::unique_ptr<KytGroup> group;      // type 11

  bool IsAlias() const { return topicBody && topicBody->alias.offset != 0; }
};

// Where a help system's header block asks for the citation footer.
constexpr size_t kCitationFlagsAt = 172;
constexpr uint32_t kCitationWanted = 0x80000u;

struct KytHeader {
  std::string savedFolder;
  std::string shortName;
  KytRef startFile;  // -> 9
  std::string citation;
  std::string title;
  KytRef font;   // -> 10
  KytRef type4;  // -> 4
  KytRef file;   // -> 9
  uint16_t value15 = 0;
  uint32_t values16[11] = {};
  KytRef topic;  // -> 19, the second of the eleven values
  uint16_t value17 = 0;
  uint8_t value18 = 0;
  std::string texts19[2];
  uint16_t helpCode = 0;
  uint16_t helpVariant = 0;
  uint16_t thirdCode = 0;
  std::string short23;
  KytBlockPtr blocks[16];
  uint32_t colour25 = 0, colour26 = 0;
  std::string texts27[3];
  std::string text28;
  KytRef file29;  // -> 9
  uint16_t value29 = 0;
  std::string text30;
  std::string short31, text31;
};

enum class KytError : int {
  kNone = 0,
  kSignature,    // not a project of the predecessor
  kVersion,      // a version outside 37 to 63
  kTruncated,    // a field runs past the end of the file
  kBadOffset,    // a record lies outside the file
  kRecordTwice,  // a chain loops or reaches a record twice
  kTooDeep,      // child chains nested beyond kMaxDepth
  kAliasLoop,    // topics that are aliases of each other
  kTooLarge,     // a file beyond kMaxFileBytes
};

using KytProgress = void (*)(void* context, uint32_t position);

struct KytReadOptions {
  // The folder (with its drive, ending in a backslash) of the .kyt file:
  // paths saved below the project's old folder are moved below it.
  std::string fileFolder;
  // The code page the project's texts were saved in (0: this system's).
  unsigned codePage = 0;
  KytProgress progress = nullptr;
  void* progressContext = nullptr;
};

struct KytProject {
  int version = 0;
  KytHeader header;
  std::map<int, std::vector<KytRecord*>> chains;    // top-level records by chain id
  std::vector<std::unique_ptr<KytRecord>> records;  // owns every record
  KytError error = KytError::kNone;
  uint32_t errorOffset = 0;  // where the reader stopped
  KytTexts texts;

  const std::vector<KytRecord*>& Chain(int id) const;
  KytProject() = default;
  KytProject(const KytProject&) = delete;
  KytProject& operator=(const KytProject&) = delete;
};

// Reads a whole file image. 1 when every chain and reference was read; 0
// with the project's error and offset set otherwise (what was read stays
// until FreeKytProject).
[[nodiscard]] int ReadKytProject(const uint8_t* data, size_t size, const KytReadOptions& options, KytProject* project);
void FreeKytProject(KytProject* project);

// Why the reader refused a file, for the user: "it is cut short (at byte
// 300)" and the like; empty for kNone.
std::string KytErrorText(KytError error, uint32_t offset);

// Pre-order searches of a chain: each record, then its second child chain,
// then its first child chain.
KytRecord* FindKytRecordById(const std::vector<KytRecord*>& chain, uint32_t id);
// Compares the first text without regard to case; a type-26 entry by the
// name of the font it names.
KytRecord* FindKytRecordByName(const std::vector<KytRecord*>& chain, const std::string& name);
KytRecord* FindKytRecordByOffset(const std::vector<KytRecord*>& chain, uint32_t offset);

}  // namespace kyt
