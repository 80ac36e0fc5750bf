// What one build's conversion keeps beside the build context: the walk's
// own state, the depth of links and field blocks being read, and the
// build's topics by number. The build context is the plug-in interface's
// struct and cannot hold it; every part of the converter that needs it
// reaches it here, through the one object of its context.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "convert/reader/group_stack.h"
#include "convert/reader/word_lists.h"
#include "interfaces/modbase.h"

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

class Conversion {
 public:
  Conversion() = default;
  ~Conversion();
  Conversion(const Conversion&) = delete;
  Conversion& operator=(const Conversion&) = delete;

  // Frees what the walk state holds and starts it afresh (the outermost
  // walk over a document has ended).
  void ResetWalk();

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
};

// The conversion of this context, made on first use; one build runs on one
// thread, but builds of several contexts may run at once.
Conversion& ConversionOf(const BuildContext* context);
// Forgets the context's conversion (freeing what it holds); called when the
// build's lists are freed.
void ForgetConversion(const BuildContext* context);

// The state of the walk over this context.
inline WalkState& WalkStateOf(const BuildContext* context) { return ConversionOf(context).walk; }
// Forgets the walk's state (freeing what it holds).
inline void ReleaseWalkState(const BuildContext* context) { ConversionOf(context).ResetWalk(); }
