// Tab bars for the JavaHelp viewer, which runs no script: each caption is
// drawn as a tab picture that links to an anchor, and the pages of the bar
// follow each other on one page, each starting at its anchor.
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "common/helpdata/color_text.h"
#include "common/helpdata/css_color.h"
#include "plugins/output/modjavahelp/help_set_files.h"
#include "plugins/output/modjavahelp/kit_field_support.h"
#include "plugins/output/modjavahelp/kit_fields.h"
#include "plugins/shared/picture_canvas.h"
#include "common/files/utf8_files.h"
#include "common/text/system_error_text.h"
#include "plugins/output/modjavahelp/modjavahelp.h"
#include "plugins/output/modjavahelp/modjavahelp_string_ids.h"
#include "plugins/shared/plugin_output_folder.h"

namespace modjavahelp {

namespace {

// The counters of a bar while its pages are written: tabs left to start
// and the tab whose page is being written.
struct TabBarProgress {
  int count = 0;
  int current = 0;
};
std::map<uint32_t, TabBarProgress>& Progress() {
  static std::map<uint32_t, TabBarProgress> bars;
  return bars;
}

std::string AnchorIdOf(uint32_t id) {
  char text[16];
  snprintf(text, sizeof text, "ZEP%08X", static_cast<unsigned>(id));
  return text;
}

COLORREF ColourOr(COLORREF colour, COLORREF fallback) {
  return (colour & kNoColor) ? fallback : colour;
}

std::vector<std::string> CaptionsOf(const char* text) {
  std::vector<std::string> captions;
  std::string rest = text;
  size_t start = 0;
  while (start <= rest.size()) {
    const size_t bar = rest.find('|', start);
    const std::string caption = rest.substr(start, bar == std::string::npos ? bar : bar - start);
    if (!caption.empty()) captions.push_back(caption);
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  return captions;
}

}  // namespace

// A tab picture: the caption in the bar's face on the tab face, a white
// edge left and top, a dark grey edge right and bottom. The tabs show the
// inactive colours: every tab is a link to its page.
bool DrawTabPicture(const ZepTabBarData& bar, const std::string& caption, const std::string& path,
                    SIZE* size) {
  tslplugin::ButtonPicture picture;
  if (bar.font[0]) picture.font.face = bar.font;
  if (bar.size > 0) picture.font.points = bar.size;
  picture.font.weight = FW_THIN;
  picture.font.charset = DEFAULT_CHARSET;
  picture.text = caption;
  picture.face = ColourOr(bar.iback, RGB(192, 192, 192));
  picture.textColor = ColourOr(bar.itext, RGB(0, 0, 0));
  picture.highlight = RGB(255, 255, 255);
  picture.shadow = RGB(128, 128, 128);
  const SIZE text = tslplugin::MeasureText(picture.font, caption);
  picture.width = text.cx + 10;
  picture.height = text.cy + 6;
  picture.textX = 2;
  picture.textY = 1;
  picture.textClipInset = 2;
  size->cx = picture.width;
  size->cy = picture.height;
  return tslplugin::SaveButtonPicture(picture, path);
}

void TSL_API WriteJavaHelpTabBar(BufferedFile*, BuildContext* context, uint32_t barId,
                                 const char*) {
  if (!context) return;
  RecordNode* record = FindKitRecord(context, REC_ZEP_TABBAR, barId);
  if (!record) {
    ReportKitWarning(REC_ZEP_TABBAR, barId, IDS_KIT_TABBAR_NOT_IN_PROJECT);
    return;
  }
  const ZepTabBarData& bar = *RecordData<ZepTabBarData>(record);
  const std::vector<std::string> captions = CaptionsOf(bar.text);
  if (captions.empty()) {
    ReportKitWarning(REC_ZEP_TABBAR, barId, IDS_KIT_TABBAR_NO_TABS);
    return;
  }
  record->flags |= RECORD_USED;
  const std::string id = AnchorIdOf(static_cast<uint32_t>(bar.id));

  // The bar's colours: tback its background, tbrdr its frame, and aback
  // the line under the tabs that joins them to the page shown.
  std::string style = "padding-top:4px;padding-left:2px;";
  AppendCssColor(style, "background-color:", "#C0C0C0", bar.tback);
  AppendCssColor(style, "border-top-width:1px;border-top-style:solid;border-top-color:",
                 "#C0C0C0", bar.tbrdr);
  AppendCssColor(style, "border-right-width:1px;border-right-style:solid;border-right-color:",
                 "#C0C0C0", bar.tbrdr);
  AppendCssColor(style, "border-left-width:1px;border-left-style:solid;border-left-color:",
                 "#C0C0C0", bar.tbrdr);
  AppendCssColor(style, "border-bottom-width:1px;border-bottom-style:solid;border-bottom-color:",
                 "#C0C0C0", bar.aback);
  AppendToParagraph(context, "<table cellpadding=\"0\" cellspacing=\"0\" width=\"100%\" style=\"" + style +
                                 "\"><tr valign=\"bottom\">");

  const char* imageFolder = context->imageFolder ? context->imageFolder : "";
  const std::string folder = OutputFolderOf(context) + imageFolder;
  const bool folderMade = tslplugin::MakeOutputFolder(folder);
  int number = 0;
  for (const std::string& caption : captions) {
    ++number;
    const std::string anchor = id + "_" + std::to_string(number);
    const std::string file = anchor + ".gif";
    SIZE size = {0, 0};
    // A tab without its picture shows the reader a broken image.
    if (folderMade && !DrawTabPicture(bar, caption, folder + "\\" + file, &size))
      Report(REPORT_ERROR, IDS_CANT_WRITE_PICTURE, (folder + "\\" + file).c_str(),
             tsl::SystemErrorText(GetLastError()).c_str());
    ListOutputFile(context, std::string("./") + imageFolder + "/" + file);
    char link[1024];
    snprintf(link, sizeof link,
             "<a href=\"#%s\"><img src=\"./%s/%s\" width=\"%d\" height=\"%d\" border=\"0\"%s</a>",
             anchor.c_str(), imageFolder, file.c_str(), static_cast<int>(size.cx),
             static_cast<int>(size.cy), context->emptyTagEnd);
    AppendToParagraph(context, link);
  }
  AppendToParagraph(context, "</tr></table><a name=\"" + id + "_1\"></a>");
  Progress()[static_cast<uint32_t>(bar.id)] = {number, 1};
}

void TSL_API StartNextTabAnchor(BufferedFile*, BuildContext* context, uint32_t barId,
                                const char*) {
  if (!context) return;
  const RecordNode* record = FindKitRecord(context, REC_ZEP_TABBAR, barId);
  if (!record) return;
  const uint32_t id = static_cast<uint32_t>(RecordData<ZepTabBarData>(record)->id);
  auto found = Progress().find(id);
  if (found == Progress().end() || found->second.count < 2) return;
  TabBarProgress& bar = found->second;
  --bar.count;
  ++bar.current;
  AppendToParagraph(context, "<a name=\"" + AnchorIdOf(id) + "_" + std::to_string(bar.current) + "\"></a>");
}

}  // namespace modjavahelp
