// Settings records of the engines and contents styles that other modules
// fill too: the kit's import of predecessor projects writes the HTML Help
// window's settings, the contents styles' tabs and colours and a target
// window's HTML Help side. Layouts follow the record header.
#pragma once

#include "interfaces/record_types.h"

enum : int16_t {
  REC_HHTARGET = 1203,
  REC_HHTABS = 1205,
  REC_HHFORMAT = 1206,
  // REC_HHBUTTONS (1207) is in record_types.h.
  REC_HHFONT = 1208,
  REC_HHSIZE = 1209,
  REC_HHXFORMAT = 1210,
  REC_TSL_TABS = 1300,
  REC_TSL_JTABS = 1301,
  REC_DHTML_COLOR = 1305,
  REC_SENSE_COLOR = 1311,
};

struct HhTargetData {  // 1203 hhtarget (modchm)
  int32_t module;
  int32_t item;
  uint32_t attr;
  int32_t x, y, width, height;
  char caption[129];
};
// HhTargetData::attr
enum : uint32_t {
  HHTARGET_INCLUDE = 1,  // the window goes into the help file
  HHTARGET_MAXIMIZED = 0x10,
  HHTARGET_TOPMOST = 0x20,
};

struct HhTabsData {  // 1205 hhtabs (modchm)
  uint32_t attrib;
  char face[68];
  int32_t size;
  int32_t charset;
};
// HhTabsData::attrib: the navigation pane's tabs and the contents' own
// choices.
enum : uint32_t {
  HHTABS_CONTENTS = 0x80000000,
  HHTABS_INDEX = 0x40000000,
  HHTABS_BINARY_TOC = 0x20000000,
  HHTABS_HIDE_TOC = 0x10000000,
  HHTABS_ADVANCED_SEARCH = 0x20000,
  HHTABS_FAVORITES = 0x1000,
  HHTABS_SEARCH = 0x400,
};

struct HhFormatData {  // 1206 hhformat (modchm)
  uint32_t attrib;
};
// HhFormatData::attrib: the look of the contents pane's tree.
enum : uint32_t {
  HHFORMAT_PLUS_MINUS = 0x1,
  HHFORMAT_LINES = 0x2,
  HHFORMAT_ROOT_LINES = 0x4,
  HHFORMAT_SHOW_SELECTION = 0x20,  // the selection stays shown without the focus
  HHFORMAT_RAISED_EDGE = 0x100,
  HHFORMAT_TRACK_SELECTION = 0x200,
  HHFORMAT_SINGLE_EXPAND = 0x400,  // one heading expanded at a time
  HHFORMAT_FULL_ROW_SELECT = 0x1000,
};

struct HhFontData {  // 1208 hhfont (modchm)
  char face[68];
  int32_t size;
  int32_t charset;
};

struct HhSizeData {  // 1209 hhsize (modchm)
  uint32_t attrib;
  int32_t x, y, width, height;
  char caption[129];
};
// HhSizeData::attrib
enum : uint32_t {
  HHSIZE_DEFAULT = 1,  // the viewer's own size and place
  HHSIZE_TOPMOST = 2,
};

struct HhXFormatData {  // 1210 hhxformat (modchm)
  uint32_t attrib;
};
// HhXFormatData::attrib: the look of the contents control's tree (low
// bits, those of hhformat) and of its frame (high bits).
enum : uint32_t {
  HHXFORMAT_PLUS_MINUS = HHFORMAT_PLUS_MINUS,
  HHXFORMAT_LINES = HHFORMAT_LINES,
  HHXFORMAT_ROOT_LINES = HHFORMAT_ROOT_LINES,
  HHXFORMAT_SHOW_SELECTION = HHFORMAT_SHOW_SELECTION,
  HHXFORMAT_DIALOG_FRAME = 0x400000,
  HHXFORMAT_BORDER = 0x800000,
  HHXFORMAT_RAISED_EDGE = 0x1000000,
  HHXFORMAT_SUNKEN_EDGE = 0x2000000,
  HHXFORMAT_RIGHT_TO_LEFT = 0x20000000,
  HHXFORMAT_SCROLL_BAR_LEFT = 0x40000000,
};

struct TslTabsData {  // 1300 tsl-tabs, 1301 tsl-jtabs (modtocplus)
  uint32_t attrib;
  char face[68];
  int32_t size;
  COLORREF color;
};
// TslTabsData::attrib: the Find and Index tabs beside the contents, and
// whether an index entry of a single topic shows that topic at once.
enum : uint32_t {
  TABS_FIND = 0x01,
  TABS_INDEX = 0x02,
  TABS_TABLES = 0x04,  // the control's Tables tab: the preview shows it, no page sets it
  TABS_SINGLE_INDEX_TOPIC = 0x10,
};

// 1311 sense-color (modtoc) and 1305 dhtml-color (modtocplus): standard
// text, selected text and background, mouse-over text.
struct SenseColorData {
  COLORREF txtfore;
  COLORREF selfore;
  COLORREF selback;
  COLORREF ovrfore;
};
using DhtmlColorData = SenseColorData;
