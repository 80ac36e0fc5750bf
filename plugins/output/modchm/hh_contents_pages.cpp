// The contents frame of the HTML Help contents styles. The control reads
// the same sitemap files the compiler does (.hhc, .hhk); the pages only
// hold it, pass it its command, file and styles, and, with the toolbar,
// switch the lower frame between the contents and the index.
#include "plugins/output/modchm/hh_contents_pages.h"

#include <algorithm>
#include <cstdio>

#include "common/helpdata/build_context_text.h"
#include "common/controls/control_font.h"
#include "common/text/text_encoding.h"
#include "common/files/xml_escape.h"
#include "host/engine/frameset_layout.h"
#include "plugins/output/modchm/help_files.h"
#include "plugins/output/modchm/hh_records.h"
#include "plugins/output/modchm/project_files.h"
#include "common/files/utf8_files.h"
#include "common/win/handles.h"

namespace modchm {

namespace {

constexpr uint32_t kControlOwnStyles = 0x10;
// The toolbar is one row of buttons this high, above the control.
constexpr int kToolbarHeight = 24;
// Room around a button's text for its edges.
constexpr int kButtonMargin = 25;

enum class PageKind { kContents,
                      kIndex };

// One build of the contents frame's pages.
struct TocFrames {
  BuildContext* context = nullptr;
  ContentsControl control = ContentsControl::kActiveX;
  HhSettings settings{};
  const HhPagesData* pages = nullptr;
  const HhXFormatData* format = nullptr;
  bool slave = false;
  bool xhtml = true;
  std::string folder;

  std::string Path(const std::string& name) const { return folder + name; }
  const char* End() const { return EmptyElementEnd(context); }
};

// A page name of the output folder: the stem with the build's page
// extension, made unique among the build's files.
std::string UniquePageName(BuildContext* context, const char* stem) {
  char name[MAX_PATH];
  snprintf(name, sizeof name, "%s%s", stem, PageExtensionOf(context).c_str());
  if (context->services.CreateUniqueFilename) context->services.CreateUniqueFilename(context, name);
  return name;
}

void AddRule(BuildContext* context, const char* selector, const std::string& declarations) {
  if (context->services.AddCssStringRecord)
    context->services.AddCssStringRecord(context, selector, declarations.c_str());
}

// A page name inside a script string of an attribute: as a link, with the
// string's quote and escape character escaped too.
std::string ScriptLink(const std::string& name) {
  std::string link;
  for (char c : tsl::PercentEncodeLink(name)) {
    if (c == '\'') link += "%27";
    else if (c == '\\') link += "%5C";
    else link += c;
  }
  return link;
}

std::string ControlLine(const TocFrames& build) {
  if (build.control == ContentsControl::kActiveX) {
    return std::string("<object type=\"application/x-oleobject\"") +
           " classid=\"clsid:adb880a6-d8ff-11cf-9377-00aa003b7a11\"" + " codebase=\"" +
           (build.slave ? "../" : "") + "hhctrl.ocx#Version=4,72,7323,0\"" + " class=\"hhtoc\"" +
           " width=\"100%\"" + " height=\"100%\">";
  }
  const std::string base = AppletCodeBase(build.pages ? build.pages->base : "", build.slave);
  return std::string("<applet code=\"HHCtrl.class\"") + " archive=\"HHCtrl.zip\"" + " codebase=\"" +
         EscapeXmlText(base) + "\"" + " width=\"100%\"" + " height=\"100%\">";
}

void Param(HelpFile& page, const TocFrames& build, const char* name, const std::string& value) {
  page.Line(std::string("<param name=\"") + name + "\" value=\"" + EscapeXmlText(value) + "\"" +
            build.End());
}

// A page that holds the control, then the sitemap file it reads.
int WriteControlPage(TocFrames& build, const std::string& name, PageKind kind) {
  const bool contents = kind == PageKind::kContents;
  HelpFile page;
  if (!page.Open(build.Path(name))) return 0;
  WriteHtmlHead(page.file(), build.context->projectPath, build.xhtml, 1);
  page.Line("<body class=\"hhtoc\">");
  page.Line(ControlLine(build));
  page.Indent(1);
  Param(page, build, "Command", contents ? "Contents" : "Index");
  Param(page, build, "Item1",
        ProjectNameOf(build.context->projectPath) + (contents ? ".hhc" : ".hhk"));
  const std::string flags = ControlFlagsValue(build.format ? build.format->attrib : kDefaultControlStyle);
  if (!flags.empty()) Param(page, build, "Flags", flags);
  if (build.control == ContentsControl::kJava) Param(page, build, "Cabbase", "HHCtrl.cab");
  page.Indent(-1);
  page.Line(build.control == ContentsControl::kActiveX ? "</object>" : "</applet>");
  page.Line("</body>");
  page.Line("</html>");
  if (!page.Close()) return 0;
  return contents ? WriteHhcContents(build.context, 0, build.settings)
                  : WriteHhkIndex(build.context, build.settings);
}

// The wider of the two button texts in the buttons' font, as a browser
// sets it (points at 96 pixels an inch), with room for the edges.
int ButtonWidth(const HhPagesData& pages) {
  const int height = MulDiv(pages.size > 0 ? pages.size : 8, 96, 72);
  const tsl::FontHandle font(
      CreateControlFont(pages.face, height, (pages.attrib & HHPAGES_BOLD) ? FW_BOLD : FW_NORMAL));
  int width = 0;
  if (font) width = std::max(MeasureTextWidth(font.get(), pages.contents), MeasureTextWidth(font.get(), pages.index));
  return width + kButtonMargin;
}

int WriteToolbarPage(TocFrames& build, const std::string& name, const std::string& contentsPage,
                     const std::string& indexPage) {
  const HhPagesData& pages = *build.pages;
  HelpFile page;
  if (!page.Open(build.Path(name))) return 0;
  WriteHtmlHead(page.file(), build.context->projectPath, build.xhtml, 1);
  page.Line("<body class=\"hhtoolbar\">");
  std::string buttons;
  for (const auto& [text, target] : {std::pair<const char*, const std::string&>{pages.contents, contentsPage},
                                     std::pair<const char*, const std::string&>{pages.index, indexPage}}) {
    buttons += "<input type=\"button\" value=\"" + EscapeXmlText(text) +
               "\" onclick=\"window.parent.frames[1].location='" + EscapeXmlText(ScriptLink(target)) +
               "'\" class=\"hhbutton\"" + build.End();
  }
  page.Line(buttons);
  page.Line("</body>");
  page.Line("</html>");
  if (!page.Close()) return 0;

  AddRule(build.context, "body.hhtoolbar", "margin:0cm;background-color:#808080;");
  // Lengths carry their unit: a page with a doctype ignores bare numbers.
  char rule[160];
  snprintf(rule, sizeof rule, "width:%dpx;height:%dpx;font-family:%s;font-size:%dpt;",
           ButtonWidth(pages), kToolbarHeight, pages.face, static_cast<int>(pages.size));
  std::string declarations = rule;
  if (pages.attrib & HHPAGES_BOLD) declarations += "font-weight:bold;";
  AddRule(build.context, "input.hhbutton", declarations);
  return 1;
}

std::string FrameLine(const TocFrames& build, const std::string& page) {
  return "<frame src=\"" + EscapeXmlText(tsl::PercentEncodeLink(page)) +
         "\" noresize=\"1\" scrolling=\"no\"" + build.End();
}

// The toolbar over the control: a frame set of two rows. Answers 1 when
// the frame set and all three pages (with their sitemap files) were
// written.
int WriteFrameSet(TocFrames& build, const std::string& name, const std::string& contentsPage,
                  const std::string& indexPage, const std::string& toolbarPage) {
  HelpFile page;
  if (!page.Open(build.Path(name))) return 0;
  WriteHtmlHead(page.file(), build.context->projectPath, build.xhtml, 0);
  page.Indent(1);
  char rows[96];
  snprintf(rows, sizeof rows, "<frameset frameborder=\"no\" framespacing=\"0\" border=\"0\" rows=\"%d,*\">",
           kToolbarHeight);
  page.Line(rows);
  page.Indent(1);
  int ok = WriteToolbarPage(build, toolbarPage, contentsPage, indexPage);
  page.Line(FrameLine(build, toolbarPage));
  ok &= WriteControlPage(build, contentsPage, PageKind::kContents);
  page.Line(FrameLine(build, contentsPage));
  ok &= WriteControlPage(build, indexPage, PageKind::kIndex);
  AddRule(build.context, "body.hhtoc", "margin:0cm;");
  page.Indent(-1);
  page.Line("</frameset>");
  page.Indent(-1);
  page.Line("</html>");
  return page.Close() && ok;
}

}  // namespace

std::string ControlFlagsValue(uint32_t attrib) {
  if (attrib == kDefaultControlStyle) return {};
  char text[32];
  snprintf(text, sizeof text, "0x%08X,0x%08X", static_cast<unsigned>((attrib >> 24) << 8),
           static_cast<unsigned>((attrib & 0xFFFFFF) + kControlOwnStyles));
  return text;
}

std::string AppletCodeBase(std::string_view base, bool slave) {
  if (base.empty()) base = ".";
  if (!slave) return std::string(base);
  if (base == ".") return "../";
  if (base.size() >= 2 && base[0] == '.' && (base[1] == '/' || base[1] == '\\'))
    return "../" + std::string(base.substr(2));
  return "../" + std::string(base);
}

bool IsSlaveBuild(const BuildContext* context) {
  if (!context || !context->kitProject || context->kitProject->type != REC_ZEP_PROJECT) return false;
  const RecordNode* master = RecordData<ZepProjectData>(context->kitProject)->masterSlave;
  if (!master) return false;
  const char* path = RecordData<ZepMasterSlaveData>(master)->href;
  return path[0] && tsl::FileAttributesOf(path) != INVALID_FILE_ATTRIBUTES;
}

int WriteHhTocFrames(BuildContext* context, RecordNode* frame, ContentsControl control,
                     char* framePage) {
  if (!context || !EngineSettingsOf(context)) return 0;
  TocFrames build;
  build.context = context;
  build.control = control;
  build.settings = ContentsStyleSettings(frame);
  if (RecordNode* pages = FindPropertyOf(frame, REC_HHPAGES)) build.pages = RecordData<HhPagesData>(pages);
  if (RecordNode* format = FindPropertyOf(frame, REC_HHXFORMAT))
    build.format = RecordData<HhXFormatData>(format);
  build.slave = IsSlaveBuild(context);
  build.xhtml = !context->html32;
  build.folder = OutputFolderOf(context);

  // The control scrolls itself: the frame never shows a scroll bar and
  // keeps no margins of its own.
  if (RecordNode* border = FindPropertyOf(frame, REC_FRAME_BORDER)) {
    auto* data = RecordData<FrameBorderData>(border);
    data->attr = (data->attr | BORDER_SCROLL_NEVER) &
                 ~(BORDER_SCROLL_ALWAYS | BORDER_FIXED_HORZ | BORDER_FIXED_VERT);
  }

  const bool toolbar = build.pages && (build.pages->attrib & HHPAGES_TOOLBAR);
  if (!toolbar) {
    const std::string contentsPage = UniquePageName(context, "hhctnts");
    if (framePage) lstrcpynA(framePage, contentsPage.c_str(), MAX_PATH);
    const int written = WriteControlPage(build, contentsPage, PageKind::kContents);
    AddRule(context, "body.hhtoc", "margin:0cm;");
    return written;
  }
  const std::string contentsPage = UniquePageName(context, "hhctnts");
  const std::string indexPage = UniquePageName(context, "hhindex");
  const std::string toolbarPage = UniquePageName(context, "hhtbar");
  const std::string frameSet = UniquePageName(context, "hhframe");
  if (framePage) lstrcpynA(framePage, frameSet.c_str(), MAX_PATH);
  return WriteFrameSet(build, frameSet, contentsPage, indexPage, toolbarPage);
}

}  // namespace modchm
