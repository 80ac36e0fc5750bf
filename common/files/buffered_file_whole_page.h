// The inside of a BufferedFile opened with kWriteWholePage. When the
// page's folder already holds a page of its name, the new page is first
// compared with it as its bytes are made: while they agree nothing is
// written, and a page that comes out the same is kept as it stands (no new
// name, no move over it, which under Wine and on a journalling disk cost
// more than the page), its time set to now, so that the build's sweep
// counts it among the pages it wrote. From the first byte that differs the
// page is written like a new one: into the staging folder, the agreeing
// bytes copied from the old page first, and moved over it at close.
#pragma once

#include <windows.h>

#include <string>

#include "common/files/buffered_file.h"

// The new file that replaces file->path at close, made by `create`, its
// name kept in tempPath; INVALID_HANDLE_VALUE when it cannot be made or
// named there (buffered_file_open.cpp).
[[nodiscard]] HANDLE OpenReplacement(BufferedFile* file, HANDLE (*create)(const char*, std::string*));

// Writes (or, while comparing, compares) the bytes waiting in the buffer;
// sets done when that fails (buffered_file_write.cpp).
void FlushBufferedBytes(BufferedFile* file);

// Opens a page for kWriteWholePage: the old page to compare with, else the
// new page's file in the staging folder.
[[nodiscard]] HANDLE OpenWholePage(BufferedFile* file);
// Opens a page its folder's listing showed new when it was begun: its file
// in the staging folder at once, with no second look at the listing. A
// file that took the name since is met by the move into place, which
// replaces nothing (PutWholePageInPlace then replaces it after its checks).
[[nodiscard]] HANDLE OpenNewWholePage(BufferedFile* file);

// Whether the file is a page still being compared with its old form.
bool IsComparingPage(const BufferedFile* file);

// Whether the bytes waiting in the buffer are the old page's next ones.
bool BufferMatchesOldPage(BufferedFile* file);

// Goes on writing the page into a new file in the staging folder that
// holds the bytes compared so far; false (nothing left of the new file)
// when it cannot be made or filled.
[[nodiscard]] bool SwitchToStagedPage(BufferedFile* file);

// At the close of a page compared to its end: true when the old page
// holds no more bytes either and its time was set, so that it stands for
// the new page.
bool KeepOldPage(BufferedFile* file);

// Moves the finished page from its new file over file->path; false (a
// page marked read-only among the reasons) leaves both as they were.
[[nodiscard]] bool PutWholePageInPlace(BufferedFile* file);

// A new page (one its folder's listing does not hold), written whole into
// its staging file and still open, is given its name through its own
// handle: true when it now stands under file->path. False leaves it staged
// under tempPath, to be closed and put in place by PutWholePageInPlace.
bool PlaceNewPageThroughHandle(BufferedFile* file);
