// The hotspot editor: DD_SHEDIMAGE, a frame with a toolbar placed in a host
// dialog, and DD_SHEDCHILD, its canvas, which shows a picture zoomed and
// scrolled with its hotspots and lets the user draw rectangles, circles and
// polygons and select, move, resize and delete them. The hotspots live in
// the image-map page beside the picture.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <cstddef>
#include <cstdint>

#include "common/imaging/image_kit.h"
#include "common/win/handles.h"
#include "interfaces/records.h"

#define SHED_IMAGE_CLASS "DD_SHEDIMAGE"
#define SHED_CHILD_CLASS "DD_SHEDCHILD"

// Messages of the frame.
enum : UINT {
  SHEDIMAGEM_GETSELECTION = 2032,  // lParam: RecordNode** receiving the selection or null
  SHEDIMAGEM_LOADFILE = 2057,      // lParam: path of a picture or of its ".htm" page, or null
  SHEDIMAGEM_SETMODIFIED = 2058,   // the host changed a hotspot's texts
};
// Messages of the canvas (sent by the frame).
enum : UINT {
  SHEDCHILDM_GETSELECTION = 2032,
  SHEDCHILDM_REFRESH = 2057,
  SHEDCHILDM_SETMODE = 2060,  // wParam: SHED_MODE_*
};

// Commands of the frame (toolbar buttons; 99 asks whether the host may close).
enum : UINT {
  SHED_CMD_CAN_CLOSE = 99,
  SHED_CMD_SAVE = 100,
  SHED_CMD_GRID = 101,
  SHED_CMD_HANDLES = 102,
  SHED_CMD_ZOOM = 103,
  SHED_CMD_HOT_COLOR = 104,
  SHED_CMD_SEL_COLOR = 105,
  SHED_CMD_SELECT = 106,
  SHED_CMD_RECT = 107,
  SHED_CMD_CIRCLE = 108,
  SHED_CMD_POLYGON = 109,
  SHED_CMD_DELETE = 110,
  SHED_CMD_HELP = 111,
};

// Notification codes of WM_COMMAND to the host (and from the canvas).
enum : WORD {
  SHEDN_SELCHANGE = 1,
  SHEDN_DELETING = 3,
  SHEDN_SETFOCUS = 4,
  SHEDN_KILLFOCUS = 5,
  SHEDN_HELP = 6,
};

constexpr int kShedToolbarId = 200;
constexpr int kShedCanvasId = 201;

enum ShedMode : int32_t {
  SHED_MODE_SELECT = 0,
  SHED_MODE_RECT = 1,
  SHED_MODE_CIRCLE = 2,
  SHED_MODE_POLYGON = 3,
};

// ShedEditor::flags (the Options value ShedFlags).
enum : uint32_t {
  SHED_FLAG_HSCROLL = 0x2,
  SHED_FLAG_VSCROLL = 0x4,
  SHED_FLAG_LAID_OUT = 0x8,
  SHED_FLAG_HATCH = 0x10,
  SHED_FLAG_HANDLES = 0x20,
};

// The state of one editor, shared by the frame and its canvas. Hosts that
// keep their own hotspot list pass ReadImageMapFile a state whose first
// four fields are laid out like these.
struct ShedEditor {
  RecordNode* hotspots;
  RecordNode* selection;  // always the last of the list; null when none
  char mapPath[MAX_PATH];
  char picturePath[MAX_PATH];
  tsl::GdiObject<HPALETTE> palette;  // of the last drawing
  ImageDescriptor image;
  int32_t pictureLoaded;
  uint32_t flags;
  COLORREF selectedColor;
  COLORREF otherColor;
  tsl::ImageListHandle toolbarImages;  // lent to the toolbar, which keeps none
  tsl::ImageListHandle disabledImages;
  HWND toolbar;
  HWND canvas;
  int32_t mode;              // ShedMode
  int32_t scrollX, scrollY;  // picture pixels
  int32_t centreX, centreY;  // client pixels
  int32_t modified;
  int32_t dragging;              // a drag or a drawing is in progress
  int32_t anchorX, anchorY;      // picture pixels
  int32_t part;                  // grabbed part: kHotspotBody or a handle
  tsl::CursorHandle dragCursor;  // over a body being dragged
  tsl::CursorHandle bodyCursor;  // over a hotspot body
  HINSTANCE module;
  RecordNode* drawing;    // the shape being drawn
  int32_t vertex;         // its moving vertex
  int32_t zoom;           // 1, 2 or 4
  int32_t mapUnreadable;  // the page is there but not read whole, or holds more than its map: never replaced
};
static_assert(offsetof(ShedEditor, selection) == sizeof(void*));
static_assert(offsetof(ShedEditor, mapPath) == 2 * sizeof(void*));
static_assert(offsetof(ShedEditor, picturePath) == 2 * sizeof(void*) + MAX_PATH);

// Options values of the editor.
constexpr char kShedHotColorValue[] = "ShedHotColor";
constexpr char kShedSelColorValue[] = "ShedSelColor";
constexpr char kShedFlagsValue[] = "ShedFlags";
constexpr char kShedZoomValue[] = "ShedZoom";
constexpr COLORREF kShedDefaultOtherColor = 0x0000FFFF;
constexpr COLORREF kShedDefaultSelectedColor = 0x000000FF;
constexpr uint32_t kShedDefaultFlags = SHED_FLAG_HATCH | SHED_FLAG_HANDLES;

[[nodiscard]] bool RegisterShedClasses(HINSTANCE instance);
void UnregisterShedClasses(HINSTANCE instance);

// Reads the page named by editor->mapPath onto the editor's hotspot list
// and sets its picture path from the page.
void ReadImageMapFile(HWND owner, ShedEditor* editor);

// A stored zoom factor as the editor uses it: 1, 2 or 4; anything else
// (0 included) is 1.
int ValidShedZoom(DWORD zoom);

// The picture pixel under a client point of the canvas, inside the picture.
POINT GetCanvasPoint(const ShedEditor* editor, POINT client);
// The picture's size (0 by 0 when none is loaded).
SIZE GetShedPictureSize(const ShedEditor* editor);
