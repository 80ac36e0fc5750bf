// The script-free contents pages: page 1 shows every top-level entry with
// no book open; every book down to the options' level gets a page of its
// own showing the contents with that book (and its ancestors) open. A
// closed book links to its own page, an open one back to its parent's.
#include <cstdio>
#include <map>
#include <set>

#include "plugins/navigation/modtoc/deft_toc.h"
#include "plugins/navigation/modtoc/toc_output.h"

namespace modtoc {

namespace {

// Page 1 is the page with no book open, so books are numbered from 2 on.
constexpr int kFirstBookNumber = 2;

// Only page 1 is asked for directly. WriteEntries starts a closed book's page when it meets that
// book, so an outer page stays open while the pages of its closed books are written inside the
// walk.
class PlainPages {
 public:
  explicit PlainPages(DeftTocBuild& build) : build_(build) {
    // Without an options record, books have pages down to level 6. With levels at 0 every book
    // lies beyond the limit, so page 1 alone shows the whole tree open.
    levels_ = build.options ? build.options->levels : 6;
    const bool folders = !build.options || (build.options->attrib & SENSE_FOLDER_ICONS);
    closedPicture_ = folders ? "fold.gif" : "book.gif";
    openPicture_ = folders ? "foldopn.gif" : "bookopn.gif";
    int number = kFirstBookNumber;
    for (RecordNode* entry : build.entries) {
      // Topics take no number. For a book A holding a book B, followed by a book C, the numbers
      // are A 2, B 3 and C 4, so B's page is TslToc00003.htm.
      if (entry->child) bookNumbers_[entry] = number++;
    }
  }

  void Write() { WritePage(build_.tocFolder + "TslToc00001.htm", nullptr); }

 private:
  static std::string PageName(int number) {
    char name[32];
    snprintf(name, sizeof name, "TslToc%05d.htm", number);
    return name;
  }

  // Climbs the parent links from the second entry. A null second entry gives false, so on page 1
  // no book counts as open.
  static bool IsAncestorOrSelf(const RecordNode* entry, const RecordNode* of) {
    for (const RecordNode* e = of; e; e = e->parent) {
      if (e == entry) return true;
    }
    return false;
  }

  // On the path of the page: the open book itself, one of its ancestors or
  // one of its descendants.
  static bool IsOnPath(const RecordNode* entry, const RecordNode* openBook) {
    return IsAncestorOrSelf(entry, openBook) || IsAncestorOrSelf(openBook, entry);
  }

  int ParentBookNumber(const RecordNode* entry) const {
    auto found = bookNumbers_.find(entry->parent);
    // A top-level book has no numbered parent, so closing it leads back to page 1.
    return found == bookNumbers_.end() ? 1 : found->second;
  }

  void PictureLine(PageFile& page, const char* picture) {
    page.Text(std::string("<img src=\"") + picture + "\"" + EmptyElementEnd(build_.context) +
              "&#160;");
  }

  void TopicLink(PageFile& page, const RecordNode* entry) {
    if (IsLinkEntry(entry)) {
      page.Text(FormatMarkup("<a href=\"%s\" target=\"_top\">%s</a>", EntryTarget(entry).c_str(),
                             EntryTitle(entry).c_str()));
    } else {
      // The pages lie in the toc folder, so a topic's link climbs one folder first. Link entries
      // above keep their target as it is and replace the whole window.
      page.Text(FormatMarkup("<a href=\"../%s\" target=\"%s\">%s</a>", EntryLink(build_.context, entry).c_str(),
                             build_.topicFrame.c_str(), EntryTitle(entry).c_str()));
    }
  }

  void WriteEntries(PageFile& page, RecordNode* first, int depth, RecordNode* openBook) {
    for (RecordNode* entry = first; entry; entry = entry->next) {
      page.Text("<p class=\"topic\"><nobr>");
      std::string indent = "&#160;&#160;";
      // Depth 1 gets two blanks and each further level four more, so depth 3 starts after ten.
      for (int i = 1; i < depth; ++i) indent += "&#160;&#160;&#160;&#160;";
      page.Text(indent);
      if (!entry->child) {
        PictureLine(page, IsLinkEntry(entry) ? "web.gif" : "page.gif");
        TopicLink(page, entry);
        page.Text("</nobr></p>\r\n");
        continue;
      }
      const int number = bookNumbers_[entry];
      // Books deeper than the limit have no page of their own. They are shown open with their
      // entries, and their picture carries no link because there is no page to switch to.
      const bool beyondLevels = depth > levels_;
      const bool open = beyondLevels || (openBook && IsAncestorOrSelf(entry, openBook));
      if (open) {
        if (beyondLevels) {
          PictureLine(page, openPicture_);
        } else {
          char anchor[160];
          snprintf(anchor, sizeof anchor, "<a name=\"Item%d\" href=\"%s#Item%d\">", number,
                   PageName(ParentBookNumber(entry)).c_str(), number);
          page.Text(anchor);
          page.Text(std::string("<img src=\"") + openPicture_ + "\" border=\"0\"" +
                    EmptyElementEnd(build_.context) + "</a>&#160;");
        }
        TopicLink(page, entry);
        page.Text("</nobr></p>\r\n");
        WriteEntries(page, entry->child, depth + 1, openBook);
        continue;
      }
      // Ancestors of the open book took the open branch above, so here only its descendants pass
      // the path test. A closed book elsewhere is merely linked: its page is written from page 1
      // or from its own ancestor's page.
      if (!written_.count(entry) && (!openBook || IsOnPath(entry, openBook))) {
        // Marked before the page is written, because that page walks the whole contents again and
        // may meet the same books. This keeps each book's page to one writing.
        written_.insert(entry);
        WritePage(build_.tocFolder + PageName(number), entry);
      }
      char anchor[160];
      snprintf(anchor, sizeof anchor, "<a name=\"Item%d\" href=\"%s#Item%d\">", number,
               PageName(number).c_str(), number);
      page.Text(anchor);
      page.Text(std::string("<img src=\"") + closedPicture_ + "\" border=\"0\"" +
                EmptyElementEnd(build_.context) + "</a>&#160;");
      TopicLink(page, entry);
      page.Text("</nobr></p>\r\n");
    }
  }

  void WritePage(const std::string& path, RecordNode* openBook) {
    PageFile page(path, build_.writer);
    if (!page.IsOpen()) {
      // A page that cannot be opened fails the build's result but does not stop the walk, so the
      // remaining pages are still written.
      build_.ok = false;
      return;
    }
    WriteHtmlHead(page.file(), page.path().c_str(), !build_.context->html32, 0);
    WriteDeftPageHead(build_, page, false);
    page.Line("<body class=\"TslToc\">");
    WriteEntries(page, ContentsRoot(build_.context), 1, openBook);
    page.Line("</body>");
    page.Line("</html>");
    if (!page.Close()) build_.ok = false;
  }

  DeftTocBuild& build_;
  int levels_ = 6;
  const char* closedPicture_;
  const char* openPicture_;
  std::map<const RecordNode*, int> bookNumbers_;
  std::set<const RecordNode*> written_;
};

}  // namespace

void WriteDeftPlainPages(DeftTocBuild& build) { PlainPages(build).Write(); }

}  // namespace modtoc
