// What this module knows of each catalogue tree beside its fixed layout
// (CatalogueTree crosses modules and has no room to spare): the texts of
// the files it was read from or written as, and the attributes this build
// does not know of its root and sections. CreateCatalogueTree and
// FreeCatalogueTree start and end what is known of a tree.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "interfaces/record_types.h"
#include "winlib/catalogue/catalogue_kept_attributes.h"
#include "winlib/catalogue/catalogue_scanner.h"

// A file's text as the reader takes it (decoded to UTF-8), told apart by
// its length and a hash of its bytes.
struct CatalogueTextIdentity {
  uint64_t hash = 0;
  size_t length = 0;
  bool operator==(const CatalogueTextIdentity&) const = default;
};
CatalogueTextIdentity IdentifyCatalogueText(const char* text, size_t length);

// The text of the file at path as the reader takes it: kRead with its
// identity, kAbsent when there is no such file, kUnreadable when it cannot
// be read (the system's error kept).
enum class CatalogueFileText {
  kRead,
  kAbsent,
  kUnreadable,
};
CatalogueFileText IdentifyCatalogueFile(const char* path, CatalogueTextIdentity* identity);

void ForgetHeldCatalogue(const CatalogueTree* tree);
// A file text the tree was read from or written as.
void NoteHeldText(const CatalogueTree* tree, const CatalogueTextIdentity& identity);
bool HoldsText(const CatalogueTree* tree, const CatalogueTextIdentity& identity);

// The kept attributes of the root or a section element of the tree; a
// section read twice keeps the attributes of both, each name once. False,
// keeping none of them, when they would come to more than
// kKeptAttributeBytes.
[[nodiscard]] bool KeepElementAttributes(const CatalogueTree* tree, CatalogueElement element, const CatalogueAttributes& attributes);
std::string KeptElementAttributes(const CatalogueTree* tree, CatalogueElement element);
