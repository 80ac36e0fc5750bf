// A record tree saved over a project file the way its owners save one (a
// pass that counts, then the pass that writes): a record whose attributes
// its handler could not format whole fails the file, which stays as it
// was, and its element is named once.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "common/files/buffered_file.h"
#include "common/records/record_tree_write.h"
#include "common/tests/support/test_support.h"
#include "common/text/text_format.h"

namespace {

struct Note {
  RecordNode node;
  const char* text;
};

const RecordDescriptor kNoteDescriptor = {"note", "text=\"%s\"", 1};

// A handler as every record type has one: it formats its attributes and
// fails the file when they do not fit.
INT_PTR CALLBACK NoteProc(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != RECM_WRITE) return 0;
  auto* writer = reinterpret_cast<TagWriter*>(wParam);
  const auto* note = reinterpret_cast<const Note*>(lParam);
  if (!FormatXmlAttributes(writer->attributes, kTagAttributeBytes, kNoteDescriptor.format, note->text))
    FailCutAttributes(writer);
  return 0;
}

RecordHandler g_noteHandler = {nullptr, 1, nullptr, 0, NoteProc, &kNoteDescriptor};

RecordHandler* TSL_API HandlerOf(int type) { return type == 1 ? &g_noteHandler : nullptr; }

std::vector<std::string> g_cut;

void RememberCut(const TagWriter& writer) { g_cut.push_back(std::string(writer.file->path) + " <" + writer.elementName + ">"); }

const RecordTreeWriter kNotesWriter = {HandlerOf, nullptr, RememberCut};

// Saves the notes over path; 1 when the file was replaced.
int SaveNotes(const std::string& path, Note* first) {
  BufferedFile file{};
  std::string attributes(kTagAttributeBytes, '\0');
  TagWriter writer{};
  writer.file = &file;
  writer.attributes = attributes.data();
  file.countOnly = 1;
  WriteRecordTree(kNotesWriter, &first->node, &writer, false);
  if (!OpenBufferedFile(&file, path.c_str(), GENERIC_ALL)) return 0;
  WriteRecordTree(kNotesWriter, &first->node, &writer, false);
  const int result = CloseBufferedFile(&file);
  if (!result) DeleteFileA(file.tempPath);  // the unfinished copy, in the test's folder
  return result;
}

TEST(RecordTreeWrite, ARecordWhoseAttributesDoNotFitFailsTheSaveAndIsNamed) {
  tsltest::TempDir folder;
  const std::string longText(10000, 'n');
  const std::string tooLong(kTagAttributeBytes, 'n');
  const struct {
    const char* name;
    const char* second;
    bool saved;
  } cases[] = {
      {"every note fits", longText.c_str(), true},
      {"the second note does not fit", tooLong.c_str(), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    g_cut.clear();
    const std::string path = folder.file("notes.xml");
    const std::string old = "<notes />\r\n";
    ASSERT_TRUE(tsltest::WriteFileBytes(path, old));
    Note second{{}, c.second};
    second.node.type = 1;
    Note first{{}, "first"};
    first.node.type = 1;
    first.node.next = &second.node;

    EXPECT_EQ(SaveNotes(path, &first), c.saved ? 1 : 0);
    const std::string now = tsltest::ReadFileBytes(path);
    if (c.saved) {
      EXPECT_TRUE(g_cut.empty()) << g_cut.front();
      EXPECT_NE(now.find("<note text=\"first\" />"), std::string::npos) << now;
      EXPECT_NE(now.find("<note text=\"" + longText + "\" />"), std::string::npos);
    } else {
      EXPECT_EQ(now, old);
      EXPECT_EQ(g_cut, std::vector<std::string>{path + " <note>"});
    }
  }
}

}  // namespace
