// The kit's tab bar field (slot 48) with the pages that follow it (slot
// 49), and the column header field (slot 50).
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "host/build_driver/program_folder_report.h"
#include "common/helpdata/css_color.h"
#include "common/text/small_html_tag_reader.h"
#include "common/settings/settings.h"
#include "convert/reader/word_html_tag_reader.h"
#include "convert/shared/topic_handlers.h"
#include "convert/shared/topic_page.h"
#include "host/kit/kit_build.h"
#include "host/kit/kit_fields.h"
#include "host/kit/kit_project_build.h"
#include "host/kit/kit_strings.h"
#include "host/modbase_internal.h"
#include "common/files/utf8_files.h"

using namespace modbase;

namespace {

// The pages of a tab bar while its topic is written: how many pages are
// still to be ended and which one is showing. A field of the bar starts
// them again; nothing else keeps a bar's pages from one build to the next.
struct TabPages {
  // Pages whose closing div has not been queued yet; it starts at the number of captions.
  int left = 0;
  // Number of the page last queued, counted from 1 as in the page ids.
  int current = 0;
};
// Keyed by the record's address, which means nothing once the project's records are gone, so the
// map has to be emptied between builds.
std::map<const RecordNode*, TabPages> g_tabPages;

// Splits at each bar and keeps empty pieces: "A||B" gives three captions, the middle one blank,
// and "A|" gives two. Only null or empty text gives none.
std::vector<std::string> Captions(const char* text) {
  std::vector<std::string> captions;
  std::string rest = text ? text : "";
  if (rest.empty()) return captions;
  size_t start = 0;
  for (;;) {
    const size_t bar = rest.find('|', start);
    captions.push_back(rest.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  return captions;
}

// The tab page element the next paragraph ends and starts: markup to
// write first (its name), then, with an id, a div started after it.
void QueueTabPage(BuildContext* context, const char* end, const std::string& nextId,
                  bool hidden) {
  // There is room for one waiting element, so an unused earlier one is freed before the new one
  // takes its place.
  RecordNode*& pending = context->writer.pendingElement;
  if (pending) DeleteTagRecord(&pending);
  pending = NewTagRecord(end);
  // Without a next id the record holds the end markup alone, which is how the last page is closed.
  if (!pending || nextId.empty()) return;
  AddTagAttribute(pending, "id", nextId.c_str());
  // Only the first page is queued visible; the later ones start with display:none until their tab
  // is clicked.
  if (hidden) {
    RecordNode*& style = RecordData<TagRecord>(pending)->style;
    if (!style) style = NewTagRecord("style");
    if (style) AddTagAttribute(style, "display", "none");
  }
}

void CopyProgramPicture(BuildContext* context, const char* name) {
  const std::string folder = ProgramFolderOrReport(name);
  if (folder.empty()) return;
  char path[MAX_PATH * 2];
  snprintf(path, sizeof(path), "%s\\%s", folder.c_str(), name);
  // A picture absent from the program folder is skipped here without a warning.
  if (tsl::FileAttributesOf(path) == INVALID_FILE_ATTRIBUTES) return;
  if (CopyFileToOutputProc copy = context->services.CopyFileToOutput)
    copy(context, path, context->imageFolder);
}

}  // namespace

void modbase::ResetKitTabPages() { g_tabPages.clear(); }

extern "C" {

// Writes the whole bar into the current paragraph, adds its style rules and queues the first
// page's div. StartNextTabPage carries on from the state left here. The checks come before any
// output, so a refused field writes no markup and sets no page state.
void TSL_API WriteTabBarField(BufferedFile*, BuildContext* context, uint32_t fieldId,
                              const char*) {
  if (!context || !context->kitProject) return;
  RecordNode* bar = TakeKitRecord(context, REC_ZEP_TABBAR, fieldId, IDS_KIT_TABBAR_NOT_IN_PROJECT);
  if (!bar) return;
  const auto* data = RecordData<ZepTabBarData>(bar);
  const std::vector<std::string> captions = Captions(data->text);
  if (captions.empty()) {
    ReportKitElementWarning(REC_ZEP_TABBAR, fieldId, IDS_KIT_TABBAR_NO_TABS, nullptr, 0);
    return;
  }
  if (context->noScript) {
    ReportKitElementWarning(REC_ZEP_TABBAR, fieldId, IDS_KIT_TABBAR_NEEDS_SCRIPT, nullptr, 0);
    return;
  }
  const std::string id = KitElementId(static_cast<uint32_t>(data->id));
  std::string markup = "<table id=\"" + id +
                       "Table\" cellpadding=\"0\" cellspacing=\"0\" border=\"0\" width=\"100%\" "
                       "onselectstart=\"JavaScript:return false;\"><tr valign=\"middle\">"
                       "<td class=\"ZepTabBar\" width=\"2px\">&#160;</td>";
  for (size_t i = 0; i < captions.size(); ++i) {
    // The starting classes assume the first tab is open. Three captions get Active, InactiveAfter
    // and Inactive.
    const char* state = i == 0 ? "Active" : i == 1 ? "InactiveAfter"
                                                   : "Inactive";
    // Measured on the raw caption, since escaping would count "&amp;" as five characters instead
    // of one.
    const int width = TabCellWidth(data->font, data->size, captions[i].c_str());
    // The tab's link names its page by this number, so it must agree with the ids queued for the
    // pages: the bar's id, an underscore, and a count from 1.
    const std::string number = std::to_string(i + 1);
    markup += "<td><table class=\"" + id + state + "\" width=\"" + std::to_string(width) +
              "\" cellpadding=\"0\" cellspacing=\"0\" border=\"0\" onclick=\"JavaScript:ZepTabClick(this,'" +
              id + "');\" href=\"JavaScript:ZepShowHide('" + id + "_" + number +
              "');\"><tr valign=\"middle\"><td>" + EscapeXmlText(captions[i]) +
              "</td></tr></table></td>";
  }
  // The last cell claims all the remaining width, which keeps the tabs at their measured widths on
  // the left.
  markup += "<td class=\"ZepTabBar\" width=\"100%\">&#160;</td></tr></table>";
  AppendToParagraph(context, markup);
  // The colours are passed by position, so their order here has to follow TabBarColours.
  AddTabCss(context, id, data->font, data->size,
            TabBarColours{data->tback, data->tbrdr, data->aback, data->atext, data->itext,
                          data->iback});
  // Assigning replaces what an earlier field of the same bar left, so the count starts afresh.
  // Current is 1 because the first page is queued next.
  g_tabPages[bar] = TabPages{static_cast<int>(captions.size()), 1};
  // No page is open before the first, so there is no end markup to write.
  QueueTabPage(context, "", id + "_1", false);
}

// Ends the showing page and, if another follows, starts it hidden. With three captions the first
// call leaves left 2 and queues page 2, the second leaves 1 and queues page 3, and the third
// leaves 0 and queues only the closing div. Without script it does nothing, as WriteTabBarField
// then opened no page.
void TSL_API StartNextTabPage(BufferedFile*, BuildContext* context, uint32_t fieldId,
                              const char*) {
  if (!context || !context->kitProject || context->noScript) return;
  RecordNode* bar = FindKitRecord(context, REC_ZEP_TABBAR, fieldId);
  auto pages = bar ? g_tabPages.find(bar) : g_tabPages.end();
  // Covers an unknown bar, one whose field has not run, and more calls than pages. No end is
  // queued, since it would close a div that was never opened.
  if (pages == g_tabPages.end() || pages->second.left <= 0) {
    if (context->writer.pendingElement) DeleteTagRecord(&context->writer.pendingElement);
    return;
  }
  TabPages& state = pages->second;
  --state.left;
  std::string next;
  if (state.left > 0) {
    ++state.current;
    next = KitElementId(static_cast<uint32_t>(RecordData<ZepTabBarData>(bar)->id)) + "_" +
           std::to_string(state.current);
  }
  QueueTabPage(context, "</div>", next, true);
}

// Writes a clickable header as a small table inside the cell, then its style rules and pictures.
// Each refusal returns before any markup is written.
void TSL_API WriteColumnField(BufferedFile*, BuildContext* context, uint32_t fieldId,
                              const char*) {
  if (!context || !context->kitProject) return;
  RecordNode* column = TakeKitRecord(context, REC_ZEP_COLUMN, fieldId, IDS_KIT_COLUMN_NOT_IN_PROJECT);
  if (!column) return;
  if (context->noScript) {
    ReportKitElementWarning(REC_ZEP_COLUMN, fieldId, IDS_KIT_COLUMN_NEEDS_SCRIPT, nullptr, 0);
    return;
  }
  const auto* data = RecordData<ZepColumnData>(column);
  if (!data->caption[0]) {
    ReportKitElementWarning(REC_ZEP_COLUMN, fieldId, IDS_KIT_COLUMN_NO_CAPTION, nullptr, 0);
    return;
  }
  // The header fills its cell at 100% width and height, so it is accepted only inside a table.
  if (context->writer.tableDepth <= 0) {
    ReportKitElementWarning(REC_ZEP_COLUMN, fieldId, IDS_KIT_COLUMN_NOT_IN_TABLE, nullptr, 0);
    return;
  }
  const std::string id = KitElementId(static_cast<uint32_t>(data->id));
  // Order 1 shows the up picture, 2 the down picture and any other value the neutral one. These
  // names must match the files copied at the end.
  const char* sortImage = data->order == 1   ? "TslColumnUp"
                          : data->order == 2 ? "TslColumnDown"
                                             : "TslColumnNone";
  std::string markup =
      "<table class=\"" + id +
      "Up\" width=\"100%\" height=\"100%\" cellpadding=\"0\" cellspacing=\"0\" border=\"0\" "
      "onmousedown=\"JavaScript:ZepColumnMouseDown(this,'" +
      id +
      "');\" onmouseup=\"JavaScript:ZepColumnMouseUp(this,'" + id +
      "');\" onmouseout=\"JavaScript:ZepColumnMouseOut(this,'" + id +
      "');\"><tr valign=\"middle\"><td class=\"" + id +
      "Text\" width=\"12\"><img hspace=\"1\" height=\"8\" width=\"12\" border=\"0\" src=\"./" +
      context->imageFolder + "/" + sortImage + ".gif\"" + EmptyElementEnd(context) +
      "</td><td class=\"" + id + "Text\">" + EscapeXmlText(data->caption);
  // Non-breaking, because a browser would collapse ordinary spaces after the caption.
  for (int i = 0; i < 12; ++i) markup += "&#160;";
  markup += "</td></tr></table>";
  WritePageText(context, markup);

  char font[160];
  snprintf(font, sizeof(font), "font-family:%s;font-size:%dpt;", data->font, data->size);
  std::string text = font;
  AppendCssColor(text, "color:", "menutext", data->text);
  AddKitCssRule(context, "." + id + "Text", text);
  const std::string padding =
      "cursor:pointer;padding-top:1px;padding-right:1px;padding-bottom:1px;padding-left:1px;";
  // Builds both button states from two colours, one for the top and left edges and one for the
  // bottom and right. Padding and border widths are the same in both, so the header does not
  // change size when its class does.
  auto borders = [&](COLORREF topLeft, const char* topLeftKeyword, COLORREF bottomRight,
                     const char* bottomRightKeyword) {
    std::string rule = padding;
    AppendCssColor(rule, "background-color:", "threedface", data->back);
    AppendCssColor(rule, "border-top-width:1px;border-top-style:solid;border-top-color:",
                   topLeftKeyword, topLeft);
    AppendCssColor(rule, "border-right-width:1px;border-right-style:solid;border-right-color:",
                   bottomRightKeyword, bottomRight);
    AppendCssColor(rule, "border-bottom-width:1px;border-bottom-style:solid;border-bottom-color:",
                   bottomRightKeyword, bottomRight);
    AppendCssColor(rule, "border-left-width:1px;border-left-style:solid;border-left-color:",
                   topLeftKeyword, topLeft);
    return rule;
  };
  // Pressed look: shadow at top and left, while the other two edges take the background colour.
  // The markup itself starts with the Up class.
  AddKitCssRule(context, "." + id + "Down",
                borders(data->shadow, "threedshadow", data->back, "threedface"));
  AddKitCssRule(context, "." + id + "Up",
                borders(data->high, "threedhighlight", data->shadow, "threedshadow"));
  // All three pictures are copied, whichever one this column's markup names.
  for (const char* picture : {"TslColumnNone.gif", "TslColumnUp.gif", "TslColumnDown.gif"})
    CopyProgramPicture(context, picture);
}

}  // extern "C"
