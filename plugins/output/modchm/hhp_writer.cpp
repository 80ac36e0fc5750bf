// The compiler project file: options, windows, files, aliases and map of
// the bookmarks with context numbers, text popups.
#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "common/text/text_encoding.h"
#include "interfaces/record_flags.h"
#include "plugins/output/modchm/help_files.h"
#include "plugins/output/modchm/kit_system.h"
#include "plugins/output/modchm/modchm_string_ids.h"
#include "plugins/output/modchm/project_files.h"
#include "common/files/utf8_files.h"
#include "common/text/text_compare.h"

namespace modchm {

namespace {

// The size window of the target page keeps positions in a screen area of
// this size.
constexpr int kTargetAreaWidth = 206;
constexpr int kTargetAreaHeight = 155;

// Bits of the viewer's navigation pane style, as a window line gives it.
enum : uint32_t {
  kPaneTriPane = 0x20,  // the navigation pane beside the topic
  kPaneNoButtonText = 0x40,
  kPaneAutoSync = 0x100,  // the contents follow the topic shown
  kPaneSearchTab = 0x400,
  kPaneFavoritesTab = 0x1000,
  kPaneChangeTitle = 0x2000,
  kPaneAdvancedSearchTab = 0x20000,
};

std::string Format(const char* format, ...) {
  char text[1024];
  va_list args;
  va_start(args, format);
  vsnprintf(text, sizeof text, format, args);
  va_end(args);
  return text;
}

// A value inside a quoted field of a window line: a quote would end the
// field early and shift every field after it.
std::string Quoted(std::string_view utf8) {
  std::string text(utf8);
  for (char& c : text) {
    if (c == '"' || c == '\r' || c == '\n') c = '\'';
  }
  return "\"" + text + "\"";
}

// A text the viewer shows, in the help's code page. File names stay UTF-8:
// the compiled file's directory and the output folder name them so, and
// the code page may lack their characters.
std::string Shown(std::string_view utf8) { return tsl::Utf8ToCodePageClosest(utf8, HelpCodePage()); }

// A text in a plain "key=value" line: a line break would end the line and
// start a key of its own.
std::string OneLine(std::string_view utf8) {
  std::string text(utf8);
  for (char& c : text) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return text;
}

const char* TitleOf(const HhSettings& s, const RecordNode* firstTopic) {
  if (s.size && s.size->caption[0]) return s.size->caption;
  return firstTopic ? RecordData<TopicRecord>(firstTopic)->title : "";
}

RecordNode* FindTargetsFolder(RecordNode* first) {
  for (RecordNode* r = first; r; r = r->next) {
    if (r->type == REC_TARGETS) return r;
    if (RecordNode* found = FindTargetsFolder(r->child)) return found;
  }
  return nullptr;
}

uint32_t PaneStyle(const HhSettings& s) {
  const uint32_t tabs = s.tabs ? s.tabs->attrib : 0;
  const uint32_t buttons = s.buttons ? s.buttons->attrib : 0;
  // The pieces are bits of the style: they are or'ed, since the style
  // already holds kPaneAutoSync (a sum would carry into the next bit).
  uint32_t style = kPaneChangeTitle | kPaneAutoSync;
  if (tabs & HHTABS_SEARCH) {
    style |= kPaneSearchTab;
    if (tabs & HHTABS_ADVANCED_SEARCH) style |= kPaneAdvancedSearchTab;
  }
  if (tabs & HHTABS_FAVORITES) style |= kPaneFavoritesTab;
  if (!(tabs & HHTABS_HIDE_TOC))
    style |= kPaneTriPane | kPaneAutoSync;
  else if (buttons)
    style |= kPaneTriPane;
  if (!(buttons & HHBUTTONS_TEXT)) style |= kPaneNoButtonText;
  return style;
}

std::string MainWindowLine(const KitSystem& system, const HhSettings& s,
                           const RecordNode* firstTopic, const std::string& project,
                           const std::string& defaultTopic) {
  const uint32_t tabs = s.tabs ? s.tabs->attrib : 0;
  const uint32_t buttons = s.buttons ? s.buttons->attrib : 0;
  std::string line = "main=" + Quoted(Shown(TitleOf(s, firstTopic))) + ",";
  // A slave shows its master's contents, into which its own are merged.
  if (system.slave)
    line += Quoted("./" + system.masterName + ".chm::/" + system.masterName + ".hhc") + ",";
  else
    line += Quoted(project + ".hhc") + ",";
  if (tabs & HHTABS_INDEX) line += Quoted(project + ".hhk");
  line += "," + Quoted(defaultTopic) + ",";
  if (buttons & HHBUTTONS_HOME) line += Quoted(defaultTopic);
  if ((buttons & HHBUTTONS_JUMP1) && s.buttons)
    line += "," + Quoted(s.buttons->url1) + "," + Quoted(Shown(s.buttons->text1));
  else
    line += ",,";
  if ((buttons & HHBUTTONS_JUMP2) && s.buttons)
    line += "," + Quoted(s.buttons->url2) + "," + Quoted(Shown(s.buttons->text2)) + ",";
  else
    line += ",,,";
  line += Format("0x%X,", PaneStyle(s));
  const bool defaultSize = !s.size || (s.size->attrib & HHSIZE_DEFAULT);
  const int width = defaultSize ? GetSystemMetrics(SM_CXSCREEN) : s.size->width;
  const int percent = s.contentsPane ? RecordData<HhWindowData>(s.contentsPane)->percent : 0;
  line += Format("%d,", width * percent / 100);
  // The text bit is this program's own, not the viewer's.
  line += Format("0x%X,", buttons & ~uint32_t{HHBUTTONS_TEXT});
  if (!defaultSize)
    line += Format("[%d,%d,%d,%d]", s.size->x, s.size->y, s.size->x + s.size->width,
                   s.size->y + s.size->height);
  line += Format(",0x008B0000,0x%X", s.size && (s.size->attrib & HHSIZE_TOPMOST) ? static_cast<unsigned>(WS_EX_TOPMOST) : 0u);
  line += Format(",,%d,0,0,0", (tabs & HHTABS_HIDE_TOC) ? 1 : 0);
  return line;
}

void WriteTargetWindows(HelpFile& out, const std::string& defaultTopic) {
  RecordNode* folder = FindTargetsFolder(Table()->GlobalSettingsList);
  if (!folder) return;
  const int cx = GetSystemMetrics(SM_CXSCREEN);
  const int cy = GetSystemMetrics(SM_CYSCREEN);
  for (RecordNode* target = folder->child; target; target = target->next) {
    if (target->type != REC_TARGET || (target->flags & TARGET_NONE)) continue;
    const char* name = RecordData<TargetData>(target)->name;
    if (EqualNoCase(name, "main")) continue;
    const RecordNode* hh = nullptr;
    for (RecordNode* child = target->child; child; child = child->next) {
      if (child->type == REC_HHTARGET) {
        hh = child;
        break;
      }
    }
    if (!hh) continue;
    const auto* d = RecordData<HhTargetData>(hh);
    if (!(d->attr & HHTARGET_INCLUDE)) continue;
    const int left = cx * d->x / kTargetAreaWidth;
    const int top = cy * d->y / kTargetAreaHeight;
    const int right = left + cx * d->width / kTargetAreaWidth;
    const int bottom = top + cy * d->height / kTargetAreaHeight;
    // The window name is the key of its line: characters that end a key or
    // a line would make a different window.
    std::string key = name;
    for (char& c : key) {
      if (c == '=' || c == '"' || c == '\r' || c == '\n' || c == '[') c = '_';
    }
    out.Line(Shown(key) + "=" + Quoted(Shown(d->caption)) + ",,," + Quoted(defaultTopic) +
             Format(",,,,,,0x2000,,0x0,[%d,%d,%d,%d],0x%X,0x%X,,,0,0,", left, top, right,
                    bottom, (d->attr & HHTARGET_MAXIMIZED) ? 0x18B0000 : 0x8B0000,
                    (d->attr & HHTARGET_TOPMOST) ? 8 : 0));
  }
}

const char* TopicFileOf(const RecordNode* topic) {
  return topic ? RecordData<TopicRecord>(topic)->file : "";
}

// A kit topic of the two topic folders with the symbol its header file
// gives it.
struct KitTopicSymbol {
  const RecordNode* topic;
  std::string symbol;
};

void CollectKitTopics(const RecordNode* first, bool fromTitle, std::vector<KitTopicSymbol>* out) {
  for (const RecordNode* r = first; r; r = r->next) {
    if (r->type == REC_ZEP_TOPIC) {
      const auto* topic = RecordData<ZepTopicData>(r);
      std::string symbol = "IDH_ZEP_";
      if (fromTitle) {
        std::string name = FileNameOf(topic->page);
        const size_t dot = name.rfind('.');
        if (dot != std::string::npos) name.erase(dot);
        for (char& c : name) c = c == ' ' ? '_' : static_cast<char>(toupper(static_cast<unsigned char>(c)));
        symbol += name;
      } else {
        symbol += Format("ZEP%08X", static_cast<unsigned>(topic->id));
      }
      if (topic->page[0]) out->push_back({r, symbol});
    }
    CollectKitTopics(r->child, fromTitle, out);
  }
}

// The kit topics that get aliases and map entries: only when the project
// generates header files (a syntax and a file name).
std::vector<KitTopicSymbol> KitTopicSymbols(const BuildContext* context) {
  std::vector<KitTopicSymbol> topics;
  const RecordNode* project = context->kitProject;
  if (!project || project->type != REC_ZEP_PROJECT) return topics;
  const auto* kit = RecordData<ZepProjectData>(project);
  if (!kit->headerFiles) return topics;
  const auto* header = RecordData<ZepHeaderFilesData>(kit->headerFiles);
  if (!(header->attrib & HEADERFILES_SYNTAX_MASK) || !header->inc[0]) return topics;
  const bool fromTitle = (header->attrib & HEADERFILES_TITLE_CONTEXTS) != 0;
  for (const RecordNode* folder : {kit->inToc, kit->notInToc})
    if (folder) CollectKitTopics(folder->child, fromTitle, &topics);
  return topics;
}

}  // namespace

int WriteHhpProject(BuildContext* context) {
  RecordNode* settings = EngineSettingsOf(context);
  if (!settings) return 0;
  HhSettings s = FindHhSettings(settings);
  const std::string project = ProjectNameOf(context->projectPath);
  const std::string name = project + ".hhp";
  const std::string folder = OutputFolderOf(context);
  Report(REPORT_PLAIN, IDS_CREATING_PROJECT, name.c_str());
  HelpFile out;
  if (!out.Open(folder + name)) return 0;

  uint32_t tabs = s.tabs ? s.tabs->attrib : 0;
  const RecordNode* firstTopic = FirstContentsTopic(context);
  const bool haveTopic = firstTopic && RecordData<TopicRecord>(firstTopic)->file[0];
  const std::string defaultTopic = haveTopic ? FileNameOf(TopicFileOf(firstTopic)) : "";

  const KitSystem system = KitSystemOf(context);
  out.Line("[OPTIONS]");
  out.Line("Compatibility=1.1 or later");
  out.Line("Compiled file=" + project + ".chm");
  out.Line("Contents file=" + project + ".hhc");
  if (tabs & HHTABS_INDEX) out.Line("Index file=" + project + ".hhk");
  if (tabs & HHTABS_SEARCH) out.Line("Full-text search=Yes");
  if (tabs & HHTABS_BINARY_TOC) {
    // Merged contents cannot be binary: the request is dropped for good.
    if (system.slave || !system.slaveNames.empty()) {
      Report(REPORT_WARNING, IDS_BINARY_TOC_MASTER_SLAVE);
      if (s.tabsMutable) s.tabsMutable->attrib &= ~HHTABS_BINARY_TOC;
    } else {
      out.Line("Binary TOC=Yes");
    }
  }
  out.Line("Display compile progress=Yes");
  out.Line("Language=" + HelpLanguageValue(HelpLanguage()));
  if (s.tabs && s.tabs->face[0])
    out.TextLine(Format("Default Font=%s,%d,%d", s.tabs->face, static_cast<int>(s.tabs->size),
                        static_cast<int>(s.tabs->charset)));
  out.Line("Default Window=main");
  if (haveTopic) {
    out.Line("Default topic=" + defaultTopic);
    out.TextLine("Title=" + OneLine(TitleOf(s, firstTopic)));
  } else {
    Report(REPORT_WARNING, IDS_NO_TOPICS);
  }
  out.Line("");

  out.Line("[WINDOWS]");
  tabs = s.tabs ? s.tabs->attrib : 0;
  const std::string mainWindow =
      MainWindowLine(system, s, haveTopic ? firstTopic : nullptr, project, defaultTopic);
  if (s.buttons && (s.buttons->attrib & HHBUTTONS_PREVNEXT) && !(tabs & HHTABS_BINARY_TOC))
    Report(REPORT_WARNING, IDS_PREVNEXT_NEED_BINARY);
  WriteTargetWindows(out, defaultTopic);
  out.Line("dlgwnd=\"Layout\",,," + Quoted(defaultTopic) +
           ",,,,,,0x2000,,0x0,[448,108,832,492],0x8B0000,0x0,,,0,0,");
  out.Line("propwnd=\"Properties\",,," + Quoted(defaultTopic) +
           ",,,,,,0x2000,,0x0,[595,224,979,608],0x8B0000,0x0,,,0,0,");
  // The main window comes last: some viewers (xchm) take the contents and
  // index files of the last window defined and ignore "Default Window";
  // the other windows name none, so written after it they left those
  // viewers without contents.
  out.Line(mainWindow);
  out.Line("");

  out.Line("[FILES]");
  for (RecordNode* file = context->outputFiles; file; file = file->next)
    out.Line(RecordData<OutputFileEntry>(file)->path);
  out.Line("");

  out.Line("[ALIAS]");
  for (RecordNode* b = context->bookmarks; b; b = b->next) {
    const auto* bookmark = RecordData<BookmarkRecord>(b);
    if (b->type != REC_BOOKMARK || !bookmark->contextNumber || !bookmark->topic) continue;
    out.Line(std::string(bookmark->name) + "=" + FileNameOf(TopicFileOf(bookmark->topic)));
  }
  const std::vector<KitTopicSymbol> kitTopics = KitTopicSymbols(context);
  for (const KitTopicSymbol& t : kitTopics)
    out.Line(t.symbol + "=" + FileNameOf(RecordData<ZepTopicData>(t.topic)->page));
  out.Line("");

  out.Line("[MAP]");
  for (RecordNode* b = context->bookmarks; b; b = b->next) {
    const auto* bookmark = RecordData<BookmarkRecord>(b);
    if (b->type != REC_BOOKMARK || !bookmark->contextNumber || !bookmark->topic) continue;
    out.Line(Format("#define %s %d ;", bookmark->name, static_cast<int>(bookmark->contextNumber)) +
             Shown(OneLine(RecordData<TopicRecord>(bookmark->topic)->title)));
  }
  for (const KitTopicSymbol& t : kitTopics) {
    const auto* topic = RecordData<ZepTopicData>(t.topic);
    out.Line(Format("#define %s %d ;", t.symbol.c_str(), static_cast<int>(topic->id)) +
             Shown(OneLine(topic->title)));
  }
  out.Line("");

  if (tsl::FileAttributesOf((folder + "textpopups.txt").c_str()) != INVALID_FILE_ATTRIBUTES) {
    out.Line("[TEXT POPUPS]");
    out.Line("textpopups.txt");
    out.Line("textpopups.h");
    out.Line("");
  }

  if (system.kit) {
    out.Line("[MERGE FILES]");
    if (system.slave) out.Line(system.masterName + ".chm");
    for (RecordNode* entry = context->slaveProjects; entry; entry = entry->next) {
      const std::string name = ProjectNameOf(RecordData<OutputFileEntry>(entry)->path);
      if (EqualNoCase(name.c_str(), system.masterName.c_str()) ||
          EqualNoCase(name.c_str(), project.c_str()))
        continue;
      out.Line(name + ".chm");
    }
    out.Line("");
  }
  return out.Close();
}

}  // namespace modchm
