// modjavahelp.dll as a host binds it by name: its designer, made through
// the library's own engine proc, and the pane search the library exports,
// which finds the same neighbours the frame answers for 2043 and 2044.
#include <windows.h>

#include <gtest/gtest.h>

#include "plugins/output/modjavahelp/jh_records.h"
#include "plugins/shared/layout_designer/tests/engine_designer_test.h"
#include "plugins/shared/layout_designer/tests/library_designer.h"

namespace {

constexpr char kLibrary[] = "modjavahelp.dll";
constexpr char kEngine[] = "EngineJavaHelpProc";

class JhLibrary : public designertest::EngineDesignerTest<designertest::LibraryEngine<kLibrary, kEngine>, 4243> {};

TEST_F(JhLibrary, ItsPaneSearchFindsTheFramesNeighbours) {
  designertest::ExpectPaneSearchAsTheFrame(kLibrary, frame_, REC_JAVAHELP_WINDOW, Contents(), Bar(), Main());
}

}  // namespace
