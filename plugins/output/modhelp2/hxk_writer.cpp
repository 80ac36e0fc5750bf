// The index files (.HxK), one per index letter: K for the keyword index
// (entries of kind "K" or none), A for associative links and F for the
// context window, which also lists the topics' bookmarks. Levels of a
// keyword ("Printing, Setup") nest as Keyword elements; every keyword is
// written, with a Jump to each contents topic that refers to it.
#include <cctype>
#include <string>
#include <vector>

#include "plugins/output/modhelp2/collection_files.h"
#include "plugins/output/modhelp2/modhelp2_string_ids.h"
#include "plugins/shared/plugin_index_keywords.h"

namespace modhelp2 {

namespace {

constexpr std::string_view kLevelSeparator = tslplugin::kKeywordLevelSeparator;

// Only the first letter of the kind counts, in either case: "a" and "A" both give 'A', and an
// empty kind gives 'K'. The cast to unsigned char is needed because toupper is undefined for
// negative char values.
char LetterOf(const RecordNode* entry) {
  const char* kind = RecordData<IndexEntry>(entry)->indexType;
  return kind[0] ? static_cast<char>(toupper(static_cast<unsigned char>(kind[0]))) : 'K';
}

// The Url holds the bare file name, without folders: a page "sub\two.htm" is written as "two.htm".
void WriteJump(BufferedFile* file, const char* page) {
  WriteXmlTag(file, "Jump", CollectionAttributes("Url=\"%s\"", FileNameOf(page).c_str()).c_str(),
              1);
}

// Gives WriteIndexTopic the signature that EnumLinkedList calls; the file and the entry travel
// through the walk as the two LPARAMs.
int TSL_API VisitIndexTopic(RecordNode* topic, LPARAM file, LPARAM entry) {
  return WriteIndexTopic(topic, reinterpret_cast<BufferedFile*>(file),
                         reinterpret_cast<RecordNode*>(entry));
}

// Keeps the order of the build's list. IndexWriter goes forward through the result once, so
// entries that are to share a heading must be neighbours here.
std::vector<const RecordNode*> EntriesOf(const BuildContext* context, char letter) {
  std::vector<const RecordNode*> entries;
  for (const RecordNode* e = context->indexEntries; e; e = e->next) {
    if (e->type == REC_INDEX_ENTRY && LetterOf(e) == letter) entries.push_back(e);
  }
  return entries;
}

// Writes the entries of one letter in a single forward pass. The levels pushed on levels_ match
// the Keyword elements left open in out_, so a push or pop must go with an element that stays open
// or ends.
class IndexWriter {
 public:
  IndexWriter(CollectionFile& out, const BuildContext* context, char letter)
      : out_(out),
        contents_(context->contentsHead ? *context->contentsHead : nullptr),
        levels_(EntriesOf(context, letter)) {}

  void Write() {
    // Only the leaf step at the end advances i. Closing a level or opening a heading looks at the
    // same entry again, one level further out or in.
    size_t i = 0;
    while (i < levels_.size()) {
      // One level is closed per pass, so an entry that follows "Zebra, Stripes, Black" may close
      // several before it is placed.
      if (levels_.HasOpenLevel() && !levels_.Inside(i)) {
        CloseLevel();
        continue;
      }
      const std::string_view rest = levels_.RestOf(i);
      // For "Zebra, Stripes, Black" the first pass opens Zebra and the second, inside it, opens
      // Stripes. The third finds no separator and writes Black as the leaf.
      const size_t at = rest.find(kLevelSeparator);
      if (at != std::string_view::npos) {
        // A heading over deeper levels holds the topics of every entry
        // below it; the same entry is then looked at inside it.
        const std::string heading(rest.substr(0, at));
        const std::string prefix = levels_.Deeper(heading);
        OpenKeyword(heading);
        // The jumps come before any nested Keyword, and they cover the whole run under this
        // heading, not just entry i.
        JumpsOf(i, levels_.RunEnd(i, prefix));
        levels_.Push(prefix);
        continue;
      }
      const std::string leaf(rest);
      // Entries from i up to sameEnd share one Keyword element, so a repeated keyword doesn't open
      // a second one.
      const size_t sameEnd = levels_.SameEnd(i, leaf);
      OpenKeyword(leaf);
      JumpsOf(i, sameEnd);
      const std::string deeper = levels_.Deeper(leaf);
      // With "Printing" followed by "Printing, Setup" the element stays open and becomes the level
      // in which Setup is written. Otherwise it ends here.
      if (sameEnd < levels_.size() && StartsWithNoCase(levels_.KeywordOf(sameEnd), deeper))
        levels_.Push(deeper);
      else
        out_.End();
      i = sameEnd;
    }
    while (levels_.HasOpenLevel()) CloseLevel();
  }

 private:
  void OpenKeyword(const std::string& term) {
    out_.Start("Keyword", CollectionAttributes("Term=\"%s\"", term.c_str()).c_str());
  }

  // Walks the contents once per entry from from up to, but not including, to. Without a callback
  // table the Keyword elements are still written, just with no jumps.
  void JumpsOf(size_t from, size_t to) {
    CallbackTable* table = Table();
    for (size_t e = from; e < to; ++e) {
      if (table && table->EnumLinkedList) {
        table->EnumLinkedList(contents_, VisitIndexTopic,
                              reinterpret_cast<LPARAM>(out_.file()),
                              reinterpret_cast<LPARAM>(levels_.entry(e)));
      }
    }
  }

  void CloseLevel() {
    out_.End();
    levels_.Pop();
  }

  CollectionFile& out_;
  RecordNode* contents_;
  tslplugin::KeywordLevels levels_;
};

}  // namespace

// The name is set before the first check, so the caller has it on failure too; project "guide" and
// letter K give "guide_K.HxK".
bool WriteHxkIndex(BuildContext* context, LCID language, char letter, std::string* name) {
  *name = ProjectNameOf(context->projectPath) + "_" + letter + ".HxK";
  if (!EngineSettingsOf(context)) return false;
  const H2Settings settings = FindH2Settings(EngineSettingsOf(context));
  const H2TocData none{};
  const H2TocData* toc = settings.toc ? settings.toc : &none;
  CollectionFile out;
  if (!out.Open(context, *name, IDS_CREATING_INDEX,
                "<!DOCTYPE HelpIndex SYSTEM \"MS-Help://Hx/Resources/HelpIndex.DTD\">"))
    return false;
  const char letterText[2] = {letter, 0};
  out.Start("HelpIndex",
            CollectionAttributes("Name=\"%s\" DTDVersion=\"1.0\" Visible=\"%s\" LangId=\"%d\" "
                                 "Font=\"%s\" FontSize=\"%d\" Charset=\"%d\"",
                                 letterText, letter == 'K' ? "Yes" : "No", static_cast<int>(LANGIDFROMLCID(language)), toc->font, toc->size,
                                 toc->charset)
                .c_str());
  IndexWriter(out, context, letter).Write();
  if (letter == 'F') {
    for (const RecordNode* b = context->bookmarks; b; b = b->next) {
      const auto* bookmark = RecordData<BookmarkRecord>(b);
      // The topic must be there because its page is read below.
      if (bookmark->name[0] == '_' || !bookmark->name[0] || !bookmark->topic) continue;
      out.Start("Keyword", CollectionAttributes("Term=\"%s\"", bookmark->name).c_str());
      WriteJump(out.file(), RecordData<TopicRecord>(bookmark->topic)->file);
      out.End();
    }
  }
  out.End();
  if (!out.Close()) return false;
  // The file is listed only once Close has succeeded.
  ListOutputFile(context, *name);
  return true;
}

}  // namespace modhelp2

// The walk also passes records that are no topics; they are skipped, and the keyword test runs
// only after the type and pointer checks.
extern "C" int TSL_API WriteIndexTopic(RecordNode* topic, BufferedFile* file, RecordNode* entry) {
  if (topic && topic->type == REC_TOPIC && file && tslplugin::TopicHoldsKeyword(topic, entry))
    modhelp2::WriteJump(file, RecordData<TopicRecord>(topic)->file);
  return 1;
}
