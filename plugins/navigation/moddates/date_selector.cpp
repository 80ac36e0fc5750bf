// The date selector's calendar: a heading with the month buttons, the
// weekday names and a grid of five weeks that DateSelector.js fills.
#include <cstdio>
#include <string>

#include "common/helpdata/color_text.h"
#include "common/text/script_string.h"
#include "plugins/navigation/moddates/moddates.h"
#include "plugins/navigation/moddates/moddates_string_ids.h"
#include "plugins/shared/plugin_records.h"

namespace moddates {

namespace {

// Writes the calendar into the page being built from one AddDateData record. WriteDateSelector
// drives it: heading, grid, script, style rules, then the pictures. The order matters, because the
// heading opens the outer table that the grid closes, and the script starts the calendar once the
// cells exist. Output goes through the build context's services; only WriteToHtmlFile is required.
// DescribeDateSelector makes a one-line summary of the same record, and CurrentDate gives the date
// from a clock that can be replaced.
constexpr int kWeeks = 5;
constexpr int kDays = 7;
constexpr char kScript[] = "DateSelector.js";
constexpr const char* kPictures[] = {"BtnDateRightUp.gif", "BtnDateRightDown.gif", "BtnDateLeftUp.gif",
                                     "BtnDateLeftDown.gif", "BtnDateNone.gif"};

// While set, it answers CurrentDate in place of the system; null means the system clock.
DateClock g_clock = nullptr;

void Write(BuildContext* context, const std::string& text) {
  context->services.WriteToHtmlFile(context, text.c_str());
}

// Has no case for kNoColor: Background and Declaration rule that value out before they call it.
std::string ColorText(COLORREF color) {
  char text[kColorTextSize] = "";
  FormatColorText(color, text);
  return text;
}

// " bgcolor=\"#RRGGBB\"", nothing for an automatic colour.
std::string Background(COLORREF color) {
  return color == kNoColor ? std::string() : " bgcolor=\"" + ColorText(color) + "\"";
}

// "color:#RRGGBB;" or "background-color:#RRGGBB;", nothing when automatic.
std::string Declaration(const char* property, COLORREF color) {
  return color == kNoColor ? std::string() : std::string(property) + ":" + ColorText(color) + ";";
}

// A file of the installed DateSelector folder copied into the output;
// its link, or empty when the copy failed.
std::string CopyInstalled(BuildContext* context, const char* name, const char* subfolder) {
  if (!context->services.CopyFileToOutput) return "";
  const std::string folder = ProgramFile("DateSelector");
  if (folder.empty()) return "";
  char path[MAX_PATH];
  snprintf(path, sizeof path, "%s\\%s", folder.c_str(), name);
  // The link is built from path after this call, so it carries whatever the service leaves in the
  // buffer.
  if (!context->services.CopyFileToOutput(context, path, subfolder)) return "";
  std::string link = path;
  for (char& c : link) {
    // Links need forward slashes: "files\a.gif" becomes "files/a.gif".
    if (c == '\\') c = '/';
  }
  return link;
}

void WriteHeading(BuildContext* context, const AddDateData& d) {
  Write(context, "<center><table width=\"240px\" cellspacing=\"0\" cellpadding=\"0\" border=\"0\">");
  Write(context, "<tr><td");
  // The cell's tag is left open by the write before and closed by the one after, so that the
  // colour attribute can fall between them or be left out.
  Write(context, Background(d.hb));
  Write(context, "><table border=\"0\" cols=\"3\" width=\"240px\" style=\"border:1px solid black;\">");
  Write(context, "<tr height=\"11px\">");
  Write(context,
        "<tx width=\"10px\"><img id=\"cal_prev\" src=\"./Images/BtnDateLeftUp.gif\" width=\"10\" height=\"11\" "
        "style=\"cursor:pointer;\" onmousedown=\"JavaScript:CalenderDownPrev(this);\" "
        "onmouseup=\"JavaScript:CalenderUpPrev(this);\"></tx>");
  Write(context, "<tx width=\"220px\" id=\"cal_title\" valign=\"center\" class=\"DateSelectorHead\">&nbsp;</tx>");
  Write(context,
        "<tx width=\"10px\"><img id=\"cal_prev\" src=\"./Images/BtnDateRightUp.gif\" width=\"10\" height=\"11\" "
        "style=\"cursor:pointer;\" onmousedown=\"JavaScript:CalenderDownNext(this);\" "
        "onmouseup=\"JavaScript:CalenderUpNext(this);\"></tx>");
  Write(context, "</tr></table></td></tr>");
}

void WriteGrid(BuildContext* context, const AddDateData& d) {
  Write(context, "<tr><td valign=\"top\"");
  Write(context, Background(d.bb));
  Write(context,
        "><table cols=\"7\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\" width=\"240px\" "
        "style=\"border:1px solid black;padding:0px 3px 0px 3px;\">");
  Write(context, "<tr>");
  for (int day = 0; day < kDays; ++day) {
    // The seven names must have consecutive string ids, starting at IDS_MODDATES_WEEKDAYS in the
    // order of the columns.
    const std::string name = tslplugin::LoadModuleString(IDS_MODDATES_WEEKDAYS + day);
    Write(context, "<tx" + Background(d.hb) + " width=\"30px\" class=\"DateSelectorHead\">" + name + "</tx>");
  }
  Write(context, "</tr>");
  for (int week = 0; week < kWeeks; ++week) {
    Write(context, "<tr>");
    for (int day = 0; day < kDays; ++day) {
      char cell[64];
      // The column comes before the week: the last cell, day 6 of week 4, is id_cell64. Both are
      // single digits, so ids stay unique, and the text of 39 characters fits the buffer.
      snprintf(cell, sizeof cell, "<tx id=\"id_cell%d%d\" width=\"30px\" class=\"", day, week);
      Write(context, cell);
      // Columns 5 and 6, the last two, take the weekend class, so the weekday strings have to end
      // with the weekend.
      Write(context, day >= 5 ? "DateSelectorEnd" : "DateSelectorBody");
      Write(context, "\" style=\"");
      // The first column has no left line of its own, since the table's border already draws one
      // there.
      if (day > 0) Write(context, "border-left:1px solid black;");
      Write(context, "border-top:1px solid black;");
      Write(context, "\">&nbsp;</tx>");
    }
    Write(context, "</tr>");
  }
  Write(context, "</table></td></tr></table></center>");
}

void WriteScript(BuildContext* context, const AddDateData& d) {
  // The file is linked before the inline script, so that what it defines is loaded when
  // CalendarInitialise is called.
  const std::string script = CopyInstalled(context, kScript, "");
  Write(context, "<script type=\"text/javascript\" src=\"" + script + "\"></script>");
  Write(context, "<script type=\"text/javascript\">");
  Write(context, "<!--\r\n");
  // The handlers are the author's script: they go into a string literal.
  Write(context, "  var sOnSelDay=\"" + ScriptString(d.onday) + "\";\r\n");
  Write(context, "  var sOnSelMonth=\"" + ScriptString(d.onmonth) + "\";\r\n");
  const bool today = d.attr & DATE_START_TODAY;
  Write(context, "  var wStartYear=" + std::to_string(today ? 0 : d.sy) + ";\r\n");
  // Months are stored from 0 and written from 1, which leaves 0 free for "start at the current
  // date": sm 4 is written as 5, and with DATE_START_TODAY both year and month are written as 0.
  Write(context, "  var wStartMonth=" + std::to_string(today ? 0 : d.sm + 1) + ";\r\n");
  Write(context, std::string("  var fDaySelect=") + ((d.attr & DATE_DAILY_SELECTION) ? "true" : "false") + ";\r\n");
  Write(context, "  CalendarInitialise();\r\n");
  Write(context, "//-->");
  Write(context, "</script>");
}

// Automatic weekend and chosen-day colours fall back to the body's. When the body's colour is
// automatic too, Declaration adds nothing and the rule sets no colour. Without the style service
// the function does nothing.
void AddCss(BuildContext* context, const AddDateData& d) {
  if (!context->services.AddCssStringRecord) return;
  const std::string body = "margin:0cm;text-align:right;font-family:Verdana;font-size:10.0pt;";
  const struct {
    const char* selector;
    std::string declarations;
  } rules[] = {
      {"td.DateSelectorHead", "margin:0cm;text-align:center;font-family:Verdana;font-size:10.0pt;font-weight:bold;" +
                                  Declaration("color", d.ht) + Declaration("background-color", d.hb)},
      {"td.DateSelectorBody", body + Declaration("color", d.bt) + Declaration("background-color", d.bb)},
      {"td.DateSelectorEnd", body + Declaration("color", d.bw != kNoColor ? d.bw : d.bt) +
                                 Declaration("background-color", d.bb)},
      {"td.DateSelectorSel", body + Declaration("color", d.dt != kNoColor ? d.dt : d.bt) +
                                 Declaration("background-color", d.db != kNoColor ? d.db : d.bb)},
  };
  for (const auto& rule : rules) {
    context->services.AddCssStringRecord(context, rule.selector, rule.declarations.c_str());
  }
}

}  // namespace

// Null puts the system clock back.
void SetDateClock(DateClock clock) { g_clock = clock; }

SYSTEMTIME CurrentDate() {
  if (g_clock) return g_clock();
  SYSTEMTIME now{};
  GetSystemTime(&now);
  return now;
}

void WriteDateSelector(RecordNode* owner, BuildContext* context) {
  RecordNode* record = tslplugin::FindPropertyOf(owner, REC_ADD_DATE);
  // Write calls WriteToHtmlFile unchecked, so its absence has to end the work here, before the
  // first piece is written.
  if (!record || !context || !context->services.WriteToHtmlFile) return;
  const AddDateData& d = *RecordData<AddDateData>(record);
  WriteHeading(context, d);
  WriteGrid(context, d);
  WriteScript(context, d);
  AddCss(context, d);
  // The returned links are dropped: a picture that cannot be copied does not stop the others.
  for (const char* picture : kPictures) CopyInstalled(context, picture, context->imageFolder);
}

// Returns the number of characters stored, without the terminator.
int DescribeDateSelector(const RecordNode* record, char* text, size_t size) {
  const AddDateData& d = *RecordData<AddDateData>(record);
  std::string when;
  if (d.attr & DATE_START_TODAY) {
    when = tslplugin::LoadModuleString(IDS_MODDATES_CURRENT_DATE);
  } else {
    // A month outside 0 to 11 is shown as the first one, so that the string id stays within the
    // twelve names: 12 gives the name at index 0.
    const int month = d.sm >= 0 && d.sm < 12 ? d.sm : 0;
    when = tslplugin::LoadModuleString(IDS_MODDATES_MONTHS + month) + " " + std::to_string(d.sy);
  }
  const std::string format = tslplugin::LoadModuleString(IDS_MODDATES_PAGE_INFO);
  // The resource text is itself the format, so it must hold exactly one %s, for the date.
  const int length = snprintf(text, size, format.c_str(), when.c_str());
  // snprintf returns the length the whole text would have: 40 characters in a buffer of 32 are
  // reported as the 31 that were kept. A formatting error gives 0.
  return length < 0 ? 0 : (static_cast<size_t>(length) < size ? length : static_cast<int>(size) - 1);
}

}  // namespace moddates
