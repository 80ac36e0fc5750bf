// The menu bar's style sheet: the bar, its menus in their three states
// (off, over, down) and the drop-downs, flat or in 3-D, from the
// menu-color record. System colour keywords stand in for automatic colours
// so the bar follows the reader's desktop.
#include "common/text/text_format.h"
#include "plugins/navigation/modtoc/menu_bar.h"
#include "plugins/navigation/modtoc/modtoc_string_ids.h"
#include "plugins/navigation/modtoc/toc_output.h"
#include "common/text/system_error_text.h"

namespace modtoc {

namespace {

// Builds the style sheet of one menu bar from its colour record and writes it to a file. PaletteOf
// settles the colours first, flat or 3-D, so that the rules afterwards only join strings;
// StateRule and FontRule supply the parts that several rules share. WriteMenuStyleSheet borrows
// the build's CSS list for this: it sets the build's records aside, collects its own, writes and
// frees them, and puts the old list back. Once the list is swapped, the function must run to its
// end, or the build would go on with the wrong list.
struct MenuPalette {
  std::string text, back, selText, selBack, high, shadow;
  std::string border1, border2;
  std::string bar[5];  // background, then top, right, bottom and left borders
  std::string downText, downBack;
  std::string subBorder;
};

MenuPalette PaletteOf(const MenuColorData& c) {
  MenuPalette p;
  p.text = CssColorOr(c.txtfore, "menutext");
  p.back = CssColorOr(c.txtback, "menu");
  p.selText = CssColorOr(c.selfore, "highlighttext");
  p.selBack = CssColorOr(c.selback, "highlight");
  p.high = CssColorOr(c.colhigh, "threedhighlight");
  p.shadow = CssColorOr(c.colshadow, "threedshadow");
  if (c.attr & MENU_3D) {
    p.border1 = p.high;
    p.border2 = p.shadow;
    // The bar and its menus share one colour field but not the fallback: when it is automatic, a
    // 3-D bar takes the face colour while the menus take the menu colour.
    p.bar[0] = CssColorOr(c.txtback, "threedface");
    p.bar[1] = p.high;
    p.bar[2] = p.shadow;
    p.bar[3] = p.shadow;
    p.bar[4] = p.high;
    // In 3-D an open menu keeps its colours and shows its state by the swapped bevel alone. The
    // flat look has no bevel, so it swaps text and background instead.
    p.downText = p.text;
    p.downBack = p.back;
    p.subBorder = "border-width:2px;border-style:outset;border-color:" + p.high + ";";
  } else {
    p.border1 = p.border2 = p.text;
    // Borders in the background colour are invisible but keep their width, so the flat bar
    // measures the same as the 3-D one.
    for (std::string& side : p.bar) side = p.back;
    p.downText = p.back;
    p.downBack = p.text;
    p.subBorder = "border-width:1px;border-style:solid;border-color:" + p.text + ";";
  }
  return p;
}

// The border colours follow the CSS order top, right, bottom, left. A raised menu therefore passes
// border1, border2, border2, border1.
std::string StateRule(const std::string& text, const std::string& back, const std::string& top,
                      const std::string& right, const std::string& bottom,
                      const std::string& left) {
  return "cursor:default;color:" + text + ";background-color:" + back +
         ";border-width:1px;border-style:solid;border-color:" + top + " " + right + " " + bottom +
         " " + left + ";padding-top:3px;padding-right:2px;padding-bottom:4px;padding-left:4px;";
}

// The length is bounded because the field may be full without a terminator. Arial at 9 points in
// bold gives font-family:Arial;font-size:9pt;font-weight:bold;
std::string FontRule(const MenuColorData& c) {
  std::string rule = "font-family:" + std::string(c.font, strnlen(c.font, sizeof c.font)) +
                     ";font-size:" + std::to_string(c.size) + "pt;";
  if (c.attr & MENU_BOLD) rule += "font-weight:bold;";
  if (c.attr & MENU_ITALIC) rule += "font-style:italic;";
  return rule;
}

}  // namespace

bool WriteMenuStyleSheet(const std::string& path, const RecordNode* colors, BuildContext* context) {
  // Checked before the list is swapped, so this return leaves the build's records as they were.
  if (!colors || !context->services.AddCssStringRecord || !context->services.WriteCssFile) return false;
  const MenuColorData& c = *RecordData<MenuColorData>(colors);
  const MenuPalette p = PaletteOf(c);
  const std::string font = FontRule(c);

  // The bar's sheet is a file of its own: its rules never mix with the
  // build's style sheet.
  RecordNode* savedCss = context->cssRecords;
  context->cssRecords = nullptr;
  AddCssRule(context, ".TslMenuOver",
             StateRule(p.text, p.back, p.border1, p.border2, p.border2, p.border1));
  // The border is there but unseen, so the text does not shift when the pointer brings up the
  // visible one.
  AddCssRule(context, ".TslMenuOff",
             "cursor:default;color:" + p.text + ";background-color:" + p.back +
                 ";border-width:1px;border-style:solid;border-color:" + p.back +
                 ";padding-top:3px;padding-right:2px;padding-bottom:4px;padding-left:4px;");
  // The border pair is reversed against the over state, which makes a 3-D menu look pressed in.
  AddCssRule(context, ".TslMenuDown",
             StateRule(p.downText, p.downBack, p.border2, p.border1, p.border1, p.border2));
  AddCssRule(context, ".TslMenuText", font);
  AddCssRule(context, ".TslMenuBar",
             "width:100%;overflow:hidden;background-color:" + p.bar[0] +
                 ";margin:0px;border-width:1px;border-style:solid;border-color:" + p.bar[1] + " " +
                 p.bar[2] + " " + p.bar[3] + " " + p.bar[4] +
                 ";padding-top:0px;padding-right:0px;padding-bottom:1px;padding-left:0px;");
  AddCssRule(context, ".TslMenuSub",
             "cursor:default;color:" + p.text + ";background-color:" + p.back + ";" + p.subBorder);
  AddCssRule(context, ".TslItemText",
             font + "padding-top:2px;padding-right:18px;padding-bottom:1px;padding-left:4px;");
  AddCssRule(context, ".TslMenuItem", "color:" + p.text + ";background-color:" + p.back + ";");
  AddCssRule(context, ".TslMenuSelect",
             "color:" + p.selText + ";background-color:" + p.selBack + ";");
  const bool written = context->services.WriteCssFile(context, Instance(), path.c_str()) != 0;
  // The error code is read before the cleanup below, whose calls could overwrite it.
  if (!written) Report(REPORT_ERROR, IDS_MODTOC_CANT_CREATE, path.c_str(), tsl::SystemErrorText(GetLastError()).c_str());
  // Must come before the old list is put back; afterwards it would delete the build's own rules.
  if (Table() && Table()->DeleteAllFromLinkedList) {
    Table()->DeleteAllFromLinkedList(&context->cssRecords);
  }
  context->cssRecords = savedCss;
  return written;
}

}  // namespace modtoc
