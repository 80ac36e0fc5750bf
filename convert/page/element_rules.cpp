/*
 * Matches start tags against the project's rules by tag name, id and class, decides whether the
 * element stays, and rewrites its attributes, scripts and CSS. A look-up builds a key from the tag
 * and takes the first html-tag record with the same key; a style class is sought separately in the
 * file layout of the current contents item. The drop test reads both without applying them.
 * Applying goes in a fixed order: parameters, event scripts, the rule's CSS, then the style
 * class's CSS, the last two gathered in the tag's style record.
 */
#include "convert/page/element_rules.h"

#include <string>

#include "common/text/small_html_tag_reader.h"
#include "common/text/text_compare.h"
#include "convert/build_services.h"
#include "convert/copy/copy_file.h"
#include "convert/reader/tag_values.h"
#include "convert/shared/topic_writer.h"
#include "interfaces/record_flags.h"

namespace {

// Flags of parameter and event records.
// Action type of a style class whose elements are removed.
constexpr int32_t kActionRemove = 1;
// html-tag records whose CSS is left out.
constexpr int32_t kNoRuleCss = 1;

// Each part is compared as one whole string: an element with class "a b" does not match a rule for
// class "a".
struct ElementKey {
  std::string tag, id, className;
};

ElementKey KeyOf(const RecordNode* tag) {
  // A missing id or class is an empty one: rules without that part match
  // it. The buffers hold whatever the reader keeps.
  char id[kAttributeValueChars + 1] = "", className[kAttributeValueChars + 1] = "";
  (void)GetTagValue(tag, "id", id, sizeof id);
  (void)GetTagValue(tag, "class", className, sizeof className);
  return {RecordData<TagRecord>(tag)->name, id, className};
}

// "tag#id.class", anything from a colon on ignored.
ElementKey KeyOfRule(const char* name) {
  // The parts are cut from the right, so their order in the name matters. "p#intro.note:hover"
  // loses ":hover", gives class "note" from the dot on, then id "intro" from the hash on, and "p"
  // is left as the tag. Where a mark is absent, find returns npos and substr keeps the whole text.
  std::string text = name;
  text = text.substr(0, text.find(':'));
  ElementKey key;
  const size_t dot = text.find('.');
  if (dot != std::string::npos) key.className = text.substr(dot + 1);
  text = text.substr(0, dot);
  const size_t hash = text.find('#');
  if (hash != std::string::npos) key.id = text.substr(hash + 1);
  key.tag = text.substr(0, hash);
  return key;
}

bool SameKey(const ElementKey& a, const ElementKey& b) {
  return EqualNoCase(a.tag, b.tag) && EqualNoCase(a.id, b.id) && EqualNoCase(a.className, b.className);
}

// The project's html-tags record sits beside the global properties.
RecordNode* HtmlTagRules(const BuildContext* context) {
  // globalProperties may stand anywhere among its siblings, so the search first goes back to the
  // head of the list.
  RecordNode* record = context->globalProperties;
  while (record && record->prev) record = record->prev;
  for (; record; record = record->next)
    if (record->type == REC_HTML_TAGS) return record->child;
  return nullptr;
}

// The first match in list order wins. An empty part equals only an empty part, so a rule named "p"
// does not match a p element that has a class or an id.
RecordNode* MatchingRule(const BuildContext* context, const ElementKey& element) {
  for (RecordNode* rule = HtmlTagRules(context); rule; rule = rule->next)
    if (rule->type == REC_HTML_TAG && SameKey(KeyOfRule(RecordData<HtmlTagData>(rule)->name), element))
      return rule;
  return nullptr;
}

// Visits the children, linked through next, and then the property chain, linked through
// properties. The link is read after the visit, so visit must not free or unlink the record it is
// given.
template <typename Visit>
void ForEachOwn(RecordNode* owner, int type, Visit visit) {
  if (!owner) return;
  for (RecordNode* child = owner->child; child; child = child->next)
    if (child->type == type) visit(child);
  for (RecordNode* property = owner->properties; property; property = property->properties)
    if (property->type == type) visit(property);
}

bool CopyIntoImages(BuildContext* context, char* path) {
  return context->services.CopyFileToOutput &&
         context->services.CopyFileToOutput(context, path, context->imageFolder) != 0;
}

void ApplyParameters(BuildContext* context, RecordNode* tag, RecordNode* rule) {
  ForEachOwn(rule, REC_PARAMETER, [&](RecordNode* record) {
    const ParameterData* parameter = RecordData<ParameterData>(record);
    // Parameters that are off play no part here; ParametersDrop reads them instead.
    if (!(record->flags & RECORD_CHECKED) || !parameter->name[0]) return;
    if (!parameter->value[0]) {
      RemoveTagValue(tag, parameter->name);
      return;
    }
    // The copy service may write another path into its buffer. The rule's record serves later
    // elements too, so it is given a local copy.
    char value[MAX_PATH + 1];
    lstrcpynA(value, parameter->value, sizeof value);
    if (record->flags & VALUE_IS_PATH) CopyIntoImages(context, value);
    SetTagValue(tag, parameter->name, value);
  });
}

// Only parameters that are off count. One without a value drops the element whatever its
// attributes are; one with a value drops it when the attribute is exactly equal, case included:
// "center" does not match "Center".
bool ParametersDrop(const RecordNode* tag, RecordNode* rule) {
  bool drop = false;
  ForEachOwn(rule, REC_PARAMETER, [&](RecordNode* record) {
    const ParameterData* parameter = RecordData<ParameterData>(record);
    if (record->flags & RECORD_CHECKED) return;
    char value[kAttributeValueChars + 1];
    if (!parameter->value[0] ||
        (GetTagValue(tag, parameter->name, value, sizeof value) && strcmp(value, parameter->value) == 0))
      drop = true;
  });
  return drop;
}

RecordNode* MatchingStyleClass(BuildContext* context, const ElementKey& element, bool testing) {
  RecordNode* tocItem = context->currentTocItem;
  if (!tocItem || tocItem->type != REC_TOC_ITEM) return nullptr;
  for (RecordNode* folder = RecordData<TocItemData>(tocItem)->fileLayout; folder; folder = folder->next) {
    // Page styles are passed over in the drop test, so a page style can add CSS to an element but
    // cannot remove it. The id of the element plays no part in this match.
    if (folder->type != REC_PARA_STYLES && folder->type != REC_CHAR_STYLES &&
        (testing || folder->type != REC_PAGE_STYLES))
      continue;
    for (RecordNode* style = folder->child; style; style = style->next) {
      if (style->type != REC_CLASS) continue;
      const ClassData* data = RecordData<ClassData>(style);
      if (EqualNoCase(data->tag, element.tag) && EqualNoCase(data->className, element.className))
        return style;
    }
  }
  return nullptr;
}

bool StyleClassRemoves(RecordNode* style) {
  RecordNode* action = FindChildOrProperty(style, REC_ACTION);
  return action && RecordData<ActionData>(action)->type == kActionRemove;
}

void AddCss(BuildContext* context, RecordNode* style, RecordNode* record) {
  const AddStyleToCssProc add =
      context->services.AddStyleToCss ? context->services.AddStyleToCss : AddStyleToCss;
  add(context, style, nullptr, record);
}

}  // namespace

// Both results are cleared before text is read, so text must not point into either of them. For
// JavaScript:this.src='over.gif'; the left side becomes JavaScript:this.src and the right side
// over.gif; until the last character is dropped. An "=" inside quotes, or after the first split,
// is kept as text.
bool SplitAttributeText(const char* text, std::string* name, std::string* value) {
  std::string& left = *name;
  std::string& right = *value;
  left.clear();
  right.clear();
  std::string* side = &left;
  char quote = 0;
  bool split = false;
  for (const char* p = text; *p; ++p) {
    if (quote) {
      if (*p == quote)
        quote = 0;
      else
        side->push_back(*p);
    } else if (*p == '"' || *p == '\'') {
      quote = *p;
    } else if (*p == '=' && !split) {
      split = true;
      side = &right;
    } else if (*p != ' ') {
      side->push_back(*p);
    }
  }
  if (!right.empty() && right.back() == ';') right.pop_back();
  return split;
}

void CopyRolloverImage(BuildContext* context, Conversion& conversion, RecordNode* tag, const char* attribute) {
  // Whole: a script merged into the page's own may be longer than the
  // reader keeps, and a cut one would name another picture.
  std::string text;
  if (!GetWholeTagValue(tag, attribute, &text)) return;
  std::string left, written;
  if (!SplitAttributeText(text.c_str(), &left, &written)) return;
  // Any other handler is left as it stands.
  if (!EqualNoCase(left, "JavaScript:this.src") || written.empty()) return;
  // A picture named longer than a path can be keeps the script as the
  // document wrote it (a local one reported): cut, it would name another.
  char picture[kLinkPathBytes];
  if (!StoreAttributeLink(context, conversion, tag, attribute, text, written, picture)) return;
  if (!CopyIntoImages(context, picture)) {
    // Nothing is left to show where the picture was refused, or named a
    // place on this computer.
    if (!picture[0]) RemoveTagValue(tag, attribute);
    return;
  }
  const std::string value = left + "='" + picture + "';";
  SetTagValue(tag, attribute, value.c_str());
}

void MergeEventScripts(BuildContext* context, Conversion& conversion, RecordNode* tag, RecordNode* owner) {
  ForEachOwn(owner, REC_EVENT, [&](RecordNode* record) {
    const EventData* event = RecordData<EventData>(record);
    if (!event->name[0]) return;
    if (!(record->flags & RECORD_CHECKED)) {
      RemoveTagValue(tag, event->name);
      return;
    }
    if (event->script[0]) {
      // An event the element has no handler for yet gets the script alone.
      std::string value;
      // The semicolon keeps two scripts apart: "a()" and "b()" become "a();b()", while "a();" gets
      // no second one.
      if (GetWholeTagValue(tag, event->name, &value) && !value.empty() && value.back() != ';') value += ';';
      value += event->script;
      SetTagValue(tag, event->name, value.c_str());
    }
    // Runs even when the record has no script, so a picture named by the document's own handler is
    // copied too. It has to follow the merge, since it reads the attribute back from the tag.
    CopyRolloverImage(context, conversion, tag, event->name);
  });
}

namespace {

bool IsElementStart(const TagRecord* data) {
  const char first = data->name[0];
  return first != '/' && first != '!' && first != '%' && first != '?';
}

// Whether the element's rule or its style class removes it.
bool RulesDrop(BuildContext* context, const RecordNode* tag, const ElementKey& element, RecordNode* rule) {
  if (rule && ParametersDrop(tag, rule)) return true;
  RecordNode* style = MatchingStyleClass(context, element, true);
  return style && StyleClassRemoves(style);
}

// element and rule were found before any attribute changed. A parameter that sets a new class
// therefore does not alter which style class is matched below.
void ApplyRules(BuildContext* context, Conversion& conversion, RecordNode* tag, const ElementKey& element,
                RecordNode* rule) {
  TagRecord* data = RecordData<TagRecord>(tag);
  if (rule) {
    ApplyParameters(context, tag, rule);
    MergeEventScripts(context, conversion, tag, rule);
    // Only the two lowest bits of cssMode are compared: 1 and 5 both leave the CSS out, 0, 2 and 3
    // let it in.
    if ((RecordData<HtmlTagData>(rule)->cssMode & 3) != kNoRuleCss) {
      if (!data->style) data->style = NewTagRecord("");
      if (data->style) AddCss(context, data->style, rule);
    }
  }
  if (RecordNode* style = MatchingStyleClass(context, element, false)) {
    if (!data->style) data->style = NewTagRecord("");
    if (data->style) AddCss(context, data->style, style);
  }
}

void DropEmptyStyle(TagRecord* data) {
  // A size of 1 or less has no room for a name and its value, so the style record holds nothing to
  // write.
  if (data->style && GetTagValuesSize(RecordData<TagRecord>(data->style)->values) <= 1)
    DeleteTagRecord(&data->style);
}

}  // namespace

int ApplyElementRules(BuildContext* context, Conversion& conversion, RecordNode* tag, int dropTest) {
  // Outside pass 2 there is nothing to apply, and the element is kept.
  if (!dropTest && context->pass != 2) return 1;
  TagRecord* data = RecordData<TagRecord>(tag);
  if (!IsElementStart(data)) return 1;
  const ElementKey element = KeyOf(tag);
  RecordNode* rule = MatchingRule(context, element);
  const bool dropped = dropTest && RulesDrop(context, tag, element, rule);
  if (!dropTest) ApplyRules(context, conversion, tag, element, rule);
  DropEmptyStyle(data);
  return dropped ? 0 : 1;
}

int TestAndApplyElementRules(BuildContext* context, Conversion& conversion, RecordNode* tag) {
  TagRecord* data = RecordData<TagRecord>(tag);
  if (!IsElementStart(data)) return 1;
  // The drop test leaves the element as it was: its key and rule hold for
  // the rules applied after it.
  const ElementKey element = KeyOf(tag);
  RecordNode* rule = MatchingRule(context, element);
  const bool dropped = RulesDrop(context, tag, element, rule);
  DropEmptyStyle(data);
  if (dropped) return 0;
  if (context->pass == 2) {
    ApplyRules(context, conversion, tag, element, rule);
    // Applying may have made a new style record that received no CSS, so the check is needed a
    // second time.
    DropEmptyStyle(data);
  }
  return 1;
}
