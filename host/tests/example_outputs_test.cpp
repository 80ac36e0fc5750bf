// The example projects built one after another in one copy of the example,
// as an author builds them: each build writes only into its own output
// folder, and every other project's output stays as it was, byte for byte.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "common/settings/settings.h"
#include "common/tests/support/example_build.h"
#include "common/tests/support/program_folder.h"
#include "common/tests/support/artifact_folders.h"
#include "common/tests/support/test_support.h"
#include "common/win/handles.h"

namespace {

using Snapshot = std::map<std::string, std::string>;  // relative path -> contents

void Take(const std::string& root, const std::string& relative, Snapshot& snapshot) {
  const std::string folder = relative.empty() ? root : root + "\\" + relative;
  for (const std::string& name : tsltest::ListFolder(folder)) {
    const std::string path = relative.empty() ? name : relative + "\\" + name;
    const DWORD attributes = GetFileAttributesA((root + "\\" + path).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
      Take(root, path, snapshot);
    else
      snapshot[path] = tsltest::ReadFileBytes(root + "\\" + path);
  }
}

Snapshot Take(const std::string& root) {
  Snapshot snapshot;
  Take(root, "", snapshot);
  return snapshot;
}

bool Inside(const std::string& path, const std::string& folder) {
  return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
         path[folder.size()] == '\\';
}

// The files a build added, changed or removed.
std::vector<std::string> Changes(const Snapshot& before, const Snapshot& after) {
  std::vector<std::string> changed;
  for (const auto& [path, contents] : after) {
    auto old = before.find(path);
    if (old == before.end() || old->second != contents) changed.push_back(path);
  }
  for (const auto& [path, contents] : before)
    if (!after.count(path)) changed.push_back(path);
  return changed;
}

// The Help 2 compiler's stand-in registered where the engine looks for
// the compiler, as tools/run.sh registers it; undone at the end.
class Help2StandIn {
 public:
  Help2StandIn() {
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, sizeof path);
    std::string server = path;
    server = "\"" + server.substr(0, server.find_last_of('\\')) + "\\..\\test_material\\help2\\hxcomp.exe\"";
    tsl::RegKey key;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, (std::string(kClassKey) + "\\LocalServer32").c_str(), 0,
                        nullptr, 0, KEY_WRITE, nullptr, key.out(), nullptr) == ERROR_SUCCESS) {
      RegSetValueExA(key.get(), nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(server.c_str()),
                     static_cast<DWORD>(server.size() + 1));
    }
  }
  ~Help2StandIn() { RegDeleteTreeA(HKEY_CURRENT_USER, kClassKey); }

 private:
  static constexpr char kClassKey[] =
      "Software\\Classes\\CLSID\\{314111b4-a502-11d2-bbca-00c04f8ec294}";
};

TEST(ExampleOutputs, EachProjectBuildsIntoItsOwnFolderAndLeavesTheOthersAlone) {
  const Help2StandIn help2;
  // The built copy stays in the artifacts, where the check of tools/run.sh's
  // summary reads it; the logs are named as tools/run.sh names them.
  const char* examples = getenv("TSL_EXAMPLES");
  ASSERT_NE(examples, nullptr);
  const std::string folder = tsltest::ArtifactPath("example_outputs");
  ASSERT_TRUE(tsltest::RemoveArtifacts(folder)) << folder;
  ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
  const std::string manual = folder + "\\manual";
  ASSERT_EQ(CopyDirectory((std::string(examples) + "\\manual").c_str(), manual.c_str()), 0);
  const std::string logs = folder + "\\logs";
  ASSERT_TRUE(CreateDirectoryA(logs.c_str(), nullptr));
  const struct {
    const char* project;
    std::string output;  // relative to the copy
  } projects[] = {
      {"manual.tsl", "manual output"},
      {"manual_contents.tsl", "manual_contents output"},
      {"manual_chm.tsl", "manual_chm output"},
      {"manual_javahelp.tsl", "manual_javahelp output"},
      {"manual_help2.tsl", "manual_help2 output"},
      {"manual_print.tsl", "manual_print output"},
      {"kit\\manual.zep", "kit\\Output files"},
      // The slave builds into a folder of its master's output.
      {"kit\\reference.zep", "kit\\Output files\\reference"},
  };
  Snapshot before = Take(manual);
  for (const auto& p : projects) {
    SCOPED_TRACE(p.project);
    // Each project's log, named as tools/run.sh names it.
    std::string name = p.project;
    for (char& c : name)
      if (c == '\\') c = '_';
    const std::string log = logs + "\\" + name + ".log";
    EXPECT_NE(tsltest::RunLogged(tsltest::ConsoleHost() + " --build \"" + manual + "\\" + p.project + "\"", log), ~0u);
    const Snapshot after = Take(manual);
    bool wroteOwn = false;
    for (const std::string& path : Changes(before, after)) {
      EXPECT_TRUE(Inside(path, p.output)) << path << " changed\n"
                                          << tsltest::ReadFileBytes(log);
      wroteOwn = wroteOwn || Inside(path, p.output);
    }
    // Print output is made by Word: a build without it writes no document.
    if (std::string(p.project) != "manual_print.tsl") {
      EXPECT_TRUE(wroteOwn) << "nothing written into " << p.output << "\n"
                            << tsltest::ReadFileBytes(log);
    }
    before = after;
  }
}

}  // namespace
