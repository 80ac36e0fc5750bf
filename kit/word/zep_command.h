// ZepCommand: the one entry point through which the kit's Word templates
// talk to the kit. A macro calls it with a command number, an input text and
// an output buffer, and acts in Word on the number returned and the text
// left in the buffer. Requests the kit makes of Word wait here until the
// macros fetch them (kind 2) and report their outcome (kind 1).
#pragma once

#include <windows.h>

#include <string>

#include "kit/kit_internal.h"

extern "C" {

// The output buffer of every call holds kZepOutputBytes bytes (the
// templates declare it so); the kit never writes more, a longer text is cut.
int TSL_API ZepCommand(int kind, const char* input, char* output);

}  // extern "C"

namespace kit {

constexpr int kZepOutputBytes = kCommandOutputBytes;

// The requests the macros fetch with kind 2.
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
// fetch (kind 2) answers it; once done they report the same number back
// (kind 1), and the kit goes on from it. The Word stand-in of the tests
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

// The panel's services that commands start. The panel fills them when it
// exists; a missing one does nothing and answers 0.
struct KitPanelServices {
  void (*about)(HWND owner);
  int (*galleryInsert)(HWND owner);
  int (*galleryReplace)(HWND owner);
  void (*buildTestPage)(const char* input);
  int (*resolveKytField)();
  int (*convertNextDocument)();
  int (*nextKytImportDocument)();
  int (*saveProject)(HWND owner);
  // The page running a standard-document import and the path of the
  // document imported; null while no import runs.
  HWND(*importPage)
  (const char** documentPath);
  // Creates the panel (hidden is fine) as a child of Word's frame window.
  HWND(*createPanel)
  (HWND frame);
  // Asks whether to save a modified project; 0 when the user cancelled.
  int (*querySaveProject)(HWND owner);
};
void SetKitPanelServices(const KitPanelServices* services);
const KitPanelServices& PanelServices();

// Runs one command: the caller's output is emptied first, the command's
// output is copied into it (cut to kZepOutputBytes) when it ends.
int DispatchZepCommand(int kind, const char* input, char* output);

// "MACROBUTTON <macro> " followed by the prefix, the id as 8 upper-case
// hexadecimal digits and the display text; cut to size.
void KitFieldCode(char* out, int size, const char* prefix, int32_t id, const char* text);
// The field prefix of a record type ("TOP", "LNK", ...); null for others.
const char* FieldPrefixOf(int type);
// The record a Word field code names, in the open project. A link's
// display text goes into the field text buffer. Unknown codes show the
// "not found" box owned by owner and return null.
RecordNode* FindFieldRecord(HWND owner, const char* code);
// The field record of the type (one with a prefix) and id in the open
// project; null when there is none.
RecordNode* FindFieldRecordById(int type, int32_t id);
// Upper-case hexadecimal digits from the start of text; any other
// character (a lower-case digit too) ends the number.
int32_t ReadUpperHex(const char* text);

// The two trace lines of a call.
std::string ZepTraceBefore(int kind, const char* input);
std::string ZepTraceAfter(int kind, const char* output, int result);

}  // namespace kit
