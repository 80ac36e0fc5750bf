// modhelp2.dll as a host binds it by name: the pane search it exports finds
// the neighbours its designer's frame answers for 2043 and 2044, and the
// font enumeration it exports fills a face list with every installed face
// once and no symbol font.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "plugins/output/modhelp2/h2_records.h"
#include "plugins/shared/layout_designer/tests/engine_designer_test.h"
#include "plugins/shared/layout_designer/tests/library_designer.h"
#include "common/win/handles.h"

namespace {

constexpr char kLibrary[] = "modhelp2.dll";
constexpr char kEngine[] = "EngineHelp2Proc";

class H2Library : public designertest::EngineDesignerTest<designertest::LibraryEngine<kLibrary, kEngine>, 4244> {};

TEST_F(H2Library, ItsPaneSearchFindsTheFramesNeighbours) {
  designertest::ExpectPaneSearchAsTheFrame(kLibrary, frame_, REC_HELP2_WINDOW, Contents(), Bar(), Main());
}

std::string ItemText(HWND combo, LRESULT index) {
  char text[LF_FACESIZE + 1] = "";
  SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
  return text;
}

TEST_F(H2Library, ItsFontEnumerationListsEachFaceOnceAndNoSymbolFont) {
  const auto enumProc =
      reinterpret_cast<FONTENUMPROCA>(reinterpret_cast<void*>(designertest::LibraryExport(kLibrary, "EnumFontFamExProc")));
  ASSERT_NE(enumProc, nullptr);
  HWND combo = CreateWindowExA(0, "COMBOBOX", "", WS_CHILD | CBS_DROPDOWN | CBS_SORT, 0, 0, 200, 200,
                               window_->hwnd(), nullptr, nullptr, nullptr);
  ASSERT_NE(combo, nullptr);
  LOGFONTA wanted{};
  wanted.lfCharSet = DEFAULT_CHARSET;
  {
    const tsl::WindowDc screen(nullptr);
    // Twice: a face already listed is not added again.
    EnumFontFamiliesExA(screen.get(), &wanted, enumProc, reinterpret_cast<LPARAM>(combo), 0);
    EnumFontFamiliesExA(screen.get(), &wanted, enumProc, reinterpret_cast<LPARAM>(combo), 0);
  }
  const LRESULT count = SendMessageA(combo, CB_GETCOUNT, 0, 0);
  ASSERT_GT(count, 0);
  EXPECT_NE(SendMessageA(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                         reinterpret_cast<LPARAM>("DejaVu Sans")),
            CB_ERR);
  for (LRESULT i = 1; i < count; ++i) EXPECT_NE(ItemText(combo, i - 1), ItemText(combo, i));

  // A symbol font is left out even when it is handed over alone.
  LOGFONTA symbol{};
  symbol.lfCharSet = SYMBOL_CHARSET;
  lstrcpyA(symbol.lfFaceName, "Tessaline Symbols");
  TEXTMETRICA metrics{};
  EXPECT_NE(enumProc(&symbol, &metrics, TRUETYPE_FONTTYPE, reinterpret_cast<LPARAM>(combo)), 0);
  EXPECT_EQ(SendMessageA(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                         reinterpret_cast<LPARAM>("Tessaline Symbols")),
            CB_ERR);
  DestroyWindow(combo);
}

}  // namespace
