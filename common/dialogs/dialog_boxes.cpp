#include "common/dialogs/dialog_boxes.h"

#include "common/controls/control_class.h"

INT_PTR RunModalDialog(HINSTANCE module, const char* name, HWND owner, DLGPROC proc, LPARAM parameter) {
  const INT_PTR answer = DialogBoxParamA(module, name, owner, proc, parameter);
  if (answer == -1) ReportUnregisteredControlClass(owner, module);
  return answer;
}

HWND CreateModelessDialog(HINSTANCE module, const char* name, HWND owner, DLGPROC proc, LPARAM parameter) {
  HWND dialog = CreateDialogParamA(module, name, owner, proc, parameter);
  if (!dialog) ReportUnregisteredControlClass(owner, module);
  return dialog;
}
