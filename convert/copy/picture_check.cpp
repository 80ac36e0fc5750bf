#include "convert/copy/picture_check.h"

#include <cstring>

#include "common/files/file_checks.h"
#include "common/imaging/image_files.h"
#include "common/imaging/picture_bytes.h"
#include "convert/copy/copy_file.h"
#include "convert/shared/link_context.h"
#include "convert/link_string_ids.h"
#include "convert/shared/topic_handlers.h"

bool IsReadablePicture(const char* path) {
  if (ImageFormatOfPath(path) == kImageFileNone) return true;
  ImageDescriptor image{};
  const int loaded = LoadImageByExtension(path, &image);
  if (loaded) ReleaseImage(&image);
  return loaded != 0;
}

void CheckPictureReadable(BuildContext* context, Conversion& conversion, const char* link,
                          const LookedUpFile* known) {
  char source[kLinkPathBytes];
  lstrcpynA(source, link, sizeof(source));
  // One that cannot be named is reported as such, and is not looked into.
  if (ResolveFilePath(context, conversion, source, 0) < 0) return;
  // A manual shows its pictures on many pages: each is looked into once.
  int readable = PictureVerdict(context, conversion, source);
  if (readable < 0) {
    const bool exists =
        known && strcmp(known->path, source) == 0 ? known->exists() : tsl::IsExistingFile(source);
    if (!exists) return;
    // One that holds no picture at all is refused by the copy, which says so.
    readable = !HoldsPictureBytes(source) || IsReadablePicture(source) ? 1 : 0;
    KeepPictureVerdict(context, conversion, source, readable != 0);
  }
  if (readable) return;
  ReportConvertMessage(TopicWriterHost(), REPORT_WARNING, IDS_LINK_PICTURE_UNREADABLE, source,
                       DocumentPathOf(context));
}
