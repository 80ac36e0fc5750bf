/*
 * Turns a contents frame's records into plain values for the tabs and the page colour. In both
 * lookups the first record found decides. Without one, the tabs keep their defaults and the
 * caller's colour stays untouched.
 */
#include "plugins/navigation/modtocplus/frame_settings.h"

#include <cstring>

#include "host/records/builtin_types.h"
#include "plugins/shared/plugin_records.h"
#include "interfaces/record_flags.h"

namespace modtocplus {

TabsSettings TabsOf(RecordNode* frame) {
  TabsSettings tabs;
  RecordNode* record = tslplugin::FindPropertyOf(frame, REC_TSL_TABS);
  if (!record) record = tslplugin::FindPropertyOf(frame, REC_TSL_JTABS);
  if (record) {
    const auto* data = RecordData<TslTabsData>(record);
    tabs.attrib = data->attrib;
    tabs.face.assign(data->face, strnlen(data->face, sizeof data->face));
    tabs.size = static_cast<uint16_t>(data->size);
    tabs.color = data->color;
  }
  return tabs;
}

bool PageColorOf(RecordNode* frame, COLORREF* color) {
  if (RecordNode* watermark = tslplugin::FindPropertyOf(frame, REC_WATERMARK)) {
    // A watermark without a chosen colour ends the search here; the background colour record is
    // then not consulted.
    if (!(watermark->flags & BKCOLOR_CHOSEN)) return false;
    *color = RecordData<WatermarkData>(watermark)->color;
    return true;
  }
  if (RecordNode* background = tslplugin::FindPropertyOf(frame, REC_BKCOLOR)) {
    if (!(background->flags & BKCOLOR_CHOSEN)) return false;
    *color = RecordData<BkColorData>(background)->color;
    return true;
  }
  return false;
}

}  // namespace modtocplus
