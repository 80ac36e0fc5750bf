// The record messages of the HTML Help settings records: write, read,
// create with defaults, verify the panes and label them. Each type's
// attribute list is written and read with one format, so the two never
// disagree. Every other message goes to the type's property page.
#include "plugins/output/modchm/hh_records.h"

#include <commctrl.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>

#include "common/text_format.h"
#include "common/xml_attributes_parse.h"
#include "plugins/output/modchm/modchm_string_ids.h"

namespace modchm {

namespace {

const RecordDescriptor kAlinkDescriptor = {"hhalink", "text=\"%s\"", REC_HHALINK};
const RecordDescriptor kPagesDescriptor = {
    "hhpages",
    "contents=\"%s\" index=\"%s\" face=\"%s\" size=\"%d\" attrib=\"#%X\" base=\"%s\"",
    REC_HHPAGES};
const RecordDescriptor kXFormatDescriptor = {"hhxformat", "attrib=\"#%X\"", REC_HHXFORMAT};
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

// The engine's seven first, in the order it registers them.
const TypeInfo kTypes[] = {
    {REC_HTMLHELP_WINDOW, SizeOf<HhWindowData>(), kMainPaneImage, 204, RECORD_FIXED, 4203,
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
    {REC_HHPAGES, SizeOf<HhPagesData>(), 40, 202, 0, 4201, DoHHPagesMsgs, &kPagesDescriptor},
    {REC_HHXFORMAT, SizeOf<HhXFormatData>(), 40, 210, 0, 4210, DoHHXFormatMsgs,
     &kXFormatDescriptor},
    // Allocated at the size its text field needs rounded up, as projects
    // of other builds expect.
    {REC_HHALINK, 172, 40, 201, 0, 4200, DoAlinkMsgs, &kAlinkDescriptor},
};

void Register(std::initializer_list<int16_t> types) {
  for (int16_t type : types) {
    for (const TypeInfo& info : kTypes) {
      if (info.type == type)
        tslplugin::RegisterRecordType(info.type, info.dialogId, info.proc, info.descriptor);
    }
  }
}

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
    case REC_HHALINK:
      FormatXmlAttributes(out, size, kAlinkDescriptor.format, RecordData<HhAlinkData>(record)->text);
      break;
    case REC_HHPAGES: {
      const auto* d = RecordData<HhPagesData>(record);
      FormatXmlAttributes(out, size, kPagesDescriptor.format, d->contents, d->index, d->face,
                          d->size, d->attrib, d->base);
      break;
    }
    case REC_HHXFORMAT:
      FormatXmlAttributes(out, size, kXFormatDescriptor.format,
                          RecordData<HhXFormatData>(record)->attrib);
      break;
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
    case REC_HHALINK: {
      auto* d = RecordData<HhAlinkData>(record);
      ParseXmlAttributesBounded(values, kAlinkDescriptor.format, d->text, sizeof d->text);
      break;
    }
    case REC_HHPAGES: {
      auto* d = RecordData<HhPagesData>(record);
      ParseXmlAttributesBounded(values, kPagesDescriptor.format, d->contents, sizeof d->contents,
                                d->index, sizeof d->index, d->face, sizeof d->face, &d->size,
                                &d->attrib, d->base, sizeof d->base);
      break;
    }
    case REC_HHXFORMAT:
      ParseXmlAttributesBounded(values, kXFormatDescriptor.format,
                                &RecordData<HhXFormatData>(record)->attrib);
      break;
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
      d->attr = system ? 0u : static_cast<uint32_t>(HHTARGET_INCLUDE);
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
    case REC_HHALINK: {
      const std::string text = LoadModuleString(IDS_RELATED_TOPICS);
      CopyText(RecordData<HhAlinkData>(record)->text, sizeof(HhAlinkData::text), text.c_str());
      break;
    }
    case REC_HHPAGES: {
      auto* d = RecordData<HhPagesData>(record);
      CopyText(d->contents, sizeof d->contents, "Contents");
      CopyText(d->index, sizeof d->index, "Index");
      CopyText(d->face, sizeof d->face, "MS Sans Serif");
      d->size = 8;
      d->attrib = HHPAGES_BOLD | HHPAGES_TOOLBAR;
      CopyText(d->base, sizeof d->base, ".");
      break;
    }
    case REC_HHXFORMAT:
      RecordData<HhXFormatData>(record)->attrib = kDefaultControlStyle;
      break;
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
      tslplugin::AppendPropertyTo(parent, record);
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
      // The writer hands the record over in lParam, not as the context.
      if (lParam && wParam)
        WriteAttributes(reinterpret_cast<TagWriter*>(wParam), reinterpret_cast<RecordNode*>(lParam));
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
      return HhPageMessage(type, context, message, wParam, lParam);
  }
}

RecordNode* NewPane(int32_t image, int32_t order, int32_t percent) {
  const tsldesigner::PaneShape shape{REC_HTMLHELP_WINDOW, SizeOf<HhWindowData>(), order};
  return tsldesigner::NewPaneRecord(shape, image, percent);
}

}  // namespace

void RegisterEngineRecords() {
  Register({REC_HTMLHELP_WINDOW, REC_HHTARGET, REC_HHBUTTONS, REC_HHTABS, REC_HHFORMAT, REC_HHFONT,
            REC_HHSIZE});
}

void RegisterContentsStyleRecords() { Register({REC_HHPAGES, REC_HHFONT, REC_HHXFORMAT}); }

void RegisterFooterRecords() { Register({REC_HHALINK}); }

RecordNode* NewHhRecord(int16_t type) {
  const TypeInfo* info = InfoOf(type);
  if (!info) return nullptr;
  return tslplugin::NewRecord({info->type, info->size, info->image, info->order, info->flags});
}

RecordNode* EnsureProperty(RecordNode* owner, int16_t type) {
  tslplugin::EnsureRecordUnder(owner, type);
  return FindPropertyOf(owner, type);
}

RecordNode* CreateTocPaneRecord(int32_t percent) {
  RecordNode* pane = NewPane(kContentsPaneImage, 208, percent);
  if (pane) VerifyPane(pane);
  return pane;
}

RecordNode* CreateMainPaneRecord(int32_t percent) {
  RecordNode* pane = NewPane(kMainPaneImage, 204, percent);
  if (pane) VerifyPane(pane);
  return pane;
}

RecordNode* CreateDefaultSettings(int32_t contentsPercent) {
  RecordNode* contents = CreateTocPaneRecord(contentsPercent);
  RecordNode* main = CreateMainPaneRecord(100 - contentsPercent);
  if (!contents || !main) {
    for (RecordNode* pane : {contents, main}) {
      if (pane) Table()->DeleteAllFromLinkedList(&pane);
    }
    return nullptr;
  }
  contents->next = main;
  main->prev = contents;
  return contents;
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
INT_PTR CALLBACK DoAlinkMsgs(HWND c, UINT m, WPARAM w, LPARAM l) {
  return RecordMessage(REC_HHALINK, c, m, w, l);
}
INT_PTR CALLBACK DoHHPagesMsgs(HWND c, UINT m, WPARAM w, LPARAM l) {
  return RecordMessage(REC_HHPAGES, c, m, w, l);
}
INT_PTR CALLBACK DoHHXFormatMsgs(HWND c, UINT m, WPARAM w, LPARAM l) {
  return RecordMessage(REC_HHXFORMAT, c, m, w, l);
}
}
