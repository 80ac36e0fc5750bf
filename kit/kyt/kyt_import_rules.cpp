// The value rules of the predecessor import (see kyt_import_rules.h).
#include "kit/kyt/kyt_import_rules.h"

#include <cctype>
#include <cstdio>

#include "interfaces/engine_settings_types.h"
#include "interfaces/record_flags.h"

namespace kyt {

// Translates values read from a predecessor project into the kit's own: output modules, window
// sizes and flags, index letters, style flags, link targets and the place of a topic. The
// functions keep no state between calls; they work from the records and numbers passed in. Two of
// them follow references: PlanMacro walks from macro to macro until it finds a target, which
// LinkKind then turns into a number, and PlanTopic settles jumps before it looks at styles. The
// plans and keyword entries point into the project's records, so the project has to outlive them.
OutputChoice ChooseOutput(uint16_t helpCode, uint16_t variant) {
  OutputChoice choice;
  const ModuleItem htmlHelp{MODULE_MODCHM, 1};
  switch (helpCode) {
    case 161:
    case 163:
      choice.engine = htmlHelp;
      break;
    case 165:
      // Keeps the choice as OutputChoice constructs it, unlike an unknown code, which gets
      // contents module 1 from the default case.
      break;
    case 167:
      // A variant above 2 matches no branch and leaves the choice as constructed.
      if (variant == 0) choice.engine = htmlHelp;
      else if (variant == 1) choice.contents = {MODULE_MODCHM, 2};
      else if (variant == 2) choice.contents = {MODULE_MODCHM, 3};
      break;
    case 171:
      choice.contents = {MODULE_MODTOCPLUS, 3};
      break;
    case 172:
      choice.contents = {MODULE_MODTOCPLUS, 2};
      break;
    default:
      choice.contents = {MODULE_MODTOCPLUS, 1};
      break;
  }
  return choice;
}

// Without a window block the share is 33. Otherwise the width is taken as a part of 320, so a
// width of 80 gives 25. With the share flag set, the value in fifth replaces the width and is
// measured against the main window's width, or against 320 when that width is missing or not
// positive, which also avoids a division by zero. Fractions are dropped and the result is capped
// at 100.
int ContentsPercent(const KytRecord& contents, const KytRecord& main) {
  if (!contents.window) return 33;
  int percent = contents.window->width * 100 / 320;
  if ((contents.flags & kWindowShareInFifth) && main.window && main.window->width > 0)
    percent = contents.window->fifth * 100 / main.window->width;
  else if (contents.flags & kWindowShareInFifth)
    percent = contents.window->fifth * 100 / 320;
  return percent > 100 ? 100 : percent;
}

// Multiplying before dividing keeps the half: 3 gives 15 / 2 = 7, where 3 * (5 / 2) would give 6.
int HtmlHelpUnits(int value) { return value * 5 / 2; }
// Same order of operations as above: 320 gives 1600 / 8 = 200, while 5 / 8 taken first would be 0.
int TargetUnits(int value) { return value * 5 / 8; }

// The bits are passed on unmoved, so the mask may hold only bits that mean the same in the record
// and in the output.
uint32_t HtmlHelpFormatFlags(uint32_t recordFlags) {
  return recordFlags & kWindowTreeBits;
}

// The raised edge sits outside the plain copy because its record bit is translated to a separate
// output bit.
uint32_t HtmlHelpContentsFormatFlags(uint32_t recordFlags) {
  uint32_t flags = recordFlags & kWindowContentsTreeBits;
  if (recordFlags & kWindowRaisedEdge) flags |= HHXFORMAT_RAISED_EDGE;
  return flags;
}

// The contents tab is set whatever the flags say. The contents-shown bit is inverted on the way:
// flags of 0 give HHTABS_CONTENTS with HHTABS_HIDE_TOC.
uint32_t HtmlHelpTabFlags(uint32_t windowFlags) {
  uint32_t flags = HHTABS_CONTENTS;
  if (windowFlags & kViewerIndexTab) flags = HHTABS_CONTENTS | HHTABS_INDEX;
  if (windowFlags & kViewerSearchTab) flags |= HHTABS_SEARCH;
  if (windowFlags & kViewerFavoritesTab) flags |= HHTABS_FAVORITES;
  if (windowFlags & kViewerAdvancedSearch) flags |= HHTABS_ADVANCED_SEARCH;
  if (windowFlags & kViewerBinaryContents) flags |= HHTABS_BINARY_TOC;
  if (!(windowFlags & kViewerContentsShown)) flags |= HHTABS_HIDE_TOC;
  return flags;
}

namespace {

// The HTML Help button each of a predecessor window's button types shows.
struct ButtonTypes {
  uint32_t button;
  // A row with fewer than six types is filled up with zeros by the initializer. The first row uses
  // all six places and has no closing 0, so a reader must also stop at the array's end.
  uint16_t types[6];  // ended by 0
};
const ButtonTypes kButtonTypes[] = {
    {HHBUTTONS_HOME, {kBar1Contents, kBar1Home, kBar2Contents, kBar2Home, kBar3Contents, kBar4Home}},
    {HHBUTTONS_BACK, {kBar1Back, kBar2Back, kBar3Back, kBar4Back}},
    {HHBUTTONS_PREVIOUS, {kBar1Previous, kBar2Previous, kBar3Previous, kBar4Previous}},
    {HHBUTTONS_NEXT, {kBar1Next, kBar2Next, kBar3Next, kBar4Next}},
    {HHBUTTONS_HIDE, {kBar4Hide}},
    {HHBUTTONS_LOCATE, {kBar4Locate}},
    {HHBUTTONS_FORWARD, {kBar4Forward}},
    {HHBUTTONS_STOP, {kBar4Stop}},
    {HHBUTTONS_REFRESH, {kBar4Refresh}},
    {HHBUTTONS_PRINT, {kBar2Print, kBar4Print}},
    {HHBUTTONS_OPTIONS, {kBar4Options}},
};

// An unlisted type gives 0, which adds nothing when the caller ORs it into its flags.
uint32_t ButtonOfType(uint16_t type) {
  for (const ButtonTypes& row : kButtonTypes) {
    for (uint16_t t : row.types) {
      // Must come before the comparison: otherwise a type of 0 would match the padding of the
      // HHBUTTONS_BACK row.
      if (t == 0) break;
      if (t == type) return row.button;
    }
  }
  return 0;
}

}  // namespace

// Starts with button text on unless the window turns it off; a record without a window block
// counts as flags 0 and so gets text. Only shown buttons count, and several types that map to the
// same button merge into one bit.
uint32_t HtmlHelpButtonFlags(const KytRecord& window) {
  const uint32_t windowFlags = window.window ? window.window->windowFlags : 0;
  uint32_t flags = (windowFlags & kViewerButtonsWithoutText) ? 0 : uint32_t{HHBUTTONS_TEXT};
  for (const KytRecord* button : window.subChain) {
    if (button->flags & kButtonShown) flags |= ButtonOfType(button->type);
  }
  return flags;
}

// Any single own-size bit is enough to drop HHSIZE_DEFAULT.
uint32_t HtmlHelpSizeFlags(uint32_t recordFlags, uint32_t windowFlags) {
  uint32_t flags = (recordFlags & kWindowOwnSizeBits) ? 0 : uint32_t{HHSIZE_DEFAULT};
  if (windowFlags & kViewerOnTop) flags |= HHSIZE_TOPMOST;
  return flags;
}

// Bits already in attr are kept. The main window gains nothing but HHTARGET_INCLUDE; its maximised
// and on-top flags are not carried over here.
uint32_t HtmlHelpTargetFlags(uint32_t attr, uint32_t recordFlags, bool main) {
  attr |= HHTARGET_INCLUDE;
  if (main) return attr;
  if (recordFlags & kWindowMaximised) attr |= HHTARGET_MAXIMIZED;
  if (recordFlags & kWindowOnTop) attr |= HHTARGET_TOPMOST;
  return attr;
}

uint32_t WebTabFlags(uint32_t windowFlags) {
  uint32_t flags = 0;
  if (windowFlags & kViewerSearchTab) flags |= TABS_FIND;
  if (windowFlags & kViewerIndexTab) flags |= TABS_INDEX;
  if (windowFlags & kViewerSingleIndexTopic) flags |= TABS_SINGLE_INDEX_TOPIC;
  return flags;
}

// Names are compared exactly, including case. A group with any other name is treated like "Index".
char KeywordLetter(const std::string& groupName) {
  if (groupName == "Index") return 'K';
  if (groupName == "Multikey table - L") return 'L';
  if (groupName == "Multikey table - M") return 'M';
  if (groupName == "Associated keys") return 'A';
  if (groupName == "Delphi entry keys") return 'B';
  return 'K';
}

// The letters L, M and B from KeywordLetter all end up in kHelp.
IndexFolder IndexFolderOf(char letter) {
  if (letter == 'A') return IndexFolder::kAssociative;
  if (letter == 'K') return IndexFolder::kStandard;
  return IndexFolder::kHelp;
}

// The title bit is inverted, since the source stores hiding and the kit stores showing: format
// flags of 0 give TOPICSTYLE_SHOWS_TITLE. TOPICSTYLE_NEW is removed even if the given style has
// it.
uint32_t TopicStyleFlags(uint32_t kitStyleFlags, uint32_t formatTopicFlags) {
  uint32_t flags = kitStyleFlags & ~TOPICSTYLE_NEW;
  if (!(formatTopicFlags & kTopicHidesTitle)) flags |= TOPICSTYLE_SHOWS_TITLE;
  if (formatTopicFlags & kTopicTitleArea) flags |= TOPICSTYLE_TITLE_AREA;
  if (formatTopicFlags & kTopicAutoLink) flags |= TOPICSTYLE_AUTOLINK;
  if (formatTopicFlags & kTopicFirstOnly) flags |= TOPICSTYLE_FIRST_ONLY;
  if (formatTopicFlags & kTopicFindAll) flags |= TOPICSTYLE_FIND_ALL;
  return flags;
}

// Clamps to 1 to 5: 0 and negative counts give 1, 7 gives 5.
int TopicStyleLines(int lineCount) { return lineCount <= 0 ? 1 : lineCount > 5 ? 5
                                                                               : lineCount; }

// The lowest byte is red and is written first, so 0x00FF8000 becomes "#0080FF"; the top byte is
// ignored. Masking holds each part to two digits, so the text with its closing zero fills the
// eight bytes exactly.
std::string CssColour(uint32_t colour) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
  return text;
}

// Repeats the same rules for each of the four states, with the state as a prefix. A bold style
// that is not underlined yields "link:font-weight" with "bold" and "link:text-decoration" with
// "none", and so on for the others. Font and own colour need a style body; the flag rules work
// without one.
std::vector<std::pair<std::string, std::string>> LinkStyleRules(const KytRecord& style) {
  std::vector<std::pair<std::string, std::string>> rules;
  const KytStyle* body = style.styleBody.get();
  for (const char* state : {"link", "active", "hover", "visited"}) {
    const std::string prefix = std::string(state) + ":";
    if (body && body->font.to) {
      rules.push_back({prefix + "font-family", body->font.to->name});
      rules.push_back({prefix + "font-size", std::to_string(body->fontSize) + "pt"});
    }
    if (style.flags & kLinkStyleBold) rules.push_back({prefix + "font-weight", "bold"});
    if (style.flags & kLinkStyleItalic) rules.push_back({prefix + "font-style", "italic"});
    if (!(style.flags & kLinkStyleUnderlined)) rules.push_back({prefix + "text-decoration", "none"});
    // The colour bits are compared as one value, not tested singly. A value matching neither case
    // writes no colour rule.
    const uint32_t colour = style.flags & kLinkStyleColourBits;
    if (colour == kLinkStyleBlack) rules.push_back({prefix + "color", "#000000"});
    else if (colour == kLinkStyleOwnColour && body) rules.push_back({prefix + "color", CssColour(body->colour)});
  }
  return rules;
}

std::string JumpTopicUrl(const std::string& path) {
  std::string url = "file:///" + path;
  bool colon = false;
  for (size_t i = 8; i < url.size(); ++i) {
    if (url[i] == ':' && !colon) {
      url[i] = '|';
      colon = true;
    } else if (url[i] == '\\') {
      url[i] = '/';
    }
  }
  return url;
}

namespace {

// Only keywords without children become entries; the ones above them just lend their names.
// "Setup" under "Print" is stored as "Print, Setup". The cut to 255 characters is made on the
// finished entry, while the recursion passes the full path down.
void CollectKeywords(const KytRecord& keyword, const std::string& path, char letter, std::vector<KeywordEntry>* out) {
  const std::string name = path.empty() ? keyword.name : path + ", " + keyword.name;
  if (keyword.firstChildren.empty()) {
    out->push_back({&keyword, letter, name.substr(0, 255)});
    return;
  }
  for (const KytRecord* child : keyword.firstChildren) CollectKeywords(*child, name, letter, out);
}

// The first topic style group decides: if it is empty the result is null, even when a later group
// has styles.
const KytRecord* FirstTopicStyle(const KytProject& project) {
  for (const KytRecord* group : project.Chain(17)) {
    if (group->styleBody && group->styleBody->kind == kTopicStyleGroup)
      return group->firstChildren.empty() ? nullptr : group->firstChildren.front();
  }
  return nullptr;
}

// Finds the topic's macro list by a name built from its id, so id 0x1A2B looks for "TOP00001A2B".
// Only the first macro of the list is read. An empty result means no usable target, which
// PlanTopic turns into kNothing. The topic must have a topicBody; PlanTopic checks that
// beforehand.
std::string JumpUrl(const KytProject& project, const KytRecord& topic) {
  char name[16];
  std::snprintf(name, sizeof name, "TOP%08X", topic.topicBody->body.id);
  const KytRecord* list = FindKytRecordByName(project.Chain(16), name);
  if (!list || list->subChain.empty()) return "";
  const KytObjectBlock* macro = list->subChain.front()->blocks[0].get();
  if (!macro || macro->classHash != kClassMacro) return "";
  if (macro->kind == 22 || macro->kind == 23) {
    const KytRecord* file = macro->values.empty() ? nullptr : macro->values[0].to;
    return file && file->chain == 9 && !file->name.empty() ? JumpTopicUrl(file->name) : "";
  }
  if (macro->kind == 83) return macro->Letters(2);
  return "";
}

// A missing value and a value without a reference both come back as null, so callers need one test
// only.
const KytRecord* ValueAt(const KytObjectBlock& block, size_t index) {
  return index < block.values.size() ? block.values[index].to : nullptr;
}

// The letter of the top-level group a keyword lies in.
char GroupLetter(const KytRecord* keyword) {
  // The hop limit ends the climb even if the parent links form a loop.
  int hops = 0;
  while (keyword && keyword->parent && hops++ < kMaxDepth + 1) keyword = keyword->parent;
  return keyword ? KeywordLetter(keyword->name) : 'K';
}

// The first macro of a macro list, with its record's flags.
const KytRecord* FirstMacro(const KytRecord* list) {
  return list && list->chain == 16 && !list->subChain.empty() ? list->subChain.front() : nullptr;
}

}  // namespace

// Follows macros that merely point to a macro list (kinds 24 and 82) until one names a target or
// the trail ends. A target that fails its checks returns the plan without an action. linkId serves
// only to find a list by name, linkStyle only to supply a window.
LinkPlan PlanMacro(const KytProject& project, const KytObjectBlock* macro, uint32_t recordFlags, uint32_t linkId,
                   const KytRecord* linkStyle) {
  LinkPlan plan;
  // The hop limit is what ends macro lists that refer back to each other; the plan then comes back
  // without an action.
  for (int hop = 0; macro && macro->classHash == kClassMacro && hop <= kMaxMacroHops; ++hop) {
    // Set anew on every hop, so the flag of the last macro reached counts, not that of the first.
    plan.flagged = (recordFlags & kMacroOnTitle) != 0;
    const KytRecord* next = nullptr;
    switch (macro->kind) {
      case 22:
      case 23: {
        const KytRecord* file = ValueAt(*macro, 0);
        if (file && file->chain == 9 && !file->name.empty()) {
          plan.action = LinkAction::kFile;
          plan.href = file->name;
        }
        return plan;
      }
      case 24:
        next = FirstMacro(ValueAt(*macro, 0));
        break;
      case 26: {
        const KytRecord* topic = ValueAt(*macro, 1);
        // A reference in value 0 rules the topic out, as does a record from a chain other than 19.
        if (ValueAt(*macro, 0) || !topic || topic->chain != 19) return plan;
        plan.action = LinkAction::kTopic;
        plan.topic = topic;
        plan.window = ValueAt(*macro, 2);
        if (plan.window && plan.window->chain != 20) plan.window = nullptr;
        // The link style's window is a fallback, used when the macro names none or names a record
        // outside chain 20.
        if (!plan.window && linkStyle && linkStyle->styleBody) plan.window = linkStyle->styleBody->window.to;
        return plan;
      }
      case 71:
        // Keywords start at value 1, and at most 80 are looked at. The first missing one ends the
        // search, and the first from an 'A' group wins; keywords of other groups are passed over.
        for (size_t i = 1; i < macro->values.size() && i <= 80; ++i) {
          const KytRecord* keyword = macro->values[i].to;
          if (!keyword) break;
          if (keyword->chain == 14 && GroupLetter(keyword) == 'A') {
            plan.action = LinkAction::kKeyword;
            plan.keyword = keyword;
            break;
          }
        }
        return plan;
      case 82: {
        const KytRecord* list = ValueAt(*macro, 0);
        // Without an explicit list, the link's own id names it: 0x2F looks for "LNK0000002F".
        if (!list) {
          char name[16];
          std::snprintf(name, sizeof name, "LNK%08X", linkId);
          list = FindKytRecordByName(project.Chain(16), name);
        }
        next = FirstMacro(list);
        break;
      }
      case 83:
        plan.href = macro->Letters(2);
        if (!plan.href.empty()) plan.action = LinkAction::kUrl;
        return plan;
      default:
        return plan;
    }
    // Macro and flags must move on together, because the next round reads the title flag from the
    // record that holds the new macro.
    macro = next ? next->blocks[0].get() : nullptr;
    recordFlags = next ? next->flags : 0;
  }
  return plan;
}

// Modes 2 to 9 pick a position from the table, which leaves out 4 because mode 1 already gives it:
// mode 6 reads kAlign[4], which is 5. Modes from 10 up get the default layout.
WatermarkLayout WatermarkLayoutOf(uint8_t mode) {
  static const int kAlign[8] = {0, 1, 2, 3, 5, 6, 7, 8};
  const int low = mode & kWatermarkModeBits;
  if (low == 0) return {true, true, 3};
  if (low == 1) return {true, false, 4};
  if (low <= 9) return {true, false, kAlign[low - 2]};
  return {};
}

bool BackgroundSetsColour(const KytBackground& background) { return (background.flags & kBackgroundColourSet) != 0; }

int LinkKind(const LinkPlan& plan, bool picture) {
  // Pictures and links number the same actions differently; a link also
  // tells a topic's title from its text.
  uint32_t pictureKind = ZEPPICTURE_NONE;
  ZepLinkKind linkKind = ZEPLINK_NONE;
  switch (plan.action) {
    case LinkAction::kTopic:
      pictureKind = ZEPPICTURE_TOPIC;
      linkKind = plan.flagged ? ZEPLINK_TOPIC_TITLE : ZEPLINK_TOPIC_TEXT;
      break;
    case LinkAction::kFile:
      pictureKind = ZEPPICTURE_FILE;
      linkKind = ZEPLINK_FILE;
      break;
    case LinkAction::kUrl:
      pictureKind = ZEPPICTURE_URL;
      linkKind = ZEPLINK_URL;
      break;
    case LinkAction::kKeyword:
      pictureKind = ZEPPICTURE_INDEX;
      linkKind = ZEPLINK_INDEX;
      break;
    // A plan without a target keeps both kinds at their NONE values.
    default: break;
  }
  if (picture) return static_cast<int>(pictureKind);
  return linkKind;
}

// Groups give only their letter and are not entries themselves. Entries follow the order of the
// groups and, within each, the keyword tree from top to bottom; duplicates are kept.
std::vector<KeywordEntry> KeywordEntries(const KytProject& project) {
  std::vector<KeywordEntry> entries;
  for (const KytRecord* group : project.Chain(14)) {
    const char letter = KeywordLetter(group->name);
    for (const KytRecord* keyword : group->firstChildren) CollectKeywords(*keyword, "", letter, &entries);
  }
  return entries;
}

// The order of the tests sets the priority: a topic replaced by its children is settled before a
// jump, and both before any style is consulted. A topic without a body, an alias or a left-out
// topic returns the plan as constructed.
TopicPlan PlanTopic(const KytProject& project, const KytRecord& topic) {
  TopicPlan plan;
  if (!topic.topicBody || topic.IsAlias() || topic.subkind == kTopicSubkindLeftOut) return plan;
  if (topic.flags & kTopicChildrenInstead) {
    plan.place = TopicPlace::kChildrenInstead;
    return plan;
  }
  if (topic.flags & kTopicJump) {
    // The address is cut to 259 characters, and one that could not be found leaves the topic with
    // no place.
    plan.url = JumpUrl(project, topic).substr(0, 259);
    plan.place = plan.url.empty() ? TopicPlace::kNothing : TopicPlace::kUrl;
    return plan;
  }
  // A topic without a style of its own takes the first style of the topic style group; the first
  // format topic of that style then supplies flags and window. If either is missing, the flags
  // count as 0 and the window as none.
  plan.style = topic.topicBody->style.to ? topic.topicBody->style.to : FirstTopicStyle(project);
  const KytRecord* format = plan.style && plan.style->styleBody && !plan.style->styleBody->formatTopic.empty()
                                ? plan.style->styleBody->formatTopic.front()
                                : nullptr;
  const uint16_t styleFlags = format ? format->topicBody->body.styleFlags : 0;
  const KytRecord* window = format ? format->topicBody->body.window.to : nullptr;
  // Having children is enough for kParent, whatever the style says, so the auto-link and popup
  // tests apply only to topics without children.
  if ((styleFlags & kStyleTopicsInContents) || !topic.firstChildren.empty()) plan.place = TopicPlace::kParent;
  else if (styleFlags & kStyleTopicsAutoLink) plan.place = TopicPlace::kAutoLink;
  else if (window && window->name == "popup") plan.place = TopicPlace::kRichText;
  else plan.place = TopicPlace::kNotInContents;
  return plan;
}

bool WantsCitation(const KytHeader& header) {
  int code = header.helpCode;
  // These three codes share the settings block of 167, which is index 7 after subtracting 160.
  if (code == 161 || code == 163 || code == 166) code = 167;
  // Only the sixteen blocks there are; a value beyond a short block is 0.
  if (code < 160 || code > 175 || header.citation.empty()) return false;
  const KytObjectBlock* block = header.blocks[code - 160].get();
  return block && !block->data.empty() && (block->U32(kCitationFlagsAt) & kCitationWanted);
}

// Skips two words, then reads three letters, up to eight hex digits and the remaining text. "AB CD
// TOP0000001A rest" gives "TOP", 26 and " rest", with its leading blank. When a word is not
// followed by a blank the result is false and *reference is left unchanged.
bool ParseKytFieldCode(const std::string& code, KytFieldReference* reference) {
  size_t at = code.find_first_not_of(' ');
  if (at == std::string::npos) return false;
  // Two words, each ended by one blank.
  for (int word = 0; word < 2; ++word) {
    const size_t blank = code.find(' ', at);
    if (blank == std::string::npos) return false;
    // Steps over exactly one blank, so a second blank in a row counts as the end of an empty word.
    at = blank + 1;
  }
  const std::string tail = code.substr(at);
  reference->letters = tail.substr(0, 3);
  reference->id = 0;
  // Stops at the first character that is no hex digit. Eight digits at most also keep the number
  // within 32 bits.
  for (size_t i = 3; i < tail.size() && i < 11 && std::isxdigit(static_cast<unsigned char>(tail[i])); ++i)
    reference->id = reference->id * 16 + static_cast<uint32_t>(std::isdigit(static_cast<unsigned char>(tail[i]))
                                                                   ? tail[i] - '0'
                                                                   : std::toupper(static_cast<unsigned char>(tail[i])) - 'A' + 10);
  // The text starts at position 11 even if fewer than eight digits were read.
  reference->text = tail.size() > 11 ? tail.substr(11) : std::string();
  return true;
}

}  // namespace kyt
