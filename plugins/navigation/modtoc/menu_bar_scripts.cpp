// The menu bar's two script files. Every line is a document.write call
// whose markup was first escaped for markup (menu texts and links as
// character references) and then for the single-quoted script string, so
// no text of the project can end the string or the element it stands in.
#include <cstdio>
#include <cstring>

#include "common/text/text_format.h"
#include "plugins/navigation/modtoc/menu_bar.h"
#include "plugins/navigation/modtoc/modtoc_string_ids.h"
#include "plugins/navigation/modtoc/toc_output.h"
#include "plugins/navigation/modtoc/toolbar_buttons.h"

namespace modtoc {

namespace {

// Filled by position: attr, font, size, then the six colours, so a reordered MenuColorData needs
// this list reordered too.
const MenuColorData kDefaultColors = {MENU_3D, "Tahoma", 8, kNoColor, kNoColor,
                                      kNoColor, kNoColor, kNoColor, kNoColor};

// The reference points into the record itself when there is one, so it is good only as long as
// that record lives.
const MenuColorData& ColorsOf(const RecordNode* record) {
  return record ? *RecordData<MenuColorData>(record) : kDefaultColors;
}

// Stops at the first zero or at the end of the array, so an array filled to its last byte is read
// without running past it.
std::string Field(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

// For example, "ab" and "c" give 2:ab1:c while "a" and "bc" give 1:a2:bc; merely joined, both
// would read abc and hash to one file name.
void AppendField(std::string* out, const std::string& field) {
  // Length-prefixed, so that no two different lists of fields read alike.
  *out += std::to_string(field.size()) + ":" + field;
}

// An item's icon copied into the build's image folder: the item's own
// picture, or the installed blank one.
std::string CopyMenuIcon(BuildContext* context, const RecordNode* item) {
  const auto* d = RecordData<MenuLayoutData>(item);
  std::string source = Field(d->img, sizeof d->img);
  if (source.empty()) source = ProgramFile("DhtmlMenu\\MenuNoImage.gif");
  if (source.empty()) return "";
  // A writable buffer, because the copy service takes the source path in it and the URL is built
  // from what the buffer holds after the call.
  char link[1024];
  snprintf(link, sizeof link, "%s", source.c_str());
  // Without the service, or when the copy fails, the item simply has no icon, and WriteItem puts a
  // non-breaking space in the cell.
  if (!context->services.CopyFileToOutput ||
      !context->services.CopyFileToOutput(context, link, context->imageFolder)) {
    return "";
  }
  return UrlPath(link);
}

// The border an item draws against a neighbouring separator: in 3-D a
// highlight above and a shadow below, flat only a line above.
std::string ItemStyle(const MenuColorData& colors, bool separatorBefore, bool separatorAfter) {
  // A separator has no row of its own; its neighbours draw it. For item A, a separator and item B,
  // the 3-D look gives A a shadow line below and B a highlight line above, while the flat look
  // gives only B a line, in the text colour.
  const bool raised = (colors.attr & MENU_3D) != 0;
  std::string style;
  if (separatorBefore) {
    const std::string line = raised ? CssColorOr(colors.colhigh, "threedhighlight")
                                    : CssColorOr(colors.txtfore, "menutext");
    style += "margin-top:0px;border-top-width:1px;border-top-style:solid;border-top-color:" + line +
             ";padding-top:1px;";
  }
  if (separatorAfter && raised) {
    style +=
        "margin-bottom:0px;border-bottom-width:1px;border-bottom-style:solid;"
        "border-bottom-color:" +
        CssColorOr(colors.colshadow, "threedshadow") + ";padding-bottom:1px;";
  }
  return style;
}

// Writes one table row of two cells, icon and text. The caller remembers whether a separator came
// before; whether one follows is read from the next entry, so a following table or the end of the
// list counts as none.
void WriteItem(PageFile& page, RecordNode* item, const MenuColorData& colors,
               bool separatorBefore, BuildContext* context) {
  const auto* d = RecordData<MenuLayoutData>(item);
  const bool separatorAfter = item->next && MenuEntryKind(item->next) == MENU_ENTRY_SEPARATOR;
  const std::string style = ItemStyle(colors, separatorBefore, separatorAfter);
  // Both stay empty when the link does not resolve, and the row is still written, with an empty
  // href and target.
  std::string url;
  std::string target;
  ResolveMenuItemLink(context, item, &url, &target);
  // A linked file lies in the output folder, like the pictures: the page
  // may lie in a folder below it.
  if (d->link.kind == 2 && !url.empty()) url = LinkFromPage(context, url);
  page.Line(DocumentWriteLine(
      FormatMarkup("<tr class=\"TslMenuItem\" style=\"%s\" "
                   "onmouseover=\"javascript:mouseoverItem(this);\" "
                   "onmouseout=\"javascript:mouseoutItem(this);\" "
                   "onclick=\"javascript:clickItem(this);\" href=\"%s\" target=\"%s\"",
                   style.c_str(), url.c_str(), target.c_str()) +
      ">"));
  page.Line(DocumentWriteLine("<td class=\"TslItemText\" style=\"padding-right:2px;" + style +
                              "\">"));
  std::string icon = CopyMenuIcon(context, item);
  // LinkFromPage applied to an empty path yields the bare way up to the output folder, which
  // MenuFileNames makes use of. An item without an icon must therefore skip the call, or it would
  // get a picture pointing at a folder.
  if (!icon.empty()) icon = LinkFromPage(context, icon);
  page.Line(DocumentWriteLine(
      icon.empty() ? std::string("&#160;</td>")
                   : FormatMarkup("<img width=\"16\" height=\"16\" src=\"%s\"%S</td>",
                                  icon.c_str(), EmptyElementEnd(context))));
  page.Line(DocumentWriteLine("<td class=\"TslItemText\"" +
                              (style.empty() ? std::string() : " style=\"" + style + "\"") + ">" +
                              MenuText(d->text, sizeof d->text) + "</td></tr>"));
}

}  // namespace

// The names are made from the content, so pages with equal menus share files and a changed menu
// gets new names. Whatever the scripts take from an entry or from the colours has to be added to
// the hashed content, or two different menus could claim one file. Either record may be null.
MenuFiles MenuFileNames(const RecordNode* layout, const RecordNode* colors,
                        const BuildContext* context) {
  std::string content;
  for (const RecordNode* entry = layout ? layout->child : nullptr; entry; entry = entry->next) {
    const auto* d = RecordData<MenuLayoutData>(entry);
    AppendField(&content, std::to_string(d->attr));
    AppendField(&content, Field(d->text, sizeof d->text));
    AppendField(&content, Field(d->img, sizeof d->img));
    AppendField(&content, std::to_string(d->link.kind));
    // Taken at full length and not through Field, which would stop at the first zero byte; the ids
    // stored here are binary and usually contain some.
    AppendField(&content, std::string(reinterpret_cast<const char*>(d->link.reserved),
                                      sizeof d->link.reserved));
    AppendField(&content, Field(d->link.url, sizeof d->link.url));
    AppendField(&content, Field(d->link.file, sizeof d->link.file));
    AppendField(&content, Field(d->link.target, sizeof d->link.target));
  }
  const MenuColorData& c = ColorsOf(colors);
  AppendField(&content, Field(c.font, sizeof c.font));
  // The cast only brings the numbers to one type for the list. Different values stay different:
  // -1, for instance, is hashed as 4294967295.
  for (const uint32_t value :
       {static_cast<uint32_t>(c.attr), static_cast<uint32_t>(c.size), static_cast<uint32_t>(c.txtfore),
        static_cast<uint32_t>(c.txtback), static_cast<uint32_t>(c.selfore), static_cast<uint32_t>(c.selback),
        static_cast<uint32_t>(c.colhigh), static_cast<uint32_t>(c.colshadow)}) {
    AppendField(&content, std::to_string(value));
  }
  // WriteItem puts this ending into the icon markup, so builds that end empty elements differently
  // must not share a script.
  AppendField(&content, EmptyElementEnd(context));
  // Taken before the page's depth is added, because the bar script and the style sheet are named
  // alike for pages of every depth. Only the drop-down name uses the longer content; where the way
  // up is empty, all three names carry the same hash.
  const std::string hash = HashText(content);
  // The drop-downs link files and pictures as seen from the page: pages
  // of another folder depth need drop-downs of their own.
  const std::string up = LinkFromPage(context, "");
  if (!up.empty()) AppendField(&content, up);
  return {"menubar_" + hash + ".js", "menupopups_" + HashText(content) + ".js", "menubar_" + hash + ".css"};
}

// A backslash goes in front of each apostrophe and backslash, so a'b\c becomes a\'b\\c inside the
// quotes and the browser's script reads back the original.
std::string DocumentWriteLine(const std::string& markup) {
  std::string line = "document.write('";
  for (const char c : markup) {
    if (c == '\\' || c == '\'') line += '\\';
    line += c;
  }
  return line + "');";
}

// Escaping comes first and the spaces second: the other way round, the ampersand of the inserted
// &#160; would itself be escaped. "Save as" becomes Save&#160;as, which the browser does not wrap.
std::string MenuText(const char* text, size_t size) {
  std::string markup;
  for (const char c : FormatMarkup("%s", Field(text, size).c_str())) {
    if (c == ' ') {
      markup += "&#160;";
    } else {
      markup += c;
    }
  }
  return markup;
}

// Both results are cleared before anything can fail, so after false they are empty and not left
// over from an earlier item.
bool ResolveMenuItemLink(BuildContext* context, RecordNode* item, std::string* url,
                         std::string* target) {
  url->clear();
  target->clear();
  if (!Table() || !Table()->ResolveLinkTarget) return false;
  auto* d = RecordData<MenuLayoutData>(item);
  // Build messages name the item by this text: it is kept whole.
  const std::string description =
      WholeResourceText(Instance(), MAKEINTRESOURCEA(IDS_MODTOC_MENU_ITEM), Field(d->text, sizeof d->text).c_str());
  char urlOut[1024] = "";
  char targetOut[260] = "";
  const int linked = Table()->ResolveLinkTarget(context, &d->link,
                                                reinterpret_cast<LPARAM>(description.c_str()), urlOut,
                                                targetOut);
  if (!linked) return false;
  *url = Field(urlOut, sizeof urlOut);
  *target = Field(targetOut, sizeof targetOut);
  return true;
}

// Writes the bar alone: one cell for each table entry, with items and separators skipped. The
// layout must not be null, though the colours may be. False means the file could not be opened or
// closing it reported failure.
bool WriteMenuBarScript(const std::string& path, const RecordNode* layout,
                        const RecordNode* colors) {
  const int32_t attr = ColorsOf(colors).attr;
  const bool centred = (attr & MENU_CENTRED) != 0;
  // If both alignment bits are set, centring wins.
  const bool even = !centred && (attr & MENU_EVENLY_SPACED) != 0;
  PageFile page(path);
  if (!page.IsOpen()) return false;
  page.Line(DocumentWriteLine(
      "<table id=\"id_TslMenuBar\" class=\"TslMenuBar\" cellpadding=\"0\" cellspacing=\"0\" "
      "onselectstart=\"javascript:return false;\">"));
  page.Line(DocumentWriteLine(centred || even ? "<tr valign=\"middle\" align=\"center\">"
                                              : "<tr valign=\"middle\">"));
  if (centred) page.Line(DocumentWriteLine("<td width=\"50%\"></td>"));
  // Counts every entry, not only the tables, because WriteMenuPopupsScript numbers its drop-downs
  // the same way. A table, two items and a second table give M0 and M3 here and P0 and P3 there;
  // counting differently in one of them would break the pairs.
  int number = 0;
  for (const RecordNode* entry = layout->child; entry; entry = entry->next, ++number) {
    if (MenuEntryKind(entry) != MENU_ENTRY_TABLE) continue;
    const auto* d = RecordData<MenuLayoutData>(entry);
    page.Line(DocumentWriteLine(
        "<td><table id=\"M" + std::to_string(number) +
        "\" class=\"TslMenuOff\" cellpadding=\"0\" cellspacing=\"0\" "
        "onmouseover=\"javascript:mouseoverMenu(this);\" "
        "onmouseout=\"javascript:mouseoutMenu(this);\" "
        "onmousedown=\"javascript:mousedownMenu(this);\" "
        "onmouseup=\"javascript:mouseupMenu(this);\">"));
    page.Line(DocumentWriteLine("<tr valign=\"middle\"><td class=\"TslMenuText\">" +
                                MenuText(d->text, sizeof d->text) +
                                "&#160;&#160;&#160;</td></tr></table></td>"));
  }
  // Filler cells do the aligning. A half-width cell on both sides holds centred menus in the
  // middle, one full-width cell behind pushes them to the left, and evenly spaced menus get no
  // filler.
  if (centred) {
    page.Line(DocumentWriteLine("<td width=\"50%\"></td>"));
  } else if (!even) {
    page.Line(DocumentWriteLine("<td width=\"100%\"></td>"));
  }
  page.Line(DocumentWriteLine("</tr></table>"));
  return page.Close();
}

// Makes the same icon copies as WriteItem without writing the drop-down script. Its rule for which
// items count must stay equal to the one in WriteMenuPopupsScript.
void PlaceMenuIcons(BuildContext* context, const RecordNode* layout) {
  bool open = false;
  for (const RecordNode* entry = layout->child; entry; entry = entry->next) {
    const int32_t kind = MenuEntryKind(entry);
    if (kind == MENU_ENTRY_TABLE) open = true;
    // Items ahead of the first table belong to no menu, as in the script.
    if (kind == MENU_ENTRY_ITEM && open) (void)CopyMenuIcon(context, entry);
  }
}

// Turns the flat list into one hidden block per table. A table closes the block before it and
// opens its own, and the last block is closed after the loop. With no table in the list the file
// is still created, but without any block.
bool WriteMenuPopupsScript(const std::string& path, const RecordNode* layout,
                           const RecordNode* colors, BuildContext* context) {
  const MenuColorData& c = ColorsOf(colors);
  PageFile page(path);
  if (!page.IsOpen()) return false;
  bool open = false;
  bool separatorBefore = false;
  int number = 0;
  for (RecordNode* entry = layout->child; entry; entry = entry->next, ++number) {
    switch (MenuEntryKind(entry)) {
      case MENU_ENTRY_TABLE:
        if (open) page.Line(DocumentWriteLine("</table></div>"));
        page.Line(DocumentWriteLine(
            "<div id=\"P" + std::to_string(number) +
            "\" style=\"visibility:hidden;position:absolute;overflow:hidden;z-index:10;\">"
            "<table class=\"TslMenuSub\" cellpadding=\"0\" cellspacing=\"0\" "
            "onselectstart=\"javascript:return false;\">"));
        open = true;
        // A separator at the end of one menu must not draw a line above the first item of the
        // next.
        separatorBefore = false;
        break;
      case MENU_ENTRY_SEPARATOR:
        // Only remembered for the next item, so several separators in a row look like one.
        separatorBefore = true;
        break;
      case MENU_ENTRY_ITEM:
        // Items ahead of the first table belong to no menu.
        if (open) WriteItem(page, entry, c, separatorBefore, context);
        separatorBefore = false;
        break;
      default:
        break;
    }
  }
  if (open) page.Line(DocumentWriteLine("</table></div>"));
  return page.Close();
}

}  // namespace modtoc
