// A project's pages share one style sheet, in which the first page that
// defines a class gives its rule for every page. A later page whose own
// rule for the class differs would show otherwise than Word showed it; the
// build tells the author which class, which pages and which declarations,
// so that the pages can be made to agree through the style mappings.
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

// Reports, as a warning, that the document of tocItem defines the kept
// rule's class otherwise than the document that defined it first; nothing
// when they agree, when the same document defines it again, or when the
// kept rule came from no document.
void ReportDifferentDefinition(const ConvertHost& host, const RecordNode* kept, const RecordNode* page,
                               const RecordNode* tocItem);
