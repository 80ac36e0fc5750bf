// The JavaHelp settings records: the two panes of the viewer (contents
// pane with its navigator tabs, main pane with its watermark and popup
// sizes) and the JavaHelp side of a link target window. Layouts follow
// the record header; the project file stores each type as its own element
// under the engine's engine-module element (target records below their
// project target).
#pragma once

#include "interfaces/record_types.h"
#include "plugins/output/modjavahelp/modjavahelp.h"
#include "plugins/shared/engine_settings_records.h"

enum : int16_t {
  REC_JAVAHELP_WINDOW = 1270,
  REC_JHTARGET = 1271,
  REC_JHTABS = 1272,
  REC_JHPOPUP = 1273,
};

// The image index of a pane record tells the two panes apart.
constexpr int32_t kJhMainPaneImage = 46;
constexpr int32_t kJhContentsPaneImage = 47;
constexpr int32_t kJhContentsPaneOrder = 321;
constexpr int32_t kJhMainPaneOrder = 322;
constexpr int32_t kJhDefaultContentsPercent = 33;

enum : uint32_t {
  JHTABS_CONTENTS = 1,
  JHTABS_INDEX = 2,
  JHTABS_SEARCH = 4,

  JHTARGET_INCLUDE = 1,
  JHTARGET_MAXIMIZED = 16,
};

constexpr int kJhTabTextBytes = 129;

struct JhWindowData {  // 1270 javahelp-window
  HWND pane;           // run time only: the designer's window of the pane
  int32_t percent;     // the contents pane's share of the width
};

struct JhTargetData {  // 1271 jhtarget
  int32_t module;
  int32_t item;
  uint32_t attr;
  int32_t x, y, width, height;  // units of the target designer (206 by 155 for the screen)
};

struct JhTabsData {  // 1272 jhtabs
  uint32_t attrib;
  char contents[kJhTabTextBytes];
  char index[kJhTabTextBytes];
  char search[kJhTabTextBytes];
};

struct JhPopupData {  // 1273 jhpopup
  int32_t aw, ah;     // auto-linked definitions
  int32_t pw, ph;     // rich-text popups
};

#if !defined(_WIN64)
static_assert(sizeof(RecordNode) + sizeof(JhWindowData) == 48);
static_assert(sizeof(RecordNode) + sizeof(JhTargetData) == 68);
static_assert(sizeof(RecordNode) + offsetof(JhTabsData, index) == 173);
static_assert(sizeof(RecordNode) + sizeof(JhTabsData) == 432);
static_assert(sizeof(RecordNode) + sizeof(JhPopupData) == 56);
#endif

namespace modjavahelp {

// The four types and what sets them apart.
extern const tslplugin::EngineRecords kJhRecords;
// Registers the engine's four handlers with the table of EXTM_INIT.
void RegisterEngineRecords();
// A new record of the type (header set, unlinked), or null.
RecordNode* NewJhRecord(int16_t type);
// The engine's default settings: the contents pane (its width percent
// given, or 33 for 0 or out of range), then the main pane, each with its
// properties. Answers the head of the new list.
RecordNode* CreateDefaultSettings(int contentsPercent = 0);

// The settings a build reads, found in the engine's settings list (any
// pointer may be null).
struct JhSettings {
  RecordNode* contentsPane;
  RecordNode* mainPane;
  const JhTabsData* tabs;
  const JhPopupData* popup;
  RecordNode* watermark;
};
JhSettings FindJhSettings(RecordNode* settingsList);

}  // namespace modjavahelp

extern "C" {
MODJAVAHELP_API INT_PTR CALLBACK DoJHWindowMsgs(HWND context, UINT message, WPARAM wParam,
                                                LPARAM lParam);
MODJAVAHELP_API INT_PTR CALLBACK DoJHTargetMsgs(HWND context, UINT message, WPARAM wParam,
                                                LPARAM lParam);
MODJAVAHELP_API INT_PTR CALLBACK DoJHTabsMsgs(HWND context, UINT message, WPARAM wParam,
                                              LPARAM lParam);
MODJAVAHELP_API INT_PTR CALLBACK DoJHPopupMsgs(HWND context, UINT message, WPARAM wParam,
                                               LPARAM lParam);
}
