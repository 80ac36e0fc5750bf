// What modbase's own source files share: the binding state, the version
// numbers of the modules and safe calls of the host's slots.
#pragma once

#include "interfaces/modbase.h"
#include "common/settings/module_version.h"

#include <commctrl.h>

#include <string>
#include <type_traits>

namespace modbase {

// modbase's module instance, kept at attach.
extern HINSTANCE g_instance;
// The table last given to ExtCallBacks; null before the first binding.
extern CallbackTable* g_table;

// Versions of modules and files: common/module_version.h.

// The common library's window classes are registered at attach and
// unregistered at detach (common/controls/window_classes.h).

// Shared by the built-in pages while the internal proc is initialised
// (null before): the "Courier New" and "MS Sans Serif" fonts and the check
// box pictures of the parameter and event grids.
HFONT PageFixedFont();
HFONT PageSansFont();
HIMAGELIST PageStateImages();

// A report's insert as the report slot takes it: a text (a C string or a
// std::string, which must outlive the call, as a temporary of the calling
// expression does) or a number.
inline LPARAM ReportInsert(const char* text) { return reinterpret_cast<LPARAM>(text); }
inline LPARAM ReportInsert(const std::string& text) { return reinterpret_cast<LPARAM>(text.c_str()); }
template <typename Number>
requires std::is_integral_v<Number> || std::is_enum_v<Number>
inline LPARAM ReportInsert(Number number) {
  return static_cast<LPARAM>(number);
}

// Host slots, called only when the host filled them.
// The report slot in its own shape: the message's inserts as they cross
// the table, texts as their addresses.
int ReportInserts(int level, UINT stringId, LPARAM a, LPARAM b, LPARAM c);
// Reports the string `stringId` with up to three inserts, each a text or a
// number; the one cast into the slot's shape is ReportInsert's.
template <typename... Inserts>
int Report(int level, UINT stringId, const Inserts&... inserts) {
  static_assert(sizeof...(Inserts) <= 3, "the report slot takes three inserts");
  const LPARAM given[3] = {ReportInsert(inserts)...};
  return ReportInserts(level, stringId, given[0], given[1], given[2]);
}
void Progress(LPCSTR text, int total, int position, UINT stringId);
void PopProgress();
void SetDirty();

// ReadRecordList for a list that the end tag `open` must close (any end
// tag when null); another end tag marks the reader failed.
void ReadRecordListClosedBy(RecordNode** head, RecordNode* parent, TagReader* reader,
                            const char* open);

}  // namespace modbase
