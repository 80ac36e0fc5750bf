// TessalineCommand, the one export the authoring templates' macros call:
// a command number, an input text and the macro's output buffer (a path's
// 261 bytes); the answer is a number, for wizard commands the request the
// wizard ended with.
#pragma once

#include <windows.h>

#include "addins/tslauthor/author_state.h"

namespace author {

enum AuthorCommand : UINT {
  ACMD_RESUME = 1,
  // The project operations in the order of the first page: create, build,
  // view, delete, print, find and replace
  ACMD_PROJECT_CREATE = 2,
  ACMD_PROJECT_BUILD = 3,
  ACMD_PROJECT_VIEW = 4,
  ACMD_PROJECT_DELETE = 5,
  ACMD_PROJECT_PRINT = 6,
  ACMD_PROJECT_FINDREPLACE = 7,
  // The document operations: add, open, delete, check in, check out
  ACMD_DOC_CREATE = 8,
  ACMD_DOC_OPEN = 9,
  ACMD_DOC_DELETE = 10,
  ACMD_DOC_CHECKIN = 11,
  ACMD_DOC_CHECKOUT = 12,
  ACMD_INSERTCONTENT = 13,
  // The default items of the bullets, numbers and tables sections
  ACMD_INSERTDEFAULTITEM = 14,
  ACMD_INSERTDEFAULTNUMBERS = 15,
  ACMD_INSERTDEFAULTTABLE = 16,
  ACMD_LINKWIZARD = 17,
  ACMD_HELP = 18,
  ACMD_ABOUT = 19,
  ACMD_AUTHORPROPERTIES = 20,
  ACMD_DESIGNERPROPERTIES = 21,
  ACMD_OPENFILE = 22,
  ACMD_EXPANDBLOCK = 23,
  ACMD_HOTSPOTEDITOR = 24,
  ACMD_COPYIMAGE = 25,
  ACMD_SETCATALOGUES = 26,
  ACMD_SELECTPROJECT = 27,
  ACMD_QUERY_TEMPLATE = 50,
  ACMD_QUERY_STYLELAYOUT = 51,
  // The style cursor: the first style, then its face, size, colour and
  // font attributes, then the next style
  ACMD_QUERY_FIRSTSTYLE = 52,
  ACMD_QUERY_STYLEFACE = 53,
  ACMD_QUERY_STYLESIZE = 54,
  ACMD_QUERY_STYLECOLOR = 55,
  ACMD_QUERY_STYLEATTRIBUTES = 56,
  ACMD_QUERY_NEXTSTYLE = 57,
  ACMD_QUERY_FOOTERLAYOUT = 58,
  ACMD_NEXTCONTENT = 59,
  ACMD_NEXTCONTENT_AGAIN = 60,  // the same as ACMD_NEXTCONTENT
  ACMD_PROJECTDOCS = 61,
  ACMD_NEXTPROJECTDOC = 62,
  ACMD_UNLOCKPROJECT = 63,
  // What the link wizard chose: the text to show, the topic bookmark
  ACMD_LINKRESULT_DISPLAY = 64,
  ACMD_LINKRESULT_BOOKMARK = 65,
  ACMD_QUERY_STYLELEVELS = 66,
  ACMD_PROJECTPROPERTIES = 67,
  ACMD_NEXTPROPERTY = 68,
  ACMD_PATHLIST_CLEAR = 70,
  ACMD_PATHLIST_ADD = 71,
  ACMD_DELETECOMPANYDOC = 73,
  ACMD_LINKKIND = 74,
  ACMD_QUERY_STYLELAYOUTONLINE = 75,
  ACMD_HOOKWORDDIALOG = 76,
  ACMD_UNHOOKWORDDIALOG = 77,
  // The given text, address, file and (further on) target frame
  ACMD_LINKRESULT_TEXT = 78,
  ACMD_LINKRESULT_ADDRESS = 79,
  ACMD_LINKRESULT_FILE = 80,
  ACMD_DESIGNER_PREPAREITEM = 81,
  ACMD_DESIGNER_ADDITEM = 82,
  ACMD_DESIGNER_REFRESH = 83,
  ACMD_PROJECTQUERY = 84,
  ACMD_LINKRESULT_FRAME = 85,
  ACMD_BOOKMARK_ADD = 86,
  ACMD_BOOKMARK_TEST = 87,
  ACMD_BOOKMARK_CLEAR = 88,
  ACMD_HASHNAME = 89,
  ACMD_OPTIONPATH = 90,
  ACMD_FINDTEXT = 91,
  ACMD_REPLACETEXT = 92,
  ACMD_FINDOPTIONS = 93,
};

// What TessalineCommand does, with the state given (the export passes the
// library's own).
int RunTessalineCommand(AuthorState& state, UINT command, const char* input, char* output);

// The wizard: runs the frame (or resumes it) in a loop of its own until a
// page ends it with a request; returns the request.
int RunAuthorWizard(HWND owner, AuthorState& state, int resumed);
// Ends the loop with the request code.
void EndAuthorWizard(AuthorState& state, int request);
// The macros' resume command: runs the wizard's frame again when a page
// kept it alive across the request it ended with; otherwise returns the
// keep-alive value the page left (and clears it).
int ResumeAuthorWizard(AuthorState& state);

// The keystrokes replayed into Word's dialog: step 0-3 of Alt+L. Fills the
// event and returns true for a step that exists.
bool WordDialogKeystroke(int step, EVENTMSG* event);
void HookWordDialog(AuthorState& state);
void UnhookWordDialog(AuthorState& state);
// Whether a window class name is one of Word's dialogs ("bosa_sdm...").
bool IsWordDialogClass(const char* name);

// Command 22: opens the path through the shell 250 ms later.
void OpenFileLater(AuthorState& state, const char* path);

}  // namespace author
