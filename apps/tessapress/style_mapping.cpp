// The defaults of a new document entry: its topic record and, for inputs
// that scan styles, page styles that map the document's headings (and its
// glossary style) to contents levels; new style classes chosen from the
// styles a document uses.
#include <windows.h>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "apps/tessapress/style_candidates.h"
#include "apps/tessapress/tessapress.h"
#include "apps/tessapress/tessapress_ids.h"
#include "common/text/text_compare.h"

namespace press {

namespace {

// All three parts must match, ignoring case, so the same Word style under another tag or class
// name counts as a different mapping.
bool SameTriple(const ClassData& a, const char* name, const char* tag, const char* className) {
  return EqualNoCase(a.wordStyle, name) && EqualNoCase(a.tag, tag) && EqualNoCase(a.className, className);
}

// Looks through the class records of every settings record in the entry's file layout, whatever
// that record's type, so a style mapped in one container is not offered for another.
bool AlreadyMapped(RecordNode* entry, const char* name, const char* tag, const char* className) {
  for (RecordNode* settings = RecordData<TocItemData>(entry)->fileLayout; settings; settings = settings->next) {
    for (RecordNode* child = settings->child; child; child = child->next) {
      if (child->type == REC_CLASS && SameTriple(*RecordData<ClassData>(child), name, tag, className)) return true;
    }
  }
  return false;
}

// Drops a triple that is already in the list or already mapped in the entry. Names too long for
// the record's fields are cut to fit.
void AddStyleCandidate(StyleCandidates& list, RecordNode* entry, const char* name, const char* tag, const char* className) {
  for (const auto& candidate : list) {
    if (SameTriple(candidate->data, name, tag, className)) return;
  }
  if (AlreadyMapped(entry, name, tag, className)) return;
  auto candidate = std::make_unique<StyleCandidate>();
  candidate->header.type = REC_CLASS;
  lstrcpynA(candidate->data.wordStyle, name, sizeof(candidate->data.wordStyle));
  lstrcpynA(candidate->data.tag, tag, sizeof(candidate->data.tag));
  lstrcpynA(candidate->data.className, className, sizeof(candidate->data.className));
  // Inserting at the front leaves the list in the reverse of the order in which the styles were
  // met.
  list.insert(list.begin(), std::move(candidate));
}

}  // namespace

// The result counts every style and tag pair that fits the kind, including pairs AddStyleCandidate
// then drops. NewStyleClass relies on this to tell "none" from "no more".
int CollectDocumentStyles(StyleCandidates& list, RecordNode* entry, bool character) {
  static const char* const kParagraphTags[] = {"h1", "h2", "h3", "h4", "h5", "h6", "p"};
  static const char* const kCharacterTags[] = {"span", "a"};
  const char* const* allowed = character ? kCharacterTags : kParagraphTags;
  const size_t allowedCount = character ? 2 : 7;
  int offered = 0;
  for (RecordNode* style = RecordData<TocItemData>(entry)->headings; style; style = style->next) {
    if (style->type != REC_CLASS) continue;
    const ClassData& data = *RecordData<ClassData>(style);
    std::vector<std::string> tags;
    // The tag field may hold a comma-separated list. For paragraph styles "H1, span, p" yields
    // "h1" and "p"; for character styles it yields only "span".
    if (data.tag[0]) {
      std::string list = data.tag;
      size_t start = 0;
      // The last piece sets start to size + 1, which ends the loop. A trailing comma only adds an
      // empty piece that matches no allowed tag.
      while (start <= list.size()) {
        size_t comma = list.find(',', start);
        if (comma == std::string::npos) comma = list.size();
        std::string tag = list.substr(start, comma - start);
        while (!tag.empty() && tag.front() == ' ') tag.erase(0, 1);
        while (!tag.empty() && tag.back() == ' ') tag.pop_back();
        for (size_t i = 0; i < allowedCount; ++i) {
          if (EqualNoCase(tag.c_str(), allowed[i])) tags.push_back(allowed[i]);
        }
        start = comma + 1;
      }
    } else {
      // A style without a tag is offered with each allowed one: seven candidates for paragraphs,
      // two for characters.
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
  // Without an input module, or when it answers zero for the source, the entry keeps only its
  // topic record and gets no style containers.
  if (!input || !input->proc(0, EXTM_GETNOTE, 0, reinterpret_cast<LPARAM>(data->src))) return;
  RecordNode* pageStyles = CreateRecord(REC_PAGE_STYLES, 0, entry);
  StyleCandidates candidates;
  CollectDocumentStyles(candidates, entry, false);
  auto map = [&](int level, auto matches) {
    for (const auto& candidate : candidates) {
      // Order 0 means not yet mapped, so the first level that matches keeps the candidate. A
      // "heading 2" style tagged "h1" matches level 1 by its tag and is skipped at level 2.
      if (candidate->header.order == 0 && matches(candidate->data)) {
        candidate->header.order = level;
        if (pageStyles) CreateRecord(REC_CLASS, reinterpret_cast<WPARAM>(&candidate->header), pageStyles);
      }
    }
  };
  // Collected tags stop at "h6", so levels 7 to 9 can match only by Word style name, such as
  // "heading 7" on a "p".
  for (int level = 1; level <= 9; ++level) {
    char heading[16], tag[8];
    snprintf(heading, sizeof(heading), "heading %d", level);
    snprintf(tag, sizeof(tag), "h%d", level);
    map(level, [&](const ClassData& c) { return EqualNoCase(c.wordStyle, heading) || EqualNoCase(c.tag, tag); });
  }
  // Runs after the headings, so a glossary style tagged "h2" has already gone to level 2.
  map(11, [](const ClassData& c) {
    return EqualNoCase(c.wordStyle, "glossary") ||
           (EqualNoCase(c.tag, "p") && EqualNoCase(c.className, "glossary"));
  });
  CreateRecord(REC_PARA_STYLES, 0, entry);
  CreateRecord(REC_CHAR_STYLES, 0, entry);
}

// The Word style name wins; without one the line is the tag and class, such as "p.note", or just
// "p".
std::string StyleCandidateLine(const StyleCandidate& candidate) {
  const ClassData& data = candidate.data;
  if (data.wordStyle[0]) return data.wordStyle;
  std::string line = data.tag;
  if (data.className[0]) line += std::string(".") + data.className;
  return line;
}

RecordNode* NewStyleClass(HWND dialog, RecordNode* entry, RecordNode* node) {
  if (!node) return nullptr;
  RecordNode* container = (node->type == REC_CLASS || node->type == REC_PATTERN) ? node->parent : node;
  if (!container) return nullptr;
  // Any container other than the character styles, page styles included, is offered paragraph
  // tags.
  const bool character = container->type == REC_CHAR_STYLES;
  StyleCandidates candidates;
  int offered = 0;
  const bool scanned = entry && entry->type == REC_TOC_ITEM && RecordData<TocItemData>(entry)->headings;
  if (scanned) offered = CollectDocumentStyles(candidates, entry, character);
  if (candidates.empty()) {
    // A count above zero with an empty list means that every fitting style is already mapped.
    const UINT text = character ? (offered > 0 ? IDS_NO_MORE_CHAR : IDS_NO_CHAR)
                                : (offered > 0 ? IDS_NO_MORE_PARA : IDS_NO_PARA);
    ShowBox(dialog, LoadText(text), "", MB_OK | MB_ICONWARNING);
    return nullptr;
  }
  StyleCandidate* chosen = ChooseStyleCandidate(dialog, candidates);
  if (!chosen) return nullptr;
  // The chosen header is passed on while the candidate list that holds the candidates is still
  // alive.
  return CreateRecord(REC_CLASS, reinterpret_cast<WPARAM>(&chosen->header), container);
}

}  // namespace press
