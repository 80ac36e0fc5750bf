#include "convert/style_sheet/style_sheet_differences.h"

#include <cstring>

#include "common/text/small_html_tag_reader.h"
#include "common/text/text_compare.h"
#include "convert/convert_string_ids.h"
#include "interfaces/modbase.h"
#include "interfaces/record_types.h"

namespace {

const RecordNode* FirstDefinition(const RecordNode* kept) {
  return kept && kept->user && kept->child && kept->child->type == REC_TAG ? kept->child : nullptr;
}

template <typename Visit>
void ForEachDeclaration(const RecordNode* rule, Visit visit) {
  for (const char* name = RecordData<TagRecord>(rule)->values; name && *name;) {
    const char* value = name + strlen(name) + 1;
    visit(name, value);
    name = value + strlen(value) + 1;
  }
}

// The value the rule gives the property, or null.
const char* ValueOf(const RecordNode* rule, const char* property) {
  const char* found = nullptr;
  ForEachDeclaration(rule, [&](const char* name, const char* value) {
    if (!found && EqualNoCase(name, property)) found = value;
  });
  return found;
}

std::string DocumentName(const RecordNode* tocItem) {
  if (!tocItem || tocItem->type != REC_TOC_ITEM) return {};
  const std::string path(FieldText(RecordData<TocItemData>(tocItem)->src));
  const size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

void RememberFirstDefinition(RecordNode* rule, RecordNode* tocItem) {
  if (!rule || !tocItem || rule->child) return;
  RecordNode* copy = NewTagRecord(RecordData<TagRecord>(rule)->name);
  if (!copy) return;
  ForEachDeclaration(rule, [&](const char* name, const char* value) { AddTagAttribute(copy, name, value); });
  copy->parent = rule;
  rule->child = copy;
  rule->user = reinterpret_cast<uintptr_t>(tocItem);
}

DefinitionDifferences CompareWithFirstDefinition(const RecordNode* kept, const RecordNode* page) {
  DefinitionDifferences differences;
  const RecordNode* first = FirstDefinition(kept);
  if (!first || !page) return differences;
  // Each declaration of one rule the other lacks or sets otherwise.
  const auto missing = [](const RecordNode* from, const RecordNode* other) {
    std::string list;
    ForEachDeclaration(from, [&](const char* name, const char* value) {
      const char* otherValue = ValueOf(other, name);
      if (otherValue && strcmp(otherValue, value) == 0) return;
      list += (list.empty() ? "" : "; ") + std::string(name) + ":" + value;
    });
    return list;
  };
  differences.lost = missing(page, first);
  differences.gained = missing(first, page);
  return differences;
}

void ReportDifferentDefinition(const ConvertHost& host, const RecordNode* kept, const RecordNode* page,
                               const RecordNode* tocItem) {
  if (!FirstDefinition(kept) || !tocItem || kept->user == reinterpret_cast<uintptr_t>(tocItem)) return;
  const DefinitionDifferences differences = CompareWithFirstDefinition(kept, page);
  if (differences.lost.empty() && differences.gained.empty()) return;
  std::string detail = "\"" + DocumentName(tocItem) + "\"";
  if (!differences.lost.empty()) detail += " loses " + differences.lost;
  if (!differences.gained.empty())
    detail += std::string(differences.lost.empty() ? "" : ",") + " gains " + differences.gained;
  detail += " of \"" + DocumentName(reinterpret_cast<const RecordNode*>(kept->user)) + "\"";
  ReportConvertMessage(host, REPORT_WARNING, IDS_CONVERT_CLASS_DIFFERS, RecordData<TagRecord>(kept)->name,
                       detail.c_str());
}
