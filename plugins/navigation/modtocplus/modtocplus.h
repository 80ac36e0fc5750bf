// modtocplus: the professional contents styles (module 4): the tracking
// ActiveX control and Java applet contents, which read the build's
// contents, index and full-text data files at run time, and the tracking
// Dynamic HTML contents. What the module's files share: its record types
// and their type data, and its procs.
#pragma once

#include <windows.h>

#include <cstdint>

#include "interfaces/engine_settings_types.h"
#include "interfaces/record_types.h"
#include "interfaces/modbase.h"
#include "plugins/navigation/modtoc/modtoc.h"
#include "plugins/shared/plugin_module.h"

// 1300, 1301 and 1305 (with TslTabsData and its TABS_* bits) are in interfaces/engine_settings_types.h:
// the kit's import fills them too.
enum : int16_t {
  REC_TSL_LANG = 1302,
  REC_DHTML_OPTIONS = 1304,
};

constexpr int32_t kModtocplusImage = 40;

// The tab font sizes the page offers, in points.
constexpr int kSmallestTabFont = 6;
constexpr int kLargestTabFont = 40;

constexpr int kLangLabelBytes = 9;
// Languages of the label table: 0 the custom one, 1 to 7 the table's.
constexpr int kTocLanguages = 8;
struct TslLangData {  // 1302 tsl-lang
  int32_t lang;
  char tc[kLangLabelBytes];
  char tf[kLangLabelBytes];
  char ti[kLangLabelBytes];
  char tt[kLangLabelBytes];
  char bo[kLangLabelBytes];
  char bc[kLangLabelBytes];
  char bs[kLangLabelBytes];
  char bt[kLangLabelBytes];
  char ba[kLangLabelBytes];
  char be[kLangLabelBytes];
  char br[kLangLabelBytes];
  char bf[kLangLabelBytes];
  char bi[kLangLabelBytes];
  char base[261];
};

struct DhtmlOptionsData {  // 1304 dhtml-options
  uint32_t attrib;
  char contents[25];
  char find[25];
  char index[25];
  char found[33];
};
enum : uint32_t {
  DHTML_TOOLBAR = 0x10,       // the contents/find/index toolbar and its searches
  DHTML_FOLDER_ICONS = 0x20,  // folders instead of books
};

// REC_DHTML_COLOR, dhtml-color (DhtmlColorData): standard text, selected text and
// background, mouse-over text, as DeftTOC's colour record holds them.

#if !defined(_WIN64)
static_assert(sizeof(TslTabsData) == 80);
static_assert(offsetof(TslLangData, base) == 4 + 13 * 9);
static_assert(offsetof(DhtmlOptionsData, found) == 79);
#endif

namespace modtocplus {

using tslplugin::Instance;
using tslplugin::ProgramFile;
using tslplugin::Report;
using tslplugin::SetInstance;
using tslplugin::SetTable;
using tslplugin::Table;

}  // namespace modtocplus
