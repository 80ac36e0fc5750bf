// The compiler project file: options, windows, files, aliases and map of
// the bookmarks with context numbers, text popups.
#include <cstdio>
#include <string>

#include "plugins/output/modchm/help_files.h"
#include "plugins/output/modchm/modchm_string_ids.h"
#include "plugins/output/modchm/project_files.h"

namespace modchm {

namespace {

// The size window of the target page keeps positions in a screen area of
// this size.
constexpr int kTargetAreaWidth = 206;
constexpr int kTargetAreaHeight = 155;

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
  // The pieces are bits of the style: they are or'ed, since the search
  // style already holds 0x100 (a sum would carry into the next bit).
  uint32_t style = 0x2100;
  if (tabs & HHTABS_SEARCH) style = (tabs & HHTABS_ADVANCED_SEARCH) ? 0x22500 : 0x2500;
  if (tabs & HHTABS_FAVORITES) style |= 0x1000;
  if (!(tabs & HHTABS_HIDE_TOC))
    style |= 0x120;
  else if (buttons)
    style |= 0x20;
  if (!(buttons & HHBUTTONS_TEXT)) style |= 0x40;
  return style;
}

std::string MainWindowLine(const BuildContext* context, const HhSettings& s,
                           const RecordNode* firstTopic, const std::string& project,
                           const std::string& defaultTopic) {
  const uint32_t tabs = s.tabs ? s.tabs->attrib : 0;
  const uint32_t buttons = s.buttons ? s.buttons->attrib : 0;
  std::string line = "main=" + Quoted(TitleOf(s, firstTopic)) + ",";
  line += Quoted(project + ".hhc") + ",";
  if (tabs & HHTABS_INDEX) line += Quoted(project + ".hhk");
  line += "," + Quoted(defaultTopic) + ",";
  if (buttons & HHBUTTONS_HOME) line += Quoted(defaultTopic);
  if ((buttons & HHBUTTONS_JUMP1) && s.buttons)
    line += "," + Quoted(s.buttons->url1) + "," + Quoted(s.buttons->text1);
  else
    line += ",,";
  if ((buttons & HHBUTTONS_JUMP2) && s.buttons)
    line += "," + Quoted(s.buttons->url2) + "," + Quoted(s.buttons->text2) + ",";
  else
    line += ",,,";
  line += Format("0x%X,", PaneStyle(s));
  const bool defaultSize = !s.size || (s.size->attrib & HHSIZE_DEFAULT);
  const int width = defaultSize ? GetSystemMetrics(SM_CXSCREEN) : s.size->width;
  const int percent = s.contentsPane ? RecordData<HhWindowData>(s.contentsPane)->percent : 0;
  line += Format("%d,", width * percent / 100);
  line += Format("0x%X,", buttons & 0x7FFFFFFF);
  if (!defaultSize)
    line += Format("[%d,%d,%d,%d]", s.size->x, s.size->y, s.size->x + s.size->width,
                   s.size->y + s.size->height);
  line += Format(",0x008B0000,0x%X", s.size && (s.size->attrib & HHSIZE_TOPMOST) ? 8 : 0);
  line += Format(",,%d,0,0,0", (tabs & HHTABS_HIDE_TOC) ? 1 : 0);
  (void)context;
  return line;
}

void WriteTargetWindows(HelpFile& out, const std::string& defaultTopic) {
  RecordNode* folder = FindTargetsFolder(Table()->GlobalSettingsList);
  if (!folder) return;
  const int cx = GetSystemMetrics(SM_CXSCREEN);
  const int cy = GetSystemMetrics(SM_CYSCREEN);
  for (RecordNode* target = folder->child; target; target = target->next) {
    if (target->type != REC_TARGET || (target->flags & 0x1000)) continue;
    const char* name = RecordData<TargetData>(target)->name;
    if (lstrcmpiA(name, "main") == 0) continue;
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
    out.TextLine(key + "=" + Quoted(d->caption) + ",,," + Quoted(defaultTopic) +
                 Format(",,,,,,0x2000,,0x0,[%d,%d,%d,%d],0x%X,0x%X,,,0,0,", left, top, right,
                        bottom, (d->attr & HHTARGET_MAXIMIZED) ? 0x18B0000 : 0x8B0000,
                        (d->attr & HHTARGET_TOPMOST) ? 8 : 0));
  }
}

const char* TopicFileOf(const RecordNode* topic) {
  return topic ? RecordData<TopicRecord>(topic)->file : "";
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

  const uint32_t tabs = s.tabs ? s.tabs->attrib : 0;
  const RecordNode* firstTopic = FirstContentsTopic(context);
  const bool haveTopic = firstTopic && RecordData<TopicRecord>(firstTopic)->file[0];
  const std::string defaultTopic = haveTopic ? FileNameOf(TopicFileOf(firstTopic)) : "";

  out.Line("[OPTIONS]");
  out.Line("Compatibility=1.1 or later");
  out.TextLine("Compiled file=" + project + ".chm");
  out.TextLine("Contents file=" + project + ".hhc");
  if (tabs & HHTABS_INDEX) out.TextLine("Index file=" + project + ".hhk");
  if (tabs & HHTABS_SEARCH) out.Line("Full-text search=Yes");
  // Master and slave systems exist only in kit builds.
  if (tabs & HHTABS_BINARY_TOC) out.Line("Binary TOC=Yes");
  out.Line("Display compile progress=Yes");
  out.Line("Language=0x409 English (United States)");
  if (s.tabs && s.tabs->face[0])
    out.TextLine(Format("Default Font=%s,%d,%d", s.tabs->face, static_cast<int>(s.tabs->size),
                        static_cast<int>(s.tabs->charset)));
  out.Line("Default Window=main");
  if (haveTopic) {
    out.TextLine("Default topic=" + defaultTopic);
    out.TextLine("Title=" + OneLine(TitleOf(s, firstTopic)));
  } else {
    Report(REPORT_WARNING, IDS_NO_TOPICS);
  }
  out.Line("");

  out.Line("[WINDOWS]");
  out.TextLine(MainWindowLine(context, s, haveTopic ? firstTopic : nullptr, project, defaultTopic));
  if (s.buttons && (s.buttons->attrib & HHBUTTONS_PREVNEXT) && !(tabs & HHTABS_BINARY_TOC))
    Report(REPORT_WARNING, IDS_PREVNEXT_NEED_BINARY);
  WriteTargetWindows(out, defaultTopic);
  out.TextLine("dlgwnd=\"Layout\",,," + Quoted(defaultTopic) +
               ",,,,,,0x2000,,0x0,[448,108,832,492],0x8B0000,0x0,,,0,0,");
  out.TextLine("propwnd=\"Properties\",,," + Quoted(defaultTopic) +
               ",,,,,,0x2000,,0x0,[595,224,979,608],0x8B0000,0x0,,,0,0,");
  out.Line("");

  out.Line("[FILES]");
  for (RecordNode* file = context->outputFiles; file; file = file->next)
    out.TextLine(RecordData<OutputFileEntry>(file)->path);
  out.Line("");

  out.Line("[ALIAS]");
  for (RecordNode* b = context->bookmarks; b; b = b->next) {
    const auto* bookmark = RecordData<BookmarkRecord>(b);
    if (b->type != REC_BOOKMARK || !bookmark->contextNumber || !bookmark->topic) continue;
    out.TextLine(std::string(bookmark->name) + "=" + FileNameOf(TopicFileOf(bookmark->topic)));
  }
  out.Line("");

  out.Line("[MAP]");
  for (RecordNode* b = context->bookmarks; b; b = b->next) {
    const auto* bookmark = RecordData<BookmarkRecord>(b);
    if (b->type != REC_BOOKMARK || !bookmark->contextNumber || !bookmark->topic) continue;
    out.TextLine(Format("#define %s %d ;", bookmark->name, static_cast<int>(bookmark->contextNumber)) +
                 OneLine(RecordData<TopicRecord>(bookmark->topic)->title));
  }
  out.Line("");

  if (GetFileAttributesA((folder + "textpopups.txt").c_str()) != INVALID_FILE_ATTRIBUTES) {
    out.Line("[TEXT POPUPS]");
    out.Line("textpopups.txt");
    out.Line("textpopups.h");
    out.Line("");
  }
  return out.Close();
}

int WriteTextPopups(BuildContext* context) {
  // Text-only topics are records of kit projects; a publishing build has
  // none.
  if (!EngineSettingsOf(context)) return 0;
  return 1;
}

}  // namespace modchm
