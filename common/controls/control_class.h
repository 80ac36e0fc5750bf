// Registration and painting helpers shared by the DD_ controls.
#pragma once

#include <windows.h>

#include "common/win/handles.h"

// Registers a control class with one pointer of window data; `cursor` and
// `background` may be null. Makes sure the common controls the DD_
// controls build on (tooltips, image lists) are registered too. A class
// this module registered before counts as registered. A class that cannot
// be registered is remembered for ReportUnregisteredControlClass.
[[nodiscard]] bool RegisterControlClass(HINSTANCE instance, const char* name, WNDPROC proc, UINT style, HCURSOR cursor,
                                        HBRUSH background);
// The same with `extraBytes` of window data and the arrow cursor; returns
// the class atom (0 on failure).
[[nodiscard]] ATOM RegisterControlClassAtom(HINSTANCE instance, const char* name, WNDPROC proc, UINT style, int extraBytes,
                                            HBRUSH background);

// Registers any window class of this module the same way: one this module
// registered before counts as registered (its atom), one that cannot be
// registered is remembered for ReportUnregisteredControlClass. 0 on failure.
[[nodiscard]] ATOM RegisterWindowClass(const WNDCLASSEXA& windowClass);

// Whether every registration answered a class. The registrations are its
// arguments, so every one is made (one that fails leaves the others
// usable) before any is looked at.
template <typename... Results>
bool AllClassesRegistered(Results... results) {
  return (... && (results != 0));
}

// Remembers `name` as a class of this module that could not be registered
// for the system's reason `error` (each class once, with the first reason
// it failed for): also for a class that cannot even be described (the
// class it is made from is missing).
void RememberUnregisteredControlClass(const char* name, DWORD error);
// The first control class of this module that could not be registered,
// with the system's reason in *error; null when every one was.
const char* UnregisteredControlClass(DWORD* error);
// Whether a window of `module` cannot be made of the class `name` because
// the class is not there (neither the module's own, nor a global or a
// system class); *error then holds why: the reason its registration failed
// for, or ERROR_CANNOT_FIND_WND_CLASS for a class never registered.
bool ControlClassMissing(HINSTANCE module, const char* name, DWORD* error);
// A box (owner's) naming `name` as the class a window needs and could not
// have, for the system's reason `error`, in the texts of `module`.
void ReportMissingControlClass(HWND owner, HINSTANCE module, const char* name, DWORD error);
// A window that needs a control class cannot be made without it: when one
// of this module's classes could not be registered, a box (owner's) names
// the first of them and the reason, in the texts of `module`. False when
// every one was (nothing is shown).
bool ReportUnregisteredControlClass(HWND owner, HINSTANCE module);
// A window of class `name` could not be made: a box names that class when
// it is missing; when it is there (a class its window makes in turn was
// not), the module's first class that could not be registered. False when
// nothing is known to be missing (nothing is shown).
bool ReportWindowClassMissing(HWND owner, HINSTANCE module, const char* name);

// A copy of the dialog class ("#32770") under another name, with the
// program's icon and menu (either may be null), for a program whose main
// window is a dialog. Returns the class atom (0 on failure), as
// RegisterWindowClass does.
[[nodiscard]] ATOM RegisterDialogClassCopy(HINSTANCE instance, const char* name, HICON icon, const char* menu);

// A memory picture compatible with `target` that a control draws on and
// then copies to the window in one step, so nothing flickers.
class MemoryPicture {
 public:
  MemoryPicture(HDC target, int width, int height);
  ~MemoryPicture();
  MemoryPicture(const MemoryPicture&) = delete;
  MemoryPicture& operator=(const MemoryPicture&) = delete;

  HDC dc() const { return dc_.get(); }
  // Copies the whole picture to `target` with its top-left corner at x, y.
  void CopyTo(HDC target, int x, int y) const;

 private:
  tsl::MemoryDc dc_;
  tsl::BitmapHandle bitmap_;
  tsl::SelectedObject selected_;  // the bitmap, until the picture ends
  int width_, height_;
};
