// A plug-in library as modbase loads it, for the plug-ins' module tests:
// a copy of modbase with the plug-in beside it, and a record's attributes
// written and read through its handler as the project writer and reader
// do.
#pragma once

#include <windows.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "host/tests/host_binding.h"

namespace plugintest {

// Copies modbase.dll and the plug-in library from the test's bin folder
// into folder; returns the path of the copied modbase.dll.
inline std::string CopyModbaseWithPlugin(const std::string& folder, const char* plugin) {
  const std::string modbase = hosttest::CopyModbase(folder);
  char exe[MAX_PATH];
  GetModuleFileNameA(nullptr, exe, sizeof exe);
  std::string bin(exe);
  bin.resize(bin.find_last_of('\\'));
  CopyFileA((bin + "\\" + plugin).c_str(), (folder + "\\" + plugin).c_str(), FALSE);
  return modbase;
}

// The attributes RECM_WRITE makes of the record.
inline std::string WriteRecordAttributes(CallbackTable& table, RecordNode* record) {
  std::string attributes(kTagAttributeBytes, '\0');
  TagWriter writer{};
  writer.attributes = attributes.data();
  SendRecordMessage(table.GetRecordHandlerPntr(record->type), nullptr, RECM_WRITE,
                    reinterpret_cast<WPARAM>(&writer), reinterpret_cast<LPARAM>(record));
  attributes.resize(strlen(attributes.c_str()));
  return attributes;
}

// The record RECM_READ makes of an element's name/value pairs, handed over
// as the project reader does.
inline RecordNode* ReadRecordAttributes(CallbackTable& table, int type,
                                        const std::vector<std::pair<std::string, std::string>>& pairs) {
  std::string token;
  for (const auto& [name, value] : pairs) token += name + '\0' + value + '\0';
  token += '\0';
  char tagName[kTagNameBytes] = "";
  TagReader reader{};
  reader.tagName = tagName;
  reader.token = token.data();
  return reinterpret_cast<RecordNode*>(SendRecordMessage(
      table.GetRecordHandlerPntr(type), nullptr, RECM_READ, reinterpret_cast<WPARAM>(&reader), 0));
}

}  // namespace plugintest
