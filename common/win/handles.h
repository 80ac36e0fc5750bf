// Owners of the system's handles: each closes what it holds at the end of
// its scope, on every return path, exactly once. An owner moves but never
// copies; release() gives the handle up to a caller that keeps it.
#pragma once

#include <windows.h>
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

// A window's device context (GetDC), given back to the window.
class WindowDc {
 public:
  explicit WindowDc(HWND window) : window_(window), dc_(GetDC(window)) {}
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

// An object selected into a device context until the end of the scope,
// when the context's earlier object is selected back (so that the object
// can then be deleted).
class SelectedObject {
 public:
  SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), old_(object ? SelectObject(dc, object) : nullptr) {}
  ~SelectedObject() {
    if (old_ && old_ != HGDI_ERROR) SelectObject(dc_, old_);
  }
  SelectedObject(const SelectedObject&) = delete;
  SelectedObject& operator=(const SelectedObject&) = delete;

 private:
  HDC dc_;
  HGDIOBJ old_;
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
