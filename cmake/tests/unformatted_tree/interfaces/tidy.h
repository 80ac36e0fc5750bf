// Formatted as the tree's .clang-format says: the check passes it by.
#pragma once

inline int Twice(int value) { return 2 * value; }
