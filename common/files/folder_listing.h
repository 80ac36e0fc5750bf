// Whether a folder holds a name, answered from one listing of the folder
// instead of a lookup per name. Under Wine a lookup of a name that a folder
// does not hold reads the whole folder (names compare without regard to
// case), so asking before each new page of a build whether its name is
// taken would read a folder of thousands of pages once per page.
#pragma once

namespace tsl {

// Whether the folder of `path` held an entry of its name (compared without
// regard to case) when this module last listed it. The folder is listed at
// the first question and again when its time of last change moved other
// than by a name NoteMadeInFolder told of; a name the listing did not reach
// (the system stopped it midway) is looked up by itself. A hint only: a
// file may still have come or gone since, and the caller must do right
// either way.
bool ListedInFolder(const char* path);

// What the listing says of a name (ListedInFolder's answer, and whether
// the folder itself is there at all).
enum class FolderHolds { kNoFolder,
                         kNotTheName,
                         kTheName };
FolderHolds ListingOfName(const char* path);

// Tells the listing of the folder of `path` that a file of that name is on
// its way there from another thread of this module: until it arrives
// (NoteMadeInFolder) or is given up (NoteNotMadeInFolder), a change of the
// folder's time is taken for its arrival rather than calling for a new
// listing. The name does not count as held meanwhile.
void NoteComingToFolder(const char* path);
void NoteNotMadeInFolder(const char* path);

// Tells the listing of the folder of `path` that this module has just put
// a file of that name in it, so that the change does not call for a new
// listing.
void NoteMadeInFolder(const char* path);

}  // namespace tsl
