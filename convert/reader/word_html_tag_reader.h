// The tag reader of the topic writer: one Word HTML tag at a time from a
// BufferedFile into a TagRecord (REC_TAG) with its inline style as a second
// TagRecord. Word's "mso-" style declarations are dropped here, except those
// later steps need; what was seen is reported as a StyleKind.
#pragma once

#include <string_view>

#include "common/files/buffered_file.h"
#include "interfaces/record_types.h"
#include "interfaces/records.h"

// The kind of the last style declaration read with a tag.
enum StyleKind : int32_t {
  STYLE_OTHER = 0,
  STYLE_FOOTNOTE_LIST = 1,   // mso-element:footnote-list
  STYLE_FOOTNOTE = 2,        // mso-element:footnote
  STYLE_PAGEREF_FIELD = 3,   // mso-field-code:PAGEREF ...
  STYLE_REF_FIELD = 4,       // mso-field-code:REF ...
  STYLE_FOOTNOTE_ID = 5,     // mso-footnote-id
  STYLE_GROUP_BOOKMARK = 6,  // mso-bookmark:DIV_..., _DIV_..., SPAN_...
  STYLE_TAB_COUNT = 7,       // mso-tab-count (list markers classified)
  STYLE_LIST = 8,            // mso-list (list markers classified)
  STYLE_SUBDOCUMENT = 9,     // mso-subdocument
};

// Limits of what a tag keeps; longer names and values are cut.
constexpr int kTagNameChars = 131;
constexpr int kAttributeNameChars = 63;
constexpr int kAttributeValueChars = 511;
// The most attributes one element keeps; the rest are read past and the
// cut reported. Word writes a few dozen at the most.
constexpr int kTagAttributesKept = 1024;
// The most of one style attribute that is looked at.
constexpr int kStyleAttributeChars = 16384;

// Whether a tag record is an end tag ("/p").
inline bool IsEndTag(const RecordNode* tag) { return RecordData<TagRecord>(tag)->name[0] == '/'; }

// Reads one tag right after its "<", up to and including ">". kind (may be
// null) gets the StyleKind of the tag's style. Returns null only when the
// pool has no memory for the tag or its style (ERROR_NOT_ENOUGH_MEMORY). When the data ends inside the tag, the record holds
// what was read and file->done is set: the caller reports it.
RecordNode* ReadTagRecord(BufferedFile* file, StyleKind* kind, int classifyListMarkers);

// Reads a style attribute's value (quoted, or unquoted up to a blank or
// ">") into *style: a style TagRecord of the declarations kept, or null
// when none was kept. False (and *style null) when the pool had no memory
// for the record: the element's style is not known, which is not the same
// as its having none. An "mso-list" placement ("l4 level2 lfo6") is kept
// with owner (when given), whether or not the declaration is.
[[nodiscard]] bool ReadStyleAttribute(BufferedFile* file, StyleKind* kind, int classifyListMarkers,
                                      RecordNode** style, RecordNode* owner = nullptr);

// The StyleKind of one declaration, and whether it is kept (not an "mso-"
// property, or one of the field codes, group bookmarks and, classified,
// list markers). value's leading blanks are skipped.
StyleKind ClassifyStyleDeclaration(std::string_view property, std::string_view value,
                                   int classifyListMarkers, bool* keep);
// Stores a kept declaration in the style record and its kind through kind.
// Both texts are zero-ended just past their views (as
// ForEachStyleDeclaration hands them on).
void ClassifyStyleProperty(RecordNode* style, std::string_view property, std::string_view value,
                           StyleKind* kind, int classifyListMarkers);

// Calls visit(property, value) for each "property:value" of a declaration
// list, split at semicolons outside quoted text: the property lower-cased
// and cut to kAttributeNameChars, the value cut to kAttributeValueChars,
// both without surrounding blanks (tab, CR and LF count as blanks), and
// each zero-ended just past its view.
void ForEachStyleDeclaration(std::string_view text,
                             void (*visit)(void* context, std::string_view property, std::string_view value),
                             void* context);

// Frees a tag with its style and values; *tag becomes null.
void DeleteTagRecord(RecordNode** tag);
// A deep copy (style and values); null when memory runs out.
RecordNode* CopyTagRecord(const RecordNode* tag);
// Makes *copy (null, or a copy made before that stands alone) a deep copy
// of `tag`, reusing its record, values' block and style record where they
// serve; false, with *copy null, when memory runs out.
[[nodiscard]] bool CopyTagRecordOver(RecordNode** copy, const RecordNode* tag);

// Elements without content to skip ("br", "img", "meta", ...).
bool IsEmptyElement(std::string_view name);

// Blanks are character 32 only.
const char* SkipSpaces(const char* text);
void TrimTrailingSpaces(char* text);
void TrimSpaces(char* text);

struct ConvertHost;
// ReadTagRecord for the walks over a document: a tag that the data ends
// inside is reported (level 3, with its name) and null is returned, so
// that nothing half-read is written; a tag that memory ran out for is
// reported as an error with the file, and null is returned.
RecordNode* ReadNextTag(BufferedFile* file, const ConvertHost& host, StyleKind* kind,
                        int classifyListMarkers);
// After a tag named "%" or "?": reads up to and including "%>" or "?>";
// each byte read goes to sink when given.
void ReadServerBlock(BufferedFile* file, char kind, void (*sink)(void* context, char c),
                     void* context);
