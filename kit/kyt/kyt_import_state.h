// The document phase of a predecessor project's import, while Word
// resolves the imported documents' fields (kyt_document_phase.cpp); kept
// in the kit's context.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "interfaces/records.h"

namespace kyt {
struct KytProject;
}  // namespace kyt

namespace kit {

struct KytImportState {
  // Shared only so that the context holding it needs no complete
  // KytProject: one owner, the import's document phase.
  std::shared_ptr<kyt::KytProject> image;
  std::string kytPath;
  HWND notify = nullptr;
  HWND progress = nullptr;
  RecordNode* next = nullptr;  // the first zepdocument still to hand out
  int handedOut = 0;           // documents taken from the queue, skipped ones included
  int total = 0;
};

}  // namespace kit
