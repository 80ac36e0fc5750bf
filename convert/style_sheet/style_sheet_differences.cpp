#include "convert/style_sheet/style_sheet_differences.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "common/text/small_html_tag_reader.h"
#include "common/text/text_compare.h"
#include "common/text/text_encoding.h"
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

// A value as it compares: lower case, without quotes or blanks after
// commas, and each number without the zeros that do not change it
// ("12.0pt" and "12pt", ".5in" and "0.5in").
std::string ComparedValue(std::string_view value) {
  std::string out;
  for (size_t i = 0; i < value.size();) {
    const char c = value[i];
    const bool number = (c >= '0' && c <= '9') || (c == '.' && i + 1 < value.size() && value[i + 1] >= '0' &&
                                                   value[i + 1] <= '9');
    // Not a colour's hex digits nor the digits of a name ("h1").
    if (number && (out.empty() || (!isalnum(static_cast<unsigned char>(out.back())) && out.back() != '#'))) {
      const std::string digits(value.substr(i, value.find_first_not_of("0123456789.", i) - i));
      i += digits.size();
      char text[48];
      snprintf(text, sizeof text, "%.6g", strtod(digits.c_str(), nullptr));
      out += text;
      continue;
    }
    ++i;
    if (c == '"' || c == '\'') continue;
    if (c == ' ' && !out.empty() && out.back() == ',') continue;
    out += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  return out;
}

// Nothing to see: 0 in any unit, or Word's ".0001pt" that keeps an empty
// paragraph's margin from collapsing.
bool IsZeroLength(std::string_view value) {
  const std::string compared = ComparedValue(value);
  const size_t end = compared.find_first_not_of("0123456789.e-+");
  if (end == 0) return false;
  const std::string unit = compared.substr(end == std::string::npos ? compared.size() : end);
  if (!unit.empty() && unit != "pt" && unit != "cm" && unit != "mm" && unit != "in" && unit != "px" &&
      unit != "pc" && unit != "em")
    return false;
  return std::fabs(strtod(compared.c_str(), nullptr)) < 0.001;
}

// Word's own properties without its "mso-" prefix, which no browser
// draws: pages that differ in them look the same.
bool IsWordOnly(const char* property) {
  static const char* const kWordOnly[] = {"text-underline", "text-line-through", "text-autospace", "tab-stops",
                                          "layout-grid-mode", "punctuation-wrap", "text-effect"};
  for (const char* word : kWordOnly)
    if (EqualNoCase(property, word)) return true;
  return false;
}

// What a page shows without the declaration: Word writes these on one page
// and leaves them out on another, and the page looks the same.
bool IsWordDefault(const char* property, const char* value) {
  const std::string name = ComparedValue(property);
  const std::string compared = ComparedValue(value);
  if (name.starts_with("margin") || name.starts_with("padding") || name == "text-indent" ||
      name == "letter-spacing" || name == "word-spacing")
    return IsZeroLength(value) || compared == "normal";
  if (name == "font-size") return compared == "12pt" || compared == "medium";
  if (name == "font-weight" || name == "font-style" || name == "font-variant" || name == "line-height")
    return compared == "normal";
  if (name == "text-decoration") return compared == "none";
  if (name == "vertical-align") return compared == "baseline";
  if (name == "color") return compared == "windowtext" || compared == "black" || compared == "#000000";
  if (name.starts_with("background")) return compared == "transparent";
  return false;
}

bool SameValue(const char* a, const char* b) {
  return ComparedValue(a) == ComparedValue(b) || (IsZeroLength(a) && IsZeroLength(b));
}

// A declaration as the author wrote it: a font name with blanks in quotes
// (the sheet's reader keeps the name bare).
std::string Shown(const char* name, const char* value) {
  const bool quote = EqualNoCase(name, "font-family") && strchr(value, ' ') && !strchr(value, ',') &&
                     !strchr(value, '"') && !strchr(value, '\'');
  return std::string(name) + ":" + (quote ? "\"" + std::string(value) + "\"" : std::string(value));
}

// The notes of pages that define the class otherwise: the kept rule's
// children after its first definition.
RecordNode* FirstNote(const RecordNode* kept) {
  const RecordNode* first = FirstDefinition(kept);
  return first ? first->next : nullptr;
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
  // Each declaration of one rule the other lacks or sets otherwise, but
  // for what the other shows anyway.
  const auto missing = [](const RecordNode* from, const RecordNode* other) {
    std::string list;
    ForEachDeclaration(from, [&](const char* name, const char* value) {
      if (IsWordOnly(name)) return;
      const char* otherValue = ValueOf(other, name);
      if (otherValue ? SameValue(otherValue, value) : IsWordDefault(name, value)) return;
      list += (list.empty() ? "" : "; ") + Shown(name, value);
    });
    return list;
  };
  differences.lost = missing(page, first);
  differences.gained = missing(first, page);
  return differences;
}

void NoteDifferentDefinition(RecordNode* kept, const RecordNode* page, const RecordNode* tocItem) {
  const RecordNode* first = FirstDefinition(kept);
  if (!first || !page || !tocItem || kept->user == reinterpret_cast<uintptr_t>(tocItem)) return;
  RecordNode* last = const_cast<RecordNode*>(first);
  for (RecordNode* note = FirstNote(kept); note; note = note->next) {
    if (note->user == reinterpret_cast<uintptr_t>(tocItem)) return;
    last = note;
  }
  const DefinitionDifferences differences = CompareWithFirstDefinition(kept, page);
  if (differences.lost.empty() && differences.gained.empty()) return;
  RecordNode* note = NewTagRecord(RecordData<TagRecord>(page)->name);
  if (!note) return;
  ForEachDeclaration(page, [&](const char* name, const char* value) { AddTagAttribute(note, name, value); });
  note->user = reinterpret_cast<uintptr_t>(tocItem);
  AppendToLinkedList(&kept->child, kept, note, last);
}

void ReportDifferentDefinitions(const ConvertHost& host, RecordNode* rules) {
  // The warning's own line stays short whatever the style's name: the
  // pages and their declarations follow on lines of their own.
  constexpr size_t kLongestStyleShown = 60;
  for (RecordNode* kept = rules; kept; kept = kept->next) {
    RecordNode* notes = FirstNote(kept);
    if (!notes) continue;
    const std::string_view name = RecordData<TagRecord>(kept)->name;
    std::string style(name.substr(0, tsl::Utf8PrefixLength(name, kLongestStyleShown)));
    if (style.size() < name.size()) style += "...";
    const auto* keptItem = reinterpret_cast<const RecordNode*>(kept->user);
    int count = 0;
    for (const RecordNode* note = notes; note; note = note->next) ++count;
    if (count == 1)
      ReportConvertMessage(host, REPORT_WARNING, IDS_CONVERT_CLASS_DIFFERS_ONE, style.c_str());
    else
      ReportConvertMessage(host, REPORT_WARNING, IDS_CONVERT_CLASS_DIFFERS, style.c_str(),
                           std::to_string(count).c_str());
    // Two documents of one name in different folders are told apart by
    // their paths: no page differs from itself.
    const std::string keptName = DocumentName(keptItem);
    bool sameName = false;
    for (const RecordNode* note = notes; note; note = note->next)
      sameName = sameName || DocumentName(reinterpret_cast<const RecordNode*>(note->user)) == keptName;
    const auto shown = [&](const RecordNode* item) {
      const std::string named = DocumentName(item);
      return sameName && named == keptName ? std::string(FieldText(RecordData<TocItemData>(item)->src)) : named;
    };
    ReportConvertMessage(host, REPORT_PLAIN, IDS_CONVERT_CLASS_KEPT, shown(keptItem).c_str());
    for (const RecordNode* note = notes; note; note = note->next) {
      const DefinitionDifferences differences = CompareWithFirstDefinition(kept, note);
      const std::string page = shown(reinterpret_cast<const RecordNode*>(note->user));
      const UINT text = differences.gained.empty() ? IDS_CONVERT_CLASS_LOSES
                        : differences.lost.empty() ? IDS_CONVERT_CLASS_GAINS
                                                   : IDS_CONVERT_CLASS_LOSES_GAINS;
      const std::string& first = differences.lost.empty() ? differences.gained : differences.lost;
      ReportConvertMessage(host, REPORT_PLAIN, text, page.c_str(), first.c_str(), differences.gained.c_str());
    }
    DeleteAllFromLinkedList(&kept->child->next);
  }
}
