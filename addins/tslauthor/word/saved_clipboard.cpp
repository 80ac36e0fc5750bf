/*
 * Sets the clipboard's contents aside as copies of its own, puts them back later, and in between
 * reads topics from the RTF found there. A successful SaveClipboard is to be followed by
 * RestoreClipboard or FreeSavedClipboard, which hand over or free the copies. CopyFormatData and
 * FreeFormatData choose by the same format numbers, so a format copied in a special way needs its
 * matching release.
 */
#include "addins/tslauthor/word/saved_clipboard.h"

#include <string_view>

#include "common/text/text_compare.h"
#include "addins/tslauthor/word/rtf_contents.h"
#include "common/win/handles.h"

namespace author {

namespace {

// The clipboard is held by another program for a moment now and then.
bool OpenClipboardSoon(HWND window) {
  // Ten tries with 20 ms after each: the call gives up after about 200 ms.
  for (int attempt = 0; attempt < 10; ++attempt) {
    if (OpenClipboard(window)) return true;
    Sleep(20);
  }
  return false;
}

// Copies a global memory block byte for byte. The source stays with its owner, and null means that
// it was empty or that locking or allocating failed.
HANDLE CopyGlobal(HANDLE source) {
  const SIZE_T size = GlobalSize(source);
  if (!size) return nullptr;
  const void* from = GlobalLock(source);
  if (!from) return nullptr;
  HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, size);
  if (void* to = copy ? GlobalLock(copy) : nullptr) {
    memcpy(to, from, size);
    GlobalUnlock(copy);
  } else if (copy) {
    GlobalFree(copy);
    copy = nullptr;
  }
  GlobalUnlock(source);
  return copy;
}

HANDLE CopyPalette(HPALETTE source) {
  PALETTEENTRY entries[256];
  const UINT count = GetPaletteEntries(source, 0, 256, entries);
  if (!count) return nullptr;
  // LOGPALETTE declares a single entry; this has the same layout with room for 256.
  struct {
    WORD version, count;
    PALETTEENTRY entries[256];
  } palette = {0x300, static_cast<WORD>(count), {}};
  memcpy(palette.entries, entries, count * sizeof(PALETTEENTRY));
  return CreatePalette(reinterpret_cast<LOGPALETTE*>(&palette));
}

// A METAFILEPICT block holds a metafile handle: both are copied.
HANDLE CopyMetafilePicture(HANDLE source) {
  const auto* from = static_cast<const METAFILEPICT*>(GlobalLock(source));
  if (!from) return nullptr;
  METAFILEPICT picture = *from;
  GlobalUnlock(source);
  // The picture was copied by value, so replacing its handle leaves the clipboard's block
  // untouched. From here on the new metafile is ours and is deleted if the block cannot be made.
  picture.hMF = CopyMetaFileA(picture.hMF, nullptr);
  if (!picture.hMF) return nullptr;
  HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, sizeof(METAFILEPICT));
  if (auto* to = copy ? static_cast<METAFILEPICT*>(GlobalLock(copy)) : nullptr) {
    *to = picture;
    GlobalUnlock(copy);
    return copy;
  }
  if (copy) GlobalFree(copy);
  DeleteMetaFile(picture.hMF);
  return nullptr;
}

HANDLE CopyFormatData(UINT format, HANDLE data) {
  switch (format) {
    case CF_BITMAP:
    case CF_DSPBITMAP: return CopyImage(data, IMAGE_BITMAP, 0, 0, 0);
    case CF_ENHMETAFILE:
    case CF_DSPENHMETAFILE: return CopyEnhMetaFile(static_cast<HENHMETAFILE>(data), nullptr);
    case CF_METAFILEPICT:
    case CF_DSPMETAFILEPICT: return CopyMetafilePicture(data);
    case CF_PALETTE: return CopyPalette(static_cast<HPALETTE>(data));
    // The clipboard's owner draws this format itself, so there is no data to copy.
    case CF_OWNERDISPLAY: return nullptr;
    default:
      // Private and GDI-object formats hold handles only their owner knows.
      if ((format >= CF_PRIVATEFIRST && format <= CF_PRIVATELAST) ||
          (format >= CF_GDIOBJFIRST && format <= CF_GDIOBJLAST))
        return nullptr;
      return CopyGlobal(data);
  }
}

void FreeFormatData(UINT format, HANDLE data) {
  if (!data) return;
  switch (format) {
    case CF_BITMAP:
    case CF_DSPBITMAP:
    case CF_PALETTE: {
      // The copy was ours: its owner deletes it here.
      const tsl::GdiObject<HGDIOBJ> copy(static_cast<HGDIOBJ>(data));
      break;
    }
    case CF_ENHMETAFILE:
    case CF_DSPENHMETAFILE: {
      const tsl::EnhMetaFileHandle copy(static_cast<HENHMETAFILE>(data));
      break;
    }
    case CF_METAFILEPICT:
    case CF_DSPMETAFILEPICT:
      // Freeing the block does not free the metafile it names, so that goes first, while the
      // handle can still be read.
      if (auto* picture = static_cast<METAFILEPICT*>(GlobalLock(data))) {
        DeleteMetaFile(picture->hMF);
        GlobalUnlock(data);
      }
      GlobalFree(data);
      break;
    default: GlobalFree(data); break;
  }
}

}  // namespace

// If the clipboard cannot be opened the result is empty and the clipboard keeps its contents.
SavedClipboard SaveClipboard(HWND window) {
  SavedClipboard saved;
  if (!OpenClipboardSoon(window)) return saved;
  for (UINT format = EnumClipboardFormats(0); format; format = EnumClipboardFormats(format)) {
    SavedClipboardFormat record;
    record.format = format;
    // Ids from 0xC000 up are registered at run time, so the name is kept to find the id again.
    if (format > 0xBFFF) {
      char name[65] = "";
      if (!GetClipboardFormatNameA(format, name, sizeof(name))) continue;
      record.name = name;
    }
    HANDLE data = GetClipboardData(format);
    record.data = data ? CopyFormatData(format, data) : nullptr;
    if (record.data) saved.push_back(std::move(record));
  }
  // The handles from GetClipboardData belong to the clipboard and die here, which is why the
  // copies are made first.
  EmptyClipboard();
  CloseClipboard();
  return saved;
}

void RestoreClipboard(HWND window, SavedClipboard* saved) {
  if (!OpenClipboardSoon(window)) {
    FreeSavedClipboard(saved);
    return;
  }
  // Besides clearing the contents, this makes the window the clipboard's owner, which
  // SetClipboardData relies on.
  EmptyClipboard();
  for (SavedClipboardFormat& record : *saved) {
    const UINT format = record.format > 0xBFFF ? RegisterClipboardFormatA(record.name.c_str()) : record.format;
    // On success the system owns the handle and it must not be freed here; on failure it is still
    // ours. The saved format number chooses the release, since it also chose the kind of copy.
    if (!format || !SetClipboardData(format, record.data)) FreeFormatData(record.format, record.data);
    record.data = nullptr;
  }
  CloseClipboard();
  saved->clear();
}

void FreeSavedClipboard(SavedClipboard* saved) {
  for (SavedClipboardFormat& record : *saved) FreeFormatData(record.format, record.data);
  saved->clear();
}

bool ScanClipboardRtf(HWND window, RecordNode** topics, RecordNode* group) {
  if (!OpenClipboardSoon(window)) return false;
  UINT rtf = 0;
  // The RTF format has no fixed id, so it is looked up by name and the search ends at the first
  // match.
  for (UINT format = EnumClipboardFormats(0); format && !rtf; format = EnumClipboardFormats(format)) {
    char name[65] = "";
    if (format > 0xBFFF && GetClipboardFormatNameA(format, name, sizeof(name)) && EqualNoCase(name, "Rich Text Format"))
      rtf = format;
  }
  bool replaced = false;
  HANDLE data = rtf ? GetClipboardData(rtf) : nullptr;
  const SIZE_T size = data ? GlobalSize(data) : 0;
  if (size) {
    // The block's size bounds the read: the RTF need not end in a zero.
    if (const char* bytes = static_cast<const char*>(GlobalLock(data))) {
      // The old topics go only once the new data is locked, so a missing or unreadable format
      // leaves the list as it was.
      DeleteAllFromLinkedList(topics);
      ScanRtfContents(std::string_view(bytes, size), topics, group);
      GlobalUnlock(data);
      replaced = true;
    }
  }
  // The data handle is the clipboard's: it is not freed, and it must not be used after this.
  CloseClipboard();
  return replaced;
}

}  // namespace author
