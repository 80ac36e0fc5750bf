// The date selector's calendar written through a build double: the page
// markup and rules against golden files, and the fields that decide
// single attributes, script values and the page description.
#include <gtest/gtest.h>

#include <string>

#include "common/helpdata/color_text.h"
#include "common/tests/support/test_support.h"
#include "plugins/navigation/modtoc/tests/modtoc_double.h"
#include "plugins/navigation/moddates/moddates.h"
#include "plugins/navigation/moddates/tests/test_clock.h"

namespace {

using modtoctest::BuildDouble;

// Gives each test its own output folder, build double and Topic owner. The add-on is driven
// through AddonDateSelectorProc alone, so message order matters: EXTM_INIT hands over the double's
// table, EXTM_CREATEDEFAULTS then gives the owner its date record, and only after that can a test
// write or describe the calendar.
struct DateSelectorFixture : ::testing::Test {
  // Declared ahead of build, whose initializer already needs the folder's path; members are built
  // in declaration order.
  tsltest::TempDir output;
  BuildDouble build{output.path()};
  RecordNode* owner = nullptr;

  void SetUp() override {
    // Set before EXTM_CREATEDEFAULTS, since the defaults read the clock for the start year and
    // month.
    moddates::SetDateClock(datetest::March2005);
    AddonDateSelectorProc(0, EXTM_INIT, reinterpret_cast<WPARAM>(&build.table), 0);
    owner = build.Frame("Topic");
    AddonDateSelectorProc(0, EXTM_CREATEDEFAULTS, reinterpret_cast<WPARAM>(owner), 0);
    ASSERT_NE(Date(), nullptr);
  }
  // The clock is set for the whole module, not for one fixture, so it would otherwise stay in
  // March 2005 for later tests.
  void TearDown() override { moddates::SetDateClock(nullptr); }

  // Looks the record up afresh on each call and gives null if the owner has none. SetUp asserts
  // that it exists, which is why the tests use the result unchecked.
  AddDateData* Date() {
    RecordNode* record = build.table.FindProperty(owner, REC_ADD_DATE);
    return record ? RecordData<AddDateData>(record) : nullptr;
  }
  std::string Write() {
    // Several tests write more than once, so the earlier text goes first; otherwise a search could
    // match what a previous case wrote.
    build.page.clear();
    // Each writing starts a page with its own rules.
    DeleteAllFromLinkedList(&build.context->cssRecords);
    build.rules.clear();
    build.cssText.clear();
    AddonDateSelectorProc(0, EXTM_WRITEBODY, reinterpret_cast<WPARAM>(owner), reinterpret_cast<LPARAM>(build.context));
    return build.page;
  }
  std::string Describe() {
    char text[260] = "";
    // The proc returns the length of the text it put into the buffer, which is checked here
    // against the text itself.
    const LRESULT length = AddonDateSelectorProc(reinterpret_cast<LPARAM>(owner), EXTM_GETPAGEINFO, 6,
                                                 reinterpret_cast<LPARAM>(text));
    EXPECT_EQ(static_cast<size_t>(length), strlen(text));
    return text;
  }
};

TEST_F(DateSelectorFixture, DefaultsStartAtTheClocksMonth) {
  const AddDateData* d = Date();
  EXPECT_EQ(d->sy, 2005);
  // The clock's wMonth counts from 1 and the record's month from 0, so March is 3 there and 2
  // here.
  EXPECT_EQ(d->sm, 2);
  EXPECT_EQ(d->attr, 0);
  EXPECT_EQ(d->bb, kNoColor);
  EXPECT_EQ(d->db, 0x800000u);
  EXPECT_STREQ(d->prev, "Previous month");
  EXPECT_STREQ(d->next, "Next month");
}

// A loaded record is brought within the page's years and the months of a
// year when the add-on ensures it; what is in range stays.
TEST_F(DateSelectorFixture, EnsuringBringsYearAndMonthWithinRange) {
  // The script's months count from 1, so wantStart holds wantMonth plus one: a loaded month of 12
  // is clamped to 11 and written as 12, while -1 becomes 0 and is written as 1.
  struct Case {
    const char* what;
    int32_t sy, sm;
    int32_t wantYear, wantMonth;
    const char* wantStart;  // the script's start values
  };
  const Case cases[] = {
      {"in range", 2005, 2, 2005, 2, "wStartYear=2005;\r\n  var wStartMonth=3;"},
      {"the limits themselves", 1900, 11, 1900, 11, "wStartYear=1900;\r\n  var wStartMonth=12;"},
      {"month 12", 2100, 12, 2100, 11, "wStartYear=2100;\r\n  var wStartMonth=12;"},
      {"negative month, early year", 1066, -1, 1900, 0, "wStartYear=1900;\r\n  var wStartMonth=1;"},
      {"late year", 30000, 5, 2100, 5, "wStartYear=2100;\r\n  var wStartMonth=6;"},
  };
  // Kept to show that ensuring corrects the existing record in place; a replacement would leave d
  // pointing at the old one.
  RecordNode* record = build.table.FindProperty(owner, REC_ADD_DATE);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AddDateData* d = Date();
    d->sy = c.sy;
    d->sm = c.sm;
    AddonDateSelectorProc(0, EXTM_ENSURERECORDS, reinterpret_cast<WPARAM>(owner), 0);
    ASSERT_EQ(build.table.FindProperty(owner, REC_ADD_DATE), record);
    EXPECT_EQ(d->sy, c.wantYear);
    EXPECT_EQ(d->sm, c.wantMonth);
    EXPECT_NE(Write().find(c.wantStart), std::string::npos);
  }
}

TEST_F(DateSelectorFixture, CalendarAndRulesMatchTheGoldenFiles) {
  snprintf(Date()->onday, sizeof Date()->onday, "onPickDay");
  Date()->attr = DATE_DAILY_SELECTION;
  std::string text = Write() + "\r\n";
  // The rules do not appear in the page markup, so they are appended to let one golden file cover
  // both.
  for (const auto& [selector, declarations] : build.rules) text += selector + " {" + declarations + "}\r\n";
  const std::string golden = std::string(MODDATES_TESTS_DIR) + "\\golden\\date_selector.txt";
  char update[8] = "";
  GetEnvironmentVariableA("TSL_UPDATE_GOLDEN", update, sizeof update);
  // With TSL_UPDATE_GOLDEN set to 1 the test rewrites the golden file and ends, so neither the
  // comparison nor the checks for copied files run. The buffer starts empty, so an unset variable
  // means comparing.
  if (update[0] == '1') {
    tsltest::WriteFileBytes(golden, text);
    return;
  }
  ASSERT_TRUE(tsltest::FileExists(golden)) << "missing golden file " << golden;
  EXPECT_EQ(text, tsltest::ReadFileBytes(golden));
  // The script and the button pictures were copied for the page.
  EXPECT_TRUE(tsltest::FileExists(build.folder + "DateSelector.js"));
  for (const char* picture : {"BtnDateRightUp.gif", "BtnDateRightDown.gif", "BtnDateLeftUp.gif",
                              "BtnDateLeftDown.gif", "BtnDateNone.gif"}) {
    EXPECT_TRUE(tsltest::FileExists(build.folder + "Images\\" + picture)) << picture;
  }
}

// With DATE_START_TODAY the script gets 0 for year and month although the record still holds 2005
// and 2, and the description names no month. DATE_DAILY_SELECTION alone decides fDaySelect.
TEST_F(DateSelectorFixture, StartMonthAndDescriptionFollowTheRecord) {
  const struct {
    int32_t attr;
    int32_t year;
    int32_t month;
    const char* script;
    const char* description;
  } cases[] = {
      {DATE_START_TODAY, 2005, 2, "  var wStartYear=0;\r\n  var wStartMonth=0;\r\n  var fDaySelect=false;",
       "[Date Selector - Current date]"},
      {0, 2005, 2, "  var wStartYear=2005;\r\n  var wStartMonth=3;\r\n  var fDaySelect=false;",
       "[Date Selector - March 2005]"},
      {DATE_DAILY_SELECTION, 1999, 11, "  var wStartYear=1999;\r\n  var wStartMonth=12;\r\n  var fDaySelect=true;",
       "[Date Selector - December 1999]"},
  };
  for (const auto& c : cases) {
    Date()->attr = c.attr;
    Date()->sy = c.year;
    Date()->sm = c.month;
    EXPECT_NE(Write().find(c.script), std::string::npos) << c.description;
    EXPECT_EQ(Describe(), c.description);
  }
}

// Heading and body backgrounds set to kNoColor must leave no bgcolor attribute anywhere in the
// page, and the body rule then has a text colour but no background-color.
TEST_F(DateSelectorFixture, AutomaticColoursWriteNoColour) {
  Date()->bb = kNoColor;
  Date()->hb = kNoColor;
  const std::string page = Write();
  EXPECT_EQ(page.find("bgcolor"), std::string::npos);
  EXPECT_EQ(build.rules["td.DateSelectorBody"], "margin:0cm;text-align:right;font-family:Verdana;font-size:10.0pt;color:#000000;");
  // The selected day falls back to the body text when its own is automatic.
  Date()->dt = kNoColor;
  // A COLORREF keeps red in its lowest byte, while CSS puts red first. RGB(0x12, 0x34, 0x56) must
  // therefore come out as #123456, and the default day background 0x800000 as #000080.
  Date()->bt = RGB(0x12, 0x34, 0x56);
  // Called for its effect on build.rules; the page text is not needed here.
  Write();
  EXPECT_EQ(build.rules["td.DateSelectorSel"],
            "margin:0cm;text-align:right;font-family:Verdana;font-size:10.0pt;color:#123456;background-color:#000080;");
}

// The handler holds a double quote and a closing script tag. The quote must get a backslash so
// that the string goes on, and the tag's slash must become \x2F, because an HTML parser ends the
// script element at that tag even inside a string. The two slashes before it stay as they are.
TEST_F(DateSelectorFixture, HandlersStayInsideTheirScriptStrings) {
  snprintf(Date()->onday, sizeof Date()->onday, "a\";alert(1);//</script>");
  const std::string page = Write();
  EXPECT_NE(page.find("  var sOnSelDay=\"a\\\";alert(1);//<\\x2Fscript>\";\r\n"), std::string::npos) << page;
  EXPECT_NE(page.find("<tx id=\"id_cell64\" width=\"30px\" class=\"DateSelectorEnd\" "
                      "style=\"border-left:1px solid black;border-top:1px solid black;\">&nbsp;</tx>"),
            std::string::npos);
}

}  // namespace
