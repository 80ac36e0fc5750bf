/*
 * Moves Rich Text and pictures between the clipboard and the program's own memory. The readers
 * copy what they find before closing the clipboard, because the handles belong to it. The writers
 * come down to one function that empties the clipboard and hands over a memory block, reporting
 * the failed step as a string id.
 */
#include "kit/gallery/gallery_clipboard.h"

#include <cstring>

#include "kit/gallery/gallery_fields.h"
#include "kit/gallery/gallery_resource.h"
#include "kit/kit_internal.h"

namespace kit {

namespace {

constexpr char kRtfFormat[] = "Rich Text Format";

}  // namespace

std::string ReadClipboardRtf(HWND owner) {
  std::string rtf;
  const UINT format = RegisterClipboardFormatA(kRtfFormat);
  if (!format || !OpenClipboard(owner)) return rtf;
  if (HANDLE data = GetClipboardData(format)) {
    const SIZE_T size = GlobalSize(data);
    if (const auto* bytes = static_cast<const char*>(GlobalLock(data))) {
      // The block's size bounds the search for the zero byte, so data without a terminator is not
      // read past its end.
      rtf.assign(bytes, strnlen(bytes, size));
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return rtf;
}

HENHMETAFILE ReadClipboardPicture(HWND owner) {
  if (!OpenClipboard(owner)) return nullptr;
  HENHMETAFILE copy = nullptr;
  if (auto picture = static_cast<HENHMETAFILE>(GetClipboardData(CF_ENHMETAFILE)))
    copy = CopyEnhMetaFileA(picture, nullptr);
  CloseClipboard();
  return copy;
}

UINT PutRtfOnClipboard(HWND owner, const std::string& rtf) {
  if (!OpenClipboard(owner)) return IDS_GALLERY_CANT_OPEN_CLIPBOARD;
  EmptyClipboard();
  UINT failed = 0;
  const UINT format = RegisterClipboardFormatA(kRtfFormat);
  // The clipboard needs a movable block; the extra byte holds the terminator. The clipboard is
  // already emptied here, so a failure from now on leaves it empty.
  HGLOBAL block = format ? GlobalAlloc(GMEM_MOVEABLE, rtf.size() + 1) : nullptr;
  char* bytes = block ? static_cast<char*>(GlobalLock(block)) : nullptr;
  if (!format) {
    failed = IDS_GALLERY_CANT_REGISTER;
  } else if (!block) {
    failed = IDS_GALLERY_CANT_ALLOCATE;
  } else if (!bytes) {
    failed = IDS_GALLERY_CANT_LOCK;
  } else {
    std::memcpy(bytes, rtf.data(), rtf.size());
    bytes[rtf.size()] = 0;
    GlobalUnlock(block);
    if (SetClipboardData(format, block)) block = nullptr;  // the clipboard's now
    else failed = IDS_GALLERY_CANT_SET;
  }
  // The block is still set only if the clipboard did not take it; freeing it after a successful
  // hand-over would destroy the clipboard's data.
  if (block) GlobalFree(block);
  CloseClipboard();
  return failed;
}

UINT PutFieldOnClipboard(const KitContext& kit, HWND owner, const char* imagePath, const char* letters, int32_t id) {
  char format[512] = "";
  LoadKitString(IDS_GALLERY_FIELD_RTF, format, sizeof(format));
  // An id of 42 with the letters "BTN" becomes the reference "BTN0000002A".
  const std::string rtf = GalleryFieldRtf(format, kit.fieldMacro ? kit.fieldMacro : "", letters,
                                          static_cast<uint32_t>(id), imagePath ? imagePath : "");
  return PutRtfOnClipboard(owner, rtf);
}

}  // namespace kit
