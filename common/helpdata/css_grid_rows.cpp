/*
 * Turns string-table texts into property grid rows and fills a list box from a row. The loader
 * parses consecutive strings; the flags set in parsing later decide whether filling enumerates
 * fonts, splits the stored choices or adds nothing.
 */
#include "common/helpdata/css_grid_rows.h"

#include <cstring>

#include "common/win/handles.h"
#include "common/dialogs/list_text.h"
#include "common/text/string_resource.h"

CssGridRow ParseCssGridRow(UINT id, const char* text) {
  CssGridRow row = {id, text, "", PRF_BOLD};
  const char* comma = strchr(text, ',');
  if (!comma) return row;
  row.name.assign(text, comma);
  // Only the first comma splits: "float,left,right" gives the name "float" and the choices
  // "left,right".
  const std::string rest = comma + 1;
  // A single code letter names an editor; anything else is a list of choices.
  if (rest == "C") {
    row.flags = PRF_COLOR;
  } else if (rest == "E") {
    row.flags = 0;
  } else if (rest == "F") {
    row.flags = kCssFontRow;
  } else if (rest == "U") {
    row.flags = PRF_FILE;
  } else {
    row.flags = PRF_CHOICES;
    row.choices = rest;
  }
  return row;
}

std::vector<CssGridRow> LoadCssGridRows(HINSTANCE module, UINT firstId) {
  std::vector<CssGridRow> rows;
  char text[512];
  // An id that wraps to 0 falls below a nonzero firstId and ends the loop.
  for (UINT id = firstId; id >= firstId && LoadStringUtf8(module, id, text, sizeof text) > 0; ++id)
    rows.push_back(ParseCssGridRow(id, text));
  return rows;
}

void FillCssGridChoices(HWND list, const CssGridRow& row) {
  // Must come before the PRF_CHOICES test, which a font row would also pass with its empty
  // choices.
  if (row.flags == kCssFontRow) {
    LOGFONTA font = {};
    font.lfCharSet = DEFAULT_CHARSET;
    const tsl::WindowDc screen(nullptr);
    EnumFontFamiliesExA(screen.get(), &font, reinterpret_cast<FONTENUMPROCA>(EnumFontFamExListProc),
                        reinterpret_cast<LPARAM>(list), 0);
    return;
  }
  if (!(row.flags & PRF_CHOICES)) return;
  size_t start = 0;
  while (start <= row.choices.size()) {
    size_t end = row.choices.find(',', start);
    if (end == std::string::npos) end = row.choices.size();
    std::string choice = row.choices.substr(start, end - start);
    if (!choice.empty()) tsl::AddListText(list, choice.c_str());
    start = end + 1;
  }
}

const char* CssGridDisplayName(const CssGridRow& row) {
  const char* colon = strchr(row.name.c_str(), ':');
  // The result points into row.name, so it lasts only while that string is unchanged.
  return colon ? colon + 1 : row.name.c_str();
}
