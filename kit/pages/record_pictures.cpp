/*
 * Cuts a strip bitmap from the kit's resources into an image list of equal pictures, with an
 * optional mask. The record pictures are one such strip.
 */
#include "kit/pages/record_pictures.h"

#include "common/win/handles.h"
#include "kit/kit_internal.h"
#include "kit/kit_resource.h"

namespace kit {

HIMAGELIST LoadKitImageStrip(UINT bitmapId, UINT maskId, int width, int height, UINT flags) {
  const tsl::BitmapHandle picture(LoadBitmapA(g_instance, MAKEINTRESOURCEA(bitmapId)));
  if (!picture) return nullptr;
  BITMAP info{};
  GetObjectA(picture.get(), sizeof(info), &info);
  // A strip 160 pixels wide cut at 16 makes 10 images; width must not be 0.
  const int count = info.bmWidth / width;
  HIMAGELIST list = ImageList_Create(width, height, flags | ILC_MASK, count, 0);
  const tsl::BitmapHandle mask(maskId ? LoadBitmapA(g_instance, MAKEINTRESOURCEA(maskId)) : nullptr);
  // The list copies the pictures.
  if (list) ImageList_Add(list, picture.get(), mask.get());
  return list;
}

HIMAGELIST LoadRecordPictures() {
  return LoadKitImageStrip(IDB_URL_SYMBOLS, IDB_URL_SYMBOLS_MASK, kRecordPictureSize, kRecordPictureSize,
                           ILC_COLOR24);
}

}  // namespace kit
