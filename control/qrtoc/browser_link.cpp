/*
 * Connects the control to the top-level browser that hosts it, reached through the client site's
 * service providers. Attach keeps a reference to the browser and registers a sink for its events;
 * Detach undoes both. OpenPage navigates the target frame, and SelectWords stores words and a
 * pending bit for the marking script. RunMarkingScript runs at once if the page is complete,
 * otherwise when the sink reports a completed document, and clears the bit once the script has
 * run.
 */
#include "control/qrtoc/browser_link.h"

#include <exdisp.h>
#include <mshtml.h>
#include <ocidl.h>
#include <servprov.h>

#include "common/text/script_string.h"
#include "common/text/string_resource.h"
#include "control/com_ref.h"
#include "control/qrtoc/ansi_text.h"
#include "control/qrtoc/browser_event_sink.h"
#include "control/qrtoc/browser_ids.h"
#include "control/qrtoc/qrtoc_module.h"
#include "control/qrtoc/qrtoc_resource.h"

namespace qrtoc {

using tsl::ComRef;

namespace {

std::string LoadScriptFormat() {
  char text[512] = "";
  const int length = LoadStringUtf8(ModuleInstance(), IDS_QRTOC_MARK_SCRIPT, text, sizeof text);
  return std::string(text, length > 0 ? length : 0);
}

// Puts each argument where the next "%s" of the format stands.
std::string FillFormat(std::string format, std::initializer_list<std::string> arguments) {
  size_t from = 0;
  for (const std::string& argument : arguments) {
    // The search resumes after the inserted argument, so a "%s" among the words is not taken for a
    // placeholder: "f(%s,%s)" with "a%s" and "true" gives "f(a%s,true)".
    const size_t at = format.find("%s", from);
    if (at == std::string::npos) break;
    format.replace(at, 2, argument);
    from = at + argument.size();
  }
  return format;
}

}  // namespace

HRESULT BrowserLink::Attach(IUnknown* site) {
  // A second Attach would otherwise leak the old browser reference and connection.
  Detach();
  if (!site) return E_INVALIDARG;
  ComRef<IServiceProvider> services;
  HRESULT result = site->QueryInterface(kServiceProviderId, services.PutVoid());
  if (FAILED(result)) return result;
  ComRef<IServiceProvider> topLevel;
  result = services->QueryService(kTopLevelBrowserService, kServiceProviderId, topLevel.PutVoid());
  if (FAILED(result)) return result;
  ComRef<IWebBrowser2> browser;
  result = topLevel->QueryService(kWebBrowserAppService, kWebBrowser2Id, browser.PutVoid());
  if (FAILED(result)) return result;
  if (!browser) return E_NOINTERFACE;
  browser_ = browser.Get();
  browser_->AddRef();

  // The sink starts with one reference, which belongs to the link; Advise lets the browser take
  // its own.
  sink_ = new BrowserEventSink(this);
  ComRef<IConnectionPointContainer> points = browser.As<IConnectionPointContainer>(kConnectionPointContainerId);
  if (!points) return E_NOINTERFACE;
  ComRef<IConnectionPoint> point;
  result = points->FindConnectionPoint(kWebBrowserEvents2Id, point.Put());
  if (FAILED(result)) return result;
  DWORD cookie = kNoCookie;
  result = point->Advise(sink_, &cookie);
  if (SUCCEEDED(result)) cookie_ = cookie;
  return result;
}

// The order matters: the connection is ended while browser_ is still held, since the connection
// point is looked up through it, and the sink is disconnected before its release because the
// browser may still hold a reference. Each member is cleared, so a repeated call does nothing.
void BrowserLink::Detach() {
  if (cookie_ != kNoCookie && browser_) {
    ComRef<IConnectionPointContainer> points;
    ComRef<IConnectionPoint> point;
    if (SUCCEEDED(browser_->QueryInterface(kConnectionPointContainerId, points.PutVoid())) &&
        SUCCEEDED(points->FindConnectionPoint(kWebBrowserEvents2Id, point.Put()))) {
      point->Unadvise(cookie_);
    }
  }
  cookie_ = kNoCookie;
  if (sink_) {
    sink_->Disconnect();
    sink_->Release();
    sink_ = nullptr;
  }
  if (browser_) {
    browser_->Release();
    browser_ = nullptr;
  }
}

std::string BrowserLink::GetLocation() const {
  if (!browser_) return {};
  BSTR location = nullptr;
  if (FAILED(browser_->get_LocationURL(&location))) return {};
  std::string text = ToAnsi(location);
  SysFreeString(location);
  return text;
}

HRESULT BrowserLink::OpenPage(const std::string& relativeUrl, bool open) {
  // The parts are joined as they are, so the base folder has to end in its own slash. The URL is
  // kept even when nothing is opened.
  currentUrl_ = baseFolder_ + relativeUrl;
  if (!open) return S_FALSE;
  if (!browser_) return E_FAIL;
  BstrText url(currentUrl_);
  VARIANT flags;
  VariantInit(&flags);
  flags.vt = VT_I2;
  flags.iVal = 0;
  VARIANT frame;
  VariantInit(&frame);
  frame.vt = VT_BSTR;
  frame.bstrVal = ToBstr(targetFrame_);
  VARIANT empty;
  VariantInit(&empty);
  VARIANT headers;
  VariantInit(&headers);
  const HRESULT result = browser_->Navigate(url.Get(), &flags, &frame, &empty, &headers);
  // Frees the frame name allocated by ToBstr; the other variants own nothing.
  VariantClear(&frame);
  return result;
}

HRESULT BrowserLink::FindTargetWindow(IHTMLWindow2** window) const {
  *window = nullptr;
  if (!browser_) return E_FAIL;
  ComRef<IDispatch> documentDispatch;
  HRESULT result = browser_->get_Document(documentDispatch.Put());
  if (FAILED(result)) return result;
  if (!documentDispatch) return E_FAIL;
  ComRef<IHTMLDocument2> document = documentDispatch.As<IHTMLDocument2>(kHtmlDocument2Id);
  if (!document) return E_FAIL;
  ComRef<IHTMLFramesCollection2> frames;
  result = document->get_frames(frames.Put());
  if (FAILED(result)) return result;
  if (!frames) return E_FAIL;
  VARIANT name;
  VariantInit(&name);
  name.vt = VT_BSTR;
  name.bstrVal = ToBstr(targetFrame_);
  VARIANT frame;
  VariantInit(&frame);
  result = frames->item(&name, &frame);
  VariantClear(&name);
  if (SUCCEEDED(result)) result = VariantChangeType(&frame, &frame, 0, VT_DISPATCH);
  if (SUCCEEDED(result) && !frame.pdispVal) result = E_FAIL;
  // The query gives the caller a reference of its own, so clearing the variant below does not take
  // the window away.
  if (SUCCEEDED(result)) result = frame.pdispVal->QueryInterface(kHtmlWindow2Id, reinterpret_cast<void**>(window));
  VariantClear(&frame);
  return result;
}

void BrowserLink::SelectWords(const std::string& words, bool flag) {
  ComRef<IHTMLWindow2> window;
  if (FAILED(FindTargetWindow(window.Put()))) return;
  ComRef<IHTMLDocument2> document;
  BSTR state = nullptr;
  const bool complete = SUCCEEDED(window->get_document(document.Put())) && document &&
                        SUCCEEDED(document->get_readyState(&state)) && ToAnsi(state) == "complete";
  SysFreeString(state);
  // Words and flags are set before the script runs, because MarkingScript reads them and a
  // successful run clears the pending bit.
  words_ = words;
  flags_ = (flag ? kFlag : 0) | kPending;
  if (complete) RunMarkingScript();
}

std::string BrowserLink::MarkingScript() const {
  // The words are what a reader typed: escaped, they stay one string
  // literal whatever quotes or script they hold.
  return FillFormat(LoadScriptFormat(), {ScriptString(words_), (flags_ & kFlag) ? "true" : "false"});
}

HRESULT BrowserLink::RunMarkingScript() {
  ComRef<IHTMLWindow2> window;
  HRESULT result = FindTargetWindow(window.Put());
  if (FAILED(result)) return result;
  BstrText code(MarkingScript());
  BstrText language("JavaScript");
  VARIANT answer;
  VariantInit(&answer);
  result = window->execScript(code.Get(), language.Get(), &answer);
  VariantClear(&answer);
  // On failure the bit stays, so the next completed document tries again.
  if (SUCCEEDED(result)) flags_ &= ~kPending;
  return result;
}

}  // namespace qrtoc
