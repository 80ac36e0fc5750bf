// The contents file (.HxT): the contents tree as nested HelpTOCNode
// elements, a topic by its page, a contents link by its URL and picture.
#include "interfaces/modbase.h"
#include "plugins/output/modhelp2/collection_files.h"
#include "plugins/output/modhelp2/modhelp2_string_ids.h"

namespace modhelp2 {

namespace {

// Writes one sibling list in its order and calls itself for the children, so elements nest as deep
// as the tree does.
void WriteNodes(CollectionFile& out, const RecordNode* first) {
  for (const RecordNode* r = first; r; r = r->next) {
    std::string attributes;
    if (r->type == REC_CONTENTS_LINK) {
      const auto* link = RecordData<ContentsLinkData>(r);
      // The picture number is raised by one: image 0 is written as Icon 1.
      attributes = CollectionAttributes("Title=\"%s\" Url=\"%s\" Icon=\"%d\"", link->topic.title,
                                        link->url, r->image + 1);
    } else if (r->type == REC_TOPIC) {
      const auto* topic = RecordData<TopicRecord>(r);
      attributes = CollectionAttributes("Title=\"%s\" Url=\"%s\"", topic->title,
                                        FileNameOf(topic->file).c_str());
    } else {
      // A record of another kind is left out together with its children, since the recursion below
      // isn't reached.
      continue;
    }
    // A node without children becomes an empty element, so no End may follow it.
    if (!r->child) {
      out.Empty("HelpTOCNode", attributes.c_str());
      continue;
    }
    out.Start("HelpTOCNode", attributes.c_str());
    WriteNodes(out, r->child);
    out.End();
  }
}

}  // namespace

// Sets the name first, then fails if the settings are missing or the file can't be opened or
// closed.
bool WriteHxtToc(BuildContext* context, LCID language, std::string* name) {
  *name = ProjectNameOf(context->projectPath) + ".HxT";
  const H2Settings settings = FindH2Settings(EngineSettingsOf(context));
  if (!EngineSettingsOf(context)) return false;
  const H2TocData none{};
  // The value-initialised record takes the place of a missing one, so the attributes below need no
  // null check.
  const H2TocData* toc = settings.toc ? settings.toc : &none;
  CollectionFile out;
  if (!out.Open(context, *name, IDS_CREATING_CONTENTS,
                "<!DOCTYPE HelpTOC SYSTEM \"MS-Help://Hx/Resources/HelpTOC.DTD\">"))
    return false;
  out.Start("HelpTOC",
            CollectionAttributes(
                "DTDVersion=\"1.0\" LangId=\"%d\" Font=\"%s\" FontSize=\"%d\" Charset=\"%d\" "
                "ParentNodeIcon=\"%s\"",
                static_cast<int>(LANGIDFROMLCID(language)), toc->font, toc->size, toc->charset,
                (toc->attrib & H2TOC_FOLDER_ICONS) ? "Folder" : "Book")
                .c_str());
  // With no contents list the HelpTOC element is written without nodes.
  WriteNodes(out, context->contentsHead ? *context->contentsHead : nullptr);
  out.End();
  // Closing can still fail after all nodes were written, so its answer is the result.
  return out.Close();
}

}  // namespace modhelp2
