// What the wizard frames of the add-ins and programs do alike: the frame's
// start (caption help, centred, a system menu without Size and Maximize),
// the flow chart's look, the image lists of the pages' record trees, the
// wizard's buttons and the hand-over of every message the frame does not
// answer itself to the current page.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include "common/win/handles.h"

// The brushes and fonts the wizard pages paint with: the face and window
// colours of the system as they were when made, the finish page's title
// and the small text of the style lists.
struct WizardLook {
  tsl::BrushHandle faceBrush;
  tsl::BrushHandle windowBrush;
  tsl::FontHandle titleFont;
  tsl::FontHandle smallFont;
};

// Makes each anew (what was held is deleted).
void MakeWizardLook(WizardLook& look);

// Adds the caption's "?" button, centres the frame in the work area and
// takes Size and Maximize off its system menu (the frame has one size).
void PrepareWizardFrame(HWND frame);
// Only the last: for a window of one size that has no caption help.
void RemoveSizeAndMaximize(HWND window);

// The flow chart's background, the fill of its current step and its tile
// picture (a bitmap resource of `module`, which the chart then owns).
void SetWizardChartLook(HWND chart, COLORREF background, COLORREF currentFill, HINSTANCE module, int tile);

// An image list of `count` square pictures of `size` pixels from a bitmap
// resource and its mask; `colours` is the list's ILC_COLOR… depth.
HIMAGELIST LoadWizardImageList(HINSTANCE module, int bitmap, int mask, int size, int count, UINT colours);

void ShowWizardButton(HWND frame, int id, bool shown);

// Hands a message to the current page and answers as a dialog procedure
// does: colour messages answer the page's brush itself, the others answer
// through the dialog's result.
INT_PTR ForwardToWizardPage(HWND frame, int group, int page, UINT message, WPARAM wParam, LPARAM lParam);
