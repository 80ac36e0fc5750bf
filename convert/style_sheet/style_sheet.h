// The style sheets of a Word HTML document: parsed into CSS rules (REC_TAG
// records with the selector as name and the declarations as TagValues) on
// the build's CSS list. Word's own "mso-" properties are dropped, shorthand
// properties expanded, and the first definition of a rule wins.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/files/buffered_file.h"
#include "convert/css_rule_table.h"
#include "convert/convert_host.h"
#include "interfaces/record_flags.h"
#include "interfaces/records.h"

// A CSS rule's flags are the TAG_*_RULE bits of interfaces/record_flags.h;
// a page that uses it sets RECORD_USED.

// The most of one style sheet that is read (in bytes as they stand in the
// file), and of one rule's declarations.
constexpr int kStyleSheetBytes = 4 * 1024 * 1024;
constexpr int kStyleRuleBytes = 16384;

struct StyleSheetTarget {
  RecordNode** cssList;  // the build's CSS list
  CssRuleTable* rules;   // the table kept beside it; null: one for this parse
  RecordNode* tocItem;   // the document's toc-item, for its style classes; may be null
  bool collect;          // rules are kept (pass 1, kit builds, included files)
  bool borderPara;       // Word's paragraph borders kept (mso-border-*-alt)
  bool wordDocument;     // set when the sheet holds Word's "mso-" properties
  // Copies the picture of a url into the image folder and gives its new
  // url; null (or false) keeps the url as written.
  bool (*copyImage)(void* context, const char* url, char* out, int size);
  void* context;
  // Set by ParseStyleSheet when the sheet reached kStyleSheetBytes: what
  // follows was not read, for the caller to report with the sheet's file.
  bool cut;
  // Non-null: where a rule another document defined first differs from
  // this sheet's, the difference is noted on the rule, for the warning
  // once every document was read (ReportDifferentDefinitions).
  const ConvertHost* differences;
};

// Parses style-sheet text up to the end of the data or "</style>". Empty
// when every rule was taken; otherwise the selector of the first rule that
// could not be kept for want of memory (the rules from there on are not),
// for the caller to report with the sheet's file.
[[nodiscard]] std::string ParseStyleSheet(BufferedFile* file, StyleSheetTarget* target);

// The first rule of that kind and selector (case-insensitive) on the list,
// or null; found through the table kept beside the list.
RecordNode* FindCssRecord(CssRuleTable& rules, RecordNode* list, uint32_t kind, const char* selector);

// Sets one declaration on a rule, expanding the shorthand properties font,
// background, padding and margin and copying background pictures.
void SetStyleDeclaration(RecordNode* rule, std::string_view property, std::string_view value,
                         StyleSheetTarget* target);

// 1 when the style class record (type 2) stands for the rule: a character
// style for span rules, any other for paragraph rules; ".X" matches class X,
// any other selector the class's tag.
int TSL_API MatchStyleClass(RecordNode* styleClass, LPARAM rule, LPARAM);
// The style class record of the toc-item's style folders that stands for
// the rule, or null.
RecordNode* FindStyleClass(RecordNode* tocItem, const RecordNode* rule);
