// The window-layout designer the output engines show in the host's layout
// page: a miniature help viewer whose contents pane and main pane each own
// one pane record, with a splitter between them. The behaviour is one for
// every format; a LayoutFormat table gives a format its window classes,
// record type, texts and the painting of its viewer's parts.
//
// Records cross between the designer and the host only as copies: the
// layout handed out is the host's to keep or free, and a layout handed in
// stays the caller's. So passing the designer's own layout back, or freeing
// the project that held an older one, frees nothing twice.
#pragma once

#include <windows.h>

#include <cstdint>

#include "host/engine/frameset_layout.h"
#include "interfaces/layout_messages.h"
#include "interfaces/modbase.h"

namespace tsldesigner {

constexpr int kSplitterId = 100;
constexpr int kSplitterWidth = 4;
constexpr int kPaneStep = 4;  // pixels an arrow key moves the splitter
constexpr int32_t kMainPaneImage = 46;
constexpr int32_t kContentsPaneImage = 47;
constexpr int32_t kDefaultContentsPercent = 33;
constexpr COLORREF kFrameBackground = RGB(0, 128, 0);

// The type data every format's pane record begins with: the pane window
// (run time only) and the contents pane's share of the width in percent.
struct PaneData {
  HWND pane;
  int32_t percent;
};

struct Insets {
  int left, top, right, bottom;
};

// One format of the family. Painting functions draw into the window DC of
// the whole window (non-client: `window` is the window's rectangle at 0,0)
// or into the client area; records may be null.
struct LayoutFormat {
  const char* frameClass;
  const char* tocClass;
  const char* barClass;
  const char* childClass;
  int16_t paneType;
  UINT menuId;            // the pane menu: popup "Frame" with the properties command
  int propertiesCommand;  // the pane menu's and the host toolbar's command
  UINT contentsLabelId;   // property sheet labels
  UINT mainLabelId;
  // The two default pane records, contents pane first and chained; each
  // with its property records.
  RecordNode* (*createPanes)(int32_t contentsPercent);
  // The frame's non-client area and its painting.
  Insets (*frameInsets)(RecordNode* contents, RecordNode* main);
  void (*paintFrame)(HDC dc, const RECT& window, RecordNode* contents, RecordNode* main);
  // The contents pane.
  Insets tocInsets;
  void (*paintTocFrame)(HDC dc, const RECT& window, RecordNode* pane);
  void (*paintToc)(HDC dc, const RECT& client, RecordNode* pane, bool focused);
  // The main pane.
  Insets childInsets;
  void (*paintChildFrame)(HDC dc, const RECT& window, RecordNode* pane);
  void (*paintChild)(HWND window, HDC dc, const RECT& client, RecordNode* pane, bool focused);
  // The splitter's client area.
  void (*paintBar)(HDC dc, const RECT& client);
};

// EXTM_INIT: registers the format's four classes in the plug-in's instance;
// the splitter class is derived from DD_VERTBAR as registered by
// `barModule` (modbase's instance, given with EXTM_INIT). False when one
// could not be registered (UnregisteredControlClass names it); all are
// tried.
[[nodiscard]] bool RegisterLayoutClasses(const LayoutFormat& format, HINSTANCE barModule);
void UnregisterLayoutClasses(const LayoutFormat& format);

// EXTM_CREATELAYOUTWINDOW: the frame as a child of `parent` filling its
// client area; it becomes the current frame.
HWND CreateLayoutWindow(const LayoutFormat& format, HWND parent, int id);
// The current frame (the last one created that still lives) and the pane
// that has or last had the focus.
HWND CurrentFrame();
HWND FocusedPane();

// EXTM_GETLAYOUT: a copy of the two pane records the current frame shows,
// contents pane first, with their properties; the caller owns it. Null
// without a frame.
RecordNode* CopyLayout(const LayoutFormat& format);
// EXTM_SETLAYOUT: the frame shows copies of the first two pane records of
// `list` (a missing one is made new); the list stays the caller's.
void SetLayout(const LayoutFormat& format, RecordNode* list);
// EXTM_CREATESETTINGS: the default panes; with a request its percent is the
// contents pane's and the two records are handed back in it.
RecordNode* CreateLayoutSettings(const LayoutFormat& format, LayoutRequest* request);

// The pane record a pane window shows (null for the splitter).
RecordNode* PaneRecord(HWND pane);
// The pane record's own window, or null.
HWND PaneWindow(const RecordNode* pane);

// The search behind LAYOUTWM_PREVIOUSPANE and LAYOUTWM_NEXTPANE, as an
// EnumChildWindows callback over a frame (the engines export it): among
// the frame's panes that hold a record of paneType, in window order and
// without the splitter, `found` becomes the pane before `pane` (step -1)
// or after it (step 1). Plain fields only, since a caller in another
// module hands it in.
struct PaneSeek {
  int32_t paneType;
  int32_t step;
  HWND pane;
  HWND before;  // the last such pane met before `pane`
  HWND found;   // the answer; null when there is none
  int32_t passed;
};
BOOL CALLBACK SeekChildPane(HWND window, LPARAM seek);
// A new pane record of the format's type with the format's header values.
struct PaneShape {
  int16_t type;
  unsigned size;
  int32_t order;  // of this kind of pane
};
RecordNode* NewPaneRecord(const PaneShape& shape, int32_t image, int32_t percent);

}  // namespace tsldesigner
