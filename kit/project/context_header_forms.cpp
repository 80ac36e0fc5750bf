// The header's languages, and a header of an earlier kit told by the whole
// of what it holds: its lines carried no mark, and replacing an author's
// file is what must never happen, so every line must be one the kit
// writes.
#include "kit/project/context_header_forms.h"

#include <cstring>

#include "interfaces/record_flags.h"

namespace kit {

namespace {

const ContextHeaderForm kForms[] = {
    {{"#ifdef _CONTEXTHELP", "#define _CONTEXTHELP", ""}, {"", "#endif"}, "#define ", " ", " //", "", "\r\n\t"},
    {{"const"}, {}, "  ", " = ", "; { ", " }", "\r\n\t}"},
    {{}, {}, "GLOBAL CONST ", " = ", " ' ", "", "\r\n\t"},
    {{}, {}, "DEFINE ", " FOR ", " //", "", "\r\n\t"},
};

bool TakePrefix(std::string_view* line, std::string_view prefix) {
  if (line->substr(0, prefix.size()) != prefix) return false;
  line->remove_prefix(prefix.size());
  return true;
}

// Takes the longest run of `allowed` characters, at least one.
bool TakeRun(std::string_view* line, const char* allowed) {
  size_t length = 0;
  while (length < line->size() && (*line)[length] && std::strchr(allowed, (*line)[length])) ++length;
  if (length == 0) return false;
  line->remove_prefix(length);
  return true;
}

bool IsDeclaration(std::string_view line, const ContextHeaderForm& form) {
  if (!TakePrefix(&line, form.before) || !TakePrefix(&line, "IDH_") ||
      !TakeRun(&line, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_") || !TakePrefix(&line, form.afterName))
    return false;
  (void)TakePrefix(&line, "-");
  if (!TakeRun(&line, "0123456789") || !TakePrefix(&line, form.afterNumber)) return false;
  const std::string_view after = form.after;
  if (line.size() < after.size() || line.substr(line.size() - after.size()) != after) return false;
  line.remove_suffix(after.size());
  return line.find_first_of(form.notInText) == std::string_view::npos;
}

bool HasForm(const std::vector<std::string_view>& lines, const ContextHeaderForm& form) {
  const size_t open = form.opening.size();
  const size_t close = form.closing.size();
  if (lines.size() < open + close + 1) return false;
  for (size_t i = 0; i < open; ++i)
    if (lines[i] != form.opening[i]) return false;
  for (size_t i = 0; i < close; ++i)
    if (lines[lines.size() - close + i] != form.closing[i]) return false;
  for (size_t i = open; i < lines.size() - close; ++i)
    if (!IsDeclaration(lines[i], form)) return false;
  return true;
}

}  // namespace

const ContextHeaderForm* ContextHeaderFormOf(int syntax) {
  switch (syntax) {
    case HEADERFILES_SYNTAX_C: return &kForms[0];
    case HEADERFILES_SYNTAX_PASCAL: return &kForms[1];
    case HEADERFILES_SYNTAX_BASIC: return &kForms[2];
    case HEADERFILES_SYNTAX_DATAFLEX: return &kForms[3];
    default: return nullptr;
  }
}

bool IsEarlierKitContextHeader(std::string_view whole) {
  // Every line ended by CR LF, as the kit wrote them, and no other line end.
  std::vector<std::string_view> lines;
  while (!whole.empty()) {
    const size_t end = whole.find("\r\n");
    if (end == std::string_view::npos) return false;
    const std::string_view line = whole.substr(0, end);
    if (line.find_first_of("\r\n") != std::string_view::npos) return false;
    lines.push_back(line);
    whole.remove_prefix(end + 2);
  }
  for (const ContextHeaderForm& form : kForms)
    if (HasForm(lines, form)) return true;
  return false;
}

}  // namespace kit
