// The project reader's tokens and tags: quotes, slashes, "=", line breaks
// and tabs, as the reader of every project and kit file sees them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/files/buffered_file.h"
#include "common/tests/support/test_support.h"
#include "host_binding.h"

namespace {

using hosttest::HostBinding;

// Calls modbase's exported token and tag readers on bytes that each test puts into a file. The
// reader writes into the fixture's own tagName_ and token_, so a test must look at one tag's
// results before it reads the next tag.
class Tokenizer : public ::testing::Test {
 protected:
  void SetUp() override {
    // The exports can be looked up only once modbase is bound, so Bind comes first and stops the
    // setup when it fails.
    ASSERT_EQ(host_.Bind(hosttest::CopyModbase(folder_.path())), 1);
    host_.LoadModules();
    readToken_ = host_.Export<decltype(readToken_)>("ReadTagToken");
    readTag_ = host_.Export<decltype(readTag_)>("ReadTag");
    ASSERT_TRUE(readToken_ && readTag_);
  }

  // A reader over the bytes; closed by the caller through Close().
  TagReader& Open(const std::string& bytes) {
    // Each call reuses the same file and the same file_, so a reader must be closed before the
    // next one is opened.
    const std::string path = folder_.file("input.txt");
    EXPECT_TRUE(tsltest::WriteFileBytes(path, bytes));
    EXPECT_EQ(OpenBufferedFile(&file_, path.c_str(), GENERIC_READ), 1);
    // A fresh reader drops the kind, type and failed mark of the input before; the two character
    // buffers keep their old bytes until the reader writes them.
    reader_ = TagReader{};
    reader_.file = &file_;
    reader_.tagName = tagName_;
    reader_.token = token_;
    return reader_;
  }
  void Close() { CloseReadBufferedFile(&file_); }

  // The pairs of the token buffer as "name=value" lines.
  std::vector<std::string> Pairs() const {
    // The buffer holds name, zero, value, zero, and so on, and an empty name ends it: "title",
    // "AB", "symbol", "3" and one more zero give title=AB and symbol=3. An empty value takes up
    // just its zero and does not end the loop.
    std::vector<std::string> pairs;
    for (const char* p = token_; *p;) {
      std::string name = p;
      p += name.size() + 1;
      std::string value = p;
      p += value.size() + 1;
      pairs.push_back(name + "=" + value);
    }
    return pairs;
  }

  tsltest::TempDir folder_;
  HostBinding host_;
  int(TSL_API* readToken_)(TagReader*, char*, int, char*) = nullptr;
  int(TSL_API* readTag_)(TagReader*) = nullptr;
  BufferedFile file_{};
  TagReader reader_{};
  char tagName_[kTagNameBytes] = {};
  char token_[kTagTokenBytes] = {};
};

// One call of the token reader: what it is given and what it must leave behind.
struct TokenCase {
  const char* name;
  char previous;      // the delimiter that ended the token before
  std::string input;  // the bytes that follow
  std::string token;
  char delimiter;  // the byte that ended this token
};

TEST_F(Tokenizer, ReadsOneTokenOfATag) {
  // The zero byte case states its length of 5, since a string made from the literal alone would
  // stop after "ab".
  const TokenCase cases[] = {
      {"name after <", '<', "name attr", "name", ' '},
      {"end tag keeps its slash", '<', "/end>", "/end", '>'},
      {"slash after text ends it", ' ', "br/>", "br", '/'},
      {"slash first but not after <", ' ', "/x", "", '/'},
      {"blanks before the token", ' ', "   lead ", "lead", ' '},
      {"equals ends a name", ' ', "attr=\"v\"", "attr", '='},
      {"quotes keep blanks, = > and /", '=', "\"a b=c>d/e\" ", "a b=c>d/e", ' '},
      {"a quote toggles anywhere", '=', "ab\"c d\"e>", "abc de", '>'},
      {"empty quotes start a token", '=', "\"\" x", "", ' '},
      {"CR LF dropped outside quotes", ' ', "ab\r\ncd ", "abcd", ' '},
      {"CR LF dropped inside quotes", '=', "\"line\r\nbreak\">", "linebreak", '>'},
      {"tab is stored", ' ', "a\tb ", "a\tb", ' '},
      {"greater-than ends it", ' ', "name>", "name", '>'},
      {"zero byte ends it", ' ', std::string("ab\0cd", 5), "ab", '\0'},
      {"end of file ends it", ' ', "abc", "abc", '\0'},
      {"nothing after >", '>', "more", "", '>'},
      {"nothing after /", '/', "more", "", '/'},
  };
  for (const TokenCase& c : cases) {
    TagReader& reader = Open(c.input);
    char out[64];
    // The delimiter goes both ways: the reader takes from it what ended the last token and puts
    // there what ended this one. After ">" or "/" it stays as it was and the token is empty,
    // because the tag is over.
    char delimiter = c.previous;
    readToken_(&reader, out, sizeof(out), &delimiter);
    EXPECT_EQ(std::string(out), c.token) << c.name;
    EXPECT_EQ(delimiter, c.delimiter) << c.name;
    Close();
  }
}

TEST_F(Tokenizer, ReadsTagsWithTheirAttributePairs) {
  // Four tags in a row: the XML declaration, a start tag, an empty tag of an unknown name and an
  // end tag. The reads below take them in that order.
  TagReader& reader = Open(
      "<?xml version=\"1.0\"?>\r\n<toc-item title=\"A\r\nB\" orphan symbol=\"3\">"
      "<unheard-of a=\"1\"/></toc-item>");
  // The declaration has no end tag to wait for, so it comes back as an empty element, and as the
  // structural element with index 0.
  ASSERT_EQ(readTag_(&reader), 1);
  EXPECT_EQ(reader.kind, TAG_KIND_EMPTY);
  EXPECT_EQ(reader.type, RECORD_TYPE_STRUCTURAL);
  EXPECT_EQ(reader.structuralIndex, 0);

  ASSERT_EQ(readTag_(&reader), 1);
  EXPECT_STREQ(reader.tagName, "toc-item");
  EXPECT_EQ(reader.kind, TAG_KIND_START);
  EXPECT_EQ(reader.type, 21);
  ASSERT_NE(reader.handler, nullptr);
  // A name without "=" is dropped; line breaks inside a value vanish.
  EXPECT_EQ(Pairs(), (std::vector<std::string>{"title=AB", "symbol=3"}));

  // An unknown name is no error: the tag is still returned, with type 0 and no handler.
  ASSERT_EQ(readTag_(&reader), 1);
  EXPECT_STREQ(reader.tagName, "unheard-of");
  EXPECT_EQ(reader.kind, TAG_KIND_EMPTY);
  EXPECT_EQ(reader.type, 0);
  EXPECT_EQ(reader.handler, nullptr);

  ASSERT_EQ(readTag_(&reader), 1);
  EXPECT_STREQ(reader.tagName, "toc-item");
  EXPECT_EQ(reader.kind, TAG_KIND_END);

  // A result of 0 with failed still 0 is the plain end of the input.
  EXPECT_EQ(readTag_(&reader), 0);
  EXPECT_EQ(reader.failed, 0);
  Close();
}

TEST_F(Tokenizer, StructuralElementsAreMatchedWithCase) {
  TagReader& reader = Open("<properties><Properties><engine-module module=\"3\">");
  ASSERT_EQ(readTag_(&reader), 1);
  EXPECT_EQ(reader.structuralIndex, STRUCT_PROPERTIES);
  // The capital P alone makes this an unknown element instead of STRUCT_PROPERTIES.
  ASSERT_EQ(readTag_(&reader), 1);
  EXPECT_EQ(reader.type, 0);
  EXPECT_EQ(reader.structuralIndex, STRUCT_NONE);
  ASSERT_EQ(readTag_(&reader), 1);
  EXPECT_EQ(reader.structuralIndex, STRUCT_ENGINE_MODULE);
  EXPECT_EQ(Pairs(), (std::vector<std::string>{"module=3"}));
  Close();
}

TEST_F(Tokenizer, ATagLongerThanTheTokenBufferMarksTheReaderFailed) {
  TagReader& reader =
      Open("<meta content=\"" + std::string(kTagTokenBytes + 1000, 'x') + "\"/><meta/>");
  // The overlong tag still returns 1, so a caller learns of the trouble from `failed` and not from
  // the result.
  ASSERT_EQ(readTag_(&reader), 1);
  EXPECT_EQ(reader.failed, 1);
  // The "=" counts for the zero after the name, and the zero after the value is not counted; a
  // size below kTagTokenBytes therefore means that the pair fits the buffer with both its zeros.
  EXPECT_LT(Pairs().front().size(), static_cast<size_t>(kTagTokenBytes));
  Close();
  // The overflow is reported once, not once for each byte that found no room.
  EXPECT_EQ(host_.Lines("ERROR: ").size(), 1u);
}

}  // namespace
