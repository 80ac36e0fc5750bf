// The contents file: one root item named by the project, holding the
// contents tree; an entry with children holds them.
#include <string>

#include "interfaces/modbase.h"
#include "plugins/output/modjavahelp/help_set_files.h"
#include "plugins/output/modjavahelp/modjavahelp_string_ids.h"

namespace modjavahelp {

namespace {

void WriteEntries(JhXmlFile& out, const BuildContext* context, const RecordNode* first) {
  for (const RecordNode* r = first; r; r = r->next) {
    if (r->type != REC_TOPIC && r->type != REC_CONTENTS_LINK) continue;
    const std::string target =
        r->type == REC_TOPIC ? JavaHelpMapId(context, r) : ContentsLinkId(context, r);
    const std::string attributes = JhAttribute("text", RecordData<TopicRecord>(r)->title) +
                                   JhAttribute("target", target);
    if (!r->child) {
      out.Empty("tocitem", attributes);
      continue;
    }
    out.Start("tocitem", attributes);
    WriteEntries(out, context, r->child);
    out.End();
  }
}

}  // namespace

bool WriteJavaHelpToc(BuildContext* context) {
  if (!EngineSettingsOf(context)) return false;
  const std::string project = ProjectNameOf(context->projectPath);
  const std::string name = project + "TOC.xml";
  JhXmlFile out;
  if (!out.Open(OutputFolderOf(context), name, IDS_CREATING_CONTENTS, "toc",
                "-//Sun Microsystems Inc.//DTD JavaHelp TOC Version 1.0//EN",
                "http://java.sun.com/products/javahelp/toc_1_0.dtd"))
    return false;
  out.Start("toc", JhAttribute("version", "1.0"));
  // The project's name is escaped like every other text: "R&D" must not
  // end the viewer's reading of the file.
  out.Start("tocitem", JhAttribute("text", project) + JhAttribute("image", "toplevelfolder"));
  WriteEntries(out, context, context->contentsHead ? *context->contentsHead : nullptr);
  out.End();
  out.End();
  if (!out.Close()) return false;
  ListOutputFile(context, name);
  return true;
}

}  // namespace modjavahelp
