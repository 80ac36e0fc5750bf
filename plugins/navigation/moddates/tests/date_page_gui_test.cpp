// The date selector's property page shown for a record: the controls show
// the record (the month by name), Apply stores what the author chose with
// the year kept within the page's range, a calendar that starts at the
// reader's date offers no start month of its own, and a page closed
// without Apply leaves the record as it was.
#include <string>

#include "plugins/navigation/moddates/date_page_ids.h"
#include "plugins/navigation/moddates/tests/test_clock.h"
#include "plugins/navigation/moddates/moddates.h"
#include "plugins/navigation/modtoc/tests/record_page_double.h"

namespace {

const auto kProc = reinterpret_cast<DLGPROC>(DoAddDateMsgs);

class DatePage : public pagetest::PluginPageTest {
 public:
  void SetUp() override {
    PluginPageTest::SetUp();
    moddates::SetDateClock(datetest::March2005);
  }
  void TearDown() override {
    moddates::SetDateClock(nullptr);
    PluginPageTest::TearDown();
  }
  AddDateData& OpenNew() {
    if (page_) DestroyWindow(page_);
    page_ = nullptr;
    if (record_) ::DeleteAllFromLinkedList(&record_);
    AddDateData& data = OpenDefault<AddDateData>(IDD_ADD_DATE, kProc);
    dirty_ = 0;
    return data;
  }
  void Reopen() {
    DestroyWindow(page_);
    ASSERT_NE(Open(IDD_ADD_DATE, kProc, record_), nullptr);
  }
};

const struct {
  int control;
  COLORREF AddDateData::*field;
} kColors[] = {{IDC_DATE_HEAD_TEXT, &AddDateData::ht}, {IDC_DATE_HEAD_BACK, &AddDateData::hb}, {IDC_DATE_BODY_TEXT, &AddDateData::bt}, {IDC_DATE_BODY_BACK, &AddDateData::bb}, {IDC_DATE_WEEKEND, &AddDateData::bw}, {IDC_DATE_DAY_TEXT, &AddDateData::dt}, {IDC_DATE_DAY_BACK, &AddDateData::db}};

TEST_F(DatePage, ShowsTheRecordWithTheMonthByName) {
  AddDateData& data = OpenNew();
  EXPECT_EQ(Text(IDC_DATE_YEAR), "2005");
  EXPECT_EQ(SendDlgItemMessageA(page_, IDC_DATE_MONTH, CB_GETCOUNT, 0, 0), 12);
  EXPECT_EQ(Text(IDC_DATE_MONTH), "March");
  EXPECT_FALSE(Checked(IDC_DATE_DAILY));
  EXPECT_FALSE(Checked(IDC_DATE_TODAY));
  EXPECT_TRUE(Enabled(IDC_DATE_YEAR));
  EXPECT_TRUE(Enabled(IDC_DATE_MONTH));
  for (const auto& c : kColors) EXPECT_EQ(Color(c.control), data.*c.field) << c.control;
  EXPECT_EQ(Color(IDC_DATE_BODY_BACK), kNoColor);
  EXPECT_EQ(Color(IDC_DATE_DAY_BACK), 0x800000u);
  EXPECT_EQ(Text(IDC_DATE_PREVIOUS), "Previous month");
  EXPECT_EQ(Text(IDC_DATE_NEXT), "Next month");
  EXPECT_EQ(Text(IDC_DATE_ON_DAY), "");
  EXPECT_FALSE(Screenshot("add_date_page.bmp").empty());

  // The months are the record's own numbers: 0 is January, 11 December.
  for (const auto& m : {std::pair{0, "January"}, std::pair{1, "February"}, std::pair{11, "December"}}) {
    data.sm = m.first;
    Reopen();
    EXPECT_EQ(Text(IDC_DATE_MONTH), m.second);
  }
  // Starting at the reader's date, the page offers no start of its own.
  data.attr = DATE_START_TODAY | DATE_DAILY_SELECTION;
  Reopen();
  EXPECT_TRUE(Checked(IDC_DATE_TODAY));
  EXPECT_TRUE(Checked(IDC_DATE_DAILY));
  EXPECT_FALSE(Enabled(IDC_DATE_YEAR));
  EXPECT_FALSE(Enabled(IDC_DATE_MONTH));
  Click(IDC_DATE_TODAY);
  EXPECT_TRUE(Enabled(IDC_DATE_YEAR));
  EXPECT_TRUE(Enabled(IDC_DATE_MONTH));
}

TEST_F(DatePage, ApplyStoresEveryField) {
  AddDateData& data = OpenNew();
  Type(IDC_DATE_YEAR, "2027");
  Choose(IDC_DATE_MONTH, "December");
  Click(IDC_DATE_DAILY);
  Click(IDC_DATE_TODAY);
  COLORREF chosen = RGB(10, 20, 30);
  for (const auto& c : kColors) {
    ChooseColor(c.control, chosen);
    chosen += RGB(1, 1, 1);
  }
  ChooseColor(IDC_DATE_BODY_BACK, kNoColor);
  const std::string longText(300, 'h');
  Type(IDC_DATE_PREVIOUS, "Vorheriger Monat");
  Type(IDC_DATE_NEXT, "Naechster Monat");
  Type(IDC_DATE_ON_DAY, "showDay(\"appointments\")");
  Type(IDC_DATE_ON_MONTH, longText.c_str());
  ASSERT_TRUE(Apply());
  EXPECT_EQ(data.sy, 2027);
  EXPECT_EQ(data.sm, 11);
  EXPECT_EQ(data.attr, DATE_DAILY_SELECTION | DATE_START_TODAY);
  chosen = RGB(10, 20, 30);
  for (const auto& c : kColors) {
    EXPECT_EQ(data.*c.field, c.control == IDC_DATE_BODY_BACK ? kNoColor : chosen) << c.control;
    chosen += RGB(1, 1, 1);
  }
  EXPECT_STREQ(data.prev, "Vorheriger Monat");
  EXPECT_STREQ(data.next, "Naechster Monat");
  EXPECT_STREQ(data.onday, "showDay(\"appointments\")");
  EXPECT_EQ(std::string(data.onmonth), longText.substr(0, 260));
  EXPECT_EQ(dirty_, 1);
  EXPECT_FALSE(Screenshot("add_date_page_applied.bmp").empty());
  ASSERT_TRUE(Apply());
  EXPECT_EQ(dirty_, 1);
}

// A typed year outside the page's range is kept at the nearer end; one
// that is no number leaves the year as it was.
TEST_F(DatePage, ApplyKeepsTheYearWithinRange) {
  const struct {
    const char* typed;
    int32_t want;
    int wantDirty;
  } cases[] = {{"1999", 1999, 1}, {"1850", 1900, 1}, {"2101", 2100, 1}, {"", 2005, 0}, {"2005", 2005, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    AddDateData& data = OpenNew();
    Type(IDC_DATE_YEAR, c.typed);
    ASSERT_TRUE(Apply());
    EXPECT_EQ(data.sy, c.want);
    EXPECT_EQ(dirty_, c.wantDirty);
  }
}

TEST_F(DatePage, ClosedWithoutApplyTheRecordStaysAsItWas) {
  AddDateData& data = OpenNew();
  const AddDateData before = data;
  Type(IDC_DATE_YEAR, "2030");
  Choose(IDC_DATE_MONTH, "July");
  Click(IDC_DATE_DAILY);
  ChooseColor(IDC_DATE_WEEKEND, RGB(0, 128, 0));
  Type(IDC_DATE_ON_MONTH, "notKept()");
  DestroyWindow(page_);
  page_ = nullptr;
  EXPECT_EQ(memcmp(&before, &data, sizeof data), 0);
  EXPECT_EQ(dirty_, 0);
}

}  // namespace
