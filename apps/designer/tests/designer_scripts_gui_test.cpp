// The designer over catalogues named in German, Russian and Japanese, whose
// properties are named so too: the catalogue list shows each name as its
// letters (read back wide), the properties page's grid draws them in a font
// that has them (not as boxes), and each page is saved as a screenshot.
#include "apps/designer/tests/designer_fixture.h"

#include "common/tests/support/glyph_check.h"
#include "common/tests/support/script_names.h"
#include "common/tests/support/tree_item_text.h"

namespace {

using namespace designertest;
using DesignerScripts = DesignerTest;

RecordNode* Catalog(const char* name) {
  for (RecordNode* folder = designer::State().catalogs; folder; folder = folder->next)
    for (RecordNode* file = folder->child; file; file = file->next)
      if (strcmp(RecordData<CatalogueEntryData>(file)->name, name) == 0) return file;
  return nullptr;
}

HWND Descendant(HWND window, int id) {
  struct Search {
    int id;
    HWND found;
  } search{id, nullptr};
  EnumChildWindows(
      window,
      [](HWND child, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        if (GetDlgCtrlID(child) != s->id || !IsWindowVisible(child)) return TRUE;
        s->found = child;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

TEST_F(DesignerScripts, CataloguesAndPropertiesNamedInEveryScriptShowAsTheirLetters) {
  for (const tsltest::ScriptName& name : tsltest::kScriptNames) MakeCatalog("Company", name.name, name.name);
  for (const tsltest::ScriptName& name : tsltest::kScriptNames) {
    SCOPED_TRACE(name.script);
    ASSERT_TRUE(Start("Developer.exe"));
    HWND tree = Item(IDC_CATALOGS);
    RecordNode* catalog = Catalog(name.name);
    ASSERT_NE(catalog, nullptr);
    EXPECT_EQ(tsltest::WideTreeItemText(tree, reinterpret_cast<HTREEITEM>(catalog->user)), name.wide);
    const auto treeFont = reinterpret_cast<HFONT>(SendMessageW(tree, WM_GETFONT, 0, 0));
    for (const wchar_t* letter = name.wide; *letter; ++letter)
      EXPECT_TRUE(tsltest::DrawsLetter(treeFont, *letter)) << "U+" << std::hex << static_cast<int>(*letter);
    ASSERT_TRUE(SelectCatalog(name.name));
    Screenshot((std::string("designer_scripts_catalogs_") + name.script + ".bmp").c_str());

    Click(IDC_NEXT);
    Click(IDC_START);
    ASSERT_EQ(Page(), IDD_PAGE_PROPERTIES);
    // The grid that lists the catalogue's properties draws their names in
    // a font that has their letters.
    HWND grid = Descendant(main_, IDC_PROPERTIES);
    ASSERT_NE(grid, nullptr);
    // It lists the catalogue's one property (the grid answers as a list box).
    EXPECT_EQ(SendMessageW(grid, LB_GETCOUNT, 0, 0), 1);
    const auto gridFont = reinterpret_cast<HFONT>(SendMessageW(grid, WM_GETFONT, 0, 0));
    for (const wchar_t* letter = name.wide; *letter; ++letter)
      EXPECT_TRUE(tsltest::DrawsLetter(gridFont, *letter)) << "U+" << std::hex << static_cast<int>(*letter);
    Screenshot((std::string("designer_scripts_properties_") + name.script + ".bmp").c_str());
    Close();
  }
}

}  // namespace
