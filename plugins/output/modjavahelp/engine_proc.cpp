// EngineJavaHelpProc: what the JavaHelp engine answers to each module
// message. The work of a message lies in the engine's other files.
#include <cstring>

#include "plugins/output/modjavahelp/help_set_files.h"
#include "plugins/output/modjavahelp/jh_designer.h"
#include "plugins/output/modjavahelp/jh_records.h"
#include "plugins/output/modjavahelp/modjavahelp.h"
#include "plugins/output/modjavahelp/modjavahelp_string_ids.h"
#include "plugins/output/modjavahelp/topic_links.h"
#include "plugins/shared/plugin_engine_page.h"
#include "plugins/shared/plugin_output_path.h"
#include "common/text/string_resource.h"

using namespace modjavahelp;

namespace {

// Answers the host's messages for the JavaHelp engine, mostly by handing each one to a helper or a
// shared plugin function. The build messages pass a BuildContext: setup puts the page services and
// HTML switches into it, the topic messages run standard steps looked up by name in the base
// module, and finishing writes the help set and the style sheet. The callback table and the window
// classes come with the init message, and unloading unregisters the classes.
const tslplugin::EnginePageTexts kPageTexts = {IDS_PAGE_LAYOUT, IDS_PAGE_COMPILE, IDS_PAGE_TAB, 0};

// A null buffer or a size of zero or less leaves the caller's memory untouched.
void LoadInto(UINT id, LPARAM buffer, int size) {
  if (buffer && size > 0) LoadStringUtf8(Instance(), id, reinterpret_cast<char*>(buffer), size);
}

// The result is the standard step's own, or 0 when there is no context or the export cannot be
// found.
LRESULT WriteTopics(BuildContext* context) {
  if (!context) return 0;
  lstrcpyA(context->writer.targetFrame, "_top");
  using Step = int(TSL_API*)(BuildContext*);
  // The export is found by name at run time, so the compiler cannot check the cast: Step must
  // match the exported function's signature and calling convention.
  const auto step = reinterpret_cast<Step>(tslplugin::ModbaseExport("ProcessInputDocument"));
  return step ? step(context) : 0;
}

// A kit project's tabbed topic: a page of its own, written by the standard
// step with the pages' JavaHelp services in place.
void WriteTabbedTopic(BuildContext* context, RecordNode* topic) {
  if (!context || !topic) return;
  // Set here as well as in WriteTopics, so a tabbed topic gets the same target frame without
  // relying on that message having come first.
  lstrcpyA(context->writer.targetFrame, "_top");
  using Step = void(TSL_API*)(BuildContext*, RecordNode*);
  if (const auto step = reinterpret_cast<Step>(tslplugin::ModbaseExport("WriteTabbedTopic")))
    step(context, topic);
}

void AddDefaultCss(BuildContext* context) {
  if (!context) return;
  using Step = void(TSL_API*)(BuildContext*, RecordNode*);
  const auto step = reinterpret_cast<Step>(tslplugin::ModbaseExport("AddDefaultCssRules"));
  // The watermark comes from the engine's own settings record, which hangs off the build's global
  // properties.
  if (step) step(context, FindJhSettings(EngineSettingsOf(context)).watermark);
}

// HTML 3.2 pages without script, with only the style rules they use and
// no link styles; empty elements end in ">".
void Setup(BuildContext* context) {
  if (!context) return;
  ReplacePageServices(context);
  context->html32 = 1;
  context->noScript = 1;
  context->usedCssOnly = 1;
  context->noLinkStyles = 1;
  lstrcpyA(context->emptyTagEnd, ">");
}

// Returns 1 only when both the help set and the style sheet were written.
LRESULT Finish(BuildContext* context) {
  if (!context) return 0;
  context->procSettings = EngineSettingsOf(context);
  // The result is kept and not returned at once, so the style sheet is still written when the help
  // set fails.
  const bool helpSet = WriteHelpSet(context);
  // Must come before WriteCssFile, because it changes the style records in place: with an offset
  // of 2, "10pt" becomes "12pt" and "1.5pt" becomes "3.5pt", while "1.2em" stays.
  ApplyFontSizeOffset(context);
  const WriteCssFileProc writeCss = context->services.WriteCssFile;
  // A missing WriteCssFile service counts as a failure and makes the answer 0.
  const bool styleSheet = writeCss && writeCss(context, Instance(), nullptr);
  return helpSet && styleSheet ? 1 : 0;
}

// Also opens the html element, so whatever writes the page after this must not open it again.
void WriteDoctype(BuildContext* context) {
  if (!context || !context->services.WriteToHtmlFile) return;
  context->services.WriteToHtmlFile(context, "<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 3.2//EN\">");
  context->services.WriteToHtmlFile(context, "<html>");
}

}  // namespace

// The parameters change meaning with the message: context is the parent window when the layout
// window is created, but a project record when the output file is asked for.
extern "C" LRESULT TSL_API EngineJavaHelpProc(LPARAM context, UINT message, WPARAM p1,
                                              LPARAM p2) {
  // Cast for every message but used only by the build cases. Elsewhere p2 is an instance handle, a
  // text buffer or a number, so build must not be dereferenced before the switch.
  auto* build = reinterpret_cast<BuildContext*>(p2);
  switch (message) {
    case EXTM_INIT:
      // On this message p1 carries the host's callback table and p2 the module instance that the
      // window classes are registered with.
      tslplugin::SetTable(reinterpret_cast<CallbackTable*>(p1));
      RegisterEngineRecords();
      // Named, should one fail, when the layout window cannot be made.
      (void)tsldesigner::RegisterLayoutClasses(JhLayoutFormat(), reinterpret_cast<HINSTANCE>(p2));
      return 0;
    case EXTM_UNLOAD:
      tsldesigner::UnregisterLayoutClasses(JhLayoutFormat());
      return 0;
    case EXTM_CREATELAYOUTWINDOW:
      return reinterpret_cast<LRESULT>(tsldesigner::CreateLayoutWindow(
          JhLayoutFormat(), reinterpret_cast<HWND>(context), static_cast<int>(p2)));
    case EXTM_ADDIMAGES:
      return AddEngineImage(reinterpret_cast<HIMAGELIST>(p1));
    case EXTM_GETLAYOUT:
      return reinterpret_cast<LRESULT>(tsldesigner::CopyLayout(JhLayoutFormat()));
    case EXTM_SETLAYOUT:
      tsldesigner::SetLayout(JhLayoutFormat(), reinterpret_cast<RecordNode*>(p1));
      return 0;
    case EXTM_GETNAME:
      // Here p1 is the size of the buffer and p2 the buffer itself.
      LoadInto(IDS_ENGINE_NAME, p2, static_cast<int>(p1));
      return 0;
    case EXTM_GETORDER:
      return PROC_ORDER_ENGINE_JAVAHELP;
    case EXTM_GETPAGEINFO:
      return tslplugin::AnswerEnginePageInfo(Instance(), kPageTexts, p1, p2);
    case EXTM_GETTOOLBAR:
      return reinterpret_cast<LRESULT>(tslplugin::kPropertiesToolbar.rows);
    case EXTM_GETOUTPUTFILE:
      if (p2) {
        const std::string path = tslplugin::DefaultOutputFile(
            Table(), reinterpret_cast<RecordNode*>(context), reinterpret_cast<const char*>(p1),
            LoadModuleString(IDS_OUTPUT_FILES), ".hs");
        // The caller's buffer must hold MAX_PATH characters; a longer path is cut to fit, with its
        // terminating null.
        lstrcpynA(reinterpret_cast<char*>(p2), path.c_str(), MAX_PATH);
      }
      return 0;
    case EXTM_WRITETOPICS:
      return WriteTopics(build);
    case EXTM_FINISH:
      return Finish(build);
    case EXTM_WRITEDOCTYPE:
      WriteDoctype(build);
      return 0;
    case EXTM_ADDDEFAULTCSS:
      AddDefaultCss(build);
      return 0;
    case EXTM_CREATESETTINGS:
      return reinterpret_cast<LRESULT>(
          tsldesigner::CreateLayoutSettings(JhLayoutFormat(), reinterpret_cast<LayoutRequest*>(p2)));
    case EXTM_GETTARGETTYPE:
      return REC_JHTARGET;
    case EXTM_SUPPORTSMASTERSLAVE:
      return 1;
    case EXTM_WRITETABBEDTOPIC:
      // The topic record comes in p1, beside the build in p2.
      WriteTabbedTopic(build, reinterpret_cast<RecordNode*>(p1));
      return 0;
    case EXTM_SETUP:
      Setup(build);
      return 0;
    default:
      // An unknown message gets the same 0 as one that has nothing to report.
      return 0;
  }
}
