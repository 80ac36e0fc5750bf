// A program's header file of help context ids: C and Visual dataFlex
// defines, Pascal and Visual Basic constants, each naming a number by
// which the program asks for its help. The kit reads such files into its
// context strings and a build reads them to number its bookmarks: both
// read them here, so that a file gives both the same ids. The file is the
// program's, not ours: lines, names and values are cut to their buffers.
#pragma once

#include <cstdint>
#include <functional>

namespace tsl {

constexpr int kContextHeaderNameChars = 260;
constexpr int kContextHeaderValueChars = 16;

struct ContextHeaderDeclaration {
  char name[kContextHeaderNameChars + 1];
  char value[kContextHeaderValueChars + 1];
};

// The name and value one line of the file declares (a line as
// ReadBufferedLine gives it: blanks folded, none around '='); false for any
// other line. Keywords are taken in any case ("#define", "DEFINE ... FOR",
// "Const", "Global", "Public"), as the languages' compilers take them.
// Once a define is seen the file is taken for a C or dataFlex file
// (defineMode is set) and its constants are no longer looked for.
bool ParseContextHeaderLine(const char* line, bool& defineMode, ContextHeaderDeclaration& out);

// The number a declared value gives: defines write hexadecimal as 0x...,
// Basic and Pascal as &H... and $...; digits of either case; the number
// ends at the first character that is not a digit ("26L" is 26). value is
// turned to upper case.
uint32_t ContextHeaderNumber(char* value, bool defineMode);

// Each declaration of a number other than 0 in the file at path (UTF-8),
// in order, until visit answers false. False when the file cannot be
// opened; readFailed, when given, learns whether a read failed before the
// file's end.
bool ForEachContextHeaderNumber(const char* path, bool* readFailed,
                                const std::function<bool(const char* name, uint32_t number)>& visit);

}  // namespace tsl
