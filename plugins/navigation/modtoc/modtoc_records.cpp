// modtoc's record types and their record messages. Each type's attribute
// list is written and read with one format, so the two never disagree.
#include "plugins/navigation/modtoc/modtoc_records.h"

#include <cstdio>
#include <cstring>

#include "common/files/buffered_file.h"
#include "common/records/record_tree_write.h"
#include "common/settings/settings.h"
#include "plugins/shared/plugin_records.h"
#include "common/text/text_format.h"
#include "common/records/xml_attributes_parse.h"
#include "common/text/string_resource.h"
#include "plugins/navigation/modtoc/modtoc_pages.h"
#include "plugins/navigation/modtoc/modtoc_string_ids.h"
#include "interfaces/record_flags.h"

namespace modtoc {

namespace {

// Creates, writes, reads, upgrades and registers the module's records. RegisterRecordTypes finds a
// type in kTypes and registers its exported handler; the handler adds its type number and enters
// RecordMessage, which picks the step for the record message or passes anything else to
// PageMessage. The arguments in WriteRecord and ReadRecord are matched to a descriptor's format by
// position, so a change to a format needs the same change in both. Standard buttons are appended
// through the callback table, so EXTM_INIT must come before any creation or verification.
const RecordDescriptor kToolbarDescriptor = {
    "tsl-toolbar",
    "attr=\"%d\" home=\"%s\" previous=\"%s\" next=\"%s\" up=\"%s\" glossary=\"%s\"  href=\"%s\"",
    REC_TSL_TOOLBAR};
// Serves both the button list and each button in it, so a button's tag carries the list's attrib
// field too.
const RecordDescriptor kTocTbarDescriptor = {
    "tsl-toc-tbar", "flags=\"#%X\" attrib=\"#%X\" type=\"%d\" name=\"%s\" value=\"%s\"",
    REC_TSL_TOC_TBAR};
// No format: link and heading records have no data of their own, and WriteRecord and ReadRecord
// never look at this descriptor's format.
const RecordDescriptor kTocLinkDescriptor = {"tsl-toc-link", nullptr, REC_TSL_TOC_LINK};
const RecordDescriptor kTocHeadDescriptor = {"tsl-toc-head", nullptr, REC_TSL_TOC_HEAD};
const RecordDescriptor kSenseOptionsDescriptor = {
    "sense-options", "contents=\"%s\" find=\"%s\" index=\"%s\" attrib=\"#%X\" levels=\"%d\"",
    REC_SENSE_OPTIONS};
const RecordDescriptor kSenseColorDescriptor = {
    "sense-color", "txtfore=\"#%X\" selfore=\"#%X\" selback=\"#%X\" ovrfore=\"#%X\"",
    REC_SENSE_COLOR};
const RecordDescriptor kTbarColorDescriptor = {
    "tsl-tbar-color",
    "attr=\"%d\" font=\"%s\" size=\"%d\" btnfore=\"#%X\" btnback=\"#%X\" barborder=\"#%X\" "
    "barback=\"#%X\" colhigh=\"#%X\" colshadow=\"#%X\"",
    REC_TSL_TBAR_COLOR};

// Rows are found by type, not by position. The link and heading rows reserve only a RecordNode, so
// RecordData must not be used on those records. The tsl-toc-tbar row has no container flag because
// the same type is also a plain button; CreateRecord sets the flag when it makes a list.
const tslplugin::RecordTypeInfo kTypes[] = {
    {{REC_TSL_TOOLBAR, RecordSize<TslToolbarData>(), kModtocImage, 506, RECORD_CONTAINER}, 4150, DoToolbarMsgs, &kToolbarDescriptor},
    {{REC_TSL_TOC_TBAR, RecordSize<TslTocTbarData>(), kModtocImage, 471, 0}, 4151, DoTslTocTBarMsgs, &kTocTbarDescriptor},
    {{REC_TSL_TOC_LINK, sizeof(RecordNode), kModtocImage, 472, RECORD_CONTAINER}, 4152, DoTslTocLinkMsgs, &kTocLinkDescriptor},
    {{REC_TSL_TOC_HEAD, sizeof(RecordNode), kTocHeadImage, 473, RECORD_CONTAINER}, 4153, DoTslTocHeadMsgs, &kTocHeadDescriptor},
    {{REC_SENSE_OPTIONS, RecordSize<SenseOptionsData>(), kModtocImage, 481, 0}, 4154, DoSenseOptionsMsgs, &kSenseOptionsDescriptor},
    {{REC_SENSE_COLOR, RecordSize<SenseColorData>(), kModtocImage, 482, 0}, 4155, DoSenseColorMsgs, &kSenseColorDescriptor},
    {{REC_TSL_TBAR_COLOR, RecordSize<TbarColorData>(), kModtocImage, 474, 0}, 4158, DoTslTBarColorMsgs, &kTbarColorDescriptor},
};

// Valid only for the record messages that pass a record in the window argument, here RECM_VERIFY
// and RECM_ADDCSS. For dialog messages the same argument is a real window.
RecordNode* RecordOf(HWND context) { return reinterpret_cast<RecordNode*>(context); }

// Cuts text that is too long and still ends it with a zero; a null text becomes an empty string.
void CopyText(char* out, size_t size, const char* text) {
  snprintf(out, size, "%s", text ? text : "");
}

// A stored file path goes out with the path macros folded in, relative to
// the project file being written.
void ShortenedValue(const TagWriter* writer, const RecordNode* record, char* out, size_t size) {
  // The shortening works on the caller's copy, so the record in memory keeps its full path.
  CopyText(out, size, RecordData<TslTocTbarData>(record)->value);
  if (record->flags & VALUE_IS_PATH) {
    ShortenPathMacros(writer->file ? writer->file->path : nullptr, out, size);
  }
}

// Fills only the attribute text of the writer. A format that reports failure is handed to
// FailCutAttributes, so a cut list does not pass as a complete one.
void WriteRecord(TagWriter* writer, RecordNode* record) {
  if (!record) return;
  char* out = writer->attributes;
  const size_t size = kTagAttributeBytes;
  switch (record->type) {
    case REC_TSL_TOOLBAR: {
      const auto* d = RecordData<TslToolbarData>(record);
      if (!FormatXmlAttributes(out, size, kToolbarDescriptor.format, d->attr, d->home, d->previous,
                               d->next, d->up, d->glossary, d->href))
        FailCutAttributes(writer);
      break;
    }
    case REC_TSL_TOC_TBAR: {
      const auto* d = RecordData<TslTocTbarData>(record);
      // As large as the stored field, so the copy itself cannot cut the value.
      char value[sizeof d->value];
      ShortenedValue(writer, record, value, sizeof value);
      // The flags go out whole, including the shown, path and container bits. ReadRecord replaces
      // the flags with what it reads, so a bit left out here would be lost on the next load.
      if (!FormatXmlAttributes(out, size, kTocTbarDescriptor.format, record->flags, d->attrib, d->type,
                               d->name, value))
        FailCutAttributes(writer);
      break;
    }
    case REC_SENSE_OPTIONS: {
      const auto* d = RecordData<SenseOptionsData>(record);
      if (!FormatXmlAttributes(out, size, kSenseOptionsDescriptor.format, d->contents, d->find,
                               d->index, d->attrib, d->levels))
        FailCutAttributes(writer);
      break;
    }
    case REC_SENSE_COLOR: {
      const auto* d = RecordData<SenseColorData>(record);
      if (!FormatXmlAttributes(out, size, kSenseColorDescriptor.format, d->txtfore, d->selfore,
                               d->selback, d->ovrfore))
        FailCutAttributes(writer);
      break;
    }
    case REC_TSL_TBAR_COLOR: {
      const auto* d = RecordData<TbarColorData>(record);
      if (!FormatXmlAttributes(out, size, kTbarColorDescriptor.format, d->attr, d->font, d->size,
                               d->btnfore, d->btnback, d->barborder, d->barback, d->colhigh,
                               d->colshadow))
        FailCutAttributes(writer);
      break;
    }
    default:
      out[0] = 0;  // the css-rule children carry everything
      break;
  }
}

// Without a reader the caller gets the new record with its zeroed data; null comes back only when
// no record could be made. The defaults of CreateRecord are not applied here.
RecordNode* ReadRecord(int16_t type, TagReader* reader) {
  RecordNode* record = NewRecord(type);
  if (!record || !reader) return record;
  const char* values = reader->token;
  switch (type) {
    case REC_TSL_TOOLBAR: {
      auto* d = RecordData<TslToolbarData>(record);
      // Each string takes two arguments, its buffer and that buffer's size, while a number takes
      // only its address. Leaving out one size shifts every argument after it.
      tslplugin::ReportIfCut(reader, ParseXmlAttributesBounded(values, kToolbarDescriptor.format, &d->attr, d->home,
                                                               sizeof d->home, d->previous, sizeof d->previous, d->next,
                                                               sizeof d->next, d->up, sizeof d->up, d->glossary,
                                                               sizeof d->glossary, d->href, sizeof d->href));
      break;
    }
    case REC_TSL_TOC_TBAR: {
      auto* d = RecordData<TslTocTbarData>(record);
      DWORD flags = 0;
      tslplugin::ReportIfCut(reader, ParseXmlAttributesBounded(values, kTocTbarDescriptor.format, &flags, &d->attrib, &d->type,
                                                               d->name, sizeof d->name, d->value, sizeof d->value));
      record->flags = flags;
      // Tested after the flags are stored, since the path bit comes from the tag itself. This
      // undoes the shortening done when the value was written.
      if (record->flags & VALUE_IS_PATH) {
        (void)tslplugin::ExpandReadPath(reader, d->value, sizeof d->value);  // reported
      }
      break;
    }
    case REC_SENSE_OPTIONS: {
      auto* d = RecordData<SenseOptionsData>(record);
      tslplugin::ReportIfCut(reader, ParseXmlAttributesBounded(values, kSenseOptionsDescriptor.format, d->contents,
                                                               sizeof d->contents, d->find, sizeof d->find, d->index,
                                                               sizeof d->index, &d->attrib, &d->levels));
      break;
    }
    case REC_SENSE_COLOR: {
      auto* d = RecordData<SenseColorData>(record);
      tslplugin::ReportIfCut(reader, ParseXmlAttributesBounded(values, kSenseColorDescriptor.format, &d->txtfore, &d->selfore,
                                                               &d->selback, &d->ovrfore));
      break;
    }
    case REC_TSL_TBAR_COLOR: {
      auto* d = RecordData<TbarColorData>(record);
      tslplugin::ReportIfCut(reader, ParseXmlAttributesBounded(values, kTbarColorDescriptor.format, &d->attr, d->font,
                                                               sizeof d->font, &d->size, &d->btnfore, &d->btnback,
                                                               &d->barborder, &d->barback, &d->colhigh, &d->colshadow));
      break;
    }
    default:
      break;
  }
  return record;
}

void AppendAsProperty(RecordNode* owner, RecordNode* record) {
  tslplugin::AppendPropertyTo(owner, record);
}

// Links the new record under its parent and fills in the defaults of its type. Returns null, with
// nothing linked, when no record could be made.
RecordNode* CreateRecord(int16_t type, WPARAM wParam, RecordNode* parent) {
  RecordNode* record = NewRecord(type);
  if (!record) return nullptr;
  (void)wParam;
  // The parent decides what a tsl-toc-tbar record is: under a list it is a button, otherwise a
  // list. A button returns early with zeroed data, so its type is 0, the user button, and it gets
  // no standard buttons of its own.
  if (type == REC_TSL_TOC_TBAR && parent &&
      (parent->type == REC_TSL_TOC_TBAR || parent->type == REC_TSL_TOOLBAR)) {
    // A button of a list.
    Table()->AppendToLinkedList(&parent->child, parent, record, nullptr);
    return record;
  }
  // Linked first: appending a property clears its links.
  AppendAsProperty(parent, record);
  switch (type) {
    case REC_TSL_TOOLBAR:
      // TOOLBAR_CHILD_BUTTONS marks the toolbar as already in the child button form, so
      // VerifyToolbar will not add a second set.
      RecordData<TslToolbarData>(record)->attr = BUTTONS_SCRIPT | TOOLBAR_CHILD_BUTTONS;
      AppendStandardButtons(record, IDS_MODTOC_NAV_BUTTONS, 4, NAV_BUTTON_HOME);
      break;
    case REC_TSL_TOC_TBAR:
      record->flags |= RECORD_CONTAINER;
      RecordData<TslTocTbarData>(record)->attrib = BUTTONS_SCRIPT;
      // Seven consecutive strings pair with types 1 to 7, from TOC_BUTTON_CONTENTS to
      // TOC_BUTTON_EXIT. The string order and the enum order must stay the same.
      AppendStandardButtons(record, IDS_MODTOC_TOC_BUTTONS, 7, TOC_BUTTON_CONTENTS);
      break;
    case REC_SENSE_OPTIONS: {
      auto* d = RecordData<SenseOptionsData>(record);
      d->attrib = SENSE_TOOLBAR;
      d->levels = 6;
      CopyText(d->contents, sizeof d->contents, "Contents");
      CopyText(d->find, sizeof d->find, "Find");
      CopyText(d->index, sizeof d->index, "Index");
      break;
    }
    case REC_SENSE_COLOR: {
      auto* d = RecordData<SenseColorData>(record);
      d->txtfore = 0;
      d->selfore = kNoColor;
      d->selback = kNoColor;
      // A COLORREF keeps red in its low byte, so this is 0x0000FF and is written as #FF, not in
      // the FF0000 order of HTML.
      d->ovrfore = RGB(255, 0, 0);
      break;
    }
    case REC_TSL_TBAR_COLOR: {
      auto* d = RecordData<TbarColorData>(record);
      d->attr = TBAR_3D;
      CopyText(d->font, sizeof d->font, "Tahoma");
      d->size = 8;
      d->btnfore = d->btnback = d->barborder = d->barback = d->colhigh = d->colshadow = kNoColor;
      break;
    }
    default:
      break;
  }
  return record;
}

// Older navigation toolbars kept their four texts (and one user button) in
// attributes; they become child buttons carrying those texts.
void VerifyToolbar(RecordNode* record) {
  // Runs once per record: the flag tested next is set by the conversion, so a later verify returns
  // at once.
  auto* d = RecordData<TslToolbarData>(record);
  if (d->attr & TOOLBAR_CHILD_BUTTONS) return;
  d->attr = BUTTONS_SCRIPT | TOOLBAR_CHILD_BUTTONS;
  record->flags |= RECORD_CONTAINER;
  AppendStandardButtons(record, IDS_MODTOC_NAV_BUTTONS, 4, NAV_BUTTON_HOME);
  // Must follow the order of NAV_BUTTON_HOME to NAV_BUTTON_UP, because the loop pairs texts with
  // children by position. It also relies on the standard buttons being the first children of the
  // record.
  char* oldTexts[] = {d->home, d->previous, d->next, d->up};
  int i = 0;
  for (RecordNode* button = record->child; button && i < 4; button = button->next, ++i) {
    // An empty old text leaves the button with its name from the string table.
    if (oldTexts[i][0]) {
      CopyText(RecordData<TslTocTbarData>(button)->name,
               sizeof RecordData<TslTocTbarData>(button)->name, oldTexts[i]);
    }
    // Cleared once moved, so the text is not written both as a toolbar attribute and as a button.
    oldTexts[i][0] = 0;
  }
  // The user button needs both its text and its target. If just one is set, no button is made and
  // that text is dropped by the clearing below.
  if (d->glossary[0] && d->href[0]) {
    AppendButton(record, NAV_BUTTON_USER, d->glossary, d->href, BUTTON_SHOWN);
  }
  d->glossary[0] = 0;
  d->href[0] = 0;
}

// The heading and link grids: the css-rule children become declarations.
// A link record answers only for the pseudo-class the selector ends in,
// and gives its rules without the "hover:" style prefix.
void AddCssRules(RecordNode* record, RecordNode* css, BuildContext* context) {
  // Does nothing when the build offers no SetTagValue service, as the declarations can only be set
  // through it.
  if (!css || !context || !context->services.SetTagValue) return;
  const char* prefix = nullptr;
  char prefixText[16] = "";
  // Headings skip this block, so prefix stays null and their rule names are passed on unchanged.
  if (record->type == REC_TSL_TOC_LINK) {
    const char* selector = RecordData<TagRecord>(css)->name;
    // The last colon counts. For a selector "a.x:hover" the prefix becomes "hover:", so a rule
    // "hover:color" sets "color", while "link:color" is skipped. A selector without a colon gets
    // no declarations.
    const char* colon = strrchr(selector, ':');
    if (!colon) return;
    // Sixteen bytes hold a pseudo-class of up to 14 characters plus the colon and the ending zero.
    snprintf(prefixText, sizeof prefixText, "%s:", colon + 1);
    prefix = prefixText;
  }
  for (RecordNode* rule = record->child; rule; rule = rule->next) {
    if (rule->type != REC_CSS_RULE) continue;
    const auto* data = RecordData<CssRuleData>(rule);
    // An empty value means the rule is not set, so no empty declaration reaches the style.
    if (!data->value[0]) continue;
    const char* name = data->name;
    if (prefix) {
      const size_t length = strlen(prefix);
      if (strncmp(name, prefix, length) != 0) continue;
      name += length;
    }
    context->services.SetTagValue(css, name, data->value);
  }
}

// One entry for record and dialog messages. The meaning of context, wParam and lParam depends on
// the message, so each case casts only what that message carries.
INT_PTR RecordMessage(int16_t type, HWND context, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case RECM_WRITE:
      WriteRecord(reinterpret_cast<TagWriter*>(wParam), reinterpret_cast<RecordNode*>(lParam));
      return 0;
    case RECM_READ:
      return reinterpret_cast<INT_PTR>(ReadRecord(type, reinterpret_cast<TagReader*>(wParam)));
    // Here lParam is the parent record, and the new record goes back as the message result, as it
    // does for RECM_READ.
    case RECM_CREATE:
      return reinterpret_cast<INT_PTR>(
          CreateRecord(type, wParam, reinterpret_cast<RecordNode*>(lParam)));
    case RECM_VERIFY:
      if (type == REC_TSL_TOOLBAR && RecordOf(context)) VerifyToolbar(RecordOf(context));
      return 0;
    case RECM_ADDCSS:
      if (RecordOf(context) && (type == REC_TSL_TOC_LINK || type == REC_TSL_TOC_HEAD)) {
        AddCssRules(RecordOf(context), reinterpret_cast<RecordNode*>(wParam),
                    reinterpret_cast<BuildContext*>(lParam));
      }
      return 0;
    default: {
      INT_PTR result = 0;
      // A message the page leaves alone gives 0, whatever result holds.
      return PageMessage(type, context, message, wParam, lParam, &result) ? result : 0;
    }
  }
}

}  // namespace

void RegisterRecordTypes(const int16_t* types, int count) {
  if (!Table()) return;
  for (int i = 0; i < count; ++i) {
    // A type without a row in kTypes, such as REC_MENU_COLOR, is passed over and the rest are
    // still registered.
    const tslplugin::RecordTypeInfo* info = tslplugin::FindRecordTypeInfo(kTypes, types[i]);
    if (info) tslplugin::RegisterRecordType(info->shape.type, info->dialogId, info->proc, info->descriptor);
  }
}

RecordNode* NewRecord(int16_t type) { return tslplugin::NewRecordOf(kTypes, type); }

// Returns null and leaves the list unchanged when no record could be made. The given flags replace
// those of the new record, so a caller that wants the button shown must pass BUTTON_SHOWN.
RecordNode* AppendButton(RecordNode* list, int32_t type, const char* name, const char* value,
                         uint32_t flags) {
  RecordNode* button = NewRecord(REC_TSL_TOC_TBAR);
  if (!button) return nullptr;
  button->flags = flags;
  auto* d = RecordData<TslTocTbarData>(button);
  d->type = type;
  CopyText(d->name, sizeof d->name, name);
  CopyText(d->value, sizeof d->value, value);
  Table()->AppendToLinkedList(&list->child, list, button, nullptr);
  return button;
}

// String ids and button types both count up from their first value, so entry i has id firstId + i
// and type firstType + i.
void AppendStandardButtons(RecordNode* list, UINT firstId, int count, int firstType) {
  for (int i = 0; i < count; ++i) {
    char text[128] = "";
    LoadStringUtf8(Instance(), firstId + i, text, sizeof text);
    // Only the first comma splits, so later ones stay in the value. "Up,E:x" gives the name "Up"
    // and the value "x"; a string without a comma is all name, with an empty value.
    char* comma = strchr(text, ',');
    const char* value = "";
    if (comma) {
      *comma = 0;
      value = comma + 1;
      if (strncmp(value, "E:", 2) == 0) value += 2;
    }
    AppendButton(list, firstType + i, text, value, BUTTON_SHOWN);
  }
}

}  // namespace modtoc

using modtoc::RecordMessage;

extern "C" {

// The callback signature has no room for a record type, so each type needs its own function to
// supply it. Its number must match the kTypes row that names the function.
INT_PTR CALLBACK DoToolbarMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam) {
  return RecordMessage(REC_TSL_TOOLBAR, context, message, wParam, lParam);
}
INT_PTR CALLBACK DoTslTocTBarMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam) {
  return RecordMessage(REC_TSL_TOC_TBAR, context, message, wParam, lParam);
}
INT_PTR CALLBACK DoTslTocLinkMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam) {
  return RecordMessage(REC_TSL_TOC_LINK, context, message, wParam, lParam);
}
INT_PTR CALLBACK DoTslTocHeadMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam) {
  return RecordMessage(REC_TSL_TOC_HEAD, context, message, wParam, lParam);
}
INT_PTR CALLBACK DoSenseOptionsMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam) {
  return RecordMessage(REC_SENSE_OPTIONS, context, message, wParam, lParam);
}
INT_PTR CALLBACK DoSenseColorMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam) {
  return RecordMessage(REC_SENSE_COLOR, context, message, wParam, lParam);
}
INT_PTR CALLBACK DoTslTBarColorMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam) {
  return RecordMessage(REC_TSL_TBAR_COLOR, context, message, wParam, lParam);
}

}  // extern "C"
