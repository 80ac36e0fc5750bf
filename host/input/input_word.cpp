// The Word input: Word itself turns the document into Word HTML, run with
// the macro document that reads the request from the registry.
#include <cstring>
#include <string>

#include "host/build_driver/program_folder_report.h"
#include "common/files/buffered_file.h"
#include "common/files/file_checks.h"
#include "common/paths/path_parts.h"
#include "common/settings/program_association.h"
#include "common/settings/settings.h"
#include "common/text/system_error_text.h"
#include "common/settings/registry_text.h"
#include "common/win/handles.h"
#include "host/build_driver/build_resource.h"
#include "host/input/input_procs.h"
#include "host/modbase_internal.h"
#include "host/engine/standard_procs.h"
#include "common/files/utf8_files.h"

using namespace modbase;

namespace {

// The null pointer ends the list. The three server page extensions also stand in the HTML reader's
// list, so an extension alone does not settle which of the two readers takes such a page.
const char* const kWordExtensions[] = {".doc", ".rtf", ".asp", ".aspx", ".php", nullptr};
// Below HKEY_CURRENT_USER, on the branch where VBA's own GetSetting looks: application
// "Tessaline", section "Convert". The values "doc", "htm" and "exe" are written here.
const char kConvertKey[] = "Software\\VB and VBA Program Settings\\Tessaline\\Convert";
// Word opens, converts one document and quits; a Word that waits on a
// dialog nobody sees must not hold the build for ever.
constexpr DWORD kWordMinutes = 10;

// Callback for EnumWindows. It only ever sets the flag to true, so the caller must start it at
// false.
BOOL CALLBACK FindVisibleWord(HWND window, LPARAM found) {
  // A longer class name is cut to 15 characters, which still cannot equal the seven of "OpusApp".
  char name[16];
  if (GetClassNameA(window, name, sizeof(name)) && strcmp(name, "OpusApp") == 0 &&
      IsWindowVisible(window)) {
    *reinterpret_cast<bool*>(found) = true;
    // Ends the enumeration. EnumWindows then returns FALSE as well, so the flag carries the
    // answer, not that result.
    return FALSE;
  }
  return TRUE;
}

bool StoreRequest(const char* name, const std::string& value) {
  tsl::RegKey key;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, kConvertKey, 0, nullptr, 0, KEY_WRITE, nullptr, key.out(),
                      nullptr) != ERROR_SUCCESS)
    return false;
  // Word's macros read the paths as the texts they are: written wide.
  return tsl::WriteRegistryText(key.get(), name, value) == ERROR_SUCCESS;
}

// Reports only for a build; without one the caller shows its own progress.
class WordReport {
 public:
  explicit WordReport(BuildContext* context) : context_(context) {}
  // The constant 0 is the failure result of RunWord and ConvertWordDocument, so both can return
  // this call directly. The number may also carry a pointer to a text, which must live until the
  // call returns.
  int Fail(UINT stringId, const char* argument = nullptr, LPARAM number = 0) const {
    if (context_) Report(REPORT_ERROR, stringId, argument, number);
    return 0;
  }

 private:
  BuildContext* context_;
};

// Starts Word on the macro document and waits for it to quit. The program
// path is quoted: an unquoted "C:\Program Files\..." would start
// "C:\Program" if such a file existed.
int RunWord(const std::string& program, const char* document, const WordReport& report) {
  const std::string folder = modbase::ProgramFolderOrReport("ExtDocument.doc");
  if (folder.empty()) return report.Fail(IDS_INPUT_CANT_CONVERT, document);
  std::string command = "\"" + program + "\" \"" + folder + "\\ExtDocument.doc\"";
  STARTUPINFOA startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  if (!tsl::StartProcessAt(program.c_str(), command.c_str(), 0, nullptr, startup, command.c_str(), &process))
    return report.Fail(IDS_INPUT_CANT_CONVERT, document);
  const tsl::KernelHandle thread(process.hThread);
  const tsl::KernelHandle word(process.hProcess);
  // 10 * 60 * 1000 gives 600000 milliseconds. A wait that itself fails takes this branch too.
  if (WaitForSingleObject(word.get(), kWordMinutes * 60 * 1000) != WAIT_OBJECT_0) {
    TerminateProcess(word.get(), 1);
    return report.Fail(IDS_INPUT_WORD_TIMEOUT, document, kWordMinutes);
  }
  // Says only that Word has quit: its exit code is not read, so the caller must look for the HTML
  // file.
  return 1;
}

}  // namespace

namespace modbase {

int GetFileMajorVersion(const char* path) {
  // The major version is the upper half of the high word pair: 0x00100002 gives 16.
  return static_cast<int>(HIWORD(ReadFileVersion(path).fileHigh));
}

bool IsWordRunning() {
  bool found = false;
  EnumWindows(FindVisibleWord, reinterpret_cast<LPARAM>(&found));
  return found;
}

std::string FindWordProgram() {
  const tsl::ProgramAssociation word = tsl::FindAssociatedProgram(".doc");
  if (word.step != tsl::ProgramAssociation::kFound) return {};
  // An association can outlive its program; a path without a file counts as no Word.
  return tsl::IsExistingFile(word.program) ? word.program : std::string();
}

int ConvertWordDocument(const char* document, char* html, size_t htmlSize, BuildContext* context) {
  const WordReport report(context);
  std::string target = document;
  const char* extension = ExtensionOf(document);
  // "C:\a\report.doc" loses the 4 characters of ".doc" and becomes "C:\a\report.htm". A name
  // without an extension loses nothing.
  target.resize(target.size() - strlen(extension));
  target += ".htm";
  if (!tsl::StoreIfFits(target, html, htmlSize)) return report.Fail(IDS_INPUT_CANT_CONVERT, document);
  if (!tsl::IsExistingFile(document)) return report.Fail(IDS_BUILD_DOCUMENT_MISSING, document);
  // HTML that is still current answers at once, so neither an installed Word nor the registry is
  // needed.
  if (tsl::IsExistingFile(target) && !IsFileOutOfDate(document, target.c_str())) return 1;

  if (!StoreRequest("doc", document) || !StoreRequest("htm", target))
    return report.Fail(IDS_INPUT_REGISTRY, kConvertKey);
  const std::string program = FindWordProgram();
  if (program.empty()) return report.Fail(IDS_INPUT_NO_WORD);
  // A program without version data yields 0 and is refused here as well.
  if (GetFileMajorVersion(program.c_str()) < 9) return report.Fail(IDS_INPUT_OLD_WORD);
  if (!StoreRequest("exe", program)) return report.Fail(IDS_INPUT_REGISTRY, kConvertKey);
  // Tested before the old HTML is removed, so a refusal leaves that file in place.
  if (IsWordRunning()) return report.Fail(IDS_INPUT_WORD_RUNNING);

  // The HTML of an earlier conversion that stays would pass for this one's.
  if (!tsl::RemoveFileIfPresent(target)) {
    // Read the error first: later system calls could overwrite it.
    const std::string reason = tsl::SystemErrorText(GetLastError());
    return report.Fail(IDS_INPUT_CANT_REPLACE, target.c_str(), reinterpret_cast<LPARAM>(reason.c_str()));
  }
  if (context) {
    Report(REPORT_PLAIN, IDS_INPUT_CONVERTING);
  } else {
    Progress(nullptr, 1, 0, IDS_INPUT_CONVERTING);
  }
  const int ran = RunWord(program, document, report);
  // Closes the progress opened above before the result is tested, so a failed run closes it too.
  if (!context) PopProgress();
  if (!ran) return 0;
  if (tsl::IsExistingFile(target)) return 1;
  return report.Fail(IDS_INPUT_CANT_CONVERT, document);
}

}  // namespace modbase

extern "C" LRESULT TSL_API InputDocProc(LPARAM, UINT message, WPARAM p1, LPARAM p2) {
  static const PageReader kWordReader = {IDS_INPUT_WORD_NAME, IDS_INPUT_WORD_FILTER, kWordExtensions};
  LRESULT answer = 0;
  if (AnswerPageReader(kWordReader, message, p1, p2, &answer)) return answer;
  switch (message) {
    case EXTM_SCANINPUT: {
      const auto* request = reinterpret_cast<const ScanInputRequest*>(p2);
      char html[MAX_PATH];
      // Without a context a failed conversion reports nothing; the scan is skipped and the answer
      // is still 0.
      if (request && request->path &&
          ConvertWordDocument(request->path, html, sizeof(html), nullptr))
        ReportScanFailure(ExtractStylesFromHtml(html, request->headings, request->scratch));
      return 0;
    }
    case EXTM_BUILD: {
      auto* context = reinterpret_cast<BuildContext*>(p2);
      if (!context || !context->currentTocItem) return 0;
      auto* item = RecordData<TocItemData>(context->currentTocItem);
      char html[sizeof(item->src)];
      // The answers are reversed here: the conversion returns 0 for failure, this message 1.
      if (!ConvertWordDocument(item->src, html, sizeof(html), context)) return 1;
      // From here on the item names the HTML page instead of the Word document. Both buffers have
      // the same size, and a longer path was already refused by the conversion.
      memcpy(item->src, html, sizeof(html));
      return 0;
    }
    default:
      return 0;
  }
}
