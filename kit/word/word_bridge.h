// The kit inside Word's process and window tree: waking the template
// macros with their shortcut, docking the panel beside the document inside
// Word's own frame window, following Word's windows as they open, activate
// and close, and progress in Word's status area.
//
// Word's window classes: "OpusApp" the main window, "_WwF" a document frame
// inside it, "_WwB" the document window inside a frame, "_WwG" the document
// pane, "_WwC" Word's status bar.
#pragma once

#include <windows.h>

#include <cstdint>

namespace kit {

struct KitContext;

// ---- Waking the macros ----

// Stores the request for the macros (command, state, text; a null text is
// an empty one, a longer one is cut to nextOutput's size), brings Word
// forward and plays Ctrl+Shift+X (Ctrl+Shift+Y in the Author personality)
// to the document, which runs the macro that fetches the request.
void JournalHook(KitContext& context, int command, int state, const char* text);
// The journal playback procedure: one wake-up is six events.
LRESULT CALLBACK JournalPlaybackProc(int code, WPARAM wParam, LPARAM lParam);
// The step the playback has reached (0 to 5), and whether its hook is set.
int JournalStep(const KitContext& context);
bool JournalHookInstalled(const KitContext& context);
// Who plays the six events. The default installs the journal playback
// hook; a player that posts them (Word's stand-in, where journal hooks
// do not run) replaces it. Null restores the default.
using WakeKeyPlayer = void (*)(KitContext& context);
void SetWakeKeyPlayer(KitContext& context, WakeKeyPlayer player);
// A player that posts the six events to the window with the focus, driving
// JournalPlaybackProc as the system would.
void PostWakeKeys(KitContext& context);

// ---- The panel beside the document ----

// Docks the panel into the first visible "_WwF" of Word's main window.
void DockPanel(KitContext& context, HWND wordMain);
// Undocks the panel; with destroy set, panel and splitter are destroyed.
void UndockPanel(KitContext& context, int destroy);
// Focuses the document pane beside the panel; returns that window.
HWND FocusWordDocument(KitContext& context);
// The frame's child that holds the document while docked.
HWND DockedDocumentWindow(const KitContext& context);
// Lets the kit's commands reach Word through this bridge.
void InstallWordBridge(KitContext& context);

// ---- Following Word's windows ----

// The block all kit instances share (the mapping "ZEPMEMMAPIO"): the
// call-window hook, the number of instances, and up to kMaxTrackedWindows
// tracked Word main windows (0 a free slot). Handles are kept as 32 bits,
// which is all a window or hook handle carries, so 32-bit and 64-bit
// builds share one layout.
constexpr int kMaxTrackedWindows = 20;
struct HookSharedBlock {
  uint32_t hook;
  int32_t instances;
  int32_t tracked;
  uint32_t windows[kMaxTrackedWindows];
};
static_assert(sizeof(HookSharedBlock) == 92, "the block's layout is shared between processes");
// Opened at attach, closed at detach.
void OpenHookSharedBlock(KitContext& context);
void CloseHookSharedBlock(KitContext& context);
HookSharedBlock* SharedBlock(const KitContext& context);
// The slot of a tracked window; -1 when it is not tracked.
int FindTrackedWindow(const KitContext& context, HWND window);
// Walks Word's visible main windows (tracking new ones when adding) and
// frees the slots of hidden ones; returns the last one that is not
// excluded.
HWND TrackWordWindows(KitContext& context, bool add, HWND excluded);
LRESULT CALLBACK CallWndHookProc(int code, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK WordMainSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// ---- Progress in Word's status area ----

constexpr UINT kStatusWindowId = 2060;
// The host service of slot 0xA0: a text with a module shows the module's
// string; a file with a total pushes a step; a position moves the top
// step's bar (-1 is 100 percent); nothing with position 0 pops a step.
// Returns the message pump's result.
int ShowStatusProgress(KitContext& context, const char* file, int total, int position, HINSTANCE module, UINT id);
void EnsureStatusBar(KitContext& context);
void RemoveStatusBar(KitContext& context);
// Word's main window draws the kit's status window's owner-drawn part.
void DrawStatusProgress(KitContext& context, const DRAWITEMSTRUCT* item);
// The kit's status window while it shows; null otherwise.
HWND KitStatusWindow(const KitContext& context);

}  // namespace kit
