#include "kit/gallery/gallery_items.h"

#include <algorithm>
#include <cstring>

#include "common/text/text_compare.h"
#include "common/files/file_checks.h"
#include "common/files/folder_entries.h"
#include "common/files/temporary_file.h"
#include "common/files/utf8_files.h"
#include "common/paths/path_parts.h"
#include "common/text/system_error_text.h"
#include "common/text/text_encoding.h"
#include "common/win/handles.h"

namespace kit {

namespace {

constexpr size_t kNameCharacters = 256;
const char* const kItemExtensions[] = {".rtf", ".emf", ".zep"};
// The longest name an item's files take: a file of our own beside one of
// them, numbered as far as CreateTemporaryBeside goes.
constexpr char kLongestEnding[] = "~99.$$$";

// Whether the item's files, and ours beside them, are plain files of the
// gallery folder whose paths a MAX_PATH buffer holds whole: the dialogs
// and the macros keep such paths in one, and a cut path names another
// file. Answers the system's reason when not.
bool IsUsableItem(const std::string& gallery, const std::string& name, DWORD* why) {
  if (gallery.empty() || !tsl::IsSafeFileName(name)) {
    *why = ERROR_INVALID_NAME;
    return false;
  }
  if (gallery.size() + 1 + name.size() + std::strlen(kLongestEnding) >= MAX_PATH) {
    *why = ERROR_FILENAME_EXCED_RANGE;
    return false;
  }
  return true;
}

// Refuses an item that is not usable: the file named is the first the
// action would have touched, and the system's reason is kept.
bool RefusedItem(const std::string& gallery, const std::string& name, const char* extension, std::string* failedFile) {
  DWORD why = 0;
  if (IsUsableItem(gallery, name, &why)) return false;
  if (failedFile) *failedFile = GalleryItemFile(gallery, name, extension);
  SetLastError(why);
  return true;
}

bool WriteBytes(const std::string& path, const std::string& bytes) {
  tsl::FileHandle file(tsl::OpenFileHandle(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                           FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  DWORD written = 0;
  const bool whole = WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                     written == bytes.size();
  // The file is whole only once it closed.
  return file.close() && whole;
}

// A new file of our own beside the item's file, for its new or its old
// content while the three are swapped: "<name>.$$$" and the like, which no
// item's file is, and never a file that was already there (an item may
// be called "X.old" or "X.new"). Empty when none could be made.
std::string ReserveBeside(const std::string& target) {
  std::string reserved;
  const tsl::FileHandle file(tsl::CreateTemporaryBeside(target.c_str(), &reserved));
  if (!file) return std::string();
  return reserved;
}

// A file of ours that stays beside the items: "path" (the system's reason).
void NoteLeftBeside(const std::string& path, std::vector<std::string>* leftBeside) {
  if (leftBeside) leftBeside->push_back("\"" + path + "\" (" + tsl::SystemErrorText(GetLastError()) + ")");
}

bool WritePicture(const std::string& path, HENHMETAFILE picture) {
  if (!picture) return false;
  const tsl::EnhMetaFileHandle copy(CopyEnhMetaFileW(picture, tsl::WidePath(path.c_str()).c_str()));
  return copy.valid();
}

}  // namespace

std::string GalleryItemName(std::string_view typed) {
  std::string name;
  for (char c : typed.substr(0, kNameCharacters))
    name.push_back(static_cast<unsigned char>(c) < 32 || std::strchr("\\/:*?\"<>|", c) ? '_' : c);
  const size_t first = name.find_first_not_of(" .");
  if (first == std::string::npos) return {};
  const size_t last = name.find_last_not_of(" .");
  name = name.substr(first, last - first + 1);
  return tsl::IsSafeFileName(name) ? name : std::string();
}

std::string GalleryItemFile(const std::string& gallery, const std::string& name, const char* extension) {
  return gallery + "\\" + name + extension;
}

bool GalleryItemExists(const std::string& gallery, const std::string& name) {
  DWORD why = 0;
  if (!IsUsableItem(gallery, name, &why)) return false;
  for (const char* extension : kItemExtensions)
    if (tsl::IsExistingFile(GalleryItemFile(gallery, name, extension))) return true;
  return false;
}

std::vector<std::string> ListGalleryItems(const std::string& gallery, DWORD* notListed) {
  std::vector<std::string> names;
  // Every entry is listed and the extension checked here: a pattern would
  // also match longer extensions under their short names.
  const DWORD listing = tsl::ListFolder((gallery + "\\*").c_str(), [&](const WIN32_FIND_DATAA& found) {
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return true;
    const std::string name = found.cFileName;
    const size_t dot = name.find_last_of('.');
    if (dot == std::string::npos || !EqualNoCase(name.c_str() + dot, ".zep")) return true;
    // An item whose files could not be named whole is no item of the
    // gallery's: nothing could read, replace or delete it.
    DWORD why = 0;
    if (IsUsableItem(gallery, name.substr(0, dot), &why)) names.push_back(name.substr(0, dot));
    return true;
  });
  // A gallery folder that is not there holds no items.
  *notListed = listing == ERROR_PATH_NOT_FOUND ? ERROR_SUCCESS : listing;
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return CompareNoCase(a.c_str(), b.c_str()) < 0; });
  return names;
}

bool SaveGalleryItem(const std::string& gallery, const std::string& name, const GalleryItemContent& content,
                     std::string* failedFile, std::vector<std::string>* leftBeside) {
  if (RefusedItem(gallery, name, kItemExtensions[0], failedFile)) return false;
  // The new files lie aside in files of our own until all three are
  // written.
  std::string aside[3];
  std::string target[3];
  for (int i = 0; i < 3; ++i) {
    target[i] = GalleryItemFile(gallery, name, kItemExtensions[i]);
    aside[i] = ReserveBeside(target[i]);
  }
  const bool written[3] = {
      !aside[0].empty() && !content.rtf.empty() && WriteBytes(aside[0], content.rtf),
      !aside[1].empty() && WritePicture(aside[1], content.picture),
      !aside[2].empty() && content.writeProject && content.writeProject(aside[2].c_str(), content.projectContext),
  };
  for (int i = 0; i < 3; ++i) {
    if (written[i]) continue;
    // Our own files beside the item: one left is litter, never the item,
    // and the author learns of it.
    for (const std::string& path : aside) {
      if (!path.empty() && !tsl::RemoveFileIfPresent(path)) NoteLeftBeside(path, leftBeside);
    }
    if (failedFile) *failedFile = target[i];
    return false;
  }
  // The old files step aside too, and come back when a swap fails.
  std::string old[3];
  bool kept[3] = {};
  bool swapped = true;
  int moved = 0;
  for (int i = 0; i < 3 && swapped; ++i) {
    kept[i] = tsl::IsExistingFile(target[i]);
    if (kept[i]) old[i] = ReserveBeside(target[i]);
    if (kept[i] && (old[i].empty() || !tsl::MoveFileTo(target[i].c_str(), old[i].c_str(),
                                                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))) {
      kept[i] = false;
      swapped = false;
    } else if (!tsl::MoveFileTo(aside[i].c_str(), target[i].c_str(), MOVEFILE_WRITE_THROUGH)) {
      swapped = false;
    } else {
      moved = i + 1;
      // The name is free again, and the next old file may be reserved
      // under it: it no longer names a file of ours to clear away.
      aside[i].clear();
    }
    if (!swapped && failedFile) *failedFile = target[i];
  }
  // The ".$$$" files are ours: one that cannot go is litter beside the
  // item, never a part of it, and is named to the author.
  for (int i = 0; i < 3; ++i) {
    if (swapped) {
      if (!old[i].empty() && !tsl::RemoveFileIfPresent(old[i])) NoteLeftBeside(old[i], leftBeside);
      continue;
    }
    // The new file moved in goes, so that the old one can come back over it.
    if (i < moved) (void)tsl::DeleteFileAt(target[i].c_str());
    // An old file that cannot go back stays in its ".$$$" file rather than
    // being lost.
    if (kept[i] && !old[i].empty()) {
      if (!tsl::MoveFileTo(old[i].c_str(), target[i].c_str(), MOVEFILE_REPLACE_EXISTING))
        NoteLeftBeside(old[i], leftBeside);
    } else if (!old[i].empty() && !tsl::RemoveFileIfPresent(old[i])) {
      NoteLeftBeside(old[i], leftBeside);
    }
    if (!aside[i].empty() && !tsl::RemoveFileIfPresent(aside[i])) NoteLeftBeside(aside[i], leftBeside);
  }
  if (!swapped) return false;
  // A preview of the old item would show the old picture: one that stays
  // is only a picture, and the item is saved.
  (void)tsl::DeleteFileAt(GalleryItemFile(gallery, name, ".bmp").c_str());
  return true;
}

bool DeleteGalleryItem(const std::string& gallery, const std::string& name, std::string* failedFile) {
  if (RefusedItem(gallery, name, ".emf", failedFile)) return false;
  bool whole = true;
  DWORD error = 0;
  for (const char* extension : {".emf", ".bmp", ".rtf", ".zep"}) {
    const std::string file = GalleryItemFile(gallery, name, extension);
    if (tsl::RemoveFileIfPresent(file) || !whole) continue;
    whole = false;
    error = GetLastError();
    if (failedFile) *failedFile = file;
  }
  if (!whole) SetLastError(error);
  return whole;
}

}  // namespace kit
