// Attributes of known catalogue elements that this build does not know.
// A newer build, a tool or a hand may add an attribute to an element this
// reader does know; it is kept as it was read and written back beside the
// attributes the writer writes, so that a save never drops it unseen.
// A record's kept attributes ride on it as a property record
// (REC_CATALOGUE_ATTRIBUTES), so they move, and go, with the record.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "interfaces/records.h"

// An attribute as the scanner read it: its name and its value still in
// the file's escaped form.
using CatalogueAttribute = std::pair<std::string, std::string>;
using CatalogueAttributes = std::vector<CatalogueAttribute>;

// The most text of kept attributes one element carries (as written). The
// element's own attributes, every byte of them escaped, and these still
// fit the scanner's attribute buffer when the file is read back.
constexpr size_t kKeptAttributeBytes = 4096;

// The attributes of a scanned tag (name, 0, value, 0, ..., an empty name)
// whose names the element's attribute format (FormatXmlAttributes form,
// null for none) does not name, in the tag's order, each name once.
CatalogueAttributes UnknownAttributes(const char* values, const char* format);
// Adds the attributes of `more` whose names `kept` does not hold yet.
void MergeAttributes(CatalogueAttributes* kept, const CatalogueAttributes& more);
// The attributes as the writer writes them: name="value" apart by blanks.
// A value keeps its references as read; a control byte or a double quote
// in it (a value the file quoted with apostrophes) becomes a reference, so
// that the value reads back the same.
std::string AttributesText(const CatalogueAttributes& attributes);
// `written` (an element's own attributes) followed by `kept`.
std::string WithKeptAttributes(const char* written, const std::string& kept);

// A property record holding the text, linked to record; false when no
// memory was left (nothing is linked then).
[[nodiscard]] bool KeepAttributesOn(RecordNode* record, const std::string& text);
// The kept attributes' text of a record, or an empty text.
const char* KeptAttributesOf(const RecordNode* record);

// Gives copy, a record made anew with record's fields and none of its own
// kept attributes, those of record: they follow the record wherever the
// program copies it. False when no memory was left (copy has none then).
[[nodiscard]] bool CopyKeptAttributes(const RecordNode* record, RecordNode* copy);
// Gives each item of `list`, which is to replace the items of `replaced`
// (the add-in's properties the catalogue's), the kept attributes of the
// item it replaces: the first of `replaced` of its name that no earlier
// item of the list took. False when no memory was left.
[[nodiscard]] bool KeepAttributesOfReplaced(RecordNode* list, const RecordNode* replaced);
