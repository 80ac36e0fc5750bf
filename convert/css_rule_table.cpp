/*
 * Files each rule of a linked list under its selector while following the list's end. Find and
 * Append rely on the state InLineWith or Rebuild left.
 */
#include "convert/css_rule_table.h"

#include "common/text/text_compare.h"
#include "convert/list_tables.h"
#include "interfaces/record_types.h"

void CssRuleTable::Note(RecordNode* rule) {
  bySelector[FoldedNoCase(FieldText(RecordData<TagRecord>(rule)->name))].push_back(rule);
  last = rule;
}

bool CssRuleTable::InLineWith(RecordNode* list) {
  // A null list matches a fresh table; a filled one without a last rule gives no point to continue
  // from.
  if (head != list || (list && !last)) return false;
  while (last && last->next) Note(last->next);
  return true;
}

void CssRuleTable::Rebuild(RecordNode* list) {
  head = list;
  last = nullptr;
  bySelector.clear();
  for (RecordNode* rule = list; rule; rule = rule->next) Note(rule);
}

RecordNode* CssRuleTable::Find(uint32_t kind, std::string_view selector) const {
  const auto found = bySelector.find(FoldedNoCase(selector));
  if (found == bySelector.end()) return nullptr;
  for (RecordNode* rule : found->second)
    if (rule->flags & kind) return rule;
  return nullptr;
}

void CssRuleTable::Append(RecordNode** list, RecordNode* rule) {
  LinkBefore(list, rule, nullptr, last);
  // Linking into an empty list changes *list; a stale head would make the next InLineWith fail.
  head = *list;
  Note(rule);
}
