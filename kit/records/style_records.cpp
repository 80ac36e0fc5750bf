// Topic and link styles: the style folders, topic styles with their
// file-naming and assignment properties, link styles and the CSS rules of
// their four link states.
#include <cstring>
#include <iterator>

#include "common/text/text_compare.h"
#include "kit/records/kit_handlers.h"
#include "kit/kit_internal.h"
#include "kit/pages/kit_pages.h"
#include "kit/kit_resource.h"
#include "interfaces/record_flags.h"

namespace kit {

namespace {

// Creates, completes and applies the styles of a project. The styles record makes its folders, the
// topic and link style folders each make a default style, and every new style makes its own
// properties from the tables below, which RECM_VERIFY goes through again to fill gaps. Order
// matters when a style is created: its data is set before it is sorted into the folder, and its
// properties come last because the file-naming record copies from the style. Link state rules are
// turned into CSS declarations on RECM_ADDCSS.
const int16_t kTopicStyleProperties[] = {REC_ZEP_TOPICFILE, REC_ZEP_STYLEASSIGN, REC_CSS_RULES,
                                         REC_WATERMARK, REC_EVENT};
// These are kept apart from the properties above because they hang among the style's children,
// while properties form a chain of their own. Each table therefore needs its own create and ensure
// call.
const int16_t kTopicStyleFolders[] = {REC_HEADERS, REC_FOOTERS, REC_META_TAGS, REC_SCRIPTS};
const int16_t kLinkStyleProperties[] = {REC_ZEP_CSSRULES, REC_PARAMETER, REC_EVENT};
const int16_t kStylesChildren[] = {REC_ZEP_TOPICSTYLES, REC_ZEP_LINKSTYLES, REC_ZEP_TARGETS};

RecordNode* RecordOf(HWND context) { return reinterpret_cast<RecordNode*>(context); }
RecordNode* ParentOf(LPARAM lParam) { return reinterpret_cast<RecordNode*>(lParam); }

// The first style of a style folder is its default style: fixed name.
void MakeDefaultStyle(RecordNode* style, UINT nameId) {
  // The style comes straight from CreateRecord, so null here means that its creation failed.
  if (!style) return;
  char name[129];
  LoadKitString(nameId, name, sizeof(name));
  if (style->type == REC_ZEP_TOPICSTYLE) {
    // This replaces the title for new styles that the create handler has just set. The folder is
    // new and holds this one style, so it needs no second sort.
    SetField(RecordData<ZepTopicStyleData>(style)->title, sizeof(ZepTopicStyleData::title), name);
  } else {
    SetField(RecordData<ZepLinkStyleData>(style)->title, sizeof(ZepLinkStyleData::title), name);
  }
  style->flags |= RECORD_FIXED;
  // Clearing the bit leaves the default style collapsed, whatever its creation set.
  style->flags &= ~RECORD_EXPANDED;
}

}  // namespace

INT_PTR CALLBACK DoZepStylesMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam) {
  KitContext& kit = Kit();
  const KitType& type = *FindKitType(REC_ZEP_STYLES);
  switch (message) {
    case RECM_CREATE: {
      RecordNode* styles = NewKitRecord(kit, REC_ZEP_STYLES);
      AppendChild(ParentOf(lParam), styles);
      for (int16_t child : kStylesChildren) CreateRecord(child, 0, reinterpret_cast<LPARAM>(styles));
      return reinterpret_cast<INT_PTR>(styles);
    }
    case RECM_VERIFY:
      for (int16_t child : kStylesChildren) EnsureKitChild(RecordOf(context), child, 0);
      return 1;
    default:
      return HandleKitRecord(kit, type, context, message, wParam, lParam);
  }
}

INT_PTR CALLBACK DoZepTopicStylesMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam) {
  KitContext& kit = Kit();
  if (message == RECM_CREATE) {
    RecordNode* folder = NewKitRecord(kit, REC_ZEP_TOPICSTYLES);
    AppendChild(ParentOf(lParam), folder);
    // The default style is made here, when the folder is created, and runs through the same create
    // handler as any later style before it gets its fixed name.
    MakeDefaultStyle(CreateRecord(REC_ZEP_TOPICSTYLE, 0, reinterpret_cast<LPARAM>(folder)),
                     IDS_DEFAULT_TOPIC_STYLE);
    return reinterpret_cast<INT_PTR>(folder);
  }
  return HandleKitRecord(kit, *FindKitType(REC_ZEP_TOPICSTYLES), context, message, wParam, lParam);
}

INT_PTR CALLBACK DoZepLinkStylesMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam) {
  KitContext& kit = Kit();
  if (message == RECM_CREATE) {
    RecordNode* folder = NewKitRecord(kit, REC_ZEP_LINKSTYLES);
    AppendChild(ParentOf(lParam), folder);
    MakeDefaultStyle(CreateRecord(REC_ZEP_LINKSTYLE, 0, reinterpret_cast<LPARAM>(folder)),
                     IDS_DEFAULT_LINK_STYLE);
    return reinterpret_cast<INT_PTR>(folder);
  }
  return HandleKitRecord(kit, *FindKitType(REC_ZEP_LINKSTYLES), context, message, wParam, lParam);
}

INT_PTR CALLBACK DoZepTopicStyleMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam) {
  KitContext& kit = Kit();
  if (IsPageMessage(message)) return TopicStylePage(context, message, wParam, lParam);
  const KitType& type = *FindKitType(REC_ZEP_TOPICSTYLE);
  switch (message) {
    case RECM_CREATE: {
      RecordNode* folder = ParentOf(lParam);
      RecordNode* style = NewKitRecord(kit, REC_ZEP_TOPICSTYLE);
      if (!style) return 0;
      auto* data = RecordData<ZepTopicStyleData>(style);
      // The flags must be in place before the property loop below: the file-naming record created
      // there copies the naming bits from them.
      data->flags = TOPICSTYLE_NEW;
      data->lines = 1;
      // Link styles are numbered from the same `sty` counter, so both kinds of style share one
      // sequence.
      data->id = NextId(folder, &ZepProjectData::sty);
      LoadKitString(IDS_NEW_TOPIC_STYLE, data->title, sizeof(data->title));
      // The title is already loaded at this point, so the sort that follows places the style by
      // its real label.
      AppendChild(folder, style);
      SortChildrenByLabel(folder);
      for (int16_t property : kTopicStyleProperties) {
        CreateRecord(property, 0, reinterpret_cast<LPARAM>(style));
      }
      for (int16_t child : kTopicStyleFolders) CreateRecord(child, 0, reinterpret_cast<LPARAM>(style));
      return reinterpret_cast<INT_PTR>(style);
    }
    case RECM_READ: {
      auto* style = reinterpret_cast<RecordNode*>(HandleKitRecord(kit, type, context, message, wParam, lParam));
      // A line count of 0 is raised to 1, the value a new style starts with; other counts are kept
      // as read.
      if (style && RecordData<ZepTopicStyleData>(style)->lines == 0) {
        RecordData<ZepTopicStyleData>(style)->lines = 1;
      }
      return reinterpret_cast<INT_PTR>(style);
    }
    case RECM_VERIFY: {
      RecordNode* style = RecordOf(context);
      // When a missing file-naming record is made for a style, its create handler takes the naming
      // over from the style itself.
      for (int16_t property : kTopicStyleProperties) EnsureKitProperty(style, property, 0);
      for (int16_t child : kTopicStyleFolders) EnsureKitChild(style, child, 0);
      return 1;
    }
    case RECM_GETLABEL: {
      // The item's lParam holds the record whose title is wanted.
      auto* info = reinterpret_cast<NMTVDISPINFOA*>(lParam);  // ansi: record text request
      if (info) SetLabel(lParam, RecordData<ZepTopicStyleData>(reinterpret_cast<RecordNode*>(info->item.lParam))->title);
      return 1;
    }
    default:
      return HandleKitRecord(kit, type, context, message, wParam, lParam);
  }
}

INT_PTR CALLBACK DoZepTopicFileMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam) {
  KitContext& kit = Kit();
  if (IsPageMessage(message)) return TopicFilePage(context, message, wParam, lParam);
  const KitType& type = *FindKitType(REC_ZEP_TOPICFILE);
  if (message == RECM_CREATE) {
    RecordNode* style = ParentOf(lParam);
    RecordNode* record = NewKitRecord(kit, REC_ZEP_TOPICFILE);
    if (!record) return 0;
    // With no parent, or one of another type, there is no naming to copy, and the record keeps the
    // values it was made with.
    if (style && style->type == REC_ZEP_TOPICSTYLE) {
      // Older files kept the naming on the style itself.
      const auto* old = RecordData<ZepTopicStyleData>(style);
      auto* data = RecordData<ZepTopicFileData>(record);
      // The mask lets only the naming bits across; the style's other flags have no place in this
      // record.
      data->flags = old->flags & TOPICSTYLE_NAMING_MASK;
      SetField(data->file, sizeof(data->file), old->file);
    }
    AppendAsProperty(style, record);
    return reinterpret_cast<INT_PTR>(record);
  }
  return HandleKitRecord(kit, type, context, message, wParam, lParam);
}

INT_PTR CALLBACK DoZepStyleAssignMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam) {
  KitContext& kit = Kit();
  if (IsPageMessage(message)) return StyleAssignPage(kit, context, message, wParam, lParam);
  if (message == RECM_CREATE) {
    RecordNode* record = NewKitRecord(kit, REC_ZEP_STYLEASSIGN);
    // The record joins the style's property chain, so a walk over the style's children alone does
    // not meet it.
    AppendAsProperty(ParentOf(lParam), record);
    return reinterpret_cast<INT_PTR>(record);
  }
  return HandleKitRecord(kit, *FindKitType(REC_ZEP_STYLEASSIGN), context, message, wParam, lParam);
}

INT_PTR CALLBACK DoZepLinkStyleMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam) {
  KitContext& kit = Kit();
  if (IsPageMessage(message)) return LinkStylePage(context, message, wParam, lParam);
  const KitType& type = *FindKitType(REC_ZEP_LINKSTYLE);
  switch (message) {
    case RECM_CREATE: {
      RecordNode* folder = ParentOf(lParam);
      RecordNode* style = NewKitRecord(kit, REC_ZEP_LINKSTYLE);
      if (!style) return 0;
      auto* data = RecordData<ZepLinkStyleData>(style);
      // The number is taken from the counter that topic styles use as well, not from one for link
      // styles alone.
      data->id = NextId(folder, &ZepProjectData::sty);
      LoadKitString(IDS_NEW_LINK_STYLE, data->title, sizeof(data->title));
      AppendChild(folder, style);
      // Sorting comes after the title is set and the style is in the folder, as it orders the
      // children by label.
      SortChildrenByLabel(folder);
      for (int16_t property : kLinkStyleProperties) {
        CreateRecord(property, 0, reinterpret_cast<LPARAM>(style));
      }
      return reinterpret_cast<INT_PTR>(style);
    }
    case RECM_VERIFY:
      for (int16_t property : kLinkStyleProperties) EnsureKitProperty(RecordOf(context), property, 0);
      return 1;
    case RECM_GETLABEL: {
      auto* info = reinterpret_cast<NMTVDISPINFOA*>(lParam);  // ansi: record text request
      if (info) SetLabel(lParam, RecordData<ZepLinkStyleData>(reinterpret_cast<RecordNode*>(info->item.lParam))->title);
      return 1;
    }
    default:
      return HandleKitRecord(kit, type, context, message, wParam, lParam);
  }
}

INT_PTR CALLBACK DoZepCssRulesMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam) {
  KitContext& kit = Kit();
  if (IsPageMessage(message)) return CssRulesPage(context, message, wParam, lParam);
  switch (message) {
    case RECM_CREATE: {
      RecordNode* record = NewKitRecord(kit, REC_ZEP_CSSRULES);
      AppendAsProperty(ParentOf(lParam), record);
      return reinterpret_cast<INT_PTR>(record);
    }
    case RECM_ADDCSS: {
      // wParam: the CSS record of a selector such as "a:hover"; lParam the
      // build context whose service adds declarations.
      auto* css = reinterpret_cast<RecordNode*>(wParam);
      auto* build = reinterpret_cast<BuildContext*>(lParam);
      RecordNode* rules = RecordOf(context);
      if (!css || !build || !rules) return 0;
      const char* selector = RecordData<TagRecord>(css)->name;
      // The state is what follows the first colon: "a:hover" gives "hover". A plain "a" has no
      // state, so nothing is added and the answer is 0.
      const char* colon = strchr(selector, ':');
      if (!colon) return 0;
      const std::string_view state(colon + 1);
      for (RecordNode* rule = rules->child; rule; rule = rule->next) {
        if (rule->type != REC_CSS_RULE) continue;
        const auto* data = RecordData<CssRuleData>(rule);
        // Rule names have the form state:property. For the state "hover", "hover:color" passes: 11
        // characters are more than 6, the start matches in any case and character 5 is the colon.
        // "hover:" is too short, and "hovering:color" fails at the colon. The length test comes
        // first so that the index stays inside the name. Rules with an empty value are skipped.
        const std::string_view name(data->name);
        if (name.size() <= state.size() + 1 || !StartsWithNoCase(name, state) ||
            name[state.size()] != ':' || !data->value[0])
          continue;
        if (build->services.SetTagValue) {
          // The offset steps over the state and its colon: with "hover" it is 6, which leaves
          // "color" of "hover:color" as the property name.
          build->services.SetTagValue(css, data->name + state.size() + 1, data->value);
        }
      }
      // The answer is 1 even when no rule matched; 0 is kept for a missing argument or a selector
      // without a state.
      return 1;
    }
    default:
      return HandleKitRecord(kit, *FindKitType(REC_ZEP_CSSRULES), context, message, wParam, lParam);
  }
}

}  // namespace kit
