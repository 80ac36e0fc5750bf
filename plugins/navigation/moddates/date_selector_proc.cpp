// AddonDateSelectorProc: the date selector add-on (MODULE_MODDATES, its first add-on proc) and
// the record messages of its add-date record.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "common/files/buffered_file.h"
#include "common/helpdata/color_text.h"
#include "common/text/text_format.h"
#include "common/records/xml_attributes_parse.h"
#include "plugins/navigation/moddates/moddates.h"
#include "plugins/navigation/moddates/moddates_string_ids.h"
#include "plugins/shared/addon_proc.h"
#include "plugins/shared/engine_settings_records.h"
#include "plugins/shared/plugin_records.h"

namespace moddates {

namespace {

constexpr int32_t kDateOrder = 551;
constexpr int32_t kDateImage = 40;
constexpr int kDatePage = 1500;

const RecordDescriptor kDateDescriptor = {
    "add-date",
    "attr=\"%d\" sy=\"%d\" sm=\"%d\" ht=\"#%X\" hb=\"#%X\" bt=\"#%X\" bw=\"#%X\" bb=\"#%X\" dt=\"#%X\" "
    "db=\"#%X\" prev=\"%s\" next=\"%s\" onday=\"%s\" onmonth=\"%s\"",
    REC_ADD_DATE};

const tslplugin::RecordTypeInfo kTypes[] = {
    {{REC_ADD_DATE, RecordSize<AddDateData>(), kDateImage, kDateOrder, 0}, kDatePage, DoAddDateMsgs, &kDateDescriptor},
};

int WriteAttributes(char* out, size_t size, const RecordNode* record, const char*) {
  const auto* d = RecordData<AddDateData>(record);
  return FormatXmlAttributes(out, size, kDateDescriptor.format, d->attr, d->sy, d->sm,
                             d->ht, d->hb, d->bt, d->bw, d->bb, d->dt, d->db, d->prev, d->next, d->onday, d->onmonth);
}

int ReadAttributes(RecordNode* record, const char* values) {
  auto* d = RecordData<AddDateData>(record);
  return ParseXmlAttributesBounded(values, kDateDescriptor.format, &d->attr, &d->sy, &d->sm, &d->ht, &d->hb,
                                   &d->bt, &d->bw, &d->bb, &d->dt, &d->db, d->prev, sizeof d->prev, d->next,
                                   sizeof d->next, d->onday, sizeof d->onday, d->onmonth, sizeof d->onmonth);
}

void SetDefaults(RecordNode* record, const RecordNode*) {
  auto* d = RecordData<AddDateData>(record);
  const SYSTEMTIME now = CurrentDate();
  d->sy = now.wYear;
  d->sm = now.wMonth - 1;
  d->ht = 0xFFFFFF;
  d->hb = 0;
  d->bt = 0;
  d->bw = 255;
  d->bb = kNoColor;
  d->dt = 0xFFFFFF;
  d->db = 0x800000;
  snprintf(d->prev, sizeof d->prev, "%s", tslplugin::LoadModuleString(IDS_MODDATES_PREVIOUS).c_str());
  snprintf(d->next, sizeof d->next, "%s", tslplugin::LoadModuleString(IDS_MODDATES_NEXT).c_str());
}

// A loaded record takes a year the page could have given and a month of
// the year: the calendar's script counts from the month written for it,
// and a month beyond December would start it in another year.
void VerifyDate(RecordNode* record) {
  auto* d = RecordData<AddDateData>(record);
  d->sy = std::clamp(d->sy, kFirstYear, kLastYear);
  d->sm = std::clamp(d->sm, 0, 11);
}

// One plain property record of the add-on's owner.
const tslplugin::EngineRecords kRecords = {
    kTypes,
    0,
    {},
    {},
    0,
    0,
    WriteAttributes,
    ReadAttributes,
    SetDefaults,
    DatePageMessage,
};

const tslplugin::AddonKind kAddon = {&kRecords, REC_ADD_DATE, IDS_MODDATES_NAME, kDateOrder,
                                     DescribeDateSelector, WriteDateSelector, VerifyDate};

}  // namespace

}  // namespace moddates

using namespace moddates;

extern "C" INT_PTR CALLBACK DoAddDateMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam) {
  return tslplugin::AddonRecordMessage(kAddon, context, message, wParam, lParam);
}

extern "C" LRESULT TSL_API AddonDateSelectorProc(LPARAM context, UINT message, WPARAM p1, LPARAM p2) {
  return tslplugin::AddonMessage(kAddon, context, message, p1, p2);
}
