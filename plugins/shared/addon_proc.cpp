/*
 * Answers the host's messages for any add-on described by an AddonKind, which supplies the record
 * types, name, order and callbacks. EXTM_INIT stores the host's callback table and registers the
 * record types before records are created or written. Record messages other than RECM_VERIFY go on
 * to EngineRecordMessage.
 */
#include "plugins/shared/addon_proc.h"

#include "plugins/shared/plugin_module.h"
#include "plugins/shared/plugin_records.h"
#include "common/text/string_resource.h"

namespace tslplugin {

namespace {

// The page-information item an add-on answers, and the host's buffer.
constexpr WPARAM kPageInfoItem = 6;
constexpr size_t kPageInfoBytes = 260;

}  // namespace

LRESULT AddonMessage(const AddonKind& kind, LPARAM context, UINT message, WPARAM p1, LPARAM p2) {
  switch (message) {
    case EXTM_INIT:
      SetTable(reinterpret_cast<CallbackTable*>(p1));
      RegisterRecordTypes(*kind.records);
      return 0;
    case EXTM_GETNAME:
      // The name is copied only when both a size and a buffer are given; the record type is
      // returned either way.
      if (p1 && p2) LoadStringUtf8(Instance(), kind.nameId, reinterpret_cast<char*>(p2), static_cast<int>(p1));
      return kind.type;
    case EXTM_GETORDER:
      return kind.order;
    case EXTM_GETPAGEINFO: {
      const RecordNode* record = FindPropertyOf(reinterpret_cast<RecordNode*>(context), kind.type);
      // Here p1 names the item, not a size, so describe is given the fixed 260 bytes.
      if (p1 != kPageInfoItem || !record || !p2) return 0;
      return kind.describe(record, reinterpret_cast<char*>(p2), kPageInfoBytes);
    }
    case EXTM_CREATEDEFAULTS:
      CreateRecordUnder(reinterpret_cast<RecordNode*>(p1), kind.type);
      return 0;
    case EXTM_ENSURERECORDS:
      EnsureRecordUnder(reinterpret_cast<RecordNode*>(p1), kind.type);
      return 0;
    case EXTM_WRITEBODY:
      kind.writeBody(reinterpret_cast<RecordNode*>(p1), reinterpret_cast<BuildContext*>(p2));
      return 0;
    default:
      return 0;
  }
}

INT_PTR AddonRecordMessage(const AddonKind& kind, HWND context, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == RECM_VERIFY) {
    // A kind without a verify callback accepts the record as read.
    if (context && kind.verify) kind.verify(reinterpret_cast<RecordNode*>(context));
    return 0;
  }
  return EngineRecordMessage(*kind.records, kind.type, context, message, wParam, lParam);
}

}  // namespace tslplugin
