/*
 * Receives the browser's events through IDispatch and acts on one of them, the completed document.
 * Invoke hands that event to OnDocumentComplete, which checks its arguments and has the link run
 * the marking script. The object counts its own references, starting with the creator's one, and
 * deletes itself at the last Release, so it may outlive the link; Disconnect clears the link
 * pointer for that case.
 */
#include "control/qrtoc/browser_event_sink.h"

#include <exdisp.h>

#include "control/com_ref.h"
#include "control/qrtoc/browser_ids.h"
#include "control/qrtoc/browser_link.h"

namespace qrtoc {

HRESULT BrowserEventSink::QueryInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  // The event interface is a dispinterface, called through IDispatch::Invoke, so one pointer
  // serves all three identifiers.
  if (iid == IID_IUnknown || iid == IID_IDispatch || iid == kWebBrowserEvents2Id) {
    *out = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
  }
  *out = nullptr;
  return E_NOINTERFACE;
}

ULONG BrowserEventSink::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&references_)); }

ULONG BrowserEventSink::Release() {
  // The count is kept in a local because the object may be gone when it is returned.
  const long left = InterlockedDecrement(&references_);
  if (left == 0) delete this;
  return static_cast<ULONG>(left);
}

HRESULT BrowserEventSink::GetTypeInfoCount(UINT* count) {
  if (!count) return E_POINTER;
  *count = 0;
  return S_OK;
}

HRESULT BrowserEventSink::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
  if (info) *info = nullptr;
  return E_NOTIMPL;
}

HRESULT BrowserEventSink::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) { return E_NOTIMPL; }

HRESULT BrowserEventSink::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) {
  if (id == DISPID_UNKNOWN) return E_FAIL;
  if (id == kDocumentCompleteId && params) OnDocumentComplete(*params);
  return S_OK;
}

// DocumentComplete(window, URL) arrives with its arguments in reverse: the
// URL first. The completed window need not be the target frame: the script
// is tried there at every completion while marking waits.
void BrowserEventSink::OnDocumentComplete(const DISPPARAMS& params) {
  if (params.cArgs < 2 || !link_ || !link_->MarkingPending()) return;
  const VARIANT& window = params.rgvarg[1];
  const VARIANT& url = params.rgvarg[0];
  IDispatch* dispatch = window.vt == VT_DISPATCH                ? window.pdispVal
                        : window.vt == (VT_DISPATCH | VT_BYREF) ? (window.ppdispVal ? *window.ppdispVal : nullptr)
                                                                : nullptr;
  if (!dispatch || url.vt == VT_EMPTY || url.vt == VT_NULL) return;
  if (url.vt == (VT_VARIANT | VT_BYREF) &&
      (!url.pvarVal || url.pvarVal->vt == VT_EMPTY || url.pvarVal->vt == VT_NULL)) {
    return;
  }
  // The pointer is not used further: the query only tests that the event comes from a browser
  // window.
  tsl::ComRef<IWebBrowser2> browser;
  if (FAILED(dispatch->QueryInterface(kWebBrowser2Id, browser.PutVoid())) || !browser) return;
  link_->RunMarkingScript();
}

}  // namespace qrtoc
