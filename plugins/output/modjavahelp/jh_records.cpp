// The record messages of the JavaHelp settings records: write, read,
// create with defaults, verify the panes and label them. Each type's
// attribute list is written and read with one format, so the two never
// disagree. The property pages are in jh_pages.cpp.
#include "plugins/output/modjavahelp/jh_records.h"

#include <commctrl.h>

#include <cstdio>

#include "common/text_format.h"
#include "common/xml_attributes_parse.h"
#include "plugins/output/modjavahelp/jh_pages.h"
#include "plugins/output/modjavahelp/modjavahelp_string_ids.h"
#include "plugins/shared/plugin_records.h"

namespace modjavahelp {

namespace {

const RecordDescriptor kWindowDescriptor = {"javahelp-window", "type=\"%d\" percent=\"%d\"",
                                            REC_JAVAHELP_WINDOW};
const RecordDescriptor kTargetDescriptor = {
    "jhtarget",
    "module=\"%d\" item=\"%d\" attr=\"#%X\" x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\"",
    REC_JHTARGET};
const RecordDescriptor kTabsDescriptor = {
    "jhtabs", "attrib=\"#%X\" contents=\"%s\" index=\"%s\" search=\"%s\"", REC_JHTABS};
const RecordDescriptor kPopupDescriptor = {"jhpopup", "aw=\"%d\" ah=\"%d\" pw=\"%d\" ph=\"%d\"",
                                           REC_JHPOPUP};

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
    {{REC_JAVAHELP_WINDOW, SizeOf<JhWindowData>(), kJhMainPaneImage, kJhMainPaneOrder, 1024},
     IDD_JH_WINDOW, DoJHWindowMsgs, &kWindowDescriptor},
    {{REC_JHTARGET, SizeOf<JhTargetData>(), 46, 323, 768}, IDD_JH_TARGET, DoJHTargetMsgs,
     &kTargetDescriptor},
    {{REC_JHTABS, SizeOf<JhTabsData>(), 40, 324, 0}, IDD_JH_TABS, DoJHTabsMsgs, &kTabsDescriptor},
    {{REC_JHPOPUP, SizeOf<JhPopupData>(), 40, 325, 0}, IDD_JH_POPUP, DoJHPopupMsgs,
     &kPopupDescriptor},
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
    case REC_JAVAHELP_WINDOW:
      FormatXmlAttributes(out, size, kWindowDescriptor.format, record->image,
                          RecordData<JhWindowData>(record)->percent);
      break;
    case REC_JHTARGET: {
      const auto* d = RecordData<JhTargetData>(record);
      FormatXmlAttributes(out, size, kTargetDescriptor.format, d->module, d->item, d->attr, d->x,
                          d->y, d->width, d->height);
      break;
    }
    case REC_JHTABS: {
      const auto* d = RecordData<JhTabsData>(record);
      FormatXmlAttributes(out, size, kTabsDescriptor.format, d->attrib, d->contents, d->index,
                          d->search);
      break;
    }
    case REC_JHPOPUP: {
      const auto* d = RecordData<JhPopupData>(record);
      FormatXmlAttributes(out, size, kPopupDescriptor.format, d->aw, d->ah, d->pw, d->ph);
      break;
    }
    default:
      break;
  }
}

void SetPaneKind(RecordNode* pane, bool contents) {
  pane->image = contents ? kJhContentsPaneImage : kJhMainPaneImage;
  pane->order = contents ? kJhContentsPaneOrder : kJhMainPaneOrder;
}

RecordNode* ReadRecord(int16_t type, const TagReader* reader) {
  RecordNode* record = NewJhRecord(type);
  if (!record || !reader) return record;
  const char* values = reader->token;
  switch (type) {
    case REC_JAVAHELP_WINDOW: {
      int32_t kind = kJhMainPaneImage;
      ParseXmlAttributesBounded(values, kWindowDescriptor.format, &kind,
                                &RecordData<JhWindowData>(record)->percent);
      SetPaneKind(record, kind == kJhContentsPaneImage);
      break;
    }
    case REC_JHTARGET: {
      auto* d = RecordData<JhTargetData>(record);
      ParseXmlAttributesBounded(values, kTargetDescriptor.format, &d->module, &d->item, &d->attr,
                                &d->x, &d->y, &d->width, &d->height);
      break;
    }
    case REC_JHTABS: {
      auto* d = RecordData<JhTabsData>(record);
      ParseXmlAttributesBounded(values, kTabsDescriptor.format, &d->attrib, d->contents,
                                sizeof d->contents, d->index, sizeof d->index, d->search,
                                sizeof d->search);
      break;
    }
    case REC_JHPOPUP: {
      auto* d = RecordData<JhPopupData>(record);
      ParseXmlAttributesBounded(values, kPopupDescriptor.format, &d->aw, &d->ah, &d->pw, &d->ph);
      break;
    }
    default:
      break;
  }
  return record;
}

void LoadText(UINT id, char* out, int size) {
  out[0] = 0;
  LoadStringA(Instance(), id, out, size);
}

void SetDefaults(RecordNode* record, const RecordNode* parent) {
  switch (record->type) {
    case REC_JHTARGET: {
      auto* d = RecordData<JhTargetData>(record);
      d->module = MODULE_MODJAVAHELP;
      d->item = 1;
      // The frame names the browser keeps for itself ("_blank", "_top")
      // are no JavaHelp windows.
      const bool system = parent && parent->type == REC_TARGET &&
                          RecordData<TargetData>(parent)->name[0] == '_';
      d->attr = system ? 0 : JHTARGET_INCLUDE;
      d->x = 10;
      d->y = 10;
      d->width = 80;
      d->height = 120;
      break;
    }
    case REC_JHTABS: {
      auto* d = RecordData<JhTabsData>(record);
      d->attrib = JHTABS_CONTENTS | JHTABS_INDEX | JHTABS_SEARCH;
      LoadText(IDS_TAB_CONTENTS, d->contents, sizeof d->contents);
      LoadText(IDS_TAB_INDEX, d->index, sizeof d->index);
      LoadText(IDS_TAB_SEARCH, d->search, sizeof d->search);
      break;
    }
    case REC_JHPOPUP:
      *RecordData<JhPopupData>(record) = {200, 100, 300, 150};
      break;
    default:
      break;
  }
}

RecordNode* CreateRecord(int16_t type, RecordNode* parent) {
  if (type == REC_JAVAHELP_WINDOW) return nullptr;  // the engine makes the panes
  RecordNode* record = NewJhRecord(type);
  if (!record) return nullptr;
  SetDefaults(record, parent);
  if (parent) {
    if (type == REC_JHTARGET)
      Table()->AppendToLinkedList(&parent->child, parent, record, nullptr);
    else
      tslplugin::AppendPropertyTo(parent, record);
  }
  return record;
}

// A pane saved without some of its records gets them back.
void VerifyPane(RecordNode* pane) {
  if (pane->image == kJhContentsPaneImage) {
    tslplugin::EnsureRecordUnder(pane, REC_JHTABS);
  } else {
    tslplugin::EnsureRecordUnder(pane, REC_WATERMARK);
    tslplugin::EnsureRecordUnder(pane, REC_JHPOPUP);
  }
}

void Label(int16_t type, const RecordNode* record, LPARAM info) {
  auto* display = reinterpret_cast<NMTVDISPINFOA*>(info);
  if (!display || !display->item.pszText) return;
  UINT id = IDS_ENGINE_NAME;
  if (type == REC_JAVAHELP_WINDOW)
    id = record && record->image == kJhContentsPaneImage ? IDS_CONTENTS_PANE : IDS_MAIN_PANE;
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
      if (type == REC_JAVAHELP_WINDOW && record) VerifyPane(record);
      return 0;
    case RECM_GETLABEL:
      if (type == REC_JAVAHELP_WINDOW || type == REC_JHTARGET) {
        Label(type, record, lParam);
        return 1;
      }
      return 0;
    default:
      return 0;
  }
}

void RegisterEngineRecords() {
  for (const TypeInfo& info : kTypes)
    tslplugin::RegisterRecordType(info.shape.type, info.dialogId, info.proc, info.descriptor);
}

RecordNode* NewJhRecord(int16_t type) {
  const TypeInfo* info = InfoOf(type);
  return info ? tslplugin::NewRecord(info->shape) : nullptr;
}

RecordNode* CreateDefaultSettings(int contentsPercent) {
  if (contentsPercent <= 0 || contentsPercent >= 100) contentsPercent = kJhDefaultContentsPercent;
  RecordNode* contents = NewJhRecord(REC_JAVAHELP_WINDOW);
  RecordNode* main = NewJhRecord(REC_JAVAHELP_WINDOW);
  if (!contents || !main) {
    if (contents) Table()->FreeMemory(contents);
    if (main) Table()->FreeMemory(main);
    return nullptr;
  }
  SetPaneKind(contents, true);
  SetPaneKind(main, false);
  RecordData<JhWindowData>(contents)->percent = contentsPercent;
  RecordData<JhWindowData>(main)->percent = 100 - contentsPercent;
  RecordNode* head = nullptr;
  Table()->AppendToLinkedList(&head, nullptr, contents, nullptr);
  Table()->AppendToLinkedList(&head, nullptr, main, nullptr);
  VerifyPane(contents);
  VerifyPane(main);
  return head;
}

JhSettings FindJhSettings(RecordNode* settingsList) {
  JhSettings s{};
  for (RecordNode* r = settingsList; r; r = r->next) {
    if (r->type != REC_JAVAHELP_WINDOW) continue;
    if (r->image == kJhContentsPaneImage && !s.contentsPane) s.contentsPane = r;
    if (r->image != kJhContentsPaneImage && !s.mainPane) s.mainPane = r;
  }
  if (RecordNode* r = tslplugin::FindPropertyOf(s.contentsPane, REC_JHTABS))
    s.tabs = RecordData<JhTabsData>(r);
  if (RecordNode* r = tslplugin::FindPropertyOf(s.mainPane, REC_JHPOPUP))
    s.popup = RecordData<JhPopupData>(r);
  s.watermark = tslplugin::FindPropertyOf(s.mainPane, REC_WATERMARK);
  return s;
}

}  // namespace modjavahelp
