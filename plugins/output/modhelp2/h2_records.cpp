// The Help 2 settings records: their types, the attributes of each written
// and read with one format (so the two never disagree) and their defaults.
// The record messages are the engines' shared ones; the property pages are
// in h2_pages.cpp.
// Why it looks like jh_records.cpp: every engine's records are handled by
// one code (plugins/shared/engine_settings_records.h); what each engine
// keeps is only its own data (its types, their attribute formats and
// defaults, the lookup of its settings) and the record procs it exports
// by name, which cannot be shared between modules.
#include "plugins/output/modhelp2/h2_records.h"

#include "common/text/text_format.h"
#include "common/records/xml_attributes_parse.h"
#include "plugins/output/modhelp2/h2_pages.h"
#include "plugins/output/modhelp2/modhelp2_string_ids.h"
#include "plugins/shared/engine_settings_records.h"

namespace modhelp2 {

namespace {

const RecordDescriptor kWindowDescriptor = {"help2-window", "type=\"%d\" percent=\"%d\"",
                                            REC_HELP2_WINDOW};
const RecordDescriptor kTocDescriptor = {
    "h2toc", "attrib=\"#%X\" font=\"%s\" size=\"%d\" lang=\"%d\"", REC_H2TOC};
const RecordDescriptor kOptionsDescriptor = {"h2options", "attrib=\"#%X\"", REC_H2OPTIONS};
const RecordDescriptor kNameDescriptor = {"h2name", "name=\"%s\" desc=\"%s\"", REC_H2NAME};

constexpr char kDefaultFont[] = "MS Sans Serif";
constexpr int32_t kDefaultFontSize = 8;

const int16_t kContentsPaneProperties[] = {REC_H2TOC};
const int16_t kMainPaneProperties[] = {REC_WATERMARK, REC_H2OPTIONS, REC_H2NAME};

// In the order the engine registers them.
const tslplugin::RecordTypeInfo kTypes[] = {
    {{REC_HELP2_WINDOW, RecordSize<H2WindowData>(), kH2MainPaneImage, kH2MainPaneOrder,
      RECORD_FIXED},
     IDD_H2_WINDOW,
     DoH2WindowMsgs,
     &kWindowDescriptor},
    {{REC_H2TOC, RecordSize<H2TocData>(), 40, 303, 0}, IDD_H2_TOC, DoH2TocMsgs, &kTocDescriptor},
    {{REC_H2OPTIONS, RecordSize<H2OptionsData>(), 40, 304, 0}, IDD_H2_OPTIONS, DoH2OptionsMsgs, &kOptionsDescriptor},
    {{REC_H2NAME, RecordSize<H2NameData>(), 40, 305, 0}, IDD_H2_NAME, DoH2NameMsgs, &kNameDescriptor},
};

int WriteAttributes(char* out, size_t size, const RecordNode* record, const char*) {
  switch (record->type) {
    case REC_H2TOC: {
      const auto* d = RecordData<H2TocData>(record);
      return FormatXmlAttributes(out, size, kTocDescriptor.format, d->attrib, d->font, d->size,
                                 d->charset);
    }
    case REC_H2OPTIONS:
      return FormatXmlAttributes(out, size, kOptionsDescriptor.format,
                                 RecordData<H2OptionsData>(record)->attrib);
    case REC_H2NAME: {
      const auto* d = RecordData<H2NameData>(record);
      return FormatXmlAttributes(out, size, kNameDescriptor.format, d->name, d->desc);
    }
    default:
      return 1;
  }
}

int ReadAttributes(RecordNode* record, const char* values) {
  switch (record->type) {
    case REC_H2TOC: {
      auto* d = RecordData<H2TocData>(record);
      return ParseXmlAttributesBounded(values, kTocDescriptor.format, &d->attrib, d->font,
                                       sizeof d->font, &d->size, &d->charset);
    }
    case REC_H2OPTIONS:
      return ParseXmlAttributesBounded(values, kOptionsDescriptor.format,
                                       &RecordData<H2OptionsData>(record)->attrib);
    case REC_H2NAME: {
      auto* d = RecordData<H2NameData>(record);
      return ParseXmlAttributesBounded(values, kNameDescriptor.format, d->name, sizeof d->name, d->desc,
                                       sizeof d->desc);
    }
    default:
      return 1;
  }
}

void SetDefaults(RecordNode* record, const RecordNode*) {
  switch (record->type) {
    case REC_H2TOC: {
      auto* d = RecordData<H2TocData>(record);
      lstrcpynA(d->font, kDefaultFont, sizeof d->font);
      d->size = kDefaultFontSize;
      break;
    }
    case REC_H2OPTIONS:
      RecordData<H2OptionsData>(record)->attrib = H2OPTIONS_FULL_TEXT;
      break;
    default:
      break;
  }
}

}  // namespace

// Help 2 has no window of its own below a project's link targets.
const tslplugin::EngineRecords kH2Records = {
    kTypes,
    REC_HELP2_WINDOW,
    {kH2ContentsPaneImage, kH2ContentsPaneOrder, kContentsPaneProperties, IDS_CONTENTS_PANE},
    {kH2MainPaneImage, kH2MainPaneOrder, kMainPaneProperties, IDS_MAIN_PANE},
    0,
    0,
    WriteAttributes,
    ReadAttributes,
    SetDefaults,
    PageAnswer,
};

void RegisterEngineRecords() { tslplugin::RegisterRecordTypes(kH2Records); }

RecordNode* NewH2Record(int16_t type) { return tslplugin::NewRecordOf(kH2Records, type); }

RecordNode* CreateDefaultSettings(int32_t contentsPercent) {
  if (contentsPercent <= 0 || contentsPercent >= 100)
    contentsPercent = tsldesigner::kDefaultContentsPercent;
  return tslplugin::CreatePaneRecords(kH2Records, contentsPercent);
}

H2Settings FindH2Settings(RecordNode* settingsList) {
  H2Settings s{};
  const tslplugin::PaneRecords panes = tslplugin::FindPaneRecords(kH2Records, settingsList);
  s.contentsPane = panes.contents;
  s.mainPane = panes.main;
  s.toc = tslplugin::FindPropertyData<H2TocData>(s.contentsPane, REC_H2TOC);
  s.options = tslplugin::FindPropertyData<H2OptionsData>(s.mainPane, REC_H2OPTIONS);
  s.name = tslplugin::FindPropertyData<H2NameData>(s.mainPane, REC_H2NAME);
  s.watermark = tslplugin::FindPropertyOf(s.mainPane, REC_WATERMARK);
  return s;
}

}  // namespace modhelp2

using modhelp2::kH2Records;

extern "C" {
INT_PTR CALLBACK DoH2WindowMsgs(HWND c, UINT m, WPARAM w, LPARAM l) {
  return tslplugin::EngineRecordMessage(kH2Records, REC_HELP2_WINDOW, c, m, w, l);
}
INT_PTR CALLBACK DoH2TocMsgs(HWND c, UINT m, WPARAM w, LPARAM l) {
  return tslplugin::EngineRecordMessage(kH2Records, REC_H2TOC, c, m, w, l);
}
INT_PTR CALLBACK DoH2OptionsMsgs(HWND c, UINT m, WPARAM w, LPARAM l) {
  return tslplugin::EngineRecordMessage(kH2Records, REC_H2OPTIONS, c, m, w, l);
}
INT_PTR CALLBACK DoH2NameMsgs(HWND c, UINT m, WPARAM w, LPARAM l) {
  return tslplugin::EngineRecordMessage(kH2Records, REC_H2NAME, c, m, w, l);
}
}
