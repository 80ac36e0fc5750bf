/*
 * Walks the start tags of an HTML page in one forward pass and hands each attribute that has a
 * value to a callback. Positions are offsets into the whole page, and the names are views of it,
 * so the page's text must stay in place and unchanged during the walk.
 */
#include "common/text/page_attributes.h"

#include "common/text/text_compare.h"

namespace tsl {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

bool IsNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Where the end tag of an element whose content is text ("</script") is,
// in any case; the page's end without one.
size_t EndOfTextElement(std::string_view page, std::string_view tag, size_t from) {
  for (size_t at = page.find("</", from); at != std::string_view::npos; at = page.find("</", at + 2))
    if (StartsWithNoCase(page.substr(at + 2), tag)) return at;
  return page.size();
}

}  // namespace

void ForEachPageAttribute(std::string_view page, const std::function<bool(const PageAttribute&)>& visit) {
  size_t at = 0;
  while ((at = page.find('<', at)) != std::string_view::npos) {
    // Comments are skipped before a tag name is looked for, so markup inside them is not visited;
    // an unclosed comment runs to the page's end.
    if (page.substr(at, 4) == "<!--") {
      const size_t end = page.find("-->", at + 4);
      at = end == std::string_view::npos ? page.size() : end + 3;
      continue;
    }
    size_t p = at + 1;
    while (p < page.size() && IsNameCharacter(page[p])) ++p;
    const std::string_view tag = page.substr(at + 1, p - at - 1);
    // Here p is just past the "<", so the next search cannot find the same one again.
    if (tag.empty()) {  // an end tag, a declaration, a lone "<"
      at = p;
      continue;
    }
    while (p < page.size() && page[p] != '>') {
      while (p < page.size() && (IsSpace(page[p]) || page[p] == '/')) ++p;
      const size_t nameStart = p;
      while (p < page.size() && !IsSpace(page[p]) && page[p] != '=' && page[p] != '>' && page[p] != '/') ++p;
      const std::string_view name = page.substr(nameStart, p - nameStart);
      while (p < page.size() && IsSpace(page[p])) ++p;
      // A name without "=", such as disabled, has no value and is not visited.
      if (p >= page.size() || page[p] != '=') {
        if (p == nameStart && p < page.size() && page[p] != '>') ++p;  // a stray byte
        continue;
      }
      ++p;
      while (p < page.size() && IsSpace(page[p])) ++p;
      // In <a href="x"> the quote stands at 8, so valueStart becomes 9, valueEnd 10, and the walk
      // goes on at 11.
      PageAttribute attribute{tag, name, p, p};
      if (p < page.size() && (page[p] == '"' || page[p] == '\'')) {
        const size_t close = page.find(page[p], p + 1);
        attribute.valueStart = p + 1;
        attribute.valueEnd = close == std::string_view::npos ? page.size() : close;
        p = close == std::string_view::npos ? page.size() : close + 1;
      } else {
        while (p < page.size() && !IsSpace(page[p]) && page[p] != '>') ++p;
        // An unquoted value ends only at white space or ">", so slashes, as in href=a/b, belong to
        // it.
        attribute.valueEnd = p;
      }
      if (!visit(attribute)) return;
    }
    at = p;
    // Script and style text may hold "<" that starts no tag, so the search resumes at the
    // element's end tag.
    if (CompareAsciiNoCase(tag, "script") == 0 || CompareAsciiNoCase(tag, "style") == 0)
      at = EndOfTextElement(page, tag, at);
  }
}

}  // namespace tsl
