// Word's list paragraphs turned into HTML lists. Word saves a numbered or
// bulleted paragraph as an ordinary paragraph whose number or bullet sits in
// a "<![if !supportLists]>" block, and says in the paragraph's own style
// which list and level it belongs to ("mso-list:l4 level2 lfo6"). The
// marker's visible text says what the reader saw: a bullet (&#183; in
// Symbol, "o", a Wingdings square) makes a "ul", a number or letter ("1.",
// "12.", "a)", "iv.", "2.1.1.") an "ol" with that number. Each item comes
// out at Word's level, and an item whose marker a browser would not draw by
// itself ("1)", "2.1.1.", "-") carries Word's text as its marker.
// Paragraphs that say no level (older pages whose list sits in a paragraph
// style) are told apart by their class.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/files/buffered_file.h"
#include "interfaces/records.h"
#include "convert/convert_host.h"

constexpr int kListLevels = 15;
constexpr int kListClassChars = 127;
// The most of a marker's visible text looked at.
constexpr int kListMarkerChars = 63;

struct ListMarker {
  char element[4];  // "ul" or "ol"
  // ol numbering: 0 decimal, 'a', 'A', 'i', 'I'; ul bullet: 'd' disc,
  // 'c' circle, 's' square, 0 another glyph (its text is the marker).
  char type;
  int32_t start;  // ol: the number of this item (1 for "a)")
  // Word's marker as the reader saw it, blanks trimmed ("1)", "a.", "-");
  // empty for a glyph of a symbol font.
  char text[kListMarkerChars + 1];
};

// Where Word placed a list paragraph: list N of "lN" and level M of
// "levelM" (1 and up); level 0 when the paragraph's style does not say.
struct ListPlacement {
  int32_t list;
  int32_t level;
};

struct ListLevel {
  char element[4];
  char type;
  char className[kListClassChars + 1];
  int32_t list;  // Word's list, -1 for a level opened only to reach a deeper one
  int32_t next;  // ol: the number the next item gets from the browser
};

struct ListLevels {
  int32_t depth;  // levels written and open
  ListLevel levels[kListLevels];
  int32_t listItem;   // the pending paragraph is a list item
  ListMarker marker;  // of the pending item
  ListPlacement placement;
  char className[kListClassChars + 1];  // of the pending item, suffix removed
  int32_t reported;                     // the depth warning was given for this document
};

// The kind of list a marker's visible text (references decoded, non-breaking
// spaces as blanks) stands for; font is the family the marker is set in
// ("Symbol", "Wingdings", "Courier New"; empty when none is named).
ListMarker ClassifyListMarker(std::string_view visibleText, std::string_view font);

// Reads a marker block after its "<![if !supportLists]>" tag up to the
// matching "<![endif]>" (nested blocks counted), writing nothing, and
// classifies it. A block the data ends inside is reported.
ListMarker ReadListMarker(BufferedFile* file, const ConvertHost& host);

// "l4 level2 lfo6" as a placement; level 0 when the text is no placement.
ListPlacement ParseListPlacement(std::string_view value);
// The placement the reader found in a paragraph's own style (kept in the
// tag record's header), and how it is kept there.
ListPlacement ListPlacementOf(const RecordNode* tag);
void SetListPlacement(RecordNode* tag, ListPlacement placement);

// The pending paragraph (of that class, at that placement) is an item of
// the marker's list; its level is settled when it is written.
void BeginListItem(ListLevels* lists, const ConvertHost& host, const ListMarker& marker,
                   const char* paragraphClass, ListPlacement placement = {0, 0});

// Before the paragraph is written: returns the list markup that goes in
// front of its start tag (the levels the paragraph leaves, the levels it
// opens), and turns the paragraph into an "li" (margin-left 0cm,
// text-indent 0pt, Word's number and marker where a browser would draw
// others) when it is a list item. A paragraph that is none closes every
// level. tag may be null (text only: nothing changes).
std::string PrepareListParagraph(ListLevels* lists, const ConvertHost& host, RecordNode* tag);

// The end tags of every open level, innermost first.
std::string CloseListLevels(ListLevels* lists);

// A class with Word's position suffix (CxSpFirst, CxSpMiddle, CxSpLast)
// removed: the paragraphs of one list share it.
std::string ListClassKey(std::string_view className);

// The marker a browser draws by itself for item number of an "ol" of
// that type: "3.", "c.", "iii.".
std::string DefaultListMarker(char type, int32_t number);
