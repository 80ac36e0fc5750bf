// Listens to the hosting browser's events for the link: when a document
// completes while words wait to be marked, the link runs its marking
// script. Every other event is answered and left alone.
#pragma once

#include <windows.h>
#include <oaidl.h>

namespace qrtoc {

class BrowserLink;

class BrowserEventSink final : public IDispatch {
 public:
  explicit BrowserEventSink(BrowserLink* link) : link_(link) {}
  // The link goes before the browser lets go of the sink.
  void Disconnect() { link_ = nullptr; }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override;
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*,
                                   UINT*) override;

 private:
  ~BrowserEventSink() = default;
  void OnDocumentComplete(const DISPPARAMS& params);

  long references_ = 1;
  BrowserLink* link_;
};

}  // namespace qrtoc
