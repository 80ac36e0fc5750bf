// Whether a file's bytes are a picture a page can show, told by what the
// file begins with (its signature), whatever its name says: a file named
// like a picture may hold anything, and one named otherwise may be one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Whether `head`, the first bytes of a file (at least the first 64, or
// the whole of a shorter file), begin a GIF, PNG, JPEG, BMP, icon or
// cursor, TIFF, WebP, Windows or enhanced metafile, or an SVG drawing; or,
// for a name with the extension ".wmz", ".emz" or ".svgz" (the compressed
// drawings Word saves), the gzip data that holds one.
bool BeginsPicture(const uint8_t* head, size_t size, std::string_view fileName);

// BeginsPicture over the start of the file at `path`; false when it
// cannot be read.
bool HoldsPictureBytes(const char* path);
