// The ways another program keeps a file from being written over while it
// can still be read: the file marked read-only, or held open by a program
// that lets others read it. A writer that meets one names the file with
// one of the system's reasons listed.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace tsltest {

struct FileBlock {
  const char* what;
  std::function<bool()> block;  // puts the block on the file
  std::function<bool()> clear;  // takes it away again
  std::vector<DWORD> reasons;
};
std::vector<FileBlock> ReadableFileBlocks(const std::string& path);

// Whether text is the system's words for one of the reasons.
bool IsOneOfReasons(const std::string& text, const std::vector<DWORD>& reasons);

}  // namespace tsltest
