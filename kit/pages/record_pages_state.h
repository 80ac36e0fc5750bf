// What the record pages share while the kit runs: the record of every
// property sheet's Help tab (property_sheet.cpp) and the text a child
// grid's cell shows, which the grid reads after its request returns
// (child_grid_page.cpp). Kept in the kit's context.
#pragma once

#include <string>

#include "interfaces/records.h"

namespace kit {

struct RecordPagesState {
  // Only the header: its order is the help context of the sheet's record.
  RecordNode helpPage;
  std::string gridCellText;
};

}  // namespace kit
