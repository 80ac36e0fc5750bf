// The Help 2 settings records: the two panes of the viewer (the contents
// pane with the contents look, the main pane with its watermark, compile
// options and namespace). Layouts follow the record header; the project
// file keeps each type as its own element under the engine's
// engine-module element.
#pragma once

#include "interfaces/record_types.h"
#include "plugins/output/modhelp2/modhelp2.h"
#include "plugins/shared/layout_designer/layout_designer.h"

enum : int16_t {
  REC_HELP2_WINDOW = 1250,
  REC_H2TOC = 1252,
  REC_H2OPTIONS = 1253,
  REC_H2NAME = 1254,
};

constexpr int32_t kH2MainPaneImage = tsldesigner::kMainPaneImage;
constexpr int32_t kH2ContentsPaneImage = tsldesigner::kContentsPaneImage;
constexpr int32_t kH2ContentsPaneOrder = 301;
constexpr int32_t kH2MainPaneOrder = 302;

enum : uint32_t {
  H2TOC_FOLDER_ICONS = 1,
  H2OPTIONS_SEPARATE_INDEX = 1,
  H2OPTIONS_FULL_TEXT = 2,
};

constexpr int kH2FontBytes = 68;  // a face of at most 67 characters
constexpr int kH2NameBytes = 261;

// REC_HELP2_WINDOW, help2-window: the pane data the shared designer reads.
using H2WindowData = tsldesigner::PaneData;

struct H2TocData {  // 1252 h2toc
  uint32_t attrib;
  char font[kH2FontBytes];
  int32_t size;
  int32_t charset;
};

struct H2OptionsData {  // 1253 h2options
  uint32_t attrib;
};

struct H2NameData {  // 1254 h2name
  char name[kH2NameBytes];
  char desc[kH2NameBytes];
};

#if !defined(_WIN64)
static_assert(sizeof(RecordNode) + sizeof(H2WindowData) == 48);
static_assert(sizeof(RecordNode) + offsetof(H2TocData, font) == 44);
static_assert(sizeof(RecordNode) + sizeof(H2TocData) == 120);
static_assert(sizeof(RecordNode) + sizeof(H2OptionsData) == 44);
static_assert(sizeof(RecordNode) + offsetof(H2NameData, desc) == 301);
#endif

namespace modhelp2 {

// Registers the engine's four handlers with the table of EXTM_INIT.
void RegisterEngineRecords();
// A new record of the type (header set, unlinked), or null.
RecordNode* NewH2Record(int16_t type);
// The engine's default settings: the contents pane (its width percent
// given, or 33 for 0 or out of range), then the main pane, each with its
// properties. Answers the head of the new list.
RecordNode* CreateDefaultSettings(int32_t contentsPercent = 0);

// The settings a build reads, found in the engine's settings list (any
// pointer may be null).
struct H2Settings {
  RecordNode* contentsPane;
  RecordNode* mainPane;
  H2TocData* toc;
  H2OptionsData* options;
  H2NameData* name;
  RecordNode* watermark;
};
H2Settings FindH2Settings(RecordNode* settingsList);

}  // namespace modhelp2

extern "C" {
MODHELP2_API INT_PTR CALLBACK DoH2WindowMsgs(HWND context, UINT message, WPARAM wParam,
                                             LPARAM lParam);
MODHELP2_API INT_PTR CALLBACK DoH2TocMsgs(HWND context, UINT message, WPARAM wParam,
                                          LPARAM lParam);
MODHELP2_API INT_PTR CALLBACK DoH2OptionsMsgs(HWND context, UINT message, WPARAM wParam,
                                              LPARAM lParam);
MODHELP2_API INT_PTR CALLBACK DoH2NameMsgs(HWND context, UINT message, WPARAM wParam,
                                           LPARAM lParam);
}
