// EngineHelp2Proc: what the Help 2 engine answers to each module message.
// The work of a message lies in the engine's other files.
#include <cstring>

#include "plugins/output/modhelp2/collection_files.h"
#include "plugins/output/modhelp2/h2_designer.h"
#include "plugins/output/modhelp2/h2_records.h"
#include "plugins/output/modhelp2/help2_compiler.h"
#include "plugins/output/modhelp2/help2_pages.h"
#include "plugins/output/modhelp2/modhelp2_string_ids.h"
#include "plugins/shared/plugin_engine_page.h"
#include "common/text/string_resource.h"

using namespace modhelp2;

namespace {

// Answers the host's messages by passing each to the layout designer, to modbase or to the
// collection writers. The message alone decides what context, p1 and p2 hold, so each case casts
// them for itself. EXTM_INIT has to come before the rest, since it stores the callback table and
// registers the records and window classes; EXTM_UNLOAD takes the classes back. In a build, the
// topics are written by functions looked up in modbase by name, and EXTM_FINISH then makes the
// style sheet and the collection and starts the compiler.
const tslplugin::EnginePageTexts kPageTexts = {IDS_PAGE_LAYOUT, IDS_PAGE_COMPILE, IDS_PAGE_TAB,
                                               20111};

// The layout toolbar: one enabled "Properties ..." button (image 12).
constexpr tslplugin::PropertiesToolbar kToolbar = tslplugin::MakePropertiesToolbar(IDM_H2_PROPERTIES);

// A null buffer or a size of zero or less leaves the buffer untouched.
void LoadInto(UINT id, LPARAM buffer, int size) {
  if (buffer && size > 0) LoadStringUtf8(Instance(), id, reinterpret_cast<char*>(buffer), size);
}

using BuildStep = int(TSL_API*)(BuildContext*);

// Sets the target frame before the step runs, so the step finds "_top" in the writer state. The
// result is the step's own; a missing context or export gives 0.
LRESULT RunModbaseStep(BuildContext* context, const char* name) {
  if (!context) return 0;
  lstrcpyA(context->writer.targetFrame, "_top");
  // The export is found by name and cast, so the compiler cannot check its signature: BuildStep
  // must match the function in modbase, calling convention included.
  const auto step = reinterpret_cast<BuildStep>(tslplugin::ModbaseExport(name));
  return step ? step(context) : 0;
}

// Sets the same target frame as RunModbaseStep but hands over a record as well. The step returns
// nothing, so the answer is 0 whether or not it ran.
LRESULT WriteTabbedTopic(BuildContext* context, RecordNode* record) {
  if (!context) return 0;
  lstrcpyA(context->writer.targetFrame, "_top");
  using Step = void(TSL_API*)(BuildContext*, RecordNode*);
  const auto step = reinterpret_cast<Step>(tslplugin::ModbaseExport("WriteTabbedTopic"));
  if (step && record) step(context, record);
  return 0;
}

void AddDefaultCss(BuildContext* context) {
  if (!context) return;
  using Step = void(TSL_API*)(BuildContext*, RecordNode*);
  const auto step = reinterpret_cast<Step>(tslplugin::ModbaseExport("AddDefaultCssRules"));
  // Of the engine's settings only the watermark record goes to the default rules.
  if (step) step(context, FindH2Settings(EngineSettingsOf(context)).watermark);
}

// A host without a WriteCssFile service counts as having a style sheet. WriteHxcCollection is the
// left operand of the last test, so the collection files are written even when the style sheet
// failed; only the compile is held back.
void Finish(BuildContext* context) {
  if (!context) return;
  // Set before the style sheet service and the writers run, since they are given this same
  // context.
  context->procSettings = EngineSettingsOf(context);
  // The style sheet reports its own failure; the pages name it all the
  // same, so a compile made without it would lose their looks.
  const bool styleSheet =
      !context->services.WriteCssFile || context->services.WriteCssFile(context, Instance(), nullptr) != 0;
  // A collection whose files were not all written (each failure is
  // reported) is not handed to the compiler: a title made of it would
  // replace the earlier one with less.
  if (WriteHxcCollection(context) && styleSheet) CompileHelp2(context);
}

// Answers EXTM_WRITETARGETATTR by taking the "target" value out of the tag record instead of
// writing one.
void RemoveTarget(BuildContext* context, LPARAM tag) {
  if (context && tag && context->services.RemoveTagValue)
    context->services.RemoveTagValue(reinterpret_cast<RecordNode*>(tag), "target");
}

}  // namespace

extern "C" LRESULT TSL_API EngineHelp2Proc(LPARAM context, UINT message, WPARAM p1, LPARAM p2) {
  // Only a cast, made before the message is known. The pointer may be used just in the cases where
  // p2 is a build context; in others p2 is a buffer, an instance handle or a number.
  auto* build = reinterpret_cast<BuildContext*>(p2);
  switch (message) {
    case EXTM_INIT:
      // The table goes in first, ahead of the registrations that follow.
      tslplugin::SetTable(reinterpret_cast<CallbackTable*>(p1));
      RegisterEngineRecords();
      // Named, should one fail, when the layout window cannot be made.
      (void)tsldesigner::RegisterLayoutClasses(H2LayoutFormat(), reinterpret_cast<HINSTANCE>(p2));
      return 0;
    case EXTM_UNLOAD:
      tsldesigner::UnregisterLayoutClasses(H2LayoutFormat());
      return 0;
    case EXTM_GETNAME:
      // Here p1 is the buffer's size and p2 the buffer.
      LoadInto(IDS_ENGINE_NAME, p2, static_cast<int>(p1));
      return 0;
    case EXTM_GETORDER:
      return PROC_ORDER_ENGINE_HELP2;
    case EXTM_CREATELAYOUTWINDOW:
      // Here context is the parent window's handle, not a build.
      return reinterpret_cast<LRESULT>(tsldesigner::CreateLayoutWindow(
          H2LayoutFormat(), reinterpret_cast<HWND>(context), static_cast<int>(p2)));
    case EXTM_ADDIMAGES:
      return AddEngineImage(reinterpret_cast<HIMAGELIST>(p1));
    case EXTM_GETPAGEINFO:
      return tslplugin::AnswerEnginePageInfo(Instance(), kPageTexts, p1, p2);
    case EXTM_GETTOOLBAR:
      return reinterpret_cast<LRESULT>(kToolbar.rows);
    case EXTM_GETLAYOUT:
      return reinterpret_cast<LRESULT>(tsldesigner::CopyLayout(H2LayoutFormat()));
    case EXTM_SETLAYOUT:
      tsldesigner::SetLayout(H2LayoutFormat(), reinterpret_cast<RecordNode*>(p1));
      return 0;
    case EXTM_GETOUTPUTFILE:
      // The caller's buffer must hold MAX_PATH bytes; a path over 259 bytes is cut to leave room
      // for the closing zero.
      if (p2) {
        const std::string path = tslplugin::DefaultOutputFile(
            Table(), nullptr, reinterpret_cast<const char*>(p1),
            LoadModuleString(IDS_OUTPUT_FILES), ".HxS");
        lstrcpynA(reinterpret_cast<char*>(p2), path.c_str(), MAX_PATH);
      }
      return 0;
    case EXTM_WRITETOPICS:
      // The one build message here whose answer comes from modbase's step itself.
      return RunModbaseStep(build, "ProcessInputDocument");
    case EXTM_FINISH:
      Finish(build);
      return 0;
    case EXTM_WRITEDOCTYPE:
      if (build) WriteHelp2Doctype(build);
      return 0;
    case EXTM_WRITEHEAD:
      if (build) WriteHelp2Head(build);
      return 0;
    case EXTM_ADDDEFAULTCSS:
      AddDefaultCss(build);
      return 0;
    case EXTM_CREATESETTINGS:
      return reinterpret_cast<LRESULT>(tsldesigner::CreateLayoutSettings(
          H2LayoutFormat(), reinterpret_cast<LayoutRequest*>(p2)));
    case EXTM_WRITETARGETATTR:
      RemoveTarget(build, static_cast<LPARAM>(p1));
      return 0;
    case EXTM_RESOLVEEXTERNALTOPIC:
      // Here context carries a record and p1 a string, while the build is in p2.
      if (build)
        ResolveExternalTopic(build, reinterpret_cast<RecordNode*>(context),
                             reinterpret_cast<const char*>(p1));
      return 0;
    case EXTM_WRITETABBEDTOPIC:
      return WriteTabbedTopic(build, reinterpret_cast<RecordNode*>(p1));
    default:
      return 0;
  }
}
