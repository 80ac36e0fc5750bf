// The import of a standard Word document into the open project while it
// runs (standard_import.cpp); kept in the kit's context.
#pragma once

#include <windows.h>

#include <string>

#include "interfaces/records.h"

namespace kit {

struct StandardImport {
  HWND page = nullptr;
  HWND progress = nullptr;
  RecordNode* document = nullptr;  // temporary: holds the chosen document's path
  std::string target;
};

}  // namespace kit
