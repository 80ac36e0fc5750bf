// The namespace a title is registered under, for the kinds of project that
// name it, and the registration tool's command line, which must carry the
// namespace and description as single arguments whatever the author typed.
#include <gtest/gtest.h>

#include <string>

#include "convert/xsl/xsl_program.h"
#include "plugins/output/modhelp2/help2_compiler.h"
#include "plugins/output/modhelp2/help2_namespace.h"
#include "plugins/output/modhelp2/tests/help2_double.h"

namespace {

using namespace modhelp2;
using h2test::Help2Double;

// These tests run ComputeHelp2Namespace over hand-made projects and feed the output of
// RegistrationArguments back through a command-line splitter. In the first test, each case fills
// the settings' name record, may add a kit record with one linked child, and then compares the
// computed name, description and logged warnings. The enum picks that child: none, a link to a
// master, or a link to a slave file.
enum class Kit { kNone,
                 kSlave,
                 kMaster };

// With a typed name, an empty description stays empty, but with no name it falls back to the
// project name. In a kit, both typed values give way to the "Zep." name.
TEST(Help2Namespace, ComesFromTheKitProjectOrTheNameRecord) {
  struct Case {
    const char* label;
    Kit kit;
    const char* name;
    const char* desc;
    const char* expectedName;
    const char* expectedDesc;
    const char* warning;
  } cases[] = {
      {"no name given", Kit::kNone, "", "", "Tessaline.Guide", "Guide", nullptr},
      {"a description kept", Kit::kNone, "", "About it", "Tessaline.Guide", "About it", nullptr},
      {"a name typed", Kit::kNone, "Acme.Guide-2_b", "", "Acme.Guide-2_b", "", nullptr},
      {"blanks", Kit::kNone, "My Help", "Mine", "My_Help", "Mine",
       "WARNING: The name space \"My Help\" cannot contain spaces"},
      {"quotes and more", Kit::kNone, "a\"b&c\\d", "", "a_b_c_d", "",
       "WARNING: The name space \"a\"b&c\\d\" may hold only letters, digits"},
      {"a slave of a kit master", Kit::kSlave, "Ignored", "", "Zep.Master.Guide", "Zep.Master.Guide",
       nullptr},
      {"a kit master", Kit::kMaster, "Ignored", "", "Zep.Guide", "Zep.Guide", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Help2Double help;
    ASSERT_TRUE(help.ok());
    help.SetProject("Guide");
    // This record lies inside the settings handed to ComputeHelp2Namespace below, so the texts
    // copied into it are the function's input.
    H2NameData* record = help.found().name;
    ASSERT_NE(record, nullptr);
    lstrcpyA(record->name, c.name);
    lstrcpyA(record->desc, c.desc);
    CallbackTable& table = help.build().host().table;
    RecordNode* kit = nullptr;
    if (c.kit != Kit::kNone) {
      kit = static_cast<RecordNode*>(table.AllocateMemory(sizeof(RecordNode)));
      kit->type = REC_ZEP_PROJECT;
      const int16_t type = c.kit == Kit::kSlave ? REC_ZEP_MASTERSLAVE : REC_ZEP_SLAVEFILE;
      // The linked path is stored directly behind the node header, which is why the allocation
      // adds 261 bytes and the copy goes to link + 1.
      auto* link = static_cast<RecordNode*>(table.AllocateMemory(sizeof(RecordNode) + 261));
      link->type = type;
      const std::string master = help.build().folder() + "\\Master.zep";
      tsltest::WriteFileBytes(master, "<zep-file />");
      lstrcpyA(reinterpret_cast<char*>(link + 1), master.c_str());
      table.AppendToLinkedList(&kit->child, kit, link, nullptr);
    }
    // Cleared so that only warnings from the call under test are counted.
    help.build().host().log.clear();
    Help2Namespace space;
    ASSERT_TRUE(ComputeHelp2Namespace(kit, help.settings(), help.context()->projectPath, &space));
    EXPECT_EQ(space.name, c.expectedName);
    EXPECT_EQ(space.description, c.expectedDesc);
    // The computed name is also written back into the record: "My Help" has become "My_Help" there
    // too.
    EXPECT_STREQ(record->name, c.expectedName);
    const std::vector<std::string> warnings = help.build().host().Lines("WARNING: ");
    if (c.warning) {
      ASSERT_EQ(warnings.size(), 1u);
      // Only the start of the message is compared, so the case table can leave out the rest of its
      // wording.
      EXPECT_EQ(warnings[0].rfind(c.warning, 0), 0u) << warnings[0];
    } else {
      // The streamed warnings[0] is evaluated only when the check fails, and then the list has an
      // element.
      EXPECT_TRUE(warnings.empty()) << warnings[0];
    }
    if (kit) table.DeleteAllFromLinkedList(&kit);
  }
}

TEST(Help2Namespace, WithoutSettingsThereIsNone) {
  Help2Double help;
  ASSERT_TRUE(help.ok());
  Help2Namespace space;
  EXPECT_FALSE(ComputeHelp2Namespace(nullptr, nullptr, "C:\\p\\Guide.tsl", &space));
}

// Each value arrives whole as the argument after its option.
TEST(Help2Namespace, RegistrationArgumentsCarryEachValueWhole) {
  // Each value tries one quoting hazard: a space in the path, quotes inside the text, and a final
  // backslash, which would escape the closing quote if it were not doubled.
  struct Case {
    const char* description;
    const char* title;
  } cases[] = {
      {"", "C:\\Output files\\guide.HxS"},
      {"R&D \"internal\" guide", "C:\\out\\guide.HxS"},
      {"ends in a backslash\\", "C:\\out\\guide.HxS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    const std::string line = "hxreg.exe" + RegistrationArguments("Acme.Guide", c.description, c.title);
    std::vector<std::string> expected = {"hxreg.exe", "-n", "Acme.Guide", "-i", "Acme.Guide"};
    // An empty description drops the -d option together with its value, so that -s is not taken
    // for the description.
    if (c.description[0]) {
      expected.push_back("-d");
      expected.push_back(c.description);
    }
    expected.push_back("-s");
    expected.push_back(c.title);
    EXPECT_EQ(SplitCommandLine(line.c_str()), expected) << line;
  }
}

}  // namespace
