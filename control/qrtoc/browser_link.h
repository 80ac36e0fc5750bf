// The contents control's way into the browser that hosts it: the
// top-level web browser found through the control's client site, the
// location of the top-level page, topic pages opened in the target frame
// by name, and the word-marking script run in the topic page after a
// full-text search, once that page has loaded.
#pragma once

#include <windows.h>
#include <unknwn.h>

#include <string>

// The browser's interfaces are named here only; their headers, the
// browser's whole object model, stay with the files that call them, so
// that every pane does not compile them.
struct IWebBrowser2;
struct IHTMLWindow2;

namespace qrtoc {

class BrowserEventSink;

class BrowserLink {
 public:
  BrowserLink() = default;
  ~BrowserLink() { Detach(); }
  BrowserLink(const BrowserLink&) = delete;
  BrowserLink& operator=(const BrowserLink&) = delete;

  // Finds the top-level browser through the site and listens to its
  // events; on failure there is no browser and the failure is answered.
  HRESULT Attach(IUnknown* site);
  void Detach();
  bool Attached() const { return browser_ != nullptr; }

  std::string GetLocation() const;
  void SetTargetFrame(const std::string& name) { targetFrame_ = name.empty() ? "SCR" : name; }
  const std::string& TargetFrame() const { return targetFrame_; }
  void SetBaseFolder(const std::string& folder) { baseFolder_ = folder; }
  const std::string& CurrentUrl() const { return currentUrl_; }

  // Base folder + relative URL becomes the current URL; with open, the
  // target frame navigates to it (the browser's answer), else S_FALSE.
  HRESULT OpenPage(const std::string& relativeUrl, bool open);
  // Marks the words in the target frame's page now when it is complete,
  // else when the next page completes.
  void SelectWords(const std::string& words, bool flag);
  bool MarkingPending() const { return (flags_ & kPending) != 0; }
  // Runs the marking script in the target frame; it stays pending when the
  // script could not run.
  HRESULT RunMarkingScript();
  // The script text for the kept words.
  std::string MarkingScript() const;

 private:
  static constexpr unsigned kFlag = 1;
  static constexpr unsigned kPending = 2;
  static constexpr DWORD kNoCookie = 0xFABCABCD;

  HRESULT FindTargetWindow(IHTMLWindow2** window) const;

  IWebBrowser2* browser_ = nullptr;
  BrowserEventSink* sink_ = nullptr;
  DWORD cookie_ = kNoCookie;
  std::string targetFrame_ = "SCR";
  std::string baseFolder_;
  std::string currentUrl_;
  std::string words_;
  unsigned flags_ = 0;
};

}  // namespace qrtoc
