// The record types of modtocplus: registration and the record messages of
// each type (write, read, create, verify), and the language table of the
// label record.
#pragma once

#include <initializer_list>

#include "plugins/navigation/modtocplus/modtocplus.h"
#include "plugins/shared/plugin_records.h"

namespace modtocplus {

// Registers the handlers of the given types with the table of EXTM_INIT.
void RegisterRecordTypes(std::initializer_list<int16_t> types);

using tslplugin::CreateRecordUnder;
using tslplugin::EnsureRecordUnder;
using tslplugin::FindPropertyOf;

// Fills the record's labels from the language table for its language
// (1-7); a label longer than its field is cut to fit. The custom language
// (0) keeps the labels.
void ApplyTocLanguage(TslLangData* language);

}  // namespace modtocplus

extern "C" {
INT_PTR CALLBACK DoTslTabsMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK DoTslJTabsMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK DoTslLangMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK DoDhtmlOptionMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK DoDhtmlColorMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam);
}
