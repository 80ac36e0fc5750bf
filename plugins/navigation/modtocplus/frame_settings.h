// What the contents frame's records say about the look of the contents
// control and the applet, as the data files and the designer's preview
// both read it.
#pragma once

#include <cstdint>
#include <string>

#include "common/helpdata/color_text.h"
#include "interfaces/modbase.h"
#include "plugins/navigation/modtocplus/modtocplus.h"

namespace modtocplus {

// The frame's tabs record (the control's, else the applet's), or the
// defaults without one.
struct TabsSettings {
  uint32_t attrib = TABS_FIND | TABS_INDEX | TABS_SINGLE_INDEX_TOPIC;
  std::string face = "MS Sans Serif";
  uint16_t size = 9;
  COLORREF color = kNoColor;
};
TabsSettings TabsOf(RecordNode* frame);

// The page colour: the watermark's, else the background colour's, when
// that record's colour is set; false leaves color alone.
bool PageColorOf(RecordNode* frame, COLORREF* color);

}  // namespace modtocplus
