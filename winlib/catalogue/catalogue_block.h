// The layouts of the shared block "TessalineMapping" through which the
// authoring add-in and the designer exchange a catalogue's properties and
// gallery items. Any process may write the block, so every reader is
// bounded by the block and by the fields the texts go into, and refuses a
// block that does not hold together; every writer stays inside the block.
#pragma once

#include <cstddef>
#include <cstdint>

#include "interfaces/records.h"

constexpr size_t kMappingBytes = 0xFFFF;
constexpr char kMappingName[] = "TessalineMapping";

// The properties list: per property its name, value and 32-bit flags (not
// aligned), ended by an empty name. Writes the properties that fit whole
// and the end; the bytes written (0 when not even the end fits). `left`,
// when given, receives the number of properties that did not fit: a list
// read back from the block then lacks them.
[[nodiscard]] size_t WriteCatalogueItemList(const RecordNode* first, char* block, size_t size,
                                            size_t* left = nullptr);

// The messages the authoring add-in sends the designer's main window (class
// "DD_DIALOG") around the block.
enum : uint32_t {
  CATM_GETPROPERTIES = 2066,       // write the properties list into the block; kPropertiesWhole or kPropertiesPartial
  CATM_SETPROPERTIES = 2067,       // take the block's properties list
  CATM_PREPAREGALLERYITEM = 2073,  // clear the level table; 1
  CATM_ADDGALLERYITEM = 2074,      // add the block's gallery item
  CATM_REFRESHGALLERY = 2075,      // refill the gallery page's tree
};

// The designer's answers when asked for its properties list: the whole
// list is in the block, or only its first properties (the rest did not
// fit), which the asker may show but must never hand back as the list.
enum : int { kPropertiesWhole = 1,
             kPropertiesPartial = 2 };

// Reads a properties list into a new list of item records; false, with
// nothing made, when the list runs past the block, has no end, or holds a
// name or value longer than its field.
[[nodiscard]] bool ReadCatalogueItemList(const char* block, size_t size, RecordNode** list);

// One gallery item: its level (1 the top), name, and either its content and
// preview paths or none (a subsection).
struct GalleryItemBlock {
  int32_t level = 0;
  char name[129] = "";
  bool hasPaths = false;
  char content[261] = "";
  char preview[261] = "";
};
constexpr int kGalleryLevels = 16;

// Reads the block; false for a block that runs past its size, lacks an
// end, has texts longer than their fields or a level outside 1-15.
[[nodiscard]] bool ReadGalleryItemBlock(const char* block, size_t size, GalleryItemBlock* item);
// Writes the item; the bytes written, 0 (nothing usable) when it does not
// fit or a text is longer than its field.
[[nodiscard]] size_t WriteGalleryItemBlock(const GalleryItemBlock& item, char* block, size_t size);
