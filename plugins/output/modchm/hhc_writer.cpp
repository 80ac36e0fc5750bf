// The contents file: the site properties of the contents pane, then the
// contents tree as nested lists of sitemap objects.
#include <cstdio>

#include "common/text/text_encoding.h"
#include "interfaces/modbase.h"
#include "plugins/output/modchm/help_files.h"
#include "plugins/output/modchm/kit_system.h"
#include "plugins/output/modchm/modchm_string_ids.h"
#include "plugins/output/modchm/project_files.h"

namespace modchm {

namespace {

// Joins the three with commas: "Arial", 8 and 0 give "Arial,8,0". Only the two numbers pass
// through the fixed buffer, so a long face name is not cut.
std::string FontValue(const char* face, int32_t size, int32_t charset) {
  char text[128];
  snprintf(text, sizeof text, ",%d,%d", static_cast<int>(size), static_cast<int>(charset));
  return std::string(face) + text;
}

// The object of the site properties, shared by the contents and index
// files (the index writes only the frame name and font).
void WriteSiteProperties(HelpFile& out, const BuildContext* context, const HhSettings& s,
                         bool contents) {
  out.Line("<object type=\"text/site properties\">");
  out.Indent(1);
  out.Param("FrameName", context->writer.targetFrame);
  if (s.font && s.font->face[0]) out.Param("Font", FontValue(s.font->face, s.font->size, s.font->charset));
  if (contents) {
    char text[32];
    // Without the chosen flag the colour is left out, whatever value the record holds. The mask
    // keeps the low 24 bits, which six hex digits can show in full.
    if (s.bkcolor && (s.bkcolor->flags & BKCOLOR_CHOSEN)) {
      snprintf(text, sizeof text, "0x%06X",
               static_cast<unsigned>(RecordData<BkColorData>(s.bkcolor)->color & 0xFFFFFF));
      out.Param("Background", text);
    }
    if (s.format && s.format->attrib) {
      snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(s.format->attrib));
      out.Param("Window Styles", text);
    }
  }
  out.Indent(-1);
  out.Line("</object>");
}

// Writes one list of siblings and calls itself for their children, so the recursion goes as deep
// as the tree. A null first gives an empty list. A record of another type is skipped together with
// everything below it.
void WriteLevel(HelpFile& out, RecordNode* first) {
  out.Line("<ul>");
  out.Indent(1);
  for (RecordNode* r = first; r; r = r->next) {
    if (r->type != REC_TOPIC && r->type != REC_CONTENTS_LINK) continue;
    // The title is read through TopicRecord for contents links too, so both kinds of record must
    // keep it in the same place.
    const auto* topic = RecordData<TopicRecord>(r);
    out.Line("<li><object type=\"text/sitemap\">");
    out.Indent(1);
    out.Param("Name", topic->title);
    if (r->type == REC_TOPIC) {
      out.LinkParam("Local", tsl::EscapeNameDelimiters(FileNameOf(topic->file)));
    } else {
      char image[16];
      // The record counts images from 0 and the file from 1: a stored 4 is written as "5".
      snprintf(image, sizeof image, "%d", static_cast<int>(r->image + 1));
      out.Param("ImageNumber", image);
      out.LinkParam("Local", RecordData<UrlData>(r)->url);
    }
    out.Indent(-1);
    out.Line("</object></li>");
    // The sub-list follows the closed item as its sibling and is left out when there are no
    // children.
    if (r->child) WriteLevel(out, r->child);
  }
  out.Indent(-1);
  out.Line("</ul>");
}

}  // namespace

void WriteSitePropertiesObject(HelpFile& out, const BuildContext* context, const HhSettings& s,
                               bool contents) {
  WriteSiteProperties(out, context, s, contents);
}

int WriteHhcContents(BuildContext* context, int compiled) {
  RecordNode* settings = EngineSettingsOf(context);
  if (!settings) return 0;
  return WriteHhcContents(context, compiled, FindHhSettings(settings));
}

int WriteHhcContents(BuildContext* context, int compiled, const HhSettings& s) {
  // Checked here as well, since a caller with its own settings does not pass through the overload
  // above.
  if (!EngineSettingsOf(context)) return 0;
  const std::string name = ProjectNameOf(context->projectPath) + ".hhc";
  Report(REPORT_PLAIN, IDS_CREATING_CONTENTS, name.c_str());
  HelpFile out;
  if (!out.Open(OutputFolderOf(context) + name)) return 0;
  out.Line("<html>");
  out.Line("<body>");
  WriteSiteProperties(out, context, s, true);
  // This only warns; the style has been written above and stays in the file.
  if (s.format && s.format->attrib != kDefaultTreeStyle && s.tabs &&
      (s.tabs->attrib & HHTABS_BINARY_TOC))
    Report(REPORT_WARNING, IDS_TREE_ON_BINARY_TOC);
  WriteLevel(out, context->contentsHead ? *context->contentsHead : nullptr);
  // A master's contents take in each slave's, which the viewer finds in the
  // slave's compiled file (or its folder, for browser help).
  const KitSystem system = KitSystemOf(context);
  if (system.master) {
    for (const std::string& slave : system.slaveNames) {
      out.Line("<object type=\"text/sitemap\">");
      out.Indent(1);
      // For a slave "b" this gives "./b.chm::/b.hhc" when compiled and "./b/b.hhc" otherwise.
      out.LinkParam("Merge", compiled ? "./" + slave + ".chm::/" + slave + ".hhc"
                                      : "./" + slave + "/" + slave + ".hhc");
      out.Indent(-1);
      out.Line("</object>");
    }
  }
  out.Line("</body>");
  out.Line("</html>");
  // The file joins the output list only once it has closed without error, so a failed write is not
  // listed.
  if (!out.Close()) return 0;
  context->services.AddToOutputFileList(context, name.c_str());
  return 1;
}

}  // namespace modchm
