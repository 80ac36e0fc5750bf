// The page of the ActiveX and Java contents.
#include <cstdio>
#include <string>

#include "common/files/buffered_file.h"
#include "common/files/file_checks.h"
#include "common/helpdata/build_context_text.h"
#include "common/files/xml_escape.h"
#include "common/settings/runtime_files.h"
#include "plugins/navigation/modtoc/deft_toc.h"
#include "plugins/navigation/modtoc/toc_output.h"
#include "plugins/navigation/modtocplus/control_data_files.h"
#include "plugins/navigation/modtocplus/modtocplus.h"
#include "plugins/navigation/modtocplus/modtocplus_records.h"
#include "plugins/navigation/modtocplus/object_toc.h"
#include "plugins/navigation/modtocplus/modtocplus_string_ids.h"
#include "plugins/shared/plugin_module.h"
#include "plugins/shared/plugin_output_path.h"

namespace modtocplus {

namespace {

using tsl::runtime::kAppletArchive;
using tsl::runtime::kAppletCabinet;
using tsl::runtime::kAppletClass;
using tsl::runtime::kControlCabinet;

struct AppletFiles {
  bool code = false;     // the start class, loose or inside the archive
  bool archive = false;  // the archive browsers load the classes from
  bool cabinet = false;  // the cabinet browsers that take cabinets load instead
};

// Looks for the applet's files in the runtime folder the build copies,
// and warns once for each one that is missing. The archive holds the
// start class, so with the archive there a loose class is not needed.
AppletFiles InstalledAppletFiles() {
  const std::string runtime = ObjectRuntimeFolder(true);
  const auto installed = [&](const char* file) {
    // Without the program folder nothing is there, which was said.
    const bool there = !runtime.empty() && tsl::IsExistingFile(runtime + "\\" + file);
    if (!there) tslplugin::Report(REPORT_WARNING, IDS_MODTOCPLUS_NO_APPLET, file, runtime.c_str());
    return there;
  };
  AppletFiles files;
  files.archive = installed(kAppletArchive);
  files.code = files.archive || installed(kAppletClass);
  files.cabinet = installed(kAppletCabinet);
  return files;
}

// Tile values of a watermark as the control's repeat values.
constexpr int kRepeatOfTile[] = {0, 2, 1, 3};

void Param(modtoc::PageFile& page, const char* name, const std::string& value) {
  page.Line(std::string("<param name=\"") + name + "\" value=\"" + EscapeXmlText(value) + "\" />");
}

std::string Joined(std::initializer_list<const char*> labels) {
  std::string text;
  for (const char* label : labels) {
    if (!text.empty()) text += "|";
    text += label;
  }
  return text;
}

// The applet's code base as the page names it.
std::string CodeBase(const TslLangData* language, bool master) {
  std::string base = language && language->base[0] ? language->base : ".";
  if (master) {
    if (base == ".") {
      base.clear();
    } else if (base.rfind("./", 0) == 0 || base.rfind(".\\", 0) == 0) {
      base.erase(0, 2);
    }
  }
  return (master ? "../" : "") + base;
}

}  // namespace

std::string ObjectRuntimeFolder(bool applet) {
  return ProgramFile(applet ? tsl::runtime::kAppletRuntime : tsl::runtime::kControlRuntime);
}

bool HasExistingMaster(const BuildContext* context) {
  return context->kitProject &&
         !tslplugin::MasterProjectOf(context->kitProject, context->projectPath).empty();
}

int WriteTocObjectPage(BuildContext* context, char* outName, bool applet) {
  const GlobalPropertiesData* global = modtoc::GlobalProperties(context);
  if (!global || !global->engineSettings) return 0;
  RecordNode* frame = context->writer.currentFrame;
  modtoc::SetContentsFrameBorder(frame, true);
  RecordNode* languageRecord = FindPropertyOf(frame, REC_TSL_LANG);
  const TslLangData* language = languageRecord ? RecordData<TslLangData>(languageRecord) : nullptr;

  const std::string folder = OutputFolderOf(context);
  char name[MAX_PATH];
  snprintf(name, sizeof name, "qrtoc%s", PageExtensionOf(context).c_str());
  if (context->services.CreateUniqueFilename) context->services.CreateUniqueFilename(context, name);
  if (outName) snprintf(outName, MAX_PATH, "%s", name);

  modtoc::PageFile page(folder + name);
  if (!page.IsOpen()) return 0;
  WriteHtmlHead(page.file(), context->projectPath, applet ? 0 : 1, 1);
  page.Line("<body class=\"qrtoc\">");
  const bool master = HasExistingMaster(context);
  // The page names only those of the applet's files the build copies
  // with the runtime (a program folder may have lost one), and says which
  // are missing rather than leave the reader an empty frame unexplained.
  AppletFiles installed;
  if (applet) {
    installed = InstalledAppletFiles();
    std::string start = "<applet";
    if (installed.code) start += std::string(" code=\"") + kAppletClass + "\"";
    if (installed.archive) start += std::string(" archive=\"") + kAppletArchive + "\"";
    page.Line(start + " codebase=\"" + EscapeXmlText(CodeBase(language, master)) +
              "\" class=\"qrtoc\" id=\"toc\" width=\"100%\" height=\"100%\">");
  } else {
    // The control's cabinet installs the control where it is not
    // registered yet; without one installed the page names none, and the
    // control shows where it is registered.
    std::string codebase;
    if (const std::string runtime = ObjectRuntimeFolder(false);
        !runtime.empty() && tsl::IsExistingFile(runtime + "\\" + kControlCabinet))
      codebase = std::string(" codebase=\"") + (master ? "../" : "") + kControlCabinet + "\"";
    page.Line(
        "<object type=\"application/x-oleobject\" "
        "classid=\"clsid:FDE14979-D821-4CD8-BE1C-9D6AF01D097F\"" +
        codebase +
        " class=\"qrtoc\" id=\"toc\" width=\"100%\" height=\"100%\">");
  }
  page.Indent(2);
  if (language) {
    const TslLangData& l = *language;
    Param(page, "tabs", Joined({l.tc, l.tf, l.ti, l.tt}));
    Param(page, "buttons", Joined({l.bo, l.bc, l.bs, l.bt, l.ba, l.be, l.br, l.bf, l.bi}));
  }
  Param(page, "frame", modtoc::TopicFrame(context));
  Param(page, "extension", PageExtensionOf(context));
  bool dataWritten = true;
  const struct {
    const char* param;
    const char* file;
    int (*writer)(BuildContext*, const char*);
  } dataFiles[] = {{"contents", "TessalineContents.gif", WriteContentsData},
                   {"index", "TessalineIndex.gif", WriteIndexData},
                   {"ftsu", "TessalineFind.gif", WriteFindData}};
  for (const auto& data : dataFiles) {
    Param(page, data.param, data.file);
    if (!data.writer(context, (folder + data.file).c_str())) dataWritten = false;
  }
  if (RecordNode* watermark = FindPropertyOf(frame, REC_WATERMARK)) {
    const WatermarkData* mark = RecordData<WatermarkData>(watermark);
    char picture[MAX_PATH] = "";
    snprintf(picture, sizeof picture, "%s", mark->src);
    if (picture[0] && context->services.CopyFileToOutput &&
        context->services.CopyFileToOutput(context, picture, context->imageFolder)) {
      Param(page, "image", modtoc::UrlPath(picture));
      const int tile = mark->tile >= 0 && mark->tile < 4 ? mark->tile : 0;
      Param(page, "repeat", std::to_string(kRepeatOfTile[tile]));
      Param(page, "scroll", std::to_string(mark->mode));
      Param(page, "position", std::to_string(mark->align + 1));
    }
  }
  if (applet) {
    if (installed.cabinet) Param(page, "cabbase", kAppletCabinet);
    Param(page, "debug", "0");
    Param(page, "mode", "100%");
  }
  page.Indent(-2);
  page.Line(applet ? "</applet>" : "</object>");
  page.Line("</body>");
  page.Line("</html>");
  if (!page.Close()) return 0;
  if (!dataWritten) return 0;
  modtoc::AddCssRule(context, "body.qrtoc", "margin:0cm;");
  return 1;
}

}  // namespace modtocplus
