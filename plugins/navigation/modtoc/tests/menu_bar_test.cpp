// The menu bar footer written from a small build: the page's lines, the
// bar's and the drop-downs' scripts and the style sheet against golden
// files, and the behaviour that matters in them (menu numbers, escaping
// for markup and for the script string, files named by their content and
// rewritten when the project is newer, links resolved once per build).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/tests/support/record_builders.h"
#include "common/tests/support/test_support.h"
#include "menu_layout_builder.h"
#include "modtoc_double.h"
#include "plugins/navigation/modtoc/menu_bar.h"
#include "plugins/navigation/modtoc/modtoc_records.h"
#include "common/win/handles.h"

namespace {

using modtoctest::BuildDouble;

// Global because the double is installed as a plain function pointer and has no fixture to reach;
// SetUp empties it so that no test sees another's calls.
std::vector<std::string> g_resolved;  // the descriptions ResolveLinkTarget was given

// modbase's link resolution as far as the bar needs it: URLs as they are,
// files as links into the output's Execute folder.
int TSL_API ResolveDouble(BuildContext*, LinkFields* link, LPARAM description, char* url,
                          char* target) {
  // Recorded before the kind is looked at, so an item without a link is listed too. The text is
  // copied, and stays valid whatever the caller does with its buffer.
  g_resolved.push_back(reinterpret_cast<const char*>(description));
  // Both results are emptied first, so a link of kind 0 returns 0 with empty strings and not with
  // whatever the buffers held.
  url[0] = target[0] = 0;
  if (link->kind == 0) return 0;
  if (link->kind == 1) {
    snprintf(url, 1024, "%s", link->url);
  } else {
    // Only the part after the last backslash is kept: "C:\tools\open.exe" becomes
    // "Execute/open.exe". The caller's buffers must hold 1024 characters for the url and 33 for
    // the target, the limits used here.
    const char* name = strrchr(link->file, '\\');
    snprintf(url, 1024, "Execute/%s", name ? name + 1 : link->file);
  }
  snprintf(target, 33, "%s", link->target);
  return 1;
}

// One owner record with its layout and colours, on a build double with a current topic. Tests add
// entries to the layout, call WritePage, and then ask Files for the names under which the scripts
// and style sheet were written.
struct MenuBarFixture : ::testing::Test {
  tsltest::TempDir output;
  tsltest::TempDir compared;
  BuildDouble build{output.path()};
  RecordNode* owner = nullptr;
  RecordNode* layout = nullptr;

  void SetUp() override {
    g_resolved.clear();
    FooterMenuBarProc(0, EXTM_INIT, reinterpret_cast<WPARAM>(&build.table), 0);
    build.table.ResolveLinkTarget = ResolveDouble;
    owner = NewOwner();
    layout = build.table.FindProperty(owner, REC_MENU_LAYOUT);
    build.context->currentTopic = build.Topic("Introduction", "Introduction.htm");
  }

  // The defaults call attaches the layout and colour properties that the tests later look up, so a
  // record without it would not do as an owner.
  RecordNode* NewOwner() {
    RecordNode* record = tsltest::NewRecord<HeadFootData>(REC_HEADFOOT);
    FooterMenuBarProc(0, EXTM_CREATEDEFAULTS, reinterpret_cast<WPARAM>(record), 0);
    return record;
  }

  static RecordNode* Entry(RecordNode* list, int kind, const char* text, int linkKind = 0,
                           const char* link = "", const char* target = "") {
    return menutest::AppendMenuEntry(list, kind, text, linkKind, link, target);
  }

  // Two menus of three items each; the second has a separator.
  void TwoMenus(RecordNode* list) {
    // The list is flat: a table entry opens a menu, and the entries after it belong to that menu
    // until the next table. File is at place 0 with its items at 1 to 3, Help at 4 with its
    // entries at 5 to 7.
    Entry(list, MENU_ENTRY_TABLE, "File");
    Entry(list, MENU_ENTRY_ITEM, "New topic", 1, "http://example.com/new?a=1&b='2'", "_blank");
    Entry(list, MENU_ENTRY_ITEM, "Open \\ save", 2, "C:\\tools\\open.exe");
    Entry(list, MENU_ENTRY_ITEM, "Bob's  page");
    Entry(list, MENU_ENTRY_TABLE, "Help");
    Entry(list, MENU_ENTRY_ITEM, "Contents", 1, "toc.htm", "main");
    Entry(list, MENU_ENTRY_SEPARATOR, "--- separator ---");
    Entry(list, MENU_ENTRY_ITEM, "About <us>", 1, "about.htm");
  }

  MenuColorData* Colors(RecordNode* of) {
    return RecordData<MenuColorData>(build.table.FindProperty(of, REC_MENU_COLOR));
  }

  // One topic page: head, body and body end.
  std::string WritePage(RecordNode* of) {
    // Cleared so that the result holds this page alone, even when a test writes several.
    build.page.clear();
    const auto p1 = reinterpret_cast<WPARAM>(of);
    const auto p2 = reinterpret_cast<LPARAM>(build.context);
    FooterMenuBarProc(0, EXTM_WRITEHEAD, p1, p2);
    FooterMenuBarProc(0, EXTM_WRITEBODY, p1, p2);
    FooterMenuBarProc(0, EXTM_WRITEBODYEND, p1, p2);
    return build.page;
  }

  // The names follow from the records as they are at the time of the call, so ask only after the
  // last change to layout or colours; otherwise they are not the names of the files WritePage
  // made.
  modtoc::MenuFiles Files(RecordNode* of) {
    return modtoc::MenuFileNames(build.table.FindProperty(of, REC_MENU_LAYOUT),
                                 build.table.FindProperty(of, REC_MENU_COLOR), build.context);
  }

  std::string Output(const std::string& name) { return tsltest::ReadFileBytes(build.folder + name); }

  // The generated files under names that do not change with their hash.
  void ExpectGolden(const char* name) {
    // Needs a WritePage of the fixture's owner first, with nothing changed since: the page text is
    // taken from the build and the other three files from its output folder.
    const modtoc::MenuFiles files = Files(owner);
    tsltest::WriteFileBytes(compared.file("page.htm"), build.page);
    tsltest::WriteFileBytes(compared.file("menubar.js"), Output(files.bar));
    tsltest::WriteFileBytes(compared.file("menupopups.js"), Output(files.popups));
    tsltest::WriteFileBytes(compared.file("menubar.css"), Output(files.css));
    modtoctest::ExpectMatchesGolden(compared.path(), name);
  }
};

TEST_F(MenuBarFixture, WritesThePageLinesScriptsAndStyleSheetOfA3DMenu) {
  TwoMenus(layout);
  WritePage(owner);
  ExpectGolden("menu_bar_3d");
  // These two are checked here because the golden comparison sees only the four files copied for
  // it.
  EXPECT_TRUE(tsltest::FileExists(build.folder + "TessalineMenu.js"));
  EXPECT_TRUE(tsltest::FileExists(build.folder + "Images\\MenuNoImage.gif"));
}

TEST_F(MenuBarFixture, AFlatCentredMenuWithItsOwnColours) {
  TwoMenus(layout);
  MenuColorData* colors = Colors(owner);
  // Assigned, not added, so any flag set by the defaults is dropped. The colours not set below
  // keep their default values.
  colors->attr = MENU_CENTRED | MENU_BOLD | MENU_ITALIC;
  snprintf(colors->font, sizeof colors->font, "Verdana");
  colors->size = 10;
  colors->txtfore = RGB(0x11, 0x22, 0x33);
  colors->selback = RGB(0xFF, 0xCC, 0x00);
  WritePage(owner);
  ExpectGolden("menu_bar_flat");
}

TEST_F(MenuBarFixture, APageNamedByItsFullPathIncludesTheFilesBesideIt) {
  TwoMenus(layout);
  build.context->currentTopic = build.Topic("Full", (build.folder + "Full.htm").c_str());
  const std::string page = WritePage(owner);
  const modtoc::MenuFiles files = Files(owner);
  // The quote directly before the name matters: a folder left in front of the file name would make
  // the search fail.
  EXPECT_NE(page.find("src=\"" + files.bar + "\""), std::string::npos) << page;
  EXPECT_NE(page.find("href=\"" + files.css + "\""), std::string::npos) << page;
}

TEST_F(MenuBarFixture, MenusAreNumberedByTheirPlaceInTheFlatList) {
  TwoMenus(layout);
  WritePage(owner);
  const modtoc::MenuFiles files = Files(owner);
  const std::string bar = Output(files.bar);
  const std::string popups = Output(files.popups);
  // The second menu is M4 and not M1, because the three items of the first menu count as places
  // too. The drop-downs carry the same numbers, P0 and P4.
  for (const char* id : {"id=\"M0\"", "id=\"M4\""}) EXPECT_NE(bar.find(id), std::string::npos) << id;
  for (const char* id : {"id=\"P0\"", "id=\"P4\""}) {
    EXPECT_NE(popups.find(id), std::string::npos) << id;
  }
  EXPECT_EQ(bar.find("id=\"M1\""), std::string::npos);
}

// Text passes through two escapings, one for markup and one for the script's single-quoted string.
// In the title, "<" becomes "&#60;", each space becomes "&#160;", the quote gets a backslash and
// the backslash is doubled. The link and its target are checked for the script escaping.
TEST_F(MenuBarFixture, TextsAndLinksCannotLeaveTheirScriptString) {
  Entry(layout, MENU_ENTRY_TABLE, "Bob's  \\ <b>menu</b>");
  Entry(layout, MENU_ENTRY_ITEM, "It's", 1, "x.htm?q=a'b\\c", "a'b");
  WritePage(owner);
  const modtoc::MenuFiles files = Files(owner);
  EXPECT_NE(Output(files.bar).find("<td class=\"TslMenuText\">Bob\\'s&#160;&#160;\\\\&#160;"
                                   "&#60;b&#62;menu&#60;/b&#62;&#160;&#160;&#160;</td>"),
            std::string::npos)
      << Output(files.bar);
  const std::string popups = Output(files.popups);
  EXPECT_NE(popups.find("href=\"x.htm?q=a\\'b\\\\c\" target=\"a\\'b\">');"), std::string::npos)
      << popups;
  EXPECT_NE(popups.find(">It\\'s</td></tr>');"), std::string::npos) << popups;
}

TEST_F(MenuBarFixture, MenusWithTheSameTitlesButOtherItemsNeverShareAFile) {
  TwoMenus(layout);
  RecordNode* other = NewOwner();
  RecordNode* otherLayout = build.table.FindProperty(other, REC_MENU_LAYOUT);
  TwoMenus(otherLayout);
  // The layout's first child is the File table, so the entry after it is the first item, "New
  // topic". Only its link changes; every title stays the same as in the first menu.
  tsltest::SetText(RecordData<MenuLayoutData>(otherLayout->child->next)->link.url, "other.htm");
  const std::string firstPage = WritePage(owner);
  const std::string secondPage = WritePage(other);
  const modtoc::MenuFiles first = Files(owner);
  const modtoc::MenuFiles second = Files(other);
  EXPECT_NE(first.popups, second.popups);
  EXPECT_NE(firstPage.find(first.popups), std::string::npos);
  EXPECT_NE(secondPage.find(second.popups), std::string::npos);
  EXPECT_NE(Output(second.popups).find("href=\"other.htm\""), std::string::npos);
  // Both pages have been written by now, so a second menu that overwrote the first one's script
  // would show up here.
  EXPECT_EQ(Output(first.popups).find("other.htm"), std::string::npos);
}

TEST_F(MenuBarFixture, ScriptsAreWrittenAgainOnlyWhenTheProjectIsNewer) {
  TwoMenus(layout);
  WritePage(owner);
  const modtoc::MenuFiles files = Files(owner);
  const std::string bar = build.folder + files.bar;
  const std::string written = Output(files.bar);

  // Sets the last write time of an existing file to some minutes before now, so the test need not
  // wait for the clock. An assertion that fails in here leaves only the lambda, not the test.
  auto setTime = [](const std::string& path, int minutesAgo) {
    const tsl::FileHandle file(
        CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(file);
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER time{{now.dwLowDateTime, now.dwHighDateTime}};
    // File times count in units of 100 nanoseconds, 10,000,000 to the second: 10 minutes are
    // 6,000,000,000 units.
    time.QuadPart -= static_cast<ULONGLONG>(minutesAgo) * 60 * 10000000;
    FILETIME stamp{time.LowPart, time.HighPart};
    SetFileTime(file.get(), nullptr, nullptr, &stamp);
  };
  // An up-to-date script is left alone...
  ASSERT_TRUE(tsltest::WriteFileBytes(bar, "kept"));
  // The script was written a moment ago and the project is now 10 minutes old, so the script is
  // the newer one and its marker text must survive.
  setTime(build.projectPath, 10);
  WritePage(owner);
  EXPECT_EQ(Output(files.bar), "kept");
  // ...and written again once the project was saved after it.
  setTime(bar, 20);
  // The script is now 20 minutes old against the project's 10. The menu itself has not changed, so
  // the file keeps its name and the first content is expected back.
  WritePage(owner);
  EXPECT_EQ(Output(files.bar), written);
}

TEST_F(MenuBarFixture, EveryItemLinkIsResolvedOnceWhenTheBarIsFirstWritten) {
  TwoMenus(layout);
  WritePage(owner);
  const std::vector<std::string> items = {"menu item - New topic", "menu item - Open \\ save",
                                          "menu item - Bob's  page", "menu item - Contents",
                                          "menu item - About <us>"};
  // Stops the test before the range below could run past the end of a shorter list. More calls
  // than five are allowed, but the items must come first and in list order.
  ASSERT_GE(g_resolved.size(), items.size());
  EXPECT_EQ(std::vector<std::string>(g_resolved.begin(), g_resolved.begin() + 5), items);
  g_resolved.clear();
  WritePage(owner);
  // The second page takes its menu from what the first one resolved: not a single call is made.
  EXPECT_TRUE(g_resolved.empty());
}

// An item with no table before it belongs to no menu, so the page gets no lines and no file whose
// name starts with "menu" is written. The comparison is case-sensitive and looks at the start of
// the name, so "TessalineMenu.js" does not count.
TEST_F(MenuBarFixture, WithoutAMenuTableOnlyTheRuntimeIsCopied) {
  Entry(layout, MENU_ENTRY_ITEM, "Stray item", 1, "x.htm");
  EXPECT_EQ(WritePage(owner), "");
  EXPECT_TRUE(tsltest::FileExists(build.folder + "TessalineMenu.js"));
  const auto files = modtoctest::ReadTree(output.path());
  for (const auto& [name, bytes] : files) EXPECT_NE(name.rfind("menu", 0), 0u) << name;
  // Being in use does not depend on there being a menu: the owner with its stray item says 1, and
  // a record with no properties at all says 0.
  EXPECT_EQ(FooterMenuBarProc(0, EXTM_ISINUSE, reinterpret_cast<WPARAM>(owner), 0), 1);
  RecordNode bare{};
  EXPECT_EQ(FooterMenuBarProc(0, EXTM_ISINUSE, reinterpret_cast<WPARAM>(&bare), 0), 0);
}

}  // namespace
