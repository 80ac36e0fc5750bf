/*
 * Tests reading through a BufferedFile byte by byte and line by line, from a file on disk or a
 * text in memory. Most file tests write known bytes, open them and drain the reader until it
 * returns 0, then look at the state left in the struct. The memory tests open nothing: they clear
 * the struct and set its block and pointer by hand. Other cases cover seeking, a pushed-back byte,
 * paths that do not open and sharing between readers and a writer.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "common/files/buffered_file.h"
#include "common/tests/support/test_support.h"

namespace {

using tsltest::TempDir;

// Every byte ReadBufferedByte gives until it reports the end.
std::string ReadAll(BufferedFile* file) {
  std::string bytes;
  char c;
  while (ReadBufferedByte(file, &c)) bytes += c;
  // The return value ends the loop, not the byte, so zero bytes inside a file are collected as
  // data; at the end the reader must still store a zero.
  EXPECT_EQ(c, '\0');
  return bytes;
}

std::string ReadFileThroughBuffer(const std::string& path, BufferedFile* file) {
  // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that returns
  // a value.
  EXPECT_EQ(OpenBufferedFile(file, path.c_str(), GENERIC_READ), 1);
  std::string bytes = ReadAll(file);
  EXPECT_EQ(CloseBufferedFile(file), 1);
  return bytes;
}

TEST(BufferedFileRead, FileContents) {
  struct Case {
    const char* name;
    std::string data;
    std::string expected;
    int wide;
  };
  // 16384 bytes fill the buffer exactly; the marked first and last bytes show a loss at either
  // end.
  std::string big(16384, 'x');
  big[0] = 'a';
  big[16383] = 'z';
  std::string bigWide = std::string("\xFF\xFE", 2);
  // With the marker this makes 2 + 9000 * 2 = 18002 bytes, more than one 16384-byte load, so the
  // wide text has to carry on across a refill.
  for (int i = 0; i < 9000; ++i) bigWide += std::string(1, static_cast<char>('a' + i % 26)) + '\0';
  std::string bigWideExpected;
  for (int i = 0; i < 9000; ++i) bigWideExpected += static_cast<char>('a' + i % 26);
  // Lengths are passed where the data holds zero bytes, since a string built from the bare literal
  // would stop at the first one.
  const Case cases[] = {
      {"16-bit text keeps the low bytes", std::string("\xFF\xFE\x41\x00\x42\x00", 6), "AB", 1},
      {"without the marker every byte counts", std::string("\x41\x00\x42\x00", 4),
       std::string("\x41\x00\x42\x00", 4), 0},
      {"latin-1 in 16-bit text", std::string("\xFF\xFE\xE9\x00", 4), "\xE9", 1},
      {"the marker alone is not 16-bit text", std::string("\xFF\xFE", 2), "\xFF\xFE", 0},
      {"an odd final byte of 16-bit text", std::string("\xFF\xFE\x41\x00\x42", 5), "AB", 1},
      {"16-bit text across buffer loads", bigWide, bigWideExpected, 1},
      {"a file of exactly one buffer", big, big, 0},
      {"a file one byte longer than a buffer", big + "!", big + "!", 0},
      {"an empty file", "", "", 0},
  };
  TempDir dir;
  // One struct serves all cases, so each open must reset what the last file left: the second case
  // expects wideText 0 right after a case that set it to 1.
  auto file = std::make_unique<BufferedFile>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = dir.file("in.txt");
    ASSERT_TRUE(tsltest::WriteFileBytes(path, c.data));
    EXPECT_EQ(ReadFileThroughBuffer(path, file.get()), c.expected);
    EXPECT_EQ(file->wideText, c.wide);
    // The position counts file bytes, not characters given out: the odd-byte case yields "AB" but
    // ends at 5, with the marker and the dropped last byte included.
    EXPECT_EQ(file->position, c.data.size());
    EXPECT_EQ(file->readFailed, 0);
  }
}

// Characters beyond Latin-1 must never come out as the markup or control
// byte that their low byte happens to be.
TEST(BufferedFileRead, WideCharactersBeyondLatin1) {
  TempDir dir;
  std::string path = dir.file("wide.txt");
  // U+0A3C (low byte '<'), U+4E2D, U+0122 (low byte '"'), 'A'
  ASSERT_TRUE(tsltest::WriteFileBytes(path, std::string("\xFF\xFE\x3C\x0A\x2D\x4E\x22\x01\x41\x00", 10)));
  auto file = std::make_unique<BufferedFile>();
  std::string text = ReadFileThroughBuffer(path, file.get());
  ASSERT_EQ(text.size(), 4u);
  EXPECT_EQ(text.substr(0, 2), "??");
  // What U+0122 turns into depends on the ANSI code page, so the test rules out just the quote
  // that its low byte would give.
  EXPECT_NE(text[2], '"');
  EXPECT_EQ(text[3], 'A');
  if (GetACP() == 1252) {
    // U+201C, U+201D and U+20AC, low byte first; code page 1252 has them at 0x93, 0x94 and 0x80.
    ASSERT_TRUE(tsltest::WriteFileBytes(path, std::string("\xFF\xFE\x1C\x20\x1D\x20\xAC\x20", 8)));
    EXPECT_EQ(ReadFileThroughBuffer(path, file.get()), "\x93\x94\x80");
  }
}

TEST(BufferedFileRead, PushedBackByteComesFirst) {
  TempDir dir;
  std::string path = dir.file("in.txt");
  ASSERT_TRUE(tsltest::WriteFileBytes(path, "bc"));
  auto file = std::make_unique<BufferedFile>();
  ASSERT_EQ(OpenBufferedFile(file.get(), path.c_str(), GENERIC_READ), 1);
  char c;
  ASSERT_EQ(ReadBufferedByte(file.get(), &c), 1);
  // 'b' has been read and 'c' is still waiting, so the byte put here must come out between them.
  file->pushedBack = 'a';
  EXPECT_EQ(ReadAll(file.get()), "ac");
  // Handed back after the end, a byte is still data.
  file->pushedBack = 'c';
  ASSERT_EQ(ReadBufferedByte(file.get(), &c), 1);
  EXPECT_EQ(c, 'c');
  EXPECT_EQ(ReadBufferedByte(file.get(), &c), 0);
  CloseReadBufferedFile(file.get());
}

TEST(BufferedFileRead, MemoryTextEndsAtFirstZero) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 16);
  char* text = static_cast<char*>(GlobalLock(block));
  memcpy(text, "line\0after", 10);
  auto file = std::make_unique<BufferedFile>();
  // No open call prepares this struct, so it is cleared by hand before the memory fields are set.
  ZeroMemory(file.get(), sizeof(BufferedFile));
  file->memory = block;
  file->memoryPointer = text;
  EXPECT_EQ(ReadAll(file.get()), "line");
  char c;
  // A further read must stay at the zero and not run on into "after".
  EXPECT_EQ(ReadBufferedByte(file.get(), &c), 0);
  GlobalUnlock(block);
  GlobalFree(block);
}

TEST(BufferedFileRead, SeekReadsFromOffsetAgain) {
  TempDir dir;
  std::string path = dir.file("in.txt");
  // Offset 17000 lies beyond the first 16384 bytes, and the seek comes after the end was reached,
  // so the reader must load again and forget that end.
  std::string data(20000, '.');
  data.replace(17000, 5, "hello");
  ASSERT_TRUE(tsltest::WriteFileBytes(path, data));
  auto file = std::make_unique<BufferedFile>();
  ASSERT_EQ(OpenBufferedFile(file.get(), path.c_str(), GENERIC_READ), 1);
  EXPECT_EQ(ReadAll(file.get()), data);
  ASSERT_EQ(SeekBufferedFile(file.get(), 17000), 1);
  EXPECT_EQ(file->position, 17000u);
  char word[6] = {};
  for (int i = 0; i < 5; ++i) ASSERT_EQ(ReadBufferedByte(file.get(), &word[i]), 1);
  EXPECT_STREQ(word, "hello");
  EXPECT_EQ(file->position, 17005u);
  CloseReadBufferedFile(file.get());
}

TEST(BufferedFileRead, MissingFileAndOverlongPathDoNotOpen) {
  TempDir dir;
  auto file = std::make_unique<BufferedFile>();
  EXPECT_EQ(OpenBufferedFile(file.get(), dir.file("missing.txt").c_str(), GENERIC_READ), 0);
  char c = 'x';
  // A failed open must leave the struct in a state where a read reports the end and clears the
  // byte.
  EXPECT_EQ(ReadBufferedByte(file.get(), &c), 0);
  EXPECT_EQ(c, '\0');
  // 300 characters exceed MAX_PATH (260); the stored path must be left empty, not cut short.
  std::string longPath = dir.path() + "\\" + std::string(300, 'a');
  EXPECT_EQ(OpenBufferedFile(file.get(), longPath.c_str(), GENERIC_WRITE), 0);
  EXPECT_STREQ(file->path, "");
}

// Two builds at once read the same program-folder files (the stop-word
// list, templates); a file being written is still nobody else's.
TEST(BufferedFileRead, ReadersShareAFileThatAWriterHoldsAlone) {
  TempDir dir;
  const std::string path = dir.file("tessaline.stp");
  ASSERT_TRUE(tsltest::WriteFileBytes(path, "and\r\nthe\r\n"));
  auto first = std::make_unique<BufferedFile>();
  auto second = std::make_unique<BufferedFile>();
  ASSERT_EQ(OpenBufferedFile(first.get(), path.c_str(), GENERIC_READ), 1);
  ASSERT_EQ(OpenBufferedFile(second.get(), path.c_str(), GENERIC_READ), 1) << "a second reader is refused";
  EXPECT_EQ(ReadAll(second.get()), "and\r\nthe\r\n");
  auto writer = std::make_unique<BufferedFile>();
  EXPECT_EQ(OpenBufferedFile(writer.get(), path.c_str(), GENERIC_WRITE), 0) << "a writer took a file being read";
  CloseReadBufferedFile(first.get());
  CloseReadBufferedFile(second.get());

  // The same open that was refused above succeeds once both readers are closed.
  ASSERT_EQ(OpenBufferedFile(writer.get(), path.c_str(), GENERIC_WRITE), 1);
  EXPECT_EQ(OpenBufferedFile(first.get(), path.c_str(), GENERIC_READ), 0) << "a reader took a file being written";
  EXPECT_EQ(CloseBufferedFile(writer.get()), 1);
}

// ReadBufferedLine over a text in memory: the lines read one after the
// other, then the result of the call after the last.
TEST(BufferedFileRead, SettingsLines) {
  struct Case {
    const char* data;
    int max;
    std::vector<std::string> lines;
  };
  // Leading blanks and those around = are dropped, other runs shrink to one blank, and blank lines
  // are skipped. What exceeds max is lost, not carried over: with max 3, "abcdef" gives "abc" and
  // the next call gives "xy".
  const Case cases[] = {
      {"\r\n  a  =  b \r\n\r\nc", 80, {"a=b ", "c"}},
      {"abcdef\r\nxy\r\n", 3, {"abc", "xy"}},
      {"\tname\t=\tvalue\r\n", 80, {"name=value"}},
      {"key = two  words\n", 80, {"key=two words"}},
      {"  \r\n\t\r\n", 80, {}},
      {"", 80, {}},
      {"ab  =x", 3, {"ab="}},  // the blank before = makes room for it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data);
    std::string text = c.data;
    auto file = std::make_unique<BufferedFile>();
    ZeroMemory(file.get(), sizeof(BufferedFile));
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, text.size() + 1);
    char* p = static_cast<char*>(GlobalLock(block));
    memcpy(p, text.c_str(), text.size() + 1);
    file->memory = block;
    file->memoryPointer = p;
    // max leaves out the closing zero, hence the extra byte; the filler is not zero, so a line the
    // reader fails to end shows up.
    std::vector<char> out(c.max + 1, '\x7F');
    for (const std::string& expected : c.lines) {
      EXPECT_EQ(ReadBufferedLine(file.get(), out.data(), c.max), 1);
      EXPECT_EQ(std::string(out.data()), expected);
    }
    // At the end the call must also empty the output, so the last line is not taken for a new one.
    EXPECT_EQ(ReadBufferedLine(file.get(), out.data(), c.max), 0);
    EXPECT_STREQ(out.data(), "");
    GlobalUnlock(block);
    GlobalFree(block);
  }
}

}  // namespace
