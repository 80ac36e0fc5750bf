/*
 * Reduces HTML to the set of distinct words a reader would see. Comments and list markers go
 * first, then hidden spans unless they are to be kept, then elements such as head and script with
 * their content, and last the tags that remain. Character references are decoded after that, so
 * that a "<" written as a reference is not taken for a tag. The two public functions differ in
 * whether hidden spans stay.
 */
#include "common/tests/support/visible_words.h"

#include <utility>
#include <vector>

#include "common/text/text_encoding.h"

namespace tsltest {

namespace {

// Removes every piece from open to close (close included).
std::string Strip(const std::string& text, const std::string& open, const std::string& close) {
  std::string out;
  size_t copied = 0;
  for (size_t at = text.find(open); at != std::string::npos; at = text.find(open, copied)) {
    out.append(text, copied, at - copied);
    const size_t end = text.find(close, at + open.size());
    // A piece that is not closed takes the rest of the text with it: "a<b>c<d" without its tags
    // gives "ac".
    if (end == std::string::npos) return out;
    copied = end + close.size();
  }
  out.append(text, copied, std::string::npos);
  return out;
}

// Removes the spans Word hides (display:none), with all they hold: their
// text is not shown, so it is not the author's visible text.
std::string RemoveHiddenSpans(const std::string& html) {
  std::string out;
  int hiddenDepth = 0;  // span depth inside the outermost hidden span
  size_t copied = 0;
  for (size_t at = html.find('<'); at != std::string::npos; at = html.find('<', at + 1)) {
    const size_t end = html.find('>', at);
    if (end == std::string::npos) break;
    const std::string tag = html.substr(at, end + 1 - at);
    // The tag ends in '>', so when its first five characters match there is a sixth to read. That
    // one keeps longer names that begin with "span" out.
    const bool open = tag.compare(0, 5, "<span") == 0 && (tag[5] == ' ' || tag[5] == '\r' ||
                                                          tag[5] == '\n' || tag[5] == '>');
    const bool close = tag == "</span>";
    if (hiddenDepth == 0 && open && tag.find("display:none") != std::string::npos) {
      out.append(html, copied, at - copied);
      hiddenDepth = 1;
    } else if (hiddenDepth > 0 && open) {
      // Spans inside a hidden one are counted so that their ends do not end it: the depth goes 1,
      // 2, 1, 0, and copying resumes after the last.
      ++hiddenDepth;
    } else if (hiddenDepth > 0 && close && --hiddenDepth == 0) {
      copied = end + 1;
    }
    at = end;
  }
  // A hidden span left open hides everything up to the end.
  if (hiddenDepth == 0) out.append(html, copied, std::string::npos);
  return out;
}

std::string LowerAscii(std::string text) {
  // Changes ASCII capitals and nothing else, so the length stays and a position found in the
  // lower-case copy holds in the original.
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return text;
}

// The words (runs of letters and digits of any script, two characters or
// more) of a piece of HTML's visible text.
std::set<std::string> Words(std::string html, bool keepHidden) {
  html = Strip(html, "<!--", "-->");
  html = Strip(html, "<![if !supportLists]>", "<![endif]>");  // list numbers become ol/ul
  if (!keepHidden) html = RemoveHiddenSpans(html);
  for (const char* element : {"head", "style", "script", "title"}) {
    std::string open = std::string("<") + element;
    std::string close = std::string("</") + element + ">";
    std::string lower = LowerAscii(html);
    std::string out;
    size_t copied = 0;
    for (size_t at = lower.find(open); at != std::string::npos; at = lower.find(open, copied)) {
      const char after = lower[at + open.size()];
      // "<header>" begins like "<head" but is another element: its "<" is copied and the search
      // goes on behind it.
      if (after != '>' && after != ' ' && after != '\r' && after != '\n') {
        out.append(html, copied, at + 1 - copied);
        copied = at + 1;
        continue;
      }
      out.append(html, copied, at - copied);
      const size_t end = lower.find(close, at);
      copied = end == std::string::npos ? html.size() : end + close.size();
    }
    out.append(html, copied, std::string::npos);
    html = out;
  }
  std::string text = Strip(html, "<", ">");
  std::vector<char> buffer(text.begin(), text.end());
  // The decoder works in place on zero-terminated text, hence the copy with a zero at its end.
  buffer.push_back(0);
  tsl::DecodeCharacterReferences(buffer.data());
  text = buffer.data();
  std::set<std::string> words;
  std::string word;
  size_t characters = 0;
  // One round past the end, with code 0, closes a word that reaches the end of the text.
  for (size_t at = 0; at <= text.size();) {
    size_t length = 1;
    const uint32_t code = at < text.size() ? tsl::DecodeUtf8At(text, at, &length) : 0;
    if (code && tsl::IsLetterOrDigitCode(code)) {
      word.append(text, at, length);
      ++characters;
    } else {
      // Counts characters, not bytes: a single "é" takes two bytes in UTF-8 and is still left out.
      if (characters >= 2) words.insert(word);
      word.clear();
      characters = 0;
    }
    at += length;
  }
  return words;
}

}  // namespace

std::set<std::string> VisibleWords(std::string html) { return Words(std::move(html), false); }

std::set<std::string> WordsWithHidden(std::string html) { return Words(std::move(html), true); }

}  // namespace tsltest
