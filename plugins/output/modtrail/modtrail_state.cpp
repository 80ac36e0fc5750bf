// The module's state between messages: the callback table of the last
// EXTM_INIT and the module instance whose string table holds the texts.
#include "plugins/output/modtrail/modtrail.h"

namespace modtrail {

namespace {
CallbackTable* g_table = nullptr;
HINSTANCE g_instance = nullptr;
}  // namespace

CallbackTable* Table() { return g_table; }
void SetTable(CallbackTable* table) { g_table = table; }

// Tests link the writers into their own program, whose resources then
// carry the texts.
HINSTANCE Instance() { return g_instance ? g_instance : GetModuleHandleA(nullptr); }
void SetInstance(HINSTANCE instance) { g_instance = instance; }

}  // namespace modtrail
