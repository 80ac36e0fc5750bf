// A build's tables kept beside its lists, its conversion's among them,
// forgotten together before the lists are freed: every family's tables
// are known here, at the top of the converter.
#include "convert/copy/copy_file.h"
#include "convert/index/word_index.h"
#include "convert/links/index_entry.h"
#include "convert/list_tables.h"
#include "convert/shared/conversion.h"

void ForgetListTables(BuildContext* context, Conversion& conversion) {
  ForgetSortedWords(&context->words);
  ForgetSortedWords(&context->stopWords);
  conversion.takenNames = FoldedPathList{};
  conversion.outputFiles = FoldedPathList{};
  ForgetCopiedFiles(&context->copiedFiles);
  ForgetIndexEntries(&context->indexEntries);
}
