// The record messages of the HTML Help settings records: write, read,
// create with defaults, verify the panes and label them. Each type's
// attribute list is written and read with one format, so the two never
// disagree. The property pages themselves live with the window designer.
#include "plugins/output/modchm/hh_records.h"

#include <commctrl.h>

#include <cstdio>
#include <cstring>

#include "common/text_format.h"
#include "common/xml_attributes_parse.h"
#include "plugins/output/modchm/modchm_string_ids.h"

namespace modchm {

namespace {

const RecordDescriptor kWindowDescriptor = {"htmlhelp-window", "type=\"%d\" percent=\"%d\"",
                                            REC_HTMLHELP_WINDOW};
const RecordDescriptor kTargetDescriptor = {
    "hhtarget",
    "module=\"%d\" item=\"%d\" attr=\"#%X\" caption=\"%s\" x=\"%d\" y=\"%d\" width=\"%d\" "
    "height=\"%d\"",
    REC_HHTARGET};
const RecordDescriptor kTabsDescriptor = {
    "hhtabs", "attrib=\"#%X\" face=\"%s\" size=\"%d\" lang=\"%d\"", REC_HHTABS};
const RecordDescriptor kFormatDescriptor = {"hhformat", "attrib=\"#%X\"", REC_HHFORMAT};
const RecordDescriptor kButtonsDescriptor = {
    "hhbuttons", "attrib=\"#%X\" text1=\"%s\" url1=\"%s\" text2=\"%s\" url2=\"%s\"",
    REC_HHBUTTONS};
const RecordDescriptor kFontDescriptor = {"hhfont", "face=\"%s\" size=\"%d\" lang=\"%d\"",
                                          REC_HHFONT};
const RecordDescriptor kSizeDescriptor = {
    "hhsize", "attrib=\"#%X\" x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\" caption=\"%s\"",
    REC_HHSIZE};

struct TypeInfo {
  int16_t type;
  unsigned size;
  int32_t image;
  int32_t order;
  uint32_t flags;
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
    {REC_HTMLHELP_WINDOW, SizeOf<HhWindowData>(), kMainPaneImage, 204, 1024, 4203,
     DoHHWindowMsgs, &kWindowDescriptor},
    {REC_HHTARGET, SizeOf<HhTargetData>(), 46, 211, 768, 4211, DoHHTargetMsgs,
     &kTargetDescriptor},
    {REC_HHBUTTONS, SizeOf<HhButtonsData>(), 40, 205, 0, 4204, DoHHButtonsMsgs,
     &kButtonsDescriptor},
    {REC_HHTABS, SizeOf<HhTabsData>(), 40, 206, 0, 4206, DoHHTabsMsgs, &kTabsDescriptor},
    {REC_HHFORMAT, SizeOf<HhFormatData>(), 40, 207, 0, 4207, DoHHFormatMsgs,
     &kFormatDescriptor},
    {REC_HHFONT, SizeOf<HhFontData>(), 40, 203, 0, 4208, DoHHFontMsgs, &kFontDescriptor},
    {REC_HHSIZE, SizeOf<HhSizeData>(), 40, 209, 0, 4209, DoHHSizeMsgs, &kSizeDescriptor},
};

const TypeInfo* InfoOf(int16_t type) {
  for (const TypeInfo& info : kTypes) {
    if (info.type == type) return &info;
  }
  return nullptr;
}

void CopyText(char* out, size_t size, const char* text) {
  snprintf(out, size, "%s", text ? text : "");
}

void WriteAttributes(TagWriter* writer, const RecordNode* record) {
  char* out = writer->attributes;
  const size_t size = kTagAttributeBytes;
  out[0] = 0;
  switch (record->type) {
    case REC_HTMLHELP_WINDOW: {
      const auto* d = RecordData<HhWindowData>(record);
      FormatXmlAttributes(out, size, kWindowDescriptor.format, record->image, d->percent);
      break;
    }
    case REC_HHTARGET: {
      const auto* d = RecordData<HhTargetData>(record);
      FormatXmlAttributes(out, size, kTargetDescriptor.format, d->module, d->item, d->attr,
                          d->caption, d->x, d->y, d->width, d->height);
      break;
    }
    case REC_HHTABS: {
      const auto* d = RecordData<HhTabsData>(record);
      FormatXmlAttributes(out, size, kTabsDescriptor.format, d->attrib, d->face, d->size,
                          d->charset);
      break;
    }
    case REC_HHFORMAT:
      FormatXmlAttributes(out, size, kFormatDescriptor.format,
                          RecordData<HhFormatData>(record)->attrib);
      break;
    case REC_HHBUTTONS: {
      const auto* d = RecordData<HhButtonsData>(record);
      FormatXmlAttributes(out, size, kButtonsDescriptor.format, d->attrib, d->text1, d->url1,
                          d->text2, d->url2);
      break;
    }
    case REC_HHFONT: {
      const auto* d = RecordData<HhFontData>(record);
      FormatXmlAttributes(out, size, kFontDescriptor.format, d->face, d->size, d->charset);
      break;
    }
    case REC_HHSIZE: {
      const auto* d = RecordData<HhSizeData>(record);
      FormatXmlAttributes(out, size, kSizeDescriptor.format, d->attrib, d->x, d->y, d->width,
                          d->height, d->caption);
      break;
    }
    default:
      break;
  }
}

RecordNode* ReadRecord(int16_t type, const TagReader* reader) {
  RecordNode* record = NewHhRecord(type);
  if (!record || !reader) return record;
  const char* values = reader->token;
  switch (type) {
    case REC_HTMLHELP_WINDOW: {
      auto* d = RecordData<HhWindowData>(record);
      int32_t image = kMainPaneImage;
      ParseXmlAttributesBounded(values, kWindowDescriptor.format, &image, &d->percent);
      record->image = image == kContentsPaneImage ? kContentsPaneImage : kMainPaneImage;
      record->order = record->image == kContentsPaneImage ? 208 : 204;
      break;
    }
    case REC_HHTARGET: {
      auto* d = RecordData<HhTargetData>(record);
      ParseXmlAttributesBounded(values, kTargetDescriptor.format, &d->module, &d->item, &d->attr,
                                d->caption, sizeof d->caption, &d->x, &d->y, &d->width,
                                &d->height);
      break;
    }
    case REC_HHTABS: {
      auto* d = RecordData<HhTabsData>(record);
      ParseXmlAttributesBounded(values, kTabsDescriptor.format, &d->attrib, d->face,
                                sizeof d->face, &d->size, &d->charset);
      break;
    }
    case REC_HHFORMAT:
      ParseXmlAttributesBounded(values, kFormatDescriptor.format,
                                &RecordData<HhFormatData>(record)->attrib);
      break;
    case REC_HHBUTTONS: {
      auto* d = RecordData<HhButtonsData>(record);
      ParseXmlAttributesBounded(values, kButtonsDescriptor.format, &d->attrib, d->text1,
                                sizeof d->text1, d->url1, sizeof d->url1, d->text2,
                                sizeof d->text2, d->url2, sizeof d->url2);
      break;
    }
    case REC_HHFONT: {
      auto* d = RecordData<HhFontData>(record);
      ParseXmlAttributesBounded(values, kFontDescriptor.format, d->face, sizeof d->face, &d->size,
                                &d->charset);
      break;
    }
    case REC_HHSIZE: {
      auto* d = RecordData<HhSizeData>(record);
      ParseXmlAttributesBounded(values, kSizeDescriptor.format, &d->attrib, &d->x, &d->y,
                                &d->width, &d->height, d->caption, sizeof d->caption);
      break;
    }
    default:
      break;
  }
  return record;
}

void SetDefaults(RecordNode* record, const RecordNode* parent) {
  switch (record->type) {
    case REC_HHTARGET: {
      auto* d = RecordData<HhTargetData>(record);
      d->module = MODULE_MODCHM;
      d->item = 1;
      const bool system = parent && parent->type == REC_TARGET &&
                          RecordData<TargetData>(parent)->name[0] == '_';
      d->attr = system ? 0 : HHTARGET_INCLUDE;
      d->x = 10;
      d->y = 10;
      d->width = 80;
      d->height = 120;
      break;
    }
    case REC_HHTABS: {
      auto* d = RecordData<HhTabsData>(record);
      d->attrib = 0xC0000400;
      CopyText(d->face, sizeof d->face, "MS Sans Serif");
      d->size = 8;
      break;
    }
    case REC_HHFORMAT:
      RecordData<HhFormatData>(record)->attrib = kDefaultTreeStyle;
      break;
    case REC_HHBUTTONS:
      RecordData<HhButtonsData>(record)->attrib = 0x80003006;
      break;
    case REC_HHFONT: {
      auto* d = RecordData<HhFontData>(record);
      CopyText(d->face, sizeof d->face, "MS Sans Serif");
      d->size = 8;
      break;
    }
    case REC_HHSIZE: {
      auto* d = RecordData<HhSizeData>(record);
      d->attrib = HHSIZE_DEFAULT;
      d->width = 800;
      d->height = 600;
      break;
    }
    default:
      break;
  }
}

RecordNode* CreateRecord(int16_t type, RecordNode* parent) {
  if (type == REC_HTMLHELP_WINDOW) return nullptr;  // the engine makes the panes
  RecordNode* record = NewHhRecord(type);
  if (!record) return nullptr;
  SetDefaults(record, parent);
  if (parent) {
    if (type == REC_HHTARGET)
      Table()->AppendToLinkedList(&parent->child, parent, record, nullptr);
    else
      Table()->AppendProperty(&parent->properties, parent, record, nullptr);
  }
  return record;
}

const int16_t kContentsPaneTypes[] = {REC_BKCOLOR, REC_HHFORMAT, REC_HHTABS, REC_HHFONT};
const int16_t kMainPaneTypes[] = {REC_WATERMARK, REC_HHBUTTONS, REC_HHSIZE};

void VerifyPane(RecordNode* pane) {
  if (pane->image == kContentsPaneImage) {
    for (int16_t type : kContentsPaneTypes) EnsureProperty(pane, type);
  } else {
    for (int16_t type : kMainPaneTypes) EnsureProperty(pane, type);
  }
}

void Label(int16_t type, const RecordNode* record, LPARAM info) {
  auto* display = reinterpret_cast<NMTVDISPINFOA*>(info);
  if (!display || !display->item.pszText) return;
  UINT id = 0;
  if (type == REC_HTMLHELP_WINDOW)
    id = record && record->image == kContentsPaneImage ? IDS_CONTENTS_PANE : IDS_MAIN_PANE;
  else if (type == REC_HHTARGET)
    id = IDS_ENGINE_NAME;
  if (id) LoadStringA(Instance(), id, display->item.pszText, display->item.cchTextMax);
}

INT_PTR RecordMessage(int16_t type, HWND context, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* record = reinterpret_cast<RecordNode*>(context);
  switch (message) {
    case RECM_WRITE:
      if (record && wParam) WriteAttributes(reinterpret_cast<TagWriter*>(wParam), record);
      return 0;
    case RECM_READ:
      return reinterpret_cast<INT_PTR>(ReadRecord(type, reinterpret_cast<TagReader*>(wParam)));
    case RECM_CREATE:
      return reinterpret_cast<INT_PTR>(CreateRecord(type, reinterpret_cast<RecordNode*>(lParam)));
    case RECM_VERIFY:
      if (type == REC_HTMLHELP_WINDOW && record) VerifyPane(record);
      return 0;
    case RECM_GETLABEL:
      if (type == REC_HTMLHELP_WINDOW || type == REC_HHTARGET) {
        Label(type, record, lParam);
        return 1;
      }
      return 0;
    default:
      return 0;
  }
}

}  // namespace

void RegisterEngineRecords() {
  if (!Table() || !Table()->RegisterRecordHandler) return;
  for (const TypeInfo& info : kTypes)
    Table()->RegisterRecordHandler(info.type, Instance(), 0, info.proc, info.descriptor);
}

RecordNode* NewHhRecord(int16_t type) {
  const TypeInfo* info = InfoOf(type);
  if (!info || !Table()) return nullptr;
  auto* record = static_cast<RecordNode*>(Table()->AllocateMemory(info->size));
  if (!record) return nullptr;
  record->type = type;
  record->image = info->image;
  record->order = info->order;
  record->flags = info->flags;
  return record;
}

RecordNode* FindPropertyOf(const RecordNode* owner, int16_t type) {
  if (!owner) return nullptr;
  for (RecordNode* property = owner->properties; property; property = property->properties) {
    if (property->type == type) return property;
  }
  return nullptr;
}

RecordNode* EnsureProperty(RecordNode* owner, int16_t type) {
  if (RecordNode* existing = FindPropertyOf(owner, type)) return existing;
  RecordHandler* handler = Table() ? Table()->GetRecordHandlerPntr(type) : nullptr;
  if (!handler) return nullptr;
  return reinterpret_cast<RecordNode*>(
      SendRecordMessage(handler, nullptr, RECM_CREATE, 0, reinterpret_cast<LPARAM>(owner)));
}

RecordNode* CreateDefaultSettings() {
  RecordNode* head = nullptr;
  RecordNode* contents = NewHhRecord(REC_HTMLHELP_WINDOW);
  RecordNode* main = NewHhRecord(REC_HTMLHELP_WINDOW);
  if (!contents || !main) {
    if (contents) Table()->FreeMemory(contents);
    if (main) Table()->FreeMemory(main);
    return nullptr;
  }
  contents->image = kContentsPaneImage;
  contents->order = 208;
  RecordData<HhWindowData>(contents)->percent = 25;
  RecordData<HhWindowData>(main)->percent = 75;
  Table()->AppendToLinkedList(&head, nullptr, contents, nullptr);
  Table()->AppendToLinkedList(&head, nullptr, main, nullptr);
  VerifyPane(contents);
  VerifyPane(main);
  return head;
}

HhSettings FindHhSettings(RecordNode* settingsList) {
  HhSettings s{};
  for (RecordNode* r = settingsList; r; r = r->next) {
    if (r->type != REC_HTMLHELP_WINDOW) continue;
    if (r->image == kContentsPaneImage && !s.contentsPane) s.contentsPane = r;
    if (r->image != kContentsPaneImage && !s.mainPane) s.mainPane = r;
  }
  // The list's order decides where an old project left the images alone.
  if (!s.contentsPane && settingsList && settingsList->type == REC_HTMLHELP_WINDOW)
    s.contentsPane = settingsList;
  if (RecordNode* r = FindPropertyOf(s.contentsPane, REC_HHTABS)) {
    s.tabsMutable = RecordData<HhTabsData>(r);
    s.tabs = s.tabsMutable;
  }
  if (RecordNode* r = FindPropertyOf(s.contentsPane, REC_HHFONT)) s.font = RecordData<HhFontData>(r);
  if (RecordNode* r = FindPropertyOf(s.contentsPane, REC_HHFORMAT))
    s.format = RecordData<HhFormatData>(r);
  s.bkcolor = FindPropertyOf(s.contentsPane, REC_BKCOLOR);
  if (RecordNode* r = FindPropertyOf(s.mainPane, REC_HHBUTTONS))
    s.buttons = RecordData<HhButtonsData>(r);
  if (RecordNode* r = FindPropertyOf(s.mainPane, REC_HHSIZE)) s.size = RecordData<HhSizeData>(r);
  return s;
}

}  // namespace modchm

using modchm::RecordMessage;

extern "C" {
INT_PTR CALLBACK DoHHWindowMsgs(HWND c, UINT m, WPARAM w, LPARAM l) {
  return RecordMessage(REC_HTMLHELP_WINDOW, c, m, w, l);
}
INT_PTR CALLBACK DoHHTargetMsgs(HWND c, UINT m, WPARAM w, LPARAM l) {
  return RecordMessage(REC_HHTARGET, c, m, w, l);
}
INT_PTR CALLBACK DoHHButtonsMsgs(HWND c, UINT m, WPARAM w, LPARAM l) {
  return RecordMessage(REC_HHBUTTONS, c, m, w, l);
}
INT_PTR CALLBACK DoHHTabsMsgs(HWND c, UINT m, WPARAM w, LPARAM l) {
  return RecordMessage(REC_HHTABS, c, m, w, l);
}
INT_PTR CALLBACK DoHHFormatMsgs(HWND c, UINT m, WPARAM w, LPARAM l) {
  return RecordMessage(REC_HHFORMAT, c, m, w, l);
}
INT_PTR CALLBACK DoHHFontMsgs(HWND c, UINT m, WPARAM w, LPARAM l) {
  return RecordMessage(REC_HHFONT, c, m, w, l);
}
INT_PTR CALLBACK DoHHSizeMsgs(HWND c, UINT m, WPARAM w, LPARAM l) {
  return RecordMessage(REC_HHSIZE, c, m, w, l);
}
}
