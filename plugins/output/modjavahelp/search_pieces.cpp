// The search copy of a page whose text holds Chinese or Japanese.
#include "plugins/output/modjavahelp/search_pieces.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "common/text/text_encoding.h"
#include "plugins/shared/page_body.h"

namespace modjavahelp {

using tslplugin::FindBodyTag;
using tslplugin::FindNoCase;

namespace {

// The kinds of letters JavaHelp's word reader keeps together in one word:
// a change of kind ends a word as a blank does.
enum class Run { kNone,
                 kHan,
                 kHiragana,
                 kKatakana };

Run RunOf(uint32_t code) {
  if ((code >= 0x3400 && code <= 0x4DBF) || (code >= 0x4E00 && code <= 0x9FFF) || (code >= 0xF900 && code <= 0xFAFF) ||
      (code >= 0x20000 && code <= 0x3FFFF) || code == 0x3005)
    return Run::kHan;
  if (code >= 0x3041 && code <= 0x309F) return Run::kHiragana;
  if ((code >= 0x30A0 && code <= 0x30FF) || (code >= 0x31F0 && code <= 0x31FF) || (code >= 0xFF66 && code <= 0xFF9F))
    return Run::kKatakana;
  return Run::kNone;
}

// Appends the pieces of a run (its characters' UTF-8 forms): every
// stretch of 1 to kLongestSearchPiece neighbours shorter than the run.
void AppendPieces(const std::vector<std::string_view>& letters, std::string* out) {
  const size_t count = letters.size();
  for (size_t length = 1; length < count && length <= kLongestSearchPiece; ++length) {
    for (size_t from = 0; from + length <= count; ++from) {
      *out += ' ';
      for (size_t i = from; i < from + length; ++i) out->append(letters[i]);
    }
  }
  *out += ' ';
}

// Text between tags with the pieces of each run of two letters or more
// written after it; answers whether there was such a run.
bool AppendTextWithPieces(std::string_view text, std::string* out) {
  bool added = false;
  std::vector<std::string_view> letters;
  Run kind = Run::kNone;
  const auto endRun = [&]() {
    if (letters.size() >= 2) {
      AppendPieces(letters, out);
      added = true;
    }
    letters.clear();
  };
  for (size_t at = 0; at < text.size();) {
    size_t length = 1;
    const uint32_t code = tsl::DecodeUtf8At(text, at, &length);
    const Run run = RunOf(code);
    if (run != kind) endRun();
    kind = run;
    out->append(text.substr(at, length));
    if (run != Run::kNone) letters.push_back(text.substr(at, length));
    at += length;
  }
  endRun();
  return added;
}

// The end of what starts at `at` and is no text: a tag, a comment, or a
// script or style element whole.
size_t EndOfMarkup(const std::string& page, size_t at) {
  if (page.compare(at, 4, "<!--") == 0) {
    const size_t close = page.find("-->", at + 4);
    return close == std::string::npos ? page.size() : close + 3;
  }
  for (const char* element : {"script", "style"}) {
    const std::string open = std::string("<") + element;
    if (FindNoCase(page, open, at, std::min(at + open.size(), page.size())) == at) {
      const size_t close = FindNoCase(page, std::string("</") + element, at, page.size());
      if (close == std::string::npos) return page.size();
      const size_t end = page.find('>', close);
      return end == std::string::npos ? page.size() : end + 1;
    }
  }
  const size_t end = page.find('>', at);
  return end == std::string::npos ? page.size() : end + 1;
}

}  // namespace

std::string SearchCopyOfPage(std::string_view bytes) {
  const std::string page = tsl::DecodePageToUtf8(bytes);
  const size_t headEnd = FindNoCase(page, "</head", 0, page.size());
  const size_t body = FindBodyTag(page, headEnd == std::string::npos ? 0 : headEnd);
  if (body == std::string::npos) return {};
  // The copy declares what it is, whatever the page declared: UTF-8.
  std::string copy = "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">";
  const size_t title = FindNoCase(page, "<title", 0, body);
  const size_t titleEnd = title == std::string::npos ? title : FindNoCase(page, "</title>", title, body);
  if (titleEnd != std::string::npos) copy.append(page, title, titleEnd + 8 - title);
  copy += "</head>";
  bool added = false;
  for (size_t at = body; at < page.size();) {
    const size_t lt = page.find('<', at);
    const size_t textEnd = lt == std::string::npos ? page.size() : lt;
    added = AppendTextWithPieces(std::string_view(page).substr(at, textEnd - at), &copy) || added;
    if (lt == std::string::npos) break;
    at = EndOfMarkup(page, lt);
    copy.append(page, lt, at - lt);
  }
  return added ? copy : std::string();
}

}  // namespace modjavahelp
