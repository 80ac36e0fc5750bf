// The frames layout of the standard browser engine: the frame, frameset,
// frame-border and frametarget records, new layouts, and the frameset page
// written at the end of a build.
#pragma once

#include "interfaces/modbase.h"

// Header image of a frameset: its split kind.
enum : int32_t {
  FRAMESET_SIDE_BY_SIDE = 42,  // written as cols
  FRAMESET_ABOVE_BELOW = 44,   // written as rows
};

// Bits of a frame's attr, a frameset's attr, a frame border's attr and a
// frametarget's attr.
enum : uint32_t {
  FRAMETARGET_INCLUDED = 0x1,  // the target window is one of the browser engine's
  FRAME_FIXED_WIDTH = 0x1,
  FRAMESET_NO_BORDERS = 0x2,
  BORDER_RESIZABLE = 0x10000,
  BORDER_SCROLL_ALWAYS = 0x40000,
  BORDER_SCROLL_NEVER = 0x80000,
  BORDER_FIXED_HORZ = 0x100000,
  BORDER_FIXED_VERT = 0x200000,
};

// The request of EXTM_CREATESETTINGS (p2).
struct LayoutRequest {
  int32_t module;  // the other frame's proc; 0 for a single frame
  int32_t item;
  int32_t contentFirst;      // the content frame is the first pane
  int32_t percent;           // the first pane's share
  RecordNode* otherFrame;    // out
  RecordNode* contentFrame;  // out
};

extern "C" {

MODBASE_API INT_PTR CALLBACK DoFrameMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam);
MODBASE_API INT_PTR CALLBACK DoFrameSetMsgs(HWND context, UINT message, WPARAM wParam,
                                            LPARAM lParam);
MODBASE_API INT_PTR CALLBACK DoBorderMsgs(HWND context, UINT message, WPARAM wParam,
                                          LPARAM lParam);
MODBASE_API INT_PTR CALLBACK DoFrameTargetMsgs(HWND context, UINT message, WPARAM wParam,
                                               LPARAM lParam);

}  // extern "C"

namespace modbase {

// EXTM_INIT of the engine: frame 1012, frame-border 1005, frameset 1011,
// frametarget 1013, in this order.
void RegisterFrameRecordTypes();

// A frame with its border, named "Frame<n>" by the module's name counter
// (a name no record of the layout under `layout` bears); its proc, when
// installed, creates its own records (EXTM_CREATEDEFAULTS).
RecordNode* CreateFrameRecord(int module, int item, int percent, uint32_t flags,
                              RecordNode* layout = nullptr);
RecordNode* CreateFramesetRecord(int percent, uint32_t flags);
// EXTM_CREATESETTINGS: one "main" frame, or a frameset of "main" and "toc".
RecordNode* CreateDefaultLayout(LayoutRequest* request);

// EXTM_FINISH: the frameset page and the project's style sheet.
[[nodiscard]] int WriteFramesetPage(BuildContext* context);

}  // namespace modbase
