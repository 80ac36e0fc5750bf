// The command in progress and what it leaves for the macros: its input,
// whether one runs, and the field text and output the macros read when it
// ends. Set through CommandInputScope, SetFieldText and SetCommandOutput
// (command_state.cpp).
#pragma once

#include "kit/kit_internal.h"

namespace kit {

struct CommandInProgress {
  const char* pInput;
  int inCommand;
  char fieldText[kFieldTextBytes];
  char outputText[kCommandOutputBytes];
};

extern CommandInProgress g_command;

}  // namespace kit
