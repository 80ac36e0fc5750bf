// modbase's internal proc (module 1, proc 1): registers the built-in record
// types and serves the project reader and writer to every module.
#include "host/build_driver/build_driver.h"
#include "host/kit/kit_project_build.h"
#include "host/records/builtin_records.h"
#include "host/modbase_internal.h"
#include "host/pages/prop_resource.h"
#include "host/records/record_fields.h"
#include "common/files/buffered_file.h"
#include "common/win/handles.h"
#include "common/text/text_compare.h"

using namespace modbase;

namespace {

// Shared by the built-in pages.
tsl::FontHandle g_courierFont;
tsl::FontHandle g_sansFont;
tsl::ImageListHandle g_stateImages;

HFONT CreatePageFont(const char* face) {
  return CreateFontA(14, 0, 0, 0, FW_THIN, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face);
}

void ReleasePageResources() {
  g_courierFont.reset();
  g_sansFont.reset();
  g_stateImages.reset();
}

// 15 by 15 pictures, 4-bit colour with a mask: the check box states.
HIMAGELIST CreateStateImages() {
  HIMAGELIST images = ImageList_Create(15, 15, ILC_COLOR4 | ILC_MASK, 4, 0);
  if (!images) return nullptr;
  // The list copies the pictures; the bitmaps go at the end of the scope.
  const tsl::BitmapHandle pictures(LoadBitmapA(g_instance, MAKEINTRESOURCEA(IDB_STATE_IMAGES)));
  const tsl::BitmapHandle mask(LoadBitmapA(g_instance, MAKEINTRESOURCEA(IDB_STATE_IMAGES_MASK)));
  if (pictures) ImageList_Add(images, pictures.get(), mask.get());
  return images;
}

}  // namespace

namespace modbase {

HFONT PageFixedFont() { return g_courierFont.get(); }
HFONT PageSansFont() { return g_sansFont.get(); }
HIMAGELIST PageStateImages() { return g_stateImages.get(); }

}  // namespace modbase

extern "C" {

LRESULT TSL_API InternalRecordHandlersProc(LPARAM, UINT message, WPARAM p1, LPARAM p2) {
  switch (message) {
    case EXTM_INIT:
      g_table = reinterpret_cast<CallbackTable*>(p1);
      RegisterBuiltinRecordTypes();
      // Another host's list may hold this proc too (the kit's, while
      // TslAuthor builds): pages it shows use what was made for it, which
      // stays until the last list unloads.
      if (!g_courierFont) g_courierFont.reset(CreatePageFont("Courier New"));
      if (!g_sansFont) g_sansFont.reset(CreatePageFont("MS Sans Serif"));
      if (!g_stateImages) g_stateImages.reset(CreateStateImages());
      return 0;
    case EXTM_UNLOAD:
      ReleasePageResources();
      return 0;
    case EXTM_PARSECHILDREN: {
      auto* reader = reinterpret_cast<TagReader*>(p1);
      auto** head = reinterpret_cast<RecordNode**>(p2);
      // The host has just read the start tag of the section whose records
      // follow: only its own end tag closes them; another one is where a
      // tag was lost, and the records would move into the wrong section.
      char open[kTagNameBytes] = "";
      if (reader->kind == TAG_KIND_START) lstrcpynA(open, reader->tagName, sizeof(open));
      ReadRecordListClosedBy(head, nullptr, reader, open[0] ? open : nullptr);
      VerifyRecordList(head, reader->parent);
      return 0;
    }
    case EXTM_READTAG: {
      // A host reading a project itself: the project's records expand
      // %base% against the file being read, as they do in ReadProjectFile.
      auto* reader = reinterpret_cast<TagReader*>(p1);
      if (reader && reader->depth == 0 && reader->file && reader->file->path[0] &&
          !EqualNoCase(CurrentProjectPath(), reader->file->path))
        SetCurrentProjectPath(reader->file->path);
      return ReadTag(reader);
    }
    case EXTM_READPROJECT:
      return ReadProjectFile(reinterpret_cast<const char*>(p2));
    case EXTM_WRITEPROJECT:
      return WriteProjectFile(reinterpret_cast<const char*>(p2));
    case EXTM_BUILD:
      // p1: the kit project the kit hands over, built from its records;
      // none: the publishing project read into the table.
      if (!p2) return 0;
      if (p1)
        BuildKitProject(reinterpret_cast<RecordNode*>(p1), reinterpret_cast<const char*>(p2),
                        PreviewTopicOf(reinterpret_cast<RecordNode*>(p1)));
      else
        BuildPublishingProject(reinterpret_cast<const char*>(p2));
      return 0;
    case EXTM_SETUPBUILDCONTEXT:
      // The kit names its topics' pages before it opens one.
      if (p1 && p2)
        NameKitTopicFiles(reinterpret_cast<RecordNode*>(p1), reinterpret_cast<const char*>(p2));
      return 0;
    default:
      return 0;
  }
}

}  // extern "C"
