// modtoc: the standard web contents styles and footer bars (module 9).
// What the module's files share: the callback table of the last EXTM_INIT,
// the module's instance for its strings, the procs of the module table, the
// record types this module owns and their type data.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "common/helpdata/color_text.h"
#include "interfaces/engine_settings_types.h"
#include "interfaces/record_types.h"
#include "interfaces/modbase.h"
#include "plugins/shared/plugin_module.h"

// Record types of the module (1306, 1307 and 1312 are in interfaces/record_types.h).
enum : int16_t {
  REC_TSL_TOC_LINK = 1308,
  REC_TSL_TOC_HEAD = 1309,
  REC_SENSE_OPTIONS = 1310,
  // REC_SENSE_COLOR (1311) is in interfaces/engine_settings_types.h.
  REC_MENU_COLOR = 1313,
  REC_TSL_TBAR_COLOR = 1314,
};

// Image index of the module's records; the heading record has its own.
constexpr int32_t kModtocImage = 40;
constexpr int32_t kTocHeadImage = 4;

struct SenseOptionsData {  // 1310 sense-options
  uint32_t attrib;
  int32_t levels;
  char contents[25];
  char find[25];
  char index[25];
};
enum : uint32_t {
  SENSE_TOOLBAR = 0x10,       // the contents/find/index toolbar
  SENSE_FOLDER_ICONS = 0x20,  // folders instead of books
};

// SenseColorData (1311) is in interfaces/engine_settings_types.h.

struct TbarColorData {  // 1314 tsl-tbar-color
  int32_t attr;
  char font[68];
  int32_t size;
  COLORREF btnfore;
  COLORREF btnback;
  COLORREF barborder;
  COLORREF barback;
  COLORREF colhigh;
  COLORREF colshadow;
};
enum : int32_t {
  TBAR_BOLD = 0x1,
  TBAR_ITALIC = 0x2,
  TBAR_3D = 0x10,
};

// Button list flags (tsl-toc-tbar and tsl-toolbar).
enum : uint32_t {
  BUTTON_SHOWN = RECORD_CHECKED,  // a button record's check box: the button is shown
  BUTTONS_SCRIPT = 0x1,           // list attrib: Dynamic HTML buttons
  TOOLBAR_CHILD_BUTTONS = 0x2,    // tsl-toolbar attr: the buttons are children
};

// Button types of the toolbar contents and of the navigation toolbar.
enum : int32_t {
  TOC_BUTTON_USER = 0,
  TOC_BUTTON_CONTENTS = 1,
  TOC_BUTTON_INDEX = 2,
  TOC_BUTTON_GLOSSARY = 3,
  TOC_BUTTON_HOME = 4,
  TOC_BUTTON_BACK = 5,
  TOC_BUTTON_FORWARD = 6,
  TOC_BUTTON_EXIT = 7,
  NAV_BUTTON_USER = 0,
  NAV_BUTTON_HOME = 1,
  NAV_BUTTON_PREVIOUS = 2,
  NAV_BUTTON_NEXT = 3,
  NAV_BUTTON_UP = 4,
};

// An index keyword of the build (REC_INDEX_ENTRY): what the writers read of it.
struct IndexEntryData {
  char keyword[256];
  char seeAlso[256];
  char indexType[256];
};

namespace modtoc {

// The module's state, reports and program folder (the plug-ins' shared
// helpers).
using tslplugin::Instance;
using tslplugin::ProgramFile;
using tslplugin::Report;
using tslplugin::SetInstance;
using tslplugin::SetTable;
using tslplugin::Table;

}  // namespace modtoc

extern "C" {
LRESULT TSL_API FooterToolbarProc(LPARAM context, UINT message, WPARAM p1, LPARAM p2);
LRESULT TSL_API TocTessalineToolbarProc(LPARAM context, UINT message, WPARAM p1, LPARAM p2);
LRESULT TSL_API TocDeftTOCProc(LPARAM context, UINT message, WPARAM p1, LPARAM p2);
}
