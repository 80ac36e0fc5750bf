// The running program's command line as UTF-8, the encoding every path of
// the suite is held in. The ANSI command line a WinMain or main receives
// holds each character the system's code page lacks as '?', so a project
// in a folder "Обзор" or "日本語" would be named as "?????" and never found:
// programs take their arguments from here, read wide from the system.
#pragma once

#include <string>
#include <vector>

namespace tsl {

// The arguments after the program's own name, split as the system splits
// them (blanks between arguments, double quotes around one with blanks).
std::vector<std::string> ProgramArguments();

// The text after the program's own name, with the blanks before it
// dropped: what WinMain's command line holds, whole.
std::string ProgramCommandLineTail();

// The text after the program's name in a whole command line as the system
// gives it (the name quoted or not).
std::wstring CommandLineTail(const wchar_t* commandLine);

}  // namespace tsl
