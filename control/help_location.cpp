// Where a help system's pages lie: the folder of its master project and the
// key under which a page location is found among the entries.
#include <windows.h>
#include <shlwapi.h>

#include <vector>

#include "common/text/text_compare.h"
#include "control/help_data.h"

namespace tsl {

namespace {

// The text with its %XX escapes decoded; unchanged when that fails.
std::string Unescaped(std::string_view text) {
  std::vector<char> buffer(text.begin(), text.end());
  buffer.push_back('\0');
  if (FAILED(UrlUnescapeA(buffer.data(), nullptr, nullptr, URL_UNESCAPE_INPLACE))) return std::string(text);
  return buffer.data();
}

}  // namespace

std::pair<bool, std::string> HelpData::FindMasterFolder(const std::string& folder) {
  SetBaseFolder(folder);
  if (!LoadFiles(kContentsFile)) return {false, {}};
  ParseContents(kContentsHeader);
  if (header_.masterName.empty()) return {false, {}};
  // Two cuts: the trailing "/", then the project's own folder name.
  std::string up = folder;
  for (int cut = 0; cut < 2; ++cut) {
    const size_t slash = up.rfind('/');
    if (slash == std::string::npos) return {false, {}};
    up.resize(slash);
  }
  const std::string master = up + "/";
  if (Unescaped(up).find('/') == std::string::npos) return {false, {}};
  return {true, master};
}

std::string HelpData::ResolveLocation(std::string_view location) const {
  std::string text = Unescaped(location);
  const size_t dot = text.rfind('.');
  text.resize(dot == std::string::npos ? 0 : dot);
  const size_t slash = text.rfind('/');
  std::string key = slash == std::string::npos ? text : text.substr(slash + 1);
  if (slash == std::string::npos) return key;
  const std::string folder = text.substr(0, slash);
  if (folder.find('/', 1) == std::string::npos) return key;
  const std::string last = folder.substr(folder.rfind('/') + 1);
  for (const std::string& name : header_.subProjects) {
    if (EqualNoCase(name, last)) return name + "/" + key;
  }
  return key;
}

}  // namespace tsl
