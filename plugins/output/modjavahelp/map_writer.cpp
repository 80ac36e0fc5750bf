// The map file: the picture of the contents' root, then one identifier
// per contents entry (depth first), popup and glossary topic, each with
// the page it names.
#include <string>

#include "common/paths/url_path.h"
#include "common/text/text_encoding.h"
#include "interfaces/modbase.h"
#include "plugins/output/modjavahelp/help_set_files.h"
#include "plugins/output/modjavahelp/modjavahelp_string_ids.h"

namespace modjavahelp {

namespace {

// The page's URL as the pages' own links write it, blanks escaped, so the
// viewer finds the page of a followed link in the contents.
std::string PageUrl(const RecordNode* topic) {
  return tsl::PercentEncodeLink(FileNameOf(RecordData<TopicRecord>(topic)->file));
}

void WriteTopicId(JhXmlFile& out, const BuildContext* context, const RecordNode* topic) {
  out.Empty("mapID", JhAttribute("target", JavaHelpMapId(context, topic)) +
                         JhAttribute("url", PageUrl(topic)));
}

void WriteContentsIds(JhXmlFile& out, const BuildContext* context, const RecordNode* first) {
  for (const RecordNode* r = first; r; r = r->next) {
    if (r->type == REC_TOPIC) {
      WriteTopicId(out, context, r);
    } else if (r->type == REC_CONTENTS_LINK) {
      out.Empty("mapID", JhAttribute("target", ContentsLinkId(context, r)) +
                             JhAttribute("url", RecordData<ContentsLinkData>(r)->url));
    }
    WriteContentsIds(out, context, r->child);
  }
}

// The contents' root picture, copied from the program folder into the
// build's image folder; answers its output URL.
std::string CopyRootPicture(BuildContext* context) {
  char path[MAX_PATH + 1];
  const std::string source = tslplugin::ProgramFile("JavaHelp\\toplevelfolder.gif");
  lstrcpynA(path, source.c_str(), sizeof path);
  if (path[0] && context->services.CopyFileToOutput)
    context->services.CopyFileToOutput(context, path, context->imageFolder);
  return path;
}

}  // namespace

bool WriteJavaHelpMap(BuildContext* context) {
  const std::string name = ProjectNameOf(context->projectPath) + ".jhm";
  JhXmlFile out;
  if (!out.Open(OutputFolderOf(context), name, IDS_CREATING_MAP, "map",
                "-//Sun Microsystems Inc.//DTD JavaHelp Map Version 1.0//EN",
                "http://java.sun.com/products/javahelp/map_1_0.dtd"))
    return false;
  out.Start("map", JhAttribute("version", "1.0"));
  out.Empty("mapID", JhAttribute("target", "toplevelfolder") +
                         JhAttribute("url", CopyRootPicture(context)));
  WriteContentsIds(out, context, context->contentsHead ? *context->contentsHead : nullptr);
  for (const RecordNode* r = context->looseTopics; r; r = r->next) {
    if (r->type == REC_TOPIC) WriteTopicId(out, context, r);
  }
  for (const RecordNode* r = context->glossaryTopics; r; r = r->next) {
    if (r->type == REC_TOPIC) WriteTopicId(out, context, r);
  }
  out.End();
  if (!out.Close()) return false;
  ListOutputFile(context, name);
  return true;
}

}  // namespace modjavahelp
