// The window that shows a publishing run's step and file (dialog 1380)
// over Word's main window, and keeps it painted between the run's steps.
#pragma once

#include <windows.h>

namespace kit {

class PublishProgress {
 public:
  PublishProgress() = default;
  ~PublishProgress() { Destroy(); }
  PublishProgress(const PublishProgress&) = delete;
  PublishProgress& operator=(const PublishProgress&) = delete;

  void Create(HWND parent, int total);
  void Destroy();
  void SetRange(int total);
  void SetPosition(int position);
  void SetStep(UINT stringId);     // label 2214
  void SetLine(const char* text);  // line 2166
  HWND window() const { return window_; }

 private:
  HWND window_ = nullptr;
};

}  // namespace kit
