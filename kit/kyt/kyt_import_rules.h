// The rules by which a predecessor project's settings become a kit
// project's: the output chosen by the help system code, window sizes and
// flags in the output modules' terms, keyword folders, style flags and CSS,
// jump-topic URLs, the citation switch and the field codes Word hands back.
// Plain functions of the image's values, so each rule is tested alone.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "interfaces/modbase.h"
#include "kit/kyt/kyt_project.h"

namespace kyt {

struct ModuleItem {
  int module = 0;
  int item = 0;
  bool operator==(const ModuleItem&) const = default;
};

struct OutputChoice {
  ModuleItem engine{MODULE_MODBASE, 7};  // the browser engine
  ModuleItem contents;                   // {0, 0}: no contents proc
};

// The engine and contents proc of a help system code and its variant.
OutputChoice ChooseOutput(uint16_t helpCode, uint16_t variant);

// The width percent of the contents pane: its fifth value against the main
// window's width when its record flags have 0x4000000, else its width
// against 320. A main window of no width counts as 320 wide, and a share
// beyond the whole window is the whole window.
int ContentsPercent(const KytRecord& contents, const KytRecord& main);

// Window geometry in the HTML Help window's units (x 5 / 2) and in a
// target window's (x 5 / 8).
int HtmlHelpUnits(int value);
int TargetUnits(int value);

// The HTML Help settings records' flag words of a window.
uint32_t HtmlHelpFormatFlags(uint32_t recordFlags);
uint32_t HtmlHelpContentsFormatFlags(uint32_t recordFlags);
uint32_t HtmlHelpTabFlags(uint32_t windowFlags);
uint32_t HtmlHelpButtonFlags(const KytRecord& window);
uint32_t HtmlHelpSizeFlags(uint32_t recordFlags, uint32_t windowFlags);
uint32_t WebTabFlags(uint32_t windowFlags);
// A target window's HTML Help attributes: kept to the help window (bit 1),
// and unless it is the main window maximised (record flag 0x20000 -> 0x10)
// and on top (record flag 0x10 -> 0x20).
uint32_t HtmlHelpTargetFlags(uint32_t attr, uint32_t recordFlags, bool main);

// The letter of a keyword group by its name, and the kit folder a letter
// files its keywords in.
char KeywordLetter(const std::string& groupName);
enum class IndexFolder { kAssociative,
                         kStandard,
                         kHelp };
IndexFolder IndexFolderOf(char letter);

// Every keyword of the project that becomes an index term: the leaves of
// each top-level group, named by the names from the group's first level
// down joined by ", " (at most 255 characters), with the group's letter.
struct KeywordEntry {
  const KytRecord* keyword;
  char letter;
  std::string name;
};
std::vector<KeywordEntry> KeywordEntries(const KytProject& project);

// What the import makes of a topic of the topic chain.
enum class TopicPlace {
  kSkipped,          // an alias or a topic of subkind 4, with its children
  kChildrenInstead,  // record flag 0x40: its first children take its place
  kUrl,              // a jump topic with a URL: a zepurl under the parent
  kNothing,          // a jump topic without one
  kParent,           // in the contents, under the current parent
  kAutoLink,
  kRichText,
  kNotInContents,
};
struct TopicPlan {
  TopicPlace place = TopicPlace::kSkipped;
  std::string url;
  const KytRecord* style = nullptr;  // the style the topic takes
};
TopicPlan PlanTopic(const KytProject& project, const KytRecord& topic);

// Where a macro block sends a link, picture or button.
enum class LinkAction { kNone,
                        kTopic,
                        kFile,
                        kUrl,
                        kKeyword };
struct LinkPlan {
  LinkAction action = LinkAction::kNone;
  bool flagged = false;                // the macro record's flag 0x1000000
  std::string href;                    // the file (to check on disk) or URL
  const KytRecord* topic = nullptr;    // a topic to jump to
  const KytRecord* window = nullptr;   // its target window
  const KytRecord* keyword = nullptr;  // a keyword of an "A" group
};
// Follows macro lists (kinds 24 and 82) at most kMaxMacroHops deep, so
// lists that name each other end. `linkId` names the "LNK" list of kind 82
// and `linkStyle` the style whose window a jump falls back on.
constexpr int kMaxMacroHops = 8;
LinkPlan PlanMacro(const KytProject& project, const KytObjectBlock* macro, uint32_t recordFlags, uint32_t linkId,
                   const KytRecord* linkStyle);
// The zeplink kind of a plan (picture false) or the zeppicture and
// zepbutton kind (picture true); 0 for none.
int LinkKind(const LinkPlan& plan, bool picture);

// How a background's watermark is laid: mode 0 tiles (value 3), mode 1
// aligns with value 4, modes 2-9 align with 0, 1, 2, 3, 5, 6, 7, 8; any
// other mode has no watermark.
struct WatermarkLayout {
  bool kept = false;
  bool tiled = false;
  int value = 0;
};
WatermarkLayout WatermarkLayoutOf(uint8_t mode);
// Whether a background sets its colour (flag bit 1).
bool BackgroundSetsColour(const KytBackground& background);

// A kit topic style's flags: its own bits 0-26 kept whole (the older
// files' naming mode among them), and the five option bits above them as
// its format topic's topic flags set them; and a line count held to 1-5.
// (The record's expanded bit, which the import also clears, is the
// record's own, not of these flags.)
uint32_t TopicStyleFlags(uint32_t kitStyleFlags, uint32_t formatTopicFlags);
int TopicStyleLines(int lineCount);
// The CSS rules of a link style: {"link:font-family", "Arial"}, ...
std::vector<std::pair<std::string, std::string>> LinkStyleRules(const KytRecord& style);
// "#RRGGBB" of a Windows colour value (0x00BBGGRR).
std::string CssColour(uint32_t colour);

// "file:///" and the path, its first ':' as '|' and every '\' as '/'.
std::string JumpTopicUrl(const std::string& path);

// Whether the header asks for the citation footer: its help system code
// (161, 163 and 166 counting as 167) names one of its sixteen blocks whose
// 32-bit value at data offset 172 has bit 0x80000.
bool WantsCitation(const KytHeader& header);

// A Kyt field's code as Word hands it back: two words, the reference
// (three letters and eight hex digits) and the display text, one blank
// apart. False when the code has fewer than two blanks.
struct KytFieldReference {
  std::string letters;
  uint32_t id = 0;
  std::string text;  // everything after the reference, its blank included
};
bool ParseKytFieldCode(const std::string& code, KytFieldReference* reference);

}  // namespace kyt
