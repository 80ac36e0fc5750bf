// The style sheet rules every browser build gets from its content pane:
// the page background, the popup boxes of the topic scripts and the list
// margins.
#include <cstring>
#include <string>

#include "interfaces/record_flags.h"
#include "interfaces/record_types.h"
#include "host/build_driver/program_folder_report.h"
#include "common/settings/settings.h"
#include "host/records/builtin_types.h"
#include "host/engine/engine_internal.h"
#include "host/engine/frame_contents.h"
#include "host/modbase_internal.h"
#include "host/build_driver/page_services.h"
#include "common/files/utf8_files.h"

namespace modbase {

namespace {

RecordNode* AddRule(BuildContext* context, const char* selector, const char* declarations) {
  return context->services.AddCssStringRecord
             ? context->services.AddCssStringRecord(context, selector, declarations)
             : AddCssStringRecord(context, selector, declarations);
}

void FillFromRecord(BuildContext* context, RecordNode* rule, int type, RecordNode* record) {
  RecordHandler* handler = GetRecordHandlerPntr(type);
  if (rule && handler)
    SendRecordMessage(handler, record, RECM_ADDCSS, reinterpret_cast<WPARAM>(rule),
                      reinterpret_cast<LPARAM>(context));
}

// The shadow picture of the popups comes with the program.
// Without the program folder or the picture the rule goes without it: a
// link to a file the site does not hold would only fail to load.
std::string ShadowPictureLink(BuildContext* context) {
  const std::string folder = ProgramFolderOrReport("shadow.gif");
  if (folder.empty()) return {};
  char path[MAX_PATH * 2];
  lstrcpynA(path, (folder + "\\shadow.gif").c_str(), sizeof(path));
  if (tsl::FileAttributesOf(path) == INVALID_FILE_ATTRIBUTES) return {};
  if (!context->services.CopyFileToOutput ||
      !context->services.CopyFileToOutput(context, path, context->imageFolder))
    return {};
  return path;
}

void AddPopupRules(BuildContext* context) {
  const std::string prefix = context->kitProject ? "div.ZepPopup" : "div.TessalinePopup";
  AddRule(context, prefix.c_str(),
          "position:absolute;width:0;height:0;top:-100;left:0;z-index:600;visibility:hidden;");
  AddRule(context, (prefix + "Topic").c_str(),
          "position:absolute;top:0;left:0;width:0;height:0;background-color:#FFFFFF;"
          "border:1px #000000 outset;");
  RecordNode* shadow =
      AddRule(context, (prefix + "Shadow").c_str(),
              "position:absolute;top:0;left:0;width:0;height:0;background-repeat:repeat;");
  const std::string link = ShadowPictureLink(context);
  if (shadow && !link.empty() && context->services.SetTagValue)
    context->services.SetTagValue(shadow, "background-image", ("url(" + link + ")").c_str());
}

}  // namespace

void AddDefaultCssRules(BuildContext* context, RecordNode* watermark) {
  if (watermark) {
    FillFromRecord(context, AddRule(context, "body.tslmain", ""), REC_WATERMARK, watermark);
    // Popup pages share the background colour, not the picture.
    if (watermark->flags & BKCOLOR_CHOSEN)
      FillFromRecord(context, AddRule(context, "body.tslpopup", ""), REC_BKCOLOR, watermark);
  }
  if (!context->noScript) AddPopupRules(context);
  if (context->globalProperties &&
      (RecordData<GlobalPropertiesData>(context->globalProperties)->attr & GLOBAL_HTML_LISTS)) {
    AddRule(context, "ul", "margin-bottom:0cm;margin-top:0cm;");
    AddRule(context, "ol", "margin-bottom:0cm;margin-top:0cm;");
  }
  if (context->kitProject && !context->usedCssOnly) {
    AddRule(context, "img.ImageNone", "margin-left:5px;margin-right:5px;");
    AddRule(context, "img.ImageLeft", "margin-left:0px;margin-right:5px;");
    AddRule(context, "img.ImageRight", "margin-left:5px;margin-right:0px;");
  }
}

}  // namespace modbase
