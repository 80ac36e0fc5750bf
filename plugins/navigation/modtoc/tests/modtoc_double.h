// A build double for modtoc's writers: a callback table whose record
// services work on the test's own pool, a zeroed BuildContext with an
// output folder, the build services the writers call (CSS rules kept in
// memory and written sorted, files copied for real, topic-page text kept
// in a string), and builders for contents trees, keywords and words.
#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/tests/support/test_support.h"
#include "plugins/navigation/modtoc/modtoc.h"

namespace modtoctest {

class BuildDouble {
 public:
  // Output goes to folder (ending without backslash); projectPath names a
  // project file there.
  explicit BuildDouble(const std::string& folder);
  ~BuildDouble();
  BuildDouble(const BuildDouble&) = delete;
  BuildDouble& operator=(const BuildDouble&) = delete;

  // The program folder is the test's own: no Options value of another
  // test (ProgramDir) reaches the writers.
  tsltest::PrivateUserRegistry registry;
  CallbackTable table{};
  BuildContext* context = nullptr;
  std::string folder;  // the output folder, with a trailing backslash
  std::string projectPath;
  std::string page;                  // what WriteToHtmlFile received
  std::vector<std::string> reports;  // "level: text"

  // Sends EXTM_INIT of every modtoc proc (registers the record types).
  void InitProcs();

  // Contents entries; parent null puts the entry at the top.
  RecordNode* Topic(const char* title, const char* file, RecordNode* parent = nullptr,
                    int level = 1);
  RecordNode* Link(const char* title, const char* target, RecordNode* parent = nullptr);
  RecordNode* LooseTopic(const char* title, const char* file, int level = 0);
  RecordNode* GlossaryTopic(const char* title, const char* file);
  // A keyword of the build's index, attached to the topics.
  RecordNode* Keyword(const char* text, const std::vector<RecordNode*>& topics,
                      const char* seeAlso = "");
  // A full-text word held by the topics.
  RecordNode* Word(const char* text, const std::vector<RecordNode*>& topics);

  // A frame record (type 1012) named name; the proc's defaults are created
  // under it by EXTM_CREATEDEFAULTS.
  RecordNode* Frame(const char* name);

  // The CSS text WriteCssFile would write for the current rule list.
  std::map<std::string, std::string> rules;  // selector -> declarations (all rules ever added)

  // The service table's record pool of the test (every record).
  static BuildDouble* current;
  std::map<RecordNode*, std::string> cssText;  // rule record -> declarations

 private:
  RecordNode* contents_ = nullptr;
  int topicNumber_ = 0;
  std::unique_ptr<GlobalPropertiesData> unused_;
  RecordNode* global_ = nullptr;
  RecordNode* settings_ = nullptr;
};

// modbase's css-rule handler as the rule grid pages use it: RECM_CREATE
// appends a new css-rule to the given record's children.
RecordHandler* CssRuleHandler();

// Every file below folder (relative names with forward slashes) and its bytes.
std::map<std::string, std::string> ReadTree(const std::string& folder);

// Compares the files of folder with the golden folder of the tests'
// source tree (golden/<name>); TSL_UPDATE_GOLDEN=1 rewrites the golden
// files instead. Pictures (.gif) are compared by presence only.
void ExpectMatchesGolden(const std::string& folder, const std::string& name);
// The same against golden/<name> below another tests folder.
void ExpectMatchesGoldenIn(const std::string& testsFolder, const std::string& folder,
                           const std::string& name);

}  // namespace modtoctest
