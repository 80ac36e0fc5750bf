// The record messages of the Help 2 settings records: write, read, create
// with defaults, verify the panes and label them. Each type's attribute
// list is written and read with one format, so the two never disagree.
// The property pages are in h2_pages.cpp.
#include "plugins/output/modhelp2/h2_records.h"

#include <commctrl.h>

#include "common/text_format.h"
#include "common/xml_attributes_parse.h"
#include "plugins/output/modhelp2/h2_pages.h"
#include "plugins/output/modhelp2/modhelp2_string_ids.h"
#include "plugins/shared/plugin_records.h"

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

struct TypeInfo {
  tslplugin::RecordShape shape;
  int dialogId;
  RecordPageProc proc;
  const RecordDescriptor* descriptor;
};

template <typename T>
constexpr unsigned SizeOf() {
  return static_cast<unsigned>(sizeof(RecordNode) + sizeof(T));
}

// In the order the engine registers them.
const TypeInfo kTypes[] = {
    {{REC_HELP2_WINDOW, SizeOf<H2WindowData>(), kH2MainPaneImage, kH2MainPaneOrder, 1024},
     IDD_H2_WINDOW, DoH2WindowMsgs, &kWindowDescriptor},
    {{REC_H2TOC, SizeOf<H2TocData>(), 40, 303, 0}, IDD_H2_TOC, DoH2TocMsgs, &kTocDescriptor},
    {{REC_H2OPTIONS, SizeOf<H2OptionsData>(), 40, 304, 0}, IDD_H2_OPTIONS, DoH2OptionsMsgs,
     &kOptionsDescriptor},
    {{REC_H2NAME, SizeOf<H2NameData>(), 40, 305, 0}, IDD_H2_NAME, DoH2NameMsgs,
     &kNameDescriptor},
};

const TypeInfo* InfoOf(int16_t type) {
  for (const TypeInfo& info : kTypes) {
    if (info.shape.type == type) return &info;
  }
  return nullptr;
}

void WriteAttributes(TagWriter* writer, const RecordNode* record) {
  char* out = writer->attributes;
  const size_t size = kTagAttributeBytes;
  out[0] = 0;
  switch (record->type) {
    case REC_HELP2_WINDOW:
      FormatXmlAttributes(out, size, kWindowDescriptor.format, record->image,
                          RecordData<H2WindowData>(record)->percent);
      break;
    case REC_H2TOC: {
      const auto* d = RecordData<H2TocData>(record);
      FormatXmlAttributes(out, size, kTocDescriptor.format, d->attrib, d->font, d->size,
                          d->charset);
      break;
    }
    case REC_H2OPTIONS:
      FormatXmlAttributes(out, size, kOptionsDescriptor.format,
                          RecordData<H2OptionsData>(record)->attrib);
      break;
    case REC_H2NAME: {
      const auto* d = RecordData<H2NameData>(record);
      FormatXmlAttributes(out, size, kNameDescriptor.format, d->name, d->desc);
      break;
    }
    default:
      break;
  }
}

void SetPaneKind(RecordNode* pane, bool contents) {
  pane->image = contents ? kH2ContentsPaneImage : kH2MainPaneImage;
  pane->order = contents ? kH2ContentsPaneOrder : kH2MainPaneOrder;
}

RecordNode* ReadRecord(int16_t type, const TagReader* reader) {
  RecordNode* record = NewH2Record(type);
  if (!record || !reader) return record;
  const char* values = reader->token;
  switch (type) {
    case REC_HELP2_WINDOW: {
      int32_t kind = kH2MainPaneImage;
      ParseXmlAttributesBounded(values, kWindowDescriptor.format, &kind,
                                &RecordData<H2WindowData>(record)->percent);
      SetPaneKind(record, kind == kH2ContentsPaneImage);
      break;
    }
    case REC_H2TOC: {
      auto* d = RecordData<H2TocData>(record);
      ParseXmlAttributesBounded(values, kTocDescriptor.format, &d->attrib, d->font,
                                sizeof d->font, &d->size, &d->charset);
      break;
    }
    case REC_H2OPTIONS:
      ParseXmlAttributesBounded(values, kOptionsDescriptor.format,
                                &RecordData<H2OptionsData>(record)->attrib);
      break;
    case REC_H2NAME: {
      auto* d = RecordData<H2NameData>(record);
      ParseXmlAttributesBounded(values, kNameDescriptor.format, d->name, sizeof d->name, d->desc,
                                sizeof d->desc);
      break;
    }
    default:
      break;
  }
  return record;
}

void SetDefaults(RecordNode* record) {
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

RecordNode* CreateRecord(int16_t type, RecordNode* parent) {
  if (type == REC_HELP2_WINDOW) return nullptr;  // the engine makes the panes
  RecordNode* record = NewH2Record(type);
  if (!record) return nullptr;
  SetDefaults(record);
  if (parent) tslplugin::AppendPropertyTo(parent, record);
  return record;
}

// A pane saved without some of its records gets them back.
void VerifyPane(RecordNode* pane) {
  if (pane->image == kH2ContentsPaneImage) {
    tslplugin::EnsureRecordUnder(pane, REC_H2TOC);
  } else {
    tslplugin::EnsureRecordUnder(pane, REC_WATERMARK);
    tslplugin::EnsureRecordUnder(pane, REC_H2OPTIONS);
    tslplugin::EnsureRecordUnder(pane, REC_H2NAME);
  }
}

void Label(const RecordNode* record, LPARAM info) {
  auto* display = reinterpret_cast<NMTVDISPINFOA*>(info);
  if (!display || !display->item.pszText) return;
  const UINT id =
      record && record->image == kH2ContentsPaneImage ? IDS_CONTENTS_PANE : IDS_MAIN_PANE;
  LoadStringA(Instance(), id, display->item.pszText, display->item.cchTextMax);
}

}  // namespace

INT_PTR RecordMessage(int16_t type, HWND context, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* record = reinterpret_cast<RecordNode*>(context);
  switch (message) {
    case RECM_WRITE:
      // The writer hands the record in lParam.
      if (lParam && wParam) {
        WriteAttributes(reinterpret_cast<TagWriter*>(wParam),
                        reinterpret_cast<const RecordNode*>(lParam));
      }
      return 0;
    case RECM_READ:
      return reinterpret_cast<INT_PTR>(ReadRecord(type, reinterpret_cast<TagReader*>(wParam)));
    case RECM_CREATE:
      return reinterpret_cast<INT_PTR>(CreateRecord(type, reinterpret_cast<RecordNode*>(lParam)));
    case RECM_VERIFY:
      if (type == REC_HELP2_WINDOW && record) VerifyPane(record);
      return 0;
    case RECM_GETLABEL:
      if (type == REC_HELP2_WINDOW) {
        Label(record, lParam);
        return 1;
      }
      return 0;
    default:
      return 0;
  }
}

bool IsRecordMessage(UINT message) {
  return message == RECM_WRITE || message == RECM_READ || message == RECM_CREATE ||
         message == RECM_VERIFY || message == RECM_GETLABEL;
}

void RegisterEngineRecords() {
  for (const TypeInfo& info : kTypes)
    tslplugin::RegisterRecordType(info.shape.type, info.dialogId, info.proc, info.descriptor);
}

RecordNode* NewH2Record(int16_t type) {
  const TypeInfo* info = InfoOf(type);
  return info ? tslplugin::NewRecord(info->shape) : nullptr;
}

RecordNode* CreateDefaultSettings(int32_t contentsPercent) {
  if (contentsPercent <= 0 || contentsPercent >= 100)
    contentsPercent = tsldesigner::kDefaultContentsPercent;
  RecordNode* contents = NewH2Record(REC_HELP2_WINDOW);
  RecordNode* main = NewH2Record(REC_HELP2_WINDOW);
  if (!contents || !main) {
    if (contents) Table()->FreeMemory(contents);
    if (main) Table()->FreeMemory(main);
    return nullptr;
  }
  SetPaneKind(contents, true);
  SetPaneKind(main, false);
  RecordData<H2WindowData>(contents)->percent = contentsPercent;
  RecordData<H2WindowData>(main)->percent = 100 - contentsPercent;
  RecordNode* head = nullptr;
  Table()->AppendToLinkedList(&head, nullptr, contents, nullptr);
  Table()->AppendToLinkedList(&head, nullptr, main, nullptr);
  VerifyPane(contents);
  VerifyPane(main);
  return head;
}

H2Settings FindH2Settings(RecordNode* settingsList) {
  H2Settings s{};
  for (RecordNode* r = settingsList; r; r = r->next) {
    if (r->type != REC_HELP2_WINDOW) continue;
    if (r->image == kH2ContentsPaneImage && !s.contentsPane) s.contentsPane = r;
    if (r->image != kH2ContentsPaneImage && !s.mainPane) s.mainPane = r;
  }
  if (RecordNode* r = tslplugin::FindPropertyOf(s.contentsPane, REC_H2TOC))
    s.toc = RecordData<H2TocData>(r);
  if (RecordNode* r = tslplugin::FindPropertyOf(s.mainPane, REC_H2OPTIONS))
    s.options = RecordData<H2OptionsData>(r);
  if (RecordNode* r = tslplugin::FindPropertyOf(s.mainPane, REC_H2NAME))
    s.name = RecordData<H2NameData>(r);
  s.watermark = tslplugin::FindPropertyOf(s.mainPane, REC_WATERMARK);
  return s;
}

}  // namespace modhelp2
