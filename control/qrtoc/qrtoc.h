// QRTOC.dll, the contents control a page of browser help embeds by its
// class id: the ids of its class, interface and type library, and its dual
// interface as the type library declares it (IDispatch's seven methods,
// then each property's get before its put, then setCurrent).
#pragma once

#include <windows.h>
#include <oaidl.h>

namespace qrtoc {

// {FDE14979-D821-4CD8-BE1C-9D6AF01D097F}
inline constexpr CLSID kClassId = {0xFDE14979, 0xD821, 0x4CD8, {0xBE, 0x1C, 0x9D, 0x6A, 0xF0, 0x1D, 0x09, 0x7F}};
// {0BAB8EB2-7777-4E26-931D-DD74774E4572}
inline constexpr IID kInterfaceId = {0x0BAB8EB2, 0x7777, 0x4E26, {0x93, 0x1D, 0xDD, 0x74, 0x77, 0x4E, 0x45, 0x72}};
// {0CE9BF3D-3A1E-4A12-B914-3C86A5BB5D00}
inline constexpr GUID kLibraryId = {0x0CE9BF3D, 0x3A1E, 0x4A12, {0xB9, 0x14, 0x3C, 0x86, 0xA5, 0xBB, 0x5D, 0x00}};
inline constexpr WORD kLibraryMajor = 2;
inline constexpr WORD kLibraryMinor = 0;
inline constexpr LCID kLibraryLocale = 1033;

// The properties' dispids, in the order of the interface.
enum PropertyId : DISPID {
  kFrameId = 1,
  kExtensionId,
  kContentsId,
  kIndexId,
  kListsId,
  kFtsuId,
  kTabsId,
  kButtonsId,
  kSetCurrentId,
};
inline constexpr int kPropertyCount = 8;
// The names a page's parameters give the properties, by dispid - 1.
inline constexpr const wchar_t* kPropertyNames[kPropertyCount] = {
    L"Frame", L"Extension", L"Contents", L"Index", L"Lists", L"Ftsu", L"Tabs", L"Buttons"};

struct IQRTOCCtrl : public IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get_Frame(BSTR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Frame(BSTR value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Extension(BSTR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Extension(BSTR value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Contents(BSTR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Contents(BSTR value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Index(BSTR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Index(BSTR value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Lists(BSTR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Lists(BSTR value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Ftsu(BSTR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Ftsu(BSTR value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Tabs(BSTR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Tabs(BSTR value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Buttons(BSTR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Buttons(BSTR value) = 0;
  virtual HRESULT STDMETHODCALLTYPE setCurrent(BSTR location, VARIANT_BOOL* result) = 0;
};

}  // namespace qrtoc
