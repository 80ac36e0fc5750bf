// Writing a record tree as XML elements, shared by every project file that
// keeps records (.tsl and .zep): each record is its element (a container
// with its children), then its properties block. Which handler answers a
// type, and what follows a record, belong to the file's owner.
#pragma once

#include "interfaces/modbase.h"

struct RecordTreeWriter {
  RecordHandler*(TSL_API* handlerOf)(int type);
  // Optional: what the file writes after a record and its properties,
  // whether or not the record itself was written.
  void (*afterRecord)(const RecordTreeWriter& how, RecordNode* record, TagWriter* writer);
};

// Writes `first` and its siblings. With asEmpty, containers are written as
// empty elements (the children of a property's children). A record marked
// to be skipped once is left out; the mark goes only when the file is
// really written, not while a first pass counts the bytes, so it is left
// out of both passes.
void WriteRecordTree(const RecordTreeWriter& how, RecordNode* first, TagWriter* writer, bool asEmpty);
