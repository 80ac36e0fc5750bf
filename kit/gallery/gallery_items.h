// The document gallery's items: three files of one base name in the
// gallery folder (".rtf" the Word selection, ".emf" its picture, ".zep"
// the project its fields come from) and an optional ".bmp" preview. An
// item's name comes from the author: it is made a plain file name of the
// gallery folder, so no name reaches outside it.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

namespace kit {

// The author's name as an item name: characters a file name cannot hold
// (separators, drive colons, wildcards, quotes, angle brackets, pipes,
// control bytes) become "_", leading and trailing blanks and dots go.
// Empty when nothing usable is left or the name is a device's.
std::string GalleryItemName(std::string_view typed);

// The item's file of the extension (".rtf", ".emf", ".zep", ".bmp").
std::string GalleryItemFile(const std::string& gallery, const std::string& name, const char* extension);

// Every function below refuses, on its own, a gallery folder and item name
// whose files are no plain files of the folder (a name GalleryItemName
// would not give) or whose paths, with ours beside them, are too long for
// a MAX_PATH buffer: a saver or deleter fails naming the item's first file
// (ERROR_INVALID_NAME, ERROR_FILENAME_EXCED_RANGE), such an item does not
// exist and is not listed.

// Whether any file of the item exists.
bool GalleryItemExists(const std::string& gallery, const std::string& name);

// The names of the items (base names of the ".zep" files), sorted without
// regard to case. *notListed: ERROR_SUCCESS when the folder was listed to
// its end (or is not there), else why not; the names are then those found
// before the system stopped.
std::vector<std::string> ListGalleryItems(const std::string& gallery, DWORD* notListed);

// The new content of an item, written whole or not at all.
struct GalleryItemContent {
  std::string rtf;                 // the selection's Rich Text Format bytes
  HENHMETAFILE picture = nullptr;  // copied, not owned
  // Writes the project into the path; false on failure.
  bool (*writeProject)(const char* path, void* context) = nullptr;
  void* projectContext = nullptr;
};

// Writes the three files beside the item under temporary names and then
// swaps them in, so a failure leaves the old item whole and no part of the
// new one. On failure names the file that could not be written. A file of
// those temporary names that cannot go (an old file that cannot come back
// stays in one rather than being lost) is added to leftBeside as "path"
// (the system's reason).
[[nodiscard]] bool SaveGalleryItem(const std::string& gallery, const std::string& name, const GalleryItemContent& content,
                                   std::string* failedFile, std::vector<std::string>* leftBeside = nullptr);

// Deletes the item's ".emf", ".bmp", ".rtf" and ".zep" files (those it
// has). False when one stays, naming the first such file, with the
// system's error kept.
[[nodiscard]] bool DeleteGalleryItem(const std::string& gallery, const std::string& name, std::string* failedFile);

}  // namespace kit
