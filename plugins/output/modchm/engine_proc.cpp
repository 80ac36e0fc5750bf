// EngineHtmlHelpProc: what the HTML Help engine answers to each module
// message. The work of a message lies in the engine's other files.
#include <cstring>

#include "plugins/output/modchm/compiler_driver.h"
#include "plugins/output/modchm/help_files.h"
#include "plugins/output/modchm/help_pages.h"
#include "plugins/output/modchm/hh_designer.h"
#include "plugins/output/modchm/hh_designer_ids.h"
#include "plugins/output/modchm/hh_records.h"
#include "plugins/output/modchm/modchm.h"
#include "plugins/output/modchm/modchm_string_ids.h"
#include "plugins/output/modchm/output_path.h"
#include "plugins/output/modchm/page_objects.h"
#include "plugins/output/modchm/preview_command.h"
#include "plugins/output/modchm/project_files.h"
#include "plugins/shared/plugin_engine_page.h"
#include "common/text/string_resource.h"

using namespace modchm;

namespace {

const tslplugin::EnginePageTexts kPageTexts = {IDS_PAGE_LAYOUT, IDS_PAGE_COMPILE, IDS_PAGE_TAB,
                                               20109};

// The message carries the buffer as a plain number, so it is turned back into a pointer here. A
// null buffer or a size of zero or less loads nothing and leaves the caller's memory as it was.
void LoadInto(UINT id, LPARAM buffer, int size) {
  if (buffer && size > 0) LoadStringUtf8(Instance(), id, reinterpret_cast<char*>(buffer), size);
}

// The standard steps are modbase's, exported by name.
template <typename T>
T ModbaseStep(const char* name) {
  // The entry is looked up anew at each call. The answer is null when the callback table is not
  // set, when modbase has no entry or is not loaded, or when it exports no such name, so each
  // caller tests the step before running it. The cast to T is unchecked: the caller's Step type
  // has to match the export's real signature.
  ModuleEntry* base = Table() && Table()->GetModulePntr ? Table()->GetModulePntr(MODULE_MODBASE, 1)
                                                        : nullptr;
  if (!base || !base->module) return nullptr;
  return reinterpret_cast<T>(reinterpret_cast<void*>(GetProcAddress(base->module, name)));
}

LRESULT WriteTopics(BuildContext* context) {
  if (!context) return 0;
  // The frame name is set before the step runs, because the step gets nothing but the context and
  // has to find it there.
  lstrcpyA(context->writer.targetFrame, "_top");
  // The compiled file is about to be rebuilt: the preview lets go of it.
  SendPreviewCommand(nullptr, kPreviewClose, nullptr);
  using Step = int(TSL_API*)(BuildContext*);
  const Step step = ModbaseStep<Step>("ProcessInputDocument");
  return step ? step(context) : 0;
}

// A kit project's tabbed topic: a page of its own, written by the standard
// step as topic pages are.
void WriteTabbedTopic(BuildContext* context, RecordNode* topic) {
  if (!context || !topic) return;
  lstrcpyA(context->writer.targetFrame, "_top");
  SendPreviewCommand(nullptr, kPreviewClose, nullptr);
  using Step = void(TSL_API*)(BuildContext*, RecordNode*);
  // This step has no result, unlike ProcessInputDocument, so the message is answered with 0
  // whether or not the step was found.
  if (const Step step = ModbaseStep<Step>("WriteTabbedTopic")) step(context, topic);
}

void AddDefaultCss(BuildContext* context) {
  if (!context) return;
  using Step = void(TSL_API*)(BuildContext*, RecordNode*);
  const Step step = ModbaseStep<Step>("AddDefaultCssRules");
  const HhSettings s = FindHhSettings(EngineSettingsOf(context));
  if (step) step(context, FindPropertyOf(s.mainPane, REC_WATERMARK));
}

// Runs the end of a build in a fixed order: settings and language first, then the compiler's input
// files and the page conversion, and the compile last, as it reads what the others wrote.
void Finish(BuildContext* context) {
  if (!context) return;
  RecordNode* settings = EngineSettingsOf(context);
  context->procSettings = settings;
  // Kit projects bring text popups, merged projects and slaves, read
  // through the kit.
  if (context->kitProject) KitReaderAvailable("ZepReadCompilerOptions", true);
  // The language is module state that outlives a build, and HelpCodePage derives from it. Set any
  // later, the first files would be converted to the code page of the build before. A language of
  // 0 falls back to the default.
  SetHelpLanguage(LanguageOfPages(context));
  // Each of the compiler's files reports its own failure. Without one of
  // them the compile would make a help file with less than the project
  // holds and delete the earlier one for it: the earlier one stays.
  bool written = WriteHhcContents(context, 1) != 0;
  // The call stands left of "&& written" so that it runs even after a failure. If the contents
  // file failed and the index succeeds, this is true && false: written stays false, yet the index
  // has still had its chance to report. Swapping the operands would skip it.
  written = WriteHhkIndex(context) != 0 && written;
  written = WriteTextPopups(context) != 0 && written;
  written = WriteHhpProject(context) != 0 && written;
  // The host may leave this service out; that does not count as a failure, and written keeps its
  // value.
  if (context->services.WriteCssFile)
    written = context->services.WriteCssFile(context, Instance(), nullptr) != 0 && written;
  written = ConvertPagesToHelpCodePage(context) != 0 && written;
  // The result is not looked at, since CompileHtmlHelp answers 0 in every case and tells its
  // failures through Report.
  if (written) CompileHtmlHelp(context);
}

}  // namespace

// The meaning of the parameters changes with the message: context may be a window or a record, and
// p1 and p2 may be pointers, sizes or numbers. Each case casts them for itself, and a message not
// handled here is answered with 0.
extern "C" LRESULT TSL_API EngineHtmlHelpProc(LPARAM context, UINT message, WPARAM p1, LPARAM p2) {
  // Only a cast, made before the message is known. For messages such as EXTM_INIT or EXTM_GETNAME
  // p2 is a module handle or a text buffer, so build may be used only in cases whose p2 is the
  // build context.
  auto* build = reinterpret_cast<BuildContext*>(p2);
  switch (message) {
    case EXTM_INIT:
      // The table is stored first, since Table() is the way to the host's callbacks and to
      // modbase's steps. In this message p2 is the instance the layout classes are registered for.
      SetTable(reinterpret_cast<CallbackTable*>(p1));
      RegisterEngineRecords();
      // Named, should one fail, when the layout window cannot be made.
      (void)tsldesigner::RegisterLayoutClasses(HhLayoutFormat(), reinterpret_cast<HINSTANCE>(p2));
      return 0;
    case EXTM_UNLOAD:
      // Undoes the registration made at EXTM_INIT, with the same layout format.
      tsldesigner::UnregisterLayoutClasses(HhLayoutFormat());
      return 0;
    case EXTM_CREATELAYOUTWINDOW:
      return reinterpret_cast<LRESULT>(tsldesigner::CreateLayoutWindow(
          HhLayoutFormat(), reinterpret_cast<HWND>(context), static_cast<int>(p2)));
    case EXTM_GETLAYOUT:
      return reinterpret_cast<LRESULT>(tsldesigner::CopyLayout(HhLayoutFormat()));
    case EXTM_SETLAYOUT:
      tsldesigner::SetLayout(HhLayoutFormat(), reinterpret_cast<RecordNode*>(p1));
      return 0;
    case EXTM_GETNAME:
      // The size comes in p1 and the buffer in p2.
      LoadInto(IDS_ENGINE_NAME, p2, static_cast<int>(p1));
      return 0;
    case EXTM_GETORDER:
      return PROC_ORDER_ENGINE_HTMLHELP;
    case EXTM_GETPAGEINFO:
      return tslplugin::AnswerEnginePageInfo(Instance(), kPageTexts, p1, p2);
    case EXTM_GETTOOLBAR:
      return reinterpret_cast<LRESULT>(tslplugin::kPropertiesToolbar.rows);
    case EXTM_GETOUTPUTFILE:
      DefaultOutputPath(reinterpret_cast<RecordNode*>(context), reinterpret_cast<const char*>(p1),
                        reinterpret_cast<char*>(p2));
      return 0;
    case EXTM_WRITETOPICS:
      return WriteTopics(build);
    case EXTM_FINISH:
      Finish(build);
      return 0;
    case EXTM_WRITEDOCTYPE:
      if (build && build->services.WriteDoctype) build->services.WriteDoctype(build);
      return 0;
    case EXTM_WRITEBODYEND:
      WritePageEndObjects(build);
      return 0;
    case EXTM_ADDDEFAULTCSS:
      AddDefaultCss(build);
      return 0;
    case EXTM_REWRITELINK:
      RewriteShortcutLink(build, reinterpret_cast<char*>(p1));
      return 0;
    case EXTM_CREATESETTINGS:
      return reinterpret_cast<LRESULT>(
          tsldesigner::CreateLayoutSettings(HhLayoutFormat(), reinterpret_cast<LayoutRequest*>(p2)));
    case EXTM_CANPREVIEW:
      // The message brings no buffer size, so the 512 is an agreement with the sender about the
      // buffer in p2.
      MakeViewCommand(reinterpret_cast<const char*>(p1), reinterpret_cast<char*>(p2), 512);
      return 1;
    case EXTM_PREVIEWOPEN:
      PreviewTextPopup(reinterpret_cast<HWND>(context), reinterpret_cast<const char*>(p1),
                       static_cast<int>(p2));
      return 1;
    case EXTM_PREVIEWSHOW:
      PreviewTopic(reinterpret_cast<HWND>(context), reinterpret_cast<const char*>(p1),
                   static_cast<int>(p2));
      return 1;
    case EXTM_PREVIEWTEST:
      PreviewKeyword(reinterpret_cast<HWND>(context), reinterpret_cast<const char*>(p1),
                     reinterpret_cast<const char*>(p2));
      return 1;
    case EXTM_GETTARGETTYPE:
      return REC_HHTARGET;
    case EXTM_WRITETARGETATTR:
      return RewriteWindowLink(reinterpret_cast<RecordNode*>(context),
                               reinterpret_cast<RecordNode*>(p1), build);
    case EXTM_RESOLVEEXTERNALTOPIC:
      ResolveExternalTopic(reinterpret_cast<RecordNode*>(context),
                           reinterpret_cast<const char*>(p1));
      return 0;
    case EXTM_WRITETABBEDTOPIC:
      WriteTabbedTopic(build, reinterpret_cast<RecordNode*>(p1));
      return 0;
    case EXTM_ADDIMAGES:
      return tslplugin::AddEngineImage(Instance(), IDB_HH_ENGINE, IDB_HH_ENGINE_MASK,
                                       reinterpret_cast<HIMAGELIST>(p1));
    case EXTM_FILECOPIED:
      // The link is rewritten in place in the sender's buffer, which has to hold MAX_PATH + 1
      // characters, that is 261 with the terminating null.
      RewriteCopiedFileLink(build, reinterpret_cast<char*>(p1), MAX_PATH + 1);
      return 0;
    default:
      return 0;
  }
}
