// The index file: the index keywords (kind empty or "K") as nested lists.
// A keyword "x" followed by "x, y" and "x, z" becomes the entry x, listing
// the topics of all three, with the nested entries y and z.
#include <string>
#include <vector>

#include "common/text/text_compare.h"
#include "common/text/text_encoding.h"
#include "plugins/output/modchm/help_files.h"
#include "plugins/output/modchm/modchm_string_ids.h"
#include "plugins/output/modchm/project_files.h"
#include "plugins/shared/plugin_index_keywords.h"

namespace modchm {

namespace {

using tslplugin::IsIndexKeyword;

constexpr std::string_view kLevelSeparator = tslplugin::kKeywordLevelSeparator;

// With equal lengths, a prefix match covers the whole text.
bool EqualNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && StartsWithNoCase(a, b);
}

// Turns the flat keyword list into nested lists in one pass. prefix_ holds the levels now open,
// each with its separator, and stack_ the length prefix_ had before each was opened. Keywords that
// share a first level must stand next to each other, the shorter one first; otherwise the same
// entry is written more than once.
class IndexWriter {
 public:
  IndexWriter(HelpFile& out, std::vector<RecordNode*> entries, std::vector<RecordNode*> topics)
      : out_(out), entries_(std::move(entries)), topics_(std::move(topics)) {}

  void Write() {
    Open();
    size_t i = 0;
    while (i < entries_.size()) {
      const std::string_view keyword = KeywordOf(i);
      // A keyword outside the open level closes that level and is looked at again, so one keyword
      // may close several. With an empty stack prefix_ is empty too, so the substr below stays in
      // range.
      if (!stack_.empty() && !StartsWithNoCase(keyword, prefix_)) {
        Close();
        continue;
      }
      const std::string_view rest = keyword.substr(prefix_.size());
      const std::vector<size_t> group = GroupOf(i, rest);
      const int count = CountTopics(group);
      const size_t separator = rest.find(kLevelSeparator);
      // A separator with nothing after it opens no level; such a keyword is written whole, as a
      // leaf.
      if (separator != std::string_view::npos && separator + kLevelSeparator.size() < rest.size()) {
        // A deeper level: an entry for the first part, then its sub-list;
        // the same keyword is looked at again inside it.
        if (count == 0) {
          // No topic holds any keyword of the group, so nothing is written; the group's other
          // members are then skipped the same way.
          ++i;
          continue;
        }
        const std::string first(tslplugin::FirstKeywordLevel(rest));
        WriteEntry(first, group, i, count);
        // i stays where it is, but the longer prefix shortens rest, so the loop still moves on:
        // "x, y" first gives the entry x, then y inside it.
        Nest(first);
        continue;
      }
      if (count > 0) {
        const std::string whole(rest);
        WriteEntry(whole, group, i, count);
        // Further members of the group are deeper keywords such as "x, y", which belong in a list
        // under x.
        if (group.size() > 1) Nest(whole);
      }
      ++i;
    }
    while (!stack_.empty()) Close();
    // Ends the outermost list, which was opened without an entry on the stack and so cannot go
    // through Close().
    out_.Indent(-1);
    out_.Line("</ul>");
  }

 private:
  std::string_view KeywordOf(size_t i) const { return RecordData<IndexEntry>(entries_[i])->keyword; }

  // Gathers entry i and the run of deeper keywords right after it with the same first level: for
  // "x", "x, y", "x, z", "y" the group at 0 is {0, 1, 2}. A second plain "x" has no separator and
  // ends the run, so it gets an entry of its own.
  std::vector<size_t> GroupOf(size_t i, std::string_view rest) const {
    std::vector<size_t> group{i};
    const std::string_view first = tslplugin::FirstKeywordLevel(rest);
    for (size_t j = i + 1; j < entries_.size(); ++j) {
      const std::string_view keyword = KeywordOf(j);
      if (!StartsWithNoCase(keyword, prefix_)) break;
      const std::string_view other = keyword.substr(prefix_.size());
      if (other.find(kLevelSeparator) == std::string_view::npos ||
          !EqualNoCase(tslplugin::FirstKeywordLevel(other), first))
        break;
      group.push_back(j);
    }
    return group;
  }

  std::vector<const RecordNode*> TopicsOf(size_t entry, size_t limit) const {
    std::vector<const RecordNode*> found;
    for (const RecordNode* topic : topics_) {
      if (found.size() >= limit) break;
      if (tslplugin::TopicHoldsKeyword(topic, entries_[entry])) found.push_back(topic);
    }
    return found;
  }

  // Only none, one and several matter to the callers, so the search stops at two topics for each
  // keyword: one with seven topics adds 2. A topic that holds two keywords of the group counts
  // twice.
  int CountTopics(const std::vector<size_t>& group) const {
    int count = 0;
    for (size_t entry : group) count += static_cast<int>(TopicsOf(entry, 2).size());
    return count;
  }

  void WriteEntry(const std::string& name, const std::vector<size_t>& group, size_t current,
                  int count) {
    out_.Line("<li><object type=\"text/sitemap\">");
    out_.Indent(1);
    out_.Param("Name", name);
    // A single topic is linked directly under the keyword's name; several each add a title and
    // link pair.
    if (count == 1) {
      std::vector<const RecordNode*> topics = TopicsOf(current, 1);
      if (topics.empty()) {  // the one topic belongs to another member of the group
        for (size_t entry : group) {
          topics = TopicsOf(entry, 1);
          if (!topics.empty()) break;
        }
      }
      if (!topics.empty()) out_.LinkParam("Local", tsl::EscapeNameDelimiters(FileNameOf(RecordData<TopicRecord>(topics[0])->file)));
    } else {
      for (size_t entry : group) {
        for (const RecordNode* topic : TopicsOf(entry, topics_.size())) {
          out_.Param("Name", RecordData<TopicRecord>(topic)->title);
          out_.LinkParam("Local", tsl::EscapeNameDelimiters(FileNameOf(RecordData<TopicRecord>(topic)->file)));
        }
      }
    }
    out_.Indent(-1);
    out_.Line("</object></li>");
  }

  void Open() {
    out_.Line("<ul>");
    out_.Indent(1);
  }

  // Remembers the old length, then extends the prefix. The part keeps the case of the keyword that
  // opened it, but comparisons ignore case, so "X, z" still falls under "x".
  void Nest(const std::string& part) {
    stack_.push_back(prefix_.size());
    prefix_ += part;
    prefix_ += kLevelSeparator;
    Open();
  }

  // Needs an open level: back() on an empty stack is undefined, so both callers test for that
  // first.
  void Close() {
    out_.Indent(-1);
    out_.Line("</ul>");
    prefix_.resize(stack_.back());
    stack_.pop_back();
  }

  HelpFile& out_;
  std::vector<RecordNode*> entries_;
  std::vector<RecordNode*> topics_;
  std::string prefix_;
  std::vector<size_t> stack_;
};

}  // namespace

int WriteHhkIndex(BuildContext* context) {
  RecordNode* settings = EngineSettingsOf(context);
  if (!settings) return 0;
  return WriteHhkIndex(context, FindHhSettings(settings));
}

int WriteHhkIndex(BuildContext* context, const HhSettings& s) {
  if (!EngineSettingsOf(context)) return 0;
  // With the index tab switched off there is nothing to write, which counts as success.
  if (s.tabs && !(s.tabs->attrib & HHTABS_INDEX)) return 1;
  const std::string name = ProjectNameOf(context->projectPath) + ".hhk";
  Report(REPORT_PLAIN, IDS_CREATING_INDEX, name.c_str());
  HelpFile out;
  if (!out.Open(OutputFolderOf(context) + name)) return 0;
  out.Line("<html>");
  out.Line("<body>");
  WriteSitePropertiesObject(out, context, s, false);

  std::vector<RecordNode*> entries;
  for (RecordNode* entry = context->indexEntries; entry; entry = entry->next) {
    if (entry->type == REC_INDEX_ENTRY && IsIndexKeyword(entry)) entries.push_back(entry);
  }
  std::vector<RecordNode*> topics;
  // Without contents the topics stay empty, every count is 0 and the index comes out as an empty
  // list.
  if (context->contentsHead) CollectContentsTopics(*context->contentsHead, &topics);
  IndexWriter(out, std::move(entries), std::move(topics)).Write();

  out.Line("</body>");
  out.Line("</html>");
  if (!out.Close()) return 0;
  context->services.AddToOutputFileList(context, name.c_str());
  return 1;
}

}  // namespace modchm
