// The collection project (.HxC), the attribute file (.HxA) and the include
// file (.HxF), with the pieces every collection file shares.
#include "plugins/output/modhelp2/collection_files.h"

#include <shlwapi.h>

#include <vector>

#include "common/text/text_compare.h"
#include "common/text/text_encoding.h"
#include "plugins/output/modhelp2/modhelp2_string_ids.h"
#include "common/files/utf8_files.h"

namespace modhelp2 {

namespace {

// Turns the records of a finished build into the XML files of a collection. WriteHxcCollection
// leads: it keeps the project file open while it calls the attribute, contents and index writers,
// and names each file in an element as soon as its writer returns. The include file comes last,
// because it is made from the output files listed by then. A writer that fails does not stop the
// others; the failure is carried along and comes out as a false result. Without engine settings
// the writers here refuse before they open a file.
constexpr UINT kCollectionCodePage = 1252;
constexpr int kMetaHttpEquiv = 1;

// Looks at direct children only and gives the first match. A null record is accepted and gives
// null, so callers need no check of their own.
RecordNode* ChildOfType(RecordNode* record, int16_t type) {
  for (RecordNode* child = record ? record->child : nullptr; child; child = child->next)
    if (child->type == type) return child;
  return nullptr;
}

// The metas of a meta-tags folder that name an attribute: content given,
// not http-equiv.
void CollectMetas(RecordNode* owner, std::vector<const MetaData*>* metas) {
  // Appends to what the list already holds; an owner without a meta-tags folder adds nothing.
  RecordNode* folder = ChildOfType(owner, REC_META_TAGS);
  for (RecordNode* r = folder ? folder->child : nullptr; r; r = r->next) {
    if (r->type != REC_META) continue;
    const auto* meta = RecordData<MetaData>(r);
    if (meta->content[0] && meta->kind != kMetaHttpEquiv) metas->push_back(meta);
  }
}

// Goes down into the children of every record, not just of topics, so pages at any depth are
// found. The caller passes the same list for several record trees, which keeps a style unique
// across all of them. Styles are compared by record, so two records with equal contents both stay.
void CollectPageStyles(RecordNode* first, std::vector<RecordNode*>* styles) {
  for (RecordNode* r = first; r; r = r->next) {
    if (r->type == REC_TOPIC) {
      RecordNode* style = RecordData<TopicRecord>(r)->pageStyle;
      // A page without a style starts as known, so null never enters the list.
      bool known = !style;
      for (RecordNode* s : *styles) known = known || s == style;
      if (!known) styles->push_back(style);
    }
    CollectPageStyles(r->child, styles);
  }
}

// An empty or absent contents list gives an empty title, and the Title attribute is then left out.
std::string FirstContentsTitle(const BuildContext* context) {
  const RecordNode* first = context->contentsHead ? *context->contentsHead : nullptr;
  return first ? RecordData<TopicRecord>(first)->title : "";
}

// A missing options record counts as no flags set: result "Hxs", no full-text index and no stop
// words. With both flags set, a project named guide gets CompileResult "HxiHxs", OutputFile
// "guide.HxS", CreateFullTextIndex "Yes" and the stop-word file.
std::string CompilerOptionsAttributes(BuildContext* context, const H2Settings& settings,
                                      const std::string& project) {
  const uint32_t options = settings.options ? settings.options->attrib : 0;
  const char* result = (options & H2OPTIONS_SEPARATE_INDEX) ? "HxiHxs" : "Hxs";
  const std::string output = project + ".HxS";
  if (!(options & H2OPTIONS_FULL_TEXT)) {
    return CollectionAttributes(
        "CompileResult=\"%s\" OutputFile=\"%s\" CreateFullTextIndex=\"%s\"", result,
        output.c_str(), "No");
  }
  char stopWords[MAX_PATH + 1];
  // The copy holds at most 260 bytes and its closing zero; a longer path is cut.
  lstrcpynA(stopWords, StopWordFileFor(context).c_str(), sizeof stopWords);
  // The path is empty when no program folder was found. Nothing is copied then, and the empty
  // StopWordFile value drops its attribute.
  if (stopWords[0] && context->services.CopyFileToOutput)
    context->services.CopyFileToOutput(context, stopWords, nullptr);
  return CollectionAttributes(
      "CompileResult=\"%s\" OutputFile=\"%s\" CreateFullTextIndex=\"%s\" StopWordFile=\"%s\"",
      result, output.c_str(), "Yes", stopWords);
}

}  // namespace

// Null stands for a build without this engine's settings as well as for a missing context or
// global properties; the writers take it as their signal to stop.
RecordNode* EngineSettingsOf(const BuildContext* context) {
  if (!context || !context->globalProperties) return nullptr;
  return RecordData<GlobalPropertiesData>(context->globalProperties)->engineSettings;
}

void ListOutputFile(BuildContext* context, const std::string& name) {
  if (context->services.AddToOutputFileList)
    context->services.AddToOutputFileList(context, name.c_str());
}

std::string CollectionText(std::string_view utf8) {
  return tsl::Utf8ToCodePageReferences(utf8, kCollectionCodePage);
}

// The XML declaration has to be the first thing in the file and the document type has to precede
// the root element, so both are written here, before a caller can start an element.
bool CollectionFile::Open(const BuildContext* context, const std::string& name, UINT progressId,
                          const char* doctype) {
  if (!ReportedXmlFile::Open(OutputFolderOf(context), name,
                             {progressId, IDS_CANT_CREATE, IDS_CANT_WRITE}))
    return false;
  Line(kXmlDeclaration);
  Line(doctype);
  return true;
}

std::string StopWordFileFor(const BuildContext* context) {
  std::string own = context->projectPath ? context->projectPath : "";
  const size_t dot = own.find_last_of('.');
  const size_t slash = own.find_last_of("\\/");
  // A dot counts as an extension only behind the last separator: "C:\docs\guide.doc" becomes
  // "C:\docs\guide.stp", while "C:\v1.2\guide" keeps its folder name whole and becomes
  // "C:\v1.2\guide.stp".
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) own.erase(dot);
  own += ".stp";
  // Without a project path the name would be a bare ".stp", looked for in the current directory;
  // the test of the path rules that out.
  if (context->projectPath && context->projectPath[0] && tsl::PathExists(own.c_str())) return own;
  const std::string program = tslplugin::ProgramFolder("tessaline.stp");
  if (program.empty()) return "";
  char language[16] = "";
  // Gives the user locale's abbreviation, such as DEU for "tessaline_DEU.stp". If the call fails
  // the buffer stays empty and the general file is used.
  GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SABBREVLANGNAME, language, sizeof language);
  const std::string local = program + "\\tessaline_" + language + ".stp";
  if (language[0] && tsl::PathExists(local.c_str())) return local;
  return program + "\\tessaline.stp";
}

// Sets the name before anything can fail, because the collection names the attribute file even
// when this returns false.
bool WriteHxaAttributes(BuildContext* context, std::string* name) {
  *name = ProjectNameOf(context->projectPath) + ".HxA";
  if (!EngineSettingsOf(context)) return false;
  std::vector<const MetaData*> metas;
  // The project's own metas go in ahead of those of the page styles. The order matters: the first
  // meta of a name is the one written.
  CollectMetas(context->globalProperties, &metas);
  std::vector<RecordNode*> styles;
  if (context->contentsHead) CollectPageStyles(*context->contentsHead, &styles);
  CollectPageStyles(context->looseTopics, &styles);
  CollectPageStyles(context->glossaryTopics, &styles);
  for (RecordNode* style : styles) CollectMetas(style, &metas);

  CollectionFile out;
  if (!out.Open(context, *name, IDS_CREATING_ATTRIBUTES,
                "<!DOCTYPE HelpAttributes SYSTEM \"MS-Help://Hx/Resources/HelpAttributes.DTD\">"))
    return false;
  out.Start("HelpAttributes", "DTDVersion=\"1.0\"");
  std::vector<const char*> names;
  for (const MetaData* meta : metas) {
    // Names are compared without regard to case. If the project has "Author" and a page style
    // "author", one AttName is written, with the project's spelling and content, and the later
    // content is dropped.
    bool seen = false;
    for (const char* known : names) seen = seen || EqualNoCase(known, meta->name);
    if (seen) continue;
    names.push_back(meta->name);
    out.Start("AttName", CollectionAttributes("Name=\"%s\" Display=\"No\"", meta->name).c_str());
    out.Empty("AttVal", CollectionAttributes("Name=\"%s\"  Display=\"No\"", meta->content).c_str());
    out.End();
  }
  out.End();
  return out.Close();
}

bool WriteHxfFileList(BuildContext* context) {
  if (!EngineSettingsOf(context)) return false;
  const std::string project = ProjectNameOf(context->projectPath);
  // Listed before the loop below reads the output files, so that the style sheet can be among
  // them.
  ListOutputFile(context, project + ".css");
  CollectionFile out;
  if (!out.Open(context, project + ".HxF", IDS_CREATING_INCLUDE,
                "<!DOCTYPE HelpFileList SYSTEM \"MS-Help://Hx/Resources/HelpFileList.DTD\">"))
    return false;
  out.Start("HelpFileList", "DTDVersion=\"1.0\"");
  for (const RecordNode* r = context->outputFiles; r; r = r->next) {
    const char* path = RecordData<OutputFileEntry>(r)->path;
    // Drops a leading "./" or ".\", so "./images/a.png" becomes "images/a.png". A path starting
    // with "../" stays as it is, and an empty one fails the first test.
    if (path[0] == '.' && (path[1] == '/' || path[1] == '\\')) path += 2;
    out.Empty("File", CollectionAttributes("Url=\"%s\"", path).c_str());
  }
  out.End();
  return out.Close();
}

bool WriteHxcCollection(BuildContext* context) {
  if (!EngineSettingsOf(context)) return false;
  const H2Settings settings = FindH2Settings(EngineSettingsOf(context));
  const std::string project = ProjectNameOf(context->projectPath);
  const char* font = settings.toc ? settings.toc->font : "";
  const int size = settings.toc ? settings.toc->size : 0;

  CollectionFile out;
  if (!out.Open(context, project + ".HxC", IDS_CREATING_COLLECTION,
                "<!DOCTYPE HelpCollection SYSTEM \"MS-Help://Hx/Resources/HelpCollection.DTD\">"))
    return false;
  const std::string title = FirstContentsTitle(context);
  // The help's language, the one Word gave most of its pages; the viewer
  // files the title under it.
  const LCID language = LanguageOfPages(context);
  // LANGIDFROMLCID drops the sort order from the locale: 0x00010407 gives 0x0407, written as 1031.
  out.Start("HelpCollection",
            CollectionAttributes("DTDVersion=\"1.0\" LangId=\"%d\" Title=\"%s\" Font=\"%s,%d,0\"",
                                 static_cast<int>(LANGIDFROMLCID(language)), title.c_str(), font,
                                 size)
                .c_str());
  out.Start("CompilerOptions", CompilerOptionsAttributes(context, settings, project).c_str());
  out.Empty("IncludeFile", CollectionAttributes("File=\"%s\"", (project + ".HxF").c_str()).c_str());
  out.End();

  // The collection names every file below: one that was not written (its
  // writer reported why) makes the collection no whole one.
  std::string name;
  bool whole = WriteHxaAttributes(context, &name);
  out.Empty("AttributeDef", CollectionAttributes("File=\"%s\"", name.c_str()).c_str());
  // The contents file is listed as output only once it is written, but the element below names it
  // either way.
  if (WriteHxtToc(context, language, &name)) ListOutputFile(context, name);
  else whole = false;
  out.Empty("TOCDef", CollectionAttributes("File=\"%s\"", name.c_str()).c_str());
  for (const char letter : {'K', 'A', 'F'}) {
    // The call stands left of && so that it runs even after a failure. The other way round, a
    // failed file would skip the remaining indexes, and name would still hold the previous file's
    // name.
    whole = WriteHxkIndex(context, language, letter, &name) && whole;
    out.Empty("KeywordIndexDef", CollectionAttributes("File=\"%s\"", name.c_str()).c_str());
  }
  struct Moniker {
    const char* name;
    const char* progId;
    std::string data;
  };
  // The InitData letters K, A and F are those the loop above gave to WriteHxkIndex; change both
  // together.
  const Moniker monikers[] = {
      {"!DefaultTOC", "HxDs.HxHierarchy", project},
      {"!DefaultFullTextSearch", "HxDs.HxFullTextSearch", "FTS"},
      {"!DefaultKeywordIndex", "HxDs.HxIndex", "K"},
      {"!DefaultAssociativeIndex", "HxDs.HxIndex", "A"},
      {"!DefaultContextWindowIndex", "HxDs.HxIndex", "F"},
  };
  for (const Moniker& m : monikers) {
    out.Empty("ItemMoniker", CollectionAttributes("Name=\"%s\" ProgId=\"%s\" InitData=\"%s\"",
                                                  m.name, m.progId, m.data.c_str())
                                 .c_str());
  }
  out.End();
  // Runs after the other writers, which may still add to the output files. The call again precedes
  // whole, so an earlier failure does not suppress it.
  whole = WriteHxfFileList(context) && whole;
  // Close comes first so that the file is closed and its own failure counted even when whole is
  // already false.
  return out.Close() && whole;
}

}  // namespace modhelp2
