// Pictures Word wrote only as VML shapes, turned into img elements.
#pragma once

#include "common/files/buffered_file.h"
#include "interfaces/modbase.h"
#include "interfaces/records.h"

// The VML shape being read: its size in pixels from its style (0 when not
// given).
struct VmlShape {
  int open = 0;
  int width = 0;
  int height = 0;
};

// A VML shape's start and end tags (their size kept, nothing written) and
// its picture (written as an img through the picture handler); false for
// any other tag.
bool HandleVmlTag(BufferedFile* file, BuildContext* context, RecordNode* tag);
