// Following Word's windows. A call-window hook on Word's thread sees Word's
// main windows open, activate and close; the panel follows the active one,
// and closing the last one asks to save the project. Every kit instance in
// the session agrees on the one hook through a small shared block.
#include <cstring>

#include "common/text/text_compare.h"
#include "kit/kit_call.h"
#include "kit/panel/panel.h"
#include "kit/records/field_records.h"
#include "kit/word/word_bridge.h"
#include "kit/word/zep_command.h"
#include "kit/word/panel_dock.h"
#include "common/win/handles.h"

namespace kit {

namespace {

// Keeps a table of Word's main windows in named shared memory and reacts to their messages through
// one hook on Word's thread. OpenHookSharedBlock maps the block, records the windows already open
// and, as the first instance, installs the hook; CloseHookSharedBlock counts instances down and
// the last one removes it. CallWndHookProc keeps the table current, moves a docked panel to the
// activated window and subclasses a tracked window about to close. The subclass procedure can then
// hold back the close, and it also forwards status drawing.
constexpr char kMappingName[] = "ZEPMEMMAPIO";
constexpr char kSubclassProperty[] = "ZEP_SUBCLASS";

// Window and hook handles have 32 significant bits on 64-bit Windows too, so the shared block can
// store them in a fixed size that does not depend on the process.
uint32_t Handle32(const void* handle) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(handle)); }
HWND WindowOf(uint32_t value) { return reinterpret_cast<HWND>(static_cast<uintptr_t>(value)); }
HHOOK HookOf(uint32_t value) { return reinterpret_cast<HHOOK>(static_cast<uintptr_t>(value)); }

bool IsWordMain(HWND window) {
  char name[16];
  return GetClassNameA(window, name, sizeof(name)) && strcmp(name, "OpusApp") == 0;
}

void FreeSlot(KitContext& context, int slot) {
  // Accepts the -1 of a failed FindTrackedWindow, so callers can pass its result straight on.
  if (slot < 0 || !context.hookShared.block) return;
  context.hookShared.block->windows[slot] = 0;
  --context.hookShared.block->tracked;
}

void Track(KitContext& context, HWND window) {
  HookSharedBlock* block = context.hookShared.block.get();
  if (!block || FindTrackedWindow(context, window) >= 0) return;
  // Takes the first empty slot. With the table full, the window stays untracked and the count does
  // not change.
  for (uint32_t& slot : block->windows) {
    if (!slot) {
      slot = Handle32(window);
      ++block->tracked;
      return;
    }
  }
}

HMODULE ThisModule() {
  HMODULE module = nullptr;
  // Finds the module from the address of a function inside it, and leaves the reference count
  // alone, so the handle needs no release.
  GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<const char*>(&CallWndHookProc), &module);
  return module;
}

void RemoveHook(KitContext& context) {
  if (context.hookShared.block && context.hookShared.block->hook) {
    UnhookWindowsHookEx(HookOf(context.hookShared.block->hook));  // raw close: the one hook of all kit instances, kept in their shared block
    context.hookShared.block->hook = 0;
  }
}

// Carries the arguments and the result of one EnumWindows pass. last ends as the last visible Word
// main window met, other than excluded, or null if there was none.
struct Walk {
  KitContext& context;
  bool add;
  HWND excluded;
  HWND last;
};

BOOL CALLBACK VisitTopLevel(HWND window, LPARAM context) {
  auto* walk = reinterpret_cast<Walk*>(context);
  if (!IsWordMain(window)) return TRUE;
  if (IsWindowVisible(window)) {
    if (walk->add) Track(walk->context, window);
    if (window != walk->excluded) walk->last = window;
  } else {
    // A hidden main window loses its slot even on a pass that adds nothing, so every walk also
    // tidies the table.
    FreeSlot(walk->context, FindTrackedWindow(walk->context, window));
  }
  return TRUE;
}

}  // namespace

HookSharedBlock* SharedBlock(const KitContext& context) { return context.hookShared.block.get(); }

void OpenHookSharedBlock(KitContext& context) {
  if (context.hookShared.block) return;
  context.hookShared.mapping.reset(CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                                      sizeof(HookSharedBlock), kMappingName));
  if (!context.hookShared.mapping) return;
  // CreateFileMappingA returns a valid handle for an existing mapping as well; the last error is
  // what tells the two cases apart. Just the creator may clear the block, as others would wipe
  // windows and counts in use.
  const bool created = GetLastError() != ERROR_ALREADY_EXISTS;
  context.hookShared.block.reset(static_cast<HookSharedBlock*>(
      MapViewOfFile(context.hookShared.mapping.get(), FILE_MAP_READ | FILE_MAP_WRITE, 0, 0, sizeof(HookSharedBlock))));
  if (!context.hookShared.block) {
    context.hookShared.mapping.reset();
    return;
  }
  if (created) memset(context.hookShared.block.get(), 0, sizeof(HookSharedBlock));
  HWND word = TrackWordWindows(context, true, nullptr);
  if (context.hookShared.block->instances == 0) {
    // The hook goes on the thread of a Word main window that was found, or on the calling thread
    // if none is open yet.
    const DWORD thread = word ? GetWindowThreadProcessId(word, nullptr) : GetCurrentThreadId();
    context.hookShared.block->hook = Handle32(SetWindowsHookExA(WH_CALLWNDPROC, CallWndHookProc, ThisModule(), thread));
  }
  ++context.hookShared.block->instances;
}

void CloseHookSharedBlock(KitContext& context) {
  if (!context.hookShared.block) return;
  // The hook handle lives in the block, so the hook has to go before the view is unmapped.
  if (--context.hookShared.block->instances <= 0) RemoveHook(context);
  context.hookShared.block.reset();
  context.hookShared.mapping.reset();
}

int FindTrackedWindow(const KitContext& context, HWND window) {
  // A null window is turned away here because empty slots hold 0 and would match it.
  if (!context.hookShared.block || !window) return -1;
  for (int slot = 0; slot < kMaxTrackedWindows; ++slot) {
    if (context.hookShared.block->windows[slot] == Handle32(window)) return slot;
  }
  return -1;
}

HWND TrackWordWindows(KitContext& context, bool add, HWND excluded) {
  Walk walk{context, add, excluded, nullptr};
  EnumWindows(VisitTopLevel, reinterpret_cast<LPARAM>(&walk));
  return walk.last;
}

LRESULT CALLBACK WordMainSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  KitContext& context = Kit();
  auto previous = reinterpret_cast<WNDPROC>(GetPropA(window, kSubclassProperty));
  if (!previous) return 0;
  switch (message) {
    case WM_DESTROY:
      // Undone before the message is passed on, so the dying window ends with its own procedure
      // and no leftover property. The local copy still serves the call below.
      RemovePropA(window, kSubclassProperty);
      SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
      break;
    case WM_CLOSE:
      // A count of 1 means the last tracked Word window is closing; with more open, the project
      // stays in use and nothing is asked.
      if (context.hookShared.block && context.hookShared.block->tracked == 1) {
        // Word is closing: the kit's project may be saved now.
        const KitCall call;
        const auto query = context.panelServices.querySaveProject;
        // A cancelled question keeps Word open.
        if (query && !query(context, GetActiveWindow())) return 0;
        if (!context.untitled && context.projectPath[0]) DeleteUserLockFile(context.projectPath);
      }
      break;
    // The kit's status window is a child of this one and sends its draw requests here.
    case WM_DRAWITEM:
      DrawStatusProgress(context, reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      break;
    default:
      break;
  }
  return CallWindowProcW(previous, window, message, wParam, lParam);
}

LRESULT CALLBACK CallWndHookProc(int code, WPARAM wParam, LPARAM lParam) {
  KitContext& context = Kit();
  // The other hooks run first, and their result is returned whatever the kit does below.
  const LRESULT result = CallNextHookEx(context.hookShared.block ? HookOf(context.hookShared.block->hook) : nullptr, code, wParam, lParam);
  if (code != HC_ACTION || !context.hookShared.block) return result;
  const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
  HookSharedBlock* block = context.hookShared.block.get();
  switch (call->message) {
    case WM_DESTROY: {
      // Slots of windows that no longer exist are freed first, so that the count tested below is
      // right even if a destruction went unseen.
      for (int slot = 0; slot < kMaxTrackedWindows; ++slot) {
        if (block->windows[slot] && !IsWindow(WindowOf(block->windows[slot]))) FreeSlot(context, slot);
      }
      const int slot = FindTrackedWindow(context, call->hwnd);
      if (slot >= 0) {
        FreeSlot(context, slot);
        // With no tracked window left and no second kit instance, the hook goes now and does not
        // wait for CloseHookSharedBlock.
        if (block->tracked == 0 && block->instances == 1) RemoveHook(context);
      }
      break;
    }
    case WM_ACTIVATE:
      // lParam names the window on the other side of the activation; a window paired with itself
      // is no real change.
      if (call->hwnd == reinterpret_cast<HWND>(call->lParam) || !IsWordMain(call->hwnd)) break;
      if (FindTrackedWindow(context, call->hwnd) < 0) TrackWordWindows(context, true, nullptr);
      // A nonzero wParam means the window is being activated, not left. DockPanel returns early if
      // the panel is already there.
      if (call->wParam && context.panelDock.docked) DockPanel(context, call->hwnd);
      break;
    case WM_CLOSE:
      // The hook sees WM_CLOSE ahead of the window's procedure, so the subclass goes in here. The
      // property test prevents a second round, which would store WordMainSubclassProc as its own
      // predecessor.
      if (FindTrackedWindow(context, call->hwnd) >= 0 && !GetPropA(call->hwnd, kSubclassProperty)) {
        auto previous = SetWindowLongPtrW(call->hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(WordMainSubclassProc));
        SetPropA(call->hwnd, kSubclassProperty, reinterpret_cast<HANDLE>(previous));
      }
      break;
    case WM_PARENTNOTIFY:
      if (call->wParam == WM_LBUTTONDOWN) FocusWordDocument(context);
      break;
    default:
      break;
  }
  return result;
}

}  // namespace kit
