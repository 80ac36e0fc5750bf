// Each built-in type's page procedure: the dialog messages of its property
// page go to the page code, the record messages to the record code.
#include "host/pages/builtin_pages.h"

#include "host/records/builtin_records.h"
#include "host/pages/prop_page.h"

// Builds a window procedure for each record type from one pattern, with the type fixed at compile
// time, so that two shared handlers can serve them all. A message is offered to HandlePageMessage
// first; when that returns true, the value it left in result goes back to the caller. Otherwise
// HandleBuiltinRecordMessage answers and its return value is passed on unchanged. The order
// matters, since a message both could handle belongs to the page code. No state is kept here
// between calls.
#define PAGE_PROCEDURE(name, type)                                                      \
  INT_PTR CALLBACK name(HWND context, UINT message, WPARAM wParam, LPARAM lParam) {     \
    INT_PTR result = 0;                                                                 \
    if (modbase::HandlePageMessage(type, context, message, wParam, lParam, &result))    \
      return result;                                                                    \
    return modbase::HandleBuiltinRecordMessage(type, context, message, wParam, lParam); \
  }

extern "C" {

// The expansions stand inside extern "C" to match the declarations in builtin_pages.h, so a new
// type needs a line in both places. The type argument decides the behaviour, not the name:
// DoFileMsgs, for example, passes REC_TOC_ITEM and DoOutputMsgs passes REC_GLOBAL_PROPERTIES.
PAGE_PROCEDURE(DoHelpMsgs, REC_HELP_PAGE)
PAGE_PROCEDURE(DoFileFolderMsgs, REC_TABLE_OF_CONTENTS)
PAGE_PROCEDURE(DoFileMsgs, REC_TOC_ITEM)
PAGE_PROCEDURE(DoTopicMsgs, REC_TOPIC)
PAGE_PROCEDURE(DoUrlMsgs, REC_URL)
PAGE_PROCEDURE(DoPageFolderMsgs, REC_PAGE_STYLES)
PAGE_PROCEDURE(DoParaFolderMsgs, REC_PARA_STYLES)
PAGE_PROCEDURE(DoCharFolderMsgs, REC_CHAR_STYLES)
PAGE_PROCEDURE(DoClassMsgs, REC_CLASS)
PAGE_PROCEDURE(DoPatternMsgs, REC_PATTERN)
PAGE_PROCEDURE(DoHeadFolderMsgs, REC_HEADERS)
PAGE_PROCEDURE(DoFootFolderMsgs, REC_FOOTERS)
PAGE_PROCEDURE(DoMetaFolderMsgs, REC_META_TAGS)
PAGE_PROCEDURE(DoScriptFolderMsgs, REC_SCRIPTS)
PAGE_PROCEDURE(DoPropFolderMsgs, REC_PAGE_PROPERTIES)
PAGE_PROCEDURE(DoActionMsgs, REC_ACTION)
PAGE_PROCEDURE(DoCssHeaderMsgs, REC_CSS_RULES)
PAGE_PROCEDURE(DoCssRuleMsgs, REC_CSS_RULE)
PAGE_PROCEDURE(DoBkColorMsgs, REC_BKCOLOR)
PAGE_PROCEDURE(DoWatermarkMsgs, REC_WATERMARK)
PAGE_PROCEDURE(DoHtmlFileMsgs, REC_OUTPUT_FILENAME)
PAGE_PROCEDURE(DoOptionsMsgs, REC_OPTIONS)
PAGE_PROCEDURE(DoScriptInlineMsgs, REC_SCRIPT_INLINE)
PAGE_PROCEDURE(DoScriptFileMsgs, REC_SCRIPT_FILE)
PAGE_PROCEDURE(DoMetaMsgs, REC_META)
PAGE_PROCEDURE(DoFooterMsgs, REC_HEADFOOT)
PAGE_PROCEDURE(DoOutputMsgs, REC_GLOBAL_PROPERTIES)
PAGE_PROCEDURE(DoTagFolderMsgs, REC_HTML_TAGS)
PAGE_PROCEDURE(DoTagMsgs, REC_HTML_TAG)
PAGE_PROCEDURE(DoParameterMsgs, REC_PARAMETER)
PAGE_PROCEDURE(DoEventMsgs, REC_EVENT)
PAGE_PROCEDURE(DoSearchFolderMsgs, REC_SEARCH_FOLDER)
PAGE_PROCEDURE(DoSearchMsgs, REC_SEARCH)
PAGE_PROCEDURE(DoLinkMsgs, REC_LINKS)
PAGE_PROCEDURE(DoBaggageFolderMsgs, REC_BAGGAGE_FILES)
PAGE_PROCEDURE(DoBaggageFileMsgs, REC_BAGGAGE_FILE)
PAGE_PROCEDURE(DoTargetFolderMsgs, REC_TARGETS)
PAGE_PROCEDURE(DoTargetMsgs, REC_TARGET)
PAGE_PROCEDURE(DoStylesheetFolderMsgs, REC_STYLESHEET_FILES)
PAGE_PROCEDURE(DoStylesheetMsgs, REC_STYLESHEET)
PAGE_PROCEDURE(DoUnknownMsgs, REC_UNKNOWN)

}  // extern "C"
