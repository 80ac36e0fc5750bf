// Word's list paragraphs turned into HTML lists. Word saves a numbered or
// bulleted paragraph as an ordinary paragraph whose number or bullet sits in
// a "<![if !supportLists]>" block; the marker's visible text says which
// list it is: a bullet (&#183;, "o", a Symbol or Wingdings character) makes
// a "ul", a number or letter ("1.", "12.", "a)", "iv.") an "ol" with that
// start. Levels are told apart by the paragraph's class.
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
  char type;        // ol numbering: 0 decimal, 'a', 'A', 'i', 'I'
  int32_t start;    // ol: the number of this item (1 for "a)")
};

struct ListLevel {
  char element[4];
  char type;
  char className[kListClassChars + 1];
};

struct ListLevels {
  int32_t depth;        // open levels, the one waiting to open included
  ListLevel levels[kListLevels];
  int32_t startNumber;  // of the level waiting to open
  int32_t openPending;  // the innermost level is still to be written
  int32_t listItem;     // the pending paragraph is a list item
  int32_t keepDepth;    // levels the pending item keeps open
  int32_t reported;     // the depth warning was given for this document
};

// The kind of list a marker's visible text (references decoded, non-breaking
// spaces as blanks) stands for; symbolFont when the marker is set in a
// symbol font (its character is then a bullet whatever it reads as).
ListMarker ClassifyListMarker(std::string_view visibleText, bool symbolFont);

// Reads a marker block after its "<![if !supportLists]>" tag up to the
// matching "<![endif]>" (nested blocks counted), writing nothing, and
// classifies it. A block the data ends inside is reported.
ListMarker ReadListMarker(BufferedFile* file, const ConvertHost& host);

// The pending paragraph (of that class) is an item of the marker's list:
// an open level of the same element and class becomes its level, else a
// new level opens one deeper (beyond kListLevels the item stays at the
// last level; reported once).
void BeginListItem(ListLevels* lists, const ConvertHost& host, const ListMarker& marker,
                   const char* paragraphClass);

// Before the paragraph is written: returns the list markup that goes in
// front of its start tag (the level waiting to open; the levels the
// paragraph leaves), and turns the paragraph into an "li" (margin-left 0cm,
// text-indent 0pt) when it stays in a list. tag may be null (text only).
std::string PrepareListParagraph(ListLevels* lists, RecordNode* tag);

// The end tags of every open level, innermost first.
std::string CloseListLevels(ListLevels* lists);

// A class with Word's position suffix (CxSpFirst, CxSpMiddle, CxSpLast)
// removed: the paragraphs of one list share it.
std::string ListClassKey(std::string_view className);
