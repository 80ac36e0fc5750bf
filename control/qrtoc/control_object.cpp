/*
 * Lets an OLE container create, configure, activate and persist the contents control. Property
 * values arrive from scripts through Invoke, from a property bag or from a stream, and meet in
 * PutText, which hands them to the window object and keeps a copy in texts_ for the getters and
 * both Save methods. DoVerb leads to ActivateInPlace, which negotiates with the container's site
 * and creates the window; InPlaceDeactivate undoes that, and Close goes through it. Properties can
 * be set before activation, because the window object lives as long as the control.
 */
#include "control/qrtoc/control_object.h"

#include <olectl.h>

#include <cstring>
#include <utility>

#include "control/control_captions.h"
#include "control/help_data.h"
#include "control/qrtoc/ansi_text.h"
#include "control/qrtoc/qrtoc_module.h"

namespace qrtoc {

namespace {

// Recompose on resize, can't link inside, inside-out, activate when
// visible, set client site first.
constexpr DWORD kMiscStatus = 0x20191;

// The stream form of the properties: this mark, then each property as a
// count of bytes and that many ANSI bytes, in dispid order.
constexpr DWORD kStreamMark = 0x32435451;  // "QTC2"
// A property longer than this in a stream is damage, not a value.
constexpr DWORD kLongestStreamText = 1 << 20;

HRESULT WriteAll(IStream* stream, const void* data, ULONG size) {
  ULONG written = 0;
  const HRESULT result = stream->Write(data, size, &written);
  if (FAILED(result)) return result;
  return written == size ? S_OK : STG_E_MEDIUMFULL;
}

// A stream that ends early can still return a success code such as S_FALSE, so the byte count
// decides: 2 bytes where 4 were asked give STG_E_READFAULT.
HRESULT ReadAll(IStream* stream, void* data, ULONG size) {
  ULONG read = 0;
  const HRESULT result = stream->Read(data, size, &read);
  if (FAILED(result)) return result;
  return read == size ? S_OK : STG_E_READFAULT;
}

}  // namespace

ControlObject::ControlObject() : typeInfo_(LoadInterfaceTypeInfo()), window_(std::make_unique<ControlWindow>()) {
  AddModuleReference();
}

// The window goes first, while the site it was created with is still referenced here. The module
// reference given back at the end is the one the constructor took.
ControlObject::~ControlObject() {
  window_.reset();
  if (adviseHolder_) adviseHolder_->Release();
  if (inPlaceSite_) inPlaceSite_->Release();
  if (site_) site_->Release();
  if (typeInfo_) typeInfo_->Release();
  ReleaseModuleReference();
}

// Several bases carry their own IUnknown, so each interface needs its own cast, and IUnknown
// itself must come back as the same pointer each time, since COM compares it to tell objects
// apart. An unsupported id sets the result to null.
HRESULT ControlObject::QueryInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  void* found = nullptr;
  if (iid == IID_IUnknown || iid == IID_IDispatch || iid == kInterfaceId) {
    found = static_cast<IQRTOCCtrl*>(this);
  } else if (iid == IID_IOleObject) {
    found = static_cast<IOleObject*>(this);
  } else if (iid == IID_IOleWindow || iid == IID_IOleInPlaceObject) {
    found = static_cast<IOleInPlaceObject*>(this);
  } else if (iid == IID_IOleInPlaceActiveObject) {
    found = static_cast<IOleInPlaceActiveObject*>(this);
  } else if (iid == IID_IOleControl) {
    found = static_cast<IOleControl*>(this);
  } else if (iid == IID_IPersist || iid == IID_IPersistPropertyBag) {
    found = static_cast<IPersistPropertyBag*>(this);
  } else if (iid == IID_IPersistStreamInit) {
    found = static_cast<IPersistStreamInit*>(this);
  } else if (iid == IID_IProvideClassInfo) {
    found = static_cast<IProvideClassInfo*>(this);
  }
  *out = found;
  if (!found) return E_NOINTERFACE;
  AddRef();
  return S_OK;
}

ULONG ControlObject::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&references_)); }

// The new count is kept in a local because references_ is gone once delete has run.
ULONG ControlObject::Release() {
  const long left = InterlockedDecrement(&references_);
  if (left == 0) delete this;
  return static_cast<ULONG>(left);
}

HRESULT ControlObject::GetTypeInfoCount(UINT* count) {
  if (!count) return E_POINTER;
  *count = typeInfo_ ? 1 : 0;
  return S_OK;
}

HRESULT ControlObject::GetTypeInfo(UINT index, LCID, ITypeInfo** info) {
  if (!info) return E_POINTER;
  *info = nullptr;
  if (index != 0) return DISP_E_BADINDEX;
  if (!typeInfo_) return TYPE_E_CANTLOADLIBRARY;
  typeInfo_->AddRef();
  *info = typeInfo_;
  return S_OK;
}

HRESULT ControlObject::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
  if (!typeInfo_) return TYPE_E_CANTLOADLIBRARY;
  return DispGetIDsOfNames(typeInfo_, names, count, ids);
}

// DispInvoke calls through the vtable the type library describes, so the pointer must be the
// IQRTOCCtrl one. A script's property access thus ends in the get_ and put_ methods.
HRESULT ControlObject::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                              EXCEPINFO* exception, UINT* argumentError) {
  if (!typeInfo_) return TYPE_E_CANTLOADLIBRARY;
  return DispInvoke(static_cast<IQRTOCCtrl*>(this), typeInfo_, id, flags, params, result, exception,
                    argumentError);
}

HRESULT ControlObject::GetText(DISPID id, BSTR* value) const {
  if (!value) return E_INVALIDARG;
  if (*value) SysFreeString(*value);
  const std::string& text = texts_[id - 1];
  *value = text.empty() ? nullptr : ToBstr(text);
  // A null BSTR is a valid empty string, so null means a failed allocation only when there was
  // text to convert.
  if (!text.empty() && !*value) return E_OUTOFMEMORY;
  return S_OK;
}

HRESULT ControlObject::PutText(DISPID id, BSTR value) {
  if (!value) return E_INVALIDARG;
  return PutText(id, ToAnsi(value));
}

// Applies the value to the window object first and stores it last, because the text is moved into
// texts_. An unknown id returns before texts_ is indexed or dirty_ is set.
HRESULT ControlObject::PutText(DISPID id, std::string text) {
  ControlWindow& control = *window_;
  tsl::ControlCaptions& captions = control.Captions();
  switch (id) {
    case kFrameId:
      control.SetTargetFrame(text);
      break;
    case kExtensionId:
      // An empty extension leaves the current one in force, though texts_ still records the empty
      // text and the getter reports it. The file names below follow the same rule.
      if (!text.empty()) captions.extension = text;
      break;
    case kContentsId:
    case kFtsuId:
    case kIndexId:
    case kListsId: {
      const unsigned bit = id == kContentsId ? tsl::kContentsFile
                           : id == kFtsuId   ? tsl::kFindFile
                           : id == kIndexId  ? tsl::kIndexFile
                                             : tsl::kListsFile;
      if (!text.empty()) control.Help().SetFileName(bit, text);
      break;
    }
    case kTabsId:
      tsl::ReplaceCaptions(text, captions.tabs);
      break;
    case kButtonsId:
      tsl::ReplaceCaptions(text, captions.buttons);
      break;
    default:
      return DISP_E_MEMBERNOTFOUND;
  }
  texts_[id - 1] = std::move(text);
  dirty_ = true;
  return S_OK;
}

HRESULT ControlObject::setCurrent(BSTR location, VARIANT_BOOL* result) {
  if (!result) return E_INVALIDARG;
  *result = VARIANT_FALSE;
  // ShowLocation returns at once while there is no window, so a location given before activation
  // is not remembered.
  window_->ShowLocation(ToAnsi(location));
  // The answer says the call was taken, not that an entry matched.
  *result = VARIANT_TRUE;
  return S_OK;
}

// --- IOleObject ---

HRESULT ControlObject::SetClientSite(IOleClientSite* site) {
  // The new site is referenced before the old one is released, so setting the same site again
  // cannot drop its last reference. A null site just detaches.
  if (site) site->AddRef();
  if (site_) site_->Release();
  site_ = site;
  return S_OK;
}

HRESULT ControlObject::GetClientSite(IOleClientSite** site) {
  if (!site) return E_POINTER;
  *site = site_;
  if (site_) site_->AddRef();
  return S_OK;
}

// The save option is ignored: nothing is saved here, and the advise sinks are told after the
// window is gone.
HRESULT ControlObject::Close(DWORD) {
  InPlaceDeactivate();
  if (adviseHolder_) adviseHolder_->SendOnClose();
  return S_OK;
}

HRESULT ControlObject::DoVerb(LONG verb, LPMSG, IOleClientSite* site, LONG, HWND parent, LPCRECT rect) {
  switch (verb) {
    case OLEIVERB_PRIMARY:
    case OLEIVERB_SHOW:
    case OLEIVERB_INPLACEACTIVATE:
    case OLEIVERB_UIACTIVATE:
      return ActivateInPlace(site ? site : site_, parent, rect);
    case OLEIVERB_HIDE:
      if (window_->Handle()) ShowWindow(window_->Handle(), SW_HIDE);
      return S_OK;
    default:
      // Unknown negative verbs get E_NOTIMPL, as OLEIVERB_OPEN (-2) does; an unknown positive one
      // such as 3 gets OLEOBJ_S_INVALIDVERB.
      return verb < 0 ? E_NOTIMPL : OLEOBJ_S_INVALIDVERB;
  }
}

HRESULT ControlObject::ActivateInPlace(IOleClientSite* site, HWND parent, LPCRECT rect) {
  // A window hidden by OLEIVERB_HIDE still exists, so showing it again needs no new negotiation
  // with the site.
  if (window_->Handle()) {
    ShowWindow(window_->Handle(), SW_SHOW);
    return S_OK;
  }
  if (!site) return E_UNEXPECTED;
  IOleInPlaceSite* inPlace = nullptr;
  if (FAILED(site->QueryInterface(IID_IOleInPlaceSite, reinterpret_cast<void**>(&inPlace)))) {
    return OLEOBJ_S_CANNOT_DOVERB_NOW;
  }
  HRESULT result = inPlace->CanInPlaceActivate();
  // A site refuses with S_FALSE, which FAILED would let pass, so anything but S_OK ends the
  // attempt.
  if (result != S_OK) {
    inPlace->Release();
    return OLEOBJ_S_CANNOT_DOVERB_NOW;
  }
  inPlace->OnInPlaceActivate();
  HWND container = nullptr;
  inPlace->GetWindow(&container);
  RECT position{};
  if (rect) position = *rect;
  IOleInPlaceFrame* frame = nullptr;
  IOleInPlaceUIWindow* document = nullptr;
  RECT clip{};
  OLEINPLACEFRAMEINFO frameInfo{};
  frameInfo.cb = sizeof frameInfo;
  // The site's position replaces the caller's rectangle, which is the fallback when this call
  // fails. Frame and document come back with references of their own; they are not used, so they
  // are released at once.
  if (SUCCEEDED(inPlace->GetWindowContext(&frame, &document, &position, &clip, &frameInfo))) {
    if (frame) frame->Release();
    if (document) document->Release();
  }
  if (!container) container = parent;
  if (!window_->Create(container, position, site_ ? site_ : site)) {
    // OnInPlaceActivate has already been announced, so a failed creation must be matched with
    // OnInPlaceDeactivate before the site is released.
    inPlace->OnInPlaceDeactivate();
    inPlace->Release();
    return E_FAIL;
  }
  // The reference from QueryInterface passes to inPlaceSite_; InPlaceDeactivate or the destructor
  // releases it.
  inPlaceSite_ = inPlace;
  return S_OK;
}

HRESULT ControlObject::EnumVerbs(IEnumOLEVERB** verbs) { return OleRegEnumVerbs(kClassId, verbs); }

HRESULT ControlObject::GetUserClassID(CLSID* id) {
  if (!id) return E_POINTER;
  *id = kClassId;
  return S_OK;
}

HRESULT ControlObject::GetUserType(DWORD form, LPOLESTR* type) { return OleRegGetUserType(kClassId, form, type); }

HRESULT ControlObject::SetExtent(DWORD aspect, SIZEL* size) {
  if (aspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
  if (!size) return E_POINTER;
  extent_ = *size;
  return S_OK;
}

HRESULT ControlObject::GetExtent(DWORD aspect, SIZEL* size) {
  if (aspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
  if (!size) return E_POINTER;
  *size = extent_;
  return S_OK;
}

HRESULT ControlObject::Advise(IAdviseSink* sink, DWORD* cookie) {
  if (!adviseHolder_ && FAILED(CreateOleAdviseHolder(&adviseHolder_))) return E_OUTOFMEMORY;
  return adviseHolder_->Advise(sink, cookie);
}

HRESULT ControlObject::Unadvise(DWORD cookie) {
  return adviseHolder_ ? adviseHolder_->Unadvise(cookie) : OLE_E_NOCONNECTION;
}

HRESULT ControlObject::EnumAdvise(IEnumSTATDATA** advises) {
  if (!advises) return E_POINTER;
  *advises = nullptr;
  return adviseHolder_ ? adviseHolder_->EnumAdvise(advises) : S_OK;
}

HRESULT ControlObject::GetMiscStatus(DWORD, DWORD* status) {
  if (!status) return E_POINTER;
  *status = kMiscStatus;
  return S_OK;
}

// --- in place ---

HRESULT ControlObject::GetWindow(HWND* window) {
  if (!window) return E_POINTER;
  *window = window_->Handle();
  return *window ? S_OK : E_FAIL;
}

HRESULT ControlObject::InPlaceDeactivate() {
  // Makes repeated calls harmless, for instance Close after the container has already deactivated
  // the control.
  if (!window_->Handle()) return S_OK;
  window_->Destroy();
  if (inPlaceSite_) {
    inPlaceSite_->OnInPlaceDeactivate();
    inPlaceSite_->Release();
    inPlaceSite_ = nullptr;
  }
  return S_OK;
}

HRESULT ControlObject::UIDeactivate() { return S_OK; }

HRESULT ControlObject::SetObjectRects(LPCRECT position, LPCRECT) {
  if (!position) return E_POINTER;
  window_->Move(*position);
  return S_OK;
}

HRESULT ControlObject::TranslateAccelerator(LPMSG message) {
  if (!message) return E_POINTER;
  return window_->PreTranslate(*message) ? S_OK : S_FALSE;
}

// --- persistence ---

HRESULT ControlObject::GetClassID(CLSID* id) { return GetUserClassID(id); }

HRESULT ControlObject::Load(IPropertyBag* bag, IErrorLog* log) {
  if (!bag) return E_POINTER;
  for (int i = 0; i < kPropertyCount; ++i) {
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_BSTR;
    // A parameter the page leaves out keeps the property as it is.
    if (FAILED(bag->Read(kPropertyNames[i], &value, log))) continue;
    // A bag may hand back another type, such as a number, which is converted to text; a value that
    // cannot be converted is skipped like an absent one.
    if (value.vt != VT_BSTR && FAILED(VariantChangeType(&value, &value, 0, VT_BSTR))) {
      VariantClear(&value);
      continue;
    }
    // The index plus one is the dispid, so kPropertyNames must stay in dispid order. A null BSTR
    // stands for empty text. A failure stops the loop with the earlier properties already applied.
    const HRESULT result = value.bstrVal ? PutText(i + 1, value.bstrVal) : PutText(i + 1, std::string());
    VariantClear(&value);
    if (FAILED(result)) return result;
  }
  return S_OK;
}

HRESULT ControlObject::Save(IPropertyBag* bag, BOOL clearDirty, BOOL) {
  if (!bag) return E_POINTER;
  for (int i = 0; i < kPropertyCount; ++i) {
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_BSTR;
    value.bstrVal = ToBstr(texts_[i]);
    if (!value.bstrVal) return E_OUTOFMEMORY;
    const HRESULT result = bag->Write(kPropertyNames[i], &value);
    VariantClear(&value);
    if (FAILED(result)) return result;
  }
  if (clearDirty) dirty_ = false;
  return S_OK;
}

HRESULT ControlObject::Load(LPSTREAM stream) {
  if (!stream) return E_POINTER;
  DWORD mark = 0;
  HRESULT result = ReadAll(stream, &mark, sizeof mark);
  if (FAILED(result)) return result;
  if (mark != kStreamMark) return E_FAIL;
  // Everything is read before anything is applied: a damaged stream
  // changes no property.
  std::array<std::string, kPropertyCount> texts;
  for (std::string& text : texts) {
    DWORD size = 0;
    result = ReadAll(stream, &size, sizeof size);
    if (FAILED(result)) return result;
    // The count is checked before the resize, so a damaged one cannot ask for a huge buffer:
    // 1048576 passes, 1048577 is refused.
    if (size > kLongestStreamText) return E_FAIL;
    text.resize(size);
    if (size && FAILED(result = ReadAll(stream, text.data(), size))) return result;
  }
  for (int i = 0; i < kPropertyCount; ++i) {
    if (FAILED(result = PutText(i + 1, std::move(texts[i])))) return result;
  }
  // PutText marked the control dirty for each property; values just read from the stream count as
  // saved.
  dirty_ = false;
  return S_OK;
}

HRESULT ControlObject::Save(LPSTREAM stream, BOOL clearDirty) {
  if (!stream) return E_POINTER;
  HRESULT result = WriteAll(stream, &kStreamMark, sizeof kStreamMark);
  for (const std::string& text : texts_) {
    if (FAILED(result)) return result;
    // The text "main" becomes the count 4 in four bytes, then its four characters, with no
    // terminator.
    const DWORD size = static_cast<DWORD>(text.size());
    result = WriteAll(stream, &size, sizeof size);
    if (SUCCEEDED(result) && size) result = WriteAll(stream, text.data(), size);
  }
  if (SUCCEEDED(result) && clearDirty) dirty_ = false;
  return result;
}

HRESULT ControlObject::GetSizeMax(ULARGE_INTEGER* size) {
  if (!size) return E_POINTER;
  // Adds up exactly what Save writes: with eight properties, seven empty and one of 4 bytes, 4 + 8
  // * 4 + 4 = 40.
  ULONGLONG bytes = sizeof kStreamMark;
  for (const std::string& text : texts_) bytes += sizeof(DWORD) + text.size();
  size->QuadPart = bytes;
  return S_OK;
}

HRESULT ControlObject::GetClassInfo(ITypeInfo** info) {
  if (!info) return E_POINTER;
  *info = LoadClassTypeInfo();
  return *info ? S_OK : TYPE_E_CANTLOADLIBRARY;
}

}  // namespace qrtoc
