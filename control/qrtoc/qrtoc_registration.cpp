// Self-registration: the control's program ids and class key under
// HKEY_CLASSES_ROOT, and its type library. Unregistration removes the same
// keys (the CLSID key itself stays) and the type library's.
#include <windows.h>
#include <oleauto.h>
#include <olectl.h>

#include <string>

#include "control/qrtoc/qrtoc.h"
#include "control/qrtoc/qrtoc_module.h"
#include "common/win/handles.h"

namespace qrtoc {

namespace {

constexpr wchar_t kClassKey[] = L"CLSID\\{FDE14979-D821-4CD8-BE1C-9D6AF01D097F}";
constexpr wchar_t kProgramId[] = L"QRTOC.QRTOCCtrl.2";
constexpr wchar_t kIndependentProgramId[] = L"QRTOC.QRTOCCtrl";
constexpr wchar_t kClassName[] = L"QRTOCCtrl Class";
constexpr wchar_t kLibraryVersionKey[] = L"TypeLib\\{0CE9BF3D-3A1E-4A12-B914-3C86A5BB5D00}\\2.0";
constexpr wchar_t kClassIdText[] = L"{FDE14979-D821-4CD8-BE1C-9D6AF01D097F}";

// A key to create under HKEY_CLASSES_ROOT, with one value: `name` null
// for the default value, `value` null for a key without one. "%MODULE%"
// in a value stands for the DLL's path.
struct RegistryValue {
  const wchar_t* key;
  const wchar_t* name;
  const wchar_t* value;
};

const RegistryValue kRegistry[] = {
    {L"QRTOC.QRTOCCtrl.2", nullptr, kClassName},
    {L"QRTOC.QRTOCCtrl.2\\CLSID", nullptr, kClassIdText},
    {L"QRTOC.QRTOCCtrl", nullptr, kClassName},
    {L"QRTOC.QRTOCCtrl\\CLSID", nullptr, kClassIdText},
    {L"QRTOC.QRTOCCtrl\\CurVer", nullptr, kProgramId},
    {kClassKey, nullptr, kClassName},
    {L"CLSID\\{FDE14979-D821-4CD8-BE1C-9D6AF01D097F}\\ProgID", nullptr, kProgramId},
    {L"CLSID\\{FDE14979-D821-4CD8-BE1C-9D6AF01D097F}\\VersionIndependentProgID", nullptr, kIndependentProgramId},
    {L"CLSID\\{FDE14979-D821-4CD8-BE1C-9D6AF01D097F}\\Programmable", nullptr, nullptr},
    {L"CLSID\\{FDE14979-D821-4CD8-BE1C-9D6AF01D097F}\\Control", nullptr, nullptr},
    {L"CLSID\\{FDE14979-D821-4CD8-BE1C-9D6AF01D097F}\\Insertable", nullptr, nullptr},
    {L"CLSID\\{FDE14979-D821-4CD8-BE1C-9D6AF01D097F}\\InprocServer32", nullptr, L"%MODULE%"},
    {L"CLSID\\{FDE14979-D821-4CD8-BE1C-9D6AF01D097F}\\InprocServer32", L"ThreadingModel", L"Apartment"},
    {L"CLSID\\{FDE14979-D821-4CD8-BE1C-9D6AF01D097F}\\ToolboxBitmap32", nullptr, L"%MODULE%, 102"},
    {L"CLSID\\{FDE14979-D821-4CD8-BE1C-9D6AF01D097F}\\MiscStatus", nullptr, L"0"},
    // Recompose on resize, can't link inside, inside-out, activate when
    // visible, set client site first.
    {L"CLSID\\{FDE14979-D821-4CD8-BE1C-9D6AF01D097F}\\MiscStatus\\1", nullptr, L"131473"},
    {L"CLSID\\{FDE14979-D821-4CD8-BE1C-9D6AF01D097F}\\TypeLib", nullptr,
     L"{0CE9BF3D-3A1E-4A12-B914-3C86A5BB5D00}"},
    {L"CLSID\\{FDE14979-D821-4CD8-BE1C-9D6AF01D097F}\\Version", nullptr, L"2.0"},
};

// The trees unregistration removes, and registration replaces whole.
const wchar_t* const kOwnedKeys[] = {kProgramId, kIndependentProgramId, kClassKey};

std::wstring Expand(const wchar_t* value, const std::wstring& module) {
  std::wstring text = value;
  const size_t at = text.find(L"%MODULE%");
  if (at != std::wstring::npos) text.replace(at, 8, module);
  return text;
}

LSTATUS DeleteTree(const wchar_t* key) {
  const LSTATUS status = RegDeleteTreeW(HKEY_CLASSES_ROOT, key);
  return status == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : status;
}

HRESULT WriteKeys(const std::wstring& module) {
  for (const RegistryValue& entry : kRegistry) {
    tsl::RegKey key;
    LSTATUS status = RegCreateKeyExW(HKEY_CLASSES_ROOT, entry.key, 0, nullptr, 0, KEY_SET_VALUE, nullptr, key.out(),
                                     nullptr);
    if (status != ERROR_SUCCESS) return HRESULT_FROM_WIN32(status);
    if (entry.value) {
      const std::wstring text = Expand(entry.value, module);
      status = RegSetValueExW(key.get(), entry.name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                              static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    }
    if (status != ERROR_SUCCESS) return HRESULT_FROM_WIN32(status);
  }
  return S_OK;
}

HRESULT DeleteKeys() {
  HRESULT result = S_OK;
  for (const wchar_t* key : kOwnedKeys) {
    const LSTATUS status = DeleteTree(key);
    if (status != ERROR_SUCCESS && SUCCEEDED(result)) result = HRESULT_FROM_WIN32(status);
  }
  return result;
}

HRESULT RegisterLibrary(const std::wstring& module) {
  ITypeLib* library = nullptr;
  HRESULT result = LoadTypeLibEx(module.c_str(), REGKIND_NONE, &library);
  if (FAILED(result)) return result;
  std::wstring path = module;  // the call takes a writable string
  result = RegisterTypeLib(library, path.data(), nullptr);
  library->Release();
  return result;
}

HRESULT UnregisterLibrary() {
  // Unregistering what is not registered leaves nothing to do.
  {
    tsl::RegKey version;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, kLibraryVersionKey, 0, KEY_READ, version.out()) != ERROR_SUCCESS)
      return S_OK;
  }
  const SYSKIND kind = sizeof(void*) == 8 ? SYS_WIN64 : SYS_WIN32;
  return UnRegisterTypeLib(kLibraryId, kLibraryMajor, kLibraryMinor, kLibraryLocale, kind);
}

}  // namespace

}  // namespace qrtoc

extern "C" {

STDAPI DllRegisterServer() {
  const std::wstring module = qrtoc::ModulePath();
  if (module.empty()) return E_UNEXPECTED;
  // The class key is replaced whole: nothing of an earlier registration
  // (another path, a stale subkey) is left beside the new one.
  if (qrtoc::DeleteTree(qrtoc::kClassKey) != ERROR_SUCCESS) return SELFREG_E_CLASS;
  HRESULT result = qrtoc::WriteKeys(module);
  if (SUCCEEDED(result)) result = qrtoc::RegisterLibrary(module);
  if (FAILED(result)) qrtoc::DeleteKeys();  // no half registration
  return result;
}

STDAPI DllUnregisterServer() {
  const HRESULT keys = qrtoc::DeleteKeys();
  const HRESULT library = qrtoc::UnregisterLibrary();
  return FAILED(keys) ? keys : library;
}

}  // extern "C"
