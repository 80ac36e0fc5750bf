// Fetch and report: one request waits at a time, and each call clears what
// it consumed, so a macro that runs twice never repeats Word's work.
#include "kit/word/word_requests.h"

#include "kit/records/field_records.h"
#include "kit/kyt/kyt_document_phase.h"
#include "kit/panel/panel.h"
#include "kit/word/zep_command.h"
#include "kit/panel/build_conversion.h"
#include "kit/word/macro_requests.h"
#include "kit/records/command_records.h"

namespace kit {

namespace {

// The page running a standard-document import, and the document's path.
HWND ImportPage(const KitContext& context, const char** documentPath) {
  // Stays null when there is no import service or it sets no path; the caller then gets an empty
  // string, never a null pointer.
  const char* path = nullptr;
  HWND page = context.panelServices.importPage ? context.panelServices.importPage(context, &path) : nullptr;
  if (documentPath) *documentPath = path ? path : "";
  return page;
}

int ConvertNext(KitContext& context) {
  return context.panelServices.convertNextDocument ? context.panelServices.convertNextDocument(context) : 0;
}

int NextKytDocument(KitContext& context) {
  // A service supplied by the panel takes precedence over the built-in NextKytImportDocument.
  return context.panelServices.nextKytImportDocument ? context.panelServices.nextKytImportDocument() : NextKytImportDocument(context);
}

}  // namespace

int FetchWordRequest(KitContext& context, HWND active) {
  const int command = context.macroRequests.nextCommand;
  // Cleared before the switch, so a command set while one of the cases runs is not wiped
  // afterwards.
  context.macroRequests.nextCommand = 0;
  switch (command) {
    case MACRO_TAKEPATH: {
      const int state = context.macroRequests.nextResult;
      // The output is handed on before the buffer is emptied below; the other order would pass an
      // empty text.
      SetCommandOutput(context, context.macroRequests.nextOutput);
      context.macroRequests.nextResult = 0;
      context.macroRequests.nextOutput[0] = 0;
      return state;
    }
    case MACRO_CONVERTTOHTML: {
      const char* path;
      if (ImportPage(context, &path)) {
        SetCommandOutput(context, path);
        // Besides being returned, the code is kept in nextResult, where ReportWordResult finds it
        // once Word has saved. With an import page present, that call then posts
        // PROJECTM_IMPORTSAVED to the page.
        context.macroRequests.nextResult = WORD_SAVE_AS_PAGE;
        return WORD_SAVE_AS_PAGE;
      }
      context.buildConversion.building = 1;
      const int result = ConvertNext(context);
      context.buildConversion.building = 0;
      return result;
    }
    case MACRO_REMOVEFIELD: return NextDeletedTopicField(context);
    case MACRO_KYTDOCUMENT: return NextKytDocument(context);
    case MACRO_BUILDDOCUMENT: return NextBuildDocument(context);
    case MACRO_CONVERTTOWORD:
      // Without a current document the macros get an empty path, yet the request still goes out.
      SetCommandOutput(context, context.commandRecords.currentDocument ? RecordData<ZepDocumentData>(context.commandRecords.currentDocument)->href : "");
      context.macroRequests.nextResult = WORD_CONVERT_TO_WORD;
      return WORD_CONVERT_TO_WORD;
    case MACRO_CONTINUE:
      context.macroRequests.nextResult = WORD_CONTINUE;
      return WORD_CONTINUE;
    // Reached with no command waiting and also with a command not listed above; either way the
    // macros are told to do nothing more.
    default:
      DockKitPanel(context, active);
      return 0;
  }
}

// Second half of the exchange: FetchWordRequest or JournalHook left a code in nextResult, and that
// code picks what continues. It is taken out first, so a second report without a new request finds
// 0 and returns 0.
int ReportWordResult(KitContext& context) {
  const int state = context.macroRequests.nextResult;
  context.macroRequests.nextResult = 0;
  switch (state) {
    case WORD_BUILD_DOCUMENT: return NextBuildDocument(context);
    case WORD_SAVE_AS_PAGE:
      if (HWND page = ImportPage(context, nullptr)) {
        // Posted, so the page continues from its own message loop after this call has returned to
        // the macro.
        PostMessageA(page, PROJECTM_IMPORTSAVED, 0, 0);
        return 0;
      }
      context.buildConversion.building = 1;
      return ConvertNext(context);
    case WORD_REMOVE_TOPIC_FIELDS: return NextDeletedTopicField(context);
    case WORD_CONVERT_KYT_DOCUMENT: return NextKytDocument(context);
    case WORD_CONVERT_TO_WORD:
      if (HWND page = ImportPage(context, nullptr)) PostMessageA(page, PROJECTM_IMPORTDONE, 0, 0);
      return 0;
    case WORD_CONTINUE:
      if (context.macroRequests.continuationWindow) PostMessageA(context.macroRequests.continuationWindow, context.macroRequests.continuationMessage, 0, 0);
      return 0;
    // Codes without a continuation here go back to the macro unchanged.
    default: return state;
  }
}

}  // namespace kit
