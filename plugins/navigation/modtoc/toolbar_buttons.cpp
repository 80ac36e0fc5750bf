// Script and picture buttons of the toolbars.
#include "plugins/navigation/modtoc/toolbar_buttons.h"

#include <cstdio>

#include "common/files/buffered_file.h"
#include "common/settings/settings.h"
#include "plugins/navigation/modtoc/modtoc_string_ids.h"
#include "plugins/navigation/modtoc/toc_output.h"
#include "plugins/shared/picture_canvas.h"
#include "common/files/utf8_files.h"
#include "plugins/shared/plugin_output_folder.h"
#include "common/text/system_error_text.h"

namespace modtoc {

using tslplugin::ButtonPicture;
using tslplugin::MeasureText;
using tslplugin::PictureFont;
using tslplugin::SaveButtonPicture;

namespace {

// Stands in for a missing colour record: 3-D look, Tahoma at 8 points, and all six colours left at
// kNoColor.
const TbarColorData kDefaultColors = {TBAR_3D, "Tahoma", 8, kNoColor, kNoColor,
                                      kNoColor, kNoColor, kNoColor, kNoColor};

// The reference points into the record itself or at the static defaults, so it holds only as long
// as the record does. A null record is allowed and gives the defaults.
const TbarColorData& ColorsOf(const RecordNode* record) {
  return record ? *RecordData<TbarColorData>(record) : kDefaultColors;
}

// An empty face or a size of zero or less keeps PictureFont's own value. Pictures and CSS both
// take their font from here, so a change shows in measured sizes, drawn buttons and style rules
// alike.
PictureFont FontOf(const TbarColorData& colors) {
  PictureFont font;
  if (colors.font[0]) font.face = colors.font;
  if (colors.size > 0) font.points = colors.size;
  font.bold = (colors.attr & TBAR_BOLD) != 0;
  font.italic = (colors.attr & TBAR_ITALIC) != 0;
  return font;
}

// The dot is looked for only after the folders are cut off, so a dot in a folder name does no
// harm: "C:\a.b\TslButtonHomeOn.gif" gives "TslButtonHomeOn".
std::string BaseName(const std::string& path) {
  const size_t slash = path.find_last_of("\\/");
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

}  // namespace

// An own page takes precedence and adds indentation and line end itself; the service gets the text
// with the line end already appended. With neither a page nor the service the line is dropped.
void MarkupOut::Line(const std::string& text) {
  if (page_) {
    page_->Line(text);
  } else if (context_->services.WriteToHtmlFile) {
    context_->services.WriteToHtmlFile(context_, (text + "\r\n").c_str());
  }
}

// Has an effect only on an own page. Lines sent through the service carry no indentation from
// here, so callers may indent without asking where the markup goes.
void MarkupOut::Indent(int delta) {
  if (page_) page_->Indent(delta);
}

// Escapes for the script string only. The result still has to pass through FormatMarkup's %s when
// it becomes an href, so the markup escaping comes second. The link "a.htm" with the frame "main"
// gives JavaScript:executeButton('a.htm','main');
std::string ExecuteButtonLink(const std::string& link, const std::string& frame) {
  return "JavaScript:executeButton('" + ScriptString(link) + "','" + ScriptString(frame) + "');";
}

std::string ToolbarIconPath(const std::string& icon, bool on) {
  return ProgramFile("DhtmlToolbar\\TslButton" + icon + (on ? "On" : "Off") + ".gif");
}

std::string LinkFromPage(const BuildContext* context, const std::string& target) {
  // Topics and copied files of a real build are named by their full path:
  // inside the output folder they are linked like any other page of it.
  const std::string below = BelowOutputFolder(context, UrlPath(target));
  // BelowOutputFolder either shortens the path or returns it unchanged, so a different length
  // means the output folder was taken off. With the output folder C:\Out, "C:\Out\sub\a.htm" goes
  // round again as "sub/a.htm" and then gets its "../" steps.
  if (below.size() != target.size()) return LinkFromPage(context, below);
  // A colon marks a scheme or a drive, which no "../" may precede. Without a current topic there
  // is no page whose folders could be counted, so the target stays as it is.
  if (target.find(':') != std::string::npos || !context->currentTopic) return target;
  // A page named by its full path counts its folders from the output folder.
  const std::string page =
      BelowOutputFolder(context, UrlPath(RecordData<TopicRecord>(context->currentTopic)->file));
  // One step up for each slash in the page's path: a target "a.htm" seen from "sub/deep/t.htm"
  // becomes "../../a.htm", and from "t.htm" it stays "a.htm".
  std::string prefix;
  for (const char c : page) {
    if (c == '/') prefix += "../";
  }
  return prefix + target;
}

std::string CopyIconToOutput(BuildContext* context, const std::string& path) {
  // No path: the program folder was not known, which was said.
  if (path.empty()) return "";
  char link[MAX_PATH];
  // The service gets a writable copy of the path, and the link is read back from the same buffer
  // after the call. The caller's string must not be handed over in its place.
  snprintf(link, sizeof link, "%s", path.c_str());
  if (!context->services.CopyFileToOutput ||
      !context->services.CopyFileToOutput(context, link, nullptr)) {
    // Callers take the empty text as "no file": WriteHead leaves out the script tag, and a button
    // table loses the picture attribute.
    return "";
  }
  return UrlPath(link);
}

// Writes one table cell that holds a whole button as a table of its own. It must therefore stand
// inside an open table row, which the caller provides. Each step of indentation is taken back by
// the end, so the page's indent is the same after the call.
void WriteButtonTable(MarkupOut& out, const std::string& title, const std::string& link,
                      const std::string& onPicture, const std::string& offPicture,
                      const std::string& text) {
  out.Line("<td>");
  out.Indent(2);
  // The href sits on the table, not on an anchor, for the toolbar script to read. Empty attributes
  // are left out, so a button without a link has no href, and its onimage repeats the off picture
  // so that it cannot light up.
  out.Line(FormatMarkup(
      "<table title=\"%s\" class=\"buttonOff\" cellpadding=\"0\" cellspacing=\"0\" "
      "onmouseover=\"javascript:mouseoverButton(this);\" onmouseout=\"javascript:mouseoutButton(this);\" "
      "onmousedown=\"javascript:mousedownButton(this);\" onmouseup=\"javascript:mouseupButton(this);\" "
      "href=\"%s\" onimage=\"%s\" offimage=\"%s\">",
      title.c_str(), link.c_str(), link.empty() ? offPicture.c_str() : onPicture.c_str(),
      offPicture.c_str()));
  out.Indent(2);
  out.Line("<tr valign=\"middle\">");
  out.Indent(2);
  out.Line("<td class=\"buttonText\">");
  out.Indent(2);
  // The button starts with its off picture. %S passes the element's end through unescaped, where
  // %s would turn its ">" into text.
  out.Line(FormatMarkup("<img hspace=\"1\" height=\"16\" width=\"16\" border=\"0\" alt=\"%s\" src=\"%s\"%S",
                        title.c_str(), offPicture.c_str(), EmptyElementEnd(out.context())));
  out.Indent(-2);
  out.Line("</td>");
  out.Line("<td class=\"buttonText\">");
  out.Indent(2);
  out.Line(FormatMarkup("%s&nbsp;&nbsp;&nbsp;", text.c_str()));
  out.Indent(-2);
  out.Line("</td>");
  out.Indent(-2);
  out.Line("</tr>");
  out.Indent(-2);
  out.Line("</table>");
  out.Indent(-2);
  out.Line("</td>");
}

// Picks between the animated table and a drawn picture. The choice uses the same two conditions as
// the row in ToolbarWriter::Write, because the table comes as a <td> and the picture as inline
// markup; changing one without the other breaks the page's structure.
void WriteScriptButton(MarkupOut& out, RecordNode* colors, const std::string& text,
                       const std::string& icon, const std::string& link, bool script) {
  BuildContext* context = out.context();
  const std::string offIcon = ToolbarIconPath(icon, false);
  const std::string onIcon = ToolbarIconPath(icon, true);
  if (!script || !WritesScript(context)) {
    // With no target entry the link alone decides whether the picture is enabled, and the false
    // flag leaves the frame's name out of the anchor.
    WritePictureButton(out, colors, offIcon, onIcon, text, nullptr, link, false);
    return;
  }
  const std::string off = CopyIconToOutput(context, offIcon);
  // A button without a link never shows its on picture, so that file is not copied into the
  // output.
  const std::string on = link.empty() ? std::string() : CopyIconToOutput(context, onIcon);
  WriteButtonTable(out, "", link, on, off, text);
}

// Names the picture, draws it if the one on disk cannot be kept, lists it as output and then
// writes the markup. The markup is written even when drawing failed, so the row keeps its button
// and the failure shows up in the report.
void WritePictureButton(MarkupOut& out, RecordNode* colorRecord, const std::string& offIcon,
                        const std::string& onIcon, const std::string& text,
                        const RecordNode* target, const std::string& link, bool targetFlag,
                        const std::string& pageToOutput) {
  BuildContext* context = out.context();
  const TbarColorData& colors = ColorsOf(colorRecord);
  // A link or a target is enough. Without either the off icon is used, no edge is drawn, the text
  // is grey and no anchor surrounds the image.
  const bool enabled = !link.empty() || target;
  const std::string& icon = enabled ? onIcon : offIcon;
  const char* imageFolder = context->imageFolder ? context->imageFolder : "";

  // The picture's name carries the text and everything it is drawn with,
  // so buttons of other colours or fonts never share a stale picture.
  char drawnWith[256];
  snprintf(drawnWith, sizeof drawnWith, "%s|%d|%s|%d|%08lX|%08lX|%08lX|%08lX", text.c_str(),
           colors.attr, colors.font, colors.size, static_cast<unsigned long>(colors.btnfore),
           static_cast<unsigned long>(colors.btnback), static_cast<unsigned long>(colors.colhigh),
           static_cast<unsigned long>(colors.colshadow));
  // The icon's name is part of the file name, so the on and off forms of one text are two files.
  // The on icon of Home with the text "My Site" gives "TslButtonHomeOn_My_Site_", eight hash
  // digits and ".gif".
  const std::string picture =
      BaseName(icon) + "_" + SafeFileNamePart(text) + "_" + HashText(drawnWith) + ".gif";
  std::string folder = OutputFolderOf(context);
  if (imageFolder[0]) folder += std::string(imageFolder) + "\\";
  const bool folderMade = tslplugin::MakeOutputFolder(folder);
  const std::string path = folder + picture;

  ButtonPicture drawing;
  drawing.font = FontOf(colors);
  drawing.text = text;
  // Measured even when the picture on disk is kept, because the width and height go into the img
  // tag below.
  const SIZE line = MeasureText(drawing.font, text);
  // Text starts at 21 (3 for the margin, 18 for the icon), so 28 leaves 7 pixels to its right: a
  // text 40 wide gives a picture 68 wide.
  drawing.width = line.cx + 28;
  // The minimum of 20 leaves room for the icon beside small text. The two cases meet at a line
  // height of 14, which also gives 20; a line of 16 gives 22.
  drawing.height = line.cy < 14 ? 20 : line.cy + 6;
  // Draws again when there is no project file to compare with, when the picture is out of date
  // against the project, or when it does not exist.
  const bool outOfDate = !context->projectPath ||
                         IsFileOutOfDate(context->projectPath, path.c_str()) ||
                         tsl::FileAttributesOf(path.c_str()) == INVALID_FILE_ATTRIBUTES;
  bool placed = !outOfDate;
  // A folder that could not be made has been reported: nothing is drawn
  // into it.
  if (outOfDate && folderMade) {
    drawing.iconPath = icon;
    drawing.face = ColorOr(colors.btnback, COLOR_BTNFACE);
    drawing.edge = enabled;
    drawing.edgeInset = 1;
    drawing.highlight = ColorOr(colors.colhigh, COLOR_BTNHIGHLIGHT);
    drawing.shadow = ColorOr(colors.colshadow, COLOR_BTNSHADOW);
    // A disabled button is grey whatever text colour the record holds.
    drawing.textColor = enabled ? ColorOr(colors.btnfore, COLOR_BTNTEXT) : GetSysColor(COLOR_GRAYTEXT);
    drawing.iconX = 3;
    drawing.iconY = -1;
    drawing.textX = 3 + 18;
    drawing.textY = -1;
    placed = SaveButtonPicture(drawing, path);
    if (!placed) Report(REPORT_ERROR, IDS_MODTOC_CANT_CREATE, path.c_str(), tsl::SystemErrorText(GetLastError()).c_str());
  }
  // Drawn now or kept as up to date, the picture is this build's output
  // alike: the compiled help takes its files from the list.
  if (placed && context->services.AddToOutputFileList) {
    // The list names the file from the output folder, with "./" in front only when it lies in the
    // image folder. The src below is built separately, since it starts at the page being written.
    const std::string listed = imageFolder[0] ? "./" + UrlPath(imageFolder) + "/" + picture : picture;
    context->services.AddToOutputFileList(context, listed.c_str());
  }

  std::string markup;
  if (enabled) {
    // A given link wins over the target and is used as it stands; only a contents entry is turned
    // into a path seen from the current page.
    const std::string href = !link.empty() ? link : LinkFromPage(context, EntryTarget(target));
    markup += FormatMarkup("<a href=\"%s\"", href.c_str());
    if (targetFlag) markup += " " + FormatMarkup("target=\"%s\"", TopicFrame(context).c_str());
    markup += ">";
  }
  const std::string source =
      imageFolder[0] ? pageToOutput + UrlPath(imageFolder) + "/" + picture : pageToOutput + picture;
  // Sizes are cast because FormatMarkup takes numbers as unsigned.
  markup += FormatMarkup("<img src=\"%s\" width=\"%d\" height=\"%d\" border=\"0\"%S",
                         source.c_str(), static_cast<unsigned>(drawing.width),
                         static_cast<unsigned>(drawing.height), EmptyElementEnd(context));
  if (enabled) markup += "</a>";
  out.Line(markup);
}

// Builds the rules for the bar, the button text and the four button states from the same record
// the pictures use. Missing colours fall back to CSS system colour names, which the reader's
// browser resolves, whereas a picture has the build machine's colours drawn in.
void AddToolbarButtonCss(BuildContext* context, RecordNode* colorRecord) {
  // Without script every button is a picture, so none of these classes appears in a page.
  if (!WritesScript(context)) return;
  const TbarColorData& colors = ColorsOf(colorRecord);
  const std::string C1 = CssColorOr(colors.colhigh, "threedhighlight");
  const std::string C2 = CssColorOr(colors.colshadow, "threedshadow");
  const std::string F = CssColorOr(colors.btnback, "threedface");
  const std::string W = CssColorOr(colors.btnback, "window");
  const std::string T = CssColorOr(colors.btnfore, "menutext");
  const std::string BB = CssColorOr(colors.barback, "threedface");
  // With the 3-D look the bar is light at the top and left and dark at the right and bottom.
  // Without it both edge colours are the border colour, which makes a flat line all round.
  const bool raised = (colors.attr & TBAR_3D) != 0;
  const std::string E1 = raised ? C1 : CssColorOr(colors.barborder, "threedface");
  const std::string E2 = raised ? C2 : CssColorOr(colors.barborder, "threedface");
  const int line = MeasureText(FontOf(colors), "X").cy;
  // Ten pixels more than the text line, and at least 24: a line height of 13 or 14 gives 24, and
  // 16 gives 26.
  const int H = line < 14 ? 24 : line + 10;

  char text[1024];
  // Edges are filled in the order top, right, bottom, left, hence E1, E2, E2, E1. The percent sign
  // of the width is doubled because this is a printf format.
  snprintf(text, sizeof text,
           "width:100%%;height:%dpx;color:%s;background-color:%s;border-top-width:1px;border-top-style:solid;"
           "border-top-color:%s;border-right-width:1px;border-right-style:solid;border-right-color:%s;"
           "border-bottom-width:1px;border-bottom-style:solid;border-bottom-color:%s;"
           "border-left-width:1px;border-left-style:solid;border-left-color:%s;padding-top:1px;"
           "padding-right:1px;padding-bottom:1px;padding-left:1px;",
           H, T.c_str(), BB.c_str(), E1.c_str(), E2.c_str(), E2.c_str(), E1.c_str());
  AddCssRule(context, "table.TslToolbar", text);

  std::string buttonText = "font-family:" + FontOf(colors).face + ";font-size:" +
                           std::to_string(FontOf(colors).points) + "pt;color:" + T + ";";
  if (colors.attr & TBAR_BOLD) buttonText += "font-weight:bold;";
  if (colors.attr & TBAR_ITALIC) buttonText += "font-style:italic;";
  AddCssRule(context, ".buttonText", buttonText);

  // Each row holds text, background, then the top, right, bottom and left edges. The resting state
  // draws its edges in the face colour: they are invisible but still take up their pixel, so a
  // button does not change size when the edges appear.
  const struct {
    const char* selector;
    const std::string* colors[6];
    bool pressed;
  } states[] = {
      {".buttonOff", {&T, &F, &F, &F, &F, &F}, false},
      {".buttonOver", {&T, &F, &C1, &C2, &C2, &C1}, false},
      {".buttonDown", {&T, &W, &C2, &C1, &C1, &C2}, true},
      {".buttonPress", {&T, &F, &C2, &C1, &C1, &C2}, true},
  };
  for (const auto& state : states) {
    snprintf(text, sizeof text,
             "cursor:pointer;color:%s;background-color:%s;border-top-width:1px;border-top-style:solid;"
             "border-top-color:%s;border-right-width:1px;border-right-style:solid;border-right-color:%s;"
             "border-bottom-width:1px;border-bottom-style:solid;border-bottom-color:%s;"
             "border-left-width:1px;border-left-style:solid;border-left-color:%s;%s"
             "margin-top:0px;margin-right:2px;margin-bottom:0px;margin-left:2px;",
             state.colors[0]->c_str(), state.colors[1]->c_str(), state.colors[2]->c_str(),
             state.colors[3]->c_str(), state.colors[4]->c_str(), state.colors[5]->c_str(),
             state.pressed ? "padding-top:2px;padding-right:0px;padding-bottom:0px;padding-left:2px;"
                           : "padding-top:1px;padding-right:1px;padding-bottom:1px;padding-left:1px;");
    AddCssRule(context, state.selector, text);
  }
}

}  // namespace modtoc
