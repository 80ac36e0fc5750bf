// Stop words: kept sorted without regard to case, with the first word of
// each letter bucket at hand, as the full-text index keeps its words, so
// that the full-text writers skip them with a short walk.
#include "common/buffered_file.h"
#include "convert/word_index.h"
#include "host/locale_tables.h"

bool ReadStopWordFile(BuildContext* context, const char* path) {
  BufferedFile file;
  if (!path || !*path || !OpenBufferedFile(&file, path, GENERIC_READ)) return false;
  char line[kWordChars + 1];
  while (ReadBufferedLine(&file, line, kWordChars)) {
    CharLowerA(line);
    AddSortedWord(&context->stopWords, context->stopWordBuckets, context->letterBuckets, line);
  }
  CloseBufferedFile(&file);
  return true;
}
