// modbase's internal proc (module 1, proc 1): registers the built-in record
// types and serves the project reader and writer to every module.
#include "host/builtin_records.h"
#include "host/modbase_internal.h"

using namespace modbase;

namespace {

// Shared by the built-in pages.
HFONT g_courierFont = nullptr;
HFONT g_sansFont = nullptr;

HFONT CreatePageFont(const char* face) {
  return CreateFontA(14, 0, 0, 0, FW_THIN, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face);
}

void ReleasePageResources() {
  if (g_courierFont) DeleteObject(g_courierFont);
  if (g_sansFont) DeleteObject(g_sansFont);
  g_courierFont = g_sansFont = nullptr;
}

}  // namespace

extern "C" {

LRESULT TSL_API InternalRecordHandlersProc(LPARAM, UINT message, WPARAM p1, LPARAM p2) {
  switch (message) {
    case EXTM_INIT:
      g_table = reinterpret_cast<CallbackTable*>(p1);
      RegisterBuiltinRecordTypes();
      ReleasePageResources();
      g_courierFont = CreatePageFont("Courier New");
      g_sansFont = CreatePageFont("MS Sans Serif");
      return 0;
    case EXTM_UNLOAD:
      ReleasePageResources();
      return 0;
    case EXTM_PARSECHILDREN: {
      auto* reader = reinterpret_cast<TagReader*>(p1);
      auto** head = reinterpret_cast<RecordNode**>(p2);
      ReadRecordList(head, nullptr, reader);
      VerifyRecordList(head, reader->parent);
      return 0;
    }
    case EXTM_READTAG:
      return ReadTag(reinterpret_cast<TagReader*>(p1));
    case EXTM_READPROJECT:
      return ReadProjectFile(reinterpret_cast<const char*>(p2));
    case EXTM_WRITEPROJECT:
      return WriteProjectFile(reinterpret_cast<const char*>(p2));
    default:
      return 0;
  }
}

}  // extern "C"
