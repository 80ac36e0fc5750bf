// Catalogue files: the company and department catalogues (.tsk), company
// projects (.tsp) and the per-document settings of the document tool
// (.trx) share one XML format with the root element tessaline-catalogue.
// In memory a file is a CatalogueTree (interfaces/record_types.h): nine
// record lists and the document settings. This is the one reader and
// writer of the format; the designer and both add-ins link it.
//
// Records come from the pool of the module that links this library
// (AllocateMemory), so a tree is freed by the module that read it.
//
// Catalogues lie in shared folders that anyone may write, so the reader
// takes every byte as hostile: each value is checked against its field,
// a damaged file is refused with the place and kind of the damage, and the
// tree is then left empty. The writer replaces a file only once the new
// one is complete, so a failed save keeps the old file, and a save goes
// over a file only while it is still the one the tree was read from.
// Attributes of known elements that this build does not know (a newer
// build's, a tool's) are kept with the tree and written back.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "interfaces/record_flags.h"
#include "interfaces/record_types.h"

// Catalogue lists by index (CatalogueTree::lists).
enum : int {
  CATALOGUE_DOCUMENTS = 0,
  CATALOGUE_CONTENT = 1,
  CATALOGUE_PROMPTS = 2,
  CATALOGUE_FOOTERS = 3,
  CATALOGUE_LAYOUTS = 4,
  CATALOGUE_STYLES = 5,
  CATALOGUE_PROPERTIES = 6,
  CATALOGUE_TOPICS = 7,
  CATALOGUE_LINKS = 8,
};

// The fixed sections of a catalogue's content: the level of a section's
// top item (the designer's label of each is the string of that id).
enum : int32_t {
  SECTION_FIRST_DOCUMENT = 12000,
  SECTION_LATER_DOCUMENT = 12001,
  SECTION_NEW_DOCUMENT = 12002,
  SECTION_GALLERY = 12003,
  SECTION_BULLETS = 12004,
  SECTION_NUMBERS = 12005,
  SECTION_TABLES = 12006,
  SECTION_EXTRAS = 12007,
  SECTION_IMAGES = 12008,
};

// The flags of catalogue records are PROMPT_* and ITEM_* of
// interfaces/record_flags.h.

// The items a user makes in a catalogue's content: checked (offered to the
// author), dragged and taking drops; a section the user makes is an open
// container besides.
constexpr uint32_t kCatalogueItemFlags = RECORD_CHECKED | RECORD_MOVABLE | RECORD_ACCEPTSDROP;
constexpr uint32_t kCatalogueSectionFlags = kCatalogueItemFlags | RECORD_EXPANDED | RECORD_CONTAINER;

// Record images the reader gives catalogue items.
enum : int {
  CATALOGUE_IMAGE_SECTION = 4,  // a locked container (fixed section)
  CATALOGUE_IMAGE_ITEM = 10,    // an item without a Word style, a style record
  CATALOGUE_IMAGE_RICH = 18,
  CATALOGUE_IMAGE_STYLED = 53,  // an item with a Word style
  CATALOGUE_IMAGE_FOLDER = 54,  // a container made by the user
};

extern "C" {

// Frees *tree (when set) and makes a new empty one: everything zero but
// print and online, which are kNoColor. Returns the new tree,
// null when memory ran out.
CatalogueTree* CreateCatalogueTree(CatalogueTree** tree);
// Frees the nine lists with their sublists and the root; clears *tree.
void FreeCatalogueTree(CatalogueTree** tree);

}  // extern "C"

// The longest names, in bytes without their end, that an item and a
// style keep.
constexpr size_t kCatalogueItemNameBytes = sizeof(CatalogueItemData::name) - 1;
constexpr size_t kCatalogueStyleNameBytes = sizeof(CatalogueStyleData::name) - 1;

// New records of the catalogue types, zeroed, type and flags set, not
// linked. Null when memory ran out (the last error is then
// ERROR_NOT_ENOUGH_MEMORY), or when the name is longer than the record
// keeps (ERROR_INSUFFICIENT_BUFFER): a name is never cut, since a cut one
// names something else (a style map's Word style that the document does
// not have). A caller with a name from outside measures it against the
// limits above first and tells the user.
RecordNode* NewCataloguePrompt(int controlId);
RecordNode* NewCatalogueItem(uint32_t flags, const char* name);
RecordNode* NewCatalogueStyle(const char* name);
// Copies text into a fixed field, never past it (a cut text ends with a
// whole UTF-8 character); false when it was cut.
[[nodiscard]] bool CopyCatalogueText(char* field, size_t size, const char* text);

// Why a read failed.
enum CatalogueReadStatus : int {
  CATALOGUE_READ_OK = 0,
  CATALOGUE_READ_CANNOT_OPEN,    // missing or unreadable
  CATALOGUE_READ_NOT_CATALOGUE,  // no tessaline-catalogue root element first
  CATALOGUE_READ_NEWER,          // written by a newer build (generator says which)
  CATALOGUE_READ_DAMAGED,        // see reasonId and offset
  CATALOGUE_READ_NO_MEMORY,
};

struct CatalogueReadProblem {
  CatalogueReadStatus status = CATALOGUE_READ_OK;
  int reasonId = 0;          // string id of what is wrong (damaged files)
  uint32_t offset = 0;       // byte of the file where reading stopped
  char element[64] = {};     // the element being read, when known
  char generator[160] = {};  // the program that wrote a newer file
  // Elements this reader does not know, left out of the tree, and their
  // names ("<a>, <b>", each once). The version check refuses a file of a
  // newer build, and the writer writes none of them: they come from a hand
  // or a tool, and a save over the file would lose them without a word.
  int passedOver = 0;
  std::string passedOverNames;
};

// Reads the file into *tree, which is replaced; returns 1 on success. On
// failure *tree is an empty tree and the file is untouched, and a box
// (owner's) names the file and what is wrong with it: a caller never keeps
// the empty tree as the file's content, and never saves it over the file.
[[nodiscard]] int ReadCatalogueFile(HWND owner, HINSTANCE module, CatalogueTree** tree, const char* path);
// The same without any message box: *problem tells what went wrong.
[[nodiscard]] int ReadCatalogueFileChecked(HWND owner, HINSTANCE module, CatalogueTree** tree, const char* path,
                                           CatalogueReadProblem* problem);
// The user text of a failed read (string ids of `module`), naming the file
// whole however long its path; empty for a read that did not fail.
std::string CatalogueReadProblemText(HINSTANCE module, const char* path, const CatalogueReadProblem& problem);

// Writes the tree to path through a temporary file that replaces the old
// one only when complete: 1 on success, 0 when nothing was changed on disk
// (the temporary file is gone too); GetLastError() then says why.
// The root element names `module` (its product name and version) as the
// file's generator. Attributes this build does not know, read with the
// tree, are written back on their elements. It writes over whatever is
// there (a new file, a copy); a save over the tree's own file is
// WriteCatalogueFileOver's.
[[nodiscard]] int WriteCatalogueFile(HWND owner, HINSTANCE module, CatalogueTree* tree, const char* path);
// What a save over a file came to.
enum CatalogueSaveResult : int {
  CATALOGUE_SAVE_FAILED = 0,  // nothing changed on disk; GetLastError() says why
  CATALOGUE_SAVE_WRITTEN = 1,
  // The file there is no longer one the tree was read from or written as
  // (another program or person changed or replaced it): it is left as it is.
  CATALOGUE_SAVE_NOT_AS_READ = 2,
};
// WriteCatalogueFile over a file only while it still holds the text the
// tree was read from or last written as (or none is there, or an empty
// one): a tree never goes over a file it did not read. Writing to another path, such as a
// new file, is WriteCatalogueFile's.
[[nodiscard]] CatalogueSaveResult WriteCatalogueFileOver(HWND owner, HINSTANCE module, CatalogueTree* tree,
                                                         const char* path);
// Whether a save over path may go on. A file there holding elements this
// reader passes over was not read whole, and a save would leave them out:
// the user is asked first (owner's box, No the default), with the file and
// the elements named. True when there is nothing to leave out, or Yes.
[[nodiscard]] bool MaySaveOverCatalogueFile(HWND owner, HINSTANCE module, const char* path);
// WriteCatalogueFileOver once MaySaveOverCatalogueFile lets it. A failure
// is shown in a box (owner's) that names the file and the system's reason,
// and a file changed since it was read in a box that names it. 1 when
// written; 0 also when the user kept the file.
[[nodiscard]] int SaveCatalogueFile(HWND owner, HINSTANCE module, CatalogueTree* tree, const char* path);
