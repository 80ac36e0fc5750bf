// The HTML Help settings records the engine reads and keeps in projects:
// the two window panes with their properties, and the HTML Help side of a
// link target window. Layouts follow the record header; the project file
// stores each type as an element of its own.
#pragma once

#include "interfaces/engine_settings_types.h"
#include "interfaces/record_flags.h"
#include "interfaces/record_types.h"
#include "plugins/output/modchm/modchm.h"
#include "plugins/shared/layout_designer/layout_designer.h"
#include "plugins/shared/engine_settings_records.h"

enum : int16_t {
  REC_HHALINK = 1200,
  REC_HHPAGES = 1201,
  REC_HTMLHELP_WINDOW = 1202,
  // 1203 and 1205 to 1210 are in interfaces/engine_settings_types.h: the
  // kit's import fills them too.
};

// The image index of a pane record tells the two panes apart.
constexpr int32_t kMainPaneImage = tsldesigner::kMainPaneImage;
constexpr int32_t kContentsPaneImage = tsldesigner::kContentsPaneImage;

// The bits of hhtabs, hhbuttons, hhsize and hhtarget are beside their
// types in interfaces/ (the kit's import sets them too).
enum : uint32_t {
  HHPAGES_BOLD = 1,
  HHPAGES_TOOLBAR = 0x10,
};

constexpr uint32_t kDefaultTreeStyle = HHFORMAT_PLUS_MINUS | HHFORMAT_ROOT_LINES | HHFORMAT_SHOW_SELECTION;
constexpr uint32_t kDefaultControlStyle = HHXFORMAT_PLUS_MINUS | HHXFORMAT_ROOT_LINES | HHXFORMAT_SHOW_SELECTION |
                                          HHXFORMAT_BORDER | HHXFORMAT_SUNKEN_EDGE;

struct HhAlinkData {  // 1200 hhalink
  char text[129];
};

struct HhPagesData {  // 1201 hhpages
  uint32_t attrib;
  char contents[25];
  char index[25];
  char face[66];
  int32_t size;
  char base[261];
};

struct HhWindowData {  // 1202 htmlhelp-window
  HWND pane;           // run time only
  int32_t percent;     // width of the contents pane in percent of the window
};

#if !defined(_WIN64)
static_assert(sizeof(RecordNode) == 40);
static_assert(sizeof(RecordNode) + sizeof(HhAlinkData) == 169);  // allocated as 172
static_assert(sizeof(RecordNode) + offsetof(HhPagesData, index) == 69);
static_assert(sizeof(RecordNode) + offsetof(HhPagesData, face) == 94);
static_assert(sizeof(RecordNode) + offsetof(HhPagesData, size) == 160);
static_assert(sizeof(RecordNode) + offsetof(HhPagesData, base) == 164);
static_assert(sizeof(RecordNode) + sizeof(HhPagesData) == 428);
static_assert(sizeof(RecordNode) + sizeof(HhXFormatData) == 44);
static_assert(sizeof(RecordNode) + sizeof(HhWindowData) == 48);
static_assert(sizeof(RecordNode) + offsetof(HhTargetData, caption) == 68);
static_assert(sizeof(RecordNode) + sizeof(HhTargetData) == 200);
static_assert(sizeof(RecordNode) + offsetof(HhTabsData, size) == 112);
static_assert(sizeof(RecordNode) + sizeof(HhTabsData) == 120);
static_assert(sizeof(RecordNode) + sizeof(HhFormatData) == 44);
static_assert(sizeof(RecordNode) + offsetof(HhButtonsData, url1) == 77);
static_assert(sizeof(RecordNode) + offsetof(HhButtonsData, text2) == 338);
static_assert(sizeof(RecordNode) + offsetof(HhButtonsData, url2) == 371);
static_assert(sizeof(RecordNode) + sizeof(HhButtonsData) == 632);
static_assert(sizeof(RecordNode) + offsetof(HhFontData, size) == 108);
static_assert(sizeof(RecordNode) + sizeof(HhFontData) == 116);
static_assert(sizeof(RecordNode) + offsetof(HhSizeData, caption) == 60);
static_assert(sizeof(RecordNode) + sizeof(HhSizeData) == 192);
#endif

namespace modchm {

// The engine's types and what sets them apart.
extern const tslplugin::EngineRecords kHhRecords;
// Registers the engine's seven handlers with the table of EXTM_INIT.
void RegisterEngineRecords();
// The contents styles' 1201, 1208 and 1210, and the footer's 1200.
void RegisterContentsStyleRecords();
void RegisterFooterRecords();
// A new record of the type (header set, unlinked), or null.
RecordNode* NewHhRecord(int16_t type);
using tslplugin::FindPropertyOf;
// The type's RECM_CREATE under owner when owner has no such property yet
// (an existing one is verified by its handler); answers the property.
RecordNode* EnsureProperty(RecordNode* owner, int16_t type);
// The two panes with their properties, each made by its handler: the
// contents pane (bkcolor, hhformat, hhtabs, hhfont) with `percent`, and
// the main pane (watermark, hhbuttons, hhsize) with the rest.
RecordNode* CreateTocPaneRecord(int32_t percent);
RecordNode* CreateMainPaneRecord(int32_t percent);
// The engine's default settings: the contents pane, then the main pane.
RecordNode* CreateDefaultSettings(int32_t contentsPercent = tsldesigner::kDefaultContentsPercent);

// The property pages' part of the page procedures (hh_pages.cpp): every
// message that is no record message.
INT_PTR HhPageMessage(int16_t type, HWND page, UINT message, WPARAM wParam, LPARAM lParam);

// The settings a build reads, found in the engine's settings list (any
// pointer may be null).
struct HhSettings {
  RecordNode* contentsPane;
  RecordNode* mainPane;
  const HhTabsData* tabs;
  HhTabsData* tabsMutable;
  const HhFontData* font;
  const HhFormatData* format;
  const RecordNode* bkcolor;
  const HhButtonsData* buttons;
  const HhSizeData* size;
};
HhSettings FindHhSettings(RecordNode* settingsList);
// The same read from a browser contents style's frame record, which holds
// the contents' settings as its own properties (no main pane).
HhSettings ContentsStyleSettings(RecordNode* frame);

}  // namespace modchm

extern "C" {
MODCHM_API INT_PTR CALLBACK DoHHWindowMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam);
MODCHM_API INT_PTR CALLBACK DoHHTargetMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam);
MODCHM_API INT_PTR CALLBACK DoHHButtonsMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam);
MODCHM_API INT_PTR CALLBACK DoHHTabsMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam);
MODCHM_API INT_PTR CALLBACK DoHHFormatMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam);
MODCHM_API INT_PTR CALLBACK DoHHFontMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam);
MODCHM_API INT_PTR CALLBACK DoHHSizeMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam);
MODCHM_API INT_PTR CALLBACK DoAlinkMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam);
MODCHM_API INT_PTR CALLBACK DoHHPagesMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam);
MODCHM_API INT_PTR CALLBACK DoHHXFormatMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam);
}
