// The contents control's COM object: its dual interface with the eight
// properties a page sets and setCurrent, the OLE control interfaces a
// browser activates it through (always in place, always windowed), and
// its persistence in a page's parameters (property bag) or a stream.
#pragma once

#include <windows.h>
#include <ocidl.h>
#include <oleidl.h>

#include <array>
#include <memory>
#include <string>

#include "control/qrtoc/control_window.h"
#include "control/qrtoc/qrtoc.h"

namespace qrtoc {

// One set of IUnknown methods serves all the bases, and the object deletes itself when its count
// reaches zero. The window object exists for the control's whole life, but its window only from
// in-place activation to deactivation, so methods must cope with a null handle. Values set earlier
// wait in the window object and texts_.
class ControlObject final : public IQRTOCCtrl,
                            public IOleObject,
                            public IOleInPlaceObject,
                            public IOleInPlaceActiveObject,
                            public IOleControl,
                            public IPersistPropertyBag,
                            public IPersistStreamInit,
                            public IProvideClassInfo {
 public:
  ControlObject();
  // Not declared virtual: the class is final and Release deletes it as a ControlObject, not
  // through one of its interfaces.
  ~ControlObject();
  // A copy would share the raw interface pointers without counting them, and both objects would
  // release them.
  ControlObject(const ControlObject&) = delete;
  ControlObject& operator=(const ControlObject&) = delete;

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

  // IDispatch, through the type library.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID, ITypeInfo** info) override;
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                   EXCEPINFO* exception, UINT* argumentError) override;

  // IQRTOCCtrl
  HRESULT STDMETHODCALLTYPE get_Frame(BSTR* value) override { return GetText(kFrameId, value); }
  HRESULT STDMETHODCALLTYPE put_Frame(BSTR value) override { return PutText(kFrameId, value); }
  HRESULT STDMETHODCALLTYPE get_Extension(BSTR* value) override { return GetText(kExtensionId, value); }
  HRESULT STDMETHODCALLTYPE put_Extension(BSTR value) override { return PutText(kExtensionId, value); }
  HRESULT STDMETHODCALLTYPE get_Contents(BSTR* value) override { return GetText(kContentsId, value); }
  HRESULT STDMETHODCALLTYPE put_Contents(BSTR value) override { return PutText(kContentsId, value); }
  HRESULT STDMETHODCALLTYPE get_Index(BSTR* value) override { return GetText(kIndexId, value); }
  HRESULT STDMETHODCALLTYPE put_Index(BSTR value) override { return PutText(kIndexId, value); }
  HRESULT STDMETHODCALLTYPE get_Lists(BSTR* value) override { return GetText(kListsId, value); }
  HRESULT STDMETHODCALLTYPE put_Lists(BSTR value) override { return PutText(kListsId, value); }
  HRESULT STDMETHODCALLTYPE get_Ftsu(BSTR* value) override { return GetText(kFtsuId, value); }
  HRESULT STDMETHODCALLTYPE put_Ftsu(BSTR value) override { return PutText(kFtsuId, value); }
  HRESULT STDMETHODCALLTYPE get_Tabs(BSTR* value) override { return GetText(kTabsId, value); }
  HRESULT STDMETHODCALLTYPE put_Tabs(BSTR value) override { return PutText(kTabsId, value); }
  HRESULT STDMETHODCALLTYPE get_Buttons(BSTR* value) override { return GetText(kButtonsId, value); }
  HRESULT STDMETHODCALLTYPE put_Buttons(BSTR value) override { return PutText(kButtonsId, value); }
  HRESULT STDMETHODCALLTYPE setCurrent(BSTR location, VARIANT_BOOL* result) override;

  // IOleObject
  HRESULT STDMETHODCALLTYPE SetClientSite(IOleClientSite* site) override;
  HRESULT STDMETHODCALLTYPE GetClientSite(IOleClientSite** site) override;
  HRESULT STDMETHODCALLTYPE SetHostNames(LPCOLESTR, LPCOLESTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Close(DWORD) override;
  HRESULT STDMETHODCALLTYPE SetMoniker(DWORD, IMoniker*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE InitFromData(IDataObject*, BOOL, DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetClipboardData(DWORD, IDataObject**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE DoVerb(LONG verb, LPMSG, IOleClientSite* site, LONG, HWND parent,
                                   LPCRECT rect) override;
  HRESULT STDMETHODCALLTYPE EnumVerbs(IEnumOLEVERB** verbs) override;
  HRESULT STDMETHODCALLTYPE Update() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE IsUpToDate() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetUserClassID(CLSID* id) override;
  HRESULT STDMETHODCALLTYPE GetUserType(DWORD form, LPOLESTR* type) override;
  HRESULT STDMETHODCALLTYPE SetExtent(DWORD aspect, SIZEL* size) override;
  HRESULT STDMETHODCALLTYPE GetExtent(DWORD aspect, SIZEL* size) override;
  HRESULT STDMETHODCALLTYPE Advise(IAdviseSink* sink, DWORD* cookie) override;
  HRESULT STDMETHODCALLTYPE Unadvise(DWORD cookie) override;
  HRESULT STDMETHODCALLTYPE EnumAdvise(IEnumSTATDATA** advises) override;
  HRESULT STDMETHODCALLTYPE GetMiscStatus(DWORD aspect, DWORD* status) override;
  HRESULT STDMETHODCALLTYPE SetColorScheme(LOGPALETTE*) override { return E_NOTIMPL; }

  // IOleWindow (of both in-place interfaces)
  HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override;
  HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
  // IOleInPlaceObject
  HRESULT STDMETHODCALLTYPE InPlaceDeactivate() override;
  // Succeeds without work, since UI activation is treated as plain in-place activation and leaves
  // nothing more to undo.
  HRESULT STDMETHODCALLTYPE UIDeactivate() override;
  // The clip rectangle is ignored; only the position reaches the window.
  HRESULT STDMETHODCALLTYPE SetObjectRects(LPCRECT position, LPCRECT clip) override;
  HRESULT STDMETHODCALLTYPE ReactivateAndUndo() override { return E_NOTIMPL; }
  // IOleInPlaceActiveObject
  HRESULT STDMETHODCALLTYPE TranslateAccelerator(LPMSG message) override;
  // The frame and document are released during activation, so these notices have nothing to act
  // on.
  HRESULT STDMETHODCALLTYPE OnFrameWindowActivate(BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnDocWindowActivate(BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE EnableModeless(BOOL) override { return S_OK; }

  // IOleControl
  HRESULT STDMETHODCALLTYPE GetControlInfo(CONTROLINFO*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE OnMnemonic(MSG*) override { return S_OK; }
  // Ambient colours and fonts are not followed; the panes take theirs from the help header.
  HRESULT STDMETHODCALLTYPE OnAmbientPropertyChange(DISPID) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE FreezeEvents(BOOL) override { return S_OK; }

  // IPersist (of both persistence interfaces)
  HRESULT STDMETHODCALLTYPE GetClassID(CLSID* id) override;
  // IPersistPropertyBag
  HRESULT STDMETHODCALLTYPE InitNew() override { return S_OK; }
  // The two forms differ in strictness: a name missing from the bag leaves its property alone,
  // while the stream must hold every property in order.
  HRESULT STDMETHODCALLTYPE Load(IPropertyBag* bag, IErrorLog* log) override;
  HRESULT STDMETHODCALLTYPE Save(IPropertyBag* bag, BOOL clearDirty, BOOL saveAll) override;
  // IPersistStreamInit
  HRESULT STDMETHODCALLTYPE IsDirty() override { return dirty_ ? S_OK : S_FALSE; }
  HRESULT STDMETHODCALLTYPE Load(LPSTREAM stream) override;
  HRESULT STDMETHODCALLTYPE Save(LPSTREAM stream, BOOL clearDirty) override;
  HRESULT STDMETHODCALLTYPE GetSizeMax(ULARGE_INTEGER* size) override;

  // IProvideClassInfo
  HRESULT STDMETHODCALLTYPE GetClassInfo(ITypeInfo** info) override;

 private:
  HRESULT GetText(DISPID id, BSTR* value) const;
  HRESULT PutText(DISPID id, BSTR value);
  // Every change of a property ends here, whether from a put_ method, the bag or the stream.
  HRESULT PutText(DISPID id, std::string text);
  // Creates the window, or shows the existing one; on failure it keeps no reference to the
  // in-place site.
  HRESULT ActivateInPlace(IOleClientSite* site, HWND parent, LPCRECT rect);

  // Starts at 1, so the creator owns the first reference and must release it.
  long references_ = 1;
  // Null if the type library did not load; the type count is then 0 and late-bound calls return
  // TYPE_E_CANTLOADLIBRARY.
  ITypeInfo* typeInfo_ = nullptr;
  // Holds the text as it was set, even an empty one that left the window object unchanged, so both
  // Save methods write what was given.
  std::array<std::string, kPropertyCount> texts_;  // ANSI, by dispid - 1
  // Set by each successful PutText; cleared by a complete stream load, or by a successful Save
  // that asks for it.
  bool dirty_ = false;
  // In hundredths of a millimetre, OLE's HIMETRIC unit: 5000 by 8000 is 50 by 80 mm. It is only
  // stored and reported, and does not size the window.
  SIZEL extent_{5000, 8000};
  // Counted reference; null until the container sets a site and again after it clears it.
  IOleClientSite* site_ = nullptr;
  // Counted reference held from a successful activation to InPlaceDeactivate, which tells the site
  // and clears it.
  IOleInPlaceSite* inPlaceSite_ = nullptr;
  // Created by the first Advise, so it is null for a control nobody watches, and its users check
  // for that.
  IOleAdviseHolder* adviseHolder_ = nullptr;
  // Not null until the destructor resets it, so methods test its Handle() rather than the pointer.
  std::unique_ptr<ControlWindow> window_;
};

}  // namespace qrtoc
