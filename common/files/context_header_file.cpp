// Reading a program's header file of help context ids, line by line.
#include "common/files/context_header_file.h"

#include <windows.h>

#include <cstring>
#include <memory>
#include <new>

#include "common/files/buffered_file.h"
#include "common/text/text_compare.h"

namespace tsl {

namespace {

constexpr int kLineBytes = 1024;
constexpr int kTokenChars = 260;

// One token of a line: blanks before it are skipped, quoted text is kept
// whole, and it ends at one of the delimiters, which is answered (0 at the
// line's end) and passed over.
char NextToken(const char*& at, const char* delimiters, char* out, int size) {
  while (*at == ' ') ++at;
  int length = 0;
  auto keep = [&](char c) {
    if (length < size - 1) out[length++] = c;
  };
  if (*at == '"') {
    for (++at; *at && *at != '"'; ++at) keep(*at);
    if (*at == '"') ++at;
  }
  for (; *at && !strchr(delimiters, *at); ++at) keep(*at);
  out[length] = 0;
  const char delimiter = *at;
  if (delimiter) ++at;
  return delimiter;
}

bool Is(const char* token, const char* word) { return CompareAsciiNoCase(token, word) == 0; }

}  // namespace

bool ParseContextHeaderLine(const char* line, bool& defineMode, ContextHeaderDeclaration& out) {
  out.name[0] = out.value[0] = 0;
  if (!line) return false;
  char token[kTokenChars + 1];
  const char* at = line;
  char delimiter = NextToken(at, " =;/'", token, sizeof(token));
  if (Is(token, "#define")) {
    defineMode = true;
    NextToken(at, " /", out.name, sizeof(out.name));
    NextToken(at, " /", out.value, sizeof(out.value));
  } else if (Is(token, "DEFINE")) {
    defineMode = true;
    NextToken(at, " /", out.name, sizeof(out.name));
    NextToken(at, " /", token, sizeof(token));
    if (Is(token, "FOR")) NextToken(at, " /", out.value, sizeof(out.value));
  } else if (!defineMode) {
    while (delimiter && (Is(token, "const") || Is(token, "global") || Is(token, "public")))
      delimiter = NextToken(at, " =;/'", token, sizeof(token));
    if (delimiter != '=') return false;
    lstrcpynA(out.name, token, sizeof(out.name));
    NextToken(at, " /;'", out.value, sizeof(out.value));
  }
  return out.name[0] && out.value[0];
}

uint32_t ContextHeaderNumber(char* value, bool defineMode) {
  // TextToNumber reads upper-case digits only.
  for (char* c = value; *c; ++c) {
    if (*c >= 'a' && *c <= 'z') *c = static_cast<char>(*c - 'a' + 'A');
  }
  if (defineMode && StartsWithNoCase(value, "0X")) return TextToNumber(value + 2, 16);
  if (!defineMode && StartsWithNoCase(value, "&H")) return TextToNumber(value + 2, 16);
  if (!defineMode && value[0] == '$') return TextToNumber(value + 1, 16);
  return TextToNumber(value, 10);
}

bool ForEachContextHeaderNumber(const char* path, bool* readFailed,
                                const std::function<bool(const char* name, uint32_t number)>& visit) {
  if (readFailed) *readFailed = false;
  if (!path || !path[0]) return false;
  // The reader's buffer is large for a stack that may be Word's.
  std::unique_ptr<BufferedFile> reader(new (std::nothrow) BufferedFile);
  if (!reader || !OpenBufferedFile(reader.get(), path, GENERIC_READ)) return false;
  bool defineMode = false;
  char line[kLineBytes + 1];
  ContextHeaderDeclaration declared;
  while (ReadBufferedLine(reader.get(), line, kLineBytes)) {
    if (!ParseContextHeaderLine(line, defineMode, declared)) continue;
    const uint32_t number = ContextHeaderNumber(declared.value, defineMode);
    if (number != 0 && !visit(declared.name, number)) break;
  }
  if (readFailed) *readFailed = reader->readFailed != 0;
  CloseReadBufferedFile(reader.get());
  return true;
}

}  // namespace tsl
