// What one build's conversion keeps beside the build context: the walk's
// own state, the depth of links and field blocks being read, the build's
// topics by number and the tables beside its lists (names, output files,
// copied files, index entries, bookmarks, words, stop words and CSS rules). The build context is
// the plug-in interface's struct and cannot hold it: whoever runs a build
// owns the conversion for as long as the context lives (ConversionOwner)
// and hands it to the walk, which passes it on to every handler and
// helper.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

#include "convert/bookmark_table.h"
#include "convert/copied_file_table.h"
#include "convert/css_rule_table.h"
#include "convert/index_entry_table.h"
#include "convert/kept_sources.h"
#include "convert/kept_style_sheets.h"
#include "convert/list_tables.h"
#include "convert/reader/group_stack.h"
#include "convert/reader/word_lists.h"
#include "convert/shared/page_target.h"
#include "convert/word_table.h"
#include "interfaces/modbase.h"

namespace tsl {
class PageWriteBehind;
}

// The VML shape being read: its size in pixels from its style (0 when not
// given).
struct VmlShape {
  int open = 0;
  int width = 0;
  int height = 0;
};

// What a walk keeps for the document being walked.
struct WalkState {
  int nesting = 0;       // walks running on this context (an included file inside a page)
  int skipping = 0;      // a handler is consuming content that is not written
  int droppedSpans = 0;  // open spans beyond what could be tracked
  int topicOpen = 0;     // StartTopic ran and EndTopic has not
  int paragraphCut = 0;  // a paragraph overflowed its buffer (reported once per document)
  int inHead = 0;        // the page's head has begun and neither its end nor the body has come
  SpanFlags spans{};
  ListLevels lists{};
  VmlShape vmlShape{};  // the VML shape being read
};

struct HtmlFileWriter;

// A page writer's memory kept from one page of a build for its next: a
// writer is a block of about 90 KB, which the heap would map anew and
// unmap for every page. The page writer makes, keeps and frees it.
class SpareHtmlFileWriter {
 public:
  SpareHtmlFileWriter() = default;
  ~SpareHtmlFileWriter();
  SpareHtmlFileWriter(const SpareHtmlFileWriter&) = delete;
  SpareHtmlFileWriter& operator=(const SpareHtmlFileWriter&) = delete;

  // The kept block, no longer kept; null when none is.
  HtmlFileWriter* Take() { return std::exchange(writer_, nullptr); }
  // Keeps a closed writer's block; one kept before is freed.
  void Keep(HtmlFileWriter* writer);

 private:
  HtmlFileWriter* writer_ = nullptr;
};

class Conversion {
 public:
  Conversion() = default;
  ~Conversion();
  Conversion(const Conversion&) = delete;
  Conversion& operator=(const Conversion&) = delete;

  // Frees what the walk state holds and starts it afresh (the outermost
  // walk over a document has ended).
  void ResetWalk();
  // Forgets the tables kept beside the build's lists; called before the
  // lists are freed, so that a list made later at the same place never
  // meets a table of the old one.
  void ForgetListTables();

  WalkState walk;
  // Links whose content is being read, one inside another.
  int linkContentDepth = 0;
  // Word field blocks being read, one inside another.
  int fieldBlockDepth = 0;
  // The first record of each number in the order a walk of the build's
  // topics meets them, read once per pass rather than walked for every
  // topic; topicsRead says whether it has been read.
  std::unordered_map<int32_t, RecordNode*> topicsByNumber;
  bool topicsRead = false;
  // The tables beside the build's list of taken names (fileNames) and its
  // list of output files (outputFiles).
  FoldedPathList takenNames;
  FoldedPathList outputFiles;
  // Beside its copied files (copiedFiles), its index entries
  // (indexEntries), its full-text words (words) and its stop words
  // (stopWords).
  CopiedFileTable copiedFiles;
  SortedEntryTable indexEntries;
  // Beside its bookmarks (bookmarks), and the ends of the lists of the
  // bookmarks and index entries a paragraph holds until it ends.
  BookmarkTable bookmarks;
  ListEnd pendingBookmarks;
  ListEnd pendingIndexEntries;
  SortedWordTable words;
  SortedWordTable stopWords;
  // Beside its CSS rules (cssRecords).
  CssRuleTable cssRules;
  // The documents pass 1 read, for pass 2.
  KeptSources keptSources;
  // The style elements pass 1 read, for pass 2 to step over.
  KeptStyleSheets keptStyleSheets;
  // The writers the build's new topic pages are handed to (its owner's);
  // null: each page is written as it is closed.
  tsl::PageWriteBehind* pageWriter = nullptr;
  // Where the pages go (a benchmark counts them instead).
  PageTarget pages = PageTarget::kDisk;
  SpareHtmlFileWriter spareWriter;
  // The page script's element every page of the build writes: the script
  // is looked for, copied and, when missing, reported once a build, not
  // once a page. Made anew with the output files it joins.
  struct {
    bool made = false;
    std::string element;  // empty: no program folder, no element
  } pageScript;
};

// The owner of one build context's conversion: the build driver, a kit
// build, a test's double or the bench holds one for as long as its context
// lives. It also makes the conversion findable from the context (below).
class ConversionOwner {
 public:
  explicit ConversionOwner(const BuildContext* context);
  ~ConversionOwner();
  ConversionOwner(const ConversionOwner&) = delete;
  ConversionOwner& operator=(const ConversionOwner&) = delete;

  Conversion& get() { return conversion_; }

 private:
  const BuildContext* context_;
  Conversion conversion_;
};

// A call that arrives across a module boundary carries the context alone:
// a slot of the context's build services, an engine's message, an export a
// plug-in calls during a build. The context's layout is the plug-in
// interface's and has no room for the conversion, so these entry points,
// and no code behind them, find it through the context: the conversion its
// owner registered, or, for a context nobody owns here (a plug-in or a host
// that fills a context of its own and calls in), one of the entry's own for
// the call's duration, registered meanwhile so that the calls it makes back
// in (an included file's walk inside a page) meet the same one. Builds of
// several contexts may run at once: only the finding takes a lock.
class EntryConversion {
 public:
  explicit EntryConversion(const BuildContext* context);
  EntryConversion(const EntryConversion&) = delete;
  EntryConversion& operator=(const EntryConversion&) = delete;

  Conversion& get() { return *conversion_; }

 private:
  std::unique_ptr<ConversionOwner> own_;
  Conversion* conversion_ = nullptr;
};
