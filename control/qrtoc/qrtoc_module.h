// What the parts of QRTOC.dll share: its instance, the count of objects and
// locks that keeps it loaded, and the type information its dispatch serves.
#pragma once

#include <windows.h>
#include <oaidl.h>

#include <string>

namespace qrtoc {

HINSTANCE ModuleInstance();
std::wstring ModulePath();

// Objects alive and class-factory locks: the DLL unloads at zero.
void AddModuleReference();
void ReleaseModuleReference();

// The type information of the dual interface's vtable part, or of the
// class, from the DLL's own type library; null when it cannot be loaded.
// The caller releases it.
ITypeInfo* LoadInterfaceTypeInfo();
ITypeInfo* LoadClassTypeInfo();

}  // namespace qrtoc
