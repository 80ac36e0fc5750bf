/*
 * Answers a host's questions about an output engine's build settings page, its layout toolbar and
 * its tool bar picture. Texts travel as string ids of the engine's module and are loaded only when
 * the host asks for an item, straight into the buffer it passes as an LPARAM.
 */
#include "plugins/shared/plugin_engine_page.h"

#include "interfaces/modbase.h"
#include "plugins/shared/properties_command_id.h"
#include "common/text/string_resource.h"

namespace tslplugin {

namespace {

// The layout page's description: the module instance and the caption.
struct PageDescription {
  // Written straight into the host's buffer, so the order and width of these fields must match
  // what the host reads.
  HINSTANCE module;
  int32_t captionId;
};

void LoadInto(HINSTANCE module, UINT id, LPARAM buffer, int size) {
  // A null buffer is skipped, and the item still answers 0.
  if (buffer) LoadStringUtf8(module, id, reinterpret_cast<char*>(buffer), size);
}

}  // namespace

const PropertiesToolbar kPropertiesToolbar = MakePropertiesToolbar(IDS_PROPERTIES_COMMAND);

LRESULT AnswerEnginePageInfo(HINSTANCE module, const EnginePageTexts& texts, WPARAM item,
                             LPARAM buffer) {
  switch (item) {
    case PAGEINFO_DESCRIPTION:
      if (buffer) {
        auto* page = reinterpret_cast<PageDescription*>(buffer);
        page->module = module;
        page->captionId = static_cast<int32_t>(texts.layoutCaption);
      }
      return 0;
    // The sizes are the room the host's buffers are taken to have; a larger one here could write
    // past their end.
    case PAGEINFO_BUILD_TEXT: LoadInto(module, texts.compileText, buffer, 128); return 0;
    case PAGEINFO_LAYOUT_TEXT: LoadInto(module, texts.layoutCaption, buffer, 128); return 0;
    case PAGEINFO_TAB_TEXT: LoadInto(module, texts.tabText, buffer, 64); return 0;
    case PAGEINFO_HELP_STEP: return texts.helpPage;
    default: return 0;
  }
}

LRESULT AddEngineImage(HINSTANCE module, UINT picture, UINT mask, HIMAGELIST images) {
  if (!images) return -1;
  // The list copies the pictures: they go at the end of the scope.
  const tsl::BitmapHandle bitmap(LoadBitmapA(module, MAKEINTRESOURCEA(picture)));
  const tsl::BitmapHandle maskBitmap(LoadBitmapA(module, MAKEINTRESOURCEA(mask)));
  // Both bitmaps must load before the list is touched; if one fails, the other is still freed.
  return bitmap && maskBitmap ? ImageList_Add(images, bitmap.get(), maskBitmap.get()) : -1;
}

}  // namespace tslplugin
