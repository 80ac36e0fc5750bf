// Owners of the system's handles: each closes what it holds at the end of
// its scope, on every return path, exactly once. An owner moves but never
// copies; release() gives the handle up to a caller that keeps it.
#pragma once

#include <windows.h>
#include <commctrl.h>
#include <objbase.h>

#include <utility>

namespace tsl {

// Traits say what a handle type is, which value means "none" and how it
// is closed: struct { using Type; static Type None(); static bool Valid(Type);
// static bool Close(Type); }, Close answering whether the system closed it.
template <typename Traits>
class UniqueHandle {
 public:
  using Type = typename Traits::Type;

  UniqueHandle() noexcept = default;
  explicit UniqueHandle(Type handle) noexcept : handle_(handle) {}
  ~UniqueHandle() { reset(); }
  UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.release()) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;

  Type get() const noexcept { return handle_; }
  bool valid() const noexcept { return Traits::Valid(handle_); }
  explicit operator bool() const noexcept { return valid(); }

  // The handle, no longer owned: the caller closes it.
  [[nodiscard]] Type release() noexcept { return std::exchange(handle_, Traits::None()); }

  // Closes what is held (if anything) and takes `handle`.
  void reset(Type handle = Traits::None()) noexcept {
    const Type old = std::exchange(handle_, handle);
    if (Traits::Valid(old) && old != handle) Traits::Close(old);
  }

  // Closes now, for a caller that must know it worked (a file written
  // through the handle is whole only once its close succeeded); false also
  // when nothing was held.
  [[nodiscard]] bool close() noexcept { return valid() && Traits::Close(release()); }

  // For calls that answer a handle through a pointer (RegOpenKeyExA):
  // what was held is closed first.
  Type* out() noexcept {
    reset();
    return &handle_;
  }

 private:
  Type handle_ = Traits::None();
};

namespace handle_traits {

// Handles whose "none" is null.
template <typename T>
struct NullIsNone {
  using Type = T;
  static Type None() { return nullptr; }
  static bool Valid(Type handle) { return handle != nullptr; }
};

// Kernel handles: null means none, and so does INVALID_HANDLE_VALUE, which
// CreateFile and FindFirstFile answer on failure.
struct AnyHandle : NullIsNone<HANDLE> {
  static bool Valid(Type handle) { return handle && handle != INVALID_HANDLE_VALUE; }
};
struct InvalidIsNone : AnyHandle {
  static Type None() { return INVALID_HANDLE_VALUE; }
};

// Events, processes, threads, mappings.
struct Kernel : AnyHandle {
  static bool Close(Type handle) { return CloseHandle(handle) != 0; }
};

// CreateFile's handles.
struct File : InvalidIsNone {
  static bool Close(Type handle) { return CloseHandle(handle) != 0; }
};

// FindFirstFile's searches.
struct Find : InvalidIsNone {
  static bool Close(Type handle) { return FindClose(handle) != 0; }
};

struct RegistryKey : NullIsNone<HKEY> {
  static bool Close(Type key) { return RegCloseKey(key) == ERROR_SUCCESS; }
};

// A menu of the program's own (LoadMenu, CreatePopupMenu). A menu given
// to a window is the window's: release it when handing it over.
struct Menu : NullIsNone<HMENU> {
  static bool Close(Type menu) { return DestroyMenu(menu) != 0; }
};

// Bitmaps, fonts, brushes, pens, regions and palettes. The object must not
// be selected into a device context when the owner deletes it.
template <typename T>
struct Gdi : NullIsNone<T> {
  static bool Close(T object) { return DeleteObject(object) != 0; }
};

// A device context the program made (CreateCompatibleDC, CreateDC).
struct MemoryDc : NullIsNone<HDC> {
  static bool Close(Type dc) { return DeleteDC(dc) != 0; }
};

// A library the program loaded itself.
struct Library : NullIsNone<HMODULE> {
  static bool Close(Type module) { return FreeLibrary(module) != 0; }
};

// An icon or cursor the program made (CreateIconIndirect, CopyIcon,
// LoadImage without LR_SHARED). Shared ones (LoadIcon, LoadCursor) are the
// system's and are never held by an owner.
struct Icon : NullIsNone<HICON> {
  static bool Close(Type icon) { return DestroyIcon(icon) != 0; }
};
struct Cursor : NullIsNone<HCURSOR> {
  static bool Close(Type cursor) { return DestroyCursor(cursor) != 0; }
};

// An image list the program made. A list handed to a control stays the
// program's unless the control's style says it takes it over.
struct ImageList : NullIsNone<HIMAGELIST> {
  static bool Close(Type list) { return ImageList_Destroy(list) != 0; }
};

struct EnhMetaFile : NullIsNone<HENHMETAFILE> {
  static bool Close(Type picture) { return DeleteEnhMetaFile(picture) != 0; }
};

// A table of keys (CreateAcceleratorTable, LoadAccelerators) the program
// destroys when it no longer translates them.
struct AcceleratorTable : NullIsNone<HACCEL> {
  static bool Close(Type table) { return DestroyAcceleratorTable(table) != 0; }
};

// A view of a file mapping (MapViewOfFile), seen as the T that lies in it.
// The mapping's own handle is a KernelHandle: a view outlives it if need be.
template <typename T>
struct FileView : NullIsNone<T*> {
  static bool Close(T* view) { return UnmapViewOfFile(view) != 0; }
};

// A hook the program set (SetWindowsHookEx). A hook may remove itself from
// inside its own procedure by resetting its owner there.
struct WindowsHook : NullIsNone<HHOOK> {
  static bool Close(Type hook) { return UnhookWindowsHookEx(hook) != 0; }
};

}  // namespace handle_traits

using KernelHandle = UniqueHandle<handle_traits::Kernel>;
using FileHandle = UniqueHandle<handle_traits::File>;
using FindHandle = UniqueHandle<handle_traits::Find>;
using RegKey = UniqueHandle<handle_traits::RegistryKey>;
using MenuHandle = UniqueHandle<handle_traits::Menu>;
template <typename T>
using GdiObject = UniqueHandle<handle_traits::Gdi<T>>;
using BitmapHandle = GdiObject<HBITMAP>;
using FontHandle = GdiObject<HFONT>;
using BrushHandle = GdiObject<HBRUSH>;
using PenHandle = GdiObject<HPEN>;
using RegionHandle = GdiObject<HRGN>;
using MemoryDc = UniqueHandle<handle_traits::MemoryDc>;
using LibraryHandle = UniqueHandle<handle_traits::Library>;
using IconHandle = UniqueHandle<handle_traits::Icon>;
using CursorHandle = UniqueHandle<handle_traits::Cursor>;
using ImageListHandle = UniqueHandle<handle_traits::ImageList>;
using EnhMetaFileHandle = UniqueHandle<handle_traits::EnhMetaFile>;
using AcceleratorTableHandle = UniqueHandle<handle_traits::AcceleratorTable>;

// A view of a file mapping, which reads as a pointer to the T in it.
template <typename T = void>
class MappedView : public UniqueHandle<handle_traits::FileView<T>> {
 public:
  using UniqueHandle<handle_traits::FileView<T>>::UniqueHandle;
  T* operator->() const noexcept { return this->get(); }
};

using HookHandle = UniqueHandle<handle_traits::WindowsHook>;

// A window's device context, given back to the window: its client area
// (GetDC; a null window is the screen) or the whole window with its frame
// and caption (GetWindowDC), for drawing on the frame.
class WindowDc {
 public:
  enum class Area { Client,
                    Whole };
  explicit WindowDc(HWND window, Area area = Area::Client)
      : window_(window), dc_(area == Area::Whole ? GetWindowDC(window) : GetDC(window)) {}
  ~WindowDc() {
    if (dc_) ReleaseDC(window_, dc_);
  }
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;
  HDC get() const { return dc_; }
  explicit operator bool() const { return dc_ != nullptr; }

 private:
  HWND window_;
  HDC dc_;
};

// The painting of a window between BeginPaint and EndPaint: the update
// region is validated at the start and the context given back at the end.
class PaintDc {
 public:
  explicit PaintDc(HWND window) : window_(window), dc_(BeginPaint(window, &paint_)) {}
  ~PaintDc() {
    if (dc_) EndPaint(window_, &paint_);
  }
  PaintDc(const PaintDc&) = delete;
  PaintDc& operator=(const PaintDc&) = delete;
  HDC get() const { return dc_; }
  explicit operator bool() const { return dc_ != nullptr; }
  // The part of the client area to paint, and whether its ground needs
  // erasing.
  const PAINTSTRUCT& paint() const { return paint_; }

 private:
  HWND window_;
  PAINTSTRUCT paint_ = {};
  HDC dc_;
};

// An object selected into a device context until the end of the scope,
// when the context's earlier object is selected back (so that the object
// can then be deleted).
class SelectedObject {
 public:
  SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc) { select(object); }
  ~SelectedObject() { restore(); }
  SelectedObject(const SelectedObject&) = delete;
  SelectedObject& operator=(const SelectedObject&) = delete;

  // Selects another object of the same kind in place of the one selected
  // now; the end of the scope still puts back what was there first.
  void select(HGDIOBJ object) {
    if (!object) return;
    const HGDIOBJ displaced = SelectObject(dc_, object);
    if (!Held(old_)) old_ = displaced;
  }

  // Puts the earlier object back now, for a caller that deletes the
  // selected one before the scope ends; nothing is put back twice.
  void restore() {
    if (Held(old_)) SelectObject(dc_, std::exchange(old_, nullptr));
  }

 private:
  static bool Held(HGDIOBJ old) { return old && old != HGDI_ERROR; }

  HDC dc_;
  HGDIOBJ old_ = nullptr;
};

// COM initialised on this thread for the scope's duration; a thread that
// had it already (in either model) keeps it as it was.
class ComScope {
 public:
  explicit ComScope(DWORD model = COINIT_APARTMENTTHREADED) : result_(CoInitializeEx(nullptr, model)) {}
  ~ComScope() {
    if (SUCCEEDED(result_)) CoUninitialize();
  }
  ComScope(const ComScope&) = delete;
  ComScope& operator=(const ComScope&) = delete;
  // False when COM could not be had at all; a thread already in the other
  // model (RPC_E_CHANGED_MODE) can still use it.
  bool ok() const { return SUCCEEDED(result_) || result_ == RPC_E_CHANGED_MODE; }
  HRESULT result() const { return result_; }

 private:
  HRESULT result_;
};

}  // namespace tsl
