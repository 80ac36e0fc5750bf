// The pages of a project share one style sheet, which keeps the first
// page's rule of each style. Pages read one after the other, as the first
// pass reads them: each style some pages define otherwise is told in one
// short warning naming the style and how many pages define it otherwise,
// the kept page and each page's declarations in plain lines below it; what Word writes by default on one page and
// leaves out on another, writes otherwise with the same value, or writes in
// properties of its own that no browser draws, is no difference; a font
// name keeps its quotes.
#include "convert/style_sheet/style_sheet.h"
#include "convert/style_sheet/style_sheet_differences.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/tests/support/record_builders.h"
#include "convert/convert_string_ids.h"
#include "convert/tests/convert_test_support.h"
#include "interfaces/modbase.h"
#include "interfaces/record_types.h"

namespace {

using converttest::Document;
using converttest::Report;

// Parses each page's sheet in order, as the first pass does, and reports.
std::vector<Report> Differences(const std::vector<std::pair<const char*, std::string>>& pages) {
  converttest::ReportLog log;
  RecordNode* rules = nullptr;
  std::vector<RecordNode*> items;
  for (const auto& [name, sheet] : pages) {
    TocItemData* item = nullptr;
    RecordNode* tocItem = tsltest::NewRecord<TocItemData>(REC_TOC_ITEM, &item);
    tsltest::SetText(item->src, (std::string("C:\\help\\") + name).c_str());
    items.push_back(tocItem);
    Document doc(sheet);
    StyleSheetTarget target{};
    target.cssList = &rules;
    target.tocItem = tocItem;
    target.collect = true;
    target.differences = &log.host();
    EXPECT_EQ(ParseStyleSheet(doc.get(), &target), "");
  }
  ReportDifferentDefinitions(log.host(), rules);
  // The notes are gone once told.
  for (RecordNode* rule = rules; rule; rule = rule->next)
    EXPECT_TRUE(!rule->child || !rule->child->next) << RecordData<TagRecord>(rule)->name;
  DeleteAllFromLinkedList(&rules);
  for (RecordNode* item : items) DeleteAllFromLinkedList(&item);
  return log.reports();
}

constexpr char kWord2000[] =
    "p.MsoNormal, li.MsoNormal\r\n\t{margin:0cm;\r\n\tmargin-bottom:.0001pt;\r\n\tfont-size:12.0pt;\r\n"
    "\tfont-family:\"Times New Roman\";\r\n\tmso-fareast-font-family:\"Times New Roman\";}\r\n"
    "h1\r\n\t{margin-top:12.0pt;\r\n\tmargin-right:0cm;\r\n\tmargin-bottom:3.0pt;\r\n\tmargin-left:0cm;\r\n"
    "\tfont-size:16.0pt;\r\n\tfont-family:Arial;}\r\n"
    "a:link\r\n\t{color:blue;\r\n\ttext-decoration:underline;}\r\n"
    "p.MsoHeader\r\n\t{tab-stops:center 225.65pt right 451.3pt;}\r\n";

TEST(StyleDifferences, OneWarningPerStyleNamesThePagesAndTheKeptOne) {
  // The same defaults written otherwise: no margin set to 0, 12pt for
  // 12.0pt, 0.0001pt for .0001pt, font names with other blanks.
  const std::string sameDefaults =
      "p.MsoNormal\r\n\t{margin-top:0in;margin-right:0in;margin-bottom:0.0001pt;margin-left:0in;font-size:12pt;"
      "font-family:\"Times New Roman\";}\r\n"
      "h1\r\n\t{margin-top:12pt;margin-bottom:3pt;font-size:16pt;font-family:Arial;font-weight:normal;}\r\n"
      "a:link\r\n\t{color:blue;text-decoration:underline;text-underline:single;}\r\n"
      "p.MsoHeader\r\n\t{tab-stops:center 3.25in right 6.5in;font-size:12.0pt;}\r\n";
  const std::string otherNormal =
      "p.MsoNormal\r\n\t{margin:0cm;margin-bottom:10.0pt;line-height:115%;font-size:11.0pt;"
      "font-family:\"Calibri\",\"sans-serif\";}\r\n"
      "a:link\r\n\t{color:#002244;text-decoration:underline;}\r\n";
  const std::string otherFont =
      "p.MsoNormal\r\n\t{margin:0cm;margin-bottom:.0001pt;font-size:12.0pt;"
      "font-family:\"Courier New\";}\r\n";
  const struct {
    const char* name;
    std::vector<std::pair<const char*, std::string>> pages;
    std::vector<Report> said;
  } cases[] = {
      {"pages of Word's defaults alone", {{"first.htm", kWord2000}, {"second.htm", sameDefaults}}, {}},
      {"a page twice", {{"first.htm", kWord2000}, {"first.htm", kWord2000}}, {}},
      {"styles other pages define otherwise",
       {{"first.htm", kWord2000}, {"second.htm", otherNormal}, {"third.htm", sameDefaults}, {"fourth.htm", otherFont}},
       {{REPORT_WARNING, IDS_CONVERT_CLASS_DIFFERS, ".MsoNormal", "2"},
        {REPORT_PLAIN, IDS_CONVERT_CLASS_KEPT, "first.htm"},
        {REPORT_PLAIN, IDS_CONVERT_CLASS_LOSES_GAINS, "second.htm",
         "margin-bottom:10.0pt; line-height:115%; font-size:11.0pt; font-family:\"Calibri\",\"sans-serif\"",
         "margin-bottom:.0001pt; font-size:12.0pt; font-family:\"Times New Roman\""},
        {REPORT_PLAIN, IDS_CONVERT_CLASS_LOSES_GAINS, "fourth.htm", "font-family:\"Courier New\"",
         "font-family:\"Times New Roman\""},
        {REPORT_WARNING, IDS_CONVERT_CLASS_DIFFERS_ONE, "a:link"},
        {REPORT_PLAIN, IDS_CONVERT_CLASS_KEPT, "first.htm"},
        {REPORT_PLAIN, IDS_CONVERT_CLASS_LOSES_GAINS, "second.htm", "color:#002244", "color:blue"}}},
      {"a page that only adds",
       {{"first.htm", "h2 {font-size:14.0pt;}"}, {"second.htm", "h2 {font-size:14pt; color:red;}"}},
       {{REPORT_WARNING, IDS_CONVERT_CLASS_DIFFERS_ONE, "h2"},
        {REPORT_PLAIN, IDS_CONVERT_CLASS_KEPT, "first.htm"},
        {REPORT_PLAIN, IDS_CONVERT_CLASS_LOSES, "second.htm", "color:red", ""}}},
      {"two documents of one name in different folders",
       {{"one\\index.htm", "h2 {font-size:14.0pt;}"}, {"two\\index.htm", "h2 {color:red;}"}},
       {{REPORT_WARNING, IDS_CONVERT_CLASS_DIFFERS_ONE, "h2"},
        {REPORT_PLAIN, IDS_CONVERT_CLASS_KEPT, "C:\\help\\one\\index.htm"},
        {REPORT_PLAIN, IDS_CONVERT_CLASS_LOSES_GAINS, "C:\\help\\two\\index.htm", "color:red", "font-size:14.0pt"}}},
      {"a style of a long name is cut on its warning's line, at a whole letter",
       {{"first.htm", std::string("p.") + std::string(58, 'x') + "\xC3\xA9tail {color:blue;}"},
        {"second.htm", std::string("p.") + std::string(58, 'x') + "\xC3\xA9tail {color:red;}"}},
       {{REPORT_WARNING, IDS_CONVERT_CLASS_DIFFERS_ONE, "." + std::string(58, 'x') + "..."},
        {REPORT_PLAIN, IDS_CONVERT_CLASS_KEPT, "first.htm"},
        {REPORT_PLAIN, IDS_CONVERT_CLASS_LOSES_GAINS, "second.htm", "color:red", "color:blue"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Differences(c.pages), c.said);
  }
}

}  // namespace
