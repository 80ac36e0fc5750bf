// What an output engine answers about its page in the hosts' build
// settings (EXTM_GETPAGEINFO), its layout toolbar (EXTM_GETTOOLBAR) and
// its picture on the host's tool bar (EXTM_ADDIMAGES).
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <cstdint>

#include "common/win/handles.h"
#include "interfaces/layout_messages.h"

namespace tslplugin {

// The texts of an engine's page, string ids of its module.
struct EnginePageTexts {
  UINT layoutCaption;  // item 0 (with the module) and item 2
  UINT compileText;    // item 1
  UINT tabText;        // item 3
  LRESULT helpPage;    // item 4: the help page's id, 0 for none
};

// EXTM_GETPAGEINFO: item 0 fills the page description (module, caption
// id) at buffer; items 1-3 load their text into it (128, 128, 64
// characters); item 4 answers the help page.
LRESULT AnswerEnginePageInfo(HINSTANCE module, const EnginePageTexts& texts, WPARAM item,
                             LPARAM buffer);

// A layout toolbar of one enabled "Properties ..." button (image 12) that
// sends `command`, then the end row; EXTM_GETTOOLBAR answers its rows.
struct PropertiesToolbar {
  LayoutToolbarRow rows[2];
};
constexpr PropertiesToolbar MakePropertiesToolbar(int32_t command) {
  return {{{12, command, 4, 0, {}, 0, 0}, {kLayoutToolbarEnd, 0, 0, 0, {}, 0, 0}}};
}

// The toolbar of the engines whose pane properties command is the shared
// IDS_PROPERTIES_COMMAND (plugins/shared/properties_command_id.h).
extern const PropertiesToolbar kPropertiesToolbar;

// EXTM_ADDIMAGES: adds the module's bitmap with its mask bitmap to the
// host's image list; answers the picture's index there, -1 when it could
// not be added (the host then knows no picture of this engine).
LRESULT AddEngineImage(HINSTANCE module, UINT picture, UINT mask, HIMAGELIST images);

}  // namespace tslplugin
