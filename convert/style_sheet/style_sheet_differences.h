// A project's pages share one style sheet, in which the first page that
// defines a class gives its rule for every page. A later page whose own
// rule for the class differs would show otherwise than Word showed it; the
// build tells the author which class and which pages, so that the pages
// can be made to agree through the style mappings: one warning per class
// once every page was read, the declarations of each page in plain lines
// of the log below it. Declarations Word writes by default (a zero margin,
// its 12-point size) and values written otherwise but the same (12.0pt and
// 12pt) are no difference.
#pragma once

#include <string>

#include "convert/convert_host.h"
#include "interfaces/records.h"

// Remembers on a rule just parsed from a document's sheet which document
// defined it and its declarations as that document gave them (style
// mappings may add to the rule later).
void RememberFirstDefinition(RecordNode* rule, RecordNode* tocItem);

// How a page's rule differs from the kept rule's first definition: lost,
// the page's declarations ("a:b; c:d") the first lacks or sets otherwise;
// gained, the first's declarations the page lacks or sets otherwise. Both
// empty when they agree or the kept rule came from no document.
struct DefinitionDifferences {
  std::string lost;
  std::string gained;
};
DefinitionDifferences CompareWithFirstDefinition(const RecordNode* kept, const RecordNode* page);

// Notes on the kept rule that the document of tocItem defines its class
// otherwise than the document that defined it first; nothing when they
// agree, when the same document defines it again, when the document was
// noted already, or when the kept rule came from no document.
void NoteDifferentDefinition(RecordNode* kept, const RecordNode* page, const RecordNode* tocItem);

// For each rule of the list with pages noted: one warning naming the
// class, those pages and the page whose rule is kept, then one plain line
// per page with what it loses and gains; the notes are dropped.
void ReportDifferentDefinitions(const ConvertHost& host, RecordNode* rules);
