// Going back in the page being read: a reader that finds that what it
// took for one construct runs on to the end of the page (an unclosed
// comment, a field whose end is not close by) reads the rest again as
// something else.
#pragma once

#include "common/files/buffered_file.h"
#include "convert/convert_host.h"

// Reading goes on from the mark: true. False when the page cannot be read
// from there again (a file that cannot seek): that is reported as an error
// naming the page and the system's reason, since the rest of the page is
// then missing from its topic.
[[nodiscard]] bool ReturnToPageMark(BufferedFile* file, const BufferedFileMark& mark, const ConvertHost& host);
