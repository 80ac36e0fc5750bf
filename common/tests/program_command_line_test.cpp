// What a program takes as its command line: the text after its own name,
// however that name is written, whole in any script.
#include <gtest/gtest.h>

#include <string>

#include "common/settings/program_command_line.h"
#include "common/text/text_encoding.h"

namespace {

TEST(ProgramCommandLine, TailIsTheTextAfterTheProgramsName) {
  const struct {
    const wchar_t* line;
    const wchar_t* tail;
  } kCases[] = {
      {L"Tessapress.exe", L""},
      {L"Tessapress.exe   ", L""},
      {L"Tessapress.exe \"C:\\Обзор\\Обзор.tsl\"", L"\"C:\\Обзор\\Обзор.tsl\""},
      {L"\"C:\\Program Files\\Tessaline\\Tessapress.exe\" C:\\日本語\\p.tsl", L"C:\\日本語\\p.tsl"},
      {L"\"C:\\Program Files\\Tessaline\\Tessapress.exe\"C:\\p.tsl", L"C:\\p.tsl"},
      {L"helpdesk.exe\t-e\"Browser\" -t\"DeftTOC\" \"C:\\emoji😀\\TslZep.dll\"",
       L"-e\"Browser\" -t\"DeftTOC\" \"C:\\emoji😀\\TslZep.dll\""},
      {L"\"C:\\unclosed name", L""},
      {L"", L""},
  };
  for (const auto& c : kCases) EXPECT_EQ(tsl::CommandLineTail(c.line), c.tail) << tsl::WideToUtf8(c.line);
  EXPECT_EQ(tsl::CommandLineTail(nullptr), L"");
}

}  // namespace
