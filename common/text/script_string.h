// Text as the body of a JavaScript string literal: what generated pages
// put between quotes in their script blocks and arrays.
#pragma once

#include <string>
#include <string_view>

// Backslash, both quotes, control bytes and "</" escaped, so that the text
// stays inside a literal in either quote and inside its script element.
std::string ScriptString(std::string_view text);
