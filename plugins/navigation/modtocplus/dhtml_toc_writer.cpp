// The Dynamic HTML contents' pages and arrays.
#include "plugins/navigation/modtocplus/dhtml_toc.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>
#include <vector>

#include "common/helpdata/html_prologue.h"
#include "plugins/navigation/modtoc/deft_toc.h"
#include "plugins/navigation/modtoc/toc_output.h"
#include "plugins/navigation/modtocplus/modtocplus.h"
#include "plugins/navigation/modtocplus/modtocplus_string_ids.h"
#include "plugins/shared/plugin_index_keywords.h"
#include "plugins/shared/plugin_records.h"

namespace modtocplus {

using modtoc::DeftTocBuild;
using modtoc::FormatMarkup;
using modtoc::PageFile;

namespace {

// The name is used twice: each page head links it, and WriteDhtmlToc writes the sheet under it at
// the end. Both must agree.
constexpr char kStyleSheet[] = "TessalineToc.css";
constexpr char kRuntimeScript[] = "TessalineToc.js";
// frames[1] is the second frame, so the order of the frames in the sets below matters: the
// contents page under the toolbar in the outer set, the found page under the query in a search
// set.
constexpr char kSetCurrent[] = "try{window.document.frames[1].setCurrent(sPageUrl);}";

// What the page writers share for one build. Writers report failure by clearing toc.ok and the
// others carry on, so the result is known only at the end. toc.colors may point at colorData in
// this same object, so a copy of the struct would still point into the first one.
struct DhtmlBuild {
  DeftTocBuild toc;       // what DeftTOC's writers share with this style
  std::string extension;  // the output extension
  const DhtmlOptionsData* options = nullptr;
  DhtmlColorData colorData{};
};

std::string Named(const std::string& base, const DhtmlBuild& build) { return base + build.extension; }

// "findfs.htm", "indexfs.htm".
std::string SearchFrameSet(const char* name, const DhtmlBuild& build) {
  return std::string(name) + "fs" + build.extension;
}

// The head of a page: style-sheet link, then the scripts.
void WritePageHead(DhtmlBuild& build, PageFile& page, std::initializer_list<const char*> scripts) {
  WriteHtmlHead(page.file(), page.path().c_str(), !build.toc.context->html32, 0);
  page.Line("<head>");
  page.Indent(2);
  page.Line(CharsetMeta(build.toc.context->html32 ? ">" : EmptyElementEnd(build.toc.context)));
  page.Line(FormatMarkup("<link rel=\"StyleSheet\" type=\"text/css\" href=\"%s\"%S", kStyleSheet,
                         EmptyElementEnd(build.toc.context)));
  // Browsers run these scripts in the order listed, so callers name the data files before the
  // runtime that goes with them.
  for (const char* script : scripts) {
    page.Line(std::string("<script type=\"text/javascript\" src=\"") + script + "\"></script>");
  }
  page.Indent(-2);
  page.Line("</head>");
}

// The lines are written as they stand, without escaping, so callers pass finished script.
void WriteScriptBlock(PageFile& page, std::initializer_list<std::string> lines) {
  page.Line("<script type=\"text/javascript\">");
  for (const std::string& line : lines) page.Line(line);
  page.Line("</script>");
}

// Ends the page and closes it. A failed close clears toc.ok and returns false, and the callers
// then leave without adding the page's style rules.
bool Finish(DhtmlBuild& build, PageFile& page) {
  page.Line("</body>");
  page.Line("</html>");
  if (page.Close()) return true;
  build.toc.ok = false;
  return false;
}

// ---- Toolbar ----

void WriteToolbarPage(DhtmlBuild& build) {
  PageFile page(build.toc.tocFolder + Named("toolbar", build));
  if (!page.IsOpen()) {
    build.toc.ok = false;
    return;
  }
  WritePageHead(build, page, {kRuntimeScript});
  const DhtmlOptionsData* options = build.options;
  // The order of the fields matters, since the rows are filled by position: the picture for the
  // idle button comes before the one for the active button, while the markup below names them the
  // other way round.
  const struct {
    const char* id;
    const char* off;
    const char* on;
    std::string href;
    const char* text;
  } buttons[] = {
      {"btnContents", "btncntoff.gif", "btncnton.gif", Named("contents", build),
       options ? options->contents : "Contents"},
      {"btnFind", "btnftsoff.gif", "btnftson.gif", SearchFrameSet("find", build),
       options ? options->find : "Find"},
      // The index button shares the find button's id; the runtime finds
      // buttons by their element, never by id.
      {"btnFind", "btninxoff.gif", "btninxon.gif", SearchFrameSet("index", build),
       options ? options->index : "Index"},
  };
  // The contents button starts out selected, which matches the contents page that WriteFrameSet
  // puts in the lower frame at first.
  page.Line("<body class=\"TslToolbar\" onload=\"javascript:defaultButton('btnContents');\">");
  page.Indent(2);
  page.Line("<table id=\"TslToolbar\" cellpadding=\"0\" cellspacing=\"0\" onselectstart=\"javascript:return false;\">");
  page.Indent(2);
  page.Line("<tr valign=\"middle\">");
  page.Indent(2);
  const std::string end = EmptyElementEnd(build.toc.context);
  for (const auto& button : buttons) {
    // The texts are the author's: they go into the markup as text.
    const std::string text = EscapeXmlText(button.text);
    page.Line("<td>");
    page.Indent(2);
    // snprintf cuts a longer row rather than run past the buffer. The labels come from 25-byte
    // fields, so even escaped they stay well within it.
    char line[1024];
    snprintf(line, sizeof line,
             "<table id=\"%s\" title=\"%s\" class=\"buttonOff\" cellpadding=\"0\" cellspacing=\"0\" "
             "onmouseover=\"javascript:mouseoverButton(this);\" onmouseout=\"javascript:mouseoutButton(this);\" "
             "onmousedown=\"javascript:mousedownButton(this);\" onmouseup=\"javascript:mouseupButton(this);\" "
             "onimage=\"%s\" offimage=\"%s\" href=\"%s\">",
             button.id, text.c_str(), button.on, button.off, EscapeXmlText(button.href).c_str());
    page.Line(line);
    page.Indent(2);
    page.Line("<tr valign=\"middle\">");
    page.Indent(2);
    page.Line("<td class=\"buttonText\">");
    page.Indent(2);
    page.Line(FormatMarkup("<img hspace=\"1\" height=\"19\" width=\"18\" border=\"0\" alt=\"%s\" src=\"%s\"%S",
                           button.text, button.off, end.c_str()));
    page.Indent(-2);
    page.Line("</td>");
    page.Line("<td class=\"buttonText\">");
    page.Indent(2);
    page.Line(text + "&#160;&#160;&#160;");
    page.Indent(-2);
    page.Line("</td>");
    page.Indent(-2);
    page.Line("</tr>");
    page.Indent(-2);
    page.Line("</table>");
    page.Indent(-2);
    page.Line("</td>");
  }
  // An empty cell that takes the remaining width, which keeps the buttons together at the left.
  page.Line("<td width=\"100%\">");
  page.Line("</td>");
  page.Indent(-2);
  page.Line("</tr>");
  page.Indent(-2);
  page.Line("</table>");
  page.Indent(-2);
  if (!Finish(build, page)) return;
  DeftTocBuild& toc = build.toc;
  // The rules are gathered in the build and reach the disk only when WriteDhtmlToc writes the
  // style sheet, so a page must add its rules before then.
  toc.AddRule("body.TslToolbar", "margin:0cm;");
  toc.AddRule("table#TslToolbar",
              "background-color:threedface;border:0;padding:1px;color:menutext;border-width:1px; "
              "border-style:solid;border-color:threedhighlight threedshadow threedshadow "
              "threedhighlight;width:100%;");
  toc.AddRule(".buttonText", "font-family:tahoma;font-size:8pt;color:menutext;");
  toc.AddRule(".buttonOff",
              "cursor:hand;background-color:threedface;color:menutext;border:1px solid;"
              "border-color:threedface;padding:1px;");
  // The button classes use the reader's system colours, and border colours run top, right, bottom,
  // left. Light top and left edges make the button look raised; the two classes below swap light
  // and shadow to make it look sunken.
  toc.AddRule(".buttonOver",
              "cursor:hand;background-color:threedface;color:menutext;border:1px solid;"
              "border-color:threedhighlight threedshadow threedshadow threedhighlight;padding:1px;");
  // The padding moves the picture and text one pixel right and down while the button keeps its
  // size: 2px and 0px add up to the same as 1px on both sides.
  toc.AddRule(".buttonDown",
              "cursor:hand;background-color:window;color:menutext;border:1px solid;"
              "border-color:threedshadow threedhighlight threedhighlight threedshadow;"
              "padding:2px 0px 0px 2px;");
  toc.AddRule(".buttonPress",
              "cursor:hand;background-color:threedface;color:menutext;border:1px solid;"
              "border-color:threedshadow threedhighlight threedhighlight threedshadow;"
              "padding:2px 0px 0px 2px;");
}

// ---- Contents ----

// "color:#RRGGBB;", or nothing for an automatic colour.
std::string ColorDeclaration(COLORREF color) {
  return color == kNoColor ? std::string() : "color:" + modtoc::ColorHex(color) + ";";
}

// One div per entry; a book's children in a div of their own.
void WriteEntryDivs(PageFile& page, const RecordNode* first,
                    const std::unordered_map<const RecordNode*, int>& ordinals) {
  // Walks siblings in this loop and children by recursion. A book with two pages followed by a
  // page gives L0, then a div holding L1 and L2, then L3. The numbers are positions in
  // toc.entries, the same ones the search arrays use. at() throws for an entry that is not in the
  // map, so the map must cover the whole tree; a null first entry writes nothing.
  for (const RecordNode* entry = first; entry; entry = entry->next) {
    char line[64];
    snprintf(line, sizeof line, "<div id=\"L%d\" class=\"%s\"></div>", ordinals.at(entry),
             entry->child ? "book" : "page");
    page.Line(line);
    if (entry->child) {
      // This wrapper has to follow the book's div directly, because the style rule "div.book +
      // div" finds it that way to indent the children.
      page.Line("<div>");
      page.Indent(2);
      WriteEntryDivs(page, entry->child, ordinals);
      page.Indent(-2);
      page.Line("</div>");
    }
  }
}

// Writes the tree as empty, numbered boxes which the scripts work on at run time. Needs
// toc.entries already collected, and relies on the caller to write contents.js, which the page
// loads.
bool WriteContentsPage(DhtmlBuild& build) {
  Report(REPORT_PLAIN, IDS_MODTOCPLUS_CREATING_CONTENTS);
  PageFile page(build.toc.tocFolder + Named("contents", build));
  if (!page.IsOpen()) {
    build.toc.ok = false;
    return false;
  }
  WritePageHead(build, page, {"contents.js", kRuntimeScript});
  page.Line("<body class=\"TslToc\">");
  page.Line("<nobr>");
  std::unordered_map<const RecordNode*, int> ordinals;
  // Turns the list round, from position to entry into entry to position, so that the recursion can
  // look up each number directly.
  for (size_t i = 0; i < build.toc.entries.size(); ++i) ordinals[build.toc.entries[i]] = static_cast<int>(i);
  WriteEntryDivs(page, modtoc::ContentsRoot(build.toc.context), ordinals);
  page.Line("</nobr>");
  // An inline script runs as soon as the browser reaches it, so this block stands after the divs,
  // when they already exist.
  WriteScriptBlock(page, {"insertSymbols(null,0);", "setCurrent(null);"});
  if (!Finish(build, page)) return false;
  DeftTocBuild& toc = build.toc;
  RecordNode* body = toc.AddRule(
      "body.TslToc", "font-family:Verdana;font-size:8pt;vertical-align:text-bottom;line-height:0.1;margin:1px;");
  // The watermark's look goes into the body rule itself. The background link is adjusted
  // afterwards, since it works on what the first call put there and the page lies in the "toc"
  // folder.
  if (toc.watermark && body) {
    modtoc::AddStyleRecordCss(toc.context, body, toc.watermark);
    modtoc::LinkBackgroundFromTocFolder(toc.context, body);
  }
  toc.AddRule("a:hover", "text-decoration:underline;" + ColorDeclaration(build.colorData.ovrfore));
  for (const char* selector : {"a:link", "a:active", "a:visited"}) {
    toc.AddRule(selector, "text-decoration:none;" + ColorDeclaration(build.colorData.txtfore));
  }
  toc.AddRule("img", "vertical-align:bottom;");
  // The body's tenth of a line packs the empty boxes between the entries;
  // an entry's own line is as high as its picture, so that all of it,
  // picture and text, is the reader's to click (a line of a tenth leaves
  // the lower part of the text to the next entry's box), and a book's
  // entries stand a picture's width to the right of the book.
  toc.AddRule("div.book", "line-height:18px;");
  toc.AddRule("div.page", "line-height:18px;");
  toc.AddRule("div.book + div", "margin-left:16px;");
  return true;
}

// ---- Searches ----

void WriteSearchFrameSet(DhtmlBuild& build, const char* name, int queryRows) {
  // queryRows is the upper frame's share in percent and the found page gets the rest: 75 gives
  // rows="75%,*". Both searches name the same found page as their lower frame.
  PageFile page(build.toc.tocFolder + SearchFrameSet(name, build));
  if (!page.IsOpen()) {
    build.toc.ok = false;
    return;
  }
  WriteHtmlHead(page.file(), page.path().c_str(), 1, 0);
  modtoc::WriteSetCurrentHead(page, kSetCurrent);
  page.Line("<frameset rows=\"" + std::to_string(queryRows) + "%,*\">");
  page.Line("<frame src=\"" + Named(name, build) +
            "\" scrolling=\"no\" frameborder=\"no\" marginwidth=\"0\" marginheight=\"0\">");
  page.Line("<frame src=\"" + Named("found", build) +
            "\" scrolling=\"no\" marginwidth=\"0\" marginheight=\"0\">");
  page.Line("</frameset>");
  page.Line("</html>");
  if (!page.Close()) build.toc.ok = false;
}

// Writes the upper page of a search: an input box and an empty list under it. name serves as both
// the page's name and the input's id, handler is the script run when the input changes, and load
// is the script that sets up the list at the start.
void WriteQueryPage(DhtmlBuild& build, const char* name, const char* array, const char* handler,
                    const std::string& load) {
  PageFile page(build.toc.tocFolder + Named(name, build));
  if (!page.IsOpen()) {
    build.toc.ok = false;
    return;
  }
  // The array file comes before the runtime and well before the load script in the body, which may
  // name the array and its count.
  WritePageHead(build, page, {"contents.js", array, kRuntimeScript});
  page.Line("<body class=\"TslToc\" onresize=\"javascript:onResizeBody(0);\">");
  page.Line("<div id=\"query\">");
  // The doubled percent sign comes out as one, so the style reads width:100%. onpropertychange is
  // an Internet Explorer event that fires on each change of the input, not only when the box loses
  // the focus.
  page.Line(FormatMarkup(
      "<input id=\"%s\" type=\"text\" tabindex=\"1\" style=\"width:100%%;\" onpropertychange=\"%s\"%S", name,
      handler, EmptyElementEnd(build.toc.context)));
  page.Line("</div>");
  page.Line("<div id=\"terms\">");
  page.Line("<nobr>");
  page.Line("</nobr>");
  page.Line("</div>");
  // Stands after the "terms" div so that the list's place exists when the script runs.
  WriteScriptBlock(page, {load});
  if (!Finish(build, page)) return;
  build.toc.AddRule("p.term", "margin-top:0;margin-bottom:0;line-height:1.4;");
  build.toc.AddRule("div#query", "overflow:hidden;height:26px;border-bottom:solid 1pt;");
  build.toc.AddRule("div#terms", "overflow-x:auto;overflow-y:scroll;width:100%;height:50%;padding:1px;");
}

// Writes the lower page shared by the two search sets. Nothing in it depends on which search
// asked, so the second call writes the same text again.
void WriteFoundPage(DhtmlBuild& build) {
  PageFile page(build.toc.tocFolder + Named("found", build));
  if (!page.IsOpen()) {
    build.toc.ok = false;
    return;
  }
  WritePageHead(build, page, {"contents.js", kRuntimeScript});
  page.Line("<body class=\"TslToc\" onresize=\"javascript:onResizeBody(1);\">");
  page.Line("<div id=\"title\">");
  page.Line("<nobr>");
  // Without an options record there is no title text, but the empty title div stays in the page.
  if (build.options) page.Line("<p class=\"title\">" + EscapeXmlText(build.options->found) + "</p>");
  page.Line("</nobr>");
  page.Line("</div>");
  page.Line("<div id=\"topic\">");
  page.Line("<nobr>");
  page.Line("</nobr>");
  page.Line("</div>");
  // Passes no topics and an empty string, as nothing has been looked up when the page loads.
  WriteScriptBlock(page, {"displayTopics(null,\"\");"});
  if (!Finish(build, page)) return;
  DeftTocBuild& toc = build.toc;
  toc.AddRule("p.title", "font-size:9pt;text-align:center;color:white;background-color:black;line-height:1.4;");
  toc.AddRule("p.topic", "margin-top:0;margin-bottom:0;line-height:1.4;");
  toc.AddRule("div#title", "overflow:hidden;height:17px;");
  toc.AddRule("div#topic", "overflow-x:auto;overflow-y:scroll;width:100%;height:50%;padding:1px;");
}

// One array row: the text, then "|" and an ordinal per topic.
std::string ArrayRow(const char* array, size_t row, const char* text, const std::vector<int>& ordinals) {
  // Row 3 of aTslFts with the text "oil" and the ordinals 2 and 7 becomes aTslFts[3]="oil|2|7";
  // and without ordinals only the text stands between the quotes. ScriptString prepares the text
  // for the quoted string.
  std::string line = std::string(array) + "[" + std::to_string(row) + "]=\"" + ScriptString(text);
  for (const int ordinal : ordinals) line += "|" + std::to_string(ordinal);
  return line + "\";";
}

// Writes one row per word of the build, in list order, with the contents positions of the topics
// where it occurs. The word blocks hold topic numbers, so a map from number to position is built
// first.
void WriteFindScript(DhtmlBuild& build) {
  PageFile page(build.toc.tocFolder + "find.js");
  if (!page.IsOpen()) {
    build.toc.ok = false;
    return;
  }
  // Topic numbers of the contents; a topic listed twice answers with its first entry.
  std::unordered_map<uint32_t, int> ordinalOf;
  for (size_t i = 0; i < build.toc.entries.size(); ++i) {
    const RecordNode* entry = build.toc.entries[i];
    // Other entries carry no topic number and are skipped, but they still use up a position: with
    // a book at 0 and its topic at 1, the topic answers with 1, the same number as its div L1.
    if (entry->type != REC_TOPIC) continue;
    ordinalOf.emplace(static_cast<uint32_t>(RecordData<TopicRecord>(entry)->number), static_cast<int>(i));
  }
  // The linked list is counted in a pass of its own because the script states the array's size
  // ahead of the rows.
  size_t count = 0;
  for (const RecordNode* word = build.toc.context->words; word; word = word->next) ++count;
  page.Line("var wFtsItems=" + std::to_string(count) + ";");
  page.Line("var aTslFts=new Array(wFtsItems);");
  size_t row = 0;
  for (const RecordNode* word = build.toc.context->words; word; word = word->next, ++row) {
    const WordRecord* data = RecordData<WordRecord>(word);
    std::vector<int> ordinals;
    for (const RecordNode* block = data->blocks; block; block = block->next) {
      const TopicBlock* topics = RecordData<TopicBlock>(block);
      // The second bound keeps the loop inside the block's array even if the stored count is
      // larger.
      for (int i = 0; i < topics->count && i < kTopicBlockTopics; ++i) {
        // A topic that is not in the contents has no position and is dropped. A word left with no
        // topics still gets its row, so the number of rows agrees with wFtsItems.
        auto found = ordinalOf.find(topics->topics[i]);
        if (found != ordinalOf.end()) ordinals.push_back(found->second);
      }
    }
    page.Line(ArrayRow("aTslFts", row, data->word, ordinals));
  }
  if (!page.Close()) build.toc.ok = false;
}

// Works the other way round from the find script: here the topics name their keywords, so the
// contents are walked once to collect positions per keyword, and the keywords are then filtered,
// sorted and written.
void WriteIndexScript(DhtmlBuild& build) {
  PageFile page(build.toc.tocFolder + "index.js");
  if (!page.IsOpen()) {
    build.toc.ok = false;
    return;
  }
  // The contents ordinals of each keyword's topics, in contents order.
  std::unordered_map<const RecordNode*, std::vector<int>> ordinalsOf;
  for (size_t i = 0; i < build.toc.entries.size(); ++i) {
    const RecordNode* entry = build.toc.entries[i];
    if (entry->type != REC_TOPIC) continue;
    for (const RecordNode* keyword : RecordData<TopicRecord>(entry)->keywords) {
      // The keyword slots are filled from the front, and the first empty one ends the list.
      if (!keyword) break;
      // The key is the keyword's record, not its text, so two records with the same text keep
      // separate topics. Unlike the find script, two entries for one topic both add their
      // position.
      ordinalsOf[keyword].push_back(static_cast<int>(i));
    }
  }
  std::vector<const RecordNode*> keywords;
  for (const RecordNode* keyword = build.toc.context->indexEntries; keyword; keyword = keyword->next) {
    // Entries with a see-also text get no row of their own. The count written below comes from
    // this filtered list, not from the build's index.
    if (!RecordData<IndexEntry>(keyword)->seeAlso[0] && tslplugin::IsIndexKeyword(keyword)) {
      keywords.push_back(keyword);
    }
  }
  // Where a reader looks them up: leading punctuation passed over.
  tslplugin::SortAsLookedUp(&keywords,
                            [](const RecordNode* keyword) { return RecordData<IndexEntry>(keyword)->keyword; });
  page.Line("var wInxItems=" + std::to_string(keywords.size()) + ";");
  page.Line("var aTslInx=new Array(wInxItems);");
  for (size_t row = 0; row < keywords.size(); ++row) {
    // Rows are numbered after sorting, so the array's order is the order of the list. A keyword
    // that no contents topic carries is written without ordinals.
    auto found = ordinalsOf.find(keywords[row]);
    page.Line(ArrayRow("aTslInx", row, RecordData<IndexEntry>(keywords[row])->keyword,
                       found == ordinalsOf.end() ? std::vector<int>() : found->second));
  }
  if (!page.Close()) build.toc.ok = false;
}

// Writes the frame set, its two pages and the array file of one search. The index page loads its
// whole keyword table at the start and gets 75 percent of the height, whereas the full-text page
// starts with an empty list and 50.
void WriteSearch(DhtmlBuild& build, bool index) {
  Report(REPORT_PLAIN, index ? IDS_MODTOCPLUS_CREATING_INDEX : IDS_MODTOCPLUS_CREATING_FULLTEXT);
  const char* name = index ? "index" : "find";
  WriteSearchFrameSet(build, name, index ? 75 : 50);
  WriteQueryPage(build, name, index ? "index.js" : "find.js",
                 index ? "onChangeText();" : "onFindChangeText();",
                 index ? "tableLoad(aTslInx,wInxItems);" : "tableLoad(null,0);");
  WriteFoundPage(build);
  if (index) {
    WriteIndexScript(build);
  } else {
    WriteFindScript(build);
  }
}

// Writes the outer page and, while it is open, the pages its frames lead to. A failure in one of
// them does not stop the rest but leaves toc.ok false. The toolbar must stay the first frame and
// the contents the second, as kSetCurrent addresses the second by number.
void WriteFrameSet(DhtmlBuild& build, const std::string& name) {
  PageFile page(build.toc.tocFolder + name);
  if (!page.IsOpen()) {
    build.toc.ok = false;
    return;
  }
  WriteHtmlHead(page.file(), page.path().c_str(), 1, 0);
  modtoc::WriteSetCurrentHead(page, kSetCurrent);
  page.Line("<frameset frameborder=\"no\" framespacing=\"0\" border=\"0\" rows=\"27,*\">");
  page.Line("<frame src=\"" + Named("toolbar", build) + "\" noresize=\"1\" scrolling=\"no\">");
  WriteToolbarPage(build);
  page.Line("<frame src=\"" + Named("contents", build) +
            "\" scrolling=\"auto\" marginwidth=\"0\" marginheight=\"0\">");
  WriteContentsPage(build);
  modtoc::WriteDeftContentsScript(build.toc);
  WriteSearch(build, false);
  WriteSearch(build, true);
  page.Line("</frameset>");
  page.Line("</html>");
  if (!page.Close()) build.toc.ok = false;
}

}  // namespace

// Fills the shared build from the frame's records, collects the entries, writes the pages and last
// the style sheet. Returns 0 before writing pages if the engine settings are missing or the "toc"
// folder is not ready; later failures are gathered in toc.ok.
int WriteDhtmlToc(BuildContext* context, RecordNode* frame, const std::string& contentsFrame,
                  char* framePage) {
  const GlobalPropertiesData* global = modtoc::GlobalProperties(context);
  if (!global || !global->engineSettings) return 0;

  DhtmlBuild build;
  DeftTocBuild& toc = build.toc;
  toc.context = context;
  toc.frame = frame;
  modtoc::TocFolderSession session(context);
  if (!session.ready()) return 0;
  toc.tocFolder = session.folder();
  toc.topicFrame = modtoc::TopicFrame(context);
  toc.contentsFrame = contentsFrame;
  build.extension = PageExtensionOf(context);
  if (RecordNode* options = tslplugin::FindPropertyOf(frame, REC_DHTML_OPTIONS)) {
    build.options = RecordData<DhtmlOptionsData>(options);
  }
  build.colorData = {kNoColor, kNoColor, kNoColor, kNoColor};
  if (RecordNode* colors = tslplugin::FindPropertyOf(frame, REC_DHTML_COLOR)) {
    build.colorData = *RecordData<DhtmlColorData>(colors);
    // Set only when there is a record, so a null pointer tells DeftTOC's writers that no colours
    // were given. It points into build, which outlives the writing.
    toc.colors = &build.colorData;
  }
  toc.watermark = tslplugin::FindPropertyOf(frame, REC_WATERMARK);
  toc.toolbar = build.options && (build.options->attrib & DHTML_TOOLBAR);
  toc.folderIcons = !build.options || (build.options->attrib & DHTML_FOLDER_ICONS);
  toc.rowDepths = false;
  // Must come before any page is written: the div numbers, contents.js and both search arrays rest
  // on the positions in this list.
  modtoc::CollectPreOrder(modtoc::ContentsRoot(context), &toc.entries);

  modtoc::SetContentsFrameBorder(frame, toc.toolbar);
  std::string page;
  // The toolbar decides the shape of the output. With it the frame set brings the contents and
  // both searches; without it only the contents page and contents.js are written, and the frame
  // shows that page directly.
  if (toc.toolbar) {
    page = Named("frameset", build);
    WriteFrameSet(build, page);
  } else {
    page = Named("contents", build);
    WriteContentsPage(build);
    modtoc::WriteDeftContentsScript(toc);
  }
  // Comes last because the pages add their rules as they are written. It runs even after a page
  // has failed.
  if (!session.WriteStyleSheet(kStyleSheet)) toc.ok = false;
  // MAX_PATH is the 260 bytes the caller provides. With the extension ".htm" and a toolbar the
  // result is toc\frameset.htm.
  if (framePage) snprintf(framePage, MAX_PATH, "toc\\%s", page.c_str());
  return toc.ok ? 1 : 0;
}

}  // namespace modtocplus
