// TocTessalineActiveXProc and TocTessalineJavaProc: the tracking ActiveX
// and Java contents styles (module 4, procs 1 and 2).
#include <cstring>
#include <string>

#include "plugins/navigation/modtoc/deft_toc.h"
#include "plugins/navigation/modtoc/modtoc_proc_common.h"
#include "plugins/navigation/modtoc/toc_output.h"
#include "plugins/navigation/modtocplus/modtocplus.h"
#include "plugins/navigation/modtocplus/modtocplus_module.h"
#include "plugins/navigation/modtocplus/modtocplus_records.h"
#include "plugins/navigation/modtocplus/modtocplus_string_ids.h"
#include "plugins/navigation/modtocplus/object_toc.h"

namespace modtocplus {

namespace {

constexpr int32_t kObjectOrder = 440;
constexpr size_t kOnloadBytes = 512;
// The script of both runtime folders that holds the track function.
constexpr char kTrackScript[] = "TessalineTrack.js";

LRESULT Finish(char* pageName, BuildContext* context, bool applet) {
  if (!context || !WriteTocObjectPage(context, pageName, applet)) return 0;
  if (!context->services.CopyDirectoryToOutput) return 1;
  const std::string runtime = ObjectRuntimeFolder(applet);
  if (runtime.empty()) return 1;
  return context->services.CopyDirectoryToOutput(context, runtime.c_str(), HasExistingMaster(context) ? ".." : "");
}

// The sync link: the topic pages tell the contents where the reader is.
void TrackScript(RecordNode* frame, char* buffer, BuildContext* context) {
  if (!buffer || !context) return;
  const GlobalPropertiesData* global = modtoc::GlobalProperties(context);
  const std::string script = std::string("JavaScript:") + (context->kitProject ? "Zep" : "Tessaline") +
                             "Track('" + ScriptString(global ? global->name : "") +
                             ScriptString(PageExtensionOf(context)) + "','" +
                             ScriptString(modtoc::FrameNameOf(frame)) + "',true);";
  const size_t used = strlen(buffer);
  if (used + script.size() < kOnloadBytes) memcpy(buffer + used, script.c_str(), script.size() + 1);
}

// A label as a piece of a regular expression literal: its characters
// stand for themselves (the slash too, which would end the literal);
// control bytes are left out.
std::string RegexLiteral(const char* label) {
  std::string out;
  for (const char* c = label; *c; ++c) {
    if (static_cast<unsigned char>(*c) < 32) continue;
    if (strchr("\\^$.|?*+()[]{}/", *c)) out += '\\';
    out += *c;
  }
  return out;
}

// The control's script block in every topic page: the topic frame and
// the search operators of the language.
void WriteScriptBlock(BuildContext* context) {
  if (!context || !context->services.WriteToHtmlFile) return;
  const GlobalPropertiesData* global = modtoc::GlobalProperties(context);
  const TslLangData* language = nullptr;
  if (global && global->engineSettings) {
    if (RecordNode* record = FindPropertyOf(global->engineSettings, REC_TSL_LANG)) {
      language = RecordData<TslLangData>(record);
    }
  }
  const std::string pattern = language ? "var sOrAnd = /[ ]|" + RegexLiteral(language->be) + "[ ]|" +
                                             RegexLiteral(language->ba) + "[ ]/;\r\n"
                                       : "var sOrAnd = /[ ]|Or[ ]|And[ ]/;\r\n";
  const std::string target = "var sTocTarget=\"" + ScriptString(modtoc::TopicFrame(context)) + "\";\r\n";
  for (const std::string& piece :
       {std::string("<script type=\"text/javascript\">"), std::string("<!--\r\n"), target, pattern,
        std::string("var sSelFore=\"highlighttext\";\r\n"), std::string("var sSelBack=\"highlight\";\r\n"),
        std::string("//-->\r\n"), std::string("</script>")}) {
    context->services.WriteToHtmlFile(context, piece.c_str());
  }
}

LRESULT ObjectProc(bool applet, LPARAM context, UINT message, WPARAM p1, LPARAM p2) {
  const int16_t tabsType = applet ? REC_TSL_JTABS : REC_TSL_TABS;
  switch (message) {
    case EXTM_INIT:
      SetTable(reinterpret_cast<CallbackTable*>(p1));
      RegisterRecordTypes({tabsType, REC_TSL_LANG});
      return 0;
    case EXTM_GETNAME:
      modtoc::LoadProcName(applet ? IDS_MODTOCPLUS_JAVA : IDS_MODTOCPLUS_ACTIVEX, p1, p2);
      return 0;
    case EXTM_DRAWPREVIEW:
      DrawObjectTocPreview(reinterpret_cast<HWND>(context), reinterpret_cast<HDC>(p1),
                           reinterpret_cast<RecordNode*>(p2));
      return 0;
    case EXTM_GETORDER:
      return kObjectOrder;
    case EXTM_CREATEDEFAULTS: {
      auto* owner = reinterpret_cast<RecordNode*>(p1);
      if (!applet) CreateRecordUnder(owner, REC_BKCOLOR);
      CreateRecordUnder(owner, tabsType);
      CreateRecordUnder(owner, REC_TSL_LANG);
      return 0;
    }
    case EXTM_FINISH:
      return Finish(reinterpret_cast<char*>(p1), reinterpret_cast<BuildContext*>(p2), applet);
    case EXTM_GETONLOADSCRIPT:
      TrackScript(reinterpret_cast<RecordNode*>(context), reinterpret_cast<char*>(p1),
                  reinterpret_cast<BuildContext*>(p2));
      return 0;
    case EXTM_WRITEHEAD: {
      // The topic pages call the track function of the runtime's script
      // when they load (the sync link): every one of them links it, from
      // where the runtime is copied.
      auto* build = reinterpret_cast<BuildContext*>(p2);
      if (build) {
        modtoc::AppendScriptLink(reinterpret_cast<char*>(p1), build,
                                 std::string(HasExistingMaster(build) ? "../" : "") + kTrackScript);
      }
      if (!applet) WriteScriptBlock(build);
      return 0;
    }
    case EXTM_ENSURERECORDS: {
      auto* owner = reinterpret_cast<RecordNode*>(p1);
      if (!applet) EnsureRecordUnder(owner, REC_BKCOLOR);
      EnsureRecordUnder(owner, tabsType);
      EnsureRecordUnder(owner, REC_TSL_LANG);
      return 0;
    }
    case EXTM_ISTOC:
      return 1;
    default:
      return 0;
  }
}

}  // namespace

}  // namespace modtocplus

extern "C" LRESULT TSL_API TocTessalineActiveXProc(LPARAM context, UINT message, WPARAM p1, LPARAM p2) {
  return modtocplus::ObjectProc(false, context, message, p1, p2);
}

extern "C" LRESULT TSL_API TocTessalineJavaProc(LPARAM context, UINT message, WPARAM p1, LPARAM p2) {
  return modtocplus::ObjectProc(true, context, message, p1, p2);
}
