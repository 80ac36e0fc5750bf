// ZepCommand: the one entry point through which the kit's Word templates
// talk to the kit. A macro calls it with a command number, an input text and
// an output buffer, and acts in Word on the number returned and the text
// left in the buffer. Requests the kit makes of Word wait here until the
// macros fetch them (ZEP_FETCH_REQUEST) and report their outcome
// (ZEP_REPORT_RESULT).
#pragma once

#include <windows.h>

#include <string>

#include "kit/kit_internal.h"
#include "kit/word/panel_services.h"

extern "C" {

// The output buffer of every call holds kZepOutputBytes bytes (the
// templates declare it so); the kit never writes more, a longer text is cut.
int TSL_API ZepCommand(int kind, const char* input, char* output);

}  // extern "C"

namespace kit {

constexpr int kZepOutputBytes = kCommandOutputBytes;

// The commands the macros call ZepCommand with (its kind): the exchange of
// requests, the panel's and field commands of Word's menus, and the
// queries the macros make while they act in Word.
enum ZepCommandKind : int {
  ZEP_REPORT_RESULT = 1,  // the macros report what they did of a request
  ZEP_FETCH_REQUEST = 2,  // the macros fetch the next request (WordMacroRequest)
  ZEP_UNDOCK_PANEL = 3,
  ZEP_ABOUT = 4,
  ZEP_INSERT_TOPIC = 5,
  ZEP_INSERT_LINK = 6,
  ZEP_INSERT_PICTURE = 7,
  ZEP_INSERT_BUTTON = 8,
  ZEP_EDIT_FIELD = 9,
  ZEP_BUILD = 11,
  ZEP_GALLERY_INSERT = 12,
  ZEP_GALLERY_REPLACE = 13,
  ZEP_INSERT_TAB_BAR = 14,
  ZEP_INSERT_COLUMN = 15,
  ZEP_BUILD_TEST_PAGE = 16,
  ZEP_INSERT_ADDON = 19,
  ZEP_NEW_DOCUMENT_TEMPLATE = 50,
  ZEP_CHECK_TITLE = 51,
  ZEP_REGISTER_DOCUMENT = 52,
  ZEP_TOPIC_FIELD_CODE = 53,
  ZEP_LINK_FIELD_CODE = 54,
  ZEP_OBJECT_FIELD_CODE = 55,
  ZEP_FIELD_TEXT = 56,
  ZEP_RESOLVE_KYT_FIELD = 57,
  ZEP_DOCUMENT_SAVED = 58,  // Word saved the document: renamed in the project, which is saved
  ZEP_LINK_TARGET_IMAGE = 59,
  ZEP_CURRENT_FIELD_TEXT = 60,
  ZEP_TEMPLATE_FOLDER = 61,
  ZEP_TEST_PAGE_PATH = 62,
  ZEP_FIND_TOPIC = 63,
  ZEP_PAGE_FORMAT = 64,
};

// The requests the macros fetch with ZEP_FETCH_REQUEST.
enum WordMacroRequest : int {
  MACRO_TAKEPATH = 300,
  MACRO_CONVERTTOHTML = 301,
  MACRO_REMOVEFIELD = 302,
  MACRO_KYTDOCUMENT = 303,
  MACRO_BUILDDOCUMENT = 304,
  MACRO_CONVERTTOWORD = 305,
  MACRO_CONTINUE = 306,
};

// What the macros are to do in Word with the path left in the output, as a
// fetch (ZEP_FETCH_REQUEST) answers it; once done they report the same
// number back (ZEP_REPORT_RESULT), and the kit goes on from it. The Word stand-in of the tests
// plays the same numbers.
enum WordMacroStep : int {
  WORD_NEW_DOCUMENT = 1,  // make the document from the template
  WORD_OPEN_DOCUMENT = 2,
  WORD_BUILD_DOCUMENT = 3,  // a document of the build queue
  WORD_SAVE_AS_PAGE = 4,    // save it as a page in the kit's page format
  WORD_UPDATE_TOPIC_FIELD = 6,
  WORD_REMOVE_TOPIC_FIELDS = 7,    // the fields of deleted topics
  WORD_CONVERT_KYT_DOCUMENT = 14,  // a document of a predecessor's project
  WORD_CONVERT_TO_WORD = 16,       // the page beside the document becomes the document
  WORD_CONTINUE = 19,              // the macros finished a request queued with MACRO_CONTINUE
};

void SetKitPanelServices(KitContext& context, const KitPanelServices* services);
const KitPanelServices& PanelServices(const KitContext& context);

// Runs one command: the caller's output is emptied first, the command's
// output is copied into it (cut to kZepOutputBytes) when it ends.
int DispatchZepCommand(KitContext& context, int kind, const char* input, char* output);

// "MACROBUTTON <macro> " followed by the prefix, the id as 8 upper-case
// hexadecimal digits and the display text; cut to size.
void KitFieldCode(const KitContext& context, char* out, int size, const char* prefix, int32_t id, const char* text);
// How many characters of display text a field's code (KitFieldCode) and the
// field text buffer carry whole.
int FieldTextRoom(const KitContext& context);
// The field prefix of a record type ("TOP", "LNK", ...); null for others.
const char* FieldPrefixOf(int type);
// The record a Word field code names, in the open project. A link's
// display text goes into the field text buffer. Unknown codes show the
// "not found" box owned by owner and return null.
RecordNode* FindFieldRecord(KitContext& context, HWND owner, const char* code);
// The field record of the type (one with a prefix) and id in the open
// project; null when there is none.
RecordNode* FindFieldRecordById(const KitContext& context, int type, int32_t id);
// Upper-case hexadecimal digits from the start of text; any other
// character (a lower-case digit too) ends the number.
int32_t ReadUpperHex(const char* text);

// The two trace lines of a call.
std::string ZepTraceBefore(const KitContext& context, int kind, const char* input);
std::string ZepTraceAfter(int kind, const char* output, int result);

}  // namespace kit
