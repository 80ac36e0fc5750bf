// Keeping the attributes of known elements that this build does not know.
#include "winlib/catalogue/catalogue_kept_attributes.h"

#include <cstring>
#include <vector>

#include "interfaces/record_types.h"

namespace {

// Whether the attribute format names `name` (exactly, as the parser
// compares): format names stand before "=" outside the quoted values.
bool FormatNames(const char* format, const std::string& name) {
  // With no format every attribute of the element counts as unknown and is kept.
  if (!format) return false;
  const char* p = format;
  while (*p) {
    while (*p == ' ') ++p;
    const char* start = p;
    while (*p && *p != '=' && *p != ' ') ++p;
    // Lengths are compared first, so "select" does not match a format's "selected".
    if (static_cast<size_t>(p - start) == name.size() && name.compare(0, name.size(), start, p - start) == 0)
      return true;
    if (*p == '=') ++p;
    if (*p == '"' || *p == '\'') {
      // Steps over the quoted value, so that words inside it are not taken for names.
      const char quote = *p++;
      while (*p && *p != quote) ++p;
      if (*p) ++p;
    }
  }
  return false;
}

bool Holds(const CatalogueAttributes& attributes, const std::string& name) {
  for (const CatalogueAttribute& attribute : attributes) {
    if (attribute.first == name) return true;
  }
  return false;
}

// Pool items come in sizes of their own pages: kept texts take the next
// power of two, so that a catalogue of many lengths fills few pages.
unsigned PropertySize(size_t textBytes) {
  // A node and text needing 100 bytes together get 128; exactly 64 stays 64.
  unsigned size = 64;
  while (size < sizeof(RecordNode) + textBytes + 1) size *= 2;
  return size;
}

}  // namespace

CatalogueAttributes UnknownAttributes(const char* values, const char* format) {
  CatalogueAttributes unknown;
  // Only an empty name ends the walk; an empty value is just its zero byte. The strings are
  // copied, so the result does not depend on the scan buffer.
  for (const char* name = values; name && *name;) {
    const char* value = name + strlen(name) + 1;
    if (!FormatNames(format, name) && !Holds(unknown, name)) unknown.emplace_back(name, value);
    name = value + strlen(value) + 1;
  }
  return unknown;
}

// On a shared name the value already in kept wins.
void MergeAttributes(CatalogueAttributes* kept, const CatalogueAttributes& more) {
  for (const CatalogueAttribute& attribute : more) {
    if (!Holds(*kept, attribute.first)) kept->push_back(attribute);
  }
}

std::string AttributesText(const CatalogueAttributes& attributes) {
  std::string text;
  for (const CatalogueAttribute& attribute : attributes) {
    if (!text.empty()) text += ' ';
    text += attribute.first;
    text += "=\"";
    for (const char c : attribute.second) {
      // Without the unsigned cast, UTF-8 bytes above 127 could be negative and pass for control
      // bytes. A tab becomes &#9; and a double quote &#34;. An ampersand stays, since the value is
      // still escaped and would otherwise be escaped twice.
      const auto byte = static_cast<unsigned char>(c);
      if (byte < 32 || c == '"') {
        text += "&#" + std::to_string(byte) + ";";
      } else {
        text += c;
      }
    }
    text += '"';
  }
  return text;
}

std::string WithKeptAttributes(const char* written, const std::string& kept) {
  std::string text = written ? written : "";
  if (!kept.empty()) {
    if (!text.empty()) text += ' ';
    text += kept;
  }
  return text;
}

bool KeepAttributesOn(RecordNode* record, const std::string& text) {
  const unsigned size = PropertySize(text.size());
  auto* property = static_cast<RecordNode*>(AllocateMemory(size));
  if (!property) return false;
  property->type = REC_CATALOGUE_ATTRIBUTES;
  memcpy(property + 1, text.c_str(), text.size() + 1);
  // Property records chain through their own properties field. The new one goes in front, so
  // KeptAttributesOf finds the text added last.
  property->parent = record;
  property->properties = record->properties;
  record->properties = property;
  return true;
}

// The pointer leads into the property record and is good only while that record lives. It is never
// null.
const char* KeptAttributesOf(const RecordNode* record) {
  for (const RecordNode* property = record->properties; property; property = property->properties) {
    if (property->type == REC_CATALOGUE_ATTRIBUTES) return reinterpret_cast<const char*>(property + 1);
  }
  return "";
}

bool CopyKeptAttributes(const RecordNode* record, RecordNode* copy) {
  const char* kept = KeptAttributesOf(record);
  // Having nothing to copy is a success and allocates nothing.
  return !*kept || KeepAttributesOn(copy, kept);
}

// Reads the texts of replaced, so call it before those records are freed. With A, A, B replacing
// A, C, A, the first A takes the first old A, the second A the last, and B gets nothing. Only the
// top level is matched, not children. On false, earlier items already have their attributes.
bool KeepAttributesOfReplaced(RecordNode* list, const RecordNode* replaced) {
  std::vector<const RecordNode*> left;
  for (const RecordNode* item = replaced; item; item = item->next) {
    if (item->type == REC_CATALOGUE_ITEM) left.push_back(item);
  }
  for (RecordNode* item = list; item; item = item->next) {
    if (item->type != REC_CATALOGUE_ITEM) continue;
    const char* name = RecordData<CatalogueItemData>(item)->name;
    for (const RecordNode*& was : left) {
      if (!was || strcmp(RecordData<CatalogueItemData>(was)->name, name) != 0) continue;
      if (!CopyKeptAttributes(was, item)) return false;
      // Clearing the slot, not erasing it, marks the old item as taken and keeps the others in
      // order for later items of the same name.
      was = nullptr;
      break;
    }
  }
  return true;
}
