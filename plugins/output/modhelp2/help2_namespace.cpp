/*
 * Works out one name from three sources in a fixed order: the project's place in a kit, the h2name
 * record, and the project name. Whatever the source, the name passes through PlainNamespace before
 * it is answered or stored, while the description keeps its original characters.
 */
#include "plugins/output/modhelp2/help2_namespace.h"

#include "plugins/output/modhelp2/h2_records.h"
#include "plugins/output/modhelp2/modhelp2_string_ids.h"
#include "plugins/shared/plugin_output_path.h"

namespace modhelp2 {

namespace {

bool IsNamespaceCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
         c == '_' || c == '-';
}

// The settings of a kit project's Help 2 compiler entry (its records).
RecordNode* KitCompilerSettings(RecordNode* kitProject) {
  // Searches depth first, testing a record before its children. An entry without children answers
  // null, just like no entry.
  for (RecordNode* r = kitProject; r; r = r->next) {
    if (r->type == REC_ZEP_COMPILER) {
      const auto* compiler = RecordData<ZepCompilerData>(r);
      if (compiler->module == MODULE_MODHELP2 && compiler->item == 1) return r->child;
    }
    if (RecordNode* found = KitCompilerSettings(r->child)) return found;
  }
  return nullptr;
}

// The name as a command line and the viewer's URLs can carry it; the
// author learns when a name typed on the page changes.
std::string PlainNamespace(const std::string& name, bool typed) {
  std::string plain = name;
  bool blank = false;
  bool other = false;
  // Works byte by byte, so a UTF-8 letter of two bytes becomes two underscores; "My Help" becomes
  // "My_Help". However many characters change, each kind is reported at most once.
  for (char& c : plain) {
    if (IsNamespaceCharacter(c)) continue;
    (c == ' ' ? blank : other) = true;
    c = '_';
  }
  if (!typed) return plain;
  if (blank) Report(REPORT_WARNING, IDS_NAMESPACE_BLANKS, name.c_str());
  if (other) Report(REPORT_WARNING, IDS_NAMESPACE_CHARACTERS, name.c_str());
  return plain;
}

}  // namespace

bool ComputeHelp2Namespace(RecordNode* kitProject, RecordNode* settingsList,
                           const char* projectPath, Help2Namespace* result, bool store) {
  *result = {};
  // The caller's own settings win; the kit's entry is searched only without them.
  if (!settingsList && kitProject) settingsList = KitCompilerSettings(kitProject);
  if (!settingsList) return false;
  H2NameData* record = FindH2Settings(settingsList).name;
  const std::string project = tslplugin::ProjectNameOf(projectPath);
  const std::string master = kitProject ? tslplugin::MasterProjectOf(kitProject, projectPath) : "";
  if (!master.empty()) {
    result->name = "Zep." + tslplugin::ProjectNameOf(master.c_str()) + "." + project;
    result->description = result->name;
  } else if (kitProject && tslplugin::FindOfType(kitProject, REC_ZEP_SLAVEFILE)) {
    result->name = "Zep." + project;
    result->description = result->name;
  }
  bool typed = false;
  // Reached with an empty name only outside a master and slave system, so kit names take
  // precedence over the page.
  if (master.empty() && result->name.empty()) {
    result->name = record ? record->name : "";
    // A name made up below is not marked as typed, so its changes go unreported.
    typed = !result->name.empty();
    result->description = record ? record->desc : "";
    if (result->name.empty()) {
      result->name = "Tessaline." + project;
      if (result->description.empty()) result->description = project;
    }
  }
  result->name = PlainNamespace(result->name, typed);
  if (record && store) {
    // The record keeps at most 260 bytes and a terminator; the result holds the full text.
    lstrcpynA(record->name, result->name.c_str(), sizeof record->name);
    lstrcpynA(record->desc, result->description.c_str(), sizeof record->desc);
  }
  return true;
}

}  // namespace modhelp2
