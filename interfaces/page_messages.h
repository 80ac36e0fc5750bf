// The message a property page is sent or posts itself when its controls'
// enabled state must follow what it now shows. Pages of every module take
// it from the host and from the record tree beside them, so its number is
// part of the module interface.
#pragma once

#include <windows.h>

enum : UINT {
  // No parameters; the page enables and disables its controls anew.
  PAGEM_UPDATECONTROLS = 2030,
};
