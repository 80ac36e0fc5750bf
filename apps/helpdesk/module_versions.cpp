// The list of the suite's installed modules and their versions that the
// support mail carries.
#include <windows.h>

#include <cstdio>
#include <string>

#include "apps/helpdesk/helpdesk.h"
#include "common/files/file_checks.h"
#include "common/settings/module_version.h"
#include "common/settings/settings.h"

namespace helpdesk {

namespace {

struct InstalledModule {
  const char* name;
  // Picks the folder ModuleVersionList looks in: the Windows folder when true, else the ProgramDir
  // option's.
  bool inWindowsFolder;
};

// The mail lists the modules in this order. An entry whose file is missing adds no line, so
// optional modules can stand here too.
constexpr InstalledModule kModules[] = {
    {"modbase.dll", false},
    {"modhelp2.dll", false},
    {"modchm.dll", false},
    {"modjavahelp.dll", false},
    {"modtrail.dll", false},
    {"modprint.dll", false},
    {"modtoc.dll", false},
    {"TslAuthor.dll", true},
    {"TslAuthor2.dll", true},
    {"TslZep.dll", true},
    {"TslTrovix.dll", true},
    {"builder.exe", false},
    {"Developer.exe", false},
    {"Editor.exe", false},
    {"modchmpreview.exe", false},
    {"Tessapress.exe", false},
    {"helpdesk.exe", false},
    {"zep.exe", false},
};

// A release date held in a low double word: (year << 16) | (month * 100 + day)
// as "YYMMDD".
std::string DateText(uint32_t low) {
  // The remainders hold each part to two digits: year 2003 with low word 1231 gives 03, 12 and 31,
  // so "031231".
  char text[16];
  snprintf(text, sizeof(text), "%02u%02u%02u", (HIWORD(low) - 2000u) % 100u, LOWORD(low) / 100u % 100u,
           LOWORD(low) % 100u);
  return text;
}

}  // namespace

std::string ModuleVersionLine(const char* name, const std::string& path) {
  if (!tsl::IsExistingFile(path)) return {};
  const FileVersion version = ReadFileVersion(path.c_str());
  // The product half is tested too, since its low double word supplies the Format date.
  if (!version.fileHigh && !version.fileLow && !version.productHigh && !version.productLow)
    return std::string(name) + ": No version information\r\n";
  // Besides the name a line takes at most 52 characters, so any name shorter than MAX_PATH fits.
  char line[MAX_PATH + 96];
  snprintf(line, sizeof(line), "%s: Version=%u.%u, Build=%s, Format=%s\r\n", name, HIWORD(version.fileHigh),
           LOWORD(version.fileHigh), DateText(version.fileLow).c_str(), DateText(version.productLow).c_str());
  return line;
}

// On failure the reason is returned in place of the list; OnSend puts either into the mail and
// goes on.
std::string ModuleVersionList() {
  char programDir[MAX_PATH] = "";
  if (!ReadOptionPath(programDir, sizeof(programDir), "ProgramDir"))
    return "No HKEY_CURRENT_USER\\Software\\Hollenbrake\\Tessaline\\Options\\ProgramDir key\r\n";
  char windowsDir[MAX_PATH] = "";
  const UINT length = GetWindowsDirectoryA(windowsDir, sizeof(windowsDir));
  // Zero means failure, and a length not below the buffer's size means the path didn't fit.
  if (!length || length >= sizeof(windowsDir)) return "Cannot obtain Windows path\r\n";
  std::string windows = windowsDir;
  // A Windows folder that is a drive's root ends in a backslash, which would be doubled when the
  // module's name is joined on.
  if (!windows.empty() && windows.back() == '\\') windows.pop_back();
  std::string list;
  for (const InstalledModule& module : kModules)
    list += ModuleVersionLine(module.name, (module.inWindowsFolder ? windows : programDir) + "\\" + module.name);
  return list;
}

}  // namespace helpdesk
