#include "common/tests/support/example_build.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "common/settings/settings.h"
#include "common/text/text_encoding.h"

namespace tsltest {

std::string CopyExampleManual(const TempDir& folder) {
  const char* examples = getenv("TSL_EXAMPLES");
  EXPECT_NE(examples, nullptr) << "TSL_EXAMPLES names no examples folder";
  const std::string manual = folder.file("manual");
  EXPECT_EQ(CopyDirectory((std::string(examples ? examples : "") + "\\manual").c_str(),
                          manual.c_str()),
            0);
  return manual;
}

std::string ExampleOutput(const std::string& manual, std::string_view project) {
  return manual + "\\" + std::string(project) + " output";
}

const char kCafeHeading[] = "W\xC3\xB6rter und Caf\xC3\xA9";
const char kOmegaHeading[] = "\xCE\xA9mega";

std::string CopyInternationalManual(const TempDir& folder) {
  const std::string manual = CopyExampleManual(folder);
  const std::string chapter = manual + "\\chapters\\getting_started.htm";
  std::string page = ReadFileBytes(chapter);
  const struct {
    const char* from;
    const char* to;
  } kHeadings[] = {{"Installing Tessaline", "W\xF6rter und Caf\xE9"},
                   {"Your first project", "&#937;mega"}};
  for (const auto& heading : kHeadings) {
    size_t count = 0;
    for (size_t at; (at = page.find(heading.from)) != std::string::npos; ++count)
      page.replace(at, strlen(heading.from), heading.to);
    EXPECT_GT(count, 0u) << heading.from;
  }
  WriteFileBytes(chapter, page);
  return manual;
}

namespace {

// Replaces the first element of a project file that begins with `open` and
// ends with `close` by the text given.
void ReplaceProjectElement(const std::string& projectFile, const std::string& open,
                           const std::string& close, const std::string& replacement) {
  std::string text = ReadFileBytes(projectFile);
  const size_t start = text.find(open);
  const size_t stop = text.find(close);
  ASSERT_NE(start, std::string::npos) << projectFile;
  ASSERT_NE(stop, std::string::npos) << projectFile;
  text.replace(start, stop + close.size() - start, replacement);
  ASSERT_TRUE(WriteFileBytes(projectFile, text));
}

}  // namespace

void SetKitCompilers(const std::string& projectFile, const std::string& compilers) {
  ReplaceProjectElement(projectFile, "<zepcompilers ", "</zepcompilers>", compilers);
}

void SetProjectFooters(const std::string& projectFile, const std::string& footers) {
  ReplaceProjectElement(projectFile, "<footers>", "</footers>", footers);
}

const char kMenuBarFooter[] =
    "  <headfoot module=\"9\" item=\"4\" />\r\n"
    "  <properties>\r\n"
    "    <menu-layout>\r\n"
    "      <menu-layout attr=\"1\" text=\"Chapters\" />\r\n"
    "      <menu-layout attr=\"2\" text=\"Reference\" type=\"1\" url=\"Reference.htm\" />\r\n"
    "    </menu-layout>\r\n"
    "    <menu-color attr=\"16\" font=\"Tahoma\" size=\"8\" txtfore=\"#80000000\" "
    "txtback=\"#80000000\" selfore=\"#80000000\" selback=\"#80000000\" colhigh=\"#80000000\" "
    "colshadow=\"#80000000\" />\r\n"
    "  </properties>\r\n";

namespace {

// How long what the program started may run on after the program ended.
constexpr DWORD kHelperGraceMs = 5000;

// Processes of the job still running.
DWORD ActiveProcesses(HANDLE job) {
  JOBOBJECT_BASIC_ACCOUNTING_INFORMATION info{};
  if (!QueryInformationJobObject(job, JobObjectBasicAccountingInformation, &info, sizeof info,
                                 nullptr))
    return 0;
  return info.ActiveProcesses;
}

}  // namespace

LoggedRun::~LoggedRun() {
  if (job) CloseHandle(job);
  if (thread) CloseHandle(thread);
  if (process) CloseHandle(process);
}

bool StartLogged(const std::string& commandLine, const std::string& logPath, LoggedRun* run) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE log = CreateFileW(tsl::WidePath(logPath.c_str()).c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                           CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (log == INVALID_HANDLE_VALUE) return false;
  // The program and every program it starts run in one job: none of them
  // outlives the call, so none keeps the log open or writes into the next
  // one, and a program that hangs is ended with everything it started.
  run->job = CreateJobObjectA(nullptr, nullptr);
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
  limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
  if (run->job) SetInformationJobObject(run->job, JobObjectExtendedLimitInformation, &limits, sizeof limits);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = log;
  startup.hStdError = log;
  PROCESS_INFORMATION process{};
  // The command line is UTF-8 (paths in any script), as the programs read
  // their whole command line wide.
  std::wstring line = tsl::WidePath(commandLine.c_str());
  const BOOL started = CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE,
                                      CREATE_NO_WINDOW | CREATE_SUSPENDED, nullptr, nullptr, &startup, &process);
  CloseHandle(log);
  if (!started) return false;
  run->process = process.hProcess;
  run->thread = process.hThread;
  if (run->job) AssignProcessToJobObject(run->job, run->process);
  ResumeThread(run->thread);
  return true;
}

DWORD RunLogged(const std::string& commandLine, const std::string& logPath, DWORD timeoutMs) {
  LoggedRun run;
  if (!StartLogged(commandLine, logPath, &run)) return ~0u;
  DWORD code = ~0u;
  if (WaitForSingleObject(run.process, timeoutMs) == WAIT_OBJECT_0)
    GetExitCodeProcess(run.process, &code);
  // The call waits for the program it started. What that program left
  // running may still be writing its last lines: it has a few seconds from
  // the program's end, then it is ended. Waiting for it up to the time
  // limit would wait for anything the run started on the way that serves
  // every later program too (Wine starts its desktop and services for the
  // first program that needs them), which ends only with the session.
  if (run.job) {
    const DWORD ended = GetTickCount();
    while (ActiveProcesses(run.job) > 0 && GetTickCount() - ended < kHelperGraceMs) Sleep(50);
    TerminateJobObject(run.job, ~0u);
    for (int i = 0; i < 100 && ActiveProcesses(run.job) > 0; ++i) Sleep(50);
  } else if (code == ~0u) {
    TerminateProcess(run.process, ~0u);
  }
  return code;
}

}  // namespace tsltest
