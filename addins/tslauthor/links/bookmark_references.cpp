/*
 * Collects, field by field, the "_Toc" bookmarks that links point to, and answers whether a given
 * heading bookmark is among them. AddFieldBookmarks splits its input at the bar and picks the
 * hyperlink or the picture branch by the field's first word; both end in AddBookmarkReference,
 * which extends the list held in AuthorState. IsBookmarkUnreferenced searches that same list, so
 * its answer covers only the fields passed in before the call. Both entry points overwrite the
 * state's document path with the one in their input.
 */
#include "addins/tslauthor/links/bookmark_references.h"

#include <cstring>
#include <string>

#include "addins/tslauthor/project/content_collection.h"
#include "addins/tslauthor/word/field_words.h"
#include "addins/tslauthor/project/project_model.h"
#include "addins/tslauthor/project/project_paths.h"
#include "common/helpdata/image_map_page.h"
#include "common/imaging/hotspot.h"
#include "common/paths/path_parts.h"
#include "common/text/text_compare.h"

namespace author {

namespace {

// The document path before the bar (kept as the state's document path)
// and the text after it.
const char* TakeDocumentPath(AuthorState& state, const char* input) {
  const char* bar = strchr(input, '|');
  const size_t head = bar ? static_cast<size_t>(bar - input) : strlen(input);
  // The count given to lstrcpynA includes the terminator: for "C:\docs\a.doc|HYPERLINK" the head
  // is 13 and 14 is passed. A path too long for the field leaves it empty rather than cut.
  if (head < sizeof(state.documentPath)) lstrcpynA(state.documentPath, input, static_cast<int>(head + 1));
  else state.documentPath[0] = 0;
  // Input without a bar is all path, and the callers then see an empty text.
  return bar ? bar + 1 : "";
}

void AddPictureHotspots(AuthorState& state, const char* rest) {
  std::string picture, word;
  rest = NextFieldWord(rest, &picture);
  bool linked = false;
  // The words after the picture name are read to the end, because the switch may stand at any
  // place among them. Without it the field adds nothing.
  while (rest && (rest = NextFieldWord(rest, &word)) != nullptr) {
    if (word == "\\d") linked = true;
  }
  if (!linked || picture.empty()) return;
  // A relative picture name is taken from the folder of the document that holds the field.
  if (!tsl::IsFullPath(picture)) picture = FolderOf(state.documentPath) + "\\" + picture;
  const size_t slash = picture.find_last_of('\\');
  const size_t dot = picture.rfind('.');
  // A dot counts as the start of an extension only after the last backslash: "C:\v1.2\map.png" and
  // "C:\v1.2\map" both give "C:\v1.2\map.htm".
  const std::string page =
      (dot != std::string::npos && (slash == std::string::npos || dot > slash) ? picture.substr(0, dot) : picture) + ".htm";
  if (!FileExists(page)) return;
  RecordNode* hotspots = nullptr;
  char pictureOfPage[MAX_PATH] = "";
  if (ReadImageMapPage(page.c_str(), &hotspots, pictureOfPage)) {
    for (RecordNode* spot = hotspots; spot; spot = spot->next)
      AddBookmarkReference(state, RecordData<HotspotData>(spot)->href);
  }
  // The list is released whether or not the page could be read, so hotspots gathered before a
  // failure are freed too.
  DeleteAllFromLinkedList(&hotspots);
}

void AddHyperlink(AuthorState& state, const char* rest) {
  // The document's own file name is the default, for a link that stays inside it: HYPERLINK \l
  // "_Toc12" in a.doc gives "a.doc#_Toc12".
  std::string reference = FileNameOf(state.documentPath), word;
  const char* after = NextFieldWord(rest, &word);
  // A first word that begins with a backslash is a switch, not a target. In that case rest is not
  // moved on, so the loop below reads the switch again.
  if (after && !word.empty() && word[0] != '\\') {
    reference = word;
    rest = after;
  }
  while (rest && (rest = NextFieldWord(rest, &word)) != nullptr) {
    if (word != "\\l") continue;
    if (NextFieldWord(rest, &word)) AddBookmarkReference(state, (reference + "#" + word).c_str());
    return;
  }
}

}  // namespace

void AddBookmarkReference(AuthorState& state, const char* reference) {
  const char* hash = strchr(reference, '#');
  // The text is split at its first "#", and other bookmarks than "_Toc" ones are left out here, so
  // the callers need not filter.
  if (!hash || !StartsWithNoCase(hash + 1, "_Toc")) return;
  for (RecordNode* known = state.bookmarkReferences; known; known = known->next) {
    if (EqualNoCase(ItemOf(known)->href, reference)) return;
  }
  // A reference the record cannot hold whole would match another one.
  if (strlen(reference) >= sizeof(CatalogueItemData::href)) return;
  AppendPathItem(&state.bookmarkReferences, reference);
}

int AddFieldBookmarks(AuthorState& state, const char* input) {
  const char* code = TakeDocumentPath(state, input);
  std::string word;
  const char* rest = NextFieldWord(code, &word);
  if (!rest) return 0;
  if (EqualNoCase(word.c_str(), "INCLUDEPICTURE")) AddPictureHotspots(state, rest);
  else if (EqualNoCase(word.c_str(), "HYPERLINK")) AddHyperlink(state, rest);
  return 0;
}

// The answer 0 has two meanings: the bookmark is not a "_Toc" one, or a link to it is on the list.
int IsBookmarkUnreferenced(AuthorState& state, const char* input) {
  const char* bookmark = TakeDocumentPath(state, input);
  if (!StartsWithNoCase(bookmark, "_Toc")) return 0;
  // The key must have the form AddHyperlink builds for a link inside the document, file name
  // without folder, "#", bookmark, or the comparison finds nothing.
  const std::string key = FileNameOf(state.documentPath) + "#" + bookmark;
  for (RecordNode* known = state.bookmarkReferences; known; known = known->next) {
    if (EqualNoCase(ItemOf(known)->href, key.c_str())) return 0;
  }
  return 1;
}

}  // namespace author
