// TocTessalineToolbarProc: the toolbar contents (module 9, proc 2): a row
// of buttons in a frame of the browser engine's frame set, with Contents,
// Index and Glossary list pages opened in the topic frame.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "common/helpdata/html_prologue.h"
#include "common/paths/url_path.h"
#include "common/text/text_encoding.h"
#include "host/engine/frameset_layout.h"
#include "plugins/navigation/modtoc/modtoc_pages.h"
#include "plugins/navigation/modtoc/modtoc_proc_common.h"
#include "plugins/navigation/modtoc/modtoc_records.h"
#include "plugins/navigation/modtoc/previews.h"
#include "interfaces/page_script.h"
#include "plugins/navigation/modtoc/modtoc_string_ids.h"
#include "plugins/navigation/modtoc/toc_output.h"
#include "plugins/navigation/modtoc/toolbar_buttons.h"
#include "common/text/text_compare.h"

namespace modtoc {

namespace {

constexpr int32_t kToolbarContentsOrder = 470;
// EXTM_INIT registers these with a written count of 4, so a type added here needs that count
// raised too.
const int16_t kToolbarTypes[] = {REC_TSL_TOC_TBAR, REC_TSL_TBAR_COLOR, REC_TSL_TOC_HEAD,
                                 REC_TSL_TOC_LINK};
// The frame's records, its CSS rules and watermark included.
const int16_t kFrameRecords[] = {REC_TSL_TOC_TBAR, REC_TSL_TBAR_COLOR, REC_TSL_TOC_HEAD,
                                 REC_TSL_TOC_LINK, REC_CSS_RULES, REC_WATERMARK};

// kNone is the page of the button row itself, whose head gets no list styles. In WriteListPage
// whatever is neither kContents nor kIndex is treated as the glossary.
enum class ListKind { kNone,
                      kContents,
                      kIndex,
                      kGlossary };

// Writes the whole toolbar contents for one frame. Write opens the row's page and walks the button
// records; a Contents, Index or Glossary button writes its own list page on the way, while the
// row's page is still open. CSS rules come last, once the row's page is closed. An object serves
// one Write, since ok_ is never set back.
class ToolbarWriter {
 public:
  // Either record may be missing, which leaves its pointer null. Ask CanWrite before Write,
  // because Write and AddCss use both without a further test.
  ToolbarWriter(BuildContext* context, RecordNode* frame)
      : context_(context), frame_(frame) {
    list_ = FindPropertyOf(frame, REC_TSL_TOC_TBAR);
    colors_ = FindPropertyOf(frame, REC_TSL_TBAR_COLOR);
    script_ = list_ && (RecordData<TslTocTbarData>(list_)->attrib & BUTTONS_SCRIPT);
    // Every script name and element id in the pages starts with this prefix, for example
    // TessalineBanner and TessalinePopup. It has to match the page script that WriteHead links.
    prefix_ = context->kitProject ? "Zep" : "Tessaline";
    topicFrame_ = TopicFrame(context);
    folder_ = OutputFolderOf(context);
  }

  bool CanWrite() const { return list_ && colors_; }

  // Needs room for MAX_PATH characters at pageName, or null. The name is filled in before the page
  // is opened, so it is set even when the result is false.
  bool Write(char* pageName) {
    const std::string page = UniqueName("TslToolbarFrame");
    if (pageName) snprintf(pageName, MAX_PATH, "%s", page.c_str());
    PageFile file(folder_ + page);
    if (!file.IsOpen()) return false;
    WriteHead(file, ListKind::kNone);
    WriteBodyStart(file);
    // Changes the frame's own border record: no margins, fixed edges and no scroll bars.
    // BORDER_SCROLL_ALWAYS is cleared last, so it cannot remain beside BORDER_SCROLL_NEVER.
    if (RecordNode* border = FindPropertyOf(frame_, REC_FRAME_BORDER)) {
      auto* data = RecordData<FrameBorderData>(border);
      data->horz = 0;
      data->vert = 0;
      data->attr = (data->attr | BORDER_SCROLL_NEVER | BORDER_FIXED_HORZ | BORDER_FIXED_VERT) & ~BORDER_SCROLL_ALWAYS;
    }
    // The same test as in WriteScriptButton, so that the cells it writes find a table row around
    // them and the pictures a paragraph.
    const bool scriptRow = script_ && WritesScript(context_);
    if (scriptRow) {
      file.Line(
          "<table class=\"TslToolbar\" cellpadding=\"0\" cellspacing=\"0\" "
          "onselectstart=\"JavaScript:return false;\">");
      file.Line("<tr valign=\"middle\">");
    } else {
      file.Text("<p class=\"TslToolbarPara\"><nobr>");
    }
    MarkupOut out(context_, &file);
    // Buttons are the children of the list record, in their stored order. A hidden one is skipped
    // entirely, so its list page is not written either.
    for (RecordNode* button = list_->child; button; button = button->next) {
      if (button->flags & BUTTON_SHOWN) WriteButton(out, button);
    }
    if (scriptRow) {
      // An empty last cell takes all the remaining width and so keeps the buttons together at the
      // left.
      file.Line("<td width=\"100%\">");
      file.Line("</td>");
      file.Line("</tr>");
      file.Line("</table>");
    } else {
      file.Text("</nobr></p>\r\n");
    }
    file.Line("</body>");
    file.Line("</html>");
    if (!file.Close()) return false;
    AddCss(scriptRow);
    // False when a list page failed, even though the row's page itself was written whole.
    return ok_;
  }

 private:
  // The service changes the name in place, so the buffer has full path size. Without the service
  // the base name and the extension are used as they are.
  std::string UniqueName(const char* base) {
    char name[MAX_PATH];
    snprintf(name, sizeof name, "%s%s", base, PageExtensionOf(context_).c_str());
    if (context_->services.CreateUniqueFilename) context_->services.CreateUniqueFilename(context_, name);
    return name;
  }

  // Shared by the row's page and the list pages. Only the list styles depend on the kind; the
  // style sheet link and the scripts are the same for all.
  void WriteHead(PageFile& file, ListKind kind) {
    WriteHtmlHead(file.file(), file.path().c_str(), !context_->html32, 0);
    file.Line("<head>");
    file.Indent(2);
    file.Line(CharsetMeta(context_->html32 ? ">" : EmptyElementEnd(context_)));
    // The project's style sheet: its base name with ".css".
    char styleSheet[MAX_PATH] = "";
    if (context_->projectPath) {
      // Folders are cut off before the dot is searched, so a dot in a folder name is not taken for
      // the extension. "C:\Help\My.Docs\Guide.prj" gives "Guide.css".
      const char* name = strrchr(context_->projectPath, '\\');
      snprintf(styleSheet, sizeof styleSheet, "%s", name ? name + 1 : context_->projectPath);
      if (char* dot = strrchr(styleSheet, '.')) *dot = 0;
      strncat(styleSheet, ".css", sizeof styleSheet - strlen(styleSheet) - 1);
    }
    // Percent-encoding comes first and markup escaping second: the link has to be a valid URL
    // before it is made fit for an attribute.
    file.Line("<link rel=\"StyleSheet\" type=\"text/css\" href=\"" + EscapeXmlText(tsl::PercentEncodeLink(styleSheet)) + "\"" +
              EmptyElementEnd(context_));
    if (WritesScript(context_)) {
      for (const std::string& script : {ProgramFile(PageScriptName(context_)),
                                        ProgramFile("DhtmlToolbar\\TessalineToolbar.js")}) {
        const std::string link = CopyIconToOutput(context_, script);
        // A script that could not be copied gets no tag, so the page does not point at a file that
        // is not there.
        if (!link.empty()) {
          file.Line("<script type=\"text/javascript\" src=\"" + EscapeXmlText(link) + "\"></script>");
        }
      }
    }
    if (kind == ListKind::kContents || kind == ListKind::kIndex) {
      file.Line("<style type=\"text/css\">");
      file.Line("<!--");
      // Pulls each entry back by the 20 pixels that its list is indented, so symbols start at the
      // list's outer edge. The outermost list sets its 20 pixels in its own tag, the inner ones
      // get them from the next rule.
      file.Line("dt{margin-left:-20px;}");
      // Browsers other than the old ones indent a list inside a list
      // only when told to; without it every level stands flush.
      file.Line("dl dl{margin-left:20px;}");
      file.Line("//-->");
      file.Line("</style>");
    }
    file.Indent(-2);
    file.Line("</head>");
  }

  void WriteBodyStart(PageFile& file) {
    WriteNetscapeTest(file, "<body class=\"TslToolbarFrame\" style=\"margin:0cm;\">",
                      "<body class=\"TslToolbarFrame\">");
  }

  // Works out link and icon from the button's type and leaves the drawing to WriteScriptButton. An
  // empty link is allowed and gives a disabled button, for instance Home when the contents tree is
  // empty.
  void WriteButton(MarkupOut& out, RecordNode* button) {
    const auto* data = RecordData<TslTocTbarData>(button);
    std::string link;
    const char* icon = "User";
    // False for links that are script calls already; wrapping them in executeButton would pass the
    // call on as if it were a page to open.
    bool wrap = true;
    switch (data->type) {
      case TOC_BUTTON_USER:
        link = data->value;
        break;
      case TOC_BUTTON_CONTENTS:
        // Writes the list page right here and takes its name as the link. The button's text
        // becomes the page's heading.
        link = WriteListPage(ListKind::kContents, data->name);
        icon = "Contents";
        break;
      case TOC_BUTTON_INDEX:
        link = WriteListPage(ListKind::kIndex, data->name);
        icon = "Index";
        break;
      case TOC_BUTTON_GLOSSARY:
        link = WriteListPage(ListKind::kGlossary, data->name);
        icon = "Glossary";
        break;
      case TOC_BUTTON_HOME:
        if (RecordNode* first = ContentsRoot(context_)) link = EntryLink(context_, first);
        icon = "Home";
        break;
      case TOC_BUTTON_BACK:
      case TOC_BUTTON_FORWARD:
        // Back passes -1 and Forward passes 1, together with the topic frame whose history is
        // meant.
        link = "JavaScript:executeHistory('" + ScriptString(topicFrame_) + "'," +
               (data->type == TOC_BUTTON_BACK ? "-1" : "1") + ");";
        icon = data->type == TOC_BUTTON_BACK ? "Previous" : "Next";
        wrap = false;
        break;
      case TOC_BUTTON_EXIT:
        link = "JavaScript:window.top.close();";
        icon = "Exit";
        wrap = false;
        break;
      default:
        // An unknown type writes nothing, not even an empty cell.
        return;
    }
    if (script_ && WritesScript(context_) && wrap && !link.empty()) {
      // Lets the script open the page in the topic frame: "TslToolbarIndex.htm" with the frame
      // "main" becomes JavaScript:executeButton('TslToolbarIndex.htm','main');
      link = ExecuteButtonLink(link, topicFrame_);
    }
    WriteScriptButton(out, colors_, data->name, icon, link, script_);
  }

  // A list picture of the installed toolbar runtime, copied into the
  // image folder; its link from the output folder.
  std::string ListPicture(const char* name) {
    const std::string folder = ProgramFile("DhtmlToolbar");
    if (folder.empty()) return "";
    char path[MAX_PATH];
    snprintf(path, sizeof path, "%s\\%s", folder.c_str(), name);
    // The path buffer goes in as the source and is read afterwards for the link, as in
    // CopyIconToOutput.
    if (context_->services.CopyFileToOutput &&
        context_->services.CopyFileToOutput(context_, path, context_->imageFolder)) {
      return UrlPath(path);
    }
    // When the copy fails the bare file name is used, so the tag still has a src.
    return name;
  }

  std::string PictureTag(const char* name) {
    return FormatMarkup("<img class=\"%s\" src=\"%s\"%S", "TslToolbarSymbol", ListPicture(name).c_str(),
                        EmptyElementEnd(context_));
  }

  // Also closes the <dt> that the caller has opened. The text is escaped here, so callers pass
  // titles and keywords unescaped.
  std::string TopicAnchor(const RecordNode* entry, const std::string& text) {
    return FormatMarkup("<a class=\"%s\" href=\"%s\" target=\"%s\">%s</a></dt>", "TslToolbarLink",
                        EntryLink(context_, entry).c_str(), topicFrame_.c_str(), text.c_str());
  }

  // Calls itself for the children straight after their parent's <dt>, which puts the inner list
  // between the parent and its next sibling. Only the outermost list carries its margin in the
  // tag; inner ones rely on the "dl dl" rule from WriteHead.
  void WriteContentsList(PageFile& file, RecordNode* first, bool top) {
    file.Line(top ? "<dl style=\"margin-left:20px;\" compact=\"compact\">" : "<dl compact=\"compact\">");
    for (RecordNode* entry = first; entry; entry = entry->next) {
      file.Line("<dt>" + PictureTag(entry->child ? "TslSymbolFolder.gif" : "TslSymbolTopic.gif") +
                TopicAnchor(entry, EntryTitle(entry)));
      if (entry->child) WriteContentsList(file, entry->child, false);
    }
    file.Line("</dl>");
  }

  void WriteIndexList(PageFile& file) {
    std::vector<RecordNode*> entries;
    CollectPreOrder(ContentsRoot(context_), &entries);
    // Turns the topics' keyword lists round: for each keyword record, the topics that use it, in
    // contents order. Keys are the records' addresses, so two entries with the same text stay
    // separate.
    std::unordered_map<const RecordNode*, std::vector<const RecordNode*>> topicsOf;
    for (const RecordNode* entry : entries) {
      if (entry->type != REC_TOPIC) continue;
      for (const RecordNode* keyword : RecordData<TopicRecord>(entry)->keywords) {
        // The first null ends a topic's keywords.
        if (!keyword) break;
        topicsOf[keyword].push_back(entry);
      }
    }
    file.Line("<dl style=\"margin-left:20px;\" compact=\"compact\">");
    for (const RecordNode* keyword = context_->indexEntries; keyword; keyword = keyword->next) {
      const auto* data = RecordData<IndexEntryData>(keyword);
      auto found = topicsOf.find(keyword);
      // Leaves out entries that only refer to another one and entries that no topic in the
      // contents uses.
      if (data->seeAlso[0] || found == topicsOf.end()) continue;
      const auto& topics = found->second;
      // With one topic the keyword itself is the link. With more, the keyword is plain text and
      // the topics follow in a list below it.
      if (topics.size() == 1) {
        file.Line("<dt>" + PictureTag("TslSymbolIndex.gif") + TopicAnchor(topics[0], data->keyword));
        continue;
      }
      file.Line("<dt>" + PictureTag("TslSymbolIndex.gif") + FormatMarkup("%s</dt>", data->keyword));
      file.Line("<dl compact=\"compact\">");
      for (const RecordNode* topic : topics) {
        file.Line("<dt>" + PictureTag("TslSymbolTopic.gif") + TopicAnchor(topic, EntryTitle(topic)));
      }
      file.Line("</dl>");
    }
    file.Line("</dl>");
  }

  void WriteGlossaryList(PageFile& file) {
    std::vector<const RecordNode*> topics;
    for (const RecordNode* topic = context_->glossaryTopics; topic; topic = topic->next) {
      topics.push_back(topic);
    }
    // Sorts copies of the pointers, so the project's own chain keeps its order. Topics with equal
    // titles stay in that order too.
    std::stable_sort(topics.begin(), topics.end(), [](const RecordNode* a, const RecordNode* b) {
      return CompareNoCase(RecordData<TopicRecord>(a)->title, RecordData<TopicRecord>(b)->title) < 0;
    });
    char run = 0;
    bool open = false;
    for (const RecordNode* topic : topics) {
      const char first = RecordData<TopicRecord>(topic)->title[0];
      // Starts a new list whenever the first character of the title changes. The open flag is
      // needed besides run: an empty title begins with 0, which equals run's starting value, and
      // would otherwise be written outside a list.
      if (!open || first != run) {
        if (open) file.Line("</dl>");
        file.Line("<dl compact=\"compact\">");
        open = true;
        run = first;
      }
      // The link is escaped for the script string here and for the attribute by FormatMarkup
      // below, in that order.
      const std::string popup = "JavaScript:" + prefix_ + "Popup('" + ScriptString(EntryLink(context_, topic)) + "');";
      file.Line("<dt>" + PictureTag("TslSymbolTopic.gif") +
                FormatMarkup("<a class=\"%s\" href=\"%s\">%s</a></dt>", "TslToolbarLink", popup.c_str(),
                             EntryTitle(topic).c_str()));
    }
    if (open) file.Line("</dl>");
    if (WritesScript(context_)) {
      const std::string& p = prefix_;
      // The hidden box for the popup call of the entries above: a shadow and a frame for the
      // topic. The ids are built from the same prefix as the script functions and must change
      // together with them.
      file.Line("<div id=\"" + p + "Popup\" class=\"" + p + "Popup\">");
      file.Line("<div id=\"" + p + "PopupShadow\" class=\"" + p + "PopupShadow\">");
      file.Line("</div>");
      file.Line("<div id=\"" + p + "PopupTopic\" class=\"" + p + "PopupTopic\">");
      file.Line("<iframe id=\"" + p + "PopupIFrame\" name=\"" + p +
                "PopupIFrameName\" frameborder=\"0\" scrolling=\"auto\"></iframe>");
      file.Line("</div>");
      file.Line("</div>");
    }
  }

  // Returns the page's name in every case. A failure is kept in ok_, so the remaining buttons are
  // still written and Write reports the failure at the end.
  std::string WriteListPage(ListKind kind, const char* text) {
    const char* base = kind == ListKind::kContents ? "TslToolbarContents"
                       : kind == ListKind::kIndex  ? "TslToolbarIndex"
                                                   : "TslToolbarGlossary";
    Report(REPORT_PLAIN, kind == ListKind::kContents ? IDS_MODTOC_CREATING_CONTENTS
                         : kind == ListKind::kIndex  ? IDS_MODTOC_CREATING_INDEX
                                                     : IDS_MODTOC_CREATING_GLOSSARY);
    const std::string name = UniqueName(base);
    PageFile file(folder_ + name);
    if (!file.IsOpen()) {
      ok_ = false;
      return name;  // the button still links to the page's name
    }
    WriteHead(file, kind);
    if (kind == ListKind::kGlossary) {
      // Only the glossary page follows the mouse, as it is the only one with popups.
      file.Line("<body class=\"TslToolbarBody\" onload=\"JavaScript:" + prefix_ +
                "Banner(1);\" onmouseover=\"JavaScript:" + prefix_ + "OnMouseOver(event);\">");
    } else {
      file.Line("<body class=\"TslToolbarBody\" onload=\"JavaScript:" + prefix_ + "Banner(1);\">");
    }
    file.Line(FormatMarkup("<h2 class=\"%s\">%s</h2>", "TslToolbarHead", text));
    switch (kind) {
      case ListKind::kContents: WriteContentsList(file, ContentsRoot(context_), true); break;
      case ListKind::kIndex: WriteIndexList(file); break;
      default: WriteGlossaryList(file); break;
    }
    file.Line("</body>");
    file.Line("</html>");
    if (!file.Close()) ok_ = false;
    return name;
  }

  // Called only after the row's page was closed successfully. scriptRow must be the value the page
  // was written with, since the two kinds of row use different classes.
  void AddCss(bool scriptRow) {
    const TbarColorData* colors = RecordData<TbarColorData>(colors_);
    if (scriptRow) {
      AddCssRule(context_, "body.TslToolbarFrame", "margin:0cm;background-color:threedface;");
      AddToolbarButtonCss(context_, colors_);
    } else {
      // A picture row gets a fixed colour value, like the button pictures drawn at build time; the
      // script row above uses the reader's system colour.
      AddCssRule(context_, "body.TslToolbarFrame",
                 "margin:3px;background-color:" + ColorHex(ColorOr(colors->barback, COLOR_BTNFACE)) + ";");
      AddCssRule(context_, "p.TslToolbarPara", "margin:0cm;");
    }
    if (context_->services.AddStyleToCss) {
      context_->services.AddStyleToCss(context_, nullptr, "body.TslToolbarBody", frame_);
      // Creates the rule without a style record and then adds the heading record's declarations to
      // it.
      RecordNode* head = context_->services.AddStyleToCss(context_, nullptr, "h2.TslToolbarHead", nullptr);
      AddStyleRecordCss(context_, head, FindPropertyOf(frame_, REC_TSL_TOC_HEAD));
    }
    if (context_->noLinkStyles) {
      Report(REPORT_WARNING, IDS_MODTOC_NO_LINK_STYLES);
    } else if (context_->services.AddStyleToCss) {
      // One link record styles all four states.
      for (const char* state : {":link", ":active", ":hover", ":visited"}) {
        RecordNode* rule = context_->services.AddStyleToCss(
            context_, nullptr, (std::string("a.TslToolbarLink") + state).c_str(), nullptr);
        AddStyleRecordCss(context_, rule, FindPropertyOf(frame_, REC_TSL_TOC_LINK));
      }
    }
    if (WritesScript(context_)) {
      AddCssRule(context_, "img.TslToolbarSymbol",
                 "width:16px;height:12px;margin:0px 4px 0px 0px;vertical-align:middle;");
    }
  }

  BuildContext* context_;
  // Belongs to the project, as do the two records below; nothing here is freed. Write changes its
  // border record.
  RecordNode* frame_;
  // Holds the script setting in its attrib; its children are the buttons.
  RecordNode* list_ = nullptr;
  RecordNode* colors_ = nullptr;
  bool script_ = false;
  // Cleared by WriteListPage when a page cannot be opened or written, and returned by Write.
  bool ok_ = true;
  std::string prefix_;
  std::string topicFrame_;
  // Page names are appended directly, so it has to end in a separator.
  std::string folder_;
};

// Gives 1 only when the row's page and all list pages were written whole. Missing engine settings
// or a missing toolbar or colour record give 0 before any file is created.
LRESULT Finish(char* pageName, BuildContext* context) {
  const GlobalPropertiesData* global = GlobalProperties(context);
  if (!global || !global->engineSettings) return 0;
  ToolbarWriter writer(context, context->writer.currentFrame);
  if (!writer.CanWrite()) return 0;
  return writer.Write(pageName) ? 1 : 0;
}

}  // namespace

}  // namespace modtoc

using namespace modtoc;

// The meaning of the parameters changes with the message. For EXTM_DRAWPREVIEW the first one is a
// window, while EXTM_FINISH takes the page name buffer in p1 and the build context in p2. owner is
// therefore valid only in the cases that treat p1 as a record.
extern "C" LRESULT TSL_API TocTessalineToolbarProc(LPARAM context, UINT message, WPARAM p1, LPARAM p2) {
  auto* owner = reinterpret_cast<RecordNode*>(p1);
  switch (message) {
    case EXTM_INIT:
      // Stored first, ahead of the calls that register the record types and create the images.
      SetTable(reinterpret_cast<CallbackTable*>(p1));
      RegisterRecordTypes(kToolbarTypes, 4);
      CreateButtonStateImages();
      return 0;
    case EXTM_UNLOAD:
      // Counterpart of CreateButtonStateImages in EXTM_INIT.
      DestroyButtonStateImages();
      return 0;
    case EXTM_GETNAME:
      LoadProcName(IDS_MODTOC_TOOLBAR_TOC, p1, p2);
      return REC_TSL_TOC_TBAR;
    case EXTM_DRAWPREVIEW:
      if (p1 && p2) DrawToolbarPreview(reinterpret_cast<HWND>(context), reinterpret_cast<HDC>(p1), reinterpret_cast<RecordNode*>(p2));
      return 0;
    case EXTM_GETORDER:
      return kToolbarContentsOrder;
    case EXTM_CREATEDEFAULTS:
      for (int16_t type : kFrameRecords) {
        CreateRecordUnder(owner, type);
      }
      return 0;
    case EXTM_FINISH:
      return Finish(reinterpret_cast<char*>(p1), reinterpret_cast<BuildContext*>(p2));
    case EXTM_ENSURERECORDS:
      for (int16_t type : kFrameRecords) {
        EnsureRecordUnder(owner, type);
      }
      return 0;
    case EXTM_SUPPORTSMASTERSLAVE:
      ReportNoMasterSlave(IDS_MODTOC_TOOLBAR_TOC);
      return 1;
    case EXTM_ISTOC:
      return 1;
    case EXTM_SETCONTEXTFLAGS: {
      auto* frame = reinterpret_cast<RecordNode*>(p2);
      // Answers 0 and changes nothing when p2 is null or some other kind of record.
      if (!frame || frame->type != REC_FRAME) return 0;
      auto* data = RecordData<FrameData>(frame);
      data->attr |= FRAME_FIXED_WIDTH;
      const RecordNode* set = frame->parent;
      // The frame is 26 wide directly inside a frame set without borders, and 28 in all other
      // cases, including a frame without a parent.
      const bool narrow = set && set->type == REC_FRAMESET && (RecordData<FramesetData>(set)->attr & FRAMESET_NO_BORDERS);
      data->width = narrow ? 26 : 28;
      return 0;
    }
    default:
      return 0;
  }
}
