// EnginePrintProc: what the print engine answers to each module message.
#include "plugins/output/modprint/modprint.h"

#include <commctrl.h>

#include "plugins/output/modprint/print_ids.h"
#include "plugins/output/modprint/print_preview.h"
#include "plugins/output/modprint/print_records.h"
#include "plugins/shared/plugin_engine_page.h"
#include "plugins/shared/plugin_module.h"
#include "common/text/string_resource.h"

using namespace modprint;

namespace {

const tslplugin::EnginePageTexts kPageTexts = {IDS_PAGE_LAYOUT, IDS_PAGE_COMPILE, IDS_PAGE_TAB, 0};

// The layout toolbar: one "Properties ..." button (image 12, state 4).
constexpr tslplugin::PropertiesToolbar kToolbar = tslplugin::MakePropertiesToolbar(IDM_PRINT_PROPERTIES);

// Word saves the documents of a print build as Rich Text.
constexpr int32_t kWordRichTextFormat = 6;
constexpr char kRichTextExtension[] = ".rtf";

// Set once a host has asked how Word is to save the documents: a build
// driven from Word, which makes the print document itself.
bool g_wordSaves = false;

}  // namespace

extern "C" LRESULT TSL_API EnginePrintProc(LPARAM context, UINT message, WPARAM p1, LPARAM p2) {
  switch (message) {
    case EXTM_INIT:
      tslplugin::SetTable(reinterpret_cast<CallbackTable*>(p1));
      RegisterPrintRecords();
      RegisterPrintFrameClass(Instance());
      return 0;
    case EXTM_UNLOAD:
      UnregisterPrintFrameClass(Instance());
      return 0;
    case EXTM_GETNAME:
      if (p2 && p1) LoadStringUtf8(Instance(), IDS_ENGINE_NAME, reinterpret_cast<char*>(p2), static_cast<int>(p1));
      return 0;
    case EXTM_GETORDER:
      return PROC_ORDER_ENGINE_PRINT;
    case EXTM_CREATELAYOUTWINDOW:
      return reinterpret_cast<LRESULT>(CreatePrintFrame(reinterpret_cast<HWND>(context), static_cast<int>(p2)));
    case EXTM_ADDIMAGES:
      return tslplugin::AddEngineImage(Instance(), IDB_PRINT_ENGINE, IDB_PRINT_MASK, reinterpret_cast<HIMAGELIST>(p1));
    case EXTM_GETPAGEINFO:
      return tslplugin::AnswerEnginePageInfo(Instance(), kPageTexts, p1, p2);
    case EXTM_GETTOOLBAR:
      return reinterpret_cast<LRESULT>(kToolbar.rows);
    case EXTM_GETLAYOUT:
      return reinterpret_cast<LRESULT>(CopyPrintLayout());
    case EXTM_SETLAYOUT:
      SetPrintLayout(reinterpret_cast<RecordNode*>(p1));
      return 0;
    case EXTM_GETOUTPUTFILE:
      if (p2) {
        const std::string path = PrintOutputName(reinterpret_cast<RecordNode*>(context),
                                                 reinterpret_cast<const char*>(p1));
        lstrcpynA(reinterpret_cast<char*>(p2), path.c_str(), MAX_PATH);
      }
      return 0;
    case EXTM_CREATESETTINGS:
      return reinterpret_cast<LRESULT>(CreateDefaultPrintRecords());
    case EXTM_SETUP: {
      auto* build = reinterpret_cast<BuildContext*>(p2);
      if (build) build->noScript = 1;
      // Without Word nothing makes the document: the build has made no
      // output, and ends as failed saying which document it did not
      // write, as a build in Word does.
      if (!g_wordSaves) {
        if (build) ReportNoPrintDocument(IDS_WORD_PRINTS, build->kitProject, build->projectPath);
        else tslplugin::Report(REPORT_ERROR, IDS_WORD_PRINTS, "");
      }
      return 0;
    }
    case EXTM_BUILD: {
      // The kit hands the build to the engine of a format other than Word
      // HTML. Word has saved the pages; no document is made of them here,
      // and the answer 0 says the project was not built.
      ReportNoPrintDocument(IDS_NO_PRINT_DOCUMENT, reinterpret_cast<RecordNode*>(p1), reinterpret_cast<const char*>(p2));
      return 0;
    }
    case EXTM_GETSAVEFORMAT:
      g_wordSaves = true;
      if (p1) *reinterpret_cast<int32_t*>(p1) = kWordRichTextFormat;
      if (p2) lstrcpynA(reinterpret_cast<char*>(p2), kRichTextExtension, 8);
      return 0;
    default:
      return 0;
  }
}
