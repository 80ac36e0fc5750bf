// What a Word paragraph style becomes in a built page when a document
// tool maps it: the element and class of its style mapping.
#pragma once

#include <cstddef>

// Element and class of a Word style's mapping: "h1"-"h6" for Heading 1-6,
// else "p" with the style name without blanks as class ("MsoHeading7" for
// Heading 7).
void MapWordStyleToElement(const char* wordStyle, char* element, size_t elementSize, char* className,
                           size_t classSize);
