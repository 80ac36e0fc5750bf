// Stop words: kept sorted without regard to case, with the first word of
// each letter bucket at hand, as the full-text index keeps its words, so
// that the full-text writers skip them with a short walk.
#include <string>

#include "common/files/buffered_file.h"
#include "common/text/text_encoding.h"
#include "convert/index/word_index.h"
#include "host/build_driver/locale_tables.h"

bool ReadStopWordFile(BuildContext* context, Conversion& conversion, const char* path, bool* cut) {
  BufferedFile file;
  // The list is read as UTF-8 (from its own code page), as pages are, so
  // that its words meet the words of the pages.
  if (!path || !*path || !OpenDecodedText(&file, path, kStopWordFileBytes, cut)) return false;
  char line[kWordChars + 1];
  while (ReadBufferedLine(&file, line, kWordChars)) {
    std::string word = tsl::LowerUtf8(line);
    word.resize(tsl::Utf8PrefixLength(word, kWordChars));
    AddSortedWord(conversion.stopWords, &context->stopWords, context->stopWordBuckets, context->letterBuckets,
                  word.c_str());
  }
  CloseDecodedPage(&file);
  return true;
}
