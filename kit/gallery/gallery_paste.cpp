/*
 * Reads a gallery item's two files and merges them into the open project. The Rich Text is loaded
 * first, so a missing or empty one ends the paste before any project is read. The item's project
 * lives only for the call and is freed on success and failure alike.
 */
#include "kit/gallery/gallery_paste.h"

#include "common/files/utf8_files.h"
#include "kit/gallery/gallery_fields.h"
#include "kit/gallery/gallery_items.h"
#include "kit/gallery/gallery_resource.h"
#include "kit/kit_internal.h"
#include "common/win/handles.h"

namespace kit {

namespace {

bool ReadItemRtf(const std::string& path, std::string* rtf) {
  const tsl::FileHandle file(
      tsl::OpenFileHandle(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
  if (!file) return false;
  LARGE_INTEGER size{};
  // The limit of 1 GiB keeps the size within the DWORD that ReadFile takes.
  bool whole = GetFileSizeEx(file.get(), &size) && size.QuadPart < 0x40000000;
  if (whole) {
    rtf->resize(static_cast<size_t>(size.QuadPart));
    DWORD read = 0;
    // An empty file counts as read, so the caller can report it as empty rather than unreadable; a
    // short read fails.
    whole = rtf->empty() || (ReadFile(file.get(), rtf->data(), static_cast<DWORD>(rtf->size()), &read, nullptr) &&
                             read == rtf->size());
  }
  return whole;
}

}  // namespace

UINT PasteGalleryItem(KitContext& kit, const std::string& gallery, const std::string& name,
                      const GalleryMergeTarget& target, GalleryPaste* paste, std::string* failedFile,
                      std::string* refusal) {
  *failedFile = GalleryItemFile(gallery, name, ".rtf");
  std::string rtf;
  if (!ReadItemRtf(*failedFile, &rtf)) return IDS_GALLERY_CANT_OPEN_RTF;
  if (rtf.empty()) return IDS_GALLERY_EMPTY;
  *failedFile = GalleryItemFile(gallery, name, ".zep");
  // The item's paths are read from its own folder; the open project's
  // stay those of its folder.
  const std::string openPath = CurrentZepPath(kit);
  RecordNode* item = nullptr;
  const int read = ReadZepProjectFile(kit, nullptr, failedFile->c_str(), &item, 0, refusal);
  // Restored before the result is checked, so a failed read also leaves the open project's path
  // current.
  SetCurrentZepPath(kit, openPath.c_str());
  if (!read || !item) {
    FreeProject(kit, &item);
    return IDS_GALLERY_CANT_READ_PROJECT;
  }
  paste->result = MergeGalleryItem(kit, target, item, rtf, &paste->rtf);
  FreeProject(kit, &item);
  failedFile->clear();
  return 0;
}

}  // namespace kit
