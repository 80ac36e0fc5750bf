// The loader's run: checks, the document, Word.
#include <windows.h>

#include <string>

#include "apps/trovix/trovix_loader.h"
#include "apps/word_locator/word_locator.h"
#include "common/files/file_checks.h"
#include "common/settings/program_folder.h"
#include "common/settings/settings.h"
#include "common/win/handles.h"

namespace trovix {

LoaderEnvironment SystemEnvironment() {
  LoaderEnvironment environment;
  environment.windowsFolder = loader::WindowsFolder();
  environment.loaderPath = tsl::RunningProgramPath();
  return environment;
}

LoaderEnd RunTrovixLoader(HINSTANCE loader, const char* commandLine, const LoaderEnvironment& environment) {
  char word[MAX_PATH] = "";
  // LocateWord has to come first, since it fills in the path whose version the check reads. When
  // it fails the check is not run, so only one message appears.
  if (!loader::LocateWord(loader, word) || !CheckTrovixInstallation(loader, word, environment))
    return LoaderEnd::kCheckFailed;
  std::string document;
  const std::string settings = loader::CommandLineFile(commandLine);
  // A file that does not exist is treated like none at all: the dialog opens and the user chooses.
  if (tsl::IsExistingFile(settings)) {
    document = DocumentOfSettingsFile(settings);
  } else if (RunLoaderDialog(loader, &document) != 1) {
    return LoaderEnd::kLeft;
  }
  const DWORD delay = ReadOptionDword(nullptr, "TrovixAutoDelay", 20000);
  PROCESS_INFORMATION process{};
  if (!loader::StartWord(word, document, &process)) return LoaderEnd::kWordNotStarted;
  // These own the two handles StartWord returned and close them on return; Word itself runs on.
  const tsl::KernelHandle thread(process.hThread), running(process.hProcess);
  // The result is not looked at: a Word still busy after the delay, in milliseconds, counts as
  // started.
  WaitForInputIdle(running.get(), delay);
  return LoaderEnd::kWordStarted;
}

}  // namespace trovix
