// Names in the scripts the window tests show: German, Russian and Japanese,
// as the suite holds them (UTF-8) and as the screen holds them (wide).
// Header-only, so that only the tests that use them build it.
#pragma once

namespace tsltest {

struct ScriptName {
  const char* script;
  const char* name;  // UTF-8
  const wchar_t* wide;
};

inline constexpr ScriptName kScriptNames[] = {
    {"German",
     "\xC3\x9C"
     "bung",
     L"\u00DCbung"},
    {"Russian", "\xD0\x9E\xD0\xB1\xD0\xB7\xD0\xBE\xD1\x80", L"\u041E\u0431\u0437\u043E\u0440"},
    {"Japanese", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", L"\u65E5\u672C\u8A9E"},
};

}  // namespace tsltest
