// A small container of the contents control, as a browser hosts it in a
// frame of a page: a window with an OLE client and in-place site, whose
// service provider leads to a fake top-level browser. The fake browser
// records where it was asked to navigate, serves a document whose frames
// hold the target frame's window, and that window records the scripts it
// was asked to run. Everything is owned by the container; the COM
// references the control takes are not counted.
#pragma once

#include <windows.h>
#include <ocidl.h>
#include <oleidl.h>
#include <servprov.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "control/com_ref.h"
#include "control/qrtoc/qrtoc.h"

namespace qrtoctest {

struct Navigation {
  std::string url;
  std::string frame;
  bool operator==(const Navigation&) const = default;
};

struct Script {
  std::string code;
  std::string language;
};

// What the fake browser's objects were asked and answer. The objects
// themselves (their interfaces are the browser's whole object model) live
// in qrtoc_container.cpp, so that the tests do not compile that model.
class BrowserObjects;

// The target frame's page: its ready state.
struct FakeFrameDocument {
  std::string readyState = "complete";
};

// The target frame: its name and the scripts run in it.
struct FakeFrameWindow {
  std::string name = "SCR";
  std::vector<Script> scripts;
  HRESULT scriptResult = S_OK;
  FakeFrameDocument document;
  std::vector<std::string> askedNames;  // as a frames collection
};

struct FakeBrowser {
  std::string location;
  std::vector<Navigation> navigations;
  IDispatch* sink = nullptr;
  DWORD cookie = 0;
  std::vector<DWORD> unadvised;
  FakeFrameWindow frame;
  BrowserObjects* objects = nullptr;  // the browser as the control sees it

  // Sends the browser's DocumentComplete event to the control's sink.
  HRESULT CompleteDocument(const std::string& url);
};

// A page's parameters as the browser hands them to the control.
class ParameterBag : public IPropertyBag {
 public:
  std::vector<std::pair<std::wstring, std::wstring>> values;
  std::vector<std::pair<std::wstring, std::wstring>> written;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE Read(LPCOLESTR name, VARIANT* value, IErrorLog*) override;
  HRESULT STDMETHODCALLTYPE Write(LPCOLESTR name, VARIANT* value) override;
};

// The container: its window, the site the control talks to, and the
// control itself once created.
class Container : public IOleClientSite, public IOleInPlaceSite, public IServiceProvider {
 public:
  FakeBrowser browser;
  bool offerBrowser = true;  // false: the site has no top-level browser
  HWND window = nullptr;
  tsl::ComRef<qrtoc::IQRTOCCtrl> control;

  Container();
  ~Container();
  // Creates the control by its class id, reads the parameters into it as a
  // page's <param> elements would, and activates it in place.
  HRESULT Create(const std::vector<std::pair<std::wstring, std::wstring>>& parameters, int width = 300,
                 int height = 420);
  HWND ControlWindow() const;
  // Handles the messages waiting, giving the control its keyboard first.
  void Pump();
  // A key pressed while the control has the focus, with Ctrl held or not.
  bool PressKey(WPARAM key, bool control = false);

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  // IOleClientSite
  HRESULT STDMETHODCALLTYPE SaveObject() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetContainer(IOleContainer** container) override;
  HRESULT STDMETHODCALLTYPE ShowObject() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnShowWindow(BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE RequestNewObjectLayout() override { return E_NOTIMPL; }
  // IOleWindow, IOleInPlaceSite
  HRESULT STDMETHODCALLTYPE GetWindow(HWND* out) override;
  HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CanInPlaceActivate() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnInPlaceActivate() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnUIActivate() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document,
                                             LPRECT position, LPRECT clip, LPOLEINPLACEFRAMEINFO info) override;
  HRESULT STDMETHODCALLTYPE Scroll(SIZE) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE OnUIDeactivate(BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnInPlaceDeactivate() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE DiscardUndoState() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE DeactivateAndUndo() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnPosRectChange(LPCRECT) override { return S_OK; }
  // IServiceProvider
  HRESULT STDMETHODCALLTYPE QueryService(REFGUID service, REFIID iid, void** out) override;

 private:
  RECT place_{};
  std::unique_ptr<BrowserObjects> objects_;
};

// Tests that host the control: OLE set up for the process and the
// control registered in the tests' prefix.
class HostedControlTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
};

// The file:/// URL of a Windows path, with forward slashes.
std::string FileUrl(const std::string& path);

}  // namespace qrtoctest
