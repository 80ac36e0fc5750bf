// The HTML Help settings records: their types, the attributes of each
// written and read with one format (so the two never disagree) and their
// defaults. The record messages are the engines' shared ones; every other
// message goes to the type's property page (hh_pages.cpp).
#include "plugins/output/modchm/hh_records.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>

#include "common/text/text_format.h"
#include "common/records/xml_attributes_parse.h"
#include "plugins/output/modchm/modchm_string_ids.h"

namespace modchm {

namespace {

// The placeholders of these formats are matched by position to the argument lists in
// WriteAttributes and ReadAttributes below. A new or moved attribute therefore needs the same
// change in the format, in the writing case and in the reading case of its type.
const RecordDescriptor kAlinkDescriptor = {"hhalink", "text=\"%s\"", REC_HHALINK};
// The attribute order is that of the element, not of the struct: attrib is the first field of
// HhPagesData but the fifth placeholder here. The two argument lists have to follow the format.
const RecordDescriptor kPagesDescriptor = {
    "hhpages",
    "contents=\"%s\" index=\"%s\" face=\"%s\" size=\"%d\" attrib=\"#%X\" base=\"%s\"",
    REC_HHPAGES};
const RecordDescriptor kXFormatDescriptor = {"hhxformat", "attrib=\"#%X\"", REC_HHXFORMAT};
// WriteAttributes and ReadAttributes have no case for this type, so both answer 1 for it without
// using this format. HhWindowData has a field for the percent but none for "type".
const RecordDescriptor kWindowDescriptor = {"htmlhelp-window", "type=\"%d\" percent=\"%d\"",
                                            REC_HTMLHELP_WINDOW};
// The caption is fourth here, while in HhTargetData it comes after the numbers: the 32-bit layout
// puts it at 68 - 40 = 28 bytes into the data.
const RecordDescriptor kTargetDescriptor = {
    "hhtarget",
    "module=\"%d\" item=\"%d\" attr=\"#%X\" caption=\"%s\" x=\"%d\" y=\"%d\" width=\"%d\" "
    "height=\"%d\"",
    REC_HHTARGET};
// The "lang" attribute carries the record's charset field, here and in hhfont.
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

// The properties that belong to each pane, handed on through the two pane entries of kHhRecords.
// The background colour and the watermark have no entry in kTypes, so this table supplies no
// descriptor or message procedure for them.
const int16_t kContentsPaneTypes[] = {REC_BKCOLOR, REC_HHFORMAT, REC_HHTABS, REC_HHFONT};
const int16_t kMainPaneTypes[] = {REC_WATERMARK, REC_HHBUTTONS, REC_HHSIZE};

// The engine's seven first, in the order it registers them.
const tslplugin::RecordTypeInfo kTypes[] = {
    {{REC_HTMLHELP_WINDOW, RecordSize<HhWindowData>(), kMainPaneImage, 204, RECORD_FIXED}, 4203, DoHHWindowMsgs, &kWindowDescriptor},
    {{REC_HHTARGET, RecordSize<HhTargetData>(), 46, 211, 768}, 4211, DoHHTargetMsgs, &kTargetDescriptor},
    {{REC_HHBUTTONS, RecordSize<HhButtonsData>(), 40, 205, 0}, 4204, DoHHButtonsMsgs, &kButtonsDescriptor},
    {{REC_HHTABS, RecordSize<HhTabsData>(), 40, 206, 0}, 4206, DoHHTabsMsgs, &kTabsDescriptor},
    {{REC_HHFORMAT, RecordSize<HhFormatData>(), 40, 207, 0}, 4207, DoHHFormatMsgs, &kFormatDescriptor},
    {{REC_HHFONT, RecordSize<HhFontData>(), 40, 203, 0}, 4208, DoHHFontMsgs, &kFontDescriptor},
    {{REC_HHSIZE, RecordSize<HhSizeData>(), 40, 209, 0}, 4209, DoHHSizeMsgs, &kSizeDescriptor},
    {{REC_HHPAGES, RecordSize<HhPagesData>(), 40, 202, 0}, 4201, DoHHPagesMsgs, &kPagesDescriptor},
    {{REC_HHXFORMAT, RecordSize<HhXFormatData>(), 40, 210, 0}, 4210, DoHHXFormatMsgs, &kXFormatDescriptor},
    // Allocated at the size its text field needs rounded up, as projects
    // of other builds expect.
    {{REC_HHALINK, 172, 40, 201, 0}, 4200, DoAlinkMsgs, &kAlinkDescriptor},
};

// Fills a fixed text field of a record. snprintf cuts the text to size - 1 bytes and ends it with
// a null, so the 25 bytes of HhPagesData::contents take at most 24 of text. A null text gives an
// empty field.
void CopyText(char* out, size_t size, const char* text) {
  snprintf(out, size, "%s", text ? text : "");
}

// Picks the data type and the format by the record's type and answers what the formatter answers.
// The unnamed last parameter is not used; it is there for the signature that kHhRecords expects of
// its writer.
int WriteAttributes(char* out, size_t size, const RecordNode* record, const char*) {
  switch (record->type) {
    case REC_HHTARGET: {
      const auto* d = RecordData<HhTargetData>(record);
      return FormatXmlAttributes(out, size, kTargetDescriptor.format, d->module, d->item, d->attr,
                                 d->caption, d->x, d->y, d->width, d->height);
    }
    case REC_HHTABS: {
      const auto* d = RecordData<HhTabsData>(record);
      return FormatXmlAttributes(out, size, kTabsDescriptor.format, d->attrib, d->face, d->size,
                                 d->charset);
    }
    case REC_HHFORMAT:
      return FormatXmlAttributes(out, size, kFormatDescriptor.format,
                                 RecordData<HhFormatData>(record)->attrib);
    case REC_HHBUTTONS: {
      const auto* d = RecordData<HhButtonsData>(record);
      return FormatXmlAttributes(out, size, kButtonsDescriptor.format, d->attrib, d->text1, d->url1,
                                 d->text2, d->url2);
    }
    case REC_HHFONT: {
      const auto* d = RecordData<HhFontData>(record);
      return FormatXmlAttributes(out, size, kFontDescriptor.format, d->face, d->size, d->charset);
    }
    case REC_HHSIZE: {
      const auto* d = RecordData<HhSizeData>(record);
      return FormatXmlAttributes(out, size, kSizeDescriptor.format, d->attrib, d->x, d->y, d->width,
                                 d->height, d->caption);
    }
    case REC_HHALINK:
      return FormatXmlAttributes(out, size, kAlinkDescriptor.format, RecordData<HhAlinkData>(record)->text);
    case REC_HHPAGES: {
      const auto* d = RecordData<HhPagesData>(record);
      return FormatXmlAttributes(out, size, kPagesDescriptor.format, d->contents, d->index, d->face,
                                 d->size, d->attrib, d->base);
    }
    case REC_HHXFORMAT:
      return FormatXmlAttributes(out, size, kXFormatDescriptor.format,
                                 RecordData<HhXFormatData>(record)->attrib);
    // A type without attributes of its own here, such as the window panes, leaves the buffer
    // untouched.
    default:
      return 1;
  }
}

// The counterpart of WriteAttributes: it parses straight into the record's data. Numbers are
// passed as addresses, and each text buffer is followed at once by its size, which has no
// placeholder in the format. The sizeof is right only because the fields are arrays inside the
// record; for a pointer it would give the pointer's size.
int ReadAttributes(RecordNode* record, const char* values) {
  switch (record->type) {
    case REC_HHTARGET: {
      auto* d = RecordData<HhTargetData>(record);
      return ParseXmlAttributesBounded(values, kTargetDescriptor.format, &d->module, &d->item, &d->attr,
                                       d->caption, sizeof d->caption, &d->x, &d->y, &d->width,
                                       &d->height);
    }
    case REC_HHTABS: {
      auto* d = RecordData<HhTabsData>(record);
      return ParseXmlAttributesBounded(values, kTabsDescriptor.format, &d->attrib, d->face,
                                       sizeof d->face, &d->size, &d->charset);
    }
    case REC_HHFORMAT:
      return ParseXmlAttributesBounded(values, kFormatDescriptor.format,
                                       &RecordData<HhFormatData>(record)->attrib);
    case REC_HHBUTTONS: {
      auto* d = RecordData<HhButtonsData>(record);
      // Four texts with four sizes: every pair must stay together and in the order of the format,
      // or a url would be bounded by the size of a shorter label.
      return ParseXmlAttributesBounded(values, kButtonsDescriptor.format, &d->attrib, d->text1,
                                       sizeof d->text1, d->url1, sizeof d->url1, d->text2,
                                       sizeof d->text2, d->url2, sizeof d->url2);
    }
    case REC_HHFONT: {
      auto* d = RecordData<HhFontData>(record);
      return ParseXmlAttributesBounded(values, kFontDescriptor.format, d->face, sizeof d->face, &d->size,
                                       &d->charset);
    }
    case REC_HHSIZE: {
      auto* d = RecordData<HhSizeData>(record);
      return ParseXmlAttributesBounded(values, kSizeDescriptor.format, &d->attrib, &d->x, &d->y,
                                       &d->width, &d->height, d->caption, sizeof d->caption);
    }
    case REC_HHALINK: {
      auto* d = RecordData<HhAlinkData>(record);
      return ParseXmlAttributesBounded(values, kAlinkDescriptor.format, d->text, sizeof d->text);
    }
    case REC_HHPAGES: {
      auto* d = RecordData<HhPagesData>(record);
      return ParseXmlAttributesBounded(values, kPagesDescriptor.format, d->contents, sizeof d->contents,
                                       d->index, sizeof d->index, d->face, sizeof d->face, &d->size,
                                       &d->attrib, d->base, sizeof d->base);
    }
    case REC_HHXFORMAT:
      return ParseXmlAttributesBounded(values, kXFormatDescriptor.format,
                                       &RecordData<HhXFormatData>(record)->attrib);
    default:
      return 1;
  }
}

// Assigns only the fields named in each case. The others, such as the x and y of hhsize, the
// charset of the fonts or the button labels and urls, keep what the record already holds. A pane
// record has no case and is left as it is.
void SetDefaults(RecordNode* record, const RecordNode* parent) {
  switch (record->type) {
    case REC_HHTARGET:
      // The one case that needs the parent. The shared helper fills the record, told by the module
      // number and HHTARGET_INCLUDE which engine it is for.
      tslplugin::SetTargetWindowDefaults(RecordData<HhTargetData>(record), MODULE_MODCHM,
                                         HHTARGET_INCLUDE, parent);
      break;
    case REC_HHTABS: {
      auto* d = RecordData<HhTabsData>(record);
      d->attrib = HHTABS_CONTENTS | HHTABS_INDEX | HHTABS_SEARCH;
      CopyText(d->face, sizeof d->face, "MS Sans Serif");
      d->size = 8;
      break;
    }
    case REC_HHFORMAT:
      RecordData<HhFormatData>(record)->attrib = kDefaultTreeStyle;
      break;
    case REC_HHBUTTONS:
      RecordData<HhButtonsData>(record)->attrib = HHBUTTONS_TEXT | HHBUTTONS_PRINT | HHBUTTONS_OPTIONS | HHBUTTONS_BACK | HHBUTTONS_HIDE;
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
      // The default comes from the module's string resources. The local string keeps the text
      // alive until CopyText has copied it into the record, cut to 128 bytes if it is longer.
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
      // The two bits make 1 | 0x10 = 0x11, which the "#%X" of the format stands for as #11.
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

}  // namespace

// What the shared record code needs to know of this engine, filled by position, so the order must
// stay that of EngineRecords. Both panes are records of REC_HTMLHELP_WINDOW and differ by their
// image and property list. The three attribute functions above are reached through the pointers
// stored here. The header's extern declaration gives this const object external linkage; without
// it the name would be local to this source.
const tslplugin::EngineRecords kHhRecords = {
    kTypes,
    REC_HTMLHELP_WINDOW,
    {kContentsPaneImage, 208, kContentsPaneTypes, IDS_CONTENTS_PANE},
    {kMainPaneImage, 204, kMainPaneTypes, IDS_MAIN_PANE},
    REC_HHTARGET,
    IDS_ENGINE_NAME,
    WriteAttributes,
    ReadAttributes,
    SetDefaults,
    HhPageMessage,
};

// Names the types to take out of kTypes, in the same order as the first seven entries there. The
// other three are left to the two functions below.
void RegisterEngineRecords() {
  tslplugin::RegisterRecordTypes(kHhRecords, {REC_HTMLHELP_WINDOW, REC_HHTARGET, REC_HHBUTTONS, REC_HHTABS, REC_HHFORMAT, REC_HHFONT,
                                              REC_HHSIZE});
}

// REC_HHFONT is in the engine's list as well: both kinds of settings use the same font record and
// procedure.
void RegisterContentsStyleRecords() {
  tslplugin::RegisterRecordTypes(kHhRecords, {REC_HHPAGES, REC_HHFONT, REC_HHXFORMAT});
}

void RegisterFooterRecords() { tslplugin::RegisterRecordTypes(kHhRecords, {REC_HHALINK}); }

RecordNode* NewHhRecord(int16_t type) { return tslplugin::NewRecordOf(kHhRecords, type); }

// The result of the first call is not used. Looking the property up afterwards gives the same
// answer whether it was there before or has just been made, and null if there is still none.
RecordNode* EnsureProperty(RecordNode* owner, int16_t type) {
  tslplugin::EnsureRecordUnder(owner, type);
  return FindPropertyOf(owner, type);
}

// Differs from CreateMainPaneRecord only in the pane entry, which decides the image and the
// properties the new record gets.
RecordNode* CreateTocPaneRecord(int32_t percent) {
  return tslplugin::NewPaneRecordOf(kHhRecords, kHhRecords.contentsPane, percent);
}

RecordNode* CreateMainPaneRecord(int32_t percent) {
  return tslplugin::NewPaneRecordOf(kHhRecords, kHhRecords.mainPane, percent);
}

RecordNode* CreateDefaultSettings(int32_t contentsPercent) {
  return tslplugin::CreatePaneRecords(kHhRecords, contentsPercent);
}

namespace {

// What the contents and index files read of the record that holds the
// contents' settings.
void ReadContentsProperties(HhSettings& s) {
  // Reads from s.contentsPane, so the caller must set that first. tabs and tabsMutable point to
  // the same data; only the second allows a change, and a change made through it shows in both.
  s.tabsMutable = tslplugin::FindPropertyData<HhTabsData>(s.contentsPane, REC_HHTABS);
  s.tabs = s.tabsMutable;
  s.font = tslplugin::FindPropertyData<HhFontData>(s.contentsPane, REC_HHFONT);
  s.format = tslplugin::FindPropertyData<HhFormatData>(s.contentsPane, REC_HHFORMAT);
  // Kept as the record itself, not as a pointer to its data like the other settings.
  s.bkcolor = FindPropertyOf(s.contentsPane, REC_BKCOLOR);
}

}  // namespace

HhSettings ContentsStyleSettings(RecordNode* frame) {
  // The empty braces set every pointer to null. mainPane, buttons and size are never assigned here
  // and stay null, so code that serves both kinds of settings has to test them.
  HhSettings s{};
  s.contentsPane = frame;
  ReadContentsProperties(s);
  return s;
}

HhSettings FindHhSettings(RecordNode* settingsList) {
  HhSettings s{};
  // The panes come first because each property is looked up under its own pane: tabs, font, format
  // and colour under the contents pane, buttons and size under the main pane.
  const tslplugin::PaneRecords panes = tslplugin::FindPaneRecords(kHhRecords, settingsList);
  s.contentsPane = panes.contents;
  s.mainPane = panes.main;
  ReadContentsProperties(s);
  s.buttons = tslplugin::FindPropertyData<HhButtonsData>(s.mainPane, REC_HHBUTTONS);
  s.size = tslplugin::FindPropertyData<HhSizeData>(s.mainPane, REC_HHSIZE);
  return s;
}

}  // namespace modchm

namespace {

// The common way of all exported procedures below: it adds kHhRecords and the record type to the
// message. The shared handler can then reach this engine's attribute functions, defaults and page
// procedure through that table.
INT_PTR RecordMessage(int16_t type, HWND context, UINT message, WPARAM wParam, LPARAM lParam) {
  return tslplugin::EngineRecordMessage(modchm::kHhRecords, type, context, message, wParam,
                                        lParam);
}

}  // namespace

extern "C" {
// A window procedure's signature has no room for a record type, so each type has an exported
// procedure that supplies it. kTypes holds their addresses, and a new type needs both an entry
// there and a procedure here. This one serves both panes, which share one type.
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
// Serves the one type that RegisterFooterRecords registers.
INT_PTR CALLBACK DoAlinkMsgs(HWND c, UINT m, WPARAM w, LPARAM l) {
  return RecordMessage(REC_HHALINK, c, m, w, l);
}
// This type and REC_HHXFORMAT are registered by RegisterContentsStyleRecords and not with the
// engine's seven.
INT_PTR CALLBACK DoHHPagesMsgs(HWND c, UINT m, WPARAM w, LPARAM l) {
  return RecordMessage(REC_HHPAGES, c, m, w, l);
}
INT_PTR CALLBACK DoHHXFormatMsgs(HWND c, UINT m, WPARAM w, LPARAM l) {
  return RecordMessage(REC_HHXFORMAT, c, m, w, l);
}
}
