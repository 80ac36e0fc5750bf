// The shape of the header of help context ids in each of its languages:
// the lines it opens and closes with and what a declaration line is made of.
// The writer builds its lines from these, and a header written before the
// kit marked its headers is known by them, so both go by one form.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kit {

struct ContextHeaderForm {
  std::vector<std::string> opening;  // lines before the declarations
  std::vector<std::string> closing;  // lines after them
  // A declaration: before + name + afterName + number + afterNumber +
  // text + after.
  const char* before;
  const char* afterName;
  const char* afterNumber;
  const char* after;
  // Characters the text of a declaration never holds in this language:
  // what would end its comment.
  const char* notInText;
};

// The form of a syntax (HEADERFILES_SYNTAX_C ... _DATAFLEX); null for
// any other, whose lines are the text alone.
const ContextHeaderForm* ContextHeaderFormOf(int syntax);

// Whether `whole` (a file's bytes) is a header an earlier kit wrote before
// its headers began with the kit's mark: in one language, with CR LF line
// ends, its opening lines, declarations only in the kit's form (a name
// "IDH_" of capitals, digits and '_', a decimal number) and its closing
// lines, nothing else; at least one declaration. An author's own header
// holds something else (a guard of its own, a declaration of another
// form, a line of code) and is not taken for one.
bool IsEarlierKitContextHeader(std::string_view whole);

}  // namespace kit
