// The style rules of kit tab bars (tab-bar fields and tabbed topics) and
// the width of their cells, measured in the bar's font on the screen.
#include <cstdio>

#include "common/helpdata/css_color.h"
#include "common/win/handles.h"
#include "host/kit/kit_fields.h"
#include "common/controls/drawn_text.h"

namespace modbase {

namespace {

// Top and left edges in the highlight colour with a right edge in the shadow colour make a tab
// look raised. The colours are CSS system colour keywords, so these edges ignore the bar's own
// colour settings.
constexpr char kHighlightTop[] = "border-top-width:1px;border-top-style:solid;border-top-color:threedhighlight;";
constexpr char kShadowRight[] = "border-right-width:1px;border-right-style:solid;border-right-color:threedshadow;";
constexpr char kHighlightBottom[] = "border-bottom-width:1px;border-bottom-style:solid;border-bottom-color:threedhighlight;";
constexpr char kHighlightLeft[] = "border-left-width:1px;border-left-style:solid;border-left-color:threedhighlight;";

// The size is in points, the same unit TabCellWidth converts to pixels, so the drawn text and the
// measured cell agree. A null face gives an empty family name.
std::string FontDeclarations(const char* face, int size, const char* cursor) {
  char text[160];
  snprintf(text, sizeof(text), "font-family:%s;font-size:%dpt;cursor:%s;", face ? face : "", size,
           cursor);
  return text;
}

// An inactive tab; the tabs just before and after the active one drop the
// border they share with it and widen their padding on that side.
std::string InactiveRule(const char* face, int size, const TabBarColours& colours,
                         const char* padding, const char* right, const char* left) {
  std::string rule = FontDeclarations(face, size, "pointer");
  AppendCssColor(rule, "color:", "menutext", colours.inactiveText);
  AppendCssColor(rule, "background-color:", "threedface", colours.inactiveBack);
  // An inactive tab starts 2 pixels lower than the active one yet ends level with it: 3 of margin
  // plus 1 and 1 of padding make 5, as do 1 of margin plus 1 and 3 of padding in the active rule.
  // Change one set and the other must follow.
  rule += "margin-top:3px;margin-right:0px;margin-bottom:0px;margin-left:0px;";
  rule += padding;
  rule += kHighlightTop;
  rule += right;
  rule += kHighlightBottom;
  rule += left;
  return rule;
}

}  // namespace

// The selectors must match the ids and classes WriteTabBarField puts in its markup. The id in each
// name keeps two bars on one page apart.
void AddTabCss(BuildContext* context, const std::string& id, const char* face, int size,
               const TabBarColours& colours) {
  std::string bar = "padding-top:0px;padding-right:0px;padding-bottom:0px;padding-left:0px;color:menutext;";
  AppendCssColor(bar, "background-color:", "threedface", colours.border);
  AppendCssColor(bar, "border-top-width:1px;border-top-style:solid;border-top-color:", "threedface",
                 colours.border);
  AppendCssColor(bar, "border-right-width:1px;border-right-style:solid;border-right-color:",
                 "threedface", colours.border);
  // The bottom edge takes the active tab's background, not the border colour, so the strip runs
  // into the open page.
  AppendCssColor(bar, "border-bottom-width:1px;border-bottom-style:solid;border-bottom-color:",
                 "threedface", colours.activeBack);
  AppendCssColor(bar, "border-left-width:1px;border-left-style:solid;border-left-color:",
                 "threedface", colours.border);
  AddKitCssRule(context, "table#" + id + "Table", bar);

  std::string active = FontDeclarations(face, size, "default");
  AppendCssColor(active, "color:", "menutext", colours.activeText);
  AppendCssColor(active, "background-color:", "threedface", colours.activeBack);
  active += "margin-top:1px;margin-right:0px;margin-bottom:0px;margin-left:0px;";
  active += "padding-top:1px;padding-right:5px;padding-bottom:3px;padding-left:5px;";
  active += kHighlightTop;
  active += kShadowRight;
  // Painted in the tab's own background, this edge leaves no line between the active tab and its
  // page.
  AppendCssColor(active, "border-bottom-width:1px;border-bottom-style:solid;border-bottom-color:",
                 "threedface", colours.activeBack);
  active += kHighlightLeft;
  AddKitCssRule(context, "table." + id + "Active", active);

  // Borders and padding add up to 12 pixels across in all three inactive rules. Here that is
  // 1+5+5+1; the next two lose a border and gain a pixel of padding, 1+5+6 and 6+5+1, so a tab
  // keeps its width when its class changes.
  AddKitCssRule(context, "table." + id + "Inactive",
                InactiveRule(face, size, colours,
                             "padding-top:1px;padding-right:5px;padding-bottom:1px;padding-left:5px;",
                             kShadowRight, kHighlightLeft));
  // For the tab left of the active one. WriteTabBarField starts with the first tab active, so its
  // markup never names this class.
  AddKitCssRule(context, "table." + id + "InactiveBefore",
                InactiveRule(face, size, colours,
                             "padding-top:1px;padding-right:6px;padding-bottom:1px;padding-left:5px;",
                             "border-right-style:none;", kHighlightLeft));
  AddKitCssRule(context, "table." + id + "InactiveAfter",
                InactiveRule(face, size, colours,
                             "padding-top:1px;padding-right:5px;padding-bottom:1px;padding-left:6px;",
                             kShadowRight, "border-left-style:none;"));
  // This class carries no id: all bars share it for the filler cells at both ends, whose bottom
  // line continues that of the inactive tabs.
  AddKitCssRule(context, ".ZepTabBar", kHighlightBottom);
}

// The result is the caption's width in pixels plus 14, which covers the 12 of borders and padding
// in the tab rules. An empty or null caption, or no screen to measure on, gives 14.
int TabCellWidth(const char* face, int size, const char* caption) {
  const tsl::WindowDc screen(nullptr);
  if (!screen) return 14;
  // Points become pixels, and the minus sign asks GDI for character height rather than cell
  // height. At 96 dpi, size 9 gives -12.
  const int height = -MulDiv(size, GetDeviceCaps(screen.get(), LOGPIXELSY), 72);
  const tsl::FontHandle font(
      CreateFontA(height, 0, 0, 0, 100, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, face ? face : ""));
  // Declared last so that it is destroyed first: GDI wants a font deselected before it is deleted,
  // and the device context has to outlive both.
  const tsl::SelectedObject selected(screen.get(), font.get());
  SIZE extent{};
  const int length = caption ? lstrlenA(caption) : 0;
  if (length) tsl::TextExtentUtf8(screen.get(), std::string_view(caption, static_cast<size_t>(length)), &extent);
  return extent.cx + 14;
}

}  // namespace modbase
