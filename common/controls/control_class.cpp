#include "common/controls/control_class.h"

#include <commctrl.h>

#include <string>
#include <vector>

#include "common/dialogs/message_box.h"
#include "common/resource_ids.h"
#include "common/text/system_error_text.h"
#include "common/text/text_format.h"
#include "common/text/text_compare.h"

namespace {

// A class of this module that could not be registered (the library is
// linked into each module, so each keeps its own list).
struct Unregistered {
  std::string name;
  DWORD error = ERROR_SUCCESS;
};

// In the order they failed: the first one is named when nothing tells
// which class a window lacked.
std::vector<Unregistered>& UnregisteredClasses() {
  static std::vector<Unregistered> failed;
  return failed;
}

const Unregistered* FindUnregistered(const char* name) {
  for (const Unregistered& failed : UnregisteredClasses())
    if (EqualNoCase(failed.name.c_str(), name)) return &failed;
  return nullptr;
}

ATOM RegisterWithExtra(HINSTANCE instance, const char* name, WNDPROC proc, UINT style, int extraBytes,
                       HCURSOR cursor, HBRUSH background) {
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES};
  InitCommonControlsEx(&icc);
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.style = style;
  wc.lpfnWndProc = proc;
  wc.cbWndExtra = extraBytes;
  wc.hInstance = instance;
  wc.hCursor = cursor;
  wc.hbrBackground = background;
  wc.lpszClassName = name;
  return RegisterWindowClass(wc);
}

}  // namespace

void RememberUnregisteredControlClass(const char* name, DWORD error) {
  // A class given by its atom was registered before under its name.
  if (!name || IS_INTRESOURCE(name) || !*name || FindUnregistered(name)) return;
  UnregisteredClasses().push_back({name, error});
}

ATOM RegisterWindowClass(const WNDCLASSEXA& windowClass) {
  if (const ATOM atom = RegisterClassExA(&windowClass)) return atom;
  const DWORD error = GetLastError();
  if (error == ERROR_CLASS_ALREADY_EXISTS) {
    // Registered before by this module: its windows can be made.
    WNDCLASSEXA known{};
    known.cbSize = sizeof known;
    if (const BOOL atom = GetClassInfoExA(windowClass.hInstance, windowClass.lpszClassName, &known))
      return static_cast<ATOM>(atom);
  }
  RememberUnregisteredControlClass(windowClass.lpszClassName, error);
  SetLastError(error);
  return 0;
}

bool RegisterControlClass(HINSTANCE instance, const char* name, WNDPROC proc, UINT style, HCURSOR cursor,
                          HBRUSH background) {
  return RegisterWithExtra(instance, name, proc, style, sizeof(void*), cursor, background) != 0;
}

ATOM RegisterControlClassAtom(HINSTANCE instance, const char* name, WNDPROC proc, UINT style, int extraBytes,
                              HBRUSH background) {
  return RegisterWithExtra(instance, name, proc, style, extraBytes,
                           LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW)), background);
}

const char* UnregisteredControlClass(DWORD* error) {
  const std::vector<Unregistered>& failed = UnregisteredClasses();
  if (error) *error = failed.empty() ? ERROR_SUCCESS : failed.front().error;
  return failed.empty() ? nullptr : failed.front().name.c_str();
}

bool ControlClassMissing(HINSTANCE module, const char* name, DWORD* error) {
  if (!name || IS_INTRESOURCE(name) || !*name) return false;
  // Where a window of the module finds its class: the module's own, a
  // global one, or the system's.
  WNDCLASSEXA known{};
  known.cbSize = sizeof known;
  if (GetClassInfoExA(module, name, &known) || GetClassInfoExA(nullptr, name, &known)) return false;
  const Unregistered* failed = FindUnregistered(name);
  if (error) *error = failed ? failed->error : static_cast<DWORD>(ERROR_CANNOT_FIND_WND_CLASS);
  return true;
}

void ReportMissingControlClass(HWND owner, HINSTANCE module, const char* name, DWORD error) {
  const std::string text = WholeResourceText(module, MAKEINTRESOURCEA(IDS_CONTROL_CLASS_MISSING), name,
                                             tsl::SystemErrorText(error).c_str());
  DisplayMessageBox(owner, text.c_str(), nullptr, MB_OK | MB_ICONERROR);
}

bool ReportUnregisteredControlClass(HWND owner, HINSTANCE module) {
  DWORD error = ERROR_SUCCESS;
  const char* name = UnregisteredControlClass(&error);
  if (!name) return false;
  ReportMissingControlClass(owner, module, name, error);
  return true;
}

bool ReportWindowClassMissing(HWND owner, HINSTANCE module, const char* name) {
  DWORD error = ERROR_SUCCESS;
  if (!ControlClassMissing(module, name, &error)) return ReportUnregisteredControlClass(owner, module);
  ReportMissingControlClass(owner, module, name, error);
  return true;
}

MemoryPicture::MemoryPicture(HDC target, int width, int height)
    : dc_(CreateCompatibleDC(target)),
      bitmap_(CreateCompatibleBitmap(target, width, height)),
      selected_(dc_.get(), bitmap_.get()),
      width_(width),
      height_(height) {}

MemoryPicture::~MemoryPicture() = default;

void MemoryPicture::CopyTo(HDC target, int x, int y) const {
  BitBlt(target, x, y, width_, height_, dc_.get(), 0, 0, SRCCOPY);
}

ATOM RegisterDialogClassCopy(HINSTANCE instance, const char* name, HICON icon, const char* menu) {
  WNDCLASSEXA dialogClass{};
  dialogClass.cbSize = sizeof(dialogClass);
  if (!GetClassInfoExA(nullptr, "#32770", &dialogClass)) {
    // Without the system's dialog class there is nothing to copy: the
    // copy is missing like any class that could not be registered.
    const DWORD error = GetLastError();
    RememberUnregisteredControlClass(name, error);
    SetLastError(error);
    return 0;
  }
  dialogClass.cbSize = sizeof(dialogClass);
  dialogClass.hInstance = instance;
  dialogClass.lpszClassName = name;
  dialogClass.hIcon = icon;
  // The small icon follows the program's, not the system class's.
  dialogClass.hIconSm = nullptr;
  dialogClass.lpszMenuName = menu;
  // A class of this module alone, as every class it registers.
  dialogClass.style &= ~CS_GLOBALCLASS;
  return RegisterWindowClass(dialogClass);
}
