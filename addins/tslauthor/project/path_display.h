// A path shortened for display to at most n characters: the drive part,
// "...\" and as many of the last folders and the file name as fit.
#pragma once

#include <string>

namespace author {

std::string ShortenPathForDisplay(const std::string& path, size_t n);

}  // namespace author
