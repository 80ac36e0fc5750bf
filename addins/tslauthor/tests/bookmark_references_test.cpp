// Commands 86-88: the "_Toc" bookmarks the project's links point to, fed
// with the field codes of a document and asked about its bookmarks. Each
// case runs its commands in turn on a fresh state and gives the answer of
// the last one and the references held then.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "addins/tslauthor/author_command.h"
#include "addins/tslauthor/word/field_words.h"
#include "common/helpdata/image_map_page.h"
#include "common/imaging/hotspot.h"
#include "common/tests/support/test_support.h"
#include "interfaces/record_types.h"

namespace {

using namespace author;

// One step of a case: command goes to RunTessalineCommand with input as its text. For 86 the input
// is the document's path, a "|" and a field code; for 87 the part after the "|" is a bookmark
// name; 88 is given an empty text.
struct Call {
  UINT command;
  std::string input;
};

// calls run in order on one state, so a later call sees what the earlier ones collected. result is
// checked against the last call alone.
struct ReferenceCase {
  const char* what;
  std::vector<Call> calls;
  int result;
  std::string references;  // held afterwards, ";"-separated
};

// Joins the hrefs in list order, so an expected text fixes the order of the references as well as
// their content. An empty list gives "", and the list stays the caller's to delete.
std::string References(const AuthorState& state) {
  std::string out;
  for (RecordNode* item = state.bookmarkReferences; item; item = item->next)
    out += (out.empty() ? "" : ";") + std::string(RecordData<CatalogueItemData>(item)->href);
  return out;
}

// Only the file name of this path reaches a reference: a link within the document becomes
// "guide.doc#_Toc7", without the folder. That is why C:\Else\GUIDE.doc in a later call still
// matches it.
constexpr char kDoc[] = "C:\\Help\\guide.doc|";

TEST(BookmarkReferences, CommandsCollectAndAnswer) {
  // A repeated reference keeps its first spelling: _TOC7 from GUIDE.DOC adds nothing beside
  // guide.doc#_Toc7. In the last case the name has 255 + 4 characters and "#_Toc1" adds 6, so the
  // 265 characters are dropped whole, not cut to a reference that would name another document.
  const ReferenceCase cases[] = {
      {"a link to another document's bookmark",
       {{86, std::string(kDoc) + "HYPERLINK \"other.doc\" \\l \"_Toc123\""}},
       0,
       "other.doc#_Toc123"},
      {"a link within the document names the document",
       {{86, std::string(kDoc) + " HYPERLINK \\l \"_Toc7\" \\o \"tip\""}},
       0,
       "guide.doc#_Toc7"},
      {"a link without \\l adds nothing", {{86, std::string(kDoc) + "HYPERLINK \"other.doc\""}}, 0, ""},
      {"a bookmark that is no heading's adds nothing", {{86, std::string(kDoc) + "HYPERLINK \\l \"Mark\""}}, 0, ""},
      {"a reference is kept once, case ignored",
       {{86, std::string(kDoc) + "HYPERLINK \\l \"_Toc7\""}, {86, "c:\\other\\GUIDE.DOC|hyperlink \\l _TOC7"}},
       0,
       "guide.doc#_Toc7"},
      {"other fields add nothing", {{86, std::string(kDoc) + "PAGEREF _Toc1 \\h"}}, 0, ""},
      {"an empty field code adds nothing", {{86, kDoc}, {86, ""}}, 0, ""},
      {"a referenced bookmark is not free",
       {{86, std::string(kDoc) + "HYPERLINK \\l \"_Toc7\""}, {87, "C:\\Else\\GUIDE.doc|_toc7"}},
       0,
       "guide.doc#_Toc7"},
      {"an unreferenced heading bookmark is free",
       {{86, std::string(kDoc) + "HYPERLINK \\l \"_Toc7\""}, {87, std::string(kDoc) + "_Toc8"}},
       1,
       "guide.doc#_Toc7"},
      {"the same bookmark of another document is free",
       {{86, std::string(kDoc) + "HYPERLINK \\l \"_Toc7\""}, {87, "C:\\Help\\other.doc|_Toc7"}},
       1,
       "guide.doc#_Toc7"},
      {"a bookmark that is no heading's is never free", {{87, std::string(kDoc) + "Mark"}}, 0, ""},
      {"clearing forgets every reference",
       {{86, std::string(kDoc) + "HYPERLINK \\l \"_Toc7\""}, {88, ""}, {87, std::string(kDoc) + "_Toc7"}},
       1,
       ""},
      {"a reference too long for its record is not kept",
       {{86, std::string(kDoc) + "HYPERLINK \"" + std::string(255, 'a') + ".doc\" \\l _Toc1"}},
       0,
       ""},
  };
  for (const ReferenceCase& c : cases) {
    AuthorState state;
    char output[kOutputBytes] = "x";
    int result = -1;
    // Each call overwrites result, and -1 is no case's expected answer, so a case without calls
    // could not pass by accident.
    for (const Call& call : c.calls) result = RunTessalineCommand(state, call.command, call.input.c_str(), output);
    EXPECT_EQ(result, c.result) << c.what;
    EXPECT_EQ(References(state), c.references) << c.what;
    // The references are list records reached through the state, so they are deleted before the
    // state leaves scope at the end of each round.
    DeleteAllFromLinkedList(&state.bookmarkReferences);
  }
}

// A linked picture's hotspots add the topics they link to; its image map
// page lies beside the picture, found from the document's folder.
TEST(BookmarkReferences, LinkedPictureAddsItsHotspotLinks) {
  tsltest::TempDir folder;
  CreateDirectoryA(folder.file("Images").c_str(), nullptr);
  RecordNode* spots = nullptr;
  // Two of the four links are expected back, in this order: the Web address has no bookmark, and
  // "Mark" does not begin with "_Toc".
  for (const char* href : {"guide.doc#_Toc5", "http://example.invalid/", "other.doc#_Toc6", "guide.doc#Mark"}) {
    RecordNode* spot = NewHotspot(kShapeRect);
    lstrcpynA(HotspotOf(spot)->href, href, kHotspotHrefBytes);
    // The rectangle is given by two corner points. Only the second is set here; the first stays as
    // NewHotspot left it.
    HotspotOf(spot)->pointCount = 2;
    HotspotOf(spot)->points[1] = {10, 10};
    AppendToLinkedList(&spots, nullptr, spot, nullptr);
  }
  const std::string picture = folder.file("Images\\map.gif");
  // Six bytes are enough for the picture, because the links are read from the map page written
  // next, not from the image.
  ASSERT_TRUE(tsltest::WriteFileBytes(picture, "GIF89a"));
  ASSERT_EQ(WriteImageMapFile(folder.file("Images\\map.htm").c_str(), picture.c_str(), spots), 1);
  // The hotspots are gone before any command runs, so the references found below can only come
  // from map.htm.
  DeleteAllFromLinkedList(&spots);

  const std::string document = folder.file("guide.doc") + "|";
  struct PictureCase {
    const char* what;
    std::string code;
    std::string references;
  } cases[] = {
      {"a linked picture by relative path", "INCLUDEPICTURE \"Images/map.gif\" \\* MERGEFORMAT \\d",
       "guide.doc#_Toc5;other.doc#_Toc6"},
      {"a linked picture by full path", "INCLUDEPICTURE \"" + picture + "\" \\d", "guide.doc#_Toc5;other.doc#_Toc6"},
      {"an embedded picture is not read", "INCLUDEPICTURE \"Images/map.gif\" \\* MERGEFORMAT", ""},
      {"a picture without a map page", "INCLUDEPICTURE \"Images/none.gif\" \\d", ""},
  };
  // The \d switch tells a linked picture, whose data is not stored in the document, from an
  // embedded one. The third case names the same existing picture without \d and must add nothing.
  for (const PictureCase& c : cases) {
    AuthorState state;
    char output[kOutputBytes];
    // The answer is 0 whether references were added, the picture was passed over or its map page
    // is absent, so only the list tells these apart.
    EXPECT_EQ(RunTessalineCommand(state, ACMD_BOOKMARK_ADD, (document + c.code).c_str(), output), 0) << c.what;
    EXPECT_EQ(References(state), c.references) << c.what;
    DeleteAllFromLinkedList(&state.bookmarkReferences);
  }
}

// Quoting decides how a word is read. Inside quotes "/" becomes "\", a doubled backslash becomes
// one and %41%20 becomes "A" and a space; the half code %4 stays as typed and %00 vanishes.
// Outside quotes c\\d keeps both backslashes. A missing closing quote ends the word at the end of
// the text.
TEST(FieldWords, SplitsAsWordWrites) {
  struct WordCase {
    const char* text;
    std::vector<std::string> words;
  } cases[] = {
      {"  HYPERLINK  \"a b.doc\"  \\l x", {"HYPERLINK", "a b.doc", "\\l", "x"}},
      {"\"C:/Help/%41%20b.gif\" \\d", {"C:\\Help\\A b.gif", "\\d"}},
      {"\"a\\\\b\" c\\\\d", {"a\\b", "c\\\\d"}},
      {"\"%4\" \"%00z\" \"open", {"%4", "z", "open"}},
      {"   ", {}},
      {"", {}},
  };
  for (const WordCase& c : cases) {
    std::vector<std::string> words;
    std::string word;
    // NextFieldWord returns where to go on, or null once no word is left. Blank and empty texts
    // must give null on the first call, or a word would be pushed for them.
    for (const char* rest = NextFieldWord(c.text, &word); rest; rest = NextFieldWord(rest, &word)) words.push_back(word);
    EXPECT_EQ(words, c.words) << c.text;
  }
}

}  // namespace
