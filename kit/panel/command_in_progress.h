// The command in progress and what it leaves for the macros: its input,
// whether one runs, and the field text and output the macros read when it
// ends. Set through CommandInputScope, SetFieldText and SetCommandOutput
// (command_state.cpp). The kit's context holds it (kit_internal.h).
#pragma once

namespace kit {

// The field text a command hands to the macros (a field's display text, a
// tab bar's captions of up to 496 characters, an image path) and the
// command's output (a document path). The macros' buffers are this size;
// every copy into them is cut to it.
constexpr int kFieldTextBytes = 1024;
constexpr int kCommandOutputBytes = 1024;

struct CommandInProgress {
  const char* input;
  int inCommand;
  char* inputCopy;  // the kit's own copy of input while a command runs
  char fieldText[kFieldTextBytes];
  char outputText[kCommandOutputBytes];
};

}  // namespace kit
