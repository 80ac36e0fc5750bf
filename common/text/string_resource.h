// Whole texts of a module's string table.
#pragma once

#include <windows.h>

#include <string>

// The string id's text as LoadStringA gives it, however long; "" for a
// missing id.
std::string LoadStringResource(HINSTANCE module, UINT id);
