// The pages of a bar's look: a font face and size, bits of the record's
// attr (bold, italic, 3-D, alignment) and six colour fields (automatic
// when none is chosen). The menu bar's colours and the toolbar's colours
// are laid out alike: attr, face, size, six colours.
#pragma once

#include <windows.h>

#include <cstdint>

#include "interfaces/modbase.h"

namespace modtoc {

struct LookData {
  int32_t attr;
  char font[68];
  int32_t size;
  COLORREF colors[6];
};

struct LookBit {
  int control;  // a check box or radio button
  int32_t bit;
};

struct LookPage {
  int fontControl;
  int sizeControl;
  const LookBit* bits;
  int bitCount;
  const int* colorControls;  // one per colour, in the record's order
  // A radio button checked when none of `noneMask` is set (0: none).
  int noneControl;
  int32_t noneMask;
};

// The page's dialog messages; false for those it leaves alone. Apply
// stores what changed and tells the host only then.
bool LookPageMessage(const LookPage& layout, HWND page, UINT message, LPARAM lParam, INT_PTR* result);

}  // namespace modtoc
