// The image parameters file: by the extension of a picture's file, the
// kind of object the picture becomes and the parameters, CSS declarations
// and object parameters it starts with.
#include <cstring>
#include <string>

#include "kit/project/program_file.h"
#include "common/settings/settings.h"
#include "common/text/text_compare.h"
#include "kit/records/field_records.h"
#include "common/files/utf8_files.h"

namespace kit {

namespace {

// Turns a picture's file extension into the records the picture starts with. ApplyImageParameters
// looks the extension up in the ini file, gets an object kind and up to two section names, empties
// the picture's old lists and refills them. The first section feeds the parameter list and,
// through its "style" key, the CSS rules; the second feeds the object's own list. ForEachKey
// drives both passes, and the Add functions copy each key and value into a new record.
constexpr char kParametersFile[] = "ZEP Image Parameters.ini";
constexpr char kProgramDirMacro[] = "%ProgramDir%";
constexpr DWORD kKeyListBytes = 16384;
constexpr DWORD kValueBytes = 1024;

// Strips blanks and tabs only; text made of nothing else comes back empty, which callers treat as
// no name or no section.
std::string Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

// A value below the program folder is kept expanded and marked as a file.
uint32_t ParameterValue(const KitContext& kit, const char* raw, char* out, size_t size) {
  // Cuts the value to size - 1 characters. The macro counts only at the very start of the value;
  // anywhere else the value stays as written and returns 0x1.
  lstrcpynA(out, raw, static_cast<int>(size));
  if (!StartsWithNoCase(raw, kProgramDirMacro)) return 0x1;
  // One too long with the program folder filled in keeps the macro, as a
  // project read with such a path does: the build that copies the file
  // finds none of that name and says so; nothing is made of it.
  (void)ExpandPathMacros(CurrentZepPath(kit), out, size);
  return 0x2001;
}

// One allocation holds the node and its data behind it. The record is not linked yet, so the
// caller has to append it. A type without a kit entry gets image 40 and order 0.
RecordNode* NewListRecord(int type, unsigned dataSize, uint32_t flags) {
  auto* record = static_cast<RecordNode*>(g_table.AllocateMemory(static_cast<unsigned>(sizeof(RecordNode) + dataSize)));
  if (!record) return nullptr;
  const KitType* kit = FindKitType(type);
  record->type = static_cast<int16_t>(type);
  record->image = kit ? kit->image : 40;
  record->order = kit ? kit->order : 0;
  record->flags = flags | RECORD_CHECKED;
  return record;
}

void AddParameterRecord(RecordNode* head, uint32_t flags, const char* name, const char* value) {
  RecordNode* record = NewListRecord(REC_PARAMETER, sizeof(ParameterData), flags);
  if (!record) return;
  auto* data = RecordData<ParameterData>(record);
  SetField(data->name, sizeof(data->name), name);
  SetField(data->value, sizeof(data->value), value);
  AppendChild(head, record);
}

// Splits at each ';' and then at the first ':', so "width: 10px; color:red" gives width/10px and
// color/red. A piece without a colon or with an empty name is skipped; an empty value is kept.
void AddCssRules(RecordNode* rules, const char* declarations) {
  std::string_view rest(declarations);
  while (!rest.empty()) {
    const size_t end = rest.find(';');
    const std::string_view declaration = rest.substr(0, end);
    // Without a further ';' the rest becomes empty, which ends the loop after this last piece.
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    const size_t colon = declaration.find(':');
    if (colon == std::string_view::npos) continue;
    const std::string name = Trimmed(declaration.substr(0, colon));
    const std::string value = Trimmed(declaration.substr(colon + 1));
    if (name.empty()) continue;
    RecordNode* rule = CreateRecord(REC_CSS_RULE, 0, reinterpret_cast<LPARAM>(rules));
    if (!rule) continue;
    SetField(RecordData<CssRuleData>(rule)->name, sizeof(CssRuleData::name), name.c_str());
    SetField(RecordData<CssRuleData>(rule)->value, sizeof(CssRuleData::value), value.c_str());
  }
}

// Calls visit(key, value) for every key of the section.
template <typename Visit>
void ForEachKey(const char* file, const char* section, Visit&& visit) {
  // An entry that names no section arrives here as an empty string and adds nothing.
  if (!*section) return;
  std::string keys(kKeyListBytes, '\0');
  const DWORD length = tsl::ReadProfileText(section, nullptr, "", keys.data(), kKeyListBytes, file);
  char value[kValueBytes];
  for (DWORD at = 0; at < length && keys[at];) {
    const char* key = keys.c_str() + at;
    (void)tsl::ReadProfileText(section, key, "", value, sizeof(value), file);
    visit(key, value);
    // Keys lie one after another, each ended by a null: with "src" and "alt", at goes from 0 to 4
    // to 8. The value buffer is reused for every key, so visit must copy what it keeps.
    at += static_cast<DWORD>(strlen(key)) + 1;
  }
}

}  // namespace

// Marks head as a container itself, unlike AddParameterRecord, whose caller does that after the
// pass. Null means the allocation failed and head is unchanged.
RecordNode* AddPicObjectParam(RecordNode* head, uint32_t flags, const char* name, const char* value) {
  RecordNode* record = NewListRecord(REC_ZEP_PICOBJECT, sizeof(ZepPicObjectData), flags);
  if (!record) return nullptr;
  auto* data = RecordData<ZepPicObjectData>(record);
  SetField(data->name, sizeof(data->name), name);
  SetField(data->value, sizeof(data->value), value);
  AppendChild(head, record);
  head->flags |= RECORD_CONTAINER;
  return record;
}

void ApplyImageParameters(const KitContext& kit, HWND page, RecordNode* picture, const char* path) {
  if (!picture || !path || !*path) return;
  // Compares with the file the picture still holds, so this must run before the new path is stored
  // there; otherwise it returns with the old lists untouched.
  if (EqualNoCase(path, RecordData<ZepPictureData>(picture)->file)) return;
  RecordNode* parameters = g_table.FindProperty(picture, REC_PARAMETER);
  RecordNode* object = g_table.FindProperty(picture, REC_ZEP_PICOBJECT);
  if (!parameters || !object) return;

  const std::string parametersFile = KitProgramFile(kParametersFile);
  if (parametersFile.empty()) return;
  const char* file = parametersFile.c_str();
  // The key keeps its dot and is the last extension: "a.b.png" is looked up as ".png". A name
  // without a dot stays "image".
  const char* dot = strrchr(NameAndExtension(path), '.');
  char entry[kValueBytes] = "image";
  if (dot) (void)tsl::ReadProfileText("extensions", dot, "image", entry, sizeof(entry), file);
  std::string word(entry), section1, section2;
  // An entry "object, Movie, Extra" gives the word "object", section1 "Movie" and section2 "Extra"
  // once trimmed. Any third comma stays inside section2.
  if (const size_t comma = word.find(','); comma != std::string::npos) {
    section1 = word.substr(comma + 1);
    word.resize(comma);
    if (const size_t second = section1.find(','); second != std::string::npos) {
      section2 = section1.substr(second + 1);
      section1.resize(second);
    }
  }
  word = Trimmed(word);
  section1 = Trimmed(section1);
  section2 = Trimmed(section2);
  // Every other word, "image" included, leaves kind 0.
  int32_t kind = 0;
  if (EqualNoCase(word, "embed")) kind = 3;
  else if (EqualNoCase(word, "object")) kind = 1;
  else if (EqualNoCase(word, "applet")) kind = 2;
  RecordData<ZepPicObjectData>(object)->type = kind;

  // Emptied even when the new extension names no sections, so nothing of the former file's
  // parameters carries over.
  if (parameters->child) g_table.DeleteAllFromLinkedList(&parameters->child);
  if (object->child) g_table.DeleteAllFromLinkedList(&object->child);
  // The declarations of the former file go too: a picture's file chosen
  // several times would otherwise pile up the rules of every file.
  RecordNode* rules = g_table.FindProperty(picture, REC_CSS_RULES);
  if (rules && rules->child) g_table.DeleteAllFromLinkedList(&rules->child);

  char value[kValueBytes];
  ForEachKey(file, section1.c_str(), [&](const char* key, const char* raw) {
    // Only a picture with a rules record has "style" split into rules; without one it becomes an
    // ordinary parameter. The second section has no such case.
    if (rules && EqualNoCase(key, "style")) {
      AddCssRules(rules, raw);
      return;
    }
    const uint32_t flags = ParameterValue(kit, raw, value, sizeof(value));
    AddParameterRecord(parameters, flags, key, value);
  });
  ForEachKey(file, section2.c_str(), [&](const char* key, const char* raw) {
    const uint32_t flags = ParameterValue(kit, raw, value, sizeof(value));
    AddPicObjectParam(object, flags, key, value);
  });
  if (parameters->child) parameters->flags |= RECORD_CONTAINER;
  if (object->child) object->flags |= RECORD_CONTAINER;
  if (rules && rules->child) rules->flags |= RECORD_CONTAINER;
  // Comes last so that the pages are set up again from the finished lists; a null page skips it.
  if (page) {
    for (RecordNode* changed : {parameters, object, rules}) {
      if (changed) ReinitRecordPages(page, changed);
    }
  }
}

}  // namespace kit
