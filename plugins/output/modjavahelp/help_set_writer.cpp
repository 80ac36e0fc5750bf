// The help set: its title, the map with the home topic, the navigator
// views the contents pane's tabs ask for (each writing its own file) and,
// for a kit master, the help sets of its merged projects.
#include <string>

#include "interfaces/modbase.h"
#include "plugins/output/modjavahelp/help_set_files.h"
#include "plugins/output/modjavahelp/modjavahelp_string_ids.h"
#include "plugins/shared/contents_pages.h"
#include "plugins/shared/text_language.h"

namespace modjavahelp {

namespace {

std::string HomeId(const BuildContext* context) {
  const RecordNode* first = context->contentsHead ? *context->contentsHead : nullptr;
  while (first && first->type != REC_TOPIC && first->type != REC_CONTENTS_LINK) first = first->next;
  if (!first) return {};
  return first->type == REC_TOPIC ? JavaHelpMapId(context, first) : ContentsLinkId(context, first);
}

void LabelLine(JhXmlFile& out, const char* label) {
  if (label && label[0]) out.Line("<label>" + JhXmlText(label) + "</label>");
}

// A contents or index view with the file it names; whether that file was
// written (its writer reported why not).
bool WriteFileView(JhXmlFile& out, BuildContext* context, const char* name, const char* label,
                   const char* type, bool (*writeFile)(BuildContext*), const char* fileSuffix) {
  out.Start("view");
  out.Line(std::string("<name>") + name + "</name>");
  LabelLine(out, label);
  out.Line(std::string("<type>") + type + "</type>");
  const bool written = writeFile(context);
  out.Line("<data>" + JhXmlText(ProjectNameOf(context->projectPath) + fileSuffix) + "</data>");
  out.End();
  out.Line({});
  return written;
}

// The projects merged under a kit master (or a kit project that stands
// alone) are sub-help sets beside it: "./N/N.hs".
const RecordNode* FindOfType(const RecordNode* first, int16_t type) {
  for (const RecordNode* r = first; r; r = r->next) {
    if (r->type == type) return r;
    if (const RecordNode* found = FindOfType(r->child, type)) return found;
  }
  return nullptr;
}

void WriteSubHelpSets(JhXmlFile& out, const BuildContext* context) {
  if (!context->kitProject) return;
  const RecordNode* master = FindOfType(context->kitProject, REC_ZEP_MASTERSLAVE);
  if (master && RecordData<ZepMasterSlaveData>(master)->href[0]) return;
  for (const RecordNode* slave = context->slaveProjects; slave; slave = slave->next) {
    if (slave->type != REC_ZEP_SLAVEFILE) continue;
    const std::string name = ProjectNameOf(RecordData<ZepSlaveFileData>(slave)->href);
    out.Empty("subhelpset", JhAttribute("location", "./" + name + "/" + name + ".hs"));
  }
}

}  // namespace

bool WriteHelpSet(BuildContext* context) {
  const std::string project = ProjectNameOf(context->projectPath);
  const std::string name = project + ".hs";
  JhXmlFile out;
  if (!out.Open(OutputFolderOf(context), name, IDS_CREATING_HELPSET, "helpset",
                "-//Sun Microsystems Inc.//DTD JavaHelp HelpSet Version 1.0//EN",
                "http://java.sun.com/products/javahelp/helpset_1_0.dtd"))
    return false;
  // The viewer reads and searches the help in the language of its text.
  out.Start("helpset", JhAttribute("version", "1.0") +
                           JhAttribute("xml:lang", tslplugin::TagOfLanguage(tslplugin::LanguageOfPages(context))));
  out.Line("<title>" + JhXmlText(project) + "</title>");
  out.Line({});

  out.Start("maps");
  const std::string home = HomeId(context);
  if (!home.empty()) out.Line("<homeID>" + JhXmlText(home) + "</homeID>");
  // A help set naming a file that was not written is no whole help set:
  // each writer reported its failure, and the answer says so too.
  bool whole = WriteJavaHelpMap(context);
  out.Empty("mapref", JhAttribute("location", project + ".jhm"));
  out.End();
  out.Line({});

  const JhSettings s = FindJhSettings(EngineSettingsOf(context));
  if (s.tabs) {
    if (s.tabs->attrib & JHTABS_CONTENTS)
      whole = WriteFileView(out, context, "TOC", s.tabs->contents, "javax.help.TOCView", WriteJavaHelpToc,
                            "TOC.xml") &&
              whole;
    if (s.tabs->attrib & JHTABS_INDEX)
      whole = WriteFileView(out, context, "Index", s.tabs->index, "javax.help.IndexView", WriteJavaHelpIndex,
                            "Index.xml") &&
              whole;
    if (s.tabs->attrib & JHTABS_SEARCH) {
      out.Start("view");
      out.Line("<name>Search</name>");
      LabelLine(out, s.tabs->search);
      out.Line("<type>javax.help.SearchView</type>");
      out.Start("data", JhAttribute("engine", "com.sun.java.help.search.DefaultSearchEngine"));
      out.Line("JavaHelpSearch");
      out.End();
      out.End();
      RunJavaHelpIndexer(context);
      out.Line({});
    }
  }
  WriteSubHelpSets(out, context);
  out.End();
  return out.Close() && whole;
}

}  // namespace modjavahelp
