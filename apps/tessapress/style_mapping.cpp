// The defaults of a new document entry: its topic record and, for inputs
// that scan styles, page styles that map the document's headings (and its
// glossary style) to contents levels.
#include <windows.h>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "apps/tessapress/tessapress.h"

namespace press {

namespace {

// A candidate has the shape of a class record, as the class handler takes
// one at RECM_CREATE; order holds its level.
struct Candidate {
  RecordNode header;
  ClassData data;
};

bool SameTriple(const ClassData& a, const char* name, const char* tag, const char* className) {
  return lstrcmpiA(a.wordStyle, name) == 0 && lstrcmpiA(a.tag, tag) == 0 && lstrcmpiA(a.className, className) == 0;
}

bool AlreadyMapped(RecordNode* entry, const char* name, const char* tag, const char* className) {
  for (RecordNode* settings = RecordData<TocItemData>(entry)->fileLayout; settings; settings = settings->next) {
    for (RecordNode* child = settings->child; child; child = child->next) {
      if (child->type == REC_CLASS && SameTriple(*RecordData<ClassData>(child), name, tag, className)) return true;
    }
  }
  return false;
}

using Candidates = std::vector<std::unique_ptr<Candidate>>;

void AddStyleCandidate(Candidates& list, RecordNode* entry, const char* name, const char* tag, const char* className) {
  for (const auto& candidate : list) {
    if (SameTriple(candidate->data, name, tag, className)) return;
  }
  if (AlreadyMapped(entry, name, tag, className)) return;
  auto candidate = std::make_unique<Candidate>();
  candidate->header.type = REC_CLASS;
  lstrcpynA(candidate->data.wordStyle, name, sizeof(candidate->data.wordStyle));
  lstrcpynA(candidate->data.tag, tag, sizeof(candidate->data.tag));
  lstrcpynA(candidate->data.className, className, sizeof(candidate->data.className));
  list.insert(list.begin(), std::move(candidate));
}

}  // namespace


int CollectDocumentStyles(Candidates& list, RecordNode* entry, bool character) {
  static const char* const kParagraphTags[] = {"h1", "h2", "h3", "h4", "h5", "h6", "p"};
  static const char* const kCharacterTags[] = {"span", "a"};
  const char* const* allowed = character ? kCharacterTags : kParagraphTags;
  const size_t allowedCount = character ? 2 : 7;
  int offered = 0;
  for (RecordNode* style = RecordData<TocItemData>(entry)->headings; style; style = style->next) {
    if (style->type != REC_CLASS) continue;
    const ClassData& data = *RecordData<ClassData>(style);
    std::vector<std::string> tags;
    if (data.tag[0]) {
      std::string list = data.tag;
      size_t start = 0;
      while (start <= list.size()) {
        size_t comma = list.find(',', start);
        if (comma == std::string::npos) comma = list.size();
        std::string tag = list.substr(start, comma - start);
        while (!tag.empty() && tag.front() == ' ') tag.erase(0, 1);
        while (!tag.empty() && tag.back() == ' ') tag.pop_back();
        for (size_t i = 0; i < allowedCount; ++i) {
          if (lstrcmpiA(tag.c_str(), allowed[i]) == 0) tags.push_back(allowed[i]);
        }
        start = comma + 1;
      }
    } else {
      for (size_t i = 0; i < allowedCount; ++i) tags.push_back(allowed[i]);
    }
    for (const std::string& tag : tags) {
      AddStyleCandidate(list, entry, data.wordStyle, tag.c_str(), data.className);
      ++offered;
    }
  }
  return offered;
}

void CreateTocItemDefaults(RecordNode* entry) {
  CreateRecord(REC_TOPIC, 0, entry);
  auto* data = RecordData<TocItemData>(entry);
  ModuleEntry* input = Table().GetModulePntr(data->module, data->item);
  if (!input || !input->proc(0, EXTM_GETNOTE, 0, reinterpret_cast<LPARAM>(data->src))) return;
  RecordNode* pageStyles = CreateRecord(REC_PAGE_STYLES, 0, entry);
  Candidates candidates;
  CollectDocumentStyles(candidates, entry, false);
  auto map = [&](int level, auto matches) {
    for (const auto& candidate : candidates) {
      if (candidate->header.order == 0 && matches(candidate->data)) {
        candidate->header.order = level;
        if (pageStyles) CreateRecord(REC_CLASS, reinterpret_cast<WPARAM>(&candidate->header), pageStyles);
      }
    }
  };
  for (int level = 1; level <= 9; ++level) {
    char heading[16], tag[8];
    snprintf(heading, sizeof(heading), "heading %d", level);
    snprintf(tag, sizeof(tag), "h%d", level);
    map(level, [&](const ClassData& c) { return lstrcmpiA(c.wordStyle, heading) == 0 || lstrcmpiA(c.tag, tag) == 0; });
  }
  map(11, [](const ClassData& c) {
    return lstrcmpiA(c.wordStyle, "glossary") == 0 ||
           (lstrcmpiA(c.tag, "p") == 0 && lstrcmpiA(c.className, "glossary") == 0);
  });
  CreateRecord(REC_PARA_STYLES, 0, entry);
  CreateRecord(REC_CHAR_STYLES, 0, entry);
}

}  // namespace press
