// What the build keeps beside its list of CSS rules so that finding a rule
// by its selector costs a look-up rather than a walk of every rule: the
// rules of each selector (folded as EqualNoCase compares them) in list
// order, and the list's last rule. Rules linked at the end by others (the
// services that add a rule, a plug-in's declarations) are taken in from the
// last rule it knows on, so a list that only grows is read once; a list
// begun anew is read again. The build's conversion holds it for as long as
// the build lives.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "interfaces/records.h"

struct CssRuleTable {
  RecordNode* head = nullptr;  // the list as the table last left it
  RecordNode* last = nullptr;
  std::unordered_map<std::string, std::vector<RecordNode*>> bySelector;

  // In line once the rules linked after its last one are taken in.
  bool InLineWith(RecordNode* list);
  void Rebuild(RecordNode* list);
  // The first rule of the list with a flag of kind and that selector, or
  // null.
  RecordNode* Find(uint32_t kind, std::string_view selector) const;
  // Links the rule at the end of the list (in line with the table).
  void Append(RecordNode** list, RecordNode* rule);

 private:
  void Note(RecordNode* rule);
};
