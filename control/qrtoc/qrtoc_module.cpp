// The DLL's exports: the class factory of the control and the unload check.
// Registration is in qrtoc_registration.cpp.
#include "control/qrtoc/qrtoc_module.h"

#include <objbase.h>

#include <atomic>
#include <new>

#include "control/qrtoc/control_object.h"
#include "control/qrtoc/qrtoc.h"

namespace qrtoc {

namespace {

HINSTANCE g_instance = nullptr;
std::atomic<long> g_references{0};

// REGKIND_NONE loads the library without registering it, so reading types leaves the registry
// alone. The caller releases the result.
ITypeLib* LoadLibraryTypes() {
  ITypeLib* library = nullptr;
  if (FAILED(LoadTypeLibEx(ModulePath().c_str(), REGKIND_NONE, &library))) return nullptr;
  return library;
}

class ClassFactory final : public IClassFactory {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IClassFactory) {
      *out = static_cast<IClassFactory*>(this);
      // AddRef changes nothing here, but it keeps the COM rule that a successful query hands out a
      // reference.
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  // The factory is static: its references do not count.
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  // The constants only say that the object is still alive. Nothing may delete the factory, which
  // has static storage.
  ULONG STDMETHODCALLTYPE Release() override { return 1; }

  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    // Aggregation is refused. `out` is already null by then, as it is when memory runs out.
    if (outer) return CLASS_E_NOAGGREGATION;
    ControlObject* control = new (std::nothrow) ControlObject();
    if (!control) return E_OUTOFMEMORY;
    const HRESULT result = control->QueryInterface(iid, out);
    control->Release();  // the query holds it, or it goes
    return result;
  }
  // A client that holds just the factory has no counted reference, so a lock is what keeps the DLL
  // loaded for it. Each TRUE needs one matching FALSE.
  HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override {
    if (lock) {
      AddModuleReference();
    } else {
      ReleaseModuleReference();
    }
    return S_OK;
  }
};

ClassFactory g_factory;

}  // namespace

HINSTANCE ModuleInstance() { return g_instance; }

std::wstring ModulePath() {
  wchar_t path[MAX_PATH * 2] = L"";
  const DWORD length = GetModuleFileNameW(g_instance, path, static_cast<DWORD>(std::size(path)));
  // A path that doesn't fit returns the buffer's size, 520 characters, so that length means a
  // truncated path and gives an empty string, as failure does.
  if (length == 0 || length >= std::size(path)) return L"";
  return path;
}

void AddModuleReference() { ++g_references; }
void ReleaseModuleReference() { --g_references; }

ITypeInfo* LoadInterfaceTypeInfo() {
  ITypeLib* library = LoadLibraryTypes();
  if (!library) return nullptr;
  ITypeInfo* dispatch = nullptr;
  ITypeInfo* vtable = nullptr;
  if (SUCCEEDED(library->GetTypeInfoOfGuid(kInterfaceId, &dispatch))) {
    // A dual interface's type information describes its dispatch side;
    // invoking through the vtable needs the interface side.
    HREFTYPE interfaceSide = 0;
    // Index -1 asks a dual interface for its other side. The second call runs only if the first
    // succeeded, since it needs the handle that one fills in.
    if (FAILED(dispatch->GetRefTypeOfImplType(-1, &interfaceSide)) ||
        FAILED(dispatch->GetRefTypeInfo(interfaceSide, &vtable))) {
      vtable = nullptr;
    }
    dispatch->Release();
  }
  library->Release();
  return vtable;
}

ITypeInfo* LoadClassTypeInfo() {
  ITypeLib* library = LoadLibraryTypes();
  if (!library) return nullptr;
  ITypeInfo* info = nullptr;
  if (FAILED(library->GetTypeInfoOfGuid(kClassId, &info))) info = nullptr;
  library->Release();
  return info;
}

}  // namespace qrtoc

extern "C" {

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    // ModulePath depends on this: with a null instance, GetModuleFileNameW would name the
    // process's executable instead of the DLL.
    qrtoc::g_instance = instance;
    DisableThreadLibraryCalls(instance);
  }
  return TRUE;
}

STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, LPVOID* out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (clsid != qrtoc::kClassId) return CLASS_E_CLASSNOTAVAILABLE;
  return qrtoc::g_factory.QueryInterface(iid, out);
}

// The count covers what goes through AddModuleReference; a held factory pointer alone still gives
// S_OK.
STDAPI DllCanUnloadNow() { return qrtoc::g_references == 0 ? S_OK : S_FALSE; }

}  // extern "C"
