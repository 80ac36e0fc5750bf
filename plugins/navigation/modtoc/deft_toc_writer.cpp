// The DeftTOC system's frame set, toolbar, scripted contents page, the
// contents array and the style sheet of all its pages.
#include <cstdio>
#include <cstring>

#include "common/helpdata/html_prologue.h"
#include "common/settings/settings.h"
#include "common/text/system_error_text.h"
#include "host/engine/frameset_layout.h"
#include "plugins/navigation/modtoc/deft_toc.h"
#include "plugins/navigation/modtoc/modtoc_records.h"
#include "plugins/navigation/modtoc/modtoc_string_ids.h"
#include "plugins/navigation/modtoc/toc_output.h"
#include "common/files/utf8_files.h"
#include "plugins/shared/plugin_output_folder.h"
#include "common/text/text_compare.h"

namespace modtoc {

namespace {

// Frame-border attribute bits.

void AddContentsCss(DeftTocBuild& build) {
  // Without a colour record the automatic colour is passed on, and the system colour beside it is
  // the fallback.
  BuildContext* context = build.context;
  const SenseColorData* colors = build.colors;
  const COLORREF automatic = kNoColor;
  const std::string H = CssColor(colors ? colors->ovrfore : automatic, COLOR_WINDOWTEXT);
  const std::string T = CssColor(colors ? colors->txtfore : automatic, COLOR_WINDOWTEXT);
  const std::string S = CssColor(colors ? colors->selfore : automatic, COLOR_HIGHLIGHTTEXT);
  const std::string B = CssColor(colors ? colors->selback : automatic, COLOR_HIGHLIGHT);
  // The returned record is needed below for the watermark. AddRule gives null for a selector it
  // already knows, so no other writer may add body.TslToc before this.
  RecordNode* body =
      build.AddRule("body.TslToc",
                    "font-family:Verdana;font-size:8pt;vertical-align:text-bottom;margin:1px;");
  if (build.watermark) {
    AddStyleRecordCss(context, body, build.watermark);
    // Has to follow the line above, since it rewrites the background-image value that the
    // watermark put into the rule.
    LinkBackgroundFromTocFolder(context, body);
  }
  build.AddRule("a:hover", "text-decoration:underline;" + H);
  for (const char* selector : {"a:link", "a:active", "a:visited"}) {
    build.AddRule(selector, "text-decoration:none;" + T);
  }
  build.AddRule("img", "vertical-align:bottom;");
  build.AddRule("p.topic", "margin-top:0;margin-bottom:0;");
  build.AddRule("div.hideBook", "display:none;");
  build.AddRule("div.showBook", "display:block;");
  build.AddRule("a.topicAnchor:hover", "background-color:transparent;" + H);
  for (const char* selector : {"a.topicAnchor:link", "a.topicAnchor:active", "a.topicAnchor:visited"}) {
    build.AddRule(selector, "background-color:transparent;" + T);
  }
  // B is a complete colour declaration, so the prefix turns it into a background-color one. The
  // selected entry keeps its background under the mouse and only its text changes.
  build.AddRule("a.selectAnchor:hover", "background-" + B + H);
  for (const char* selector :
       {"a.selectAnchor:link", "a.selectAnchor:active", "a.selectAnchor:visited"}) {
    build.AddRule(selector, "background-" + B + S);
  }
}

}  // namespace

// The watermark's picture is copied for pages of the output folder, but
// its rule goes into toc\DeftTOC.css: the url() must climb out of toc.
void LinkBackgroundFromTocFolder(BuildContext* context, RecordNode* rule) {
  // Turns url(./back.gif) or url(back.gif) into url(../back.gif). A value in another form, or one
  // that does not depend on the folder, is left alone.
  if (!context->services.GetTagValue || !context->services.SetTagValue) return;
  char value[MAX_PATH * 2 + 16] = "";
  if (!context->services.GetTagValue(rule, "background-image", value, sizeof value)) return;
  // One that fills the buffer may have been cut: the rule keeps the url
  // it has rather than a cut one (no picture the build copied is named
  // that long).
  if (strlen(value) + 1 >= sizeof value) return;
  std::string_view text(value);
  // Six characters is the shortest usable value, url(x). The link between the brackets is the
  // length less five: url(back.gif) has 13 characters, which leaves the 8 of back.gif.
  if (text.size() < 6 || text.substr(0, 4) != "url(" || text.back() != ')') return;
  std::string_view link = text.substr(4, text.size() - 5);
  // A colon marks a scheme or a drive, and a leading slash a path from the root. Such links mean
  // the same from the toc folder, and a ../ in front would break them.
  if (link.empty() || link.find(':') != std::string_view::npos || link.front() == '/' ||
      link.front() == '\\')
    return;
  if (link.substr(0, 2) == "./") link.remove_prefix(2);
  const std::string fromToc = "url(../" + std::string(link) + ")";
  context->services.SetTagValue(rule, "background-image", fromToc.c_str());
}

// Gives the toc pages a style list and image folder setting of their own for as long as the
// session lives. The context is changed even if the folder cannot be made, so a caller that finds
// ready() false must still let the session be destroyed.
TocFolderSession::TocFolderSession(BuildContext* context)
    : context_(context), savedCss_(context->cssRecords), savedImages_(context->imageFolder) {
  folder_ = OutputFolderOf(context) + "toc";
  ready_ = tslplugin::MakeOutputFolder(folder_);
  folder_ += "\\";
  // The build's own rules are only set aside in savedCss_. From here on, rules added through the
  // context start a new list that ends up in DeftTOC.css.
  context->cssRecords = nullptr;
  context->imageFolder = "";
}

TocFolderSession::~TocFolderSession() {
  // The session's rules must be deleted before the saved list is put back, or the build's own
  // rules would be deleted instead.
  if (Table() && Table()->DeleteAllFromLinkedList) Table()->DeleteAllFromLinkedList(&context_->cssRecords);
  context_->cssRecords = savedCss_;
  context_->imageFolder = savedImages_;
}

// Call this after the last rule is added and before the session ends, because the destructor drops
// the list. A host without the service counts as success.
bool TocFolderSession::WriteStyleSheet(const char* name) {
  if (!context_->services.WriteCssFile) return true;
  const std::string path = folder_ + name;
  return context_->services.WriteCssFile(context_, Instance(), path.c_str()) != 0;
}

// Changes the frame's border record in place. A frame without such a record keeps its settings.
void SetContentsFrameBorder(RecordNode* frame, bool toolbar) {
  RecordNode* border = FindPropertyOf(frame, REC_FRAME_BORDER);
  if (!border) return;
  auto* data = RecordData<FrameBorderData>(border);
  if (toolbar) {
    // With a toolbar the frame holds a nested frame set whose lower frame scrolls by itself, so
    // the outer one must not show a scroll bar as well.
    data->attr = (data->attr | BORDER_SCROLL_NEVER) & ~(BORDER_SCROLL_ALWAYS | BORDER_FIXED_HORZ | BORDER_FIXED_VERT);
  } else {
    // Without a toolbar the contents page sits directly in this frame. Clearing both scroll bits
    // forces scrolling neither on nor off, and both fixed values are set to zero.
    data->attr = (data->attr | BORDER_FIXED_HORZ | BORDER_FIXED_VERT) & ~(BORDER_SCROLL_ALWAYS | BORDER_SCROLL_NEVER);
    data->horz = 0;
    data->vert = 0;
  }
}

// Writes a setCurrent function that hands the page's address on to an inner frame. passOn must be
// a complete try block, because the next line written is its catch; anything else would make the
// script invalid.
void WriteSetCurrentHead(PageFile& page, const char* passOn) {
  page.Line("<head>");
  page.Indent(2);
  page.Line(CharsetMeta(" />"));
  page.Line("<script type=\"text/javascript\">");
  page.Indent(2);
  page.Line("<!--");
  page.Indent(2);
  page.Line("function setCurrent(sPageUrl) {");
  page.Indent(2);
  page.Line(passOn);
  // The inner frame may be showing a page that has no setCurrent, or may still be loading. The
  // empty catch keeps that from raising a script error.
  page.Line("catch(wError){}");
  page.Indent(-2);
  page.Line("} //setCurrent");
  page.Indent(-2);
  page.Line("//-->");
  page.Indent(-2);
  page.Line("</script>");
  page.Indent(-2);
  page.Line("</head>");
}

// The first declarations for a selector win and a repeat is ignored with null as the result. Page
// writers can therefore add the rules they need without knowing what others added, but a caller
// that uses the result must be the first.
RecordNode* DeftTocBuild::AddRule(const std::string& selector, const std::string& declarations) {
  if (!cssSelectors.insert(selector).second) return nullptr;
  return AddCssRule(context, selector, declarations);
}

void WriteDeftPageHead(DeftTocBuild& build, PageFile& page, bool scripts) {
  page.Line("<head>");
  page.Indent(2);
  page.Line(CharsetMeta(build.context->html32 ? ">" : EmptyElementEnd(build.context)));
  page.Line(FormatMarkup("<link rel=\"StyleSheet\" type=\"text/css\" href=\"%s\"%S", "DeftTOC.css",
                         EmptyElementEnd(build.context)));
  if (scripts) {
    // contents.js comes first, so its variables and the entry array exist by the time DeftTOC.js
    // is loaded.
    page.Line("<script type=\"text/javascript\" src=\"contents.js\"></script>");
    page.Line("<script type=\"text/javascript\" src=\"DeftTOC.js\"></script>");
  }
  page.Indent(-2);
  page.Line("</head>");
}

// The page holds no entries itself: its script has createContents build them from the array in
// contents.js. The result tells the callers whether to go on with the plain pages.
bool WriteDeftContentsPage(DeftTocBuild& build) {
  Report(REPORT_PLAIN, IDS_MODTOC_CREATING_CONTENTS);
  PageFile page(build.tocFolder + "TslContents.htm", build.writer);
  if (!page.IsOpen()) {
    build.ok = false;
    return false;
  }
  WriteHtmlHead(page.file(), page.path().c_str(), !build.context->html32, 0);
  WriteDeftPageHead(build, page, true);
  page.Line("<body class=\"TslToc\">");
  page.Line("<script type=\"text/javascript\">");
  page.Line("if (!SupportsDHTML())");
  // Browsers without the needed scripting are sent to the first plain page, which is why the plain
  // pages are always written together with this one.
  page.Line("window.location.href=\"TslToc00001.htm\";");
  page.Line("else {");
  page.Line("createContents(document.body,0,0);");
  page.Line("setCurrent(null);");
  page.Line("}");
  page.Line("</script>");
  page.Line("</body>");
  page.Line("</html>");
  if (!page.Close()) {
    build.ok = false;
    return false;
  }
  AddContentsCss(build);
  return true;
}

void WriteDeftContentsScript(DeftTocBuild& build) {
  PageFile page(build.tocFolder + "contents.js", build.writer);
  if (!page.IsOpen()) {
    build.ok = false;
    return;
  }
  char line[1024];
  // The value of sTocDoc is itself a line of script, so the frame's name lies in a string within a
  // string and is escaped once for each. For a frame named Left with a toolbar the text ends in
  // frames['Left'].document.frames[1].document; where frame 1 is the contents below the toolbar.
  snprintf(line, sizeof line,
           "var sTocDoc=\"var oTocDoc=window.top.document.frames['%s'].document%s;\";",
           ScriptString(ScriptString(build.contentsFrame)).c_str(),
           build.toolbar ? ".frames[1].document" : "");
  page.Line(line);
  page.Line("");
  const bool folders = build.folderIcons;
  page.Line(folders ? "var sImgClo=\"fold.gif\";" : "var sImgClo=\"book.gif\";");
  page.Line(folders ? "var sImgOpn=\"foldopn.gif\";" : "var sImgOpn=\"bookopn.gif\";");
  page.Line("var sImgPag=\"page.gif\";");
  if (const SenseColorData* colors = build.colors) {
    const struct {
      const char* name;
      COLORREF color;
      const char* automatic;
    } vars[] = {{"sTxtFore", colors->txtfore, "#800080"},
                {"sSelFore", colors->selfore, "highlighttext"},
                {"sSelBack", colors->selback, "highlight"},
                {"sOvrFore", colors->ovrfore, "#FF0000"}};
    // An automatic colour is written as the name or value beside it, not as a fixed system colour,
    // so highlight and highlighttext follow the reader's own settings.
    for (const auto& var : vars) {
      page.Line(std::string("var ") + var.name + "=\"" +
                CssColorOr(var.color, var.automatic) + "\";");
    }
  }
  page.Line("var sTslExt=\"" + ScriptString(PageExtensionOf(build.context)) + "\";");
  page.Line("");
  page.Line("var sTocTarget=\"" + ScriptString(build.topicFrame) + "\";");
  page.Line("var wTocSelect=-1;");
  page.Line("var wTocItems=" + std::to_string(build.entries.size()) + ";");
  page.Line("var aTslToc=new Array(wTocItems);");
  const std::string extension = PageExtensionOf(build.context);
  int ordinal = 0;
  for (RecordNode* entry : build.entries) {
    // The number kept in the entry equals its index in aTslToc. It follows the order of
    // build.entries, and wTocItems above relies on one row for each entry.
    entry->user = static_cast<uintptr_t>(ordinal);
    // Topics as links of the output folder: a build names them by their
    // full path, and their file names may hold blanks.
    std::string target = EntryLink(build.context, entry);
    // The common extension is dropped because sTslExt carries it once for the whole array:
    // intro.htm becomes intro. A target ending in an anchor, a link entry, or a name that is
    // nothing but the extension stays complete.
    if (!IsLinkEntry(entry) && target.size() > extension.size() &&
        EqualNoCase(target.c_str() + target.size() - extension.size(), extension.c_str())) {
      target.resize(target.size() - extension.size());
    }
    // "|" separates the fields: in a target it is written as its URL
    // escape, the title is the last field and may hold it.
    std::string safeTarget;
    for (const char c : target) safeTarget += c == '|' ? std::string("%7C") : std::string(1, c);
    const std::string depth = build.rowDepths ? std::to_string(EntryDepth(entry)) + "|" : "";
    // With row depths on, a topic a|b.htm at depth 2 titled Start gives the row 2|a%7Cb|Start;
    // without them it is a%7Cb|Start.
    page.Line("aTslToc[" + std::to_string(ordinal) + "]=\"" + depth + ScriptString(safeTarget) + "|" +
              ScriptString(EntryTitle(entry)) + "\";");
    ++ordinal;
  }
  if (!page.Close()) build.ok = false;
}

void WriteDeftToolbarPage(DeftTocBuild& build) {
  PageFile page(build.tocFolder + "TslToolbar.htm", build.writer);
  if (!page.IsOpen()) {
    build.ok = false;
    return;
  }
  WriteHtmlHead(page.file(), page.path().c_str(), !build.context->html32, 0);
  WriteDeftPageHead(build, page, false);
  const std::string face = ColorHex(GetSysColor(COLOR_BTNFACE));
  page.Line("<body class=\"TslToolbar\" bgcolor=\"" + face + "\">");
  page.Text("<p class=\"toolbar\"><nobr>");
  const SenseOptionsData* options = build.options;
  // The texts come from the options record, or are the English defaults when there is none. The
  // targets open in the frame named TslToc, which WriteDeftFrameSet creates, so that name must
  // stay the same in both places.
  const struct {
    const char* kind;
    const char* text;
    const char* target;
  } buttons[] = {
      {"cnt", options ? options->contents : "Contents", "TslContents.htm"},
      {"fts", options ? options->find : "Find", "TslFindFrameSet.htm"},
      {"inx", options ? options->index : "Index", "TslIndexFrameSet.htm"},
  };
  for (const auto& button : buttons) {
    // The picture's name carries what it is drawn from, so that another
    // text or colour never reuses a stale picture.
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const COLORREF text = GetSysColor(COLOR_BTNTEXT);
    const std::string picture = std::string("btn") + button.kind + "_" +
                                SafeFileNamePart(button.text) + "_" +
                                HashText(std::string(button.text) + "|" + ColorHex(face) +
                                         ColorHex(text)) +
                                ".gif";
    const std::string picturePath = build.tocFolder + picture;
    PictureSize size;
    // An existing picture is reused if its size can be read, since the tag below needs width and
    // height. A missing or unreadable one is drawn again, which also supplies the size.
    if (tsl::FileAttributesOf(picturePath.c_str()) == INVALID_FILE_ATTRIBUTES ||
        !ReadPictureSize(picturePath, &size)) {
      const std::string icon = ProgramFile(std::string("DhtmlTessaline\\btn") + button.kind + "on.gif");
      // A failed drawing is reported but does not clear build.ok, and the button is still written,
      // so its link stays on the page.
      if (!DrawToolbarButtonPicture(picturePath, icon, button.text, &size))
        Report(REPORT_ERROR, IDS_MODTOC_CANT_CREATE, picturePath.c_str(),
               tsl::SystemErrorText(GetLastError()).c_str());
    }
    page.Text(FormatMarkup(
        "<a href=\"%s\" target=\"TslToc\"><img src=\"%s\" width=\"%d\" height=\"%d\" border=\"0\"%S</a>",
        button.target, picture.c_str(), static_cast<unsigned>(size.width),
        static_cast<unsigned>(size.height), EmptyElementEnd(build.context)));
  }
  page.Text("</nobr></p>\r\n");
  page.Line("</body>");
  page.Line("</html>");
  if (!page.Close()) {
    build.ok = false;
    return;
  }
  build.AddRule("p.toolbar", "margin-top:0;margin-bottom:0;");
  build.AddRule("body.TslToolbar", "margin:0cm;");
}

// Writes the frame set and the pages it shows. The frame set's file stays open meanwhile, which
// does no harm because each page is a file of its own.
void WriteDeftFrameSet(DeftTocBuild& build, const std::string& name) {
  PageFile page(build.tocFolder + name, build.writer);
  if (!page.IsOpen()) {
    build.ok = false;
    return;
  }
  WriteHtmlHead(page.file(), page.path().c_str(), 1, 0);
  // The index 1 depends on the order of the two frame tags below, toolbar first and contents
  // second. contents.js counts on the same order.
  WriteSetCurrentHead(page, "try{window.frames[1].setCurrent(sPageUrl);}");
  WriteNetscapeTest(page, "<frameset rows=\"27,*\" frameborder=\"no\" framespacing=\"0\" border=\"0\">",
                    "<frameset rows=\"23,*\" frameborder=\"no\" framespacing=\"0\" border=\"0\">");
  // The frame set lies in the toc folder beside its pages.
  page.Line(
      "<frame src=\"TslToolbar.htm\" scrolling=\"no\" frameborder=\"no\" marginwidth=\"0\" "
      "marginheight=\"0\" noresize=\"noresize\">");
  WriteDeftToolbarPage(build);
  page.Line(
      "<frame name=\"TslToc\" src=\"TslContents.htm\" scrolling=\"auto\" marginwidth=\"0\" "
      "marginheight=\"0\">");
  // The plain pages are skipped when the contents page failed, but contents.js and the letter
  // pages are still tried. build.ok already holds the failure.
  if (WriteDeftContentsPage(build)) WriteDeftPlainPages(build);
  WriteDeftContentsScript(build);
  WriteDeftLetterPages(build, false);
  WriteDeftLetterPages(build, true);
  page.Line("</frameset>");
  page.Line("</html>");
  if (!page.Close()) build.ok = false;
}

// Returns 1 only if every step succeeded. The missing settings are checked before the session
// starts, so that early return leaves the context untouched.
int WriteDeftToc(BuildContext* context, RecordNode* frame, const std::string& contentsFrame,
                 char* framePage) {
  const GlobalPropertiesData* global = GlobalProperties(context);
  if (!global || !global->engineSettings) return 0;

  DeftTocBuild build;
  // Thousands of small pages in one folder: their files are made side by
  // side while the next ones are composed.
  tsl::PageWriteBehind writer;
  build.writer = &writer;
  build.context = context;
  build.frame = frame;
  // Must exist before the first rule is added, since AddRule writes to the context's current list.
  // Leaving the function by any return restores that list.
  TocFolderSession session(context);
  if (!session.ready()) return 0;
  build.tocFolder = session.folder();
  build.topicFrame = TopicFrame(context);
  build.contentsFrame = contentsFrame;
  if (RecordNode* options = FindPropertyOf(frame, REC_SENSE_OPTIONS)) {
    build.options = RecordData<SenseOptionsData>(options);
  }
  if (RecordNode* colors = FindPropertyOf(frame, REC_SENSE_COLOR)) {
    build.colors = RecordData<SenseColorData>(colors);
  }
  build.watermark = FindPropertyOf(frame, REC_WATERMARK);
  // The two defaults differ when there is no options record: no toolbar, but folder pictures.
  build.toolbar = build.options && (build.options->attrib & SENSE_TOOLBAR);
  build.folderIcons = !build.options || (build.options->attrib & SENSE_FOLDER_ICONS);
  // The plain pages number their books from this list and contents.js numbers its rows from it, so
  // it must be complete before either is written.
  CollectPreOrder(ContentsRoot(context), &build.entries);

  std::string page;
  SetContentsFrameBorder(frame, build.toolbar);
  if (build.toolbar) {
    char name[MAX_PATH] = "TslFrameSet.htm";
    // The service may change the name in the buffer, so the page name is taken from it only
    // afterwards. The same name is then used for the file and for the path handed back.
    if (context->services.CreateUniqueFilename) context->services.CreateUniqueFilename(context, name);
    page = name;
    WriteDeftFrameSet(build, page);
  } else {
    page = "TslContents.htm";
    if (WriteDeftContentsPage(build)) WriteDeftPlainPages(build);
    WriteDeftContentsScript(build);
  }
  // Every page is in place, or its failure told, before the build reads
  // or lists the folder.
  if (!CollectPagesWritten(writer)) build.ok = false;
  // Comes last because the page writers add their rules as they go. Written earlier, the sheet
  // would lack the rules of later pages.
  if (!session.WriteStyleSheet("DeftTOC.css")) build.ok = false;

  // The buffer must hold MAX_PATH characters. It is filled even when a page failed; the result
  // alone tells about that.
  if (framePage) snprintf(framePage, MAX_PATH, "toc\\%s", page.c_str());
  return build.ok ? 1 : 0;
}

}  // namespace modtoc
