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
};
using KytBlockPtr = std::shared_ptr<KytObjectBlock>;

// Background of a window or a format topic.
struct KytBackground {
  uint32_t colour = 0;
  uint8_t mode = 0;   // bits 0-3 watermark mode, bit 7 transparent
  uint8_t flags = 0;  // bit 0: the colour is set
  KytRef watermark;   // -> 9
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

struct KytStyle {
  uint16_t kind = 0;  // 176 topic style group, 177 link style group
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

  const std::vector<KytRecord*>& Chain(int id) const;
  KytProject() = default;
  KytProject(const KytProject&) = delete;
  KytProject& operator=(const KytProject&) = delete;
};

// Reads a whole file image. 1 when every chain and reference was read; 0
// with the project's error and offset set otherwise (what was read stays
// until FreeKytProject).
int ReadKytProject(const uint8_t* data, size_t size, const KytReadOptions& options, KytProject* project);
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
