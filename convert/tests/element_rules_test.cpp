// The project's element rules over small documents: attributes set and
// removed, event scripts merged, rollover pictures copied, and elements
// dropped with their content in both passes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "convert/page/element_rules.h"
#include "convert/link_string_ids.h"
#include "convert/tests/convert_test_support.h"

namespace {

using converttest::BuildContextDouble;
using converttest::ReportLog;
using tsltest::NewRecord;
using tsltest::SetText;

RecordNode* AddRule(BuildContextDouble& build, RecordNode** rules, const char* name) {
  if (!*rules) *rules = build.AddGlobalSetting(tsltest::NewPlainRecord(0, REC_HTML_TAGS));
  HtmlTagData* data = nullptr;
  RecordNode* rule = NewRecord<HtmlTagData>(REC_HTML_TAG, &data);
  SetText(data->name, name);
  data->cssMode = 1;  // no CSS of its own here
  AppendToLinkedList(&(*rules)->child, *rules, rule, nullptr);
  return rule;
}

void AddParameter(RecordNode* rule, const char* name, const char* value, uint32_t flags) {
  ParameterData* data = nullptr;
  RecordNode* record = NewRecord<ParameterData>(REC_PARAMETER, &data);
  record->flags = flags;
  SetText(data->name, name);
  SetText(data->value, value);
  AppendToLinkedList(&rule->child, rule, record, nullptr);
}

void AddEvent(RecordNode* rule, const char* name, const char* script, uint32_t flags) {
  EventData* data = nullptr;
  RecordNode* record = NewRecord<EventData>(REC_EVENT, &data);
  record->flags = flags;
  SetText(data->name, name);
  SetText(data->script, script);
  AppendToLinkedList(&rule->child, rule, record, nullptr);
}

TEST(ElementRules, RulesChangeAndDropElements) {
  ReportLog log;
  BuildContextDouble build(log);
  build.AddPageStyle("h1", "", 1);
  RecordNode* rules = nullptr;
  RecordNode* note = AddRule(build, &rules, "p.Note");
  AddParameter(note, "align", "center", 1);
  AddParameter(note, "title", "", 1);  // on and empty: removed
  RecordNode* picture = AddRule(build, &rules, "span#logo:hover");
  AddEvent(picture, "onmouseover", "JavaScript:this.src='over.gif'", 1);
  AddEvent(picture, "onclick", "", 0);  // off: removed
  RecordNode* secret = AddRule(build, &rules, "div#secret");
  AddParameter(secret, "lang", "", 0);  // off and empty: drops every such div
  RecordNode* tag = AddRule(build, &rules, "span.Tag");
  AddParameter(tag, "title", "internal", 0);  // off: drops the span titled so
  build.Build(
      "<style>h1 {x:y}</style><h1>One</h1>"
      "<p class=Note title=t>centred</p>"
      "<p><span id=logo onclick='x()'>logo</span></p>"
      "<div id=secret><h1>Hidden</h1><p>gone</p></div>"
      "<div id=open><p>kept <span class=Tag title=internal>x</span>"
      "<span class=Tag title=other>y</span></p></div>"
      "<h1>Two</h1>");
  EXPECT_TRUE(log.reports().empty());
  // The dropped heading made no topic in either pass.
  ASSERT_EQ(build.Topics().size(), 2u);
  EXPECT_EQ(build.NameOf(build.Topics()[1]), "Two.htm");
  EXPECT_EQ(build.PageBodies()["default.htm"],
            "<h1>One</h1><p class=\"Note\" align=\"center\">centred</p>"
            "<p><span id=\"logo\" onmouseover=\"JavaScript:this.src='Images/over.gif';\">logo</span></p>"
            "<div id=\"open\"><p>kept <span class=\"Tag\" title=\"other\">y</span></p></div>");
  const auto& copied = build.copiedFiles();
  EXPECT_EQ(std::count(copied.begin(), copied.end(), "over.gif"), 1);
}

TEST(ElementRules, StyleClassWithRemoveActionDropsItsParagraphs) {
  ReportLog log;
  BuildContextDouble build(log);
  RecordNode* draft = build.AddStyleClass(REC_PARA_STYLES, "p", "Draft");
  ActionData* action = nullptr;
  RecordNode* record = NewRecord<ActionData>(REC_ACTION, &action);
  action->type = 1;
  AppendToLinkedList(&draft->child, draft, record, nullptr);
  build.Build("<p class=Draft>secret <b>note</b></p><p class=Final>public</p>");
  EXPECT_EQ(build.PageBodies()["default.htm"], "<p class=\"Final\">public</p>");
}

TEST(ElementRules, SplitAttributeText) {
  const std::string longPicture = "pictures/" + std::string(400, 'p') + ".gif";
  const struct {
    std::string text;
    bool split;
    std::string name;
    std::string value;
  } cases[] = {
      {"JavaScript:this.src = 'a b.gif';", true, "JavaScript:this.src", "a b.gif"},
      {"x=\"1\"", true, "x", "1"},
      {"a = b = c", true, "a", "b=c"},
      {"no sign", false, "nosign", ""},
      // Both sides whole, however long.
      {"JavaScript:this.src='" + longPicture + "';", true, "JavaScript:this.src", longPicture},
      {std::string(300, 'n') + "=v", true, std::string(300, 'n'), "v"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    std::string name = "old", value = "old";
    EXPECT_EQ(SplitAttributeText(c.text.c_str(), &name, &value), c.split);
    EXPECT_EQ(name, c.name);
    EXPECT_EQ(value, c.value);
  }
}

// A rollover picture is copied and named by its copy only when its name
// fits a path: cut, the page would show another picture or none. A longer
// one stays as the document wrote it, said when it names a local file.
TEST(ElementRules, ARolloverPictureNamedLongerThanAPathStaysAsWritten) {
  const converttest::PictureNamesAroundAPath names;
  const std::string &fits = names.fits, &local = names.local, &web = names.web;
  const struct {
    std::string picture;
    std::string written;  // the script the page carries
    int copies;           // of the picture into the output
    std::vector<converttest::Report> reports;
  } cases[] = {
      {fits, "JavaScript:this.src='Images/" + fits.substr(9) + "';", 1, {}},
      {local,
       "JavaScript:this.src='" + local + "'",
       0,
       {{3, IDS_LINK_VALUE_TOO_LONG, "<img onmouseover=\"" + ("JavaScript:this.src='" + local).substr(0, 60) + "...\">",
         "document.htm"}}},
      {web, "JavaScript:this.src='" + web + "'", 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.picture.substr(0, 30));
    ReportLog log;
    BuildContextDouble build(log);
    build.Build("<p><img onmouseover=\"JavaScript:this.src='" + c.picture + "'\"></p>");
    const std::string body = build.PageBodies()["default.htm"];
    EXPECT_NE(body.find("=\"" + c.written + "\""), std::string::npos) << body.substr(0, 120);
    const auto& copied = build.copiedFiles();
    EXPECT_EQ(std::count(copied.begin(), copied.end(), c.picture), c.copies);
    EXPECT_EQ(log.reports(), c.reports);
  }
}

}  // namespace
