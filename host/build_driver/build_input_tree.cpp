// The input tree of a build: one input document per toc-item with a
// source, included projects read in place of their toc-items.
#include <string>
#include <vector>

#include "common/records/entry_title.h"
#include "common/text/text_compare.h"
#include "host/build_driver/build_driver.h"
#include "host/build_driver/build_resource.h"
#include "host/modbase_internal.h"

namespace {

// The projects being read, innermost last. A project included by itself,
// directly or further down, is found here however its path was written.
std::vector<std::string> g_openProjects;
// Toc-item lists of included projects (input documents point into them),
// each with the toc-item that stood for it.
struct IncludedList {
  RecordNode* list;
  RecordNode* owner;
};
std::vector<IncludedList> g_includedProjects;

// No sane project nests this deep; a chain of distinct copies still ends.
constexpr size_t kMaxOpenProjects = 32;

// A reader may let its toc-items share the owner's property list and
// attached lists (the folder input does): they stay the owner's.
void ReleaseIncludedList(RecordNode** list, const RecordNode* owner) {
  const auto* shared = RecordData<TocItemData>(owner);
  for (RecordNode* item = *list; item; item = item->next) {
    if (item->properties == owner->properties) item->properties = nullptr;
    if (item->type != REC_TOC_ITEM) continue;
    auto* data = RecordData<TocItemData>(item);
    if (data->fileLayout == shared->fileLayout) data->fileLayout = nullptr;
    if (data->headings == shared->headings) data->headings = nullptr;
  }
  DeleteAllFromLinkedList(list);
}

}  // namespace

namespace modbase {

void AddOpenProject(const char* path) {
  if (!path || !*path || FindOpenProject(path)) return;
  g_openProjects.push_back(FullPathOf(path));
}

bool FindOpenProject(const char* path) {
  if (!path || !*path) return false;
  const std::string full = FullPathOf(path);
  for (const std::string& open : g_openProjects) {
    if (EqualNoCase(open, full)) return true;
  }
  return false;
}

void RemoveOpenProject(const char* path) {
  if (!path || !*path) return;
  const std::string full = FullPathOf(path);
  for (size_t i = g_openProjects.size(); i-- > 0;) {
    if (EqualNoCase(g_openProjects[i], full)) {
      g_openProjects.erase(g_openProjects.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  }
}

void KeepIncludedProject(RecordNode* list, RecordNode* owner) {
  if (list) g_includedProjects.push_back({list, owner});
}

std::vector<RecordNode*> IncludedProjectLists() {
  std::vector<RecordNode*> lists;
  for (const IncludedList& included : g_includedProjects) lists.push_back(included.list);
  return lists;
}

void ReleaseBuildLists() {
  for (IncludedList& included : g_includedProjects) ReleaseIncludedList(&included.list, included.owner);
  g_includedProjects.clear();
  g_openProjects.clear();
}

void CollectInputDocuments(RecordNode** head, RecordNode* parent, RecordNode* node) {
  for (; node; node = node->next) {
    RecordNode* document = nullptr;
    if (node->type == REC_TOC_ITEM) {
      auto* item = RecordData<TocItemData>(node);
      if (item->module == 0 && item->item == 0) {
        document = NewBuildRecord(REC_INPUT_DOCUMENT, sizeof(InputDocumentData));
      } else if (ModuleEntry* proc = GetModulePntr(item->module, item->item); proc && proc->proc) {
        RecordNode* included = nullptr;
        const LRESULT answer = proc->proc(0, EXTM_COLLECTINPUT, reinterpret_cast<WPARAM>(node),
                                          reinterpret_cast<LPARAM>(&included));
        if (answer == 1) {
          document = NewBuildRecord(REC_INPUT_DOCUMENT, sizeof(InputDocumentData));
        } else if (answer == 2) {
          const LPARAM path = reinterpret_cast<LPARAM>(item->src);
          if (proc->proc(0, EXTM_CHECKRECURSION, 0, 0) && FindOpenProject(item->src)) {
            Report(REPORT_WARNING, IDS_BUILD_RECURSIVE_PROJECT, path);
            ReleaseIncludedList(&included, node);
          } else if (g_openProjects.size() >= kMaxOpenProjects) {
            Report(REPORT_WARNING, IDS_BUILD_PROJECTS_TOO_DEEP, path,
                   kMaxOpenProjects);
            ReleaseIncludedList(&included, node);
          } else {
            // A proc that allows re-reading may name an open project: it
            // stays open for the outer reader.
            const bool opened = !FindOpenProject(item->src);
            if (opened) AddOpenProject(item->src);
            CollectInputDocuments(head, parent, included);
            if (opened) RemoveOpenProject(item->src);
            KeepIncludedProject(included, node);
          }
        } else {
          ReleaseIncludedList(&included, node);
        }
      } else {
        // A reader that is not installed (a plug-in removed, a damaged
        // number) leaves its document out of the output: said aloud.
        const std::string title(EntryTitle(node));
        Report(REPORT_WARNING, IDS_BUILD_READER_MISSING, title,
               item->module, item->item);
      }
      if (document) {
        RecordData<InputDocumentData>(document)->tocItem = node;
        AppendToLinkedList(head, parent, document, nullptr);
      }
    }
    if (document) {
      CollectInputDocuments(&document->child, document, node->child);
      if (document->child) document->flags |= RECORD_CONTAINER;
    } else {
      CollectInputDocuments(head, parent, node->child);
    }
  }
}

}  // namespace modbase
