// The reader goes back in a page when what it took for a comment, a
// conditional block, a field or a list marker runs on to the end. A page
// that cannot be read again from there (a file that cannot seek) is said
// as an error naming the page; the rest of the page is never dropped
// without a word, nor told as kept.
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>
#include <string_view>

#include "convert/convert_string_ids.h"
#include "convert/tests/convert_test_support.h"
#include "convert/tests/link_test_context.h"
#include "convert/reader/word_lists.h"

namespace {

using converttest::Report;
using converttest::ReportLog;

constexpr char kPipedPage[] = "C:\\pages\\piped.htm";

// A page read from a pipe: its bytes come once, and the reader cannot go
// back in them.
class PipedPage {
 public:
  explicit PipedPage(std::string_view bytes) : file_(std::make_unique<BufferedFile>()) {
    HANDLE read = nullptr;
    HANDLE write = nullptr;
    if (!CreatePipe(&read, &write, nullptr, 1 << 16)) return;
    DWORD written = 0;
    const bool whole = WriteFile(write, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                       written == bytes.size();
    CloseHandle(write);
    if (!whole) {
      CloseHandle(read);
      return;
    }
    ZeroMemory(file_.get(), sizeof(BufferedFile));
    lstrcpynA(file_->path, kPipedPage, sizeof file_->path);
    file_->handle = read;
    file_->mode = GENERIC_READ;
    // As OpenBufferedFile leaves a file for reading: the first read loads.
    file_->fill = kBufferedFileBytes;
    file_->index = kBufferedFileBytes;
    opened_ = true;
  }
  ~PipedPage() {
    if (opened_) CloseReadBufferedFile(file_.get());
  }
  BufferedFile* get() const { return file_.get(); }
  bool opened() const { return opened_; }

 private:
  std::unique_ptr<BufferedFile> file_;
  bool opened_ = false;
};

int Count(const std::vector<Report>& reports, UINT id) {
  int n = 0;
  for (const Report& r : reports) n += r.id == id;
  return n;
}

// The one error that says the page could not be read again, with the
// page and a reason; no warning that claims the text after it was kept.
void ExpectRereadError(const std::vector<Report>& reports) {
  ASSERT_EQ(Count(reports, IDS_CONVERT_CANT_READ_AGAIN), 1);
  for (const Report& r : reports) {
    if (r.id != IDS_CONVERT_CANT_READ_AGAIN) continue;
    EXPECT_EQ(r.level, REPORT_ERROR);
    EXPECT_EQ(r.argument, kPipedPage);
    EXPECT_FALSE(r.second.empty()) << "the reason";
  }
  EXPECT_EQ(Count(reports, IDS_CONVERT_COMMENT_UNCLOSED), 0);
}

const std::string kFieldBegin = "<!--[if supportFields]><span style='mso-element:field-begin'></span>";
const std::string kFieldEnd =
    "<!--[if supportFields]><span style='mso-element:field-end'></span><![endif]-->";

TEST(PageMarks, APageThatCannotBeReadAgainIsAnErrorNamingIt) {
  const struct {
    const char* name;
    std::string html;
    const char* last;  // the page's last words, which the topic keeps
  } cases[] = {
      {"an unclosed comment", "a<!-- never closed\r\nb c", "b c"},
      {"an unclosed conditional block", "a<!--[if gte mso 9]><xml>b c", "b c"},
      {"a field block read ahead", "a" + kFieldBegin + " XE &quot;Printing&quot; <![endif]-->" + kFieldEnd + "b",
       "ab"},
      {"a page reference whose end is not close by",
       "on page " + kFieldBegin + " PAGEREF _Toc42 \\h <![endif]-->7 and more", "7 and more"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // From memory the reader goes back as it needs to.
    {
      linktest::LinkContext memory(2);
      linktest::WalkFragment(memory, c.html);
      EXPECT_EQ(Count(memory.log().reports(), IDS_CONVERT_CANT_READ_AGAIN), 0);
      EXPECT_NE(memory.text().find(c.last), std::string::npos) << memory.text();
    }
    linktest::LinkContext piped(2);
    PipedPage page(c.html);
    ASSERT_TRUE(page.opened());
    linktest::WalkFile(piped, page.get());
    ExpectRereadError(piped.log().reports());
  }
}

TEST(PageMarks, AListMarkerBlockThatNeverEndsOnAPageThatCannotBeReadAgain) {
  const std::string html = "1.<span style='font:7.0pt'>&nbsp;</span>and the paragraph goes on";
  ReportLog log;
  PipedPage page(html);
  ASSERT_TRUE(page.opened());
  ReadListMarker(page.get(), log.host());
  ExpectRereadError(log.reports());
}

}  // namespace
