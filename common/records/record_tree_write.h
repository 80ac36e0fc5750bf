// Writing a record tree as XML elements, shared by every project file that
// keeps records (.tsl and .zep): each record is its element (a container
// with its children), then its properties block. Which handler answers a
// type, and what follows a record, belong to the file's owner.
#pragma once

#include "common/files/buffered_file.h"
#include "interfaces/modbase.h"

struct RecordTreeWriter {
  RecordHandler*(TSL_API* handlerOf)(int type);
  // Optional: what the file writes after a record and its properties,
  // whether or not the record itself was written.
  void (*afterRecord)(const RecordTreeWriter& how, RecordNode* record, TagWriter* writer);
  // Optional: tells the author that the file is not saved because the
  // attributes of writer->elementName did not fit (FailCutAttributes); asked
  // once per file, in the pass that really writes.
  void (*attributesCut)(const TagWriter& writer);
};

// A handler whose attributes did not fit the writer's buffer (or could not
// be formatted at all) fails the file being written: a record saved without
// some of its values would lose them for good at the next load, so the old
// file stays as it was.
inline void FailCutAttributes(TagWriter* writer) {
  if (writer && writer->file) writer->file->done = 1;
}

// Writes `first` and its siblings. With asEmpty, containers are written as
// empty elements (the children of a property's children). A record marked
// to be skipped once is left out; the mark goes only when the file is
// really written, not while a first pass counts the bytes, so it is left
// out of both passes.
void WriteRecordTree(const RecordTreeWriter& how, RecordNode* first, TagWriter* writer, bool asEmpty);
