#include "common/dialogs/dialog_boxes.h"

#include <string>
#include <vector>

#include "common/controls/control_class.h"
#include "common/dialogs/dialog_pages.h"
#include "common/settings/settings.h"
#include "common/text/text_encoding.h"

namespace {

// The classes a template names, the dialog's own first. A class given by
// ordinal is one of the system's, which is always there.
std::vector<std::string> TemplateClasses(const void* dialogTemplate, size_t size) {
  std::vector<std::string> classes;
  if (const wchar_t* own = DialogTemplateClass(dialogTemplate, size)) classes.push_back(tsl::WideToUtf8(own));
  WalkDialogTemplateControls(
      dialogTemplate, size,
      [](const DialogTemplateControl& control, void* context) {
        if (control.className)
          static_cast<std::vector<std::string>*>(context)->push_back(tsl::WideToUtf8(control.className));
        return true;
      },
      &classes);
  return classes;
}

}  // namespace

void ReportDialogNotMade(HWND owner, HINSTANCE module, const void* dialogTemplate, size_t size, DWORD error) {
  // Without its template no class is to blame: the system says why.
  if (dialogTemplate) {
    for (const std::string& name : TemplateClasses(dialogTemplate, size)) {
      DWORD reason = ERROR_SUCCESS;
      if (ControlClassMissing(module, name.c_str(), &reason)) {
        ReportMissingControlClass(owner, module, name.c_str(), reason);
        return;
      }
    }
    // Every class it names is there; one a control makes for itself may
    // not be.
    if (ReportUnregisteredControlClass(owner, module)) return;
  }
  if (error != ERROR_SUCCESS) ShowSystemError(error);
}

void ReportDialogNotMade(HWND owner, HINSTANCE module, const char* name, DWORD error) {
  size_t size = 0;
  const void* dialogTemplate = FindDialogTemplate(module, name, &size);
  ReportDialogNotMade(owner, module, dialogTemplate, size, error);
}

namespace {

// A template's name for the wide calls: a number as it is, a text widened.
class WideTemplateName {
 public:
  explicit WideTemplateName(const char* name) : name_(name) {
    if (!IS_INTRESOURCE(name)) text_ = tsl::WideText(name);
  }
  const wchar_t* get() const {
    return IS_INTRESOURCE(name_) ? reinterpret_cast<const wchar_t*>(name_) : text_.c_str();
  }

 private:
  const char* name_;
  std::wstring text_;
};

}  // namespace

// Dialogs are made with the wide calls, so that their controls take and
// give back text in any script (window_text.h) and their common controls
// notify in the wide form.
INT_PTR RunModalDialog(HINSTANCE module, const char* name, HWND owner, DLGPROC proc, LPARAM parameter) {
  // Only a reason the making gave is said, not one left from before.
  SetLastError(ERROR_SUCCESS);
  const INT_PTR answer = DialogBoxParamW(module, WideTemplateName(name).get(), owner, proc, parameter);
  if (answer == -1) ReportDialogNotMade(owner, module, name, GetLastError());
  return answer;
}

HWND CreateModelessDialog(HINSTANCE module, const char* name, HWND owner, DLGPROC proc, LPARAM parameter) {
  SetLastError(ERROR_SUCCESS);
  HWND dialog = CreateDialogParamW(module, WideTemplateName(name).get(), owner, proc, parameter);
  if (!dialog) ReportDialogNotMade(owner, module, name, GetLastError());
  return dialog;
}
