// AddonPhotoGalleryProc: the photo gallery add-on (MODULE_MODGALLERY, its first add-on proc) and
// the record messages of its add-photo record.
#include <algorithm>
#include <cstdio>

#include "common/files/buffered_file.h"
#include "common/helpdata/color_text.h"
#include "common/settings/settings.h"
#include "common/text/text_format.h"
#include "common/records/xml_attributes_parse.h"
#include "plugins/navigation/modgallery/modgallery.h"
#include "plugins/navigation/modgallery/modgallery_string_ids.h"
#include "plugins/shared/addon_proc.h"
#include "plugins/shared/engine_settings_records.h"
#include "plugins/shared/plugin_records.h"

namespace modgallery {

namespace {

constexpr int32_t kGalleryOrder = 550;
constexpr int32_t kGalleryImage = 40;
constexpr int kGalleryPage = 1500;

const RecordDescriptor kPhotoDescriptor = {
    "add-photo",
    "attr=\"%d\" tw=\"%d\" th=\"%d\" iw=\"%d\" ih=\"%d\" images=\"%d\" fore=\"#%X\" back=\"#%X\" high=\"#%X\" "
    "low=\"#%X\" prev=\"%s\" next=\"%s\" text=\"%s\" dir=\"%s\" caption=\"%s\"",
    REC_ADD_PHOTO};

const tslplugin::RecordTypeInfo kTypes[] = {
    {{REC_ADD_PHOTO, RecordSize<AddPhotoData>(), kGalleryImage, kGalleryOrder, 0}, kGalleryPage, DoAddPhotoMsgs, &kPhotoDescriptor},
};

int WriteAttributes(char* out, size_t size, const RecordNode* record, const char* documentPath) {
  const auto* d = RecordData<AddPhotoData>(record);
  // The folder is kept with the path macros, relative to the project.
  char dir[sizeof d->dir];
  snprintf(dir, sizeof dir, "%s", d->dir);
  ShortenPathMacros(documentPath, dir, sizeof dir);
  return FormatXmlAttributes(out, size, kPhotoDescriptor.format, d->attr, d->tw, d->th,
                             d->iw, d->ih, d->images, d->fore, d->back, d->high, d->low, d->prev, d->next, d->text, dir,
                             d->caption);
}

int ReadAttributes(RecordNode* record, const char* values) {
  auto* d = RecordData<AddPhotoData>(record);
  return ParseXmlAttributesBounded(values, kPhotoDescriptor.format, &d->attr, &d->tw, &d->th, &d->iw, &d->ih,
                                   &d->images, &d->fore, &d->back, &d->high, &d->low, d->prev, sizeof d->prev, d->next,
                                   sizeof d->next, d->text, sizeof d->text, d->dir, sizeof d->dir, d->caption,
                                   sizeof d->caption);
}

void SetDefaults(RecordNode* record, const RecordNode*) {
  auto* d = RecordData<AddPhotoData>(record);
  d->tw = d->th = 100;
  d->iw = 800;
  d->ih = 600;
  d->images = 4;
  d->fore = d->back = d->high = d->low = kNoColor;
  snprintf(d->prev, sizeof d->prev, "%s", tslplugin::LoadModuleString(IDS_MODGALLERY_PREVIOUS).c_str());
  snprintf(d->next, sizeof d->next, "%s", tslplugin::LoadModuleString(IDS_MODGALLERY_NEXT).c_str());
  snprintf(d->text, sizeof d->text, "%s", tslplugin::LoadModuleString(IDS_MODGALLERY_VIEW).c_str());
}

// A loaded record takes sizes and a count the page could have given: a
// project edited by hand (or damaged) may hold a zero size, which would
// make every picture one pixel, or more thumbnails than the row shows.
void VerifyPhoto(RecordNode* record) {
  auto* d = RecordData<AddPhotoData>(record);
  d->tw = std::clamp(d->tw, kSmallestPicture, kLargestThumbnail);
  d->th = std::clamp(d->th, kSmallestPicture, kLargestThumbnail);
  d->iw = std::clamp(d->iw, kSmallestPicture, kLargestPicture);
  d->ih = std::clamp(d->ih, kSmallestPicture, kLargestPicture);
  d->images = std::clamp(d->images, 1, kMostVisibleThumbnails);
}

// One plain property record of the add-on's owner.
const tslplugin::EngineRecords kRecords = {
    kTypes,
    0,
    {},
    {},
    0,
    0,
    WriteAttributes,
    ReadAttributes,
    SetDefaults,
    PhotoPageMessage,
};

const tslplugin::AddonKind kAddon = {&kRecords, REC_ADD_PHOTO, IDS_MODGALLERY_NAME, kGalleryOrder,
                                     DescribeGallery, WriteGallery, VerifyPhoto};

}  // namespace

}  // namespace modgallery

using namespace modgallery;

extern "C" INT_PTR CALLBACK DoAddPhotoMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam) {
  return tslplugin::AddonRecordMessage(kAddon, context, message, wParam, lParam);
}

extern "C" LRESULT TSL_API AddonPhotoGalleryProc(LPARAM context, UINT message, WPARAM p1, LPARAM p2) {
  return tslplugin::AddonMessage(kAddon, context, message, p1, p2);
}
