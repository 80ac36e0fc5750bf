// The order a reader expects of what a help shows sorted (index keywords,
// the words of the full-text search): the user's collation, without regard
// to case, over the letters of any script.
#pragma once

#include <string>

namespace tsl {

// < 0, 0 or > 0. Text held inside is read as UTF-8 where it is valid, else
// in the system's code page (older projects), as every wide call reads it.
int CollateNoCase(const char* a, const char* b);

// The text's key in the same collation: two keys compared as strings (byte
// by byte, unsigned) order as CollateNoCase orders their texts. A sort of
// many texts makes each key once and then compares bytes, where each
// CollateNoCase would weigh both texts again.
std::string CollationKeyNoCase(const char* text);
// The same key made in *key, whose room is reused: many keys made one
// after another cost no heap block each.
void CollationKeyNoCase(const char* text, std::string* key);

}  // namespace tsl
