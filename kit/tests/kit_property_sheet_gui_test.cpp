// The kit's own property sheet under Xvfb, with the kit's code in the
// test's process: its caption, its tabs (the record's pages and the Help
// page last), which page each button reaches, how it ends, that every page
// applies however it closes, and the pages it swaps when a record's
// engine changes.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "kit/pages/kit_pages.h"
#include "kit/pages/property_sheet.h"
#include "kit/tests/kit_sheet_host.h"
#include "kit/project/kit_options.h"
#include "kit/panel/command_in_progress.h"
#include "interfaces/record_flags.h"

namespace {

using kit::Kit;
using kittest::KitSheets;

constexpr int kTabs = 2056;

std::string WindowText(HWND window) {
  char text[300] = "";
  GetWindowTextA(window, text, sizeof(text));
  return text;
}

std::vector<std::string> TabNames(HWND sheet) {
  HWND tabs = GetDlgItem(sheet, kTabs);
  std::vector<std::string> names;
  for (int i = 0; i < TabCtrl_GetItemCount(tabs); ++i) {
    char text[64] = "";
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = sizeof(text);
    TabCtrl_GetItem(tabs, i, &item);
    names.push_back(text);
  }
  return names;
}

HWND TabPageOf(HWND sheet, int index) { return TabPage(GetDlgItem(sheet, kTabs), index); }
HWND ActivePage(HWND sheet) { return static_cast<HWND>(GetPropA(sheet, "ACTIVEPROPWND")); }

void Press(HWND sheet, int id) {
  SendMessageA(sheet, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(sheet, id)));
  tsltest::PumpPendingMessages();
}

void ChooseTab(HWND sheet, int index) {
  HWND tabs = GetDlgItem(sheet, kTabs);
  TabCtrl_SetCurSel(tabs, index);
  NMHDR header{tabs, static_cast<UINT_PTR>(kTabs), static_cast<UINT>(TCN_SELCHANGE)};
  SendMessageA(sheet, WM_NOTIFY, kTabs, reinterpret_cast<LPARAM>(&header));
  tsltest::PumpPendingMessages();
}

// Each page's place in its tab control against the display area the tab
// control gives for its client area: "page <index> at l,t,r,b of l,t,r,b"
// for each page that differs.
std::vector<std::string> PagesOffTheDisplayArea(HWND sheet) {
  HWND tabs = GetDlgItem(sheet, kTabs);
  RECT area;
  GetClientRect(tabs, &area);
  TabCtrl_AdjustRect(tabs, FALSE, &area);
  auto text = [](const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
  };
  std::vector<std::string> off;
  for (int i = 0; i < TabCtrl_GetItemCount(tabs); ++i) {
    HWND page = TabPage(tabs, i);
    if (!page) {
      off.push_back("page " + std::to_string(i) + " missing");
      continue;
    }
    RECT place;
    GetWindowRect(page, &place);
    MapWindowPoints(nullptr, tabs, reinterpret_cast<POINT*>(&place), 2);
    if (!EqualRect(&place, &area))
      off.push_back("page " + std::to_string(i) + " at " + text(place) + " of " + text(area));
  }
  return off;
}

class KitPropertySheet : public KitSheets {
 protected:
  // Runs the kit's sheet for the record; `script` acts once the sheet
  // with `caption` is up. Returns the sheet's result.
  INT_PTR Show(RecordNode* record, LPCSTR argument, const char* caption, std::function<void(HWND)> script) {
    bool ran = false;
    WhenWindowAppears(caption, [&](HWND sheet) {
      ran = true;
      script(sheet);
      // A script that left the sheet up closes it as the user would.
      if (IsWindowVisible(sheet)) Press(sheet, IDCANCEL);
    });
    const INT_PTR result = kit::ShowGenericProperties(record, argument);
    EXPECT_TRUE(ran) << "no sheet \"" << caption << "\" came up";
    return result;
  }
};

TEST_F(KitPropertySheet, TheCaptionNamesTheRecordOrIsTheStringAsked) {
  RecordNode* topic = NewTopic("Getting started", Project()->inToc);
  const struct {
    LPCSTR argument;
    const char* caption;
  } cases[] = {
      {"Getting started", "Properties for Getting started"},
      {"", "Properties"},
      // No handler of the kit names its record: the sheet is only "Properties".
      {nullptr, "Properties"},
      // A string id of the kit is the caption itself.
      {MAKEINTRESOURCEA(IDS_LABEL_TOPIC), "Topic"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    std::string shown;
    Show(topic, c.argument, c.caption, [&](HWND sheet) { shown = WindowText(sheet); });
    EXPECT_EQ(shown, c.caption);
  }
}

TEST_F(KitPropertySheet, TheRecordsPageComesFirstAndTheHelpPageLast) {
  RecordNode* topic = NewTopic("Getting started", Project()->inToc);
  topic->order = 711;
  Show(topic, "Getting started", "Properties for Getting started", [&](HWND sheet) {
    // The topic's own page, its property records' pages, the Help page.
    EXPECT_EQ(TabNames(sheet), (std::vector<std::string>{"Title", "Index", "Meta tags", "Help"}));
    const int last = static_cast<int>(TabNames(sheet).size()) - 1;
    HWND title = TabPageOf(sheet, 0);
    HWND help = TabPageOf(sheet, last);
    ASSERT_TRUE(title && help);
    EXPECT_EQ(PageRecord(title), topic);
    EXPECT_EQ(PageRecord(help), kit::HelpPageRecord(kit::Kit()));
    EXPECT_EQ(kit::HelpPageRecord(kit::Kit())->type, REC_HELP_PAGE);
    EXPECT_EQ(kit::HelpPageRecord(kit::Kit())->order, 711);
    EXPECT_EQ(ActivePage(sheet), title);
    EXPECT_TRUE(IsWindowVisible(title));
    EXPECT_FALSE(IsWindowVisible(help));
    // The title field is the first control and has the focus.
    EXPECT_EQ(GetFocus(), GetDlgItem(title, IDC_TOPIC_TITLE));
    Screenshot(sheet, "kit_property_sheet_topic.bmp");

    ChooseTab(sheet, last);
    EXPECT_EQ(ActivePage(sheet), help);
    EXPECT_TRUE(IsWindowVisible(help));
    EXPECT_FALSE(IsWindowVisible(title));
    ChooseTab(sheet, 0);
    EXPECT_EQ(ActivePage(sheet), title);
  });
}

// Every page covers the tab's display area, whatever size its template
// was drawn at, and keeps covering it when the tab control changes size.
TEST_F(KitPropertySheet, EveryPageFillsItsTabAndFollowsTheTabsSize) {
  RecordNode* topic = NewTopic("Getting started", Project()->inToc);
  Show(topic, "Getting started", "Properties for Getting started", [&](HWND sheet) {
    ASSERT_EQ(TabNames(sheet).size(), 4u);
    EXPECT_EQ(PagesOffTheDisplayArea(sheet), std::vector<std::string>{});
    Screenshot(sheet, "kit_property_sheet_filled.bmp");
    HWND tabs = GetDlgItem(sheet, kTabs);
    RECT before;
    GetClientRect(tabs, &before);
    for (const SIZE change : {SIZE{-60, -40}, SIZE{30, 20}}) {
      SCOPED_TRACE(std::to_string(change.cx) + "," + std::to_string(change.cy));
      SetWindowPos(tabs, nullptr, 0, 0, before.right + change.cx, before.bottom + change.cy,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      tsltest::PumpPendingMessages();
      EXPECT_EQ(PagesOffTheDisplayArea(sheet), std::vector<std::string>{});
    }
  });
}

// The tests' stand-in sheet shows a page as the kit's sheet does, so that
// its screenshots show the page as a user sees it: the same size and
// font, the page over the whole display area of its tab.
TEST_F(KitPropertySheet, TheTestsSheetShowsThePageAsTheKitsSheetDoes) {
  RecordNode* topic = NewTopic("Getting started", Project()->inToc);
  RECT kitSheet{};
  LOGFONTA kitFace{};
  Show(topic, "Getting started", "Properties for Getting started", [&](HWND sheet) {
    GetWindowRect(sheet, &kitSheet);
    // The dialog's font goes with the dialog: read while it is up.
    auto font = reinterpret_cast<HFONT>(SendDlgItemMessageA(sheet, IDOK, WM_GETFONT, 0, 0));
    ASSERT_NE(font, nullptr) << "the kit's sheet has the dialog font";
    GetObjectA(font, sizeof kitFace, &kitFace);
  });
  RunSheet(topic, [&](HWND sheet, HWND) {
    EXPECT_EQ(PagesOffTheDisplayArea(sheet), std::vector<std::string>{});
    RECT place;
    GetWindowRect(sheet, &place);
    EXPECT_EQ(place.right - place.left, kitSheet.right - kitSheet.left);
    EXPECT_EQ(place.bottom - place.top, kitSheet.bottom - kitSheet.top);
    LOGFONTA face{};
    auto font = reinterpret_cast<HFONT>(SendDlgItemMessageA(sheet, IDOK, WM_GETFONT, 0, 0));
    ASSERT_NE(font, nullptr) << "the stand-in's buttons are in the system font";
    GetObjectA(font, sizeof face, &face);
    EXPECT_STREQ(face.lfFaceName, kitFace.lfFaceName);
    EXPECT_EQ(face.lfHeight, kitFace.lfHeight);
    EXPECT_EQ(TabNames(sheet), (std::vector<std::string>{"Title"}));
    Screenshot(sheet, "kit_test_sheet_topic.bmp");
  });
}

// A record without its own page shows its property records' pages.
TEST_F(KitPropertySheet, ARecordWithoutItsOwnPageShowsItsPropertiesPages) {
  RecordNode* owner = kit::NewKitRecord(kit::Kit(), REC_ZEP_TOPIC);
  RecordNode* style = kit::NewKitRecord(kit::Kit(), REC_ZEP_TOPICSTYLE);
  RecordNode* target = kit::NewKitRecord(kit::Kit(), REC_ZEP_TARGET);
  ASSERT_TRUE(owner && style && target);
  owner->flags &= ~RECORD_SHOWFULL;
  kit::AppendAsProperty(owner, style);
  kit::AppendAsProperty(owner, target);
  Show(owner, "x", "Properties for x", [&](HWND sheet) {
    EXPECT_EQ(TabNames(sheet), (std::vector<std::string>{"Topic Style", "Target", "Help"}));
    EXPECT_EQ(PageRecord(TabPageOf(sheet, 0)), style);
    EXPECT_EQ(PageRecord(TabPageOf(sheet, 1)), target);
  });
  RecordNode* head = owner;
  host_.table.DeleteAllFromLinkedList(&head);
}

// OK and "&Delete" reach the record's own page, which ends the sheet; Close
// and "&Cancel" end it at once; every page applies either way.
TEST_F(KitPropertySheet, EachButtonEndsTheSheetAsItsPageSaysAndEveryPageApplies) {
  const struct {
    int button;
    INT_PTR result;
  } cases[] = {
      {IDOK, IDOK},
      {IDC_SHEET_DELETE, kit::kSheetDeleted},
      {IDCANCEL, IDCANCEL},
      {IDC_SHEET_CANCEL, IDCANCEL},
  };
  Kit().command.inCommand = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    RecordNode* topic = NewTopic("Getting started", Project()->inToc);
    Kit().options.autoClose = 0;
    calls.dirty = 0;
    bool ended = false;
    const INT_PTR result = Show(topic, "Getting started", "Properties for Getting started", [&](HWND sheet) {
      // The option is stored only when the page applies.
      CheckDlgButton(TabPageOf(sheet, 0), IDC_OPT_AUTOCLOSE, BST_CHECKED);
      Press(sheet, c.button);
      ended = !IsWindowVisible(sheet);
    });
    EXPECT_TRUE(ended);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(Kit().options.autoClose, 1);
    EXPECT_GT(calls.dirty, 0);
  }
}

// Commands other than the sheet's own reach the page shown.
TEST_F(KitPropertySheet, OtherCommandsReachThePageShown) {
  RecordNode* topic = NewTopic("Getting started", Project()->inToc);
  static std::vector<std::pair<HWND, int>> seen;
  seen.clear();
  static WNDPROC original = nullptr;
  struct Spy {
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
      if (message == WM_COMMAND && LOWORD(wParam) == IDC_SHEET_IMAGEMAP) seen.push_back({window, LOWORD(wParam)});
      return CallWindowProcA(original, window, message, wParam, lParam);
    }
  };
  Show(topic, "Getting started", "Properties for Getting started", [&](HWND sheet) {
    HWND title = TabPageOf(sheet, 0);
    HWND help = TabPageOf(sheet, 1);
    original = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(title, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Spy::Proc)));
    SetWindowLongPtrA(help, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Spy::Proc));
    Press(sheet, IDC_SHEET_IMAGEMAP);
    ChooseTab(sheet, 1);
    Press(sheet, IDC_SHEET_IMAGEMAP);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].first, title);
    EXPECT_EQ(seen[1].first, help);
  });
}

// A record changed behind its pages: each page that edits it loads it
// again, without setting its controls up a second time.
TEST_F(KitPropertySheet, ReloadingARecordRefreshesItsPagesOnly) {
  RecordNode* topic = NewTopic("Getting started", Project()->inToc);
  Show(topic, "Getting started", "Properties for Getting started", [&](HWND sheet) {
    HWND title = TabPageOf(sheet, 0);
    HWND style = GetDlgItem(title, IDC_TOPIC_STYLE);
    const LRESULT styles = SendMessageA(style, CB_GETCOUNT, 0, 0);
    lstrcpyA(RecordData<ZepTopicData>(topic)->title, "Renamed elsewhere");
    kit::ReinitRecordPages(TabPageOf(sheet, 1), topic);
    EXPECT_EQ(Text(title, IDC_TOPIC_TITLE), "Renamed elsewhere");
    EXPECT_EQ(SendMessageA(style, CB_GETCOUNT, 0, 0), styles);
    // Another record's pages are left alone.
    RecordNode* other = NewTopic("Other", Project()->inToc);
    lstrcpyA(RecordData<ZepTopicData>(topic)->title, "Not shown");
    kit::ReinitRecordPages(title, other);
    EXPECT_EQ(Text(title, IDC_TOPIC_TITLE), "Renamed elsewhere");
  });
}

// The engine a record names changed: the pages of its kept property
// records (and its own, when kept) stay, the others go with their records,
// and the engine's new property records get pages before the Help page.
TEST_F(KitPropertySheet, SwitchingTheEngineKeepsTheKeptPagesAndAddsTheEnginesPages) {
  RecordNode* owner = NewTopic("Add-on", Project()->inToc);
  owner->flags |= RECORD_KEEPPAGE;
  RecordNode* kept = kit::NewKitRecord(kit::Kit(), REC_ZEP_TOPICFILE);
  RecordNode* dropped = kit::NewKitRecord(kit::Kit(), REC_ZEP_LINKSTYLE);
  ASSERT_TRUE(kept && dropped);
  kept->flags |= RECORD_KEEPPAGE;
  dropped->flags &= ~RECORD_KEEPPAGE;
  kit::AppendAsProperty(owner, kept);
  kit::AppendAsProperty(owner, dropped);

  struct Engine {
    static LRESULT TSL_API Proc(LPARAM, UINT message, WPARAM owner, LPARAM) {
      if (message != EXTM_CREATEDEFAULTS) return 0;
      RecordNode* record = kit::NewKitRecord(kit::Kit(), REC_ZEP_TARGET);
      kit::AppendAsProperty(reinterpret_cast<RecordNode*>(owner), record);
      return 1;
    }
  };
  ModuleEntry engine{};
  engine.kind = PROC_KIND_ENGINE;
  engine.proc = &Engine::Proc;

  Show(owner, "Add-on", "Properties for Add-on", [&](HWND sheet) {
    EXPECT_EQ(TabNames(sheet),
              (std::vector<std::string>{"Title", "Index", "Meta tags", "Filename", "Link Style", "Help"}));
    HWND page = TabPageOf(sheet, 0);
    kit::SwitchProperties(page, owner, &engine);
    // The engine's pages take the place of the first page that went.
    EXPECT_EQ(TabNames(sheet), (std::vector<std::string>{"Title", "Target", "Filename", "Help"}));
    EXPECT_EQ(TabPageOf(sheet, 0), page);
    EXPECT_EQ(ActivePage(sheet), page);
    ASSERT_EQ(owner->properties, kept);
    ASSERT_NE(kept->properties, nullptr);
    EXPECT_EQ(kept->properties->type, REC_ZEP_TARGET);
    EXPECT_EQ(PageRecord(TabPageOf(sheet, 1)), kept->properties);
    EXPECT_EQ(kept->properties->properties, nullptr);
    // The pages the engine brought fill their tabs as the first ones do.
    EXPECT_EQ(PagesOffTheDisplayArea(sheet), std::vector<std::string>{});
    Screenshot(sheet, "kit_property_sheet_switched.bmp");
  });
}

}  // namespace
