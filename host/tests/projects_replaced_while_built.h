// A publishing project file that another program changes or replaces while
// a build that read it runs: a second build of the same project, another
// wizard on the same document, or a copy from elsewhere. The build comes to
// write the project back over a file it never read.
//
// The moment comes while the build reads: a project or layout that goes on
// after the end of its project draws the reader's warning, and the test's
// log window puts the other file in place as that line arrives.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/tests/support/test_support.h"

namespace hosttest {

// The project as given, with notes after its end that the reader warns of.
inline std::string WithNotesAfterItsEnd(const std::string& project) {
  return project + "Notes kept after the project.\r\n";
}
// Whether a log line is the reader's warning of those notes.
inline bool WarnsOfNotesAfterTheEnd(const std::string& line) {
  return line.find("goes on after the end of its project") != std::string::npos;
}

struct ProjectReplacedWhileBuilt {
  const char* what;
  std::optional<std::string> atRead;  // what the build reads; none: no file there
  std::string other;                  // what another program puts there meanwhile
  bool keepTime;                      // with the time of the file read
  bool aProject;                      // which a build can read
};

// The cases, made from a project the build wrote (with a target "_blank",
// whose name the other program changes in as many bytes). Empty when the
// project names no such target.
inline std::vector<ProjectReplacedWhileBuilt> ProjectsReplacedWhileBuilt(const std::string& written) {
  const std::string blank = "name=\"_blank\"";
  const size_t target = written.find(blank);
  if (target == std::string::npos) return {};
  const std::string read = WithNotesAfterItsEnd(written);
  std::string other = read;
  other.replace(target, blank.size(), "name=\"_blink\"");
  return {
      {"another's project of the same size and time", read, other, true, true},
      {"a file that is no project", read, "Notes, not a project\r\n", false, false},
      {"another's project made where there was none", std::nullopt, other, false, true},
  };
}

// Puts at path what the build is to read (or takes the file away).
inline bool PutAsRead(const std::string& path, const ProjectReplacedWhileBuilt& c) {
  return c.atRead ? tsltest::WriteFileBytes(path, *c.atRead) : DeleteFileA(path.c_str()) != 0;
}

enum class Replacement { kNotYet,
                         kPut,
                         kNotPut };

// What the test's log does with each line of the build: at the reader's
// first warning of notes after the end, the other program's file goes in
// place at path. *outcome says whether the moment came and the file was
// put there; c and outcome outlive the build.
inline std::function<void(const std::string&)> ReplaceAtTheWarning(const std::string& path,
                                                                   const ProjectReplacedWhileBuilt& c,
                                                                   Replacement* outcome) {
  *outcome = Replacement::kNotYet;
  return [path, &c, outcome](const std::string& line) {
    if (*outcome != Replacement::kNotYet || !WarnsOfNotesAfterTheEnd(line)) return;
    const bool put =
        c.keepTime ? tsltest::WriteFileBytesKeepingTime(path, c.other) : tsltest::WriteFileBytes(path, c.other);
    *outcome = put ? Replacement::kPut : Replacement::kNotPut;
  };
}

}  // namespace hosttest
