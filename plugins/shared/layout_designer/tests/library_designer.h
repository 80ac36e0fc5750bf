// An engine plug-in as a host binds it: the DLL loaded by name, its engine
// proc for EngineDesignerTest, and the check of the pane search the DLL
// exports (EnumSeekChildProc) against its frame's own answers.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>

#include "plugins/shared/layout_designer/layout_designer.h"

namespace designertest {

inline FARPROC LibraryExport(const char* library, const char* name) {
  HMODULE module = GetModuleHandleA(library);
  if (!module) module = LoadLibraryA(library);
  return module ? GetProcAddress(module, name) : nullptr;
}

// The engine proc kProc of the DLL kLibrary, in the shape the designer
// tests take.
template <const char* kLibrary, const char* kProc>
LRESULT TSL_API LibraryEngine(LPARAM context, UINT message, WPARAM p1, LPARAM p2) {
  using Proc = LRESULT(TSL_API*)(LPARAM, UINT, WPARAM, LPARAM);
  static const auto engine = reinterpret_cast<Proc>(reinterpret_cast<void*>(LibraryExport(kLibrary, kProc)));
  return engine ? engine(context, message, p1, p2) : 0;
}

// The exported search finds, among the frame's panes of paneType, the same
// neighbours the frame answers for LAYOUTWM_PREVIOUSPANE and
// LAYOUTWM_NEXTPANE; the splitter is no pane.
inline void ExpectPaneSearchAsTheFrame(const char* library, HWND frame, int16_t paneType, HWND contents,
                                       HWND bar, HWND main) {
  const auto seekProc = reinterpret_cast<WNDENUMPROC>(reinterpret_cast<void*>(LibraryExport(library, "EnumSeekChildProc")));
  ASSERT_NE(seekProc, nullptr);
  ASSERT_NE(contents, nullptr);
  ASSERT_NE(main, nullptr);
  struct Case {
    const char* name;
    HWND pane;
    int step;
    HWND expected;
  } cases[] = {
      {"after the contents pane", contents, 1, main},
      {"before the main pane", main, -1, contents},
      {"nothing before the contents pane", contents, -1, nullptr},
      {"nothing after the main pane", main, 1, nullptr},
      {"the splitter is no pane", bar, 1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tsldesigner::PaneSeek seek{paneType, c.step, c.pane, nullptr, nullptr, 0};
    EnumChildWindows(frame, seekProc, reinterpret_cast<LPARAM>(&seek));
    EXPECT_EQ(seek.found, c.expected);
    const UINT message = c.step < 0 ? LAYOUTWM_PREVIOUSPANE : LAYOUTWM_NEXTPANE;
    EXPECT_EQ(reinterpret_cast<HWND>(SendMessageA(frame, message, reinterpret_cast<WPARAM>(c.pane), 0)), c.expected);
  }
  // Panes of another format's type are not this designer's.
  tsldesigner::PaneSeek other{static_cast<int32_t>(paneType + 1), 1, contents, nullptr, nullptr, 0};
  EnumChildWindows(frame, seekProc, reinterpret_cast<LPARAM>(&other));
  EXPECT_EQ(other.found, nullptr);
}

}  // namespace designertest
