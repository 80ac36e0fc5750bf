// The kit's settings in a private registry: the recent projects, tutorials
// and manuals read at start and written back at the end, the one-shot
// project to open, the folders' defaults and the active flag the template
// macros read.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "common/settings/program_folder.h"
#include "common/settings/settings.h"
#include "common/tests/support/names_made.h"
#include "common/tests/support/test_support.h"
#include "kit/kit_internal.h"
#include "kit/project/kit_options.h"

namespace kit {
KitContext& Kit() {
  static KitContext context{};
  return context;
}
}  // namespace kit

namespace {

using kit::Kit;

constexpr char kRecentKey[] = "Software\\Hollenbrake\\Tessaline\\ZEP";
constexpr char kManualsKey[] = "Software\\Hollenbrake\\Tessaline\\ZepManuals";
constexpr char kMacroKey[] = "Software\\VB and VBA Program Settings\\Tessaline\\Options";

std::vector<std::string> Entries(const char* list) {
  std::vector<std::string> entries;
  for (const char* entry = list ? list : ""; *entry; entry += strlen(entry) + 1) entries.push_back(entry);
  return entries;
}

class KitSettings : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(registry_.active());
    Kit() = kit::KitContext{};
    Kit().options = kit::KitOptions{};
    Kit().personality = kit::PERSONALITY_KIT;
    ASSERT_TRUE(WriteOption(folder_.path().c_str(), "ProgramDir"));
  }
  void TearDown() override { FreeLists(); }
  // The lists LoadKitOptions makes, freed.
  void FreeLists() {
    for (char** list : {&Kit().options.recent, &Kit().options.recentAuthor, &Kit().options.tutorials, &Kit().options.manuals}) {
      if (*list) HeapFree(GetProcessHeap(), 0, *list);
      *list = nullptr;
    }
  }

  void SetValue(const char* keyName, const char* name, const std::string& text) {
    HKEY key;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, keyName, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>(text.size() + 1));
    RegCloseKey(key);
  }
  // No gallery or templates folder stored: each start finds its default.
  void ForgetOptionFolders() {
    for (const char* value : {"ZepGallery", "ZepTemplates"}) ASSERT_NO_FATAL_FAILURE(ForgetOption(value));
  }
  void ForgetOption(const char* value) {
    HKEY key;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, TSL_OPTIONS_KEY, 0, KEY_SET_VALUE, &key), ERROR_SUCCESS);
    const LONG deleted = RegDeleteValueA(key, value);
    RegCloseKey(key);
    ASSERT_TRUE(deleted == ERROR_SUCCESS || deleted == ERROR_FILE_NOT_FOUND) << value;
  }
  // The value's text; "<none>" when it is missing.
  std::string Value(const char* keyName, const char* name) {
    char text[MAX_PATH] = "";
    if (!ReadUserString(keyName, name, text, sizeof(text))) return "<none>";
    return text;
  }
  std::string Project(const char* name) {
    const std::string path = folder_.file(name);
    tsltest::WriteFileBytes(path, "<zep-file/>");
    return path;
  }

  tsltest::PrivateUserRegistry registry_;
  tsltest::TempDir folder_;
};

TEST_F(KitSettings, RecentProjectsStopAtTheFirstGapAndDropFilesThatAreGone) {
  const std::string a = Project("a.zep"), b = Project("b.zep"), c = Project("c.zep");
  SetValue(kRecentKey, "1", a);
  SetValue(kRecentKey, "2", folder_.file("gone.zep"));
  SetValue(kRecentKey, "3", b);
  SetValue(kRecentKey, "5", c);
  EXPECT_EQ(kit::LoadKitOptions(Kit()), std::vector<std::string>{});
  EXPECT_EQ(Entries(Kit().options.recent), (std::vector<std::string>{a, b}));
  EXPECT_EQ(Kit().options.openAtStart, 0);
}

TEST_F(KitSettings, TheProjectToOpenAtStartIsReadOnce) {
  const std::string a = Project("a.zep"), b = Project("b.zep");
  SetValue(kRecentKey, "1", a);
  SetValue(kRecentKey, "2", b);
  SetValue(TSL_OPTIONS_KEY, "ZepAutoOpen", b);
  EXPECT_EQ(kit::LoadKitOptions(Kit()), std::vector<std::string>{});
  EXPECT_EQ(Entries(Kit().options.recent), (std::vector<std::string>{b, a}));
  EXPECT_EQ(Kit().options.openAtStart, 1);
  EXPECT_EQ(Value(TSL_OPTIONS_KEY, "ZepAutoOpen"), "<none>");
}

TEST_F(KitSettings, ManualsComeInTheOrderOfTheirNumbers) {
  SetValue(kManualsKey, "2.Reference", "ref.chm");
  SetValue(kManualsKey, "Undotted", "x.chm");
  SetValue(kManualsKey, "1.Guide", "guide.chm");
  SetValue(kManualsKey, "3.Empty", "");
  SetValue(kManualsKey, "12.Twelve", "twelve.chm");
  EXPECT_EQ(kit::LoadKitOptions(Kit()), std::vector<std::string>{});
  EXPECT_EQ(Entries(Kit().options.manuals), (std::vector<std::string>{"Guide", "guide.chm", "Reference", "ref.chm"}));
}

TEST_F(KitSettings, MissingFoldersDefaultBelowTheProgramFolderAndAreCreated) {
  EXPECT_EQ(kit::LoadKitOptions(Kit()), std::vector<std::string>{});
  const std::string gallery = folder_.path() + "\\ZEP Gallery";
  EXPECT_EQ(std::string(Kit().options.gallery), gallery);
  EXPECT_EQ(Value(TSL_OPTIONS_KEY, "ZepGallery"), gallery);
  EXPECT_NE(GetFileAttributesA(gallery.c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(std::string(Kit().options.templates), folder_.path() + "\\ZEP Templates");
}

// The program folder the installation set is the kit's only when held
// whole: one too long is not replaced by the library's own folder. It is
// named at start, and the folders below it that the options do not set
// are named with it, not made below another folder.
TEST_F(KitSettings, AProgramFolderTooLongToBeHeldWholeIsNamedNotReplaced) {
  tsltest::TempDir scratch;
  const std::string base = scratch.file("program");
  const struct {
    const char* name;
    std::string stored;
    std::string folder;   // KitProgramFolder's answer
    std::string tooLong;  // and the folder it names too long
  } cases[] = {
      {"one that fits exactly", base + std::string(MAX_PATH - 1 - base.size(), 'p'),
       base + std::string(MAX_PATH - 1 - base.size(), 'p'), ""},
      {"one that fits without its trailing backslash", base + std::string(MAX_PATH - 1 - base.size(), 'p') + "\\",
       base + std::string(MAX_PATH - 1 - base.size(), 'p'), ""},
      {"one a character too long", base + std::string(MAX_PATH - base.size(), 'p'), "",
       base + std::string(MAX_PATH - base.size(), 'p')},
      {"one far too long", base + std::string(3 * MAX_PATH, 'p'), "", base + std::string(3 * MAX_PATH, 'p')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(ForgetOptionFolders());
    SetValue(TSL_OPTIONS_KEY, "ProgramDir", c.stored);
    std::string tooLong;
    EXPECT_EQ(kit::KitProgramFolder(&tooLong), c.folder);
    EXPECT_EQ(tooLong, c.tooLong);
    const std::vector<std::string> problems = kit::LoadKitOptions(Kit());
    FreeLists();
    if (c.tooLong.empty()) continue;
    const std::string limit = std::to_string(MAX_PATH - 1);
    for (const std::string& folder : {c.tooLong, c.tooLong + "\\ZEP Gallery", c.tooLong + "\\ZEP Templates"}) {
      const std::string said =
          "can't use the folder \"" + folder + "\": it is longer than the " + limit + " characters a path can hold";
      EXPECT_NE(std::find(problems.begin(), problems.end(), said), problems.end()) << said;
    }
    EXPECT_STREQ(Kit().options.gallery, "");
    EXPECT_EQ(Kit().options.galleryTooLong, c.tooLong + "\\ZEP Gallery");
    EXPECT_STREQ(Kit().options.templates, "");
    EXPECT_EQ(Kit().options.templatesTooLong, c.tooLong + "\\ZEP Templates");
    EXPECT_EQ(Value(TSL_OPTIONS_KEY, "ZepGallery"), "<none>");
    EXPECT_EQ(Value(TSL_OPTIONS_KEY, "ZepTemplates"), "<none>");
  }
}

// A folder of the options is held whole or not at all: cut, the default
// below the program folder names a sibling folder, or the program folder
// itself, which the gallery would list, save into and delete from. One too
// long is no folder: nothing is made or stored for it (a stored one keeps
// its value), and a problem line names it with the limit.
TEST_F(KitSettings, AFolderTooLongToBeHeldWholeIsNoFolder) {
  const std::string limit = std::to_string(MAX_PATH - 1);
  const struct {
    const char* name;
    size_t length;  // of the gallery's path, the default's or the stored one
    bool stored;    // the Options value names the gallery
  } cases[] = {
      {"the program folder leaves room", MAX_PATH - 20, false},
      {"the program folder leaves exactly none", MAX_PATH - 1, false},
      {"the program folder leaves one character too few", MAX_PATH, false},
      {"the program folder leaves none for the name", MAX_PATH + 10, false},
      {"a stored folder one too long", MAX_PATH, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(ForgetOptionFolders());
    tsltest::TempDir scratch;
    std::string program = scratch.file("program"), gallery;
    if (c.stored) {
      gallery = scratch.file("g") + std::string(c.length - scratch.file("g").size(), 'g');
      SetValue(TSL_OPTIONS_KEY, "ZepGallery", gallery);
    } else {
      program += std::string(c.length - program.size() - strlen("\\ZEP Gallery"), 'p');
      gallery = program + "\\ZEP Gallery";
    }
    ASSERT_EQ(gallery.size(), c.length);
    ASSERT_TRUE(WriteOption(program.c_str(), "ProgramDir"));
    const std::string templates = program + "\\ZEP Templates";
    const std::vector<std::string> problems = kit::LoadKitOptions(Kit());
    FreeLists();
    const struct {
      std::string path;
      const char* held;
      const char* value;
    } folders[] = {{gallery, Kit().options.gallery, "ZepGallery"}, {templates, Kit().options.templates, "ZepTemplates"}};
    for (const auto& f : folders) {
      SCOPED_TRACE(f.value);
      const bool whole = f.path.size() < MAX_PATH;
      EXPECT_EQ(std::string(f.held), whole ? f.path : "");
      const std::string said = "can't use the folder \"" + f.path + "\": it is longer than the " + limit +
                               " characters a path can hold";
      EXPECT_EQ(std::find(problems.begin(), problems.end(), said) != problems.end(), !whole);
      if (whole) continue;
      std::string stored(4 * MAX_PATH, '\0');
      stored.resize(static_cast<size_t>(ReadUserString(TSL_OPTIONS_KEY, f.value, stored.data(), stored.size())));
      EXPECT_EQ(stored, c.stored && f.path == gallery ? gallery : "") << "a default too long is not stored";
      EXPECT_EQ(GetFileAttributesA(f.path.substr(0, MAX_PATH - 1).c_str()), INVALID_FILE_ATTRIBUTES)
          << "nothing is made under the cut path";
    }
  }
}

// The system gives no module's path whole while it lives.
class NoModulePathScope {
 public:
  NoModulePathScope() {
    tsl::SetModulePathFunction([](HINSTANCE) { return std::string(); });
  }
  ~NoModulePathScope() { tsl::SetModulePathFunction(nullptr); }
};

// With no program folder known (no ProgramDir, and the program's own path
// not given whole) a folder the options do not set has no place: built on
// nothing it would be a folder at the root of the current drive. None is
// made or stored, and a problem line says why; a folder the options set is
// used as ever.
TEST_F(KitSettings, WithoutAProgramFolderADefaultFolderIsNeitherMadeNorStored) {
  const std::string unknown =
      "\": the program folder is not known (ProgramDir is not set, and the program's own path cannot be read whole)";
  const std::string galleryUnplaced = "Can't look for \"ZEP Gallery" + unknown;
  const std::string templatesUnplaced = "Can't look for \"ZEP Templates" + unknown;
  const struct {
    const char* name;
    bool galleryStored;  // the Options value names the gallery
    std::vector<std::string> problems;
  } cases[] = {
      {"neither folder set", false, {galleryUnplaced, templatesUnplaced}},
      {"the gallery set", true, {templatesUnplaced}},
  };
  // What would be made at the root: the check below means something only
  // if nothing of the name was there before.
  std::vector<std::string> atRoot;
  for (const char* below : {"\\ZEP Gallery", "\\ZEP Templates"}) {
    char full[MAX_PATH] = "";
    ASSERT_GT(GetFullPathNameA(below, sizeof(full), full, nullptr), 0u);
    ASSERT_EQ(GetFileAttributesA(full), INVALID_FILE_ATTRIBUTES) << full << " is there before the test";
    atRoot.push_back(full);
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(ForgetOptionFolders());
    ASSERT_NO_FATAL_FAILURE(ForgetOption("ProgramDir"));
    tsltest::TempDir scratch;
    const std::string gallery = scratch.file("Gallery");
    if (c.galleryStored) SetValue(TSL_OPTIONS_KEY, "ZepGallery", gallery);
    std::vector<std::string> problems;
    {
      NoModulePathScope noPath;
      problems = kit::LoadKitOptions(Kit());
    }
    FreeLists();
    EXPECT_EQ(problems, c.problems);
    EXPECT_EQ(std::string(Kit().options.gallery), c.galleryStored ? gallery : "");
    EXPECT_EQ(Value(TSL_OPTIONS_KEY, "ZepGallery"), c.galleryStored ? gallery : "<none>");
    EXPECT_EQ(GetFileAttributesA(gallery.c_str()) != INVALID_FILE_ATTRIBUTES, c.galleryStored);
    EXPECT_STREQ(Kit().options.templates, "");
    EXPECT_EQ(Value(TSL_OPTIONS_KEY, "ZepTemplates"), "<none>");
    for (const std::string& root : atRoot) EXPECT_EQ(GetFileAttributesA(root.c_str()), INVALID_FILE_ATTRIBUTES) << root;
  }
}

TEST_F(KitSettings, SavingWritesTheListAndTheFlagsAndRemovesOldEntries) {
  for (const char* n : {"1", "2", "3", "4"}) SetValue(kRecentKey, n, Project((std::string(n) + ".zep").c_str()));
  EXPECT_EQ(kit::LoadKitOptions(Kit()), std::vector<std::string>{});
  ASSERT_EQ(Entries(Kit().options.recent).size(), 4u);
  // The list now holds two projects.
  HeapFree(GetProcessHeap(), 0, Kit().options.recent);
  Kit().options.recent = nullptr;
  const std::string fresh = Project("fresh.zep");
  kit::AddToRecentProjects(&Kit().options.recent, folder_.file("1.zep").c_str());
  kit::AddToRecentProjects(&Kit().options.recent, fresh.c_str());
  Kit().options.autoDelete = 1;
  EXPECT_TRUE(kit::SaveKitOptions(Kit()));
  EXPECT_EQ(Kit().options.recent, nullptr);
  EXPECT_EQ(Value(kRecentKey, "1"), fresh);
  EXPECT_EQ(Value(kRecentKey, "2"), folder_.file("1.zep"));
  EXPECT_EQ(Value(kRecentKey, "3"), "<none>");
  EXPECT_EQ(Value(kRecentKey, "4"), "<none>");
  EXPECT_EQ(ReadOptionDword(nullptr, "ZepAutoDelete", 7), 1u);
  EXPECT_EQ(ReadOptionDword(nullptr, "ZepAutoClose", 7), 0u);
}

struct RecentCase {
  const char* name;
  std::vector<std::string> before;
  std::string added;
  std::vector<std::string> after;
};

void PrintTo(const RecentCase& c, std::ostream* os) { *os << c.name; }

class RecentList : public testing::TestWithParam<RecentCase> {};

TEST_P(RecentList, TheAddedPathComesFirstOnce) {
  const RecentCase& c = GetParam();
  char* list = static_cast<char*>(HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, kit::kListBytes));
  ASSERT_NE(list, nullptr);
  size_t used = 0;
  for (const std::string& entry : c.before) {
    memcpy(list + used, entry.c_str(), entry.size() + 1);
    used += entry.size() + 1;
  }
  kit::AddToRecentProjects(&list, c.added.c_str());
  EXPECT_EQ(Entries(list), c.after);
  HeapFree(GetProcessHeap(), 0, list);
}

std::string Long(char letter) { return "C:\\" + std::string(250, letter) + ".zep"; }

const RecentCase kRecentCases[] = {
    {"into_empty", {}, "C:\\a.zep", {"C:\\a.zep"}},
    {"moves_to_front_ignoring_case", {"C:\\a.zep", "C:\\B.zep", "C:\\c.zep"}, "c:\\b.ZEP", {"c:\\b.ZEP", "C:\\a.zep", "C:\\c.zep"}},
    {"at_most_nine",
     {"1", "2", "3", "4", "5", "6", "7", "8", "9"},
     "new",
     {"new", "1", "2", "3", "4", "5", "6", "7", "8"}},
    // Nine long paths do not fit the block: those that do not are left out.
    {"bounded_by_bytes",
     {Long('a'), Long('b'), Long('c'), Long('d'), Long('e'), Long('f'), Long('g')},
     Long('z'),
     {Long('z'), Long('a'), Long('b'), Long('c'), Long('d'), Long('e'), Long('f')}},
};

INSTANTIATE_TEST_SUITE_P(Cases, RecentList, testing::ValuesIn(kRecentCases),
                         [](const testing::TestParamInfo<RecentCase>& info) { return info.param.name; });

// Without the macros' key no macros read the flag: nothing is made, and
// that is no failure; nor is clearing a flag that is not set.
TEST_F(KitSettings, TheActiveFlagNeedsTheMacrosKey) {
  std::string why;
  EXPECT_TRUE(kit::SetKitActiveFlag(Kit(), &why)) << why;
  HKEY key;
  EXPECT_NE(RegOpenKeyExA(HKEY_CURRENT_USER, kMacroKey, 0, KEY_READ, &key), ERROR_SUCCESS);
  EXPECT_TRUE(kit::ClearKitActiveFlag(Kit(), &why)) << why;
  SetValue(kMacroKey, "ZepTemplates", "");
  EXPECT_TRUE(kit::SetKitActiveFlag(Kit(), &why)) << why;
  EXPECT_EQ(Value(kMacroKey, "ZepActive"), "1");
  EXPECT_TRUE(kit::ClearKitActiveFlag(Kit(), &why)) << why;
  EXPECT_EQ(Value(kMacroKey, "ZepActive"), "<none>");
  EXPECT_TRUE(kit::ClearKitActiveFlag(Kit(), &why)) << why;
  EXPECT_EQ(why, "");
}

// A folder of the options that cannot be made (its path runs through a
// file) is said with the folder and the reason; the other is made and
// both are kept as the options say.
TEST_F(KitSettings, AFolderThatCannotBeMadeIsSaidWithTheReason) {
  const std::string file = Project("gallery.zep");
  const std::string gallery = file + "\\Gallery";
  const std::string templates = folder_.file("Templates");
  ASSERT_TRUE(WriteOption(gallery.c_str(), "ZepGallery"));
  ASSERT_TRUE(WriteOption(templates.c_str(), "ZepTemplates"));
  const std::vector<std::string> problems = kit::LoadKitOptions(Kit());
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].rfind("can't create the folder \"" + gallery + "\": ", 0), 0u) << problems[0];
  EXPECT_GT(problems[0].size(), gallery.size() + 28) << "the reason follows";
  EXPECT_EQ(std::string(Kit().options.gallery), gallery);
  EXPECT_EQ(tsltest::ReadFileBytes(file), "<zep-file/>");
  EXPECT_NE(GetFileAttributesA(templates.c_str()), INVALID_FILE_ATTRIBUTES);
}

// The kit's document template goes into the folder the macros name for
// Word's templates only where that has none; a copy that fails for any
// other reason is said with both files and the reason, and leaves what
// either folder held.
TEST_F(KitSettings, TheTemplateCopyForWordSaysWhyItFailed) {
  const std::string templates = folder_.file("Templates");
  ASSERT_TRUE(WriteOption(templates.c_str(), "ZepTemplates"));
  ASSERT_TRUE(CreateDirectoryA(templates.c_str(), nullptr));
  const std::string blocker = Project("word.zep");
  const struct {
    const char* name;
    bool ours;              // the kit's templates folder holds zep.dot
    const char* wordHolds;  // Word's folder's own zep.dot, or null for none
    bool throughFile;       // Word's folder's path runs through a file
    const char* expected;   // Word's zep.dot afterwards; null when there is none
    bool problem;
  } cases[] = {
      {"copied where Word has none", true, nullptr, false, "kit template", false},
      {"Word's own template is kept", true, "Word's template", false, "Word's template", false},
      {"the kit has no template to copy", false, nullptr, false, nullptr, true},
      {"Word's folder cannot hold files", true, nullptr, true, nullptr, true},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string ours = templates + "\\zep.dot";
    DeleteFileA(ours.c_str());
    if (c.ours) tsltest::WriteFileBytes(ours, "kit template");
    const std::string word = c.throughFile ? blocker + "\\Word" : folder_.file("Word" + std::to_string(++n));
    if (!c.throughFile) {
      ASSERT_TRUE(CreateDirectoryA(word.c_str(), nullptr));
    }
    if (c.wordHolds) tsltest::WriteFileBytes(word + "\\zep.dot", c.wordHolds);
    SetValue(kMacroKey, "ZepTemplates", word);

    // The copy takes the template's name only whole: made under that name,
    // a copy cut short stood there, and every later start kept it.
    std::vector<std::string> problems;
    if (c.throughFile) {
      problems = kit::LoadKitOptions(Kit());
    } else {
      const tsltest::NamesMade made = tsltest::NamesMadeDuring(word, [&] { problems = kit::LoadKitOptions(Kit()); });
      ASSERT_TRUE(made.watched);
      for (const std::string& name : made.created) EXPECT_NE(name, "zep.dot") << "made under its own name, unfinished";
      EXPECT_EQ(tsltest::ListFolder(word), c.expected ? std::vector<std::string>{"zep.dot"} : std::vector<std::string>{})
          << "nothing of the copy's left beside it";
    }
    if (c.problem) {
      ASSERT_EQ(problems.size(), 1u);
      const std::string said = "can't copy the template \"" + ours + "\" to \"" + word + "\\zep.dot\": ";
      EXPECT_EQ(problems[0].rfind(said, 0), 0u) << problems[0];
      EXPECT_GT(problems[0].size(), said.size()) << "the reason follows";
    } else {
      EXPECT_EQ(problems, std::vector<std::string>{});
    }
    if (c.expected) {
      EXPECT_EQ(tsltest::ReadFileBytes(word + "\\zep.dot"), c.expected);
    } else {
      EXPECT_EQ(GetFileAttributesA((word + "\\zep.dot").c_str()), INVALID_FILE_ATTRIBUTES);
    }
    if (c.ours) {
      EXPECT_EQ(tsltest::ReadFileBytes(ours), "kit template");
    }
    EXPECT_EQ(tsltest::ReadFileBytes(blocker), "<zep-file/>");
    FreeLists();
  }
}

}  // namespace
