// What the panel's pages keep for as long as the kit runs: the Tasks page
// (tasks_page.cpp), the Build page and its build (build_page.cpp), the
// build's message counts (build_report.cpp) and the panel's pictures and
// fonts (panel_toolbar.cpp). Kept in the kit's context; what one window
// alone needs stays in that window's data.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "common/win/handles.h"
#include "interfaces/records.h"

namespace kit {

// Every step message the Build page handles, for the tests
// (SetBuildStepTrace, panel.h).
using BuildStepTrace = void (*)(UINT message, WPARAM wParam);

// Characters of a message's object reference at the start of its line.
constexpr int kReferenceChars = 11;
constexpr int kTooltipChars = 128;

struct TasksPageState {
  HWND page = nullptr;
  std::string templatePath;
  std::string newPath;
  std::string openPath;
  RecordNode* openRead = nullptr;  // what openPath held when read, when it was read already
  std::string selectedRecent;
  int recentCommand = 0;
  RecordNode* temporaryDocument = nullptr;
};

struct BuildPageState {
  HWND page = nullptr;
  HWND toolbar = nullptr;
  tsl::BrushHandle brush;
  std::vector<std::string> queue;  // projects still to build, head first
  HWND progress = nullptr;
  int documentTotal = 0;
  int documentIndex = 0;
  std::string progressProject;
  // The message jump: the object's reference, its document's base name
  // and the project it belongs to.
  char reference[kReferenceChars + 1] = "";
  RecordNode* jumpedDocument = nullptr;  // the document the reference belongs to
  std::string jumpDocument;
  std::string jumpProject;
  BuildStepTrace trace = nullptr;
};

struct BuildReports {
  int errors = 0, warnings = 0, infos = 0;
  int errorFlag = 0;
  bool quiet = false;
};

struct PanelImages {
  tsl::ImageListHandle records;
  tsl::ImageListHandle states;
  tsl::ImageListHandle tools;
  tsl::ImageListHandle toolsDisabled;
  std::vector<std::string> tooltips;
  tsl::FontHandle fonts[3];
  // The tooltip text the toolbar reads after the notification returns.
  std::wstring tooltip;
};

}  // namespace kit
