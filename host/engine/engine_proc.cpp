// The standard browser engine: what it answers to each module message. The
// work of a message lies in the engine's other files.
#include <cstring>

#include "interfaces/record_types.h"
#include "host/designer/designer_window.h"
#include "host/engine/engine_browser.h"
#include "host/engine/engine_ids.h"
#include "host/engine/engine_internal.h"
#include "host/engine/frameset_layout.h"
#include "host/modbase_internal.h"
#include "host/engine/standard_procs.h"
#include "interfaces/page_coding.h"
#include "common/text/string_resource.h"

using namespace modbase;

namespace {

// Answers the module messages sent to the standard browser engine, mostly by casting the arguments
// and calling the function that does the work. What `context`, p1 and p2 hold changes with the
// message: in a build p2 is the BuildContext, elsewhere it can be a window id, a text buffer or a
// request. EXTM_INIT has to come before EXTM_CREATELAYOUTWINDOW, since it registers the window
// classes the designer is made from. Messages without a case get 0.
constexpr LRESULT kEngineHelpPage = 20107;

void LoadInto(UINT id, char* buffer, int size) {
  if (buffer && size > 0) LoadStringUtf8(g_instance, id, buffer, size);
}

// The message carries no buffer size, so the caller has to provide 128 bytes for the first two
// texts and 64 for the tab's. The help step puts its number in the return value and leaves the
// buffer alone.
LRESULT PageInfo(WPARAM item, char* buffer) {
  switch (item) {
    case PAGEINFO_BUILD_TEXT: LoadInto(IDS_ENGINE_PAGE_COMPILE, buffer, 128); return 0;
    case PAGEINFO_LAYOUT_TEXT: LoadInto(IDS_ENGINE_PAGE_LAYOUT, buffer, 128); return 0;
    case PAGEINFO_TAB_TEXT: LoadInto(IDS_ENGINE_PAGE_FRAMES, buffer, 64); return 0;
    case PAGEINFO_HELP_STEP: return kEngineHelpPage;
    default: return 0;
  }
}

// HTML 3.2 pages end empty elements with ">".
void SetUpCoding(BuildContext* context) {
  if (!context || !context->globalProperties) return;
  const int32_t coding = RecordData<GlobalPropertiesData>(context->globalProperties)->coding;
  if (coding == PAGE_CODING_HTML32 || coding == PAGE_CODING_HTML32_NOSCRIPT) {
    context->html32 = 1;
    // Takes two bytes, the ">" and its closing zero; with another coding the context keeps the
    // ending it came with.
    lstrcpyA(context->emptyTagEnd, ">");
  }
}

}  // namespace

extern "C" LRESULT TSL_API EngineBrowserProc(LPARAM context, UINT message, WPARAM p1, LPARAM p2) {
  // Cast before the message is known, so `build` may be used only in the cases whose p2 is a build
  // context; the others cast p2 to their own type.
  auto* build = reinterpret_cast<BuildContext*>(p2);
  switch (message) {
    case EXTM_INIT:
      RegisterFrameRecordTypes();
      // Named, should one fail, when the designer window cannot be made.
      (void)RegisterDesignerClasses();
      return 0;
    case EXTM_CREATELAYOUTWINDOW:
      return reinterpret_cast<LRESULT>(
          CreateDesignerWindow(reinterpret_cast<HWND>(context), static_cast<int>(p2)));
    case EXTM_GETTOOLBAR:
      return reinterpret_cast<LRESULT>(DesignerToolbar());
    case EXTM_GETLAYOUT:
      return reinterpret_cast<LRESULT>(CopyDesignerLayout());
    case EXTM_SETLAYOUT:
      SetDesignerLayout(reinterpret_cast<RecordNode*>(p1));
      return 0;
    case EXTM_GETNAME:
      LoadInto(IDS_ENGINE_BROWSER_NAME, reinterpret_cast<char*>(p2), static_cast<int>(p1));
      return 0;
    case EXTM_GETORDER:
      return PROC_ORDER_ENGINE_BROWSER;
    case EXTM_GETPAGEINFO:
      return PageInfo(p1, reinterpret_cast<char*>(p2));
    case EXTM_GETOUTPUTFILE:
      WriteStartPagePath(reinterpret_cast<RecordNode*>(context), reinterpret_cast<const char*>(p1),
                         reinterpret_cast<char*>(p2));
      return 0;
    case EXTM_WRITETOPICS:
      if (!build) return 0;
      // Set first, because the link writers that run while the document is read take the frame
      // name from the context.
      SetTargetFrameName(build);
      return ProcessInputDocument(build);
    case EXTM_FINISH:
      return build ? WriteFramesetPage(build) : 0;
    case EXTM_GETONLOADSCRIPT:
    case EXTM_PREPARE:
    case EXTM_WRITEHEAD:
    case EXTM_ADDDEFAULTCSS:
      // The frames' answers are dropped here, while EXTM_SUPPORTSMASTERSLAVE returns them ORed
      // together.
      if (build) PassToFrames(build, message, p1, p2);
      return 0;
    case EXTM_WRITEDOCTYPE:
      if (build && build->services.WriteDoctype) build->services.WriteDoctype(build);
      return 0;
    case EXTM_CREATESETTINGS:
      return reinterpret_cast<LRESULT>(CreateDefaultLayout(reinterpret_cast<LayoutRequest*>(p2)));
    case EXTM_CANPREVIEW:
      return 1;
    case EXTM_GETTARGETTYPE:
      return REC_FRAMETARGET;
    case EXTM_WRITETARGETATTR:
      if (build)
        KeepOrRemoveTarget(reinterpret_cast<RecordNode*>(context), reinterpret_cast<RecordNode*>(p1),
                           build);
      return 0;
    case EXTM_RESOLVEEXTERNALTOPIC:
      if (build) ResolveExternalTopic(reinterpret_cast<RecordNode*>(context), build);
      return 0;
    case EXTM_SUPPORTSMASTERSLAVE:
      return build ? PassToFrames(build, message, 0, p2) : 0;
    case EXTM_ISTOC:
      FindTocFrameName(reinterpret_cast<RecordNode*>(p1), reinterpret_cast<char*>(p2));
      return 0;
    case EXTM_SETUP:
      SetUpCoding(build);
      return 0;
    case EXTM_WRITETABBEDTOPIC:
      if (!build || !p1) return 0;
      // A tabbed topic does not run through the EXTM_WRITETOPICS case, so the frame name is set
      // here too.
      SetTargetFrameName(build);
      WriteTabbedTopic(build, reinterpret_cast<RecordNode*>(p1));
      return 0;
    default:
      return 0;
  }
}
