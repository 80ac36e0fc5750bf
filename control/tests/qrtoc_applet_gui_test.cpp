// The tracking Java contents on the example manual's site: the example
// built with the applet's style and a language of its own, the applet
// loaded from the archive the build copied beside the pages and worked by
// its viewer (the launcher the README names), and the contents control
// hosted with the same page's parameters and files. The applet shows what
// the control shows: the tree with books and pages, each index keyword's
// pages, the pages a search finds with the language's And and Or, the
// first page opened and the entry a topic page's tracking selects; its
// tabs and buttons carry the language's labels.
#include <windows.h>
#include <commctrl.h>
#include <oleauto.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "common/files/native_process.h"
#include "common/text/text_encoding.h"
#include "common/tests/support/test_support.h"
#include "common/tests/support/test_window.h"
#include "control/help_data.h"
#include "control/qrtoc/ansi_text.h"
#include "control/qrtoc/tab_window.h"
#include "control/tests/control_example.h"
#include "control/tests/qrtoc_container.h"
#include "control/tests/qrtoc_registry.h"
#include "control/tests/window_texts.h"

namespace {

using Lines = std::vector<std::string>;
using qrtoctest::Items;
using qrtoctest::TextOf;

// A language of the contents frame's own, its labels unlike any default.
constexpr char kLanguage[] =
    "<tsl-lang lang=\"0\" tc=\"Inhalt\" tf=\"Suchen\" ti=\"Register\" tt=\"Listen\" bo=\"Auf\" bc=\"Zu\" "
    "bs=\"A-Z\" bt=\"Baum\" ba=\"Und\" be=\"Oder\" br=\"Ergebnis\" bf=\"Finde\" bi=\"Stichwort\" base=\".\" />";
const Lines kTabs = {"Inhalt", "Suchen", "Register"};
constexpr char kAnd[] = "Und";
constexpr char kOr[] = "Oder";
constexpr char kIndexCaption[] = "Stichwort";  // the index pane's button while results are shown

// The viewer, run by the system's Java from its source.
constexpr char kViewerScript[] =
    "# The viewer's source, the page, the file of what it saw, then its steps.\n"
    "viewer=$1 page=$2 out=$3\n"
    "shift 3\n"
    "exec java \"$viewer\" \"$page\" --check \"$out\" \"$@\"\n";
constexpr DWORD kViewerLimitMs = 300000;

HWND Child(HWND parent, int id) { return parent ? GetDlgItem(parent, id) : nullptr; }

// The control's texts are in the ANSI code page; the viewer writes UTF-8.
std::string Utf8(const std::string& ansi) { return tsl::DecodeToUtf8(ansi, CP_ACP); }
Lines Utf8(const Lines& ansi) {
  Lines lines;
  for (const std::string& line : ansi) lines.push_back(Utf8(line));
  return lines;
}

Lines Sorted(Lines lines) {
  std::sort(lines.begin(), lines.end());
  return lines;
}

bool IsAscii(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= ' ' && c < 127; });
}

// What the viewer wrote: for each kind of line, its fields after the kind,
// joined by tabs, in order.
std::map<std::string, Lines> ViewerLines(const std::string& text) {
  std::map<std::string, Lines> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    const size_t tab = line.find('\t');
    lines[line.substr(0, tab)].push_back(tab == std::string::npos ? "" : line.substr(tab + 1));
  }
  return lines;
}

// The viewer's answers to one step: the lines of that kind whose first
// field is the step's text, without it.
Lines Answers(const Lines& lines, const std::string& text) {
  Lines answers;
  for (const std::string& line : lines) {
    if (line.rfind(text + "\t", 0) == 0) answers.push_back(line.substr(text.size() + 1));
  }
  return answers;
}

// Each tree item in pre-order as "level, title, book or page".
void TreeLines(HWND tree, HTREEITEM item, int level, Lines& lines) {
  for (; item; item = TreeView_GetNextSibling(tree, item)) {
    char text[512] = "";
    TVITEMA data{};
    data.mask = TVIF_TEXT | TVIF_IMAGE;
    data.hItem = item;
    data.pszText = text;
    data.cchTextMax = sizeof text;
    TreeView_GetItem(tree, &data);
    // Books have the images of their level, pages (and links) the last.
    lines.push_back(std::to_string(level) + "\t" + Utf8(text) + "\t" + (data.iImage == 14 ? "page" : "book"));
    TreeLines(tree, TreeView_GetChild(tree, item), level + 1, lines);
  }
}

// The file name at the end of a URL.
std::string LastName(const std::string& url) { return url.substr(url.find_last_of("/\\") + 1); }

TEST(QrtocApplet, TheAppletShowsWhatTheControlShowsOfTheExample) {
  tsltest::TempDir folder;
  std::string log;
  const std::string output =
      helptest::BuildControlExample(folder, helptest::ObjectStyle::kApplet, kLanguage, &log);
  ASSERT_FALSE(output.empty());

  // The runtime is whole: the build misses nothing, and the page names
  // the class, its archive and the cabinet, which the build copied.
  EXPECT_EQ(log.find("is not installed"), std::string::npos) << log;
  const std::string page = tsltest::ReadFileBytes(output + "qrtoc.htm");
  EXPECT_NE(page.find("<applet code=\"QRToc.class\" archive=\"qr.zip\" codebase=\".\""), std::string::npos)
      << page;
  EXPECT_NE(page.find("<param name=\"cabbase\" value=\"qr.cab\" />"), std::string::npos) << page;
  // Both name the start class in their directories (read, not unpacked).
  const std::string zip = tsltest::ReadFileBytes(output + "qr.zip");
  EXPECT_EQ(zip.rfind("PK\x03\x04", 0), 0u);
  EXPECT_NE(zip.find("QRToc.class"), std::string::npos);
  const std::string cab = tsltest::ReadFileBytes(output + "qr.cab");
  EXPECT_EQ(cab.rfind("MSCF", 0), 0u);
  EXPECT_NE(cab.find("QRToc.class"), std::string::npos);

  // The control's model of the same files chooses what to ask: every
  // keyword, and words for a search that the language's Or and And tell
  // apart (a word of one page, the word of the most pages).
  helptest::ExampleModel model(output);
  const tsl::HelpData& help = model.help;
  const std::string& base = model.base;
  Lines keywords;
  for (const auto& keyword : help.Keywords()) {
    if (IsAscii(keyword->name)) keywords.push_back(keyword->name);
  }
  ASSERT_FALSE(keywords.empty());
  std::string rare, common;
  size_t most = 0;
  for (size_t w = 1; w < help.WordCount(); ++w) {
    const std::string word(help.WordName(w));
    if (!IsAscii(word)) continue;
    if (help.WordTopicCount(w) == 1 && rare.empty()) rare = word;
    if (help.WordTopicCount(w) > most && word != rare) {
      most = help.WordTopicCount(w);
      common = word;
    }
  }
  ASSERT_FALSE(rare.empty());
  ASSERT_GT(most, 2u);
  const Lines queries = {rare + " " + kOr + " " + common, rare + " " + kAnd + " " + common,
                         "(" + rare + " " + kOr + " " + common + ") " + common};
  // A topic page deep in the tree, as its own location names it.
  const tsl::TocEntry* tracked = nullptr;
  for (const tsl::TocEntry& entry : help.Entries()) {
    if (entry.topic != tsl::kLinkTopicNumber && entry.item) tracked = &entry;
  }
  ASSERT_NE(tracked, nullptr);
  const std::string trackedUrl = base + tracked->file + ".htm";

  // The applet, as the viewer shows it.
  std::vector<std::string> steps = {"tabs", "tree"};
  for (const std::string& keyword : keywords) steps.push_back("index=" + keyword);
  for (const std::string& query : queries) steps.push_back("find=" + query);
  steps.push_back("opened");
  steps.push_back("track=" + trackedUrl);
  // The tracked title typed in lower case into the sorted titles' field.
  std::string filter = tracked->title;
  for (char& c : filter) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
  steps.push_back("sorted=" + filter);
  const std::string shot = tsltest::ArtifactPath("qrtoc_applet_example.png");
  steps.push_back("shot=" + UnixPathOf(shot));
  const std::string seen = folder.file("applet.txt");
  std::vector<std::string> arguments = {UnixPathOf(TSL_APPLET_VIEWER), UnixPathOf(output + "qrtoc.htm"),
                                        UnixPathOf(seen)};
  arguments.insert(arguments.end(), steps.begin(), steps.end());
  ASSERT_EQ(RunNativeScript(kViewerScript, arguments, kViewerLimitMs), 0) << tsltest::ReadFileBytes(seen);
  std::map<std::string, Lines> applet = ViewerLines(tsltest::ReadFileBytes(seen));
  EXPECT_TRUE(applet["failed"].empty()) << applet["failed"].front();
  EXPECT_EQ(applet["tab"], kTabs);
  // The applet's pictures: books, pages, and the web for a link.
  Lines appletTree;
  bool web = false;
  for (const std::string& line : applet["entry"]) {
    const size_t picture = line.rfind('\t');
    const std::string name = line.substr(picture + 1);
    EXPECT_TRUE(name == "book.gif" || name == "page.gif" || name == "web.gif") << line;
    web = web || name == "web.gif";
    appletTree.push_back(line.substr(0, picture) + "\t" + (name == "book.gif" ? "book" : "page"));
  }
  EXPECT_TRUE(web);

  // The control, with the same page's parameters and files.
  OleInitialize(nullptr);
  ASSERT_EQ(qrtoctest::RunRegsvr32(false), 0u);
  {
    qrtoctest::Container container;
    container.browser.location = qrtoctest::FileUrl(output) + "qrtoc.htm";
    ASSERT_EQ(container.Create(helptest::PageParameters(page), 300, 440), S_OK);
    HWND tabs = Child(container.ControlWindow(), qrtoc::kTabControlId);
    Lines controlTabs;
    for (int i = 0; i < TabCtrl_GetItemCount(tabs); ++i) {
      char text[64] = "";
      TCITEMA item{};
      item.mask = TCIF_TEXT;
      item.pszText = text;
      item.cchTextMax = sizeof text;
      TabCtrl_GetItem(tabs, i, &item);
      controlTabs.push_back(Utf8(text));
    }
    EXPECT_EQ(controlTabs, kTabs);

    HWND tree = Child(Child(tabs, qrtoc::PaneWindowId(qrtoc::kContentsPane)), qrtoc::kTreeId);
    Lines controlTree;
    TreeLines(tree, TreeView_GetRoot(tree), 0, controlTree);
    ASSERT_GT(controlTree.size(), 3u);
    EXPECT_EQ(appletTree, controlTree);

    // Both opened the first entry's page in the topic frame.
    ASSERT_FALSE(container.browser.navigations.empty());
    ASSERT_FALSE(applet["open"].empty());
    const qrtoctest::Navigation& first = container.browser.navigations.front();
    const std::string& appletFirst = applet["open"].front();
    EXPECT_EQ(appletFirst.substr(0, appletFirst.find('\t')), first.frame);
    EXPECT_EQ(LastName(appletFirst), LastName(first.url));

    // Every keyword lists the same pages, and so does every query; the
    // button that listed them shows the language's caption.
    const auto ask = [&](qrtoc::PaneNumber number, int editId, int resultsId, int buttonId, const std::string& text,
                         const std::string& kind) {
      HWND pane = Child(tabs, qrtoc::PaneWindowId(number));
      HWND edit = Child(pane, editId);
      SetFocus(edit);
      SetWindowTextA(edit, text.c_str());
      container.Pump();
      EXPECT_TRUE(container.PressKey(VK_RETURN));
      const Lines pages = Sorted(Utf8(Items(Child(pane, resultsId))));
      EXPECT_FALSE(pages.empty()) << text;
      EXPECT_EQ(pages, Sorted(Answers(applet[kind], text))) << kind << " " << text;
      if (IsWindowVisible(Child(pane, resultsId))) {
        EXPECT_EQ(Answers(applet[kind + "-button"], text), (Lines{Utf8(TextOf(Child(pane, buttonId)))})) << text;
        EXPECT_TRUE(container.PressKey(VK_RETURN));
      }
      return pages;
    };
    container.PressKey('3', true);
    for (const std::string& keyword : keywords) {
      ask(qrtoc::kIndexPane, qrtoc::kKeywordEditId, qrtoc::kIndexResultListId, qrtoc::kIndexResultsButtonId, keyword,
          "index");
    }
    container.PressKey('2', true);
    std::map<std::string, Lines> found;
    for (const std::string& query : queries) {
      found[query] = ask(qrtoc::kFindPane, qrtoc::kQueryEditId, qrtoc::kFindResultListId, qrtoc::kSearchButtonId,
                         query, "find");
    }
    // The language's Or finds the pages of either word, its And fewer.
    EXPECT_GT(found[queries[0]].size(), found[queries[1]].size());
    container.PressKey('1', true);

    // A topic page that loads selects its entry in both, opening nothing.
    const size_t opened = container.browser.navigations.size();
    BSTR location = SysAllocString(qrtoc::ToWide(trackedUrl).c_str());
    VARIANT_BOOL answer = VARIANT_FALSE;
    EXPECT_EQ(container.control->setCurrent(location, &answer), S_OK);
    SysFreeString(location);
    container.Pump();
    char selected[512] = "";
    TVITEMA item{};
    item.mask = TVIF_TEXT;
    item.hItem = TreeView_GetSelection(tree);
    item.pszText = selected;
    item.cchTextMax = sizeof selected;
    TreeView_GetItem(tree, &item);
    EXPECT_EQ(Utf8(selected), Utf8(tracked->title));
    EXPECT_EQ(container.browser.navigations.size(), opened);
    EXPECT_EQ(applet["track"], (Lines{Utf8(tracked->title) + "\t0"}));

    // Typed into the sorted titles' field, the text selects the first title
    // that begins with it, and opens nothing.
    HWND contents = Child(tabs, qrtoc::PaneWindowId(qrtoc::kContentsPane));
    HWND sortTree = Child(contents, qrtoc::kSortTreeButtonId);
    SendMessageA(contents, WM_COMMAND, MAKEWPARAM(qrtoc::kSortTreeButtonId, BN_CLICKED),
                 reinterpret_cast<LPARAM>(sortTree));
    container.Pump();
    SetWindowTextA(Child(contents, qrtoc::kFilterEditId), filter.c_str());
    container.Pump();
    HWND titles = Child(contents, qrtoc::kTitleListId);
    const LRESULT at = SendMessageA(titles, LB_GETCURSEL, 0, 0);
    ASSERT_GE(at, 0) << filter;
    char title[512] = "";
    SendMessageA(titles, LB_GETTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(title));
    EXPECT_EQ(Answers(applet["sorted"], filter), (Lines{Utf8(title) + "\t0"}));
    EXPECT_EQ(Answers(applet["sorted-button"], filter), (Lines{Utf8(TextOf(sortTree))}));
    EXPECT_EQ(TextOf(sortTree), "Baum");
    EXPECT_EQ(container.browser.navigations.size(), opened);
    EXPECT_FALSE(tsltest::SaveScreenshotAfterPaint(container.window, "qrtoc_applet_control.bmp").empty());
  }
  OleUninitialize();
}

}  // namespace
