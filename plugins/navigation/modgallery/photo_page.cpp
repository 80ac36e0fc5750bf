// The gallery's property page: the picture folder, the largest thumbnail
// and picture, how many thumbnails show at once, the layout, the colours
// and the texts. Apply marks the thumbnails or pictures to be made again
// when the folder or their size changed, so that the next build does not
// keep copies made for the old ones.
#include <windows.h>

#include "common/dialogs/record_pages.h"
#include "plugins/navigation/modgallery/modgallery.h"
#include "plugins/navigation/modgallery/photo_page_ids.h"
#include "common/text/text_compare.h"

namespace modgallery {

namespace {

const PageField kPhotoFields[] = {
    PAGE_TEXT(IDC_PHOTO_DIR, AddPhotoData, dir, 0),
    PAGE_SPIN(IDC_PHOTO_THUMB_WIDTH, AddPhotoData, tw, kSmallestPicture, kLargestThumbnail),
    PAGE_SPIN(IDC_PHOTO_THUMB_HEIGHT, AddPhotoData, th, kSmallestPicture, kLargestThumbnail),
    PAGE_SPIN(IDC_PHOTO_WIDTH, AddPhotoData, iw, kSmallestPicture, kLargestPicture),
    PAGE_SPIN(IDC_PHOTO_HEIGHT, AddPhotoData, ih, kSmallestPicture, kLargestPicture),
    PAGE_SPIN(IDC_PHOTO_VISIBLE, AddPhotoData, images, 1, kMostVisibleThumbnails),
    PAGE_BIT(IDC_PHOTO_VERTICAL, AddPhotoData, attr, PHOTO_VERTICAL),
    PAGE_COLOR(IDC_PHOTO_TEXT_COLOR, AddPhotoData, fore),
    PAGE_COLOR(IDC_PHOTO_BACK_COLOR, AddPhotoData, back),
    PAGE_COLOR(IDC_PHOTO_HIGHLIGHT_COLOR, AddPhotoData, high),
    PAGE_COLOR(IDC_PHOTO_SHADOW_COLOR, AddPhotoData, low),
    PAGE_TEXT(IDC_PHOTO_PREVIOUS, AddPhotoData, prev, 0),
    PAGE_TEXT(IDC_PHOTO_NEXT, AddPhotoData, next, 0),
    PAGE_TEXT(IDC_PHOTO_THUMB_TEXT, AddPhotoData, text, 0),
    PAGE_TEXT(IDC_PHOTO_CAPTION, AddPhotoData, caption, 0),
};
const FieldPage kPhotoPage = {kPhotoFields, CountOf(kPhotoFields), nullptr, nullptr, nullptr, nullptr};

// What was made for the old folder or sizes is made again.
void MarkRemakes(const AddPhotoData& before, AddPhotoData& after) {
  const bool newFolder = !EqualNoCase(before.dir, after.dir);
  if (newFolder || before.tw != after.tw || before.th != after.th) after.attr |= PHOTO_REMAKE_THUMBNAILS;
  if (newFolder || before.iw != after.iw || before.ih != after.ih) after.attr |= PHOTO_REMAKE_PICTURES;
}

}  // namespace

INT_PTR PhotoPageMessage(int16_t, HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  RecordNode* record = PageRecord(page);
  if (message != WM_NOTIFY || !IsApplyNotification(lParam) || !record)
    return RunFieldPage(kPhotoPage, page, message, wParam, lParam);
  AddPhotoData* data = RecordData<AddPhotoData>(record);
  const AddPhotoData before = *data;
  const INT_PTR answer = RunFieldPage(kPhotoPage, page, message, wParam, lParam);
  MarkRemakes(before, *data);
  return answer;
}

}  // namespace modgallery
