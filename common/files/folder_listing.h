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

// Tells the listing of the folder of `path` that this module has just put
// a file of that name in it, so that the change does not call for a new
// listing.
void NoteMadeInFolder(const char* path);

}  // namespace tsl
