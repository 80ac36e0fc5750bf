// What the tests of the add-in inside the stand-in Word share: the windows
// shown (for a failure's message) and the department catalogue's window
// layout and style layout, taken from the example project.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>

#include "common/tests/support/test_support.h"
#include "winlib/catalogue/catalogue_file.h"

namespace authortest {

inline BOOL CALLBACK ListShownWindow(HWND window, LPARAM list) {
  char name[64] = "", title[160] = "";
  GetClassNameA(window, name, sizeof(name));
  GetWindowTextA(window, title, sizeof(title));
  if (IsWindowVisible(window)) *reinterpret_cast<std::string*>(list) += std::string(name) + "/" + title + "; ";
  return TRUE;
}
// The visible top-level windows, for a failure's message.
inline std::string TopWindows() {
  std::string list;
  EnumWindows(ListShownWindow, reinterpret_cast<LPARAM>(&list));
  return list;
}

// A window layout project: the example's settings without its documents.
// Returns the file, or "" when the example cannot be read.
inline std::string WriteExampleLayout(const std::string& file, const char* example) {
  std::string text = tsltest::ReadFileBytes(example);
  const size_t from = text.find("<toc-layout>");
  const size_t to = text.find("</toc-layout>");
  if (from == std::string::npos || to == std::string::npos) return "";
  text.erase(from, to + strlen("</toc-layout>") - from);
  const size_t baggage = text.find("<baggage-file ");
  if (baggage != std::string::npos) text.erase(baggage, text.find("/>", baggage) + 2 - baggage);
  return tsltest::WriteFileBytes(file, text) ? file : "";
}

// The catalogue's window layout "Frames" and style layout "Plain" (Heading 1
// at level 2), selected, and the property Owner.
inline void AddLayouts(CatalogueTree* tree, const std::string& layout) {
  lstrcpyA(tree->windowLayout, "Frames");
  lstrcpyA(tree->styleLayout, "Plain");
  RecordNode* frames = NewCatalogueItem(0, "Frames");
  lstrcpynA(RecordData<CatalogueItemData>(frames)->href, layout.c_str(), sizeof(CatalogueItemData::href));
  AppendToLinkedList(&tree->lists[CATALOGUE_LAYOUTS], nullptr, frames, nullptr);
  RecordNode* styles = NewCatalogueItem(RECORD_CONTAINER, "Plain");
  AppendToLinkedList(&tree->lists[CATALOGUE_STYLES], nullptr, styles, nullptr);
  RecordNode* headings = NewCatalogueItem(RECORD_CONTAINER, "Headings");
  RecordData<CatalogueItemData>(headings)->level = 2;
  AppendToLinkedList(&styles->child, styles, headings, nullptr);
  AppendToLinkedList(&headings->child, headings, NewCatalogueStyle("Heading 1"), nullptr);
  RecordNode* meta = NewCatalogueItem(ITEM_META_PROPERTY, "Owner");
  lstrcpyA(RecordData<CatalogueItemData>(meta)->href, "Sales team");
  AppendToLinkedList(&tree->lists[CATALOGUE_PROPERTIES], nullptr, meta, nullptr);
}

// Whether a page of the built site holds the words.
inline bool OutputHolds(const std::string& folder, const std::string& words) {
  for (const std::string& name : tsltest::ListFolder(folder)) {
    if (name.size() > 4 && name.substr(name.size() - 4) == ".htm" &&
        tsltest::ReadFileBytes(folder + "\\" + name).find(words) != std::string::npos) {
      return true;
    }
  }
  return false;
}

}  // namespace authortest
