// modgallery: the photo gallery add-on (MODULE_MODGALLERY): every JPEG picture of
// a chosen folder becomes a thumbnail and a picture of bounded size in the
// output, and the topic page gets a row of thumbnails with scroll buttons
// (or a vertical list the installed PhotoGallery.js fills) and the picture
// chosen below it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "interfaces/record_types.h"
#include "interfaces/modbase.h"
#include "plugins/shared/plugin_module.h"

enum : int32_t {
  PHOTO_REMAKE_THUMBNAILS = 0x1,
  PHOTO_REMAKE_PICTURES = 0x2,
  PHOTO_VERTICAL = 0x4,
};

namespace modgallery {

using tslplugin::Instance;
using tslplugin::ProgramFile;
using tslplugin::Report;
using tslplugin::SetInstance;
using tslplugin::SetTable;
using tslplugin::Table;

// The limits the page offers, which a loaded record is brought within.
constexpr int kSmallestPicture = 8;  // thumbnails and pictures, pixels
constexpr int kLargestThumbnail = 256;
constexpr int kLargestPicture = 1024;
constexpr int kMostVisibleThumbnails = 16;

struct PictureSize {
  int width;
  int height;
};
// The size a picture of (width, height) takes within the limits: kept when
// it fits, else scaled down by the tighter limit keeping its aspect ratio
// (integer division; never below one pixel). Pictures are never enlarged.
PictureSize FitPicture(PictureSize picture, PictureSize limit);
// A picture's name in the gallery: its file name without extension, with
// leading digits (and blanks after them) removed when something follows.
std::string GalleryName(const std::string& fileName);

// The messages of the add-photo record's property page (IDD_ADD_PHOTO).
INT_PTR PhotoPageMessage(int16_t type, HWND page, UINT message, WPARAM wParam, LPARAM lParam);

// EXTM_WRITEBODY: writes the gallery of the owner's add-photo record.
void WriteGallery(RecordNode* owner, BuildContext* context);
// EXTM_GETPAGEINFO: "[Photo gallery - folder]" into text; its length.
int DescribeGallery(const RecordNode* record, char* text, size_t size);

}  // namespace modgallery

extern "C" {
LRESULT TSL_API AddonPhotoGalleryProc(LPARAM context, UINT message, WPARAM p1, LPARAM p2);
INT_PTR CALLBACK DoAddPhotoMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam);
}
