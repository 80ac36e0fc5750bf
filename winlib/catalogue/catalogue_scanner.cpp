// Scanning catalogue files tag by tag. Every buffer is bounded; a tag that
// cannot be read as the writer writes tags stops the scan with the damage
// named, since reading on would move what follows into the wrong place.
#include "winlib/catalogue/catalogue_scanner.h"

#include <cstring>

#include "winlib/catalogue/catalogue_strings.h"
#include "common/text/text_compare.h"

const CatalogueElementFormat kCatalogueElements[CATALOGUE_ELEMENT_OTHER] = {
    {"?xml", nullptr},
    {"tessaline-catalogue", "generator=\"%s\" version=\"%d\" build=\"%d\""},
    {"documents",
     "directory=\"%s\" template=\"%s\" exefile=\"%s\" htmldir=\"%s\" htmlname=\"%s\" htmlext=\"%s\" "
     "inc=\"%s\" max=\"%d\" flags=\"#%X\" print=\"#%X\" online=\"#%X\" coding=\"%d\""},
    {"content", nullptr},
    {"prompts", nullptr},
    {"properties", nullptr},
    {"topics", nullptr},
    {"links", nullptr},
    {"footers", "selected=\"%s\""},
    {"layouts", "selected=\"%s\""},
    {"styles", "selected=\"%s\""},
    {"prompt", "flags=\"#%X\" type=\"%d\" prompt=\"%s\" tooltip=\"%s\" default=\"%s\""},
    {"item", "flags=\"#%X\" level=\"%d\" name=\"%s\" href=\"%s\" online=\"%s\" style=\"%s\" image=\"%s\""},
    {"style", "flags=\"#%X\" style=\"%s\" face=\"%s\" size=\"%d\" color=\"#%X\""},
};

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool IsNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_' || c == ':' || c == '.';
}

int Fail(CatalogueScanState* state, int damage) {
  if (!state->damage) state->damage = damage;
  return 0;
}

// The next byte that is not a blank, or 0 at the end of the data.
char NextNonBlank(BufferedFile* file) {
  char c = 0;
  while (ReadBufferedByte(file, &c) && IsBlank(c)) {
  }
  return IsBlank(c) ? 0 : c;
}

// Reads a name starting with `first` into out; returns the byte after it.
char ReadName(BufferedFile* file, char first, char* out, int size, bool* tooLong) {
  int length = 0;
  char c = first;
  while (c && IsNameChar(c)) {
    if (length + 1 < size) out[length++] = c;
    else *tooLong = true;
    if (!ReadBufferedByte(file, &c)) c = 0;
  }
  out[length] = 0;
  return c;
}

// Appends text (and its zero) to the attribute pairs at *at.
bool Append(CatalogueScanState* state, int* at, const char* text, int length) {
  // One byte stays free for the empty name that ends the list.
  if (*at + length + 1 >= kCatalogueAttributeBytes) return false;
  memcpy(state->attributes + *at, text, length);
  state->attributes[*at + length] = 0;
  *at += length + 1;
  return true;
}

// Reads a quoted value (the quote is read) into the attribute pairs.
bool ReadValue(CatalogueScanState* state, char quote, int* at) {
  const int start = *at;
  int length = 0;
  for (;;) {
    char c;
    if (!ReadBufferedByte(state->file, &c)) return Fail(state, IDS_CATALOGUE_TAG_UNCLOSED);
    if (c == quote) break;
    // The writer spells every "<" of a value as a reference: one here is
    // where a damaged tag runs into the next.
    if (c == '<') return Fail(state, IDS_CATALOGUE_TAG_UNCLOSED);
    if (start + length + 2 >= kCatalogueAttributeBytes) return Fail(state, IDS_CATALOGUE_TAG_TOO_LONG);
    state->attributes[start + length++] = c;
  }
  state->attributes[start + length] = 0;
  *at = start + length + 1;
  return true;
}

CatalogueElement ElementOf(const char* name) {
  for (int i = 0; i < CATALOGUE_ELEMENT_OTHER; ++i) {
    if (EqualNoCase(name, kCatalogueElements[i].name)) return static_cast<CatalogueElement>(i);
  }
  return CATALOGUE_ELEMENT_OTHER;
}

}  // namespace

int ScanCatalogueTag(CatalogueScanState* state) {
  state->name[0] = 0;
  state->attributes[0] = 0;
  state->kind = CATALOGUE_TAG_END;
  state->element = CATALOGUE_ELEMENT_OTHER;
  if (state->damage) return 0;
  BufferedFile* file = state->file;

  // Only blanks lie between the elements the writer writes.
  char c = 0;
  for (;;) {
    if (!ReadBufferedByte(file, &c)) return 0;
    if (c == '<') break;
    if (!IsBlank(c)) return Fail(state, IDS_CATALOGUE_TEXT_OUTSIDE);
  }

  if (!ReadBufferedByte(file, &c)) return Fail(state, IDS_CATALOGUE_TAG_UNCLOSED);
  char prefix = 0;
  if (c == '/' || c == '?') {
    prefix = c;
    if (!ReadBufferedByte(file, &c)) return Fail(state, IDS_CATALOGUE_TAG_UNCLOSED);
  }
  char name[kCatalogueTagNameBytes];
  bool tooLong = false;
  c = ReadName(file, c, name, sizeof name - 1, &tooLong);
  if (tooLong) return Fail(state, IDS_CATALOGUE_NAME_TOO_LONG);
  if (!name[0]) return Fail(state, IDS_CATALOGUE_NAME_DAMAGED);
  if (prefix == '?') {
    state->name[0] = '?';
    lstrcpynA(state->name + 1, name, sizeof state->name - 1);
    state->kind = CATALOGUE_TAG_EMPTY;
  } else {
    lstrcpynA(state->name, name, sizeof state->name);
    state->kind = prefix == '/' ? CATALOGUE_TAG_END : CATALOGUE_TAG_START;
  }
  state->element = ElementOf(state->name);

  // Attributes up to "/>", "?>" or ">".
  int at = 0;
  for (;;) {
    if (IsBlank(c)) c = NextNonBlank(file);
    if (c == 0) return Fail(state, IDS_CATALOGUE_TAG_UNCLOSED);
    if (c == '>') break;
    if (c == '/' || c == '?') {
      // "?>" ends only a processing instruction, "/>" only a start tag.
      if (c == '?' ? prefix != '?' : state->kind != CATALOGUE_TAG_START)
        return Fail(state, IDS_CATALOGUE_NAME_DAMAGED);
      if (!ReadBufferedByte(file, &c)) return Fail(state, IDS_CATALOGUE_TAG_UNCLOSED);
      if (c != '>') return Fail(state, IDS_CATALOGUE_TAG_UNCLOSED);
      state->kind = CATALOGUE_TAG_EMPTY;
      break;
    }
    char attribute[kCatalogueTagNameBytes];
    tooLong = false;
    c = ReadName(file, c, attribute, sizeof attribute, &tooLong);
    if (tooLong) return Fail(state, IDS_CATALOGUE_NAME_TOO_LONG);
    if (!attribute[0]) return Fail(state, c == '<' ? IDS_CATALOGUE_TAG_UNCLOSED : IDS_CATALOGUE_NAME_DAMAGED);
    if (IsBlank(c)) c = NextNonBlank(file);
    // Every value the writer writes stands quoted behind its name.
    if (c != '=') return Fail(state, IDS_CATALOGUE_NAME_DAMAGED);
    c = NextNonBlank(file);
    if (c != '"' && c != '\'') return Fail(state, c == 0 ? IDS_CATALOGUE_TAG_UNCLOSED : IDS_CATALOGUE_NAME_DAMAGED);
    if (!Append(state, &at, attribute, static_cast<int>(strlen(attribute))))
      return Fail(state, IDS_CATALOGUE_TAG_TOO_LONG);
    if (!ReadValue(state, c, &at)) return 0;
    if (!ReadBufferedByte(file, &c)) return Fail(state, IDS_CATALOGUE_TAG_UNCLOSED);
    // Attributes stand apart.
    if (!IsBlank(c) && c != '>' && c != '/' && c != '?') return Fail(state, IDS_CATALOGUE_NAME_DAMAGED);
  }
  state->attributes[at] = 0;
  return 1;
}
