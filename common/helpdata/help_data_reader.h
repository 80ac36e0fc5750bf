// The reader of the data files the contents control loads beside a help
// system's pages: the contents file's header and entry trees, and the
// keyword and word lists of the index and full-text files, each with its
// topic references. It reads as the control does, with the control's
// limits: a text field has a largest size (a longer text is cut there; the
// rest of it up to its zero byte is passed over), a short read ends what is
// being read, and a topic run stops at its count or at a topic number 0.
// Offsets come from the file and are not trusted: one that leads outside
// the bytes ends what it belongs to, and an entry tree that loops or nests
// too deep ends where it does. A file is read at most about twice over in
// all: one whose offsets would have it read again and again (many rows
// sharing one long run, entries inside each other's bytes) is damaged, and
// reading ends there with what was read and `damaged` set. Platform-free:
// it works on bytes already fetched.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tsl {

// Bits of the contents header's options: the tabs the control shows
// beside Contents, and the option that opens a search's or the index's
// only result at once.
enum HelpTab : uint32_t { kFindTab = 0x01,
                          kIndexTab = 0x02,
                          kTablesTab = 0x04 };
constexpr uint32_t kOpenSingleResult = 0x10;
// A bit of the contents header's options that the build's writer always
// sets beside the tabs; the control reads no meaning from it.
constexpr uint32_t kContentsOptionsMark = 0x100;

// Bits of the contents header's flags, which the writer and the readers
// share (the whole word the writer puts there is a fixed value of the
// format, beside these).
constexpr uint16_t kContentsHasRows = 0x8000;  // the rows from version on follow
constexpr uint16_t kContentsBackgroundValid = 0x40;
// Bits of the contents header's buttons: the buttons the panes show (the
// build's writer sets every bit).
constexpr uint32_t kContentsButtonOpenClose = 0x001;  // the contents pane's Open/Close
constexpr uint32_t kContentsButtonSortTree = 0x002;   // the contents pane's Sort/Tree
constexpr uint32_t kFindButtonAnd = 0x100;            // the find pane's And
constexpr uint32_t kFindButtonOr = 0x200;             // the find pane's Or
// Bits of a contents entry's flags.
constexpr uint16_t kEntryInContents = 0x0100;  // in the contents tree; its children are read
constexpr uint16_t kEntryContainer = 0x0200;   // a book: it has children
constexpr uint16_t kEntryInTables = 0x2000;    // in the tables list
// Bits of the full-text header's flags.
constexpr uint16_t kFindDigitWords = 0x0008;        // words starting with a digit were indexed
constexpr uint16_t kFindSingleCharacters = 0x0010;  // one-letter words were indexed
// The topic number of a contents entry that is a link, not a page.
constexpr uint32_t kLinkTopicNumber = 0xFFFFFFFF;

struct HelpContentsHeader {
  uint32_t firstEntry = 0;
  uint16_t flags = 0;  // kContentsHasRows, kContentsBackgroundValid
  uint32_t background = 0;
  uint16_t version = 0;    // 0 when the header has no version row
  uint32_t options = 0;    // HelpTab bits, kOpenSingleResult
  uint32_t buttons = 0;    // kContentsButtonOpenClose, ..., kFindButtonOr
  std::string masterName;  // non-empty: a sub-project of the project one folder up
  std::vector<std::string> subProjects;
  std::string projectName;
  std::string fontFace;
  uint16_t fontSize = 0;
  uint32_t textColor = 0;
  bool complete = false;  // every field was read
};

struct HelpEntry {
  uint32_t next = 0;
  uint32_t child = 0;
  uint16_t flags = 0;  // kEntryInContents, kEntryContainer, kEntryInTables
  uint32_t topic = 0;  // kLinkTopicNumber for a link
  std::string title;
  std::string target;  // a link's URL
  std::string file;    // the page without extension ("ffffffff" for a link)
  int parent = -1;     // entry number of the tree parent, -1 at the top
  int depth = 0;       // 0 at the top, 2 more per level
};

// A keyword or word with the topic numbers of its run.
struct HelpTopicList {
  std::string name;
  std::vector<uint32_t> topics;
};

// The contents header; its `complete` tells whether the bytes held it whole.
HelpContentsHeader ReadHelpContentsHeader(std::string_view bytes);
// The entries reachable from the header's first entry, in reading order
// (pre-order of the contents tree); an entry without kEntryInContents is read
// but its children are not. prefix: a sub-project's name, put with "/"
// before the file names of its pages (not of its links).
std::vector<HelpEntry> ReadHelpEntries(std::string_view bytes, const HelpContentsHeader& header,
                                       std::string_view prefix = {}, bool* damaged = nullptr);
// The keywords of an index file, in file order.
std::vector<HelpTopicList> ReadHelpKeywords(std::string_view bytes, bool* damaged = nullptr);
// The lists of a lists file, in file order.
std::vector<HelpTopicList> ReadHelpLists(std::string_view bytes, bool* damaged = nullptr);

// What comes before the stop words of a full-text file.
struct HelpFindHeader {
  uint16_t flags = 0;     // kFindDigitWords, kFindSingleCharacters
  std::string language;   // the build machine's abbreviated language name
  bool complete = false;  // the bytes held it whole
};
// The words of a full-text file, in file order, and its stop words.
std::vector<HelpTopicList> ReadHelpWords(std::string_view bytes,
                                         std::vector<std::string>* stopWords = nullptr,
                                         HelpFindHeader* header = nullptr, bool* damaged = nullptr);

}  // namespace tsl
