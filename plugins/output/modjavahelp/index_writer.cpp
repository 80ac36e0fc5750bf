// The index file: the index keywords (kind empty or "K") as nested
// indexitem elements. Levels of a keyword are separated by ", "; entries
// that share their first level up to the current prefix stand under one
// item. A keyword no topic of the contents refers to writes nothing.
#include <string>
#include <vector>

#include "plugins/output/modjavahelp/help_set_files.h"
#include "plugins/output/modjavahelp/modjavahelp_string_ids.h"
#include "plugins/shared/plugin_index_keywords.h"

namespace modjavahelp {

namespace {

using tslplugin::FirstKeywordLevel;
using tslplugin::IsIndexKeyword;
using tslplugin::TopicHoldsKeyword;

constexpr std::string_view kLevelSeparator = tslplugin::kKeywordLevelSeparator;
constexpr size_t kPrefixChars = 255;

void CollectContentsTopics(const RecordNode* first, std::vector<const RecordNode*>* topics) {
  for (const RecordNode* r = first; r; r = r->next) {
    if (r->type == REC_TOPIC) topics->push_back(r);
    CollectContentsTopics(r->child, topics);
  }
}

std::vector<const RecordNode*> IndexKeywordsOf(const BuildContext* context) {
  std::vector<const RecordNode*> entries;
  for (const RecordNode* e = context->indexEntries; e; e = e->next) {
    if (e->type == REC_INDEX_ENTRY && IsIndexKeyword(e)) entries.push_back(e);
  }
  return entries;
}

class IndexItemsWriter {
 public:
  IndexItemsWriter(JhXmlFile& out, const BuildContext* context)
      : out_(out), context_(context), levels_(IndexKeywordsOf(context)) {
    if (context->contentsHead) CollectContentsTopics(*context->contentsHead, &topics_);
  }

  void Write() {
    size_t i = 0;
    while (i < levels_.size()) {
      if (levels_.HasOpenLevel() && !levels_.Inside(i)) {
        CloseLevel();
        continue;
      }
      const std::string_view rest = levels_.RestOf(i);
      if (rest.find(kLevelSeparator) != std::string_view::npos) {
        i = Heading(i, FirstKeywordLevel(rest));
      } else {
        i = Leaf(i, rest);
      }
    }
    while (levels_.HasOpenLevel()) CloseLevel();
  }

 private:
  // The contents topics that refer to an entry of [from, to), in contents
  // order, at most limit.
  std::vector<const RecordNode*> TopicsOf(size_t from, size_t to, size_t limit) const {
    std::vector<const RecordNode*> found;
    for (const RecordNode* topic : topics_) {
      if (found.size() >= limit) break;
      for (size_t e = from; e < to; ++e) {
        if (TopicHoldsKeyword(topic, levels_.entry(e))) {
          found.push_back(topic);
          break;
        }
      }
    }
    return found;
  }

  // A first level that heads deeper ones: an item that holds them, when a
  // topic refers to one of them; the same entry is then looked at again
  // inside it.
  size_t Heading(size_t i, std::string_view heading) {
    const std::string prefix = levels_.Deeper(heading);
    const size_t end = levels_.RunEnd(i, prefix);
    if (TopicsOf(i, end, 1).empty() || prefix.size() > kPrefixChars) return end;
    out_.Start("indexitem", JhAttribute("text", heading));
    levels_.Push(prefix);
    return i;
  }

  size_t Leaf(size_t i, std::string_view leaf) {
    const std::string prefix = levels_.Deeper(leaf);
    const size_t sameEnd = levels_.SameEnd(i, leaf);
    const size_t deeperEnd = levels_.RunEnd(sameEnd, prefix);
    const std::vector<const RecordNode*> own = TopicsOf(i, sameEnd, topics_.size());
    if (deeperEnd > sameEnd && prefix.size() <= kPrefixChars &&
        !TopicsOf(sameEnd, deeperEnd, 1).empty()) {
      // The keyword continues with further levels: its item holds them.
      // The topics of the keyword itself stay with it: one as the item's
      // target, several as items named by their titles.
      std::string attributes = JhAttribute("text", leaf);
      if (own.size() == 1) attributes += JhAttribute("target", JavaHelpMapId(context_, own[0]));
      out_.Start("indexitem", attributes);
      if (own.size() > 1) WriteTopicItems(own);
      levels_.Push(prefix);
      return sameEnd;
    }
    if (own.size() == 1) {
      out_.Empty("indexitem", JhAttribute("text", leaf) +
                                  JhAttribute("target", JavaHelpMapId(context_, own[0])));
    } else if (!own.empty()) {
      out_.Start("indexitem", JhAttribute("text", leaf));
      WriteTopicItems(own);
      out_.End();
    }
    return sameEnd;
  }

  void WriteTopicItems(const std::vector<const RecordNode*>& topics) {
    for (const RecordNode* topic : topics) {
      out_.Empty("indexitem", JhAttribute("text", RecordData<TopicRecord>(topic)->title) +
                                  JhAttribute("target", JavaHelpMapId(context_, topic)));
    }
  }

  void CloseLevel() {
    out_.End();
    levels_.Pop();
  }

  JhXmlFile& out_;
  const BuildContext* context_;
  tslplugin::KeywordLevels levels_;
  std::vector<const RecordNode*> topics_;
};

}  // namespace

void WriteJavaHelpIndexItems(JhXmlFile& out, const BuildContext* context) {
  IndexItemsWriter(out, context).Write();
}

bool WriteJavaHelpIndex(BuildContext* context) {
  if (!EngineSettingsOf(context)) return false;
  const std::string name = ProjectNameOf(context->projectPath) + "Index.xml";
  JhXmlFile out;
  if (!out.Open(OutputFolderOf(context), name, IDS_CREATING_INDEX, "index",
                "-//Sun Microsystems Inc.//DTD JavaHelp Index Version 1.0//EN",
                "http://java.sun.com/products/javahelp/index_1_0.dtd"))
    return false;
  out.Start("index", JhAttribute("version", "1.0"));
  WriteJavaHelpIndexItems(out, context);
  out.End();
  if (!out.Close()) return false;
  ListOutputFile(context, name);
  return true;
}

}  // namespace modjavahelp
