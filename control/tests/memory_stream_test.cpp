// The in-memory file the control's data files arrive in: growth while a
// file arrives, the end-of-file and bad-seek failures, and no growth once
// it is sealed.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "control/memory_stream.h"

namespace {

using tsl::FileException;
using tsl::MemoryStream;

int CauseOf(void (*call)(MemoryStream&), MemoryStream& stream) {
  try {
    call(stream);
  } catch (const FileException& e) {
    return e.cause;
  }
  return 0;
}

TEST(MemoryStream, GrowsInItsStepsWhileWritten) {
  const struct {
    size_t initial;
    ptrdiff_t step;
    size_t written;
    size_t buffer;
  } cases[] = {
      {1024, -1, 1500, 2048},  // step = the initial size
      {1024, 1024, 5000, 5120},
      {100000, -1, 64001, 128000},  // the initial size is at most 64000
      {16, 1, 17, 17},
  };
  for (const auto& c : cases) {
    MemoryStream stream(c.initial, c.step);
    const std::string bytes(c.written, 'x');
    stream.Write(bytes.data(), bytes.size());
    EXPECT_EQ(stream.BufferSize(), c.buffer) << c.initial << " " << c.written;
    EXPECT_EQ(stream.GetLength(), c.written);
    EXPECT_EQ(stream.GetPosition(), c.written);
  }
}

TEST(MemoryStream, AShortReadCopiesWhatThereIsThenFails) {
  MemoryStream stream(16, 16);
  stream.Reset();
  stream.Write("abcdef", 6);
  stream.Seek(4, MemoryStream::kBegin);
  char buffer[4] = {'-', '-', '-', '-'};
  try {
    stream.Read(buffer, 4);
    FAIL() << "a read past the end succeeded";
  } catch (const FileException& e) {
    EXPECT_EQ(e.cause, FileException::kEndOfFile);
  }
  EXPECT_EQ(std::string(buffer, 4), "ef--");
  EXPECT_EQ(stream.GetPosition(), 6u);
}

TEST(MemoryStream, SeeksBeforeTheStartOrPastASealedEndAreBad) {
  MemoryStream stream(1024, 1024);
  stream.Reset();
  stream.Write("0123456789", 10);
  EXPECT_EQ(CauseOf([](MemoryStream& s) { s.Seek(-1, MemoryStream::kBegin); }, stream), FileException::kBadSeek);
  EXPECT_EQ(stream.Seek(2, MemoryStream::kEnd), 8u);
  EXPECT_EQ(stream.Seek(-3, MemoryStream::kCurrent), 5u);

  // Growing: a seek past the end makes room up to it, zero-filled.
  MemoryStream growing(16, 16);
  growing.Reset();
  EXPECT_EQ(growing.Seek(40, MemoryStream::kBegin), 40u);
  EXPECT_EQ(growing.GetLength(), 40u);
  EXPECT_EQ(growing.BufferSize(), 48u);

  // Sealed: an offset read from a damaged file is a bad seek, not an
  // allocation of its size.
  stream.Seal();
  EXPECT_EQ(CauseOf([](MemoryStream& s) { s.Seek(0x7FFFFFF0, MemoryStream::kBegin); }, stream),
            FileException::kBadSeek);
  EXPECT_EQ(CauseOf([](MemoryStream& s) { s.Seek(11, MemoryStream::kBegin); }, stream), FileException::kBadSeek);
  EXPECT_EQ(stream.GetLength(), 10u);
  EXPECT_EQ(stream.BufferSize(), 1024u);
  EXPECT_EQ(stream.Seek(10, MemoryStream::kBegin), 10u);
  EXPECT_EQ(CauseOf([](MemoryStream& s) { s.Write("x", 1); }, stream), FileException::kEndOfFile);
  EXPECT_EQ(CauseOf([](MemoryStream& s) { s.SetLength(20); }, stream), FileException::kAccessDenied);
  EXPECT_EQ(stream.Bytes(), "0123456789");
}

TEST(MemoryStream, ResetEmptiesItForTheNextFile) {
  MemoryStream stream(1024, 1024);
  // A new stream has the room it was made with as its length, zeroed.
  EXPECT_EQ(stream.GetLength(), 1024u);
  EXPECT_EQ(stream.Bytes(), std::string(1024, '\0'));
  stream.Write("abc", 3);
  stream.Seal();
  stream.Reset();
  EXPECT_TRUE(stream.Growable());
  EXPECT_EQ(stream.GetLength(), 0u);
  stream.Write("xy", 2);
  EXPECT_EQ(stream.Bytes(), "xy");
}

}  // namespace
