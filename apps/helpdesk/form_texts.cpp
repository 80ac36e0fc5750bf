// The texts the support form starts with: the calling product, Word's,
// Windows's and the browser's versions.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "apps/helpdesk/helpdesk.h"
#include "apps/helpdesk/helpdesk_ids.h"
#include "common/files/file_checks.h"
#include "common/settings/module_version.h"
#include "common/settings/program_association.h"
#include "common/text/string_resource.h"
#include "common/text/text_format.h"

namespace helpdesk {

namespace {

// Each double word holds two numbers, the first in its high word: fileHigh 0x000A0000 with fileLow
// 0x0A1A0000 gives "10.0.2586.0".
std::string FourPartVersion(const FileVersion& version) {
  char text[64];
  snprintf(text, sizeof(text), "%u.%u.%u.%u", HIWORD(version.fileHigh), LOWORD(version.fileHigh),
           HIWORD(version.fileLow), LOWORD(version.fileLow));
  return text;
}

// An extension without a program and a program whose file is gone both come back as an empty
// string, so callers have one case to test.
std::string AssociatedProgram(const char* extension) {
  const tsl::ProgramAssociation found = tsl::FindAssociatedProgram(extension);
  return found.step == tsl::ProgramAssociation::kFound && tsl::IsExistingFile(found.program) ? found.program
                                                                                             : std::string();
}

}  // namespace

// Read from the module's version strings, not its numeric version; without a product name the
// field starts empty, whatever the file version says.
std::string ProductText(const std::string& modulePath) {
  if (modulePath.empty() || !tsl::IsExistingFile(modulePath)) return {};
  const std::string product = ReadFileVersionString(modulePath.c_str(), "ProductName");
  if (product.empty()) return {};
  return product + " " + ReadFileVersionString(modulePath.c_str(), "FileVersion");
}

std::string WordVersionText() {
  const std::string word = AssociatedProgram(".doc");
  if (word.empty()) return {};
  const FileVersion version = ReadFileVersion(word.c_str());
  // Two zero halves count as no version. The field then stays empty, and OnSend insists on it, so
  // the user has to type it.
  if (!version.fileHigh && !version.fileLow) return {};
  static const char* const kNames[] = {" (95)", " (97)", " (2000)", " (XP)"};
  const unsigned major = HIWORD(version.fileHigh);
  std::string text = FourPartVersion(version);
  // The range test keeps the index within the four names: major 9 takes kNames[2], " (2000)",
  // while 16 keeps its bare number.
  if (major >= 7 && major <= 10) text += kNames[major - 7];
  return text;
}

std::string WindowsVersionText() {
  OSVERSIONINFOA info{};
  // GetVersionExA reads this size to tell which structure it was given, and fails when it isn't
  // set.
  info.dwOSVersionInfoSize = sizeof(info);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  if (!GetVersionExA(&info)) return {};
#pragma GCC diagnostic pop
  char text[200];
  snprintf(text, sizeof(text), "%s%lu.%lu", info.dwPlatformId == VER_PLATFORM_WIN32_NT ? "NT " : "",
           info.dwMajorVersion, info.dwMinorVersion);
  std::string result = text;
  // The service pack's text is empty when none is installed; otherwise the result reads like "NT
  // 5.1 (Service Pack 3)".
  if (info.szCSDVersion[0]) result += std::string(" (") + info.szCSDVersion + ")";
  return result;
}

std::string BrowserText(HINSTANCE texts) {
  const std::string browser = AssociatedProgram(".htm");
  if (browser.empty()) return {};
  const std::string description = ReadFileVersionString(browser.c_str(), "FileDescription");
  const FileVersion version = ReadFileVersion(browser.c_str());
  if (version.fileHigh || version.fileLow) return description + " " + FourPartVersion(version);
  // A program without a version (a script, a launcher): 0.0.0.0 would be
  // read by support as a version.
  if (description.empty()) return LoadStringResource(texts, IDS_SUPPORT_NOT_KNOWN);
  return WholeResourceText(texts, MAKEINTRESOURCEA(IDS_SUPPORT_VERSION_NOT_KNOWN), description.c_str());
}

}  // namespace helpdesk
