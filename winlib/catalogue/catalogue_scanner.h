// The tag scanner of catalogue files and their element table. The scanner
// reads one tag at a time: its name, its kind and its attribute pairs.
#pragma once

#include <cstdint>

#include "common/files/buffered_file.h"

// Elements by their place in the table; an element the table lacks is
// CATALOGUE_ELEMENT_OTHER.
enum CatalogueElement : int {
  CATALOGUE_ELEMENT_XML = 0,
  CATALOGUE_ELEMENT_ROOT,
  CATALOGUE_ELEMENT_DOCUMENTS,
  CATALOGUE_ELEMENT_CONTENT,
  CATALOGUE_ELEMENT_PROMPTS,
  CATALOGUE_ELEMENT_PROPERTIES,
  CATALOGUE_ELEMENT_TOPICS,
  CATALOGUE_ELEMENT_LINKS,
  CATALOGUE_ELEMENT_FOOTERS,
  CATALOGUE_ELEMENT_LAYOUTS,
  CATALOGUE_ELEMENT_STYLES,
  CATALOGUE_ELEMENT_PROMPT,
  CATALOGUE_ELEMENT_ITEM,
  CATALOGUE_ELEMENT_STYLE,
  CATALOGUE_ELEMENT_OTHER,
};

struct CatalogueElementFormat {
  const char* name;
  const char* attributes;  // FormatXmlAttributes format, or null
};
extern const CatalogueElementFormat kCatalogueElements[CATALOGUE_ELEMENT_OTHER];

enum CatalogueTagKind : int {
  CATALOGUE_TAG_EMPTY = 0,  // a processing instruction or an element without children
  CATALOGUE_TAG_END = 1,
  CATALOGUE_TAG_START = 2,  // a start tag whose children follow
};

// Values hold escaped text of up to five bytes per character of a field;
// the largest element (documents) fits with room to spare.
constexpr int kCatalogueTagNameBytes = 128;
constexpr int kCatalogueAttributeBytes = 16384;

struct CatalogueScanState {
  BufferedFile* file;
  char name[kCatalogueTagNameBytes];
  // name, 0, value, 0, ..., an empty name (values still escaped)
  char attributes[kCatalogueAttributeBytes];
  CatalogueTagKind kind;
  CatalogueElement element;
  int damage;  // string id of the damage found, 0 while the tags are sound
};

// Reads the next tag. Returns 0 at the end of the data, or when the tag is
// damaged (then `damage` names what is wrong).
int ScanCatalogueTag(CatalogueScanState* state);
