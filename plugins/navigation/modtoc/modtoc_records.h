// The record types of modtoc: registration, the record messages of each
// type's page procedure (write, read, create, verify, CSS), and the small
// record helpers the procs share.
#pragma once

#include "plugins/navigation/modtoc/modtoc.h"
#include "plugins/shared/plugin_records.h"

namespace modtoc {

// Registers the handlers of the given types with the table of EXTM_INIT.
void RegisterRecordTypes(const int16_t* types, int count);

// Property records found, created (RECM_CREATE) and verified
// (RECM_VERIFY) through their handlers.
using tslplugin::CreateRecordUnder;
using tslplugin::EnsureRecordUnder;
using tslplugin::FindPropertyOf;

// A new zeroed record of the type from modbase's pool (header set, unlinked).
RecordNode* NewRecord(int16_t type);
// A button record (REC_TSL_TOC_TBAR) appended as the last child of list.
RecordNode* AppendButton(RecordNode* list, int32_t type, const char* name, const char* value,
                         uint32_t flags);
// The standard buttons of a string-table run: "text,E:value" per id.
void AppendStandardButtons(RecordNode* list, UINT firstId, int count, int firstType);

}  // namespace modtoc

extern "C" {
// Page procedures of the types: the record messages and the dialog
// messages of their property pages.
INT_PTR CALLBACK DoToolbarMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK DoTslTocTBarMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK DoTslTocLinkMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK DoTslTocHeadMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK DoSenseOptionsMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK DoSenseColorMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK DoTslTBarColorMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam);
}
