/*
 * Plays the browser for the contents control: Container::Create makes the control, gives it a site
 * and a page's parameters, and activates it in a real window. QueryService then leads to
 * BrowserObjects, whose methods note navigations, scripts and sinks in the plain records inside
 * FakeBrowser and answer from them, so tests set and read those records without touching COM.
 * CompleteDocument runs the other way and calls the sink that Advise stored. Pointers to these
 * fakes are handed out without AddRef and their Release frees nothing, so they are good only while
 * the Container lives.
 */
#include "control/tests/qrtoc_container.h"

#include "control/tests/qrtoc_fixture.h"
#include "control/tests/qrtoc_registry.h"

#include <olectl.h>

#include "common/tests/support/test_support.h"
#include "control/qrtoc/ansi_text.h"
#include "control/qrtoc/browser_ids.h"
#include "qrtoc_com_stubs.h"

namespace qrtoctest {

using qrtoc::ToAnsi;

namespace {

constexpr char kHostClass[] = "QrtocTestContainer";

LRESULT CALLBACK HostProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}

std::string VariantText(const VARIANT* value) {
  if (!value) return "<none>";
  if (value->vt == VT_BSTR) return ToAnsi(value->bstrVal);
  if (value->vt == (VT_BSTR | VT_BYREF) && value->pbstrVal) return ToAnsi(*value->pbstrVal);
  return "<type " + std::to_string(value->vt) + ">";
}

}  // namespace

HRESULT ParameterBag::QueryInterface(REFIID iid, void** out) {
  if (iid == IID_IUnknown || iid == IID_IPropertyBag) {
    *out = static_cast<IPropertyBag*>(this);
    return S_OK;
  }
  *out = nullptr;
  return E_NOINTERFACE;
}

// The first entry whose name matches wins. The caller gets a new BSTR it must free, and vt becomes
// VT_BSTR whatever type the caller had put there.
HRESULT ParameterBag::Read(LPCOLESTR name, VARIANT* value, IErrorLog*) {
  // Browsers match a page's parameter names ignoring case.
  for (const auto& [key, text] : values) {
    if (_wcsicmp(key.c_str(), name) == 0) {
      value->vt = VT_BSTR;
      value->bstrVal = SysAllocString(text.c_str());
      return S_OK;
    }
  }
  // A parameter the page does not give leaves the variant untouched.
  return E_INVALIDARG;
}

HRESULT ParameterBag::Write(LPCOLESTR name, VARIANT* value) {
  std::wstring text = L"<not text>";
  // A null BSTR means empty text, and taking the length from SysStringLen keeps characters that
  // follow an embedded null.
  if (value->vt == VT_BSTR) text = value->bstrVal ? std::wstring(value->bstrVal, SysStringLen(value->bstrVal)) : L"";
  // Writing a name twice adds a second entry; the list keeps the order of the calls.
  written.emplace_back(name, text);
  return S_OK;
}

void HostedControlTest::SetUpTestSuite() {
  // CoCreateInstance in Container::Create needs COM set up on this thread; TearDownTestSuite
  // balances this call.
  OleInitialize(nullptr);
  ASSERT_EQ(RunRegsvr32(false), 0u);
}

void HostedControlTest::TearDownTestSuite() { OleUninitialize(); }

std::string FileUrl(const std::string& path) {
  std::string url = "file:///" + path;
  for (char& c : url) {
    if (c == '\\') c = '/';
  }
  return url;
}

// The closing slash lets a test append a page name directly, as in Base() + "start.htm".
std::string HelpFolder::Base() const { return FileUrl(folder_.path()) + "/"; }

// --- the browser's objects ---

class FrameWindowObject;

class FrameDocumentObject : public StubIHTMLDocument2 {
 public:
  FrameDocumentObject(FakeFrameDocument& record, FrameWindowObject* framesOf) : record_(record), framesOf_(framesOf) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE get_readyState(BSTR* state) override;
  HRESULT STDMETHODCALLTYPE get_frames(IHTMLFramesCollection2** frames) override;

 private:
  FakeFrameDocument& record_;
  FrameWindowObject* framesOf_;  // the top document's frames
};

class FrameWindowObject : public StubIHTMLWindow2 {
 public:
  // The frame's own document gets no frames, so get_frames on it fails with E_FAIL; only the top
  // document leads back to this window.
  explicit FrameWindowObject(FakeFrameWindow& record) : record_(record), document_(record.document, nullptr) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  // As the top window's frames collection: the frame of that name.
  HRESULT STDMETHODCALLTYPE item(VARIANT* index, VARIANT* result) override;
  HRESULT STDMETHODCALLTYPE get_document(IHTMLDocument2** document) override;
  HRESULT STDMETHODCALLTYPE execScript(BSTR code, BSTR language, VARIANT* result) override;

 private:
  FakeFrameWindow& record_;
  FrameDocumentObject document_;
};

// One object is the browser, its connection point container and its single connection point, so a
// sink registered here lands in the same record that CompleteDocument reads.
class BrowserObjects : public StubIWebBrowser2, public IConnectionPointContainer, public IConnectionPoint {
 public:
  explicit BrowserObjects(FakeBrowser& record)
      : record_(record), frame_(record.frame), topDocument_(topRecord_, &frame_) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE Navigate(BSTR url, VARIANT* flags, VARIANT* frame, VARIANT*, VARIANT*) override;
  HRESULT STDMETHODCALLTYPE get_Document(IDispatch** document) override;
  HRESULT STDMETHODCALLTYPE get_LocationURL(BSTR* location) override;
  // IConnectionPointContainer
  HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID iid, IConnectionPoint** point) override;
  // IConnectionPoint
  HRESULT STDMETHODCALLTYPE GetConnectionInterface(IID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetConnectionPointContainer(IConnectionPointContainer**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Advise(IUnknown* sink, DWORD* cookie) override;
  HRESULT STDMETHODCALLTYPE Unadvise(DWORD cookie) override;
  HRESULT STDMETHODCALLTYPE EnumConnections(IEnumConnections**) override { return E_NOTIMPL; }

 private:
  FakeBrowser& record_;
  FrameWindowObject frame_;
  // Keeps its default "complete", so the top document is always ready; a test that simulates
  // loading changes the frame's document instead.
  FakeFrameDocument topRecord_;
  FrameDocumentObject topDocument_;
};

HRESULT FrameDocumentObject::QueryInterface(REFIID iid, void** out) {
  if (iid == IID_IUnknown || iid == IID_IDispatch || iid == qrtoc::kHtmlDocument2Id) {
    *out = static_cast<IHTMLDocument2*>(this);
    return S_OK;
  }
  *out = nullptr;
  return E_NOINTERFACE;
}

HRESULT FrameDocumentObject::get_readyState(BSTR* state) {
  *state = qrtoc::ToBstr(record_.readyState);
  return S_OK;
}

HRESULT FrameDocumentObject::get_frames(IHTMLFramesCollection2** frames) {
  *frames = framesOf_;
  return framesOf_ ? S_OK : E_FAIL;
}

HRESULT FrameWindowObject::QueryInterface(REFIID iid, void** out) {
  if (iid == IID_IUnknown || iid == IID_IDispatch || iid == qrtoc::kHtmlWindow2Id) {
    *out = static_cast<IHTMLWindow2*>(this);
    return S_OK;
  }
  *out = nullptr;
  return E_NOINTERFACE;
}

// Window and collection are the same object, so a match returns this. The name is noted before the
// comparison, which lets a test see failed lookups too; with the record's name at "SCR", asking
// for "TOPIC" is recorded and then refused. The comparison is case-sensitive.
HRESULT FrameWindowObject::item(VARIANT* index, VARIANT* result) {
  const std::string asked = VariantText(index);
  record_.askedNames.push_back(asked);
  VariantInit(result);
  if (asked != record_.name) return E_INVALIDARG;
  result->vt = VT_DISPATCH;
  result->pdispVal = static_cast<IHTMLWindow2*>(this);
  return S_OK;
}

HRESULT FrameWindowObject::get_document(IHTMLDocument2** out) {
  *out = &document_;
  return S_OK;
}

// The script is recorded before the chosen result is returned, so a failing script still counts as
// an attempt: one failure, a second failure and a success leave three entries.
HRESULT FrameWindowObject::execScript(BSTR code, BSTR language, VARIANT* result) {
  record_.scripts.push_back(Script{ToAnsi(code), ToAnsi(language)});
  if (result) VariantInit(result);
  return record_.scriptResult;
}

HRESULT BrowserObjects::QueryInterface(REFIID iid, void** out) {
  // Three bases each bring their own IUnknown, so identity is settled on the IWebBrowser2 branch.
  // IConnectionPoint is not answered here; it is reached through FindConnectionPoint.
  if (iid == IID_IUnknown || iid == IID_IDispatch || iid == qrtoc::kWebBrowser2Id || iid == IID_IWebBrowserApp ||
      iid == IID_IWebBrowser) {
    *out = static_cast<IWebBrowser2*>(this);
    return S_OK;
  }
  if (iid == qrtoc::kConnectionPointContainerId) {
    *out = static_cast<IConnectionPointContainer*>(this);
    return S_OK;
  }
  *out = nullptr;
  return E_NOINTERFACE;
}

HRESULT BrowserObjects::Navigate(BSTR url, VARIANT* flags, VARIANT* frameName, VARIANT*, VARIANT*) {
  // A call without a VT_I2 zero for its flags is refused before anything is recorded, so a test
  // would find the navigation missing.
  if (!flags || flags->vt != VT_I2 || flags->iVal != 0) return E_INVALIDARG;
  record_.navigations.push_back(Navigation{ToAnsi(url), VariantText(frameName)});
  return S_OK;
}

HRESULT BrowserObjects::get_Document(IDispatch** document) {
  *document = static_cast<IHTMLDocument2*>(&topDocument_);
  return S_OK;
}

HRESULT BrowserObjects::get_LocationURL(BSTR* out) {
  *out = qrtoc::ToBstr(record_.location);
  return S_OK;
}

HRESULT BrowserObjects::FindConnectionPoint(REFIID iid, IConnectionPoint** point) {
  if (iid != qrtoc::kWebBrowserEvents2Id) return CONNECT_E_NOCONNECTION;
  *point = this;
  return S_OK;
}

HRESULT BrowserObjects::Advise(IUnknown* events, DWORD* out) {
  // Only one sink is held at a time. The record owns the reference that QueryInterface returns, so
  // an earlier sink is released before its pointer is replaced.
  if (record_.sink) record_.sink->Release();
  record_.sink = nullptr;
  if (FAILED(events->QueryInterface(qrtoc::kWebBrowserEvents2Id, reinterpret_cast<void**>(&record_.sink)))) {
    return CONNECT_E_CANNOTCONNECT;
  }
  *out = record_.cookie = 0x1234;
  return S_OK;
}

HRESULT BrowserObjects::Unadvise(DWORD old) {
  // Noted before the check, so a wrong or repeated cookie also shows up in the list.
  record_.unadvised.push_back(old);
  if (old != record_.cookie || !record_.sink) return CONNECT_E_NOCONNECTION;
  record_.sink->Release();
  record_.sink = nullptr;
  return S_OK;
}

// Fails with E_FAIL when no sink is connected, as after Unadvise; otherwise returns what the
// sink's Invoke returned.
HRESULT FakeBrowser::CompleteDocument(const std::string& url) {
  if (!sink || !objects) return E_FAIL;
  VARIANT address;
  VariantInit(&address);
  address.vt = VT_BSTR;
  address.bstrVal = qrtoc::ToBstr(url);
  VARIANT arguments[2];
  VariantInit(&arguments[0]);
  VariantInit(&arguments[1]);
  // Dispatch arguments are stored last to first: DocumentComplete takes the browser and then the
  // URL, so the URL sits at index 0 and the browser at index 1.
  arguments[0].vt = VT_VARIANT | VT_BYREF;
  arguments[0].pvarVal = &address;
  arguments[1].vt = VT_DISPATCH;
  arguments[1].pdispVal = static_cast<IWebBrowser2*>(objects);
  DISPPARAMS parameters{arguments, nullptr, 2, 0};
  const HRESULT result = sink->Invoke(qrtoc::kDocumentCompleteId, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD,
                                      &parameters, nullptr, nullptr, nullptr);
  // Frees the URL string. The two arguments own nothing: one points at address, the other is an
  // uncounted pointer.
  VariantClear(&address);
  return result;
}

// --- the container ---

Container::Container() : objects_(std::make_unique<BrowserObjects>(browser)) {
  browser.objects = objects_.get();
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = &HostProcedure;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  windowClass.lpszClassName = kHostClass;
  // The class stays registered for the process, so for a second Container this call fails
  // harmlessly and the window uses the existing class.
  RegisterClassA(&windowClass);
  window = CreateWindowExA(0, kHostClass, "contents control", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN,
                           30, 30, 340, 480, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
}

Container::~Container() {
  // A test may already have closed and reset the control itself, in which case there is nothing to
  // shut down here.
  if (control) {
    tsl::ComRef<IOleObject> object = control.As<IOleObject>(IID_IOleObject);
    if (object) {
      // Close comes while the site and the fake browser still exist, so the control can disconnect
      // its sink; only then is the site taken away.
      object->Close(OLECLOSE_NOSAVE);
      object->SetClientSite(nullptr);
    }
    control.Reset();
  }
  // Still set only if nobody called Unadvise; this drops the reference Advise took.
  if (browser.sink) browser.sink->Release();
  browser.sink = nullptr;
  if (window) DestroyWindow(window);
}

HRESULT Container::Create(const std::vector<std::pair<std::wstring, std::wstring>>& parameters, int width,
                          int height) {
  HRESULT result =
      CoCreateInstance(qrtoc::kClassId, nullptr, CLSCTX_INPROC_SERVER, qrtoc::kInterfaceId, control.PutVoid());
  if (FAILED(result)) return result;
  tsl::ComRef<IOleObject> object = control.As<IOleObject>(IID_IOleObject);
  if (!object) return E_NOINTERFACE;
  // The control asks for its site first (its status says so).
  result = object->SetClientSite(this);
  if (FAILED(result)) return result;
  tsl::ComRef<IPersistPropertyBag> persist = control.As<IPersistPropertyBag>(IID_IPersistPropertyBag);
  if (!persist) return E_NOINTERFACE;
  // Lives on the stack and is uncounted, so it is valid only until Create returns.
  ParameterBag bag;
  bag.values = parameters;
  persist->InitNew();
  result = persist->Load(&bag, nullptr);
  if (FAILED(result)) return result;
  // Must be set before DoVerb, because GetWindowContext hands out this rectangle during
  // activation.
  place_ = RECT{0, 0, width, height};
  result = object->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, this, 0, window, &place_);
  Pump();
  return result;
}

HWND Container::ControlWindow() const {
  tsl::ComRef<IOleInPlaceObject> inPlace = control.As<IOleInPlaceObject>(IID_IOleInPlaceObject);
  HWND handle = nullptr;
  if (inPlace) inPlace->GetWindow(&handle);
  return handle;
}

void Container::Pump() {
  // Asked for once before the loop; without an active object, keys are dispatched like other
  // messages.
  tsl::ComRef<IOleInPlaceActiveObject> active = control.As<IOleInPlaceActiveObject>(IID_IOleInPlaceActiveObject);
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    // S_OK means the control used the key, so it must not be dispatched a second time.
    if (active && message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST &&
        active->TranslateAccelerator(&message) == S_OK) {
      continue;
    }
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

bool Container::PressKey(WPARAM key, bool withControl) {
  tsl::ComRef<IOleInPlaceActiveObject> active = control.As<IOleInPlaceActiveObject>(IID_IOleInPlaceActiveObject);
  BYTE keys[256] = {};
  GetKeyboardState(keys);
  const BYTE before = keys[VK_CONTROL];
  // The high bit marks a key as held. Changing the thread's key table makes GetKeyState report
  // Ctrl without real input, and the old value is put back before Pump handles further messages.
  keys[VK_CONTROL] = withControl ? 0x80 : 0;
  SetKeyboardState(keys);
  // The key goes straight to TranslateAccelerator and is never queued, so a key the control
  // declines is dropped and the method returns false.
  MSG message{GetFocus(), WM_KEYDOWN, key, 1, GetTickCount(), {}};
  const bool consumed = active && active->TranslateAccelerator(&message) == S_OK;
  keys[VK_CONTROL] = before;
  SetKeyboardState(keys);
  Pump();
  return consumed;
}

HRESULT Container::QueryInterface(REFIID iid, void** out) {
  if (iid == IID_IUnknown || iid == IID_IOleClientSite) {
    *out = static_cast<IOleClientSite*>(this);
  } else if (iid == IID_IOleWindow || iid == IID_IOleInPlaceSite) {
    *out = static_cast<IOleInPlaceSite*>(this);
  } else if (iid == qrtoc::kServiceProviderId) {
    *out = static_cast<IServiceProvider*>(this);
  } else {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  return S_OK;
}

HRESULT Container::GetContainer(IOleContainer** container) {
  *container = nullptr;
  return E_NOINTERFACE;
}

HRESULT Container::GetWindow(HWND* out) {
  *out = window;
  return S_OK;
}

// No frame or document window is offered, and the clip equals the position, so the whole control
// area is visible.
HRESULT Container::GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document, LPRECT position,
                                    LPRECT clip, LPOLEINPLACEFRAMEINFO) {
  *frame = nullptr;
  *document = nullptr;
  *position = place_;
  *clip = place_;
  return S_OK;
}

// The browser is found in two steps: the top-level browser service yields this same provider, and
// asking that for the browser application service yields BrowserObjects. With offerBrowser false
// both steps fail.
HRESULT Container::QueryService(REFGUID service, REFIID iid, void** out) {
  *out = nullptr;
  if (!offerBrowser) return E_NOINTERFACE;
  if (service == qrtoc::kTopLevelBrowserService && iid == qrtoc::kServiceProviderId) {
    *out = static_cast<IServiceProvider*>(this);
    return S_OK;
  }
  if (service == qrtoc::kWebBrowserAppService) return objects_->QueryInterface(iid, out);
  return E_NOINTERFACE;
}

}  // namespace qrtoctest
