// The finish page (210) of the author and project operations: a picture,
// the sentence of the operation, and Finish, which performs it.
#pragma once

#include <windows.h>

#include "addins/tslauthor/author_state.h"

namespace author {

INT_PTR CALLBACK FinishPageProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam);

// The operation the page performs; pages of the operations set it before
// they lead here. Without one, Finish performs the operation of the
// project or author wizard, and elsewhere ends the wizard.
using FinishAction = int (*)(HWND frame, AuthorState& state);
void SetFinishAction(FinishAction action);

}  // namespace author
