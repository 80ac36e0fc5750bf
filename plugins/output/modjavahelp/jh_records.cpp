// The JavaHelp settings records: their types, the attributes of each
// written and read with one format (so the two never disagree) and their
// defaults. The record messages are the engines' shared ones; the property
// pages are in jh_pages.cpp.
// Why it looks like h2_records.cpp: every engine's records are handled by
// one code (plugins/shared/engine_settings_records.h); what each engine
// keeps is only its own data (its types, their attribute formats and
// defaults, the lookup of its settings) and the record procs it exports
// by name, which cannot be shared between modules.
#include "plugins/output/modjavahelp/jh_records.h"

#include "common/text/text_format.h"
#include "common/records/xml_attributes_parse.h"
#include "common/text/string_resource.h"
#include "plugins/output/modjavahelp/jh_pages.h"
#include "plugins/output/modjavahelp/modjavahelp_string_ids.h"
#include "plugins/shared/engine_settings_records.h"

namespace modjavahelp {

namespace {

// ReadAttributes and WriteAttributes have no case for this type and answer 1 for it, so the type
// and percent named in this format are never filled in by either of them.
const RecordDescriptor kWindowDescriptor = {"javahelp-window", "type=\"%d\" percent=\"%d\"",
                                            REC_JAVAHELP_WINDOW};
// The conversions run in the order of the argument lists in WriteAttributes and ReadAttributes. A
// new attribute has to be added at the same place in all three, or values land in the wrong
// fields. The attr flags go out in hexadecimal: JHTARGET_INCLUDE with JHTARGET_MAXIMIZED is 1 + 16
// = 17, written as "#11".
const RecordDescriptor kTargetDescriptor = {
    "jhtarget",
    "module=\"%d\" item=\"%d\" attr=\"#%X\" x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\"",
    REC_JHTARGET};
// Each %s takes one argument when written but two when read, the buffer and its size.
const RecordDescriptor kTabsDescriptor = {
    "jhtabs", "attrib=\"#%X\" contents=\"%s\" index=\"%s\" search=\"%s\"", REC_JHTABS};
const RecordDescriptor kPopupDescriptor = {"jhpopup", "aw=\"%d\" ah=\"%d\" pw=\"%d\" ph=\"%d\"",
                                           REC_JHPOPUP};

// These two lists have to agree with FindJhSettings, which looks for the tabs under the contents
// pane and for the popup sizes and the watermark under the main pane. A type moved to the other
// list would no longer be where that lookup searches.
const int16_t kContentsPaneProperties[] = {REC_JHTABS};
const int16_t kMainPaneProperties[] = {REC_WATERMARK, REC_JHPOPUP};

// In the order the engine registers them.
const tslplugin::RecordTypeInfo kTypes[] = {
    {{REC_JAVAHELP_WINDOW, RecordSize<JhWindowData>(), kJhMainPaneImage,
      kJhMainPaneOrder, RECORD_FIXED},
     IDD_JH_WINDOW,
     DoJHWindowMsgs,
     &kWindowDescriptor},
    {{REC_JHTARGET, RecordSize<JhTargetData>(), 46, 323, 768}, IDD_JH_TARGET, DoJHTargetMsgs, &kTargetDescriptor},
    {{REC_JHTABS, RecordSize<JhTabsData>(), 40, 324, 0}, IDD_JH_TABS, DoJHTabsMsgs, &kTabsDescriptor},
    {{REC_JHPOPUP, RecordSize<JhPopupData>(), 40, 325, 0}, IDD_JH_POPUP, DoJHPopupMsgs, &kPopupDescriptor},
};

// Passes on the result of FormatXmlAttributes; the unnamed last parameter is not needed by any
// JavaHelp type.
int WriteAttributes(char* out, size_t size, const RecordNode* record, const char*) {
  switch (record->type) {
    case REC_JHTARGET: {
      const auto* d = RecordData<JhTargetData>(record);
      return FormatXmlAttributes(out, size, kTargetDescriptor.format, d->module, d->item, d->attr, d->x,
                                 d->y, d->width, d->height);
    }
    case REC_JHTABS: {
      const auto* d = RecordData<JhTabsData>(record);
      return FormatXmlAttributes(out, size, kTabsDescriptor.format, d->attrib, d->contents, d->index,
                                 d->search);
    }
    case REC_JHPOPUP: {
      const auto* d = RecordData<JhPopupData>(record);
      return FormatXmlAttributes(out, size, kPopupDescriptor.format, d->aw, d->ah, d->pw, d->ph);
    }
    // Reached by the pane records: the answer is 1 and out is left untouched, so a caller cannot
    // take 1 as a sign that text was written.
    default:
      return 1;
  }
}

// Fills the record's data in place from the attribute text, with the same format strings that
// WriteAttributes uses.
int ReadAttributes(RecordNode* record, const char* values) {
  switch (record->type) {
    case REC_JHTARGET: {
      auto* d = RecordData<JhTargetData>(record);
      return ParseXmlAttributesBounded(values, kTargetDescriptor.format, &d->module, &d->item, &d->attr,
                                       &d->x, &d->y, &d->width, &d->height);
    }
    case REC_JHTABS: {
      auto* d = RecordData<JhTabsData>(record);
      // The sizeof expressions give 129 bytes each because the three texts are arrays inside the
      // record. If they became pointers, the limits would silently shrink to the size of a
      // pointer.
      return ParseXmlAttributesBounded(values, kTabsDescriptor.format, &d->attrib, d->contents,
                                       sizeof d->contents, d->index, sizeof d->index, d->search,
                                       sizeof d->search);
    }
    case REC_JHPOPUP: {
      auto* d = RecordData<JhPopupData>(record);
      return ParseXmlAttributesBounded(values, kPopupDescriptor.format, &d->aw, &d->ah, &d->pw, &d->ph);
    }
    default:
      return 1;
  }
}

// The text is emptied first, so it is a valid empty string even if the load writes nothing. That
// needs a buffer of at least one byte.
void LoadText(UINT id, char* out, int size) {
  out[0] = 0;
  LoadStringUtf8(Instance(), id, out, size);
}

// Only a target uses parent. The pane records fall to the default case and get nothing here; their
// width share comes in through CreateDefaultSettings.
void SetDefaults(RecordNode* record, const RecordNode* parent) {
  switch (record->type) {
    case REC_JHTARGET:
      tslplugin::SetTargetWindowDefaults(RecordData<JhTargetData>(record), MODULE_MODJAVAHELP,
                                         JHTARGET_INCLUDE, parent);
      break;
    case REC_JHTABS: {
      auto* d = RecordData<JhTabsData>(record);
      // All three tabs are on by default: 1 + 2 + 4 = 7, which the format writes as "#7".
      d->attrib = JHTABS_CONTENTS | JHTABS_INDEX | JHTABS_SEARCH;
      LoadText(IDS_TAB_CONTENTS, d->contents, sizeof d->contents);
      LoadText(IDS_TAB_INDEX, d->index, sizeof d->index);
      LoadText(IDS_TAB_SEARCH, d->search, sizeof d->search);
      break;
    }
    // The values follow the member order of JhPopupData: 200 by 100 for aw and ah, 300 by 150 for
    // pw and ph.
    case REC_JHPOPUP:
      *RecordData<JhPopupData>(record) = {200, 100, 300, 150};
      break;
    default:
      break;
  }
}

}  // namespace

// The initialiser is positional, so its order must follow the members of EngineRecords. Both panes
// share the type REC_JAVAHELP_WINDOW and differ by image, 47 for contents and 46 for main, so the
// two image constants must stay distinct.
const tslplugin::EngineRecords kJhRecords = {
    kTypes,
    REC_JAVAHELP_WINDOW,
    {kJhContentsPaneImage, kJhContentsPaneOrder, kContentsPaneProperties, IDS_CONTENTS_PANE},
    {kJhMainPaneImage, kJhMainPaneOrder, kMainPaneProperties, IDS_MAIN_PANE},
    REC_JHTARGET,
    IDS_ENGINE_NAME,
    WriteAttributes,
    ReadAttributes,
    SetDefaults,
    PageAnswer,
};

void RegisterEngineRecords() { tslplugin::RegisterRecordTypes(kJhRecords); }

RecordNode* NewJhRecord(int16_t type) { return tslplugin::NewRecordOf(kJhRecords, type); }

RecordNode* CreateDefaultSettings(int contentsPercent) {
  // Only 1 to 99 is kept, so that both panes get some width; 100 becomes 33 just as 0 does.
  if (contentsPercent <= 0 || contentsPercent >= 100) contentsPercent = kJhDefaultContentsPercent;
  return tslplugin::CreatePaneRecords(kJhRecords, contentsPercent);
}

// The panes are found first because the property lookups start from them. The result holds
// pointers into the list, not copies, so it must not outlive those records.
JhSettings FindJhSettings(RecordNode* settingsList) {
  JhSettings s{};
  const tslplugin::PaneRecords panes = tslplugin::FindPaneRecords(kJhRecords, settingsList);
  s.contentsPane = panes.contents;
  s.mainPane = panes.main;
  s.tabs = tslplugin::FindPropertyData<JhTabsData>(s.contentsPane, REC_JHTABS);
  s.popup = tslplugin::FindPropertyData<JhPopupData>(s.mainPane, REC_JHPOPUP);
  s.watermark = tslplugin::FindPropertyOf(s.mainPane, REC_WATERMARK);
  return s;
}

}  // namespace modjavahelp

using modjavahelp::kJhRecords;

extern "C" {
// The four exported procedures differ only in the record type they hand to the shared handler.
// Each must pass the type it is paired with in kTypes, or messages for one record would be handled
// as another's.
INT_PTR CALLBACK DoJHWindowMsgs(HWND c, UINT m, WPARAM w, LPARAM l) {
  return tslplugin::EngineRecordMessage(kJhRecords, REC_JAVAHELP_WINDOW, c, m, w, l);
}
INT_PTR CALLBACK DoJHTargetMsgs(HWND c, UINT m, WPARAM w, LPARAM l) {
  return tslplugin::EngineRecordMessage(kJhRecords, REC_JHTARGET, c, m, w, l);
}
INT_PTR CALLBACK DoJHTabsMsgs(HWND c, UINT m, WPARAM w, LPARAM l) {
  return tslplugin::EngineRecordMessage(kJhRecords, REC_JHTABS, c, m, w, l);
}
INT_PTR CALLBACK DoJHPopupMsgs(HWND c, UINT m, WPARAM w, LPARAM l) {
  return tslplugin::EngineRecordMessage(kJhRecords, REC_JHPOPUP, c, m, w, l);
}
}
